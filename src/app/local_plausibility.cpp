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

}  // namespace

void TLocalPlausibility::Check(TPZWPosition& aPosition) {
    TPlausibilityList& list = *aPosition.FPlausibilityList;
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
    if (!aPosition.IsBemessungsvorschriftSIA262_2013()) return;
    const auto* bew = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!bew || bew->FSicherungTotaleinsturz) return;
    const TBauteilposition member = aPosition.FBeton->FBauteilposition;
    if (member != btMassivDecke && member != btElementDecke) return;
    const TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    if (!result || result->FResultKind != rkPZWNichtErforderlich) return;
    bool fires = true;
    if (aPosition.FKonstruktiveLeisten) {
        const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(result);
        fires = sia && sia->GetVrds() < result->FVrdAnker;
    }
    if (fires) Add(aList, 2040, ptError, Text(20000314));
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
