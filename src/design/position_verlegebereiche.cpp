/*
 * Finds the placing sector of each rail string and moves a single string to a wanted angle. Both
 * jobs use one kind of list: GetVerlegebereiche fills it from the column's own perimeter or a
 * temporary one, SortedSektoren sorts it, and the position in that order is the index kept in a
 * string. Placing settles the sector or strip first and only then writes to the string, sets its
 * first rail's start from the support outline and chains the other rails behind it.
 */
#include "design/position_verlegebereiche.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "design/rundschnitt_ec2.h"
#include "design/rundschnitt_sia2003.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "parameter/model/position.h"

namespace pzw {

namespace {

// Throws instead of returning null, so callers can use the string list unchecked. ReindexStraenge
// tests the same conditions itself before it gets here.
const TCustomResultEU& CurrentEU(const TPZWPosition& aPosition) {
    const TCustomResultEU* r = aPosition.FResultList->CurrentResult();
    if (!r || !r->Stranglist()) throw std::logic_error("The position holds no current European result");
    return *r;
}

// The perimeter at the outer-area reach R of the result, cut at the openings; none for a code
// without angular sectors.
std::unique_ptr<TCustomRundschnitt> AussenSchnitt(const TPZWPosition& aPosition, double R) {
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    TCustomBeton& beton = *aPosition.FBeton;
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
    const double dv = beton.Nutzhoehe() - beton.Einbindetiefe();
    TStahlpilzInfo info;
    if (IsEC2Code(code)) {
        auto r = std::make_unique<TRundschnittEC2>();
        r->InitRundschnitt(stuetze, beton, dv, R, false);
        r->IntersectGaps(beton.FAussparungen, info, false, stuetze.IsWandecke());
        return r;
    }
    if (IsSIA2013Code(code)) {
        auto r = std::make_unique<TRundschnittSIA2013>();
        r->InitRundschnittStuetze(stuetze, beton, dv, R, false);
        if (aPosition.IsStahlpilzVorhanden()) info = {true, aPosition.FStahlpilz->Points()};
        r->IntersectGaps(beton.FAussparungen, info, false, stuetze.IsWandecke());
        return r;
    }
    if (IsSIA2003Code(code)) {
        const auto* s = dynamic_cast<const TStuetzeSIA2003*>(&stuetze);
        const auto* b = dynamic_cast<const TBetonEU*>(&beton);
        const auto* l = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
        // A null perimeter makes GetVerlegebereiche leave its list empty, so objects of another
        // kind end in no sectors rather than an error.
        if (!s || !b || !l) return nullptr;
        // With dv = 200 and R = 700, t is 0.577 * 600 = 346, so the call below gets 300, 646, 700
        // and C() + 346.
        const double t = std::tan(std::numbers::pi / 6) * (R - 0.5 * dv);
        auto r = std::make_unique<TRundschnittSIA2003>();
        r->InitRundschnitt(*s, *b, *l, dv, 1.5 * dv, 1.5 * dv + t, R, s->C() + t, code);
        r->IntersectGaps(beton.FAussparungen, info, false, stuetze.IsWandecke());
        return r;
    }
    return nullptr;
}

// The sectors of the current result, sorted by start angle; null for a code without them.
std::unique_ptr<TCustomVerlegeabschnittAngularList> SortedSektoren(const TPZWPosition& aPosition,
                                                                   bool aManuelleVerlegung) {
    auto list = TCustomVerlegeabschnittAngularList::Make(
        aPosition.FBemessungsvorschrift,
        TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Startwinkel>());
    if (!list) return nullptr;
    GetVerlegebereiche(aPosition, aManuelleVerlegung, list.get());
    // The indices kept in the strings count in this order; in an unsorted list they would point at
    // other sectors.
    list->Sort();
    return list;
}

// The support outline the rails start from: the steel head's, else the column's.
TPointList StartOutline(const TPZWPosition& aPosition) {
    return aPosition.IsStahlpilzVorhanden() ? aPosition.FStahlpilz->Points() : aPosition.FStuetze->Points();
}

// Every rail after the first starts where its predecessor ends.
void ChainRails(TSchienenstrang& aStrang) {
    const auto& rails = aStrang.SchienenList().FItems;
    // With a first start of 40 and lengths of 240 and 160, the second rail starts at 280 and a
    // third at 440.
    for (std::size_t k = 1; k < rails.size(); ++k)
        rails[k]->FStart = rails[k - 1]->FStart + rails[k - 1]->FLength;
}

// The checks that throw or return false come before the first write to aStrang, which keeps a
// rejected string as it was. aCentre can be a reference to aStrang.FM itself, as in the first
// SetSchienenstrang, so it must not be read once FM is set.
bool PlaceBySektor(TPZWPosition& aPosition, TSchienenstrang& aStrang, double aAngle, const TPoint3D& aCentre,
                   bool aInsist) {
    const TCustomResultEU& result = CurrentEU(aPosition);
    const TSchienenstrang* standard = result.Stranglist()->FirstStandardschiene();
    const TAnkerschiene* standardRail = standard ? standard->First() : nullptr;
    if (!standardRail) throw std::logic_error("The current result holds no standard rail string");
    const double L = standardRail->FLength;
    const auto list = SortedSektoren(aPosition, true);
    if (!list) return false;
    const int i = list->GetVerlegeabschnittIndex(aAngle, aCentre, aInsist);
    TPoint3D centre;
    if (i == -1) {
        // Without insistence a miss is no failure: the string moves to the closest sector centre
        // and ends with index -1.
        if (aInsist) return false;
        centre = list->GetClosestMittelpunkt(aAngle);
    } else {
        const TVerlegeabschnittAngular& sektor = *list->FObjects.at(static_cast<std::size_t>(i));
        // A sector may run past 360 degrees. If it starts at 315, a request of 10 becomes 370 and
        // so lies after the start.
        if (sektor.FStartAngle > aAngle) aAngle += 360;
        centre = sektor.FMittelpunkt;
    }
    aStrang.FM = centre;
    // The string still has its old angle here, so an index it gets from this call is replaced by i
    // below.
    ReindexStraenge(aPosition, true);
    aStrang.FAngle = aAngle;
    aStrang.FIndexVerlegebereich = i;
    if (TAnkerschiene* first = aStrang.First()) {
        first->FStart = TVerlegeabschnittAngular::CalcStart(
            StartOutline(aPosition), aStrang.FM, aStrang.FAngle, aPosition.FBeton->FFugenbreite.Value());
        // A string that is not a standard one begins one standard rail further out: a start of 40
        // becomes 280 when L is 240.
        if (!aStrang.FStandardschiene) first->FStart += L;
        ChainRails(aStrang);
    }
    return true;
}

bool PlaceByStreifen(TPZWPosition& aPosition, TSchienenstrang& aStrang, double aAngle,
                     const TPoint3D& aCentre) {
    const auto list = TCustomVerlegeabschnittHalfOrthogonalList::Make(
        aPosition.FBemessungsvorschrift, TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer());
    if (!list) return false;
    // The strip is looked up with a probe point 100 units from the centre in the wanted direction.
    const TPoint3D TP = GetPointOnCircle(aCentre, 100, aAngle);
    list->InitializeRundschnitt(aPosition.FStuetze->Nachweisschnitt(), *aPosition.FStuetze,
                                aPosition.IsStahlpilzVorhanden(), aPosition.FStahlpilz.get(), true);
    const TCustomVerlegeabschnittHalfOrthogonal* q = list->GetVerlegebereichAtPoint(TP);
    if (const auto* line = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine*>(q)) {
        // On a straight strip the wanted angle only picks the strip; the final angle comes from
        // the strip itself.
        aStrang.FM = aCentre.PerpendicularToLine(line->FP1, line->FP2);
        aStrang.FAngle = line->CalcAngle(0);
    } else if (const auto* arc = dynamic_cast<const TVerlegeabschnittHalfOrthogonalArc*>(q)) {
        aStrang.FM = arc->FM;
        // On an arc the angle is measured anew from the arc's centre to the probe point and kept
        // to one decimal, so 33.37 becomes 33.4.
        aStrang.FAngle = std::round(NormalizeAngle(GetVectorAngle(TP - arc->FM)) * 10) / 10;
    } else {
        // Also reached when no strip was found, since casting a null pointer gives null.
        return false;
    }
    ReindexStraenge(aPosition, true);
    if (TAnkerschiene* first = aStrang.First()) {
        first->FStart = q->CalcStart(StartOutline(aPosition), aPosition.FBeton->FFugenbreite.Value());
        ChainRails(aStrang);
    }
    return true;
}

bool Place(TPZWPosition& aPosition, TSchienenstrang& aStrang, double aAngle, const TPoint3D& aCentre,
           bool aInsist) {
    switch (aPosition.FEinstellung->FLeistenanordnung) {
        case leaAngular:
            return PlaceBySektor(aPosition, aStrang, aAngle, aCentre, aInsist);
        case leaHalfOrthogonal:
            return PlaceByStreifen(aPosition, aStrang, aAngle, aCentre);
        default:
            return false;
    }
}

}  // namespace

void GetVerlegebereiche(const TPZWPosition& aPosition, bool aManuelleVerlegung,
                        TCustomVerlegeabschnittList* aList) {
    auto* list = dynamic_cast<TCustomVerlegeabschnittAngularList*>(aList);
    if (!list) return;
    // Clearing comes before the code test, so another code yields an empty list and not old
    // sectors. That test in turn precedes CurrentEU, which throws.
    list->FObjects.clear();
    if (!aPosition.IsBemessungsvorschriftEU() || !aPosition.FStuetze) return;
    const TCustomResultEU& result = CurrentEU(aPosition);
    const int n = static_cast<int>(result.Stranglist()->Count());
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
    if (aManuelleVerlegung && !stuetze.IsRandOrEcke()) {
        const TCustomRundschnitt& own = IsSIA2003Code(code) ? stuetze.Nachweisschnitt() : stuetze.Schnitt6d();
        list->InitializeRundschnitt(own, stuetze, n, false);
        return;
    }
    // The temporary perimeter is owned here and freed on every path.
    if (const auto schnitt = AussenSchnitt(aPosition, result.FBereichAussen))
        list->InitializeRundschnitt(*schnitt, stuetze, n, false);
}

void ReindexStraenge(TPZWPosition& aPosition, bool aManuelleVerlegung) {
    const TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    if (!result || !result->IsCalculated() || !result->Stranglist() || result->Stranglist()->Count() == 0 ||
        aPosition.FEinstellung->FLeistenanordnung != leaAngular)
        return;
    const auto list = SortedSektoren(aPosition, aManuelleVerlegung);
    for (const auto& strang : result->Stranglist()->FItems) {
        // Reset first, so that a string without a matching sector ends at -1 instead of keeping an
        // old index.
        strang->FIndexVerlegebereich = -1;
        if (!list) continue;
        for (std::size_t i = 0; i < list->FObjects.size(); ++i) {
            const TVerlegeabschnittAngular& s = *list->FObjects[i];
            // The angle alone does not settle the sector, so the centre must match too. If two
            // sectors fit, the break lets the earlier one in sorted order win.
            if (s.FMittelpunkt.Equals(strang->FM) &&
                TVerlegeabschnittAngular::IsWinkelInBereich(strang->FAngle, s.FStartAngle, s.FEndangle)) {
                strang->FIndexVerlegebereich = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
}

bool SetSchienenstrang(TPZWPosition& aPosition, TSchienenstrang& aStrang, double aAngle) {
    return Place(aPosition, aStrang, aAngle, aStrang.FM, false);
}

bool SetSchienenstrang(TPZWPosition& aPosition, TSchienenstrang& aStrang, double aAngle,
                       const TPoint3D& aMittelpunkt) {
    return Place(aPosition, aStrang, aAngle, aMittelpunkt, true);
}

}  // namespace pzw
