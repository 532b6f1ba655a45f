// Owning point lists, the routines on plain point arrays and the stream form of a 3D list.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/point3d.h"

namespace pzw {

class TPoint3DList {
  public:
    using TPoint3DFunc = std::function<TPoint3D(const TPoint3D&)>;

    int Count() const { return static_cast<int>(FList.size()); }
    int GetCount() const { return Count(); }
    int Capacity() const { return static_cast<int>(FList.capacity()); }
    // Below Count the list is shortened first.
    void SetCapacity(int aCapacity);

    void Clear() { FList.clear(); }
    void Add(const TPoint3D& aItem) { FList.push_back(aItem); }
    void Add(double aX, double aY, double aZ) { FList.push_back(TPoint3D{aX, aY, aZ}); }
    void AddList(const TPoint3DList& aList);
    void AddList(const TPointList& aList);
    // A null source leaves the list empty.
    void Assign(const TPoint3DList* aSource);
    void Assign(const TPoint3DList& aSource) { Assign(&aSource); }
    // Out of range raises std::out_of_range.
    void Delete(int aIndex);
    // False and no change when aIndex > Count; a negative index raises.
    bool Insert(int aIndex, const TPoint3D& aItem);
    // The origin at or beyond Count; a negative index raises.
    TPoint3D GetItem(int aIndex) const;
    void SetItem(int aIndex, const TPoint3D& aItem);
    TPoint3D operator[](int aIndex) const { return GetItem(aIndex); }
    TPoint3D First() const { return FList.empty() ? ZeroPoint3D : FList.front(); }
    TPoint3D Last() const { return FList.empty() ? ZeroPoint3D : FList.back(); }
    // Index of the last point equal by TPoint3D::Equals; -1 when none.
    int IndexOf(const TPoint3D& aValue) const;
    bool Contains(const TPoint3D& aValue) const { return IndexOf(aValue) >= 0; }

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

    // 0 for an empty list.
    double MinX() const;
    double MinY() const;
    double MinZ() const;
    double MaxX() const;
    double MaxY() const;
    double MaxZ() const;
    // Among the points whose other coordinate is the same value; +/- infinity when none.
    double MinX(double aFixedY) const;
    double MaxX(double aFixedY) const;
    double MinY(double aFixedX) const;
    double MaxY(double aFixedX) const;
    // False for an empty list, leaving the six values infinite.
    bool GetBoundingCube(double& aMinX, double& aMinY, double& aMinZ, double& aMaxX, double& aMaxY,
                         double& aMaxZ) const;
    TPoint3D GetCenter() const;
    double MaxDistance() const;

    void Move(const TPoint3D& aVector);
    void Move(double aX, double aY, double aZ) { Move(TPoint3D{aX, aY, aZ}); }
    void SetX(double aNewXValue);
    void SetY(double aNewYValue);
    void SetZ(double aNewZValue);
    void Scale(double aValue);
    void GrowFromCenter(double aDelta);
    void Rotate(const TPoint3D& aCenter, const TPoint3D& aAxis, double aAngleInDeg);
    void Transform(const Matrix& aMatrix);
    void Untransform(const Matrix& aMatrix);
    void FromWcsToOcs(const TPoint3D& aOcsAxis);
    void FromOcsToWcs(const TPoint3D& aOcsAxis);
    void UpdateAll(const TPoint3DFunc& aFunc);
    // Ascending position along aVector.
    void SortByVector(const TPoint3D& aVector);
    // Counter-clockwise from +x about aVector, keys in [0, 360).
    void SortByAngle(const TPoint3D& aVector);

    TPointList ToPointList() const { return FList; }
    // Raises std::out_of_range for a range beyond the list.
    TPointList ToPointList(int aStartIndex, int aCount) const;
    TPointList2D ToPointList2D(TConversionStategy2D3D aConversionStrategy) const;
    TPointList4D ToPointList4D(double aW) const;

    // Replaces aStream by the count (signed 32 bits) and every coordinate times aFaktor
    // (64-bit floats), little-endian.
    void SaveToStream(std::vector<std::uint8_t>& aStream, double aFaktor) const;
    // Reads that form. The points read stay in the list; the answer is false when the stream
    // ends before the stored count of points is complete.
    [[nodiscard]] bool LoadFromSream(std::span<const std::uint8_t> aStream);

  private:
    std::vector<TPoint3D> FList;
};

class TPoint2DList {
  public:
    int Count() const { return static_cast<int>(FList.size()); }
    std::vector<TPoint2D>& List() { return FList; }
    const std::vector<TPoint2D>& List() const { return FList; }

    void Clear() { FList.clear(); }
    void Add(const TPoint2D& aItem) { FList.push_back(aItem); }
    void Add(double aX, double aY) { FList.push_back(TPoint2D{aX, aY}); }
    void AddRange(const TPoint2DList& aList);
    void AddRange(const TPointList2D& aList);
    void Assign(const TPoint2DList* aSource);
    void Assign(const TPoint2DList& aSource) { Assign(&aSource); }
    void Delete(int aIndex);
    TPoint2D GetItem(int aIndex) const;
    void SetItem(int aIndex, const TPoint2D& aItem);
    TPoint2D operator[](int aIndex) const { return GetItem(aIndex); }
    TPoint2D First() const { return FList.empty() ? ZeroPoint2D : FList.front(); }
    TPoint2D Last() const { return FList.empty() ? ZeroPoint2D : FList.back(); }
    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

    void FromPointList(const TPointList& aList, TConversionStategy2D3D aConversionStrategy);
    void FromPointList2D(const TPointList2D& aList);
    void Move(const TPoint2D& aVector);
    void Scale(double aValue);
    void GrowFromCenter(double aDelta);
    TPoint2D GetCenter() const;
    double MinX() const;
    double MinY() const;
    double MaxX() const;
    double MaxY() const;
    // Signed area of the closed outline, positive counter-clockwise.
    double Area() const;
    TPoint2D CenterOfGravity() const;
    bool IsPositiveArrangement() const { return CompareValue(Area(), 0.0) == 1; }
    void Reverse();
    // Both differences within aEpsilon rounded to 32 bits (0 selects 1e-16).
    bool Contains(const TPoint2D& aValue, double aEpsilon) const;
    TPointList2D ToPointList2D() const { return FList; }
    TPointList2D ToPointList2D(int aStartIndex, int aCount) const;
    TPointList ToPointList(TConversionStategy2D3D aConversionStrategy) const;

  private:
    std::vector<TPoint2D> FList;
};

// 0 for an empty array.
double PointListMaxX(const TPointList& aList);
double PointListMaxY(const TPointList& aList);
double PointListMinX(const TPointList& aList);
double PointListMinY(const TPointList& aList);
void MovePointList(TPointList& aList, const TPoint3D& aVector);
void MovePointListXYZ(TPointList& aList, double aX, double aY, double aZ);
// Left = smallest x, Right = largest x, Top = largest y, Bottom = smallest y; z is ignored.
// An empty list gives the inverted rectangle Left 2147483647, Top -2147483647,
// Right -2147483647, Bottom 2147483647.
TDblRect GetPointListLimits(const TPointList& aList);
TDblRect GetPointListLimits(const TPoint3DList& aList);

}  // namespace pzw
