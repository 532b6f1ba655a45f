/*
 * Holds the camera's pose, frames it on a drawing's limits and derives from it a projection that
 * maps points between world and window and supplies the OpenGL matrices. Projection computes an
 * orthonormal frame, a pixel scale and the depth range from the camera's fields; the result is a
 * separate value, so it must be fetched again after the camera changes. Both mappings and both
 * matrices use that one frame and therefore agree. The view memory keeps earlier poses as a stack
 * of limited size.
 */
#include "cad/cad_camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "objectstore/universal_object.h"

namespace pzw {

namespace {

TPoint3D Vec3(const TVector4& v) {
    return TPoint3D{v[0], v[1], v[2]};
}

double Dot(const TPoint3D& a, const TPoint3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TPoint3D CrossOf(const TPoint3D& a, const TPoint3D& b) {
    return TPoint3D{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector comes back unchanged instead of being divided by its length.
TPoint3D Unit(const TPoint3D& v) {
    const double l = std::sqrt(Dot(v, v));
    return l > 0 ? TPoint3D{v.x / l, v.y / l, v.z / l} : v;
}

TPoint3D Along(const TPoint3D& p, const TPoint3D& v, double t) {
    return TPoint3D{p.x + v.x * t, p.y + v.y * t, p.z + v.z * t};
}

TVector4 Vector4Of(const TGLBaseSceneObject::TVec3& v) {
    return TVector4{v[0], v[1], v[2], 0};
}

}  // namespace

TViewMemoryItem::TViewMemoryItem()
    : FAcrballInfo(std::make_unique<TUniversalObject>(0, 0, 0, 0, 0, std::string(), nullptr)) {}

// Defined here because unique_ptr can destroy a TUniversalObject only where that type is complete.
TViewMemoryItem::~TViewMemoryItem() = default;

void TViewMemory::Add(const TCADCamera& Cam, const TGLBaseSceneObject& RootObject) {
    auto item = std::make_unique<TViewMemoryItem>();
    item->Position = Cam.Position;
    item->Up = Cam.Up;
    item->Direction = Cam.Direction;
    item->Focallength = Cam.FocalLength;
    item->DepthOfView = Cam.DepthOfView;
    item->Scenescale = Cam.SceneScale;
    item->CameraStyle = Cam.CameraStyle;
    item->RootGLaobjectUp = Vector4Of(RootObject.Up());
    item->RootGLaobjectDir = Vector4Of(RootObject.Direction());
    FList.push_back(std::move(item));
    // The oldest view stands at the front and is dropped once the limit is exceeded, while Pop
    // takes the newest from the back.
    if (FList.size() > static_cast<std::size_t>(kMaxItems)) FList.erase(FList.begin());
}

std::unique_ptr<TViewMemoryItem> TViewMemory::Pop() {
    if (FList.empty()) throw std::out_of_range("the view memory is empty");
    std::unique_ptr<TViewMemoryItem> item = std::move(FList.back());
    FList.pop_back();
    return item;
}

// The offset from the eye is split along the frame, with d as the distance in viewing direction.
// In the orthogonal case depth is linear: with Near 0 and Far 2000, d = 500 gives 0.25.
TPoint3D TViewProjection::WorldToWindow(const TPoint3D& p) const {
    const TPoint3D v{p.x - Eye.x, p.y - Eye.y, p.z - Eye.z};
    const double xe = Dot(v, Right), ye = Dot(v, Up), d = Dot(v, Forward);
    if (Orthogonal) {
        return TPoint3D{Width / 2.0 + xe * PixelScale, Height / 2.0 + ye * PixelScale,
                        (d - Near) / (Far - Near)};
    }
    // Perspective depth is not linear: with Near 1 and Far 100, d = 2 already gives about 0.505.
    // The caller must keep d away from 0, the plane through the eye.
    const double zndc = (Far + Near) / (Far - Near) - 2 * Far * Near / ((Far - Near) * d);
    return TPoint3D{Width / 2.0 + xe / d * PixelScale, Height / 2.0 + ye / d * PixelScale, (zndc + 1) / 2};
}

TPoint3D TViewProjection::WindowToWorld(double x, double y, double depth) const {
    double xe = (x - Width / 2.0) / PixelScale, ye = (y - Height / 2.0) / PixelScale;
    double d = Near + depth * (Far - Near);
    if (!Orthogonal) {
        const double zndc = 2 * depth - 1;
        // Solves the depth formula of WorldToWindow for d: with Near 1 and Far 100, depth 0 gives
        // 200 / 200 = 1 and depth 1 gives 200 / 2 = 100. The offsets so far hold for d = 1 and are
        // then scaled by d.
        d = 2 * Far * Near / ((Far + Near) - zndc * (Far - Near));
        xe *= d;
        ye *= d;
    }
    return Along(Along(Along(Eye, Right, xe), Up, ye), Forward, d);
}

bool TViewProjection::IntersectWithPlane(double x, double y, const TPoint3D& aPlanePoint,
                                         const TPoint3D& aPlaneNormal, TPoint3D& aResult) const {
    const TPoint3D a = WindowToWorld(x, y, 0), b = WindowToWorld(x, y, 1);
    const TPoint3D dir{b.x - a.x, b.y - a.y, b.z - a.z};
    const double den = Dot(dir, aPlaneNormal);
    // The line of sight runs parallel to the plane; aResult is left untouched.
    if (std::abs(den) < 1e-30) return false;
    const TPoint3D w{aPlanePoint.x - a.x, aPlanePoint.y - a.y, aPlanePoint.z - a.z};
    // The normal's length cancels out in the quotient. The factor is not limited to 0 to 1, so
    // points outside the depth range are returned too.
    aResult = Along(a, dir, Dot(w, aPlaneNormal) / den);
    return true;
}

std::array<float, 16> TViewProjection::GLModelView() const {
    std::array<float, 16> m{};
    // OpenGL looks along the negative z axis, so the third row is the reversed Forward. The matrix
    // is stored by columns: element (row, column) stands at 4 * column + row.
    const TPoint3D axes[3] = {Right, Up, TPoint3D{-Forward.x, -Forward.y, -Forward.z}};
    for (int row = 0; row < 3; ++row) {
        const TPoint3D& a = axes[row];
        m[static_cast<std::size_t>(row)] = static_cast<float>(a.x);
        m[static_cast<std::size_t>(4 + row)] = static_cast<float>(a.y);
        m[static_cast<std::size_t>(8 + row)] = static_cast<float>(a.z);
        m[static_cast<std::size_t>(12 + row)] = static_cast<float>(-Dot(a, Eye));
    }
    m[15] = 1;
    return m;
}

std::array<float, 16> TViewProjection::GLProjection() const {
    std::array<float, 16> m{};
    // At least 1, so that an empty window does not divide by zero.
    const double w = std::max(Width, 1), h = std::max(Height, 1);
    if (Orthogonal) {
        m[0] = static_cast<float>(2 * PixelScale / w);
        m[5] = static_cast<float>(2 * PixelScale / h);
        m[10] = static_cast<float>(-2 / (Far - Near));
        m[14] = static_cast<float>(-(Far + Near) / (Far - Near));
        m[15] = 1;
    } else {
        m[0] = static_cast<float>(2 * PixelScale / w);
        m[5] = static_cast<float>(2 * PixelScale / h);
        m[10] = static_cast<float>(-(Far + Near) / (Far - Near));
        // Makes the fourth coordinate equal to the distance d, by which OpenGL then divides; m[15]
        // must stay 0 for that.
        m[11] = -1;
        m[14] = static_cast<float>(-2 * Far * Near / (Far - Near));
    }
    return m;
}

TCADCamera::TCADCamera() = default;

// Looks straight down the z axis from height 1000 with y upwards. Scene scale, plane bias, z
// distance and center mode keep their values.
void TCADCamera::Initialize() {
    DepthOfView = 2000;
    FocalLength = 1;
    CameraStyle = csOrthogonal;
    Position = {0, 0, 1000, 1};
    Direction = {0, 0, -1, 0};
    Up = {0, 1, 0, 0};
}

void TCADCamera::Assign(const TCADCamera& Source) {
    Position = Source.Position;
    Direction = Source.Direction;
    Up = Source.Up;
    FocalLength = Source.FocalLength;
    DepthOfView = Source.DepthOfView;
    NearPlaneBias = Source.NearPlaneBias;
    CameraStyle = Source.CameraStyle;
    SceneScale = Source.SceneScale;
    CameraZDistance = Source.CameraZDistance;
    Centermode = Source.Centermode;
    OnGetCenterPoint = Source.OnGetCenterPoint;
}

void TCADCamera::Translate(double dx, double dy, double dz) {
    Position[0] = static_cast<float>(Position[0] + dx);
    Position[1] = static_cast<float>(Position[1] + dy);
    Position[2] = static_cast<float>(Position[2] + dz);
}

// For a camera looking down, the view ends 100 below the lowest point in both cases. With z limits
// 0 to 50 and the camera at 1000, h is 150 and the depth 1000 - 50 + 150 = 1100, reaching -100.
void TCADCamera::ReSetCameraWithLimits(const TCAD_ViewDimensions& Limits, bool aDepthOfViewOnly) {
    const long double h = Limits.Z().Extent() + 100;
    if (aDepthOfViewOnly) {
        DepthOfView = static_cast<float>(Position[2] - Limits.Z().Max() + h);
    } else {
        DepthOfView = static_cast<float>(h + CameraZDistance);
        Position[2] = static_cast<float>(Limits.Z().Max() + CameraZDistance);
    }
}

void TCADCamera::CenterOn(double aMinX, double aMaxX, double aMinY, double aMaxY, double aMinZ,
                          double aMaxZ) {
    double cx = aMinX + (aMaxX - aMinX) / 2;
    double cy = aMinY + (aMaxY - aMinY) / 2;
    DepthOfView = static_cast<float>((aMaxZ - aMinZ) + 100 + CameraZDistance);
    // The callback replaces only x and y; height and depth still follow the box. Without a
    // callback the middle of the box is used.
    if (Centermode == cmPoint && OnGetCenterPoint) {
        const TPoint3D p = OnGetCenterPoint();
        cx = p.x;
        cy = p.y;
    }
    Position[0] = static_cast<float>(cx);
    Position[1] = static_cast<float>(cy);
    Position[2] = static_cast<float>(aMaxZ + CameraZDistance);
}

void TCADCamera::CenterCameraWithLimits(const TCAD_ViewDimensions& Limits) {
    const TPoint3D lo = Limits.MinPoint(), hi = Limits.MaxPoint();
    // The middle in 80 bits, as the limits keep it.
    const long double cx = Limits.X().Min() + Limits.X().Extent() / 2;
    const long double cy = Limits.Y().Min() + Limits.Y().Extent() / 2;
    // Each middle is passed as both minimum and maximum, so CenterOn's halving adds 0 and returns
    // it as it is.
    CenterOn(static_cast<double>(cx), static_cast<double>(cx), static_cast<double>(cy),
             static_cast<double>(cy), lo.z, hi.z);
}

void TCADCamera::CenterCameraWithCubePoints(const TCubePoints& CP) {
    CenterOn(CP.MinX(), CP.MaxX(), CP.MinY(), CP.MaxY(), CP.MinZ(), CP.MaxZ());
}

TViewProjection TCADCamera::Projection(int aWidth, int aHeight) const {
    TViewProjection p;
    p.Width = aWidth;
    p.Height = aHeight;
    p.Orthogonal = IsOrthogonal();
    p.Eye = Vec3(Position);
    p.Forward = Unit(Vec3(Direction));
    // Up need not be exactly perpendicular to Direction, as it is rebuilt from the other two axes,
    // but it must not be parallel to it: Right would then be zero.
    p.Right = Unit(CrossOf(p.Forward, Vec3(Up)));
    p.Up = CrossOf(p.Right, p.Forward);
    const double longer = std::max(std::max(aWidth, aHeight), 1);
    // The world length across the longer window side, in perspective at distance 1. With bias,
    // focal length and scale all 1 it is 100, so a window of 800 x 600 gets 8 pixels per unit.
    // Focal length and scale must not be 0.
    const double shown = 100.0 * NearPlaneBias / (static_cast<double>(FocalLength) * SceneScale);
    p.PixelScale = longer / shown;
    p.Far = std::max(static_cast<double>(DepthOfView), 1e-3);
    // The lower bound on Far and the choice of Near keep Near below Far, so the depth formulas
    // never divide by zero there. In perspective Near also stays above 0: Far 50 gives 0.5, Far
    // 2000 gives 1.
    p.Near = p.Orthogonal ? 0 : std::min(1.0, p.Far / 100);
    return p;
}

}  // namespace pzw
