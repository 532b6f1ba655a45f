// The camera of a CAD view: where it stands in front of the drawing's limits, how it projects
// (our own camera model, below) and the bounded history of earlier views.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cad/arcball.h"
#include "cad/scene_object.h"
#include "cad/view_dimensions.h"

namespace pzw {

class TUniversalObject;

enum TGLCameraStyle : std::uint8_t {
    csPerspective,
    csOrthogonal,
    csOrtho2D,
    csCustom,
    csInfinitePerspective
};
enum TCenterMode : std::uint8_t { cmMiddleExtents, cmPoint };
enum TViewDirection : std::uint8_t { vdFront, vdBack, vdLeft, vdRight, vdTop, vdBottom };

using TVector4 = std::array<float, 4>;

class TCADCamera;

// One remembered view: the camera and the orientation of the view's root object.
class TViewMemoryItem {
  public:
    TViewMemoryItem();
    ~TViewMemoryItem();
    TViewMemoryItem(const TViewMemoryItem&) = delete;
    TViewMemoryItem& operator=(const TViewMemoryItem&) = delete;

    TVector4 Position{0, 0, 0, 1};
    TVector4 Up{0, 1, 0, 0};
    TVector4 Direction{0, 0, -1, 0};
    float Focallength = 1;
    float DepthOfView = 2000;
    float Scenescale = 1;
    TGLCameraStyle CameraStyle = csOrthogonal;
    TVector4 RootGLaobjectUp{0, 1, 0, 0};
    TVector4 RootGLaobjectDir{0, 0, 1, 0};
    // Carried with the view; nothing here fills or reads it.
    TUniversalObject& ArcballInfo() { return *FAcrballInfo; }

  private:
    std::unique_ptr<TUniversalObject> FAcrballInfo;
};

// The history of views, at most kMaxItems; the oldest goes first.
class TViewMemory {
  public:
    static constexpr int kMaxItems = 100;

    void Add(const TCADCamera& Cam, const TGLBaseSceneObject& RootObject);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    const TViewMemoryItem& Get(int aIndex) const { return *FList.at(static_cast<std::size_t>(aIndex)); }
    // The newest item, taken out of the memory; the caller keeps it. std::out_of_range when empty.
    std::unique_ptr<TViewMemoryItem> Pop();

  private:
    std::vector<std::unique_ptr<TViewMemoryItem>> FList;
};

// How a camera maps world points to window pixels and back. The model: a camera of focal length
// f, near-plane bias b and scene scale s shows 100 b / (f s) drawing units across the longer side
// of its window when orthogonal, and that many units per unit of distance in front of it when
// perspective. Window coordinates have x to the right and y up from the bottom edge; depth runs
// from 0 at the near plane to 1 at the far plane.
struct TViewProjection {
    TPoint3D Eye, Right, Up, Forward;
    bool Orthogonal = true;
    // Pixels per drawing unit (orthogonal) or per unit of x/distance (perspective).
    double PixelScale = 1;
    double Near = 0, Far = 1;
    int Width = 0, Height = 0;

    // x and y in window pixels, z the depth.
    TPoint3D WorldToWindow(const TPoint3D& p) const;
    TPoint3D WindowToWorld(double x, double y, double depth) const;
    // Where the ray through the window point meets the plane; false when it runs parallel.
    bool IntersectWithPlane(double x, double y, const TPoint3D& aPlanePoint, const TPoint3D& aPlaneNormal,
                            TPoint3D& aResult) const;
    // The matrices for GL (column-major, as glLoadMatrixf takes them).
    std::array<float, 16> GLProjection() const;
    std::array<float, 16> GLModelView() const;
};

class TCADCamera {
  public:
    TCADCamera();
    TCADCamera(const TCADCamera&) = delete;
    TCADCamera& operator=(const TCADCamera&) = delete;

    TVector4 Position{0, 0, 0, 1};
    TVector4 Direction{0, 0, -1, 0};
    TVector4 Up{0, 1, 0, 0};
    float FocalLength = 50;
    float DepthOfView = 100;
    float NearPlaneBias = 1;
    float SceneScale = 1;
    TGLCameraStyle CameraStyle = csPerspective;

    float CameraZDistance = 1000;
    TCenterMode Centermode = cmMiddleExtents;
    std::function<TPoint3D()> OnGetCenterPoint;

    TViewMemory& Viewmemory() { return FViewMemory; }
    const TViewMemory& Viewmemory() const { return FViewMemory; }
    // The arcball of the zoom controller's rotate tool.
    TArcball Arcball;

    // Orthogonal, depth 2000, focal length 1, at (0, 0, 1000) looking along -z with +y up.
    void Initialize();
    // Takes over everything but the view memory.
    void Assign(const TCADCamera& Source);
    void AddViewMemoryItem(const TGLBaseSceneObject& Root) { FViewMemory.Add(*this, Root); }
    void Translate(double dx, double dy, double dz);

    // h = z extent + 100; only the depth (Position.z - Z.Max + h), or depth h + CameraZDistance
    // and Position.z := Z.Max + CameraZDistance.
    void ReSetCameraWithLimits(const TCAD_ViewDimensions& Limits, bool aDepthOfViewOnly);
    // Over the middle of the limits (or the event's point in cmPoint mode), CameraZDistance above
    // their top.
    void CenterCameraWithLimits(const TCAD_ViewDimensions& Limits);
    void CenterCameraWithCubePoints(const TCubePoints& CP);

    bool IsOrthogonal() const { return CameraStyle == csOrthogonal || CameraStyle == csOrtho2D; }
    TViewProjection Projection(int aWidth, int aHeight) const;

  private:
    void CenterOn(double aMinX, double aMaxX, double aMinY, double aMaxY, double aMinZ, double aMaxZ);
    TViewMemory FViewMemory;
};

}  // namespace pzw
