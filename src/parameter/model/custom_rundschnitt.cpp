/*
 * Holds a control perimeter as an ordered list of owned straight and arc segments and derives its
 * measures from that list. Builder steps append segments end to end; Rotate and Mirror rewrite
 * them in place, and splitting shortens a piece and appends the remainder, so Sort has to follow
 * to restore the order. AsArea, the run counting, Group and the drawing export all depend on
 * neighbours in the list, and the run logic treats the last segment as the neighbour of the first.
 * A, W1 and the group angles build on other results: A on AsArea, W1 on Linienschwerpunkt,
 * GetAnglesForGroup on the indices Group has stored.
 */
#include "parameter/model/custom_rundschnitt.h"

#include <algorithm>
#include <cmath>

#include "geometry/angles.h"
#include "geometry/point_utils.h"
#include "parameter/persistence/held_object_persist.h"
#include "parameter/seams/code_classes.h"
#include "units/quantities.h"

namespace pzw {

PZW_PERSIST_REGISTER(TRundschnittabschnittList, TObjectList<TRundschnittabschnitt>,
                     "CustomRundschnitt.TRundschnittabschnittList") {}

PZW_PERSIST_HELD_OBJECT(TRundschnittabschnittList)

PZW_PERSIST_REGISTER(TCustomRundschnitt, TObject, "CustomRundschnitt.TCustomRundschnitt") {
    PZW_FIELD(FAlwaysFlup);
    PZW_FIELD(FList, PersistObjectList(true, false));
}

namespace {

// Takes the cosine and sine ready made so that Rotate evaluates them once for all points. Positive
// angles turn counter-clockwise: with cosine 0 and sine 1 the point (1, 0) becomes (0, 1). z
// passes through unchanged.
TPoint3D RotateAboutOrigin(const TPoint3D& aPoint, double aCos, double aSin) {
    return TPoint3D{aPoint.x * aCos - aPoint.y * aSin, aPoint.x * aSin + aPoint.y * aCos, aPoint.z};
}

}  // namespace

std::unique_ptr<TCustomRundschnitt> TCustomRundschnitt::Make(TBemessungsvorschriftPZW aBemessungsvorschrift) {
    return TCodeClasses::MakeRundschnitt(aBemessungsvorschrift);
}

// Reads the angles of all segments before anything is moved; entry i of the vector belongs to
// segment i, which SortByAngles relies on.
void TCustomRundschnitt::Sort() {
    std::vector<std::pair<double, double>> angles;
    angles.reserve(FList.size());
    for (std::size_t i = 0; i < FList.size(); ++i)
        angles.emplace_back(FList[i]->StartAngleGlobalDeg(), FList[i]->EndAngleGlobalDeg());
    SortByAngles(angles);
}

// aAngles must hold at least one pair per segment, in list order, because it is read by list index
// without a check.
void TCustomRundschnitt::SortByAngles(const std::vector<std::pair<double, double>>& aAngles) {
    // A merge sort: the tolerant comparer is not a strict weak order, which std::sort must not
    // be given.
    // The angles are taken once per segment; the order is that of the comparer.
    struct TKey {
        double s, e;
        std::size_t index;
    };
    std::vector<TKey> keys;
    keys.reserve(FList.size());
    for (std::size_t i = 0; i < FList.size(); ++i) keys.push_back({aAngles[i].first, aAngles[i].second, i});
    std::stable_sort(keys.begin(), keys.end(), [](const TKey& l, const TKey& r) {
        return TRundschnittabschnittComparer::CompareAngles(l.s, l.e, r.s, r.e) < 0;
    });
    TAbschnittList::TItems sorted;
    sorted.reserve(keys.size());
    // Each index occurs once in keys, so each owner is moved exactly once. Until the clear below,
    // FList holds only emptied pointers and must not be read.
    for (const TKey& k : keys)
        sorted.push_back(std::move(FList.begin()[static_cast<std::ptrdiff_t>(k.index)]));
    FList.clear();
    for (auto& item : sorted) FList.push_back(std::move(item));
}

void TCustomRundschnitt::AddAbschnitt(TPoint3D& aP1, TPoint3D& aP2, const TPoint3D& aPunkt,
                                      const TPoint3D& aMittelpunkt, const TPoint3D& aMittelPunktSchienenAchse,
                                      double aRadius, TRundschnitttyp aTyp) {
    // The points shift before the equality test, so the walk advances even when no segment
    // results. The caller needs to seed only aP2 with the starting point; the incoming aP1 is
    // overwritten.
    aP1 = aP2;
    aP2 = aPunkt;
    if (aP1.Equals(aP2)) return;
    auto seg = std::make_unique<TRundschnittabschnitt>();
    seg->SetP1(aP1);
    seg->SetP2(aP2);
    seg->SetRadius(aRadius);
    seg->SetMittelPunkt(aMittelpunkt);
    seg->SetMittelPunktSchienenAchse(aMittelPunktSchienenAchse);
    seg->SetTyp(aTyp);
    // Radius 0 marks a straight piece, which has no centre to measure from and keeps its default
    // local angles.
    if (aRadius != 0.0) {
        seg->SetStartAngleLokal(VectorAngleInDegree(aP1 - aMittelpunkt));
        seg->SetEndAngleLokal(VectorAngleInDegree(aP2 - aMittelpunkt));
    }
    FList.push_back(std::move(seg));
}

// The returned reference points at the heap object owned by the list, so it survives later growth
// of the list but not Clear. Local angles are not computed here, even for a radius other than 0;
// the caller sets them.
TRundschnittabschnitt& TCustomRundschnitt::NewAbschnitt(const TPoint3D& aP1, const TPoint3D& aP2,
                                                        double aRadius) {
    auto seg = std::make_unique<TRundschnittabschnitt>();
    seg->SetP1(aP1);
    seg->SetP2(aP2);
    seg->SetRadius(aRadius);
    FList.push_back(std::move(seg));
    return *FList.back();
}

void TCustomRundschnitt::AddKreis(TCustomRundschnitt& aRundschnitt, double aDurchmesser, double aAbstand) {
    const double R = aDurchmesser / 2.0 + aAbstand;
    // p2 is the seed of the walk and also its last target, which closes the circle. Diameter 300
    // and distance 100 give R = 250, and the first quarter runs from (250, 0) to (0, 250). With R
    // = 0 all points coincide and nothing is appended.
    TPoint3D p1, p2{R, 0.0, 0.0};
    const TPoint3D walk[] = {{0.0, R, 0.0}, {-R, 0.0, 0.0}, {0.0, -R, 0.0}, {R, 0.0, 0.0}};
    for (const TPoint3D& p : walk)
        aRundschnitt.AddAbschnitt(p1, p2, p, ZeroPoint3D, ZeroPoint3D, R, rtRegular);
}

void TCustomRundschnitt::InitRundschnitt(const TCustomStuetze&, const TCustomBeton&, double, double, bool) {
    FList.clear();
}

void TCustomRundschnitt::InitRundschnittStahlpilz(const TStahlpilz&, const TCustomBeton&, double, double,
                                                  bool) {
    FList.clear();
}

void TCustomRundschnitt::InitRundschnitt_Bodenpressung(const TCustomStuetze&, const TCustomBeton&, double,
                                                       double, bool) {
    FList.clear();
}

void TCustomRundschnitt::InitRundschnitt_Bodenpressung(const TCustomStuetze&, const TCustomBeton&,
                                                       const TLoadEU&, double, double, double, double, double,
                                                       TBemessungsvorschriftPZW) {
    FList.clear();
}

void TCustomRundschnitt::InitKreis(double aDurchmesser, double aAbstand) {
    FList.clear();
    AddKreis(*this, aDurchmesser, aAbstand);
}

void TCustomRundschnitt::Rotate(double aAngle) {
    const double c = std::cos(aAngle * kDegToRad), s = std::sin(aAngle * kDegToRad);
    for (auto& seg : FList) {
        seg->SetMittelPunkt(RotateAboutOrigin(seg->MittelPunkt(), c, s));
        seg->SetMittelPunktSchienenAchse(RotateAboutOrigin(seg->MittelPunktSchienenAchse(), c, s));
        seg->SetP1(RotateAboutOrigin(seg->P1(), c, s));
        seg->SetP2(RotateAboutOrigin(seg->P2(), c, s));
        // The centre turns along with the end points, so the local angles simply shift by aAngle.
        // The sum is handed on as it is: 350 turned by 20 is passed as 370.
        seg->SetStartAngleLokal(seg->StartAngleLokal() + aAngle);
        seg->SetEndAngleLokal(seg->EndAngleLokal() + aAngle);
    }
}

void TCustomRundschnitt::Mirror() {
    for (auto& seg : FList) {
        // Both mirrored points are taken before any setter runs, because the ends are swapped
        // below and SetP1 would otherwise destroy a value still needed.
        const TPoint3D p1 = seg->P1().NegX(), p2 = seg->P2().NegX();
        seg->SetMittelPunkt(seg->MittelPunkt().NegX());
        // Mirroring in x turns a direction a into 180 - a and reverses the sense of rotation, so
        // start and end change places. An arc from 0 to 90 gives s = 180 and e = 90 and is stored
        // as 90 to 180.
        const double s = 180.0 - seg->StartAngleLokal(), e = 180.0 - seg->EndAngleLokal();
        seg->SetP1(p2);
        seg->SetP2(p1);
        seg->SetStartAngleLokal(e);
        seg->SetEndAngleLokal(s);
    }
    // Each segment now runs the opposite way; only with the list reversed as well does the end of
    // one piece meet the start of the next again.
    std::reverse(FList.begin(), FList.end());
}

// aDeltaU is taken off once from the total, not per segment, so an empty list yields -aDeltaU.
double TCustomRundschnitt::u(double aDeltaU) const {
    double sum = 0.0;
    for (const auto& seg : FList) sum += seg->u();
    return sum - aDeltaU;
}

TPointList TCustomRundschnitt::AsArea() const {
    TPointList pts;
    if (FList.empty()) return pts;
    for (const auto& seg : FList) {
        // A piece is sampled as an arc only if both tests agree; otherwise its two end points
        // stand for it. Joints can therefore appear twice in a row, which adds nothing to the area
        // sum in A.
        if (seg->IsArc() && !seg->IsLine()) {
            const TPointList arc =
                TPointUtils::GetArcPoints(seg->MittelPunkt(), seg->Radius(), seg->StartAngleLokalRad(),
                                          seg->EndAngleLokalRad(), 1024, false);
            pts.insert(pts.end(), arc.begin(), arc.end());
        } else {
            pts.push_back(seg->P1());
            pts.push_back(seg->P2());
        }
    }
    pts.push_back(FList.front()->P1());
    return pts;
}

// Shoelace sum over the polygon. The repeated closing point is dropped first because the last term
// joins back to front explicitly. The square (0,0), (2,0), (2,2), (0,2) gives 0 + 2 + 2 + 0 = 4;
// walked the other way it gives -4.
double TCustomRundschnitt::A() const {
    TPointList pts = AsArea();
    if (pts.size() >= 2 && pts.front().Equals(pts.back())) pts.pop_back();
    if (pts.empty()) return 0.0;
    long double sum = 0.0L;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        sum += 0.5L * (static_cast<long double>(pts[i].x) * pts[i + 1].y -
                       static_cast<long double>(pts[i + 1].x) * pts[i].y);
    sum += 0.5L * (static_cast<long double>(pts.back().x) * pts.front().y -
                   static_cast<long double>(pts.front().x) * pts.back().y);
    return static_cast<double>(sum);
}

// Length-weighted mean of the segment centroids, with the guard keeping the division away from
// zero. A piece of length 100 at x = 0 and one of 300 at x = 40 give 12000 / 400 = 30.
TPoint3D TCustomRundschnitt::Linienschwerpunkt() const {
    const double total = u(0.0);
    if (total <= 0.0) return ZeroPoint3D;
    double sx = 0.0, sy = 0.0;
    for (const auto& seg : FList) {
        if (seg->Typ() != rtRegular) continue;
        const double len = seg->u();
        const TPoint3D c = seg->Schwerpunkt();
        sx += len * c.x;
        sy += len * c.y;
    }
    return TPoint3D{sx / total, sy / total, 0.0};
}

// Sums length times distance from the centroid, separately in x and y. For lengths 100 at x = 0
// and 300 at x = 40 the centroid is 30 and the x part is 100 * 30 + 300 * 10 = 6000. Each piece
// enters with its own centroid only, so the two sides of a piece lying across an axis cancel out;
// splitting with IntersectSchwerpunkt at the centroid beforehand avoids that.
TPoint3D TCustomRundschnitt::W1() const {
    const TPoint3D s = Linienschwerpunkt();
    TPoint3D w;
    for (const auto& seg : FList) {
        if (seg->Typ() != rtRegular) continue;
        const double len = seg->u();
        const TPoint3D c = seg->Schwerpunkt();
        w.x += len * std::fabs(s.x - c.x);
        w.y += len * std::fabs(s.y - c.y);
    }
    return w;
}

double TCustomRundschnitt::GetSummeWinkel() const {
    double sum = 0.0;
    for (const auto& seg : FList)
        if (seg->Typ() == rtRegularGap) {
            // Counter-clockwise from start to end, so that a piece across the direction 0
            // counts its own sweep rather than the rest of the turn.
            const double sweep = seg->EndAngleMDeg() - seg->StartAngleMDeg();
            // A piece from 350 to 10 has the difference -340 and counts as 20. Equal bounds count
            // as 0, not as a full turn.
            sum += sweep < 0.0 ? sweep + 360.0 : sweep;
        }
    return sum;
}

double TCustomRundschnitt::GetScale() {
    return TLengthValue::GlobalUnit == lu_mm ? 0.1 : 2.54;
}

int TCustomRundschnitt::CountDisturbedRuns(int aStopAbove) const {
    if (FList.empty()) return 0;
    // Starting from the state of the last segment keeps a run that wraps past the list end from
    // being counted twice. With disturbed, regular, disturbed the first piece continues the run
    // and only the third one counts, giving 1. A chain disturbed throughout has no change of state
    // and gives 0.
    bool inRun = IsDisturbingTyp(FList.back()->Typ());
    int count = 0;
    for (const auto& seg : FList) {
        const bool d = IsDisturbingTyp(seg->Typ());
        // The count is raised before it is compared, so the result can reach aStopAbove + 1. With
        // a limit of 1, the value 2 means two runs or more.
        if (!inRun && d && ++count > aStopAbove) break;
        inRun = d;
    }
    return count;
}

bool TCustomRundschnitt::IsGestoert() const {
    return CountDisturbedRuns(1) > 0;
}

bool TCustomRundschnitt::IsEinmalGestoert() const {
    // The limit must be at least 1 here: with 0 the count would stop at the first run and several
    // runs would look like one.
    return CountDisturbedRuns(1) == 1;
}

// Finds the undisturbed sector by watching the changes of state around the ring: it starts where
// the first segment after the disturbed run starts and ends where that run begins.
bool TCustomRundschnitt::GetAnglesWennEinmalGestoert(double& aStartAngle, double& aEndAngle) const {
    double startCand = 0.0, endCand = 360.0;
    int count = 0;
    if (!FList.empty()) {
        const auto& last = *FList.back();
        bool inRun = IsDisturbingTyp(last.Typ());
        if (!inRun) startCand = last.StartAngleGlobalDeg();
        for (const auto& seg : FList) {
            const bool d = IsDisturbingTyp(seg->Typ());
            if (inRun && !d) startCand = seg->StartAngleGlobalDeg();
            if (!inRun && d) {
                endCand = seg->StartAngleGlobalDeg();
                if (++count > 1) break;
            }
            inRun = d;
        }
    }
    // No run and several runs both deliver the full turn 0 to 360; only the return value tells
    // them apart, true for none and false for several.
    if (count != 1) {
        aStartAngle = 0.0;
        aEndAngle = 360.0;
        return count == 0;
    }
    aStartAngle = TRundschnittabschnitt::Normalize(startCand);
    aEndAngle = TRundschnittabschnitt::Normalize(endCand);
    // Keeps the end at or above the start, so that the difference is the sweep. A disturbed run
    // from 300 to 330 leaves 330 to 300, returned as 330 to 660.
    if (aEndAngle < aStartAngle) aEndAngle += 360.0;
    return true;
}

// The counter rises with each segment that is not regular, so indices may skip numbers and only
// their equality has a meaning. Two regular, two gap and one regular segment get 1, 1 and 3;
// non-regular segments keep whatever index they had.
void TCustomRundschnitt::Group() {
    std::int32_t counter = 1;
    for (auto& seg : FList) {
        if (seg->Typ() == rtRegular)
            seg->SetGroupindex(counter);
        else
            ++counter;
    }
    // When both list ends are regular they belong to one run, so the leading group 1 takes the
    // index of the last one: 1, 1, 3 becomes 3, 3, 3.
    if (FList.empty() || FList.front()->Typ() != rtRegular || FList.back()->Typ() != rtRegular) return;
    const std::int32_t last = FList.back()->Groupindex();
    for (auto& seg : FList)
        if (seg->Groupindex() == 1) seg->SetGroupindex(last);
}

// Needs the indices set by Group. The bounds come from the neighbours outside the group: the end
// of the segment before it and the start of the one after it. On false the output angles are left
// untouched.
bool TCustomRundschnitt::GetAnglesForGroup(int aGroupIndex, double& aStartAngle, double& aEndAngle) const {
    const int n = Count();
    if (n == 0) return false;
    const auto inGroup = [&](int i) {
        return FList[static_cast<std::size_t>(i)]->Groupindex() == aGroupIndex;
    };

    // The start is searched from the back and the end from the front so that a wrapped group
    // works. With members 0, 1 and 4 of five segments, this scan stops at 3 and the forward one at
    // 2, the two true neighbours.
    int i = n - 1;
    while (i >= 0 && !inGroup(i)) --i;
    if (i < 0) return false;
    while (i >= 0 && inGroup(i)) --i;
    double start = 0.0;
    // Below index 0 the predecessor is the last segment of the ring. If that is in the group too,
    // the group fills the whole chain and has no bounds.
    if (i >= 0)
        start = Item(i).EndAngleGlobalDeg();
    else if (!inGroup(n - 1))
        start = Item(n - 1).EndAngleGlobalDeg();
    else
        return false;

    int j = 0;
    while (j < n && !inGroup(j)) ++j;
    while (j < n && inGroup(j)) ++j;
    double end = 0.0;
    if (j < n)
        end = Item(j).StartAngleGlobalDeg();
    else if (!inGroup(0))
        end = Item(0).StartAngleGlobalDeg();
    else
        return false;

    aStartAngle = TRundschnittabschnitt::Normalize(start);
    aEndAngle = TRundschnittabschnitt::Normalize(end);
    if (aEndAngle < aStartAngle) aEndAngle += 360.0;
    return true;
}

bool TCustomRundschnitt::SplitAtPoint(std::size_t aIndex, const TPoint3D& X) {
    TRundschnittabschnitt& seg = *FList[aIndex];
    if (X.Distance(seg.P1()) <= 1e-6 || X.Distance(seg.P2()) <= 1e-6) return false;
    // The remainder starts as a copy, so kind, radius and centres carry over and only the new end
    // has to be changed.
    auto rest = std::make_unique<TRundschnittabschnitt>(seg);
    rest->SetP1(X);
    seg.SetP2(X);
    if (seg.IsArc() && !seg.IsLine()) {
        // Both parts share this angle: an arc from 0 to 90 split at 30 becomes 0 to 30 and 30 to
        // 90.
        const double a = VectorAngleInDegree(X - seg.MittelPunkt());
        rest->SetStartAngleLokal(a);
        seg.SetEndAngleLokal(a);
    }
    FList.push_back(std::move(rest));
    return true;
}

void TCustomRundschnitt::IntersectSchwerpunkt(const TPoint3D& S) {
    const TPoint3D lines[2][2] = {{{S.x - 10000, S.y, 0}, {S.x + 10000, S.y, 0}},
                                  {{S.x, S.y - 10000, 0}, {S.x, S.y + 10000, 0}}};
    // Each split adds one piece; two lines cross a piece at most a few times, so the walk is
    // bounded by a small multiple of the pieces there were.
    const std::size_t limit = 8 * FList.size() + 16;
    // The size is read anew on each pass because splits append to the list, and the appended
    // remainders must be tested against both lines as well.
    for (std::size_t i = 0; i < FList.size() && i < limit; ++i) {
        for (const auto& line : lines) {
            TPoint3DList crossings;
            if (!FList[i]->IntersectLine(line[0], line[1], crossings)) continue;
            // Split at the crossing nearest the start; the remainder is visited later.
            const TRundschnittabschnitt& seg = *FList[i];
            // Arcs are ordered by the angle swept from their start, brought into one turn: from a
            // start at 350, a crossing at 10 lies 20 along, not -340.
            const auto along = [&](const TPoint3D& X) {
                if (seg.IsArc() && !seg.IsLine())
                    return TRundschnittabschnitt::Normalize(VectorAngleInDegree(X - seg.MittelPunkt()) -
                                                            seg.StartAngleLokal());
                return X.Distance(seg.P1());
            };
            bool found = false;
            TPoint3D best;
            double bestAlong = 0.0;
            for (const TPoint3D& X : crossings) {
                // Crossings at an end are left out before the choice. One at the start would have
                // the smallest distance, SplitAtPoint would refuse it, and a real crossing further
                // on would be missed.
                if (X.Distance(seg.P1()) <= 1e-6 || X.Distance(seg.P2()) <= 1e-6) continue;
                const double t = along(X);
                if (!found || t < bestAlong) {
                    found = true;
                    best = X;
                    bestAlong = t;
                }
            }
            if (found) SplitAtPoint(i, best);
        }
    }
    Sort();
}

bool TCustomRundschnitt::IntersectLine(const TPoint3D& P1, const TPoint3D& P2, TPoint3D& P) const {
    for (const auto& seg : FList)
        if (seg->IntersectLine(P1, P2, P)) return true;
    return false;
}

void TCustomRundschnitt::AsEntityList(ICADEntityList& aEntityList, bool aDashedLine) const {
    TPointList points;
    TBulgeList bulges;
    const double scale = GetScale();
    // Closes the current run and always empties both buffers. Scaling is applied here to the
    // points only, as a bulge is a ratio without a unit. n sides have n + 1 points but n bulges,
    // so the last point is padded with 0.
    const auto endRun = [&] {
        if (points.size() > 1) {
            for (auto& p : points) p = p.Scale(scale);
            bulges.resize(points.size(), 0.0);
            ICADLWPolyline& pl = aEntityList.AddLWPolyLine(1, 1.0, 0, TPoint3D{0.0, 0.0, 1.0}, 0.0, points,
                                                           bulges, 0, 0.0, 0.0);
            pl.SetColIndex(256);
            pl.SetSegments(128);
            pl.EnableLightning(false);
            if (aDashedLine) pl.SetLineTypeID(1);
        }
        points.clear();
        bulges.clear();
    };
    for (const auto& seg : FList) {
        if (IsDisturbingTyp(seg->Typ())) {
            endRun();
            continue;
        }
        // Only the first segment gives its start point; later ones add their end, which relies on
        // neighbours in a run joining up. A run across the list end is drawn as two polylines.
        if (points.empty()) points.push_back(seg->P1());
        points.push_back(seg->P2());
        bulges.push_back(seg->Bulge());
    }
    // The last run has no disturbing segment behind it to close it, so it is written out here.
    endRun();
}

}  // namespace pzw
