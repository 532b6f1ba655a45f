// The arcball of the 3D view's older rotate tool: mouse points are mapped onto a unit sphere and
// a drag turns the view by the quaternion between the two sphere points; finished drags add up
// in a matrix.
#pragma once

#include <array>

#include "cad/gl_facade.h"
#include "geometry/point3d.h"

namespace pzw {

class TUniversalObject;

// x, y, z the vector part, w the real part.
struct TQuaternion {
    float x = 0, y = 0, z = 0, w = 1;
};
using TMatrix4f = std::array<std::array<float, 4>, 4>;

TQuaternion QuaternionProduct(const TQuaternion& q, const TQuaternion& r);
TQuaternion QuaternionConjugate(const TQuaternion& q);
// The rotation matrix for column vectors (2/|q|^2 scaling, zero rotation part when |q|^2 <= 0),
// last row and column (0, 0, 0, 1).
TMatrix4f QuaternionToMatrix(const TQuaternion& q);
TMatrix4f MatrixProduct(const TMatrix4f& a, const TMatrix4f& b);
// A point of the unit square onto the unit sphere: inside the circle lifted to the sphere,
// outside it pulled onto the equator.
TQuaternion MouseOnSphere(const TQuaternion& aMouse);

class TArcball {
  public:
    TArcball();

    // Everything back to no rotation; the radius is not used.
    void Init(float aRadius);
    float XRadius() const { return FXRadius; }
    float YRadius() const { return FYRadius; }
    // A different value is stored and starts the arcball over.
    void SetXRadius(float aValue);
    void SetYRadius(float aValue);
    bool Dragging() const { return FDragging; }
    const TMatrix4f& Matrix() const { return FmNow; }
    // The rotation of the running drag times the finished ones before it.
    const TQuaternion& qNow() const { return FqNow; }
    const TMatrix4f& MatrixDown() const { return FmDown; }
    const TQuaternion& vFrom() const { return FvFrom; }
    const TQuaternion& vTo() const { return FvTo; }
    const TQuaternion& vrFrom() const { return FvrFrom; }
    const TQuaternion& vrTo() const { return FvrTo; }

    // Window pixel (x, y down) into the unit square; updates while dragging.
    void MouseMove(float x, float y);
    void BeginDrag();
    void EndDrag();
    void Update();
    // Turns the point by the current rotation and rounds each coordinate to a whole number.
    void PointRotateArcball(TPoint3D& aPoint) const;
    // The circle, the two sphere points and the arc between them, while dragging.
    void Render(TGLFacade& aGL) const;

    // As single-precision short properties 1000 to 1039 of the object; nothing for null.
    void SaveToUniObject(TUniversalObject* aObject) const;
    // Reads what Save wrote (when the object exists), then updates once as if dragging.
    void LoadFromUniobject(TUniversalObject* aObject);

  private:
    TQuaternion FCenter{0, 0, 0, 0};
    TQuaternion FqNow, FqDown, FqDrag;
    TQuaternion FvNow, FvDown, FvFrom, FvTo, FvrFrom, FvrTo;
    TMatrix4f FmNow{}, FmDown{};
    bool FDragging = false;
    float FYRadius = 1, FXRadius = 1;
};

}  // namespace pzw
