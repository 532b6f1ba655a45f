/*
 * Carries out the work of the two growable point lists and of the helpers for plain point arrays:
 * editing, extremes, changes to all points, sorting, conversion and a byte form. Most members pass
 * their vector to shared templates and pick the coordinate or key with a lambda, so a change to a
 * template reaches both dimensions. Reading past the end gives an empty point, while writing or
 * deleting there raises std::out_of_range. An empty list is reported in several ways: 0 from the
 * plain extremes, infinities from the filtered extremes and the bounding cube, an inverted
 * rectangle from the limits. SaveToStream and LoadFromSream share one byte layout and must be
 * changed together.
 */
#include "geometry/point_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace pzw {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Called before the list is touched, so a failed call leaves it unchanged; aWhat names the calling
// method in the message.
void CheckIndex(int aIndex, std::size_t aSize, const char* aWhat) {
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= aSize) {
        throw std::out_of_range(std::string(aWhat) + ": index " + std::to_string(aIndex) + " out of range");
    }
}

void CheckRange(int aStart, int aCount, std::size_t aSize, const char* aWhat) {
    // The signs are checked first, then the sum is formed in std::size_t, where two large ints
    // cannot overflow. A start equal to the size with a count of 0 passes and gives an empty
    // slice.
    if (aStart < 0 || aCount < 0 ||
        static_cast<std::size_t>(aStart) + static_cast<std::size_t>(aCount) > aSize) {
        throw std::out_of_range(std::string(aWhat) + ": range out of range");
    }
}

template <typename Points, typename Get>
double Extreme(const Points& aPoints, Get aGet, bool aMax) {
    // The 0 cannot be told from a true extreme of 0, so callers that care must check the count
    // first.
    if (aPoints.empty()) return 0.0;
    double r = aGet(aPoints.front());
    // A NaN in a later point is skipped, because comparisons with it are false, but a NaN in the
    // first point stays to the end.
    for (const auto& p : aPoints) r = aMax ? std::max(r, aGet(p)) : std::min(r, aGet(p));
    return r;
}

// Extreme of one coordinate over the points whose other coordinate matches aFixed.
template <typename Get, typename Other>
double ExtremeAt(const std::vector<TPoint3D>& aPoints, double aFixed, Get aGet, Other aOther, bool aMax) {
    // Starts at the infinity that any finite value beats. If no point matches, that infinity is
    // the result: minus for a maximum, plus for a minimum.
    double r = aMax ? -kInf : kInf;
    for (const auto& p : aPoints) {
        if (!SameValue(aOther(p), aFixed)) continue;
        r = aMax ? std::max(r, aGet(p)) : std::min(r, aGet(p));
    }
    return r;
}

// Stable sort by an exact key; the tolerant rule only decides equality, which the order of
// equal keys leaves undefined anyway.
template <typename T, typename Key>
void SortByKey(std::vector<T>& aList, Key aKey) {
    // Each key is computed once and kept beside its point, so a costly key such as an angle is not
    // recomputed at every comparison.
    std::vector<std::pair<double, T>> keyed;
    keyed.reserve(aList.size());
    for (const auto& p : aList) keyed.emplace_back(aKey(p), p);
    // The keys must not be NaN, since the sort needs a consistent order. Points with equal keys
    // keep their sequence.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < aList.size(); ++i) aList[i] = keyed[i].second;
}

template <typename T>
std::vector<T> SliceOf(const std::vector<T>& aList, int aStart, int aCount, const char* aWhat) {
    // Has to come first: iterators formed from an unchecked start or count could leave the vector.
    CheckRange(aStart, aCount, aList.size(), aWhat);
    return std::vector<T>(aList.begin() + aStart, aList.begin() + aStart + aCount);
}

template <typename Out, typename In, typename F>
std::vector<Out> Mapped(const std::vector<In>& aList, F aMap) {
    std::vector<Out> r;
    r.reserve(aList.size());
    for (const auto& p : aList) r.push_back(aMap(p));
    return r;
}

// The point at aIndex; the empty value at or beyond the end; a negative index raises.
template <typename T>
T ItemOrEmpty(const std::vector<T>& aList, int aIndex, const char* aWhat) {
    // The two sides are treated differently: in a list of three, index 3 gives an empty point but
    // index -1 raises.
    if (aIndex < 0) throw std::out_of_range(std::string(aWhat) + ": negative index");
    if (static_cast<std::size_t>(aIndex) >= aList.size()) return T{};
    return aList[static_cast<std::size_t>(aIndex)];
}

template <typename T>
T Mean(const std::vector<T>& aList) {
    T sum{};
    // Returns the zero point; going on would scale by 1 / 0 and produce NaN.
    if (aList.empty()) return sum;
    for (const auto& p : aList) sum = sum.Add(p);
    return sum.Scale(1.0 / static_cast<double>(aList.size()));
}

void PutUint32(std::uint8_t* aDst, std::uint32_t v) {
    // Lowest byte first by shifting, so the result does not depend on the byte order of the
    // machine: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) aDst[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutDouble(std::uint8_t* aDst, double d) {
    // Moves the bit pattern, not the value, so the fraction, negative zero and infinities come
    // back unchanged from GetDouble.
    const auto v = std::bit_cast<std::uint64_t>(d);
    for (int i = 0; i < 8; ++i) aDst[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetUint32(const std::uint8_t* aSrc) {
    std::uint32_t v = 0;
    // The cast precedes the shift because a byte is otherwise promoted to int, and 128 or more
    // shifted by 24 would reach its sign bit.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(aSrc[i]) << (8 * i);
    return v;
}

double GetDouble(const std::uint8_t* aSrc) {
    std::uint64_t v = 0;
    // Shifts go up to 56, so the byte must be 64 bits wide beforehand.
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(aSrc[i]) << (8 * i);
    return std::bit_cast<double>(v);
}

}  // namespace

// ---------------------------------------------------------------- TPoint3DList

void TPoint3DList::SetCapacity(int aCapacity) {
    if (aCapacity < 0) throw std::out_of_range("TPoint3DList: negative capacity");
    const auto capacity = static_cast<std::size_t>(aCapacity);
    // A capacity below the count drops the points at the end: five points with capacity 3 leave
    // the first three.
    if (capacity < FList.size()) FList.resize(capacity);
    // Cutting the count does not release memory, hence this second step after the resize.
    if (capacity < FList.capacity()) {
        // A smaller reserve: the points move into a vector with just the room asked for
        // (shrink_to_fit would cut it down to the count).
        std::vector<TPoint3D> smaller;
        // Reserved before the points are copied in, so assign fits into the room and does not
        // allocate again.
        smaller.reserve(capacity);
        smaller.assign(FList.begin(), FList.end());
        FList.swap(smaller);
    } else {
        FList.reserve(capacity);
    }
}

void TPoint3DList::AddList(const TPoint3DList& aList) {
    const std::vector<TPoint3D> copy = aList.FList;  // aList may be this list
    FList.insert(FList.end(), copy.begin(), copy.end());
}

void TPoint3DList::AddList(const TPointList& aList) {
    FList.reserve(FList.size() + aList.size());
    FList.insert(FList.end(), aList.begin(), aList.end());
}

void TPoint3DList::Assign(const TPoint3DList* aSource) {
    // Without this the clear below would empty the source before it is copied. A null source is
    // allowed and leaves the list empty.
    if (aSource == this) return;
    FList.clear();
    if (aSource != nullptr) FList = aSource->FList;
}

void TPoint3DList::Delete(int aIndex) {
    CheckIndex(aIndex, FList.size(), "TPoint3DList.Delete");
    FList.erase(FList.begin() + aIndex);
}

bool TPoint3DList::Insert(int aIndex, const TPoint3D& aItem) {
    if (aIndex < 0) throw std::out_of_range("TPoint3DList.Insert: negative index");
    // An index equal to the count appends. Beyond that nothing changes and false is returned,
    // whereas a negative index raises.
    if (aIndex > Count()) return false;
    FList.insert(FList.begin() + aIndex, aItem);
    return true;
}

TPoint3D TPoint3DList::GetItem(int aIndex) const {
    return ItemOrEmpty(FList, aIndex, "TPoint3DList.GetItem");
}

void TPoint3DList::SetItem(int aIndex, const TPoint3D& aItem) {
    // Stricter than GetItem: the list is not extended, and an index at or past the end raises.
    CheckIndex(aIndex, FList.size(), "TPoint3DList.SetItem");
    FList[static_cast<std::size_t>(aIndex)] = aItem;
}

int TPoint3DList::IndexOf(const TPoint3D& aValue) const {
    // Searches from the end, so of several matches the last one is returned. Equals is tolerant,
    // so the point found may differ slightly from aValue.
    for (int i = Count() - 1; i >= 0; --i) {
        if (FList[static_cast<std::size_t>(i)].Equals(aValue)) return i;
    }
    return -1;
}

double TPoint3DList::MinX() const {
    // The last argument selects the extreme: false for the smallest, true for the largest. All six
    // of these give 0 for an empty list.
    return Extreme(
        FList, [](const TPoint3D& p) { return p.x; }, false);
}
double TPoint3DList::MinY() const {
    return Extreme(
        FList, [](const TPoint3D& p) { return p.y; }, false);
}
double TPoint3DList::MinZ() const {
    return Extreme(
        FList, [](const TPoint3D& p) { return p.z; }, false);
}
double TPoint3DList::MaxX() const {
    return Extreme(
        FList, [](const TPoint3D& p) { return p.x; }, true);
}
double TPoint3DList::MaxY() const {
    return Extreme(
        FList, [](const TPoint3D& p) { return p.y; }, true);
}
double TPoint3DList::MaxZ() const {
    return Extreme(
        FList, [](const TPoint3D& p) { return p.z; }, true);
}

double TPoint3DList::MinX(double aFixedY) const {
    // The first lambda is the coordinate measured, the second the one that must match. For (1, 5),
    // (4, 5) and (9, 2) a fixed y of 5 gives 1 here and 4 from MaxX; a y that no point has gives
    // infinity.
    return ExtremeAt(
        FList, aFixedY, [](const TPoint3D& p) { return p.x; }, [](const TPoint3D& p) { return p.y; }, false);
}
double TPoint3DList::MaxX(double aFixedY) const {
    return ExtremeAt(
        FList, aFixedY, [](const TPoint3D& p) { return p.x; }, [](const TPoint3D& p) { return p.y; }, true);
}
double TPoint3DList::MinY(double aFixedX) const {
    // The roles are swapped against the pair above: x is matched and y is measured.
    return ExtremeAt(
        FList, aFixedX, [](const TPoint3D& p) { return p.y; }, [](const TPoint3D& p) { return p.x; }, false);
}
double TPoint3DList::MaxY(double aFixedX) const {
    return ExtremeAt(
        FList, aFixedX, [](const TPoint3D& p) { return p.y; }, [](const TPoint3D& p) { return p.x; }, true);
}

bool TPoint3DList::GetBoundingCube(double& aMinX, double& aMinY, double& aMinZ, double& aMaxX, double& aMaxY,
                                   double& aMaxZ) const {
    // The inverted start bounds let the first point set both sides. An empty list returns false
    // and leaves them infinite, so check the result before using them.
    aMinX = aMinY = aMinZ = kInf;
    aMaxX = aMaxY = aMaxZ = -kInf;
    for (const auto& p : FList) {
        aMinX = std::min(aMinX, p.x);
        aMinY = std::min(aMinY, p.y);
        aMinZ = std::min(aMinZ, p.z);
        aMaxX = std::max(aMaxX, p.x);
        aMaxY = std::max(aMaxY, p.y);
        aMaxZ = std::max(aMaxZ, p.z);
    }
    return !FList.empty();
}

TPoint3D TPoint3DList::GetCenter() const {
    // The average of the points, not the middle of their box: x values 0, 0 and 9 give 3, not 4.5.
    // Repeated points pull it towards themselves.
    return Mean(FList);
}

double TPoint3DList::MaxDistance() const {
    double r = 0.0;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        // Starting at i + 1 visits each pair once. The effort still grows with the square of the
        // count: 1000 points need 499500 distances.
        for (std::size_t j = i + 1; j < FList.size(); ++j) r = std::max(r, FList[i].Distance(FList[j]));
    }
    return r;
}

void TPoint3DList::Move(const TPoint3D& aVector) {
    for (auto& p : FList) p = p.Add(aVector);
}
void TPoint3DList::SetX(double aNewXValue) {
    for (auto& p : FList) p.x = aNewXValue;
}
void TPoint3DList::SetY(double aNewYValue) {
    for (auto& p : FList) p.y = aNewYValue;
}
void TPoint3DList::SetZ(double aNewZValue) {
    for (auto& p : FList) p.z = aNewZValue;
}
void TPoint3DList::Scale(double aValue) {
    // Scales about the origin, so a list lying away from it also changes its position.
    for (auto& p : FList) p = p.Scale(aValue);
}

void TPoint3DList::GrowFromCenter(double aDelta) {
    // Fixed before the loop; recomputed inside, it would shift as points move and later points
    // would be pushed from another centre.
    const TPoint3D c = GetCenter();
    // Each point moves by the same distance however far out it is, so the shape is not scaled in
    // proportion. A negative aDelta pulls inwards, and a point exactly at the centre stays.
    for (auto& p : FList) p = p.Move(c.NormalizedDirection(p), aDelta);
}

void TPoint3DList::Rotate(const TPoint3D& aCenter, const TPoint3D& aAxis, double aAngleInDeg) {
    for (auto& p : FList) p = p.Rotate(aCenter, aAxis, aAngleInDeg);
}
void TPoint3DList::Transform(const Matrix& aMatrix) {
    for (auto& p : FList) p = TransformPointAffine(p, aMatrix);
}
void TPoint3DList::Untransform(const Matrix& aMatrix) {
    // Inverts a copy, once for the whole list, so the caller's matrix is left as it was.
    Matrix inv = aMatrix;
    inv.CADInvert(1e-40f);
    for (auto& p : FList) p = TransformPointAffine(p, inv);
}
void TPoint3DList::FromWcsToOcs(const TPoint3D& aOcsAxis) {
    for (auto& p : FList) p = p.FromWcsToOcs(aOcsAxis);
}
void TPoint3DList::FromOcsToWcs(const TPoint3D& aOcsAxis) {
    for (auto& p : FList) p = p.FromOcsToWcs(aOcsAxis);
}
void TPoint3DList::UpdateAll(const TPoint3DFunc& aFunc) {
    // aFunc must not add points to or delete them from this list, because the loop holds iterators
    // into it.
    for (auto& p : FList) p = aFunc(p);
}

void TPoint3DList::SortByVector(const TPoint3D& aVector) {
    // The key is the position along aVector. Its length does not affect the order in principle,
    // its opposite reverses the direction, and the zero vector makes all keys equal and so keeps
    // the order.
    SortByKey(FList, [&](const TPoint3D& p) { return p.Dot(aVector); });
}

void TPoint3DList::SortByAngle(const TPoint3D& aVector) {
    // Here aVector is the centre the angles are measured from, not a direction. The z values are
    // ignored, and a point at the centre gets angle 0.
    SortByKey(FList, [&](const TPoint3D& p) {
        double a = ConvertPoint3DTo2D(p.Subtract(aVector), TConversionStategy2D3D::csIgnoreZ).AngleInDegree();
        // Moves -180..0 to 180..360, so the order runs counter-clockwise from +x: a point straight
        // below the centre has -90, becomes 270 and sorts last among the four axis directions.
        if (a < 0) a += 360.0;
        return a;
    });
}

TPointList TPoint3DList::ToPointList(int aStartIndex, int aCount) const {
    return SliceOf(FList, aStartIndex, aCount, "TPoint3DList.ToPointList");
}

TPointList2D TPoint3DList::ToPointList2D(TConversionStategy2D3D aConversionStrategy) const {
    return Mapped<TPoint2D>(FList,
                            [&](const TPoint3D& p) { return TPoint2D::FromPoint3D(p, aConversionStrategy); });
}

TPointList4D TPoint3DList::ToPointList4D(double aW) const {
    return Mapped<TPoint4D>(FList, [&](const TPoint3D& p) { return p.ToPoint4d(aW); });
}

void TPoint3DList::SaveToStream(std::vector<std::uint8_t>& aStream, double aFaktor) const {
    // The reader takes the count as a signed 32-bit number, so a larger one would come back
    // negative.
    if (FList.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("TPoint3DList.SaveToStream: too many points for the stream form");
    }
    // Four bytes of count and three doubles for each point: two points take 52 bytes. Earlier
    // contents of aStream are replaced, not appended to.
    aStream.assign(4 + 24 * FList.size(), 0);
    PutUint32(aStream.data(), static_cast<std::uint32_t>(FList.size()));
    std::uint8_t* dst = aStream.data() + 4;
    for (const auto& p : FList) {
        // The factor is not stored, so loading returns the scaled coordinates and the reader has
        // to know it to scale back.
        PutDouble(dst, p.x * aFaktor);
        PutDouble(dst + 8, p.y * aFaktor);
        PutDouble(dst + 16, p.z * aFaktor);
        dst += 24;
    }
}

bool TPoint3DList::LoadFromSream(std::span<const std::uint8_t> aStream) {
    // Done before any check, so the old points are gone even when loading fails.
    FList.clear();
    if (aStream.size() < 4) return false;
    const auto count = static_cast<std::int32_t>(GetUint32(aStream.data()));
    // A count of 0 is a valid empty list. Negative counts, meaning stored values above 2^31 - 1,
    // are treated the same way and return true.
    if (count <= 0) return true;
    // Counts whole points only; leftover bytes of a partial one are ignored.
    const std::size_t available = (aStream.size() - 4) / 24;
    // Limits the reserve below to what the data can hold, whatever count it declares. With a count
    // of 5 and 76 bytes, (76 - 4) / 24 gives 3 points.
    const std::size_t n = std::min(static_cast<std::size_t>(count), available);
    FList.reserve(n);
    const std::uint8_t* src = aStream.data() + 4;
    for (std::size_t i = 0; i < n; ++i, src += 24) {
        FList.push_back(TPoint3D{GetDouble(src), GetDouble(src + 8), GetDouble(src + 16)});
    }
    // False means the data ended early; the complete points read up to there remain in the list.
    return n == static_cast<std::size_t>(count);
}

// ---------------------------------------------------------------- TPoint2DList

void TPoint2DList::AddRange(const TPoint2DList& aList) {
    const std::vector<TPoint2D> copy = aList.FList;  // aList may be this list
    FList.insert(FList.end(), copy.begin(), copy.end());
}

void TPoint2DList::AddRange(const TPointList2D& aList) {
    FList.insert(FList.end(), aList.begin(), aList.end());
}

void TPoint2DList::Assign(const TPoint2DList* aSource) {
    if (aSource == this) return;
    FList.clear();
    if (aSource != nullptr) FList = aSource->FList;
}

void TPoint2DList::Delete(int aIndex) {
    CheckIndex(aIndex, FList.size(), "TPoint2DList.Delete");
    FList.erase(FList.begin() + aIndex);
}

TPoint2D TPoint2DList::GetItem(int aIndex) const {
    return ItemOrEmpty(FList, aIndex, "TPoint2DList.GetItem");
}

void TPoint2DList::SetItem(int aIndex, const TPoint2D& aItem) {
    CheckIndex(aIndex, FList.size(), "TPoint2DList.SetItem");
    FList[static_cast<std::size_t>(aIndex)] = aItem;
}

void TPoint2DList::FromPointList(const TPointList& aList, TConversionStategy2D3D aConversionStrategy) {
    // Replaces the contents, whereas AddRange appends.
    FList = Mapped<TPoint2D>(aList,
                             [&](const TPoint3D& p) { return ConvertPoint3DTo2D(p, aConversionStrategy); });
}

void TPoint2DList::FromPointList2D(const TPointList2D& aList) {
    FList = aList;
}

void TPoint2DList::Move(const TPoint2D& aVector) {
    for (auto& p : FList) p = p.Add(aVector);
}
void TPoint2DList::Scale(double aValue) {
    for (auto& p : FList) p = p.Scale(aValue);
}

void TPoint2DList::GrowFromCenter(double aDelta) {
    const TPoint2D c = GetCenter();
    // Normalize gives the zero vector for a point exactly at the centre, which therefore does not
    // move.
    for (auto& p : FList) p = p.Move(c.VectorTo(p).Normalize(), aDelta);
}

TPoint2D TPoint2DList::GetCenter() const {
    return Mean(FList);
}

double TPoint2DList::MinX() const {
    return Extreme(
        FList, [](const TPoint2D& p) { return p.x; }, false);
}
double TPoint2DList::MinY() const {
    return Extreme(
        FList, [](const TPoint2D& p) { return p.y; }, false);
}
double TPoint2DList::MaxX() const {
    return Extreme(
        FList, [](const TPoint2D& p) { return p.x; }, true);
}
double TPoint2DList::MaxY() const {
    return Extreme(
        FList, [](const TPoint2D& p) { return p.y; }, true);
}

double TPoint2DList::Area() const {
    double sum = 0.0;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        // The first point is paired with the last, which closes the outline. Repeating the first
        // point at the end does no harm, as that edge adds 0.
        const TPoint2D& prev = FList[i == 0 ? FList.size() - 1 : i - 1];
        const TPoint2D& cur = FList[i];
        // Signed, positive when counter-clockwise: the square (0, 0), (2, 0), (2, 2), (0, 2) adds
        // 0, 0, 4 and 4, and half of 8 is 4. Fewer than three points give 0.
        sum += prev.x * cur.y - cur.x * prev.y;
    }
    return sum / 2;
}

TPoint2D TPoint2DList::CenterOfGravity() const {
    double a2 = 0.0, sx = 0.0, sy = 0.0;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        const TPoint2D& prev = FList[i == 0 ? FList.size() - 1 : i - 1];
        const TPoint2D& cur = FList[i];
        // Twice the signed area of the triangle formed by the origin and this edge, used as the
        // weight of that triangle's centroid.
        const double c = prev.x * cur.y - cur.x * prev.y;
        a2 += c;
        sx += c * (prev.x + cur.x);
        sy += c * (prev.y + cur.y);
    }
    // Points on one line, or loops whose areas cancel, have no area to divide by; the origin is
    // returned for them.
    if (IsZero(a2)) return ZeroPoint2D;
    // The centroid of each triangle is a third of the sum of its corners, hence the 3. For the
    // square of side 2 at the origin, sx is 24 and a2 is 8, giving 1. The sign of the orientation
    // cancels out.
    return TPoint2D{sx / a2 / 3, sy / a2 / 3};
}

void TPoint2DList::Reverse() {
    // Changes the direction of travel, so Area changes its sign.
    std::reverse(FList.begin(), FList.end());
}

bool TPoint2DList::Contains(const TPoint2D& aValue, double aEpsilon) const {
    // Equals takes a float. A value too small for one, such as 1e-50, becomes 0 and then selects
    // the default tolerance of Equals.
    const float e = static_cast<float>(aEpsilon);
    return std::any_of(FList.begin(), FList.end(), [&](const TPoint2D& p) { return p.Equals(aValue, e); });
}

TPointList2D TPoint2DList::ToPointList2D(int aStartIndex, int aCount) const {
    return SliceOf(FList, aStartIndex, aCount, "TPoint2DList.ToPointList2D");
}

TPointList TPoint2DList::ToPointList(TConversionStategy2D3D aConversionStrategy) const {
    // The coordinate that the strategy ignores is set to 0, so a height dropped earlier is not
    // recovered.
    return Mapped<TPoint3D>(FList, [&](const TPoint2D& p) { return p.ToPoint3D(aConversionStrategy); });
}

// ---------------------------------------------------------------- arrays

double PointListMaxX(const TPointList& aList) {
    return Extreme(
        aList, [](const TPoint3D& p) { return p.x; }, true);
}
double PointListMaxY(const TPointList& aList) {
    return Extreme(
        aList, [](const TPoint3D& p) { return p.y; }, true);
}
double PointListMinX(const TPointList& aList) {
    return Extreme(
        aList, [](const TPoint3D& p) { return p.x; }, false);
}
double PointListMinY(const TPointList& aList) {
    return Extreme(
        aList, [](const TPoint3D& p) { return p.y; }, false);
}

void MovePointList(TPointList& aList, const TPoint3D& aVector) {
    for (auto& p : aList) p = p.Add(aVector);
}

void MovePointListXYZ(TPointList& aList, double aX, double aY, double aZ) {
    MovePointList(aList, TPoint3D{aX, aY, aZ});
}

namespace {

// Smallest and largest x and y; an empty range leaves the inverted start rectangle.
template <class Range>
TDblRect LimitsOf(const Range& aPoints) {
    // Each side starts at the opposite extreme, so the limits hold for coordinates within plus or
    // minus 2147483647.
    TDblRect r{2147483647.0, -2147483647.0, -2147483647.0, 2147483647.0};  // Left, Top, Right, Bottom
    for (const TPoint3D& p : aPoints) {
        // Four separate tests, not else branches, because a single point may set several sides:
        // after (3, 4) alone, Left and Right are 3, Top and Bottom are 4.
        if (p.y > r.Top) r.Top = p.y;
        if (p.x > r.Right) r.Right = p.x;
        if (p.y < r.Bottom) r.Bottom = p.y;
        if (p.x < r.Left) r.Left = p.x;
    }
    return r;
}

}  // namespace

TDblRect GetPointListLimits(const TPointList& aList) {
    // An empty list gives Left greater than Right, unlike the 0 from PointListMinX and its
    // companions, so callers can recognise it.
    return LimitsOf(aList);
}
TDblRect GetPointListLimits(const TPoint3DList& aList) {
    return LimitsOf(aList);
}

}  // namespace pzw
