// The result checks. Rail strings, perimeters and check distances are in millimetres (the
// European and Swiss codes work in millimetres).
#include <algorithm>

#include "app/plausibility_checks.h"
#include "app/plausibility_format.h"
#include "design/position_verlegebereiche.h"
#include "design/verlegeabschnitt_angular.h"
#include "geometry/intersections.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/position.h"
#include "parameter/model/rundschnittabschnitt.h"
#include "parameter/model/schienenstrang_checks.h"
#include "parameter/model/stud_height.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/integrity_studs.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "parameter/results/result_us.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

using plausi::Format;

// The result check of studs higher than the free height between the covers.
constexpr int kStudHeightBeyondCovers = 2047;

void Add(TPlausibilityList& aList, int aId, TPlausibilityType aTyp, const std::string& aText) {
    aList.AddPlausibility(aId, aTyp, pmtResult, aText);
}

std::string Text(int aTextId) {
    return GetRes(aTextId);
}

// The verdict of one area: a note when the largest distance keeps the limit, else an error.
void AddAreaMessage(TPlausibilityList& aList, int aId, const TGeometryCheck& aCheck, int aNoteText,
                    int aErrorText) {
    if (aCheck.IsOK())
        Add(aList, aId, ptNote,
            Format("%s (%.0f %s < %.0f %s)",
                   {Text(aNoteText), aCheck.MaxAbstand, "mm", aCheck.ZulAbstand, "mm"}));
    else
        Add(aList, aId, ptError,
            Format("%s (%.0f %s ≥ %.0f %s)",
                   {Text(aErrorText), aCheck.MaxAbstand, "mm", aCheck.ZulAbstand, "mm"}));
}

void AddOnce(std::vector<TSchienenstrang*>& aList, TSchienenstrang* aStrang) {
    if (std::find(aList.begin(), aList.end(), aStrang) == aList.end()) aList.push_back(aStrang);
}

// The string's centre line: from its reference point in its direction over its length and
// 200 mm.
void CentreLine(const TSchienenstrang& aStrang, TPoint3D& aFrom, TPoint3D& aTo) {
    aFrom = aStrang.FM;
    aTo = aFrom.NewPointPolar(aStrang.Length() + 200, aStrang.FAngle);
}

bool CrossesSegment(const TSchienenstrang& aStrang, const TRundschnittabschnitt& aSegment) {
    TPoint3D from, to;
    CentreLine(aStrang, from, to);
    if (aSegment.IsArc()) {
        TPoint3DList hits;
        return IntersectLineArc(from, to.Subtract(from), aSegment.MittelPunkt(), TPoint3D{0.0, 0.0, 1.0},
                                aSegment.Radius(), aSegment.StartAngleLokalRad(), aSegment.EndAngleLokalRad(),
                                hits, true);
    }
    TPoint3D hit;
    return IntersectLines(from, to, aSegment.P1(), aSegment.P2(), hit, true, 1e-10);
}

bool IsGap(TRundschnitttyp aTyp) {
    return aTyp == rtRegularGap || aTyp == rtEdgeGap || aTyp == rtDividerGap;
}

// The strings whose outline the line from aFrom to aTo crosses.
void FindCrossedStrings(const TPoint3D& aFrom, const TPoint3D& aTo, TCustomSchienenstrangList& aList,
                        std::vector<TSchienenstrang*>& aFound) {
    for (std::size_t i = 0; i < aList.Count(); ++i) {
        TPoint3DList hits;
        if (IntersectLinePolygon(aFrom, aTo, aList[i]->ExtensionAsPointList(), hits, true))
            AddOnce(aFound, aList[i]);
    }
}

// The message of a result without a stud-rail solution.
constexpr int kKeinErgebnisId = 2050;

// The text of a result kind that is no solution, as the result page of its family names it; 0
// for a solution and for a position not calculated.
int NoSolutionText(TResultKind aKind, bool aUS, bool aWall) {
    if (aKind == rkNichtBerechnet || !IsFailedResultKind(aKind)) return 0;
    const std::int32_t id = FailedResultKindText(aKind, aWall, aUS);
    return id != 0 ? id : 400266;
}

// The failed check of a European result as the message list gives it: only where its values
// show the failure.
std::string VerdictEU(const TPZWPosition& aPosition, const TCustomResultEU& aResult) {
    const TNoSolutionVerdict v = NoSolutionVerdictEU(aPosition, aResult);
    if (v.Format.empty()) return {};
    std::string text;
    if (v.Values.size() == 1)
        text = Format(v.Format, {v.Values[0]});
    else if (v.Values[0] > v.Values[1])
        text = Format(v.Format, {v.Values[0], v.Values[1]});
    // The result page's rich text raises "^2"; the message list shows plain text.
    for (std::size_t at = text.find("^2"); at != std::string::npos; at = text.find("^2", at))
        text.replace(at, 2, "\u00B2");
    return text;
}

// The same for a North American result: the stress at the inner critical section against the
// largest the code allows, in the code's notation (ACI 318: v_u and phi v_n,max; CSA A23.3: v_f
// and v_r,max).
std::string VerdictUS(TBemessungsvorschriftPZW aCode, const TResultUS& aResult) {
    const TResultCriticalSection* section = aResult.FInnerCriticalSection.get();
    if (!section) return {};
    const double value = section->Fv_u.Value(), limit = section->FPhi_v_n_max.Value();
    if (!(value > limit) || !(limit > 0)) return {};
    const bool csa = aCode == bvCSAA23_3_04_US || aCode == bvCSAA23_3_04_SI;
    return plausi::FormatStrings(csa ? "v_f = %s > v_r,max = %s" : "v_u = %s > \u03C6v_n,max = %s",
                                 {TStressValue::AsString(value, true, false, false, 0),
                                  TStressValue::AsString(limit, true, false, false, 0)});
}

// aText without a closing full stop, so that the values can follow it.
std::string WithoutFullStop(std::string aText) {
    while (!aText.empty() && (aText.back() == '.' || aText.back() == ' ')) aText.pop_back();
    return aText;
}

}  // namespace

TNoSolutionVerdict NoSolutionVerdictEU(const TPZWPosition& aPosition, const TCustomResultEU& aResult) {
    const TCustomResultEU& r = aResult;
    if (dynamic_cast<const TCustomResultSIA2013*>(&r))
        return {"V_d = %.2f kN > V_Rd.c.max = %.2f kN", {r.FVd, r.Fvrdmax}};
    if (const auto* column = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(&r);
        column && column->FItems && column->FItems->Count() > 0) {
        // A shear-force zone fails against 0.3 V_Rd,max (forces), the punching perimeter against
        // v_Rd,max (stresses).
        double margin = 0;
        const TResultEC2_Z90_9_901Item* g = column->FItems->Governing(margin);
        if (margin < r.Fvrdmax - r.Fvedbeta)
            return {"V_Ed = %.2f kN > 0.3 V_Rd.max = %.2f kN", {g->FVed, 0.3 * g->FVrdmax}};
        return {"v_d = %.2f N/mm\u00B2 > v_Rd.c.max = %.2f N/mm^2", {r.Fvedbeta, r.Fvrdmax}};
    }
    if (const auto* wall = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(&r)) {
        // A wall side fails where V_Ed,red exceeds V_Rd,max; the utilisation is the largest ratio
        // of the two. Without its sides' values the ratio is shown.
        const TResultEC2_Z90_9_901Item* g = wall->FItems ? wall->FItems->GoverningSide() : nullptr;
        const bool strip = aPosition.FBeton && aPosition.FBeton->FBauteilposition == btStreifenFundament;
        if (g && g->FVedred > g->FVrdmax)
            return {strip ? "V_Ed.red = %.2f kN > V_Rd.max = %.2f kN" : "V_Ed = %.2f kN > V_Rd.max = %.2f kN",
                    {g->FVedred, g->FVrdmax}};
        if (!g && r.FAuslastung > 100)
            return {strip ? "V_Ed.red / V_Rd.max = %.2f > 1" : "V_Ed / V_Rd.max = %.2f > 1",
                    {r.FAuslastung / 100}};
        return {};
    }
    if (dynamic_cast<const TResultEC2*>(&r))
        return {"v_d = %.2f N/mm\u00B2 > v_Rd.c.max = %.2f N/mm^2", {r.Fvedbeta, r.Fvrdmax}};
    return {};
}

void TLocalPlausibility::CheckKeinErgebnis(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const bool us = aPosition.IsBemessungsvorschriftUS();
    const TCustomResult* result = aPosition.CurrentResult();
    if (!result) return;
    const int text = NoSolutionText(result->FResultKind, us, aPosition.FStuetze->IsWandDurchgehend());
    if (text == 0) return;
    std::string verdict;
    if (result->FResultKind == rkPZWNichtMoeglich) {
        if (const auto* eu = dynamic_cast<const TCustomResultEU*>(result))
            verdict = VerdictEU(aPosition, *eu);
        if (const auto* na = dynamic_cast<const TResultUS*>(result))
            verdict = VerdictUS(aPosition.Bemessungsvorschrift(), *na);
    }
    std::string reason = Text(text);
    // A wall without a rail arrangement names the cause that applies.
    if (const auto* na = dynamic_cast<const TResultUS*>(result)) {
        const TFailedTextUS failed = FailedTextUS(aPosition, *na);
        if (failed.Id != 0 && failed.Id != text)
            reason = failed.Values.size() == 2
                         ? plausi::FormatStrings(Text(failed.Id), {failed.Values[0], failed.Values[1]})
                         : Text(failed.Id);
    }
    // A warning: the long report of the position still shows the checks that failed.
    Add(aList, kKeinErgebnisId, ptWarning,
        verdict.empty() ? reason : WithoutFullStop(reason) + ": " + verdict);
}

std::string FirstResultError(const TPlausibilityList& aList) {
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (aList[i].Typ() == ptError && aList[i].Mode() == pmtResult) return aList[i].Description();
    return {};
}

void TLocalPlausibility::Check(TPZWPosition& aPosition) {
    TPlausibilityList& list = *aPosition.FPlausibilityList;
    CheckKeinErgebnis(aPosition, list);
    if (aPosition.IsBemessungsvorschriftUS()) {
        CheckWithListUS(aPosition, list);
        return;
    }
    CheckWithListEU(aPosition, list);
    CheckKonstruktiveLeisten(aPosition, list);
    CheckAussparungStahlpilz(aPosition, list);
    CheckTeilflaechenpressung(aPosition, list);
}

void TLocalPlausibility::CheckWithListEU(TPZWPosition& aPosition, TPlausibilityList& aList) {
    TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    if (!result) return;
    const bool required = result->FResultKind == rkPZWErforderlich;
    const bool constructive = result->FResultKind == rkPZWNichtErforderlich && aPosition.FKonstruktiveLeisten;
    if (!required && !constructive) return;
    if (result->Stranglist()) CheckSchienenstraenge(aPosition, *result->Stranglist(), aList);
    // Studs rounded up beyond the free height reach into the covers. The products are rounded up
    // by default, so this is a note on what the setting does, not a warning about the design.
    if (const TStudHeightFit fit = StudHeightFit(aPosition); fit.Exceeds())
        Add(aList, kStudHeightBeyondCovers, ptNote,
            Format(Text(20037707), {fit.Height, fit.Height - fit.Free, fit.Free}));
    if (auto* zones = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(result))
        if (zones->FStranglistQuerkraft)
            CheckSchienenstraenge(aPosition, *zones->FStranglistQuerkraft, aList);

    const TCustomBeton& beton = *aPosition.FBeton;
    const TBauteilposition member = beton.FBauteilposition;
    if (result->FChangedGeometrie) {
        Add(aList, 2009, ptWarning, Text(400282));
    } else if (beton.Einbindetiefe() > 0 && (member == btMassivDecke || member == btElementDecke) &&
               aPosition.FEinstellung->FPositionSchienen == pstUnten && !aPosition.FStuetze->IsRund()) {
        Add(aList, 2009, ptWarning, Text(400282));
    }
    if (member == btElementDecke && result->FErhoehungLeistenlaenge) Add(aList, 2021, ptNote, Text(20000007));
    if (member == btElementDecke && result->FErhoehungLeistenAnzahl) Add(aList, 2041, ptNote, Text(20000452));
}

void TLocalPlausibility::CheckSchienenstraenge(TPZWPosition& aPosition, TCustomSchienenstrangList& aList,
                                               TPlausibilityList& aPlausibilityList) {
    if (aList.Count() == 0) return;
    for (std::size_t i = 0; i < aList.Count(); ++i) aList[i]->FValid = true;
    std::vector<TSchienenstrang*> offending;

    const TCustomBeton& beton = *aPosition.FBeton;
    TGeometryCheck checkC, checkD;
    aList.CheckGeometrie(beton.Nutzhoehe(), beton.FPlattendicke.GetValueIn(lu_mm), beton.FBauteilposition,
                         aList[0]->FLeistenanordnung, &offending, aPosition.FStuetze->CustomSchnitt(), checkC,
                         checkD);
    if (dynamic_cast<const TSchienenstrangListECWand*>(&aList)) {
        if (checkC.MaxAbstand > 0 && checkC.ZulAbstand > 0)
            AddAreaMessage(aPlausibilityList, 2039, checkC, 20000300, 20000299);
    } else {
        if (checkC.MaxAbstand > 0 && checkC.ZulAbstand > 0)
            AddAreaMessage(aPlausibilityList, 2000, checkC, 400287, 400272);
        if (checkD.MaxAbstand > 0) AddAreaMessage(aPlausibilityList, 2001, checkD, 400288, 400273);
    }
    if (aList.HasIntersectionsAnchor(offending)) Add(aPlausibilityList, 2002, ptError, Text(400274));
    if (aList.HasIntersectionsRails(offending)) Add(aPlausibilityList, 2010, ptError, Text(400308));
    std::vector<TSchienenstrang*> outside;
    FindStraengeAusserhalb(aPosition, aList, outside);
    if (!outside.empty()) {
        Add(aPlausibilityList, 2003, ptError, Text(400275));
        offending.insert(offending.end(), outside.begin(), outside.end());
    }
    for (TSchienenstrang* s : offending) s->FValid = false;
}

void TLocalPlausibility::FindStraengeAusserhalb(TPZWPosition& aPosition, TCustomSchienenstrangList& aList,
                                                std::vector<TSchienenstrang*>& aFound) {
    const TCustomStuetze& column = *aPosition.FStuetze;
    // Strings across the gaps, edges and dividers of the design perimeter.
    if (aPosition.FBeton->FAussparungen.Count() > 0) {
        const TCustomRundschnitt& schnitt = column.Nachweisschnitt();
        for (const auto& segment : schnitt.List()) {
            if (segment->Typ() == rtRegular) continue;
            for (std::size_t i = 0; i < aList.Count(); ++i)
                if (CrossesSegment(*aList[i], *segment)) AddOnce(aFound, aList[i]);
        }
    }
    const TLeistenanordnung anordnung = aPosition.FEinstellung->FLeistenanordnung;
    if (anordnung == leaAngular && aPosition.FResultList->CurrentResult()) {
        // The placing sectors as the layout makes them, sorted by their start angle.
        auto sectors = TCustomVerlegeabschnittAngularList::Make(
            aPosition.FBemessungsvorschrift,
            TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Startwinkel>());
        if (sectors) {
            GetVerlegebereiche(aPosition, true, sectors.get());
            sectors->Sort();
            for (std::size_t i = 0; i < aList.Count(); ++i)
                if (!sectors->CheckVerlegeabschnitt(aList[i]->FAngle)) AddOnce(aFound, aList[i]);
        }
    } else if (anordnung == leaHalfOrthogonal) {
        // Where a gap of the 6 d perimeter begins and ends, no string may cross.
        const auto& segments = column.Schnitt6d().List();
        const TRundschnittabschnitt* gap =
            !segments.empty() && IsGap(segments.back()->Typ()) ? segments.back().get() : nullptr;
        for (const auto& segment : segments) {
            if (IsGap(segment->Typ())) {
                if (!gap)
                    FindCrossedStrings(segment->MittelPunktSchienenAchse(), segment->P1(), aList, aFound);
                gap = segment.get();
            } else if (gap) {
                FindCrossedStrings(gap->MittelPunktSchienenAchse(), gap->P2(), aList, aFound);
                gap = nullptr;
            }
        }
    }
}

void TLocalPlausibility::CheckWithListUS(TPZWPosition& aPosition, TPlausibilityList& aList) {
    TResultUS* result = aPosition.FResultListUS->CurrentResult();
    if (!result || result->FResultKind != rkPZWErforderlich || !result->Stranglist()) return;
    CheckSchienenstraengeUS(*result->Stranglist(), aList);
}

void TLocalPlausibility::CheckSchienenstraengeUS(TCustomSchienenstrangList& aList,
                                                 TPlausibilityList& aPlausibilityList) {
    for (std::size_t i = 0; i < aList.Count(); ++i) aList[i]->FValid = true;
    std::vector<TSchienenstrang*> offending;
    if (aList.HasIntersectionsAnchor(offending)) Add(aPlausibilityList, 2002, ptError, Text(400274));
    if (aList.HasIntersectionsRails(offending)) Add(aPlausibilityList, 2010, ptError, Text(400308));
    for (TSchienenstrang* s : offending) s->FValid = false;
}

void TLocalPlausibility::CheckKonstruktiveLeisten(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    // The verdict the result page and the report give, with its remedy.
    if (IntegrityStudsMissing(aPosition))
        Add(aList, 2040, ptError, Text(kIntegrityStudsRequiredText) + " " + Text(kIntegrityStudsRemedyText));
}

void TLocalPlausibility::CheckAussparungStahlpilz(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(aPosition.FResultList->CurrentResult());
    if (!sia) return;
    const TAussparungList& openings = aPosition.FBeton->FAussparungen;
    for (int i = 0; i < openings.Count(); ++i) {
        if (aPosition.IsAussparungInStahlpilz(openings[i], sia->FStahlpilzResult.get())) {
            Add(aList, 2030, ptError, Format("%s", {Text(20000173)}));
            return;
        }
    }
}

void TLocalPlausibility::CheckTeilflaechenpressung(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    if (!result || result->FResultKind == rkPZWNichtMoeglich || !aPosition.IsStahlpilzVorhanden()) return;
    const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(result);
    if (sia && sia->FStahlpilzResult &&
        sia->FStahlpilzResult->FStahlPilzResultKind == srkTeilflaechenPressung)
        Add(aList, 2032, ptWarning, Format("%s", {Text(20000187)}));
}

}  // namespace pzw
