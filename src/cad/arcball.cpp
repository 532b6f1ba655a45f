/*
 * Turns mouse drags into a rotation matrix, with window points laid on a unit sphere. MouseMove
 * keeps the latest point at all times, BeginDrag takes it as the anchor, and during the drag
 * Update derives the turn between the two and puts it on top of FmDown to get FmNow. EndDrag folds
 * the result into FmDown, where finished drags add up. A position therefore has to arrive through
 * MouseMove before BeginDrag. Saving stores the inputs of Update, and loading runs it again.
 */
#include "cad/arcball.h"

#include <cmath>

#include "geometry/point3d.h"
#include "objectstore/property_kinds.h"
#include "objectstore/universal_object.h"

namespace pzw {

namespace {

constexpr TMatrix4f kIdentity4f{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The stored ids: four vectors and two quaternions of four values, then the matrix.
constexpr int kIdvDown = 1000, kIdvNow = 1004, kIdqDrag = 1008, kIdqDown = 1012, kIdvrFrom = 1016,
              kIdvrTo = 1020, kIdmDown = 1024;
// Sixteen steps plus the start point: Render halves the arc four times, which gives a first step
// of 1/16.
constexpr int kArcPoints = 17;
constexpr int kCirclePoints = 64;
constexpr float kBisectMinLength = 1e-5f;

float Dot3(const TQuaternion& a, const TQuaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The unit vector halfway between two unit vectors. Nearly opposite vectors have no such direction
// and give the zero vector.
TQuaternion Bisect(const TQuaternion& a, const TQuaternion& b) {
    TQuaternion v{a.x + b.x, a.y + b.y, a.z + b.z, 0};
    const float l = std::sqrt(Dot3(v, v));
    if (l < kBisectMinLength) return TQuaternion{0, 0, 0, 0};
    return TQuaternion{v.x / l, v.y / l, v.z / l, 0};
}

void WriteFloat(TUniversalObject& aObject, int aId, float aValue) {
    if (auto* p = dynamic_cast<TPr_Single_Short*>(aObject.PrepareShortProperty(TPropertyKind::pkSingle, aId)))
        p->SetValue_Single(aValue);
}

// A property that is absent or of another kind leaves aValue as it was, so a partial store keeps
// the current members.
void ReadFloat(const TUniversalObject& aObject, int aId, float& aValue) {
    if (const auto* p = dynamic_cast<const TPr_Single_Short*>(aObject.GetShortProperty(aId)))
        aValue = p->Value_Single();
}

void WriteQuad(TUniversalObject& aObject, int aId, const TQuaternion& q) {
    WriteFloat(aObject, aId, q.x);
    WriteFloat(aObject, aId + 1, q.y);
    WriteFloat(aObject, aId + 2, q.z);
    WriteFloat(aObject, aId + 3, q.w);
}

void ReadQuad(const TUniversalObject& aObject, int aId, TQuaternion& q) {
    ReadFloat(aObject, aId, q.x);
    ReadFloat(aObject, aId + 1, q.y);
    ReadFloat(aObject, aId + 2, q.z);
    ReadFloat(aObject, aId + 3, q.w);
}

}  // namespace

// The order matters: the product turns by r first and then by q.
TQuaternion QuaternionProduct(const TQuaternion& q, const TQuaternion& r) {
    return TQuaternion{
        q.w * r.x + q.x * r.w + q.y * r.z - q.z * r.y, q.w * r.y + q.y * r.w + q.z * r.x - q.x * r.z,
        q.w * r.z + q.z * r.w + q.x * r.y - q.y * r.x, q.w * r.w - q.x * r.x - q.y * r.y - q.z * r.z};
}

TQuaternion QuaternionConjugate(const TQuaternion& q) {
    return TQuaternion{-q.x, -q.y, -q.z, q.w};
}

// Scaling by 2/n makes the length of q irrelevant: (0, 0, 1, 1) has n = 2 and s = 1 and gives a
// quarter turn about z. A zero quaternion gives the identity.
TMatrix4f QuaternionToMatrix(const TQuaternion& q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const float s = n > 0 ? 2 / n : 0;
    const float xs = q.x * s, ys = q.y * s, zs = q.z * s;
    const float wx = q.w * xs, wy = q.w * ys, wz = q.w * zs;
    const float xx = q.x * xs, xy = q.x * ys, xz = q.x * zs;
    const float yy = q.y * ys, yz = q.y * zs, zz = q.z * zs;
    return TMatrix4f{{{1 - (yy + zz), xy - wz, xz + wy, 0},
                      {xy + wz, 1 - (xx + zz), yz - wx, 0},
                      {xz - wy, yz + wx, 1 - (xx + yy), 0},
                      {0, 0, 0, 1}}};
}

TMatrix4f MatrixProduct(const TMatrix4f& a, const TMatrix4f& b) {
    TMatrix4f r{};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            for (std::size_t k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

// (0.6, 0) is lifted to z = 0.8, while (1.2, 1.6) has length 2 and becomes (0.6, 0.8, 0). Both
// cases meet at z = 0 on the circle.
TQuaternion MouseOnSphere(const TQuaternion& aMouse) {
    const float x = aMouse.x, y = aMouse.y;
    const float mag = x * x + y * y;
    if (mag > 1) {
        const float r = std::sqrt(mag);
        return TQuaternion{x / r, y / r, 0, 0};
    }
    return TQuaternion{x, y, std::sqrt(1 - mag), 0};
}

TArcball::TArcball() {
    Init(1);
}

void TArcball::Init(float aRadius) {
    (void)aRadius;
    FCenter = TQuaternion{0, 0, 0, 0};
    FvDown = FvNow = FqDown = FqNow = TQuaternion{};
    FmNow = FmDown = kIdentity4f;
}

// An equal value returns early and so keeps the rotation. A new one also drops the finished drags,
// as the stored points were scaled with the old radius.
void TArcball::SetXRadius(float aValue) {
    if (aValue == FXRadius) return;
    FXRadius = aValue;
    Init(1);
}

void TArcball::SetYRadius(float aValue) {
    if (aValue == FYRadius) return;
    FYRadius = aValue;
    Init(1);
}

// With both radii 200, pixel (300, 100) becomes (0.5, 0.5); y is negated because window rows count
// downwards. The radii must not be zero.
void TArcball::MouseMove(float x, float y) {
    FvNow.x = (x - FXRadius) / FXRadius;
    FvNow.y = -(y - FYRadius) / FYRadius;
    FvNow.z = 0;
    // After EndDrag, FqNow still holds the last turn, and an Update here would apply it to FmDown
    // a second time.
    if (FDragging) Update();
}

void TArcball::BeginDrag() {
    FDragging = true;
    FvDown = FvNow;
}

void TArcball::EndDrag() {
    FvDown = FvNow;
    FmDown = FmNow;
    FDragging = false;
}

void TArcball::Update() {
    FvFrom = MouseOnSphere(FvDown);
    FvTo = MouseOnSphere(FvNow);
    if (FDragging) {
        // Cross product and dot product form a quaternion that turns by twice the angle between
        // the points: (0, 0, 1) to (0.6, 0, 0.8) gives (0, 0.6, 0, 0.8), about 74 degrees around
        // y.
        FqDrag = TQuaternion{FvFrom.y * FvTo.z - FvFrom.z * FvTo.y, FvFrom.z * FvTo.x - FvFrom.x * FvTo.z,
                             FvFrom.x * FvTo.y - FvFrom.y * FvTo.x, Dot3(FvFrom, FvTo)};
        FqNow = QuaternionProduct(FqDrag, FqDown);
    }
    const TQuaternion& q = FqDown;
    const float s = std::sqrt(q.x * q.x + q.y * q.y);
    // A unit vector perpendicular to the axis of FqDown; without an x or y part the y axis serves,
    // which avoids dividing by zero.
    TQuaternion from = s == 0 ? TQuaternion{0, 1, 0, 0} : TQuaternion{-q.y / s, q.x / s, 0, 0};
    FvrTo =
        TQuaternion{q.w * from.x - q.z * from.y, q.w * from.y + q.z * from.x, q.x * from.y - q.y * from.x, 0};
    // Must follow the computation of FvrTo, which needs the unflipped vector; the flip selects the
    // shorter arc.
    if (q.w < 0) {
        from.x = -from.x;
        from.y = -from.y;
    }
    FvrFrom = from;
    // Points are multiplied as row vectors, so the conjugate supplies the transposed rotation, and
    // the right-hand place makes the drag act after the finished ones.
    FmNow = MatrixProduct(FmDown, QuaternionToMatrix(QuaternionConjugate(FqNow)));
}

// Rounding makes repeated turns of the same point add up errors.
void TArcball::PointRotateArcball(TPoint3D& aPoint) const {
    const TMatrix4f& m = FmNow;
    const double x = aPoint.x, y = aPoint.y, z = aPoint.z;
    aPoint.x = std::round(x * m[0][0] + y * m[1][0] + z * m[2][0]);
    aPoint.y = std::round(x * m[0][1] + y * m[1][1] + z * m[2][1]);
    aPoint.z = std::round(x * m[0][2] + y * m[1][2] + z * m[2][2]);
}

void TArcball::Render(TGLFacade& aGL) const {
    if (!FDragging) return;
    aGL.MatrixMode(GL_PROJECTION);
    aGL.PushMatrix();
    // With both matrices at identity, the drawing uses the same -1 to 1 square as MouseMove.
    aGL.LoadIdentity();
    aGL.MatrixMode(GL_MODELVIEW);
    aGL.PushMatrix();
    aGL.LoadIdentity();
    aGL.Disable(GL_LIGHTING);
    aGL.Color4f(0.5f, 0.5f, 1, 0);
    aGL.LineWidth(3);
    aGL.PointSize(10);
    aGL.Begin(GL_LINE_LOOP);
    for (int i = 0; i < kCirclePoints; ++i) {
        const double a = 2 * M_PI * i / kCirclePoints;
        aGL.Vertex3d(std::cos(a), std::sin(a), 0);
    }
    aGL.End();
    aGL.Begin(GL_POINTS);
    aGL.Vertex3d(FvFrom.x, FvFrom.y, FvFrom.z);
    aGL.Vertex3d(FvTo.x, FvTo.y, FvTo.z);
    aGL.End();
    std::array<TQuaternion, kArcPoints> pts{};
    pts[0] = FvFrom;
    pts[1] = pts[kArcPoints - 1] = FvTo;
    for (int i = 0; i < 4; ++i) pts[1] = Bisect(pts[0], pts[1]);
    // Equal steps on a circle follow p[i] = 2 cos(step) p[i-1] - p[i-2], so no further
    // trigonometry is needed.
    const float dotTwice = 2 * Dot3(pts[0], pts[1]);
    for (std::size_t i = 2; i < kArcPoints; ++i) {
        pts[i] = TQuaternion{pts[i - 1].x * dotTwice - pts[i - 2].x, pts[i - 1].y * dotTwice - pts[i - 2].y,
                             pts[i - 1].z * dotTwice - pts[i - 2].z, 0};
    }
    aGL.Begin(GL_LINE_STRIP);
    for (const TQuaternion& p : pts) aGL.Vertex3d(p.x, p.y, p.z);
    aGL.End();
    aGL.Enable(GL_LIGHTING);
    aGL.MatrixMode(GL_PROJECTION);
    aGL.PopMatrix();
    aGL.MatrixMode(GL_MODELVIEW);
    aGL.PopMatrix();
}

void TArcball::SaveToUniObject(TUniversalObject* aObject) const {
    if (!aObject) return;
    WriteQuad(*aObject, kIdvDown, FvDown);
    WriteQuad(*aObject, kIdvNow, FvNow);
    WriteQuad(*aObject, kIdqDrag, FqDrag);
    WriteQuad(*aObject, kIdqDown, FqDown);
    WriteQuad(*aObject, kIdvrFrom, FvrFrom);
    WriteQuad(*aObject, kIdvrTo, FvrTo);
    // Column by column: row 1, column 2 has the id 1024 + 8 + 1 = 1033.
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t r = 0; r < 4; ++r)
            WriteFloat(*aObject, kIdmDown + static_cast<int>(4 * c + r), FmDown[r][c]);
}

void TArcball::LoadFromUniobject(TUniversalObject* aObject) {
    if (!aObject) return;
    ReadQuad(*aObject, kIdvDown, FvDown);
    ReadQuad(*aObject, kIdvNow, FvNow);
    ReadQuad(*aObject, kIdqDrag, FqDrag);
    ReadQuad(*aObject, kIdqDown, FqDown);
    ReadQuad(*aObject, kIdvrFrom, FvrFrom);
    ReadQuad(*aObject, kIdvrTo, FvrTo);
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t r = 0; r < 4; ++r)
            ReadFloat(*aObject, kIdmDown + static_cast<int>(4 * c + r), FmDown[r][c]);
    // Update derives FqNow from the loaded points only while this flag is set.
    FDragging = true;
    Update();
    FDragging = false;
}

}  // namespace pzw
