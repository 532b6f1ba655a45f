/*
 * Models openings in a slab as point outlines and works out the sector of directions each one
 * covers when seen from a base point. The Init methods build the outline, and centre, width,
 * height and angles are derived from those points on each call, so nothing has to be kept in step.
 * Angles run from the outline through SectorBound to a start and end pair; the _EC variants first
 * widen a narrow rectangle. The list owns its openings and checks a direction against the sectors
 * of the others.
 */
#include "parameter/model/aussparung.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "geometry/point_utils.h"
#include "geometry/tolerance.h"
#include "parameter/persistence/held_object_persist.h"

namespace pzw {

PZW_PERSIST_REGISTER(TAussparung, TCustomParameter, "Aussparung.TAussparung") {
    PZW_FIELD(FList);
    PZW_FIELD(FValid);
    PZW_FIELD(FAussparungstyp);
}

PZW_PERSIST_REGISTER(TAussparungList, TObjectList<TAussparung>, "Aussparung.TAussparungList") {
    c.Attributes(PersistObjectList(true, false));
}

PZW_PERSIST_HELD_OBJECT(TAussparungList)

namespace {

double AngleSeen(const TPoint3D& aBase, const TPoint3D& aPoint) {
    return GetVectorAngle(aPoint - aBase);
}

TPoint3D Unit(const TPoint3D& v) {
    return v.Normalize();
}  // the zero vector stays zero

}  // namespace

void TAussparung::Assign(const TAussparung& aSource) {
    if (&aSource == this) return;
    FList.Assign(aSource.FList);
    FValid = aSource.FValid;
    FAussparungstyp = aSource.FAussparungstyp;
}

// The corners run counterclockwise from the upper left: for M = (0, 0), b = 6, d = 4 they are (-3,
// 2), (-3, -2), (3, -2), (3, 2). BorderShadow relies on this order.
void TAussparung::InitRectangle(const TPoint3D& M, double b, double d) {
    FAussparungstyp = atRect;
    FList.Clear();
    FList.Add(M.x - b / 2, M.y + d / 2, 0.0);
    FList.Add(M.x - b / 2, M.y - d / 2, 0.0);
    FList.Add(M.x + b / 2, M.y - d / 2, 0.0);
    FList.Add(M.x + b / 2, M.y + d / 2, 0.0);
    NotifyChange();
}

void TAussparung::InitCircle(const TPoint3D& M, double D) {
    FAussparungstyp = atCircle;
    TPointList circle = TPointUtils::GetCirclePoints(M, D / 2, 32);
    // Left in, this point would count twice in the average of MittelPunkt and pull the centre
    // towards it.
    circle.pop_back();  // the repeated closing point
    FList.Clear();
    FList.AddList(circle);
    NotifyChange();
}

// Average of the outline points, which is the true centre for a rectangle and for evenly spaced
// circle points. An empty outline gives the origin.
TPoint3D TAussparung::MittelPunkt() const {
    if (FList.Count() == 0) return TPoint3D{};
    double sx = 0.0, sy = 0.0;
    for (const TPoint3D& p : FList) {
        sx += p.x;
        sy += p.y;
    }
    return TPoint3D{sx / FList.Count(), sy / FList.Count(), 0.0};
}

double TAussparung::Width() const {
    const TDblRect r = GetPoint3DListLimits(FList);
    return r.Right - r.Left;
}

double TAussparung::Height() const {
    const TDblRect r = GetPoint3DListLimits(FList);
    return r.Top - r.Bottom;
}

// Rebuilds the outline from its own centre and extent, which also sends the change notification.
// The arguments are computed before the Init method clears the points they come from. Other types
// stay as they are.
void TAussparung::RoundPosition() {
    if (FAussparungstyp == atRect)
        InitRectangle(MittelPunkt(), Width(), Height());
    else if (FAussparungstyp == atCircle)
        InitCircle(MittelPunkt(), Width());
}

// ---- sectors ----

namespace {

// One bound of the sector of the directions aAngles: the smallest (aStart) or the largest.
// For a sector across the direction 0 (aWrap) the start is the smallest direction above 180
// less 360 and the end the largest direction below 180.
double SectorBound(const std::vector<double>& aAngles, bool aWrap, bool aStart) {
    // The start values lie at the far ends, so that the first matching direction replaces them.
    double result = aStart ? 360.0 : 0.0;
    for (const double a : aAngles) {
        if (!aStart) {
            if (!aWrap || a < 180.0) result = std::max(result, a);
        } else if (!aWrap) {
            result = std::min(result, a);
        } else if (a > 180.0) {
            result = std::min(result, a - 360.0);
        }
    }
    return result;
}

// Start and end of the sector; one wider than 180 degrees is taken across the direction 0.
std::pair<double, double> SectorOf(const std::vector<double>& aAngles) {
    // Directions 10 and 350 differ by 340, so the sector is taken across 0 and becomes -10 to 10.
    // A start can thus be negative, which keeps it below the end. Without any directions the
    // result is 360 to 0, a sector that contains nothing.
    const double s = SectorBound(aAngles, false, true);
    const double e = SectorBound(aAngles, false, false);
    if (e - s > 180.0) return {SectorBound(aAngles, true, true), SectorBound(aAngles, true, false)};
    return {s, e};
}

}  // namespace

std::vector<double> TAussparung::OutlineAngles(const TPoint3D& aBase) const {
    std::vector<double> angles;
    angles.reserve(static_cast<std::size_t>(FList.Count()));
    for (const TPoint3D& p : FList) angles.push_back(AngleSeen(aBase, p));
    return angles;
}

// The Eurocode 2 rule widens a rectangle seen narrower than its equivalent width
// sqrt(Width x Height): the two bounding corners are moved apart to that distance.
std::vector<double> TAussparung::OutlineAngles_EC(const TPoint3D& aBase) const {
    if (FAussparungstyp != atRect || FList.Count() == 0) return OutlineAngles(aBase);

    struct TCorner {
        TPoint3D p;
        double angle;
    };
    std::vector<TCorner> corners;
    for (const TPoint3D& p : FList) corners.push_back({p, AngleSeen(aBase, p)});
    // An opening of 4 x 1 has the equivalent width 2.
    const double s = std::sqrt(Width() * Height());  // equivalent width of a long opening
    std::stable_sort(corners.begin(), corners.end(),
                     [](const TCorner& l, const TCorner& r) { return l.angle < r.angle; });
    // Across the direction 0 the outermost corners by angle are the inner ones of the sector.
    if (corners.size() > 2 && corners.back().angle - corners.front().angle > 180.0) {
        corners.erase(corners.begin());
        corners.pop_back();
    }
    const TCorner& first = corners.front();
    const TCorner& last = corners.back();
    // The nearer corner stays where it is and the farther one is brought to its distance, so that
    // c below measures the width seen at the near side.
    const bool firstNearer = first.p.Distance(aBase) < last.p.Distance(aBase);
    TPoint3D A = firstNearer ? first.p : last.p;
    const TPoint3D F = firstNearer ? last.p : first.p;
    // The far corner's direction at the near corner's distance.
    TPoint3D R = aBase + Unit(F - aBase).Scale(A.Distance(aBase));
    const double c = R.Distance(A);
    // Already as wide as required, or equal within tolerance: the plain outline directions apply.
    if (!(c < s) || SameValue(c, s)) return OutlineAngles(aBase);

    // Both ends move outwards from their common middle, so the widened sector stays centred: for c
    // = 1 and s = 2 each end moves by 0.5.
    const TPoint3D M = A.Middle(R);
    A = M + Unit(A - M).Scale(s / 2);
    R = M + Unit(R - M).Scale(s / 2);
    return {AngleSeen(aBase, A), AngleSeen(aBase, R)};
}

// Start and end come from one pass over the outline. StartAngle and EndAngle each repeat that
// pass, so call this when both are needed.
std::pair<double, double> TAussparung::Sector(const TPoint3D& aBase) const {
    return SectorOf(OutlineAngles(aBase));
}

std::pair<double, double> TAussparung::Sector_EC(const TPoint3D& aBase) const {
    return SectorOf(OutlineAngles_EC(aBase));
}

double TAussparung::StartAngle(const TPoint3D& aBase) const {
    return Sector(aBase).first;
}

double TAussparung::EndAngle(const TPoint3D& aBase) const {
    return Sector(aBase).second;
}

double TAussparung::StartAngle_EC(const TPoint3D& aBase) const {
    return Sector_EC(aBase).first;
}

double TAussparung::EndAngle_EC(const TPoint3D& aBase) const {
    return Sector_EC(aBase).second;
}

TPointList TAussparung::BorderShadow() const {
    if (FAussparungstyp == atRect) {
        // The corners P0, P1, P2 in outline order bound the left (P0-P1) and the bottom (P1-P2)
        // edge; the band's inner side lies a sixth of the other edge inside.
        const TPoint3D p0 = FList.GetItem(0), p1 = FList.GetItem(1), p2 = FList.GetItem(2);
        const TPoint3D u = p2.Subtract(p1).Scale(1.0 / 6), v = p0.Subtract(p1).Scale(1.0 / 6);
        // Corners (0, 6), (0, 0), (6, 0) give u = (1, 0) and v = (0, 1), hence an L-shaped band
        // that returns through (6, 1), (1, 1) and (1, 6).
        return {p0, p1, p2, p2.Add(v), p1.Add(u).Add(v), p0.Add(u)};
    }
    if (FAussparungstyp == atCircle) {
        const TPoint3D C = MittelPunkt();
        TPointList shadow = TPointUtils::GetArcPoints(C, Width() / 2, std::numbers::pi / 2,
                                                      3 * std::numbers::pi / 2, 32, false);
        // Walks the left half arc backwards while appending, so the outline closes along its inner
        // side; the falling index reads only arc points, not the new ones. Each x moves a third of
        // the way to the centre, from -3 to -2 for C.x = 0, which leaves the arc's ends in place
        // and gives a crescent.
        for (std::size_t i = shadow.size(); i-- > 0;) {
            const TPoint3D& p = shadow[i];
            shadow.push_back(TPoint3D{(2 * p.x + C.x) / 3, p.y, 0.0});
        }
        return shadow;
    }
    return {};
}

// ---- list ----

TAussparung* TAussparungList::NewAussparung() {
    // The list keeps ownership; the returned pointer survives further additions, as the items are
    // held individually, but not Delete or Assign.
    FItems.push_back(std::make_unique<TAussparung>());
    return FItems.back().get();
}

TAussparung* TAussparungList::NewCircle(const TPoint3D& M, double D) {
    TAussparung* a = NewAussparung();
    a->InitCircle(M, D);
    return a;
}

TAussparung* TAussparungList::NewRect(const TPoint3D& M, double b, double d) {
    TAussparung* a = NewAussparung();
    a->InitRectangle(M, b, d);
    return a;
}

void TAussparungList::Assign(const TAussparungList& aSource) {
    // Without this test, clearing the items would also empty the source.
    if (&aSource == this) return;
    FItems.clear();
    for (const auto& item : aSource.FItems) NewAussparung()->Assign(*item);
}

void TAussparungList::Convert(TLengthUnit aFromUnit) {
    for (auto& item : FItems)
        item->FList.UpdateAll([aFromUnit](const TPoint3D& p) {
            return TPoint3D{TLengthValue::ConvertedValue(p.x, aFromUnit),
                            TLengthValue::ConvertedValue(p.y, aFromUnit),
                            TLengthValue::ConvertedValue(p.z, aFromUnit)};
        });
}

// Tells whether a start or end direction stays clear of the other openings; aItem, the one being
// edited, is skipped. aValue must be given in the form StartAngle uses, with a start below 0 for a
// sector across the direction 0.
bool TAussparungList::IsValidAngle(double aValue, bool aIsStartWinkel, const TAussparung* aItem,
                                   const TPoint3D& aBase) const {
    for (const auto& other : FItems) {
        if (other.get() == aItem) continue;
        const double start = other->StartAngle(aBase), end = other->EndAngle(aBase);
        // Openings may share a bound of the same kind. Against a sector from 30 to 60, an end of
        // 60 passes, while a start of 60 or any direction of 45 is refused.
        if (SameValue(aIsStartWinkel ? start : end, aValue)) continue;
        if (!(aValue < start || aValue > end)) return false;
    }
    return true;
}

void TAussparungList::Delete(int aIndex) {
    // Tested before the iterator is moved, since going outside the vector is undefined. Erasing
    // destroys the opening and moves later ones down by one index.
    if (aIndex < 0 || aIndex >= Count())
        throw std::out_of_range("TAussparungList.Delete: index out of range");
    FItems.erase(FItems.begin() + aIndex);
}

}  // namespace pzw
