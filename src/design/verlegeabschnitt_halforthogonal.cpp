/*
 * Splits the edge of a column, or of a steel head on it, into straight strips along the sides and
 * arc strips around the corners, then decides how many reinforcement strings each strip carries
 * and where they lie. InitializeRundschnitt fills FObjects from the control perimeter and has to
 * run first; KeepClearOf may then split or drop strips that would run into obstacles. AddInitRails
 * sets the starting counts and AddRails raises them step by step, reporting hotError once nothing
 * more could be added. GetStrangLagen finally turns strips and counts into single positions, using
 * the angle and point rules of the line and arc classes. The shared state is FObjects with the
 * FAnzahlRails of its strips.
 */
#include "design/verlegeabschnitt_halforthogonal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "design/verlegeabschnitt_angular.h"
#include "geometry/tolerance.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"

namespace pzw {

// ---- strips ----

void TCustomVerlegeabschnittHalfOrthogonal::Assign(const TCustomVerlegeabschnitt* aSource) {
    TCustomVerlegeabschnitt::Assign(aSource);
    // The cast lets a source of another strip kind through: only the fields both kinds share are
    // copied, and the rest keep their values.
    if (const auto* s = dynamic_cast<const TCustomVerlegeabschnittHalfOrthogonal*>(aSource))
        FDirection = s->FDirection;
}

void TVerlegeabschnittHalfOrthogonalLine::Assign(const TCustomVerlegeabschnitt* aSource) {
    TCustomVerlegeabschnittHalfOrthogonal::Assign(aSource);
    if (const auto* s = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine*>(aSource)) {
        FP1 = s->FP1;
        FP2 = s->FP2;
    }
}

// Distance of the first and last string from the ends of the side. Under the SIA 2013 result it is
// half the length per string, rounded up to the next 10: 930 long with 4 strings gives 930 / 8 =
// 116.25, so 120. CalcM asks for it only with two or more strings, which keeps the division away
// from a count of zero.
double TVerlegeabschnittHalfOrthogonalLine::GetRandabstand(const TCustomResult* aResult) const {
    if (dynamic_cast<const TCustomResultSIA2013*>(aResult) == nullptr) return 50.0;
    return 10.0 * std::ceil(Laenge() / (2.0 * FAnzahlRails) / 10.0);
}

// Strings on a straight side run parallel along its outward normal, so the index plays no part.
// The default covers qRight as well as a strip without a side direction.
double TVerlegeabschnittHalfOrthogonalLine::CalcAngle(int) const {
    switch (FDirection) {
        case qTop:
            return 90.0;
        case qLeft:
            return 180.0;
        case qBottom:
            return 270.0;
        default:
            return 0.0;
    }
}

TPoint3D TVerlegeabschnittHalfOrthogonalLine::CalcM(int aIndex, const TCustomResult* aResult) const {
    const int n = FAnzahlRails;
    if (n <= 0) return TPoint3D{};
    // A single string sits on the middle; the formula below would divide by n - 1 = 0.
    if (n == 1) return (FP1 + FP2) * 0.5;
    const double L = Laenge();
    const double r = GetRandabstand(aResult);
    const TPoint3D u = (FP2 - FP1) * (1.0 / L);
    // Spreads the strings evenly between the two edge distances. With L = 930, r = 120 and 4
    // strings the offsets from FP1 are 120, 350, 580 and 810.
    return FP1 + u * (r + aIndex * (L - 2.0 * r) / (n - 1));
}

// A point lies on the side when its distances to both ends add up to the side's length. The angle
// is ignored, since the point alone identifies the strip.
bool TVerlegeabschnittHalfOrthogonalLine::IsStrangInBereich(double, const TPoint3D& M) const {
    return SameValueExt(FP2.Distance(FP1), static_cast<long double>(FP1.Distance(M)) + FP2.Distance(M));
}

bool TVerlegeabschnittHalfOrthogonalLine::IsValidPoint(const TPoint3D& TP) const {
    // The foot of the perpendicular must fall between the two ends, with 0.01 of slack. The
    // opposite side of the column can pass this test too, so the sign check below picks the half
    // plane; it relies on the column being centred on the origin.
    const TPoint3D F = TP.PerpendicularToLine(FP1, FP2);
    if (std::fabs(FP2.Distance(FP1) - (FP1.Distance(F) + FP2.Distance(F))) > 0.01) return false;
    switch (FDirection) {
        case qRight:
            return TP.x > 0;
        case qTop:
            return TP.y > 0;
        case qLeft:
            return TP.x < 0;
        case qBottom:
            return TP.y < 0;
        default:
            return true;
    }
}

void TVerlegeabschnittHalfOrthogonalArc::Assign(const TCustomVerlegeabschnitt* aSource) {
    TCustomVerlegeabschnittHalfOrthogonal::Assign(aSource);
    if (const auto* s = dynamic_cast<const TVerlegeabschnittHalfOrthogonalArc*>(aSource)) {
        FM = s->FM;
        FEndangle = s->FEndangle;
        FStartAngle = s->FStartAngle;
        FIsKreis = s->FIsKreis;
    }
}

double TVerlegeabschnittHalfOrthogonalArc::Range() const {
    // An end that is not above the start is taken as lying one turn further on: 270 to 0 spans 90,
    // and equal angles count as a full 360. An end above 360 is allowed as well, so 270 to 450
    // spans 180.
    if (FStartAngle < FEndangle) return FEndangle - FStartAngle;
    return FEndangle + 360.0 - FStartAngle;
}

double TVerlegeabschnittHalfOrthogonalArc::CalcAngle(int aIndex) const {
    const double S = FStartAngle;
    // Lifts the end past the start so that the span is not negative for an arc crossing zero
    // degrees.
    const double E = FEndangle < S ? FEndangle + 360.0 : FEndangle;
    const double span = E - S;
    const int n = FAnzahlRails;
    double a;
    // Corner arcs keep their strings off the ends, where the neighbouring sides begin: 0 to 90
    // with two strings gives 30 and 60. A full circle divides by n, because its two ends coincide:
    // four strings on 0 to 360 stand at 0, 90, 180 and 270. The cut arc of a round column uses
    // both ends, so 180 to 360 with three strings gives 180, 270 and 360. The quadrant test needs
    // q1 to q4 to stay consecutive.
    if (FDirection >= q1 && FDirection <= q4)
        a = S + span / (n + 1) * (aIndex + 1);
    else if (Range() == 360.0)
        a = S + span / n * aIndex;
    else if (FIsKreis)
        // A single string of a round column's arc lies on the arc's middle.
        a = n <= 1 ? S + span / 2.0 : S + aIndex * span / (n - 1);
    else
        a = S + span / (n + 1) * (aIndex + 1);
    // The sum can pass 360 on arcs that run over zero degrees, for example 270 to 450.
    return NormalizeAngle(a);
}

double TVerlegeabschnittHalfOrthogonalArc::CalcStart(const TPointList& aPoints, double aDelta) const {
    // Only the start angle is passed on, so the strings of one arc share a single start distance.
    return TVerlegeabschnittAngular::CalcStart(aPoints, FM, FStartAngle, aDelta);
}

namespace {

// Tests an angle against a range that may run past 360, both ends included. For 270 to 450 and an
// angle of 30 the unshifted range fails, but shifted by -360 it is -90 to 90 and matches.
bool InArcRanges(double aAngle, double S, double E) {
    const double e = E < S ? E + 360.0 : E;
    for (double shift : {0.0, 360.0, -360.0}) {
        if (S + shift <= aAngle && aAngle <= e + shift) return true;
    }
    return false;
}

}  // namespace

// The centre has to match too, because corner arcs around different centres can cover the same
// angles.
bool TVerlegeabschnittHalfOrthogonalArc::IsStrangInBereich(double aAngle, const TPoint3D& MP) const {
    return MP.Equals(FM) && InArcRanges(aAngle, FStartAngle, FEndangle);
}

// Looks only at the direction seen from the arc's centre; the distance of the point does not
// matter.
bool TVerlegeabschnittHalfOrthogonalArc::IsValidPoint(const TPoint3D& TP) const {
    return InArcRanges(GetVectorAngle(TP - FM), FStartAngle, FEndangle);
}

// ---- comparers and simple lists ----

namespace {

TPoint3D ReferencePoint(const TCustomVerlegeabschnittHalfOrthogonal& s) {
    if (const auto* l = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine*>(&s))
        return (l->FP1 + l->FP2) * 0.5;
    if (const auto* a = dynamic_cast<const TVerlegeabschnittHalfOrthogonalArc*>(&s)) return a->FM;
    return TPoint3D{};
}

// Length per string; minus infinity for a strip without strings, which sorts first.
double PerString(double aValue, int aCount) {
    // Must be handled before dividing. Sorting empty strips first keeps them away from the back of
    // the list, where AddRailsStatic looks for the strip with the most length per string.
    if (aCount <= 0) return -std::numeric_limits<double>::infinity();
    return aValue / aCount;
}

int CompareQuotients(double a, double b, double aTieLeft, double aTieRight) {
    // Infinite values are compared directly and kept out of CompareValue; two empty strips
    // therefore tie and are ordered by their full length or range.
    int r = (std::isinf(a) || std::isinf(b)) ? (a < b ? -1 : (a > b ? 1 : 0)) : CompareValue(a, b);
    if (r == 0) r = CompareValue(aTieLeft, aTieRight);
    return r;
}

}  // namespace

int TVerlegeabschnittComparer_HalfOrthogonal::Compare(
    const TCustomVerlegeabschnittHalfOrthogonal& aLeft,
    const TCustomVerlegeabschnittHalfOrthogonal& aRight) const {
    double a = GetVectorAngle(ReferencePoint(aLeft));
    double b = GetVectorAngle(ReferencePoint(aRight));
    if (a >= 0 && a <= 90 && b >= 270 && b <= 360 && a < b)
        a += 360.0;
    else if (b >= 0 && b <= 90 && a >= 270 && a <= 360 && a > b)
        b += 360.0;
    return CompareValue(a, b);
}

int TAbschnittLineComparer::Compare(const TVerlegeabschnittHalfOrthogonalLine& aLeft,
                                    const TVerlegeabschnittHalfOrthogonalLine& aRight) const {
    // The 100 is the fixed edge distance of 50 at both ends, so strips are ranked by the length
    // left for spacing: 900 with 4 strings gives 200 per string.
    return CompareQuotients(PerString(aLeft.Laenge() - 100.0, aLeft.FAnzahlRails),
                            PerString(aRight.Laenge() - 100.0, aRight.FAnzahlRails), aLeft.Laenge(),
                            aRight.Laenge());
}

int TAbschnittArcComparer::Compare(const TVerlegeabschnittHalfOrthogonalArc& aLeft,
                                   const TVerlegeabschnittHalfOrthogonalArc& aRight) const {
    return CompareQuotients(PerString(aLeft.Range(), aLeft.FAnzahlRails),
                            PerString(aRight.Range(), aRight.FAnzahlRails), aLeft.Range(), aRight.Range());
}

// The parameter is unused for lines; it exists so that lines and arcs can be asked alike. Strips
// without strings are skipped, and the result is 0 if none has any.
double TSimpleVerlegeabschnittListLine::MaxLengthPerRail(double) const {
    double best = 0.0;
    for (const auto* s : FItems)
        if (s->FAnzahlRails > 0) best = std::max(best, s->Laenge() / s->FAnzahlRails);
    return best;
}

// Converts the range to an arc length at radius r, which makes it comparable with the straight
// strips: 90 degrees at r = 200 with one string is about 314.
double TSimpleVerlegeabschnittListArc::MaxLengthPerRail(double r) const {
    double best = 0.0;
    for (const auto* s : FItems)
        if (s->FAnzahlRails > 0) best = std::max(best, s->Range() * kPi / 180.0 * r / s->FAnzahlRails);
    return best;
}

// ---- the list ----

std::unique_ptr<TCustomVerlegeabschnittHalfOrthogonalList> TCustomVerlegeabschnittHalfOrthogonalList::Make(
    TBemessungsvorschriftPZW aCode, TComparer aComparer) {
    // Chooses the list class whose rules fit the design code. A code not named here yields null,
    // so the caller has to check the result.
    switch (aCode) {
        case bvEC2:
        case bvEC2_Z_90_9_901:
            return std::make_unique<TVerlegeabschnittlistHalfOrthogonalEC2>(std::move(aComparer));
        case bvGutachten:
        case bvSIA262_2013Gutachten:
            return std::make_unique<TVerlegeabschnittlistHalfOrthogonalSIA04>(std::move(aComparer));
        case bvSIA:
        case bvSIA262_2013:
            return std::make_unique<TVerlegeabschnittlistHalfOrthogonalSIA>(std::move(aComparer));
        default:
            return nullptr;
    }
}

TCustomVerlegeabschnittHalfOrthogonalList::TComparer
TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer() {
    return
        [](const TCustomVerlegeabschnittHalfOrthogonal& l, const TCustomVerlegeabschnittHalfOrthogonal& r) {
            return TVerlegeabschnittComparer_HalfOrthogonal().Compare(l, r);
        };
}

bool TCustomVerlegeabschnittHalfOrthogonalList::IsEinVerlegebereich(const TCustomStuetze& aStuetze) const {
    return !aStuetze.IsRandOrEcke();
}

namespace {

struct THalfSize {
    double hx = 0.0;
    double hy = 0.0;
};

THalfSize GetHalfSize(const TCustomStuetze& aStuetze, const TStahlpilz* aStahlpilz, bool aIsStahlpilz) {
    // A steel head replaces the column's own size, but only when it is both flagged and supplied.
    if (aIsStahlpilz && aStahlpilz != nullptr)
        return {aStahlpilz->x().GetValue() / 2.0, aStahlpilz->y().GetValue() / 2.0};
    switch (aStuetze.FTyp) {
        case stEckig:
        case stOval:
        case stWandEinseitig:
        case stWandZweiseitig:
            return {aStuetze.A() / 2.0, aStuetze.B() / 2.0};
        case stRund:
            return {aStuetze.A() / 2.0, aStuetze.A() / 2.0};
        // Wall ends and wall corners take their extent from other dimensions than columns do: B by
        // C at an end, C both ways at a corner.
        case stWandEnde:
            return {aStuetze.B() / 2.0, aStuetze.C() / 2.0};
        case stWandEcke:
            return {aStuetze.C() / 2.0, aStuetze.C() / 2.0};
    }
    return {};
}

double Clamp(double v, double a) {
    // The absolute value keeps the lower bound from exceeding the upper one, which std::clamp
    // requires.
    return std::clamp(v, -std::fabs(a), std::fabs(a));
}

bool SameDirection(const TPoint3D& n, double x, double y) {
    return SameValue(n.x, x) && SameValue(n.y, y);
}

}  // namespace

void TCustomVerlegeabschnittHalfOrthogonalList::InitializeRundschnitt(const TCustomRundschnitt& aRundschnitt,
                                                                      const TCustomStuetze& aStuetze,
                                                                      bool aIsStahlpilzVorhanden,
                                                                      const TStahlpilz* aStahlpilz,
                                                                      bool aMakeCut) {
    // Strips from an earlier call are discarded together with their string counts, so AddInitRails
    // has to run again afterwards.
    FObjects.clear();
    // A round column, or an oval one with equal axes, becomes one arc around its centre. With a
    // steel head the perimeter segments are used instead, even if the column is round.
    if (!aIsStahlpilzVorhanden &&
        (aStuetze.FTyp == stRund || (aStuetze.FTyp == stOval && SameValue(aStuetze.A(), aStuetze.B())))) {
        InitializeRoundColumn(aStuetze, aMakeCut);
        return;
    }
    const THalfSize h = GetHalfSize(aStuetze, aStahlpilz, aIsStahlpilzVorhanden);
    for (const auto& seg : aRundschnitt.List().FItems) {
        if (seg->Typ() != rtRegular && seg->Typ() != rtRegularGap) continue;
        const TPoint3D P1 = seg->P1();
        const TPoint3D P2 = seg->P2();
        if (!seg->IsArc()) {
            auto line = std::make_unique<TVerlegeabschnittHalfOrthogonalLine>();
            // Crossing with the z axis gives the normal on the right of the direction of travel,
            // which points outward when the perimeter runs counter-clockwise: a segment going up
            // has the normal (1, 0) and belongs to the right side.
            TPoint3D n = (P2 - P1).Cross(TPoint3D{0, 0, 1});
            const double len = n.VectorLength();
            // A segment without length keeps a zero normal and matches none of the four
            // directions.
            if (len > 0) n = n * (1.0 / len);
            if (SameDirection(n, 1, 0)) {
                line->FDirection = qRight;
                // The strip lies on the face of the column, not on the perimeter. The end points
                // are moved onto the face and limited to its extent: with a half height of 150, a
                // perimeter point at y = 200 ends up at 150. The other three sides work the same
                // way.
                line->FP1 = {h.hx, Clamp(P1.y, h.hy), 0};
                line->FP2 = {h.hx, Clamp(P2.y, h.hy), 0};
            } else if (SameDirection(n, 0, 1)) {
                line->FDirection = qTop;
                line->FP1 = {Clamp(P1.x, h.hx), h.hy, 0};
                line->FP2 = {Clamp(P2.x, h.hx), h.hy, 0};
            } else if (SameDirection(n, -1, 0)) {
                line->FDirection = qLeft;
                line->FP1 = {-h.hx, Clamp(P1.y, h.hy), 0};
                line->FP2 = {-h.hx, Clamp(P2.y, h.hy), 0};
            } else if (SameDirection(n, 0, -1)) {
                line->FDirection = qBottom;
                line->FP1 = {Clamp(P1.x, h.hx), -h.hy, 0};
                line->FP2 = {Clamp(P2.x, h.hx), -h.hy, 0};
            }
            FObjects.push_back(std::move(line));
        } else {
            auto arc = std::make_unique<TVerlegeabschnittHalfOrthogonalArc>();
            // The quadrant is taken from the middle of the chord, which is clear of the axes where
            // the arc's ends may lie.
            arc->FDirection = GetQuadrant((P1 + P2) * 0.5);
            if (arc->FDirection >= q1 && arc->FDirection <= q4) {
                arc->FM = seg->MittelPunkt();
                // Each quadrant fixes its own range, whatever the segment's own angles are: q1
                // covers 0 to 90, q3 covers 180 to 270.
                arc->FStartAngle = 90.0 * (arc->FDirection - q1);
                arc->FEndangle = arc->FStartAngle + 90.0;
            }
            FObjects.push_back(std::move(arc));
        }
        // Merging right after each insertion keeps one strip per side or corner even when the
        // perimeter is broken into several pieces, for example by gaps that the clamping has
        // closed.
        if (FObjects.size() >= 2) MergeNeighbours(FObjects.size() - 2, FObjects.size() - 1);
    }
    // Closes the ring: the perimeter may start in the middle of a side, which leaves its two
    // halves at the end and the front of the list.
    if (!FObjects.empty()) MergeNeighbours(FObjects.size() - 1, 0);
    if (!aMakeCut) return;

    const auto cut = [this](std::initializer_list<TPZWDirection> aDirections) {
        for (TPZWDirection d : aDirections) Cut(d);
    };
    // At a free edge the side facing it goes together with the two quadrants beside it. At a
    // corner two sides and three quadrants go: for top left, qRight, q4 and qBottom remain. This
    // has to follow the merging, which relies on strips still being neighbours in the list.
    switch (aStuetze.FTyp) {
        case stEckig:
        case stRund:
            // Round columns reach this switch only with a steel head; otherwise they have returned
            // above.
            if (aStuetze.IsRandObenOnly())
                cut({q2, qTop, q1});
            else if (aStuetze.IsRandLinksOnly())
                cut({q3, qLeft, q2});
            else if (aStuetze.IsRandUntenOnly())
                cut({q4, qBottom, q3});
            else if (aStuetze.IsRandRechtsOnly())
                cut({q1, qRight, q4});
            else if (aStuetze.IsEckeLinksOben())
                cut({q3, qLeft, q2, qTop, q1});
            else if (aStuetze.IsEckeLinksUnten())
                cut({q4, qBottom, q3, qLeft, q2});
            else if (aStuetze.IsEckeRechtsUnten())
                cut({q1, qRight, q4, qBottom, q3});
            else if (aStuetze.IsEckeRechtsOben())
                cut({q2, qTop, q1, qRight, q4});
            break;
        case stOval:
            break;
        case stWandEnde:
            cut({q2, qTop, q1});
            break;
        case stWandEcke:
            cut({q2, qTop, q1, qRight, q4});
            break;
        case stWandEinseitig:
        // A wall loses only the straight strip at the slab edge.
        case stWandZweiseitig:
            if (aStuetze.IsRandObenOnly())
                cut({qTop});
            else if (aStuetze.IsRandUntenOnly())
                cut({qBottom});
            else if (aStuetze.IsRandObenUnten())
                cut({qTop, qBottom});
            break;
    }
}

void TCustomVerlegeabschnittHalfOrthogonalList::InitializeRoundColumn(const TCustomStuetze& aStuetze,
                                                                      bool aMakeCut) {
    auto arc = std::make_unique<TVerlegeabschnittHalfOrthogonalArc>();
    // Makes CalcAngle place strings on both ends of a cut arc instead of keeping them inside.
    arc->FIsKreis = true;
    TPZWDirection dir = qNothing;
    double s = 0.0;
    double e = 360.0;
    if (aMakeCut) {
        // The arc that remains faces away from the free edge: with the edge at the top it is the
        // lower half, 180 to 360. At a corner one quarter remains.
        if (aStuetze.IsRandObenOnly()) {
            dir = qBottom, s = 180, e = 360;
        } else if (aStuetze.IsRandLinksOnly()) {
            // The right half crosses zero degrees, so its end is written as 450 to stay above its
            // start.
            dir = qRight, s = 270, e = 450;
        } else if (aStuetze.IsRandUntenOnly()) {
            dir = qTop, s = 0, e = 180;
        } else if (aStuetze.IsRandRechtsOnly()) {
            dir = qLeft, s = 90, e = 270;
        } else if (aStuetze.IsEckeLinksOben()) {
            s = 270, e = 360;
        } else if (aStuetze.IsEckeLinksUnten()) {
            s = 0, e = 90;
        } else if (aStuetze.IsEckeRechtsUnten()) {
            s = 90, e = 180;
        } else if (aStuetze.IsEckeRechtsOben()) {
            s = 180, e = 270;
        }
    }
    arc->FDirection = dir;
    arc->FStartAngle = s;
    arc->FEndangle = e;
    FObjects.push_back(std::move(arc));
}

void TCustomVerlegeabschnittHalfOrthogonalList::Cut(TPZWDirection aDirection) {
    // Lines and arcs are both removed by this, since sides and quadrants share one direction type.
    std::erase_if(FObjects, [&](const auto& s) { return s->FDirection == aDirection; });
}

// Strip i absorbs strip j, which must follow it along the perimeter; j is then erased and later
// indices shift down. The pointers stay valid during the erase because the vector holds owning
// pointers and the strips themselves do not move.
void TCustomVerlegeabschnittHalfOrthogonalList::MergeNeighbours(std::size_t i, std::size_t j) {
    if (FObjects.size() < 2 || i >= FObjects.size() || j >= FObjects.size() || i == j) return;
    auto* li = dynamic_cast<TVerlegeabschnittHalfOrthogonalLine*>(FObjects[i].get());
    auto* lj = dynamic_cast<TVerlegeabschnittHalfOrthogonalLine*>(FObjects[j].get());
    if (li != nullptr && lj != nullptr) {
        // Only strips that meet end to start are joined; a real gap between them stays.
        if (!li->FP2.Equals(lj->FP1)) return;
        li->FP2 = lj->FP2;
        FObjects.erase(FObjects.begin() + static_cast<std::ptrdiff_t>(j));
        return;
    }
    auto* ai = dynamic_cast<TVerlegeabschnittHalfOrthogonalArc*>(FObjects[i].get());
    auto* aj = dynamic_cast<TVerlegeabschnittHalfOrthogonalArc*>(FObjects[j].get());
    if (ai != nullptr && aj != nullptr && ai->FM.Equals(aj->FM)) {
        // Arcs need only a common centre. 0 to 90 followed by 90 to 180 becomes 0 to 180, and
        // since that no longer belongs to one quadrant the direction turns to qNothing, so a cut
        // by quadrant will not find it.
        ai->FEndangle = aj->FEndangle;
        if (ai->FDirection != aj->FDirection) ai->FDirection = qNothing;
        FObjects.erase(FObjects.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

namespace {

struct TInterval {
    double Lo = 0.0;
    double Hi = 0.0;
};

// aFree less [aLo, aHi].
void Subtract(std::vector<TInterval>& aFree, double aLo, double aHi) {
    std::vector<TInterval> out;
    // Expects aLo not above aHi. Taking 300 to 500 from 0 to 1000 leaves 0 to 300 and 500 to 1000.
    // An interval that is merely touched is copied unchanged, which KeepClearOf relies on for its
    // exact comparison.
    for (const TInterval& f : aFree) {
        if (aHi <= f.Lo || aLo >= f.Hi) {
            out.push_back(f);
            continue;
        }
        if (aLo > f.Lo) out.push_back({f.Lo, aLo});
        if (aHi < f.Hi) out.push_back({aHi, f.Hi});
    }
    aFree = std::move(out);
}

TPoint3D OutwardNormal(TPZWDirection aDirection) {
    switch (aDirection) {
        case qRight:
            return {1, 0, 0};
        case qTop:
            return {0, 1, 0};
        case qLeft:
            return {-1, 0, 0};
        case qBottom:
            return {0, -1, 0};
        default:
            // The zero vector tells FreePartsOfLine that there is no outward direction to measure
            // along.
            return {};
    }
}

// The parameters in [0, 1] of the piece aP1-aP2 within aRadius of aCentre.
bool ClipToDisc(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aCentre, double aRadius,
                double& aT0, double& aT1) {
    const double dx = aP2.x - aP1.x, dy = aP2.y - aP1.y;
    const double fx = aP1.x - aCentre.x, fy = aP1.y - aCentre.y;
    // Coefficients of a*t*t + b*t + c = 0, the points where the piece crosses the circle. For
    // (-10, 0) to (10, 0) and radius 5 around the origin they are 400, -400 and 75, giving t =
    // 0.25 and 0.75.
    const double a = dx * dx + dy * dy;
    const double b = 2 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - aRadius * aRadius;
    // A piece shrunk to a point has no direction to solve for: it is either inside as a whole or
    // not at all.
    if (a < 1e-18) {
        if (c > 0) return false;
        aT0 = 0.0;
        aT1 = 1.0;
        return true;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    const double root = std::sqrt(disc);
    const double t0 = std::max(0.0, (-b - root) / (2 * a));
    const double t1 = std::min(1.0, (-b + root) / (2 * a));
    // The line through the piece crosses the circle, but beyond the ends of the piece.
    if (t0 > t1) return false;
    aT0 = t0;
    aT1 = t1;
    return true;
}

double DistanceToPiece(const TPoint3D& aP, const TPoint3D& aA, const TPoint3D& aB) {
    const double dx = aB.x - aA.x, dy = aB.y - aA.y;
    const double ll = dx * dx + dy * dy;
    // The projection is clamped to the piece, so beyond its ends the distance to the nearer end
    // counts. A piece without length is measured from aA.
    const double t = ll > 0 ? std::clamp(((aP.x - aA.x) * dx + (aP.y - aA.y) * dy) / ll, 0.0, 1.0) : 0.0;
    return std::hypot(aP.x - (aA.x + t * dx), aP.y - (aA.y + t * dy));
}

TPoint3D PointOf(const TPoint3D& aP1, const TPoint3D& aP2, double t) {
    return TPoint3D{aP1.x + t * (aP2.x - aP1.x), aP1.y + t * (aP2.y - aP1.y), 0};
}

// The parts of the side [0, L] of a line strip from which a string of aReach would reach an
// obstacle.
std::vector<TInterval> FreePartsOfLine(const TVerlegeabschnittHalfOrthogonalLine& aLine,
                                       const std::vector<TStrangObstacle>& aObstacles, double aStart,
                                       double aReach) {
    const double L = aLine.Laenge();
    // Starts with the whole side free and takes away the stretch each obstacle blocks; what is
    // returned is the part still usable.
    std::vector<TInterval> free{{0.0, L}};
    const TPoint3D n = OutwardNormal(aLine.FDirection);
    // Without length or outward direction there is nothing to measure along, so the side is
    // returned uncut.
    if (!(L > 0) || (n.x == 0 && n.y == 0)) return free;
    const TPoint3D u = (aLine.FP2 - aLine.FP1) * (1.0 / L);
    for (const TStrangObstacle& o : aObstacles) {
        const double c = o.Clearance;
        double t0 = 0, t1 = 0;
        // Only the part of the obstacle within the band a string passes through matters: from its
        // start to its reach plus the obstacle's extra reach, widened by the clearance at both
        // ends.
        if (!ClipToSlab(o.P1, o.P2, aLine.FP1, n, aStart - c, aStart + aReach + o.ExtraReach + c, t0, t1))
            continue;
        const TPoint3D a = PointOf(o.P1, o.P2, t0) - aLine.FP1;
        const TPoint3D b = PointOf(o.P1, o.P2, t1) - aLine.FP1;
        const double ta = a.x * u.x + a.y * u.y, tb = b.x * u.x + b.y * u.y;
        // The obstacle's shadow on the side is widened by the clearance: one from 300 to 400 with
        // clearance 20 blocks 280 to 420.
        Subtract(free, std::min(ta, tb) - c, std::max(ta, tb) + c);
    }
    return free;
}

// The angles [S, E'] of an arc strip from whose centre a string of aReach would reach no
// obstacle.
std::vector<TInterval> FreePartsOfArc(const TVerlegeabschnittHalfOrthogonalArc& aArc,
                                      const std::vector<TStrangObstacle>& aObstacles, double aStart,
                                      double aReach) {
    const double S = aArc.FStartAngle;
    // Written as start plus range, so the end may lie above 360 but not below the start.
    const double E = S + aArc.Range();
    std::vector<TInterval> free{{S, E}};
    const TPoint3D m{aArc.FM.x, aArc.FM.y, 0};
    for (const TStrangObstacle& o : aObstacles) {
        const double c = o.Clearance;
        const double inner = std::max(0.0, aStart - c);
        const double outer = aStart + aReach + o.ExtraReach + c;
        double o0 = 0, o1 = 0;
        if (!ClipToDisc(o.P1, o.P2, m, outer, o0, o1)) continue;
        std::vector<TInterval> pieces{{o0, o1}};
        // What lies nearer to the centre than the start of a string cannot be hit and is taken
        // out. An obstacle crossing that inner disc falls into two pieces, which are treated
        // separately.
        if (double i0 = 0, i1 = 0; inner > 0 && ClipToDisc(o.P1, o.P2, m, inner, i0, i1))
            Subtract(pieces, i0, i1);
        for (const TInterval& piece : pieces) {
            const TPoint3D a = PointOf(o.P1, o.P2, piece.Lo);
            const TPoint3D b = PointOf(o.P1, o.P2, piece.Hi);
            const double dmin = DistanceToPiece(m, a, b);
            // An obstacle within its clearance of the centre blocks strings in every direction, so
            // nothing of the arc remains. Past this test dmin is above zero and above c, as the
            // arcsine below needs.
            if (dmin <= c + 1e-9) return {};
            const double alpha = GetVectorAngle(a - m);
            // Brings the difference into the range above -180 up to 180, the shorter way round.
            // That is the angle the piece really covers, because it does not pass through the
            // centre.
            double diff = GetVectorAngle(b - m) - alpha;
            while (diff > 180) diff -= 360;
            while (diff <= -180) diff += 360;
            // Angle between the line to the obstacle and a ray that just keeps the clearance: c =
            // 50 at a distance of 100 widens by 30 degrees on each side.
            const double widen = std::asin(std::min(1.0, c / dmin)) * 180.0 / kPi;
            const double lo = std::min(alpha, alpha + diff) - widen;
            const double hi = std::max(alpha, alpha + diff) + widen;
            // The blocked range may be negative and the strip may run past 360, so it is
            // subtracted in several turns; copies that miss the strip change nothing.
            for (int k = -2; k <= 2; ++k) Subtract(free, lo + 360.0 * k, hi + 360.0 * k);
        }
    }
    // A full circle cut once is one range across its start.
    if (SameValue(E - S, 360.0) && free.size() >= 2 && SameValue(free.front().Lo, S) &&
        SameValue(free.back().Hi, E)) {
        // Free ranges of 0 to 80 and 120 to 360 become 120 to 440. Left apart, they would count as
        // two strips with an artificial edge at zero degrees.
        free.front() = {free.back().Lo, free.front().Hi + 360.0};
        free.pop_back();
    }
    return free;
}

}  // namespace

// Rebuilds the strip list so that strings of length aReach miss the obstacles. A strip is kept
// whole, replaced by its free pieces or dropped if nothing is left; the result is true in the last
// two cases.
bool TCustomVerlegeabschnittHalfOrthogonalList::KeepClearOf(const std::vector<TStrangObstacle>& aObstacles,
                                                            const TPointList& aOutline, double aFugenbreite,
                                                            double aReach) {
    if (aObstacles.empty()) return false;
    bool changed = false;
    std::vector<std::unique_ptr<TCustomVerlegeabschnittHalfOrthogonal>> kept;
    for (auto& strip : FObjects) {
        const double start = strip->CalcStart(aOutline, aFugenbreite);
        if (const auto* line = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine*>(strip.get())) {
            const std::vector<TInterval> free = FreePartsOfLine(*line, aObstacles, start, aReach);
            // Exact comparison is enough here, because an untouched interval comes back with the
            // very values it was built from.
            if (free.size() == 1 && free[0].Lo == 0.0 && free[0].Hi == line->Laenge()) {
                kept.push_back(std::move(strip));
                continue;
            }
            changed = true;
            const TPoint3D u = (line->FP2 - line->FP1) * (1.0 / line->Laenge());
            for (const TInterval& f : free) {
                // Leftovers of practically no length are not worth a strip.
                if (!(f.Hi - f.Lo > 1e-6)) continue;
                auto piece = std::make_unique<TVerlegeabschnittHalfOrthogonalLine>();
                // Takes over the direction and other fields first; the ends have to be set
                // afterwards or the copy would overwrite them.
                piece->Assign(line);
                piece->FP1 = line->FP1 + u * f.Lo;
                piece->FP2 = line->FP1 + u * f.Hi;
                kept.push_back(std::move(piece));
            }
        } else if (const auto* arc = dynamic_cast<const TVerlegeabschnittHalfOrthogonalArc*>(strip.get())) {
            const std::vector<TInterval> free = FreePartsOfArc(*arc, aObstacles, start, aReach);
            if (free.size() == 1 && free[0].Lo == arc->FStartAngle &&
                free[0].Hi == arc->FStartAngle + arc->Range()) {
                kept.push_back(std::move(strip));
                continue;
            }
            changed = true;
            for (const TInterval& f : free) {
                if (!(f.Hi - f.Lo > 1e-6)) continue;
                auto piece = std::make_unique<TVerlegeabschnittHalfOrthogonalArc>();
                piece->Assign(arc);
                piece->FStartAngle = f.Lo;
                piece->FEndangle = f.Hi;
                // Strings of a cut range keep off its ends.
                piece->FIsKreis = false;
                kept.push_back(std::move(piece));
            }
        } else {
            kept.push_back(std::move(strip));
        }
    }
    // Kept strips have been moved out of FObjects and left empty pointers behind, so the list has
    // to be replaced as a whole.
    FObjects = std::move(kept);
    return changed;
}

template <class T>
std::vector<T*> TCustomVerlegeabschnittHalfOrthogonalList::StripsOf() const {
    // The pointers do not own the strips and are valid only until FObjects is changed. List order
    // is preserved.
    std::vector<T*> out;
    for (const auto& s : FObjects)
        if (auto* t = dynamic_cast<T*>(s.get())) out.push_back(t);
    return out;
}

THalfOrthogonalTyp TCustomVerlegeabschnittHalfOrthogonalList::AddInitRails() {
    for (auto& s : FObjects) {
        const auto* line = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine*>(s.get());
        // Sets the count rather than adding to it, so a repeated call starts afresh. A side
        // shorter than 100 has no room for the two edge distances of 50 and begins without a
        // string.
        s->FAnzahlRails = (line == nullptr || line->Laenge() >= 100.0) ? 1 : 0;
    }
    return hotOK;
}

int TCustomVerlegeabschnittHalfOrthogonalList::GetAnzahlRails() const {
    int sum = 0;
    // Strips marked FNoRails are counted here although GetStrangLagen skips them, so the two
    // totals can differ.
    for (const auto& s : FObjects) sum += s->FAnzahlRails;
    return sum;
}

void TCustomVerlegeabschnittHalfOrthogonalList::AddArcRails(int aCount, int aFullCircleCount) {
    for (auto* arc : StripsOf<TVerlegeabschnittHalfOrthogonalArc>())
        arc->FAnzahlRails += arc->Range() == 360.0 ? aFullCircleCount : aCount;
}

THalfOrthogonalTyp TCustomVerlegeabschnittHalfOrthogonalList::AddRails(THalfOrthogonalTyp aTyp,
                                                                       const TCustomResult* aCurrentResult,
                                                                       double aZulAbstand,
                                                                       double aNutzhoehe) {
    // Success is judged by the total before and after, whichever branch ran. A type without a
    // branch adds nothing and returns hotError.
    const int t0 = GetAnzahlRails();
    switch (aTyp) {
        case hotStatic:
            // If the static rule finds no strip with room, the geometric one is tried. The 0.0
            // switches off its spacing test, which leaves the long single-string sides and the
            // arcs.
            if (AddRailsStatic(aCurrentResult, aNutzhoehe) == hotError) AddRailsGeometric(0.0);
            break;
        case hotGeometric:
            AddRailsGeometric(aZulAbstand);
            break;
        case hotArc:
            AddArcRails(2, 2);
            break;
        case hotInitArc:
            AddArcRails(1, 1);
            break;
        default:
            break;
    }
    return GetAnzahlRails() != t0 ? hotOK : hotError;
}

THalfOrthogonalTyp TCustomVerlegeabschnittHalfOrthogonalList::AddRailsGeometric(double x) {
    THalfOrthogonalTyp answer;
    // While no arc has more than one string, long sides with a single string go first; next come
    // sides whose spacing exceeds x. The arcs are raised only when neither applies.
    if (GetMaxArcRails() == 1 && HasLongSingleRailLine())
        answer = AddRailsLongestLines();
    else if (HasWideLine(x))
        answer = AddRailsWideLines(x);
    else
        answer = hotGeometric;
    if (answer == hotOK) return answer;
    const int t0 = GetAnzahlRails();
    // A full circle gets four strings at once, one per quarter, against one for a partial arc.
    AddArcRails(1, 4);
    return GetAnzahlRails() != t0 ? hotOK : hotError;
}

THalfOrthogonalTyp TCustomVerlegeabschnittHalfOrthogonalList::AddRailsStatic(
    const TCustomResult* aCurrentResult, double aNutzhoehe) {
    const int t0 = GetAnzahlRails();
    if (GetMaxArcRails() == 1 && HasLongSingleRailLine() && AddRailsLongestLines() == hotOK) return hotOK;
    TSimpleVerlegeabschnittListLine lines;
    lines.FItems = StripsOf<TVerlegeabschnittHalfOrthogonalLine>();
    TSimpleVerlegeabschnittListArc arcs;
    arcs.FItems = StripsOf<TVerlegeabschnittHalfOrthogonalArc>();
    // Under SIA 2013 the arcs go first when, at the radius aNutzhoehe, their arc length per string
    // is at least that of the sides. In the other cases the sides are raised.
    if (dynamic_cast<const TCustomResultSIA2013*>(aCurrentResult) != nullptr &&
        arcs.MaxLengthPerRail(aNutzhoehe) >= lines.MaxLengthPerRail(aNutzhoehe)) {
        if (!arcs.FItems.empty()) {
            arcs.Sort();
            const double range = arcs.FItems.back()->Range();
            // Arcs of the same range are raised together, which keeps the layout symmetric.
            for (auto* a : arcs.FItems)
                if (SameValue(a->Range(), range)) ++a->FAnzahlRails;
        }
    } else if (!lines.FItems.empty()) {
        lines.Sort();
        const double L = lines.FItems.back()->Laenge();
        // Sides of equal length are raised together, provided the new spacing stays at 50 or more
        // between edge distances of 50. A side of 300 with 4 strings just passes: 100 + 50 * 4 =
        // 300, and five strings then stand 50 apart. One of 290 gets nothing.
        for (auto* l : lines.FItems)
            if (SameValue(l->Laenge(), L) && l->Laenge() >= 100.0 + 50.0 * l->FAnzahlRails) ++l->FAnzahlRails;
    }
    return GetAnzahlRails() != t0 ? hotOK : hotError;
}

THalfOrthogonalTyp TCustomVerlegeabschnittHalfOrthogonalList::AddRailsLongestLines() {
    TSimpleVerlegeabschnittListLine lines;
    // Only sides with exactly one string take part, so sorting by length per string puts the
    // longest last.
    for (auto* l : StripsOf<TVerlegeabschnittHalfOrthogonalLine>())
        if (l->FAnzahlRails == 1) lines.FItems.push_back(l);
    if (lines.FItems.empty()) return hotError;
    lines.Sort();
    const double L = lines.FItems.back()->Laenge();
    bool added = false;
    for (auto* l : lines.FItems) {
        // Two strings need 150: two edge distances of 50 and a spacing of 50.
        // HasLongSingleRailLine uses the same limit, so when it returns true this call will add
        // something.
        if (SameValue(l->Laenge(), L) && l->Laenge() >= 150.0) {
            ++l->FAnzahlRails;
            added = true;
        }
    }
    return added ? hotOK : hotError;
}

bool TCustomVerlegeabschnittHalfOrthogonalList::HasLongSingleRailLine() const {
    const auto lines = StripsOf<TVerlegeabschnittHalfOrthogonalLine>();
    return std::any_of(lines.begin(), lines.end(),
                       [](const auto* l) { return l->FAnzahlRails == 1 && l->Laenge() >= 150.0; });
}

int TCustomVerlegeabschnittHalfOrthogonalList::GetMaxArcRails() const {
    // Stays 0 without arcs, in which case the callers' test for exactly 1 fails and their step for
    // long single-string sides is passed over.
    int best = 0;
    for (const auto* a : StripsOf<TVerlegeabschnittHalfOrthogonalArc>())
        best = std::max(best, a->FAnzahlRails);
    return best;
}

namespace {

// Spacing of the strings of a line strip beyond the fixed 100; only for two strings or more
// (a single string sits on the strip's middle and has no spacing).
bool IsWide(const TVerlegeabschnittHalfOrthogonalLine& l, double x) {
    return l.FAnzahlRails >= 2 && (l.Laenge() - 100.0) / (l.FAnzahlRails - 1) > x;
}

}  // namespace

bool TCustomVerlegeabschnittHalfOrthogonalList::HasWideLine(double x) const {
    // A limit of zero or less means that no spacing limit applies; without this test almost any
    // side with two strings would count as wide.
    if (!(x > 0)) return false;
    const auto lines = StripsOf<TVerlegeabschnittHalfOrthogonalLine>();
    return std::any_of(lines.begin(), lines.end(), [x](const auto* l) { return IsWide(*l, x); });
}

THalfOrthogonalTyp TCustomVerlegeabschnittHalfOrthogonalList::AddRailsWideLines(double x) {
    // One string per wide side and call. At x = 250 a side of 700 with 3 strings has a spacing of
    // 300; the fourth brings it to 200. A side that is still wide is picked up by the next call.
    for (auto* l : StripsOf<TVerlegeabschnittHalfOrthogonalLine>())
        if (IsWide(*l, x)) ++l->FAnzahlRails;
    return hotOK;
}

TCustomVerlegeabschnittHalfOrthogonal* TCustomVerlegeabschnittHalfOrthogonalList::GetVerlegebereichAtPoint(
    const TPoint3D& TP) const {
    // The list keeps ownership of the strip, so the pointer must not outlive the next
    // InitializeRundschnitt or KeepClearOf.
    return FirstStripAt(FObjects, TP);
}

void TCustomVerlegeabschnittHalfOrthogonalList::Sort() {
    SortStrips(FObjects, FComparer);
}

void TCustomVerlegeabschnittHalfOrthogonalList::GetStrangLagen(const TPointList& aOutline,
                                                               double aFugenbreite, const TCustomResultEU& R,
                                                               std::vector<TStrangLage>& aLagen) const {
    // Positions from an earlier call are dropped. The new ones follow the order of FObjects and,
    // within a strip, the string index.
    aLagen.clear();
    for (const auto& s : FObjects) {
        if (s->FNoRails) continue;
        // Worked out once per strip, since it does not depend on the string index.
        const double start = s->CalcStart(aOutline, aFugenbreite);
        for (int i = 0; i < s->FAnzahlRails; ++i) {
            TStrangLage lage;
            lage.FAngle = s->CalcAngle(i);
            lage.FM = s->CalcM(i, &R);
            lage.FStart = start;
            // No strip index is assigned here; -1 marks the entry as unassigned.
            lage.FIndexVerlegebereich = -1;
            aLagen.push_back(lage);
        }
    }
}

}  // namespace pzw
