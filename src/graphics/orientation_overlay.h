// The orientation symbols drawn over a drawing's view: three coordinate axes labelled x, y and z
// in the lower left corner, and a navigation cube with the face letters and a ring of four
// quarter segments in the upper right corner, both turning with the view. Each symbol lives in a
// CAD document of its own and is drawn after the view's document, at a fixed place and size in
// the window. Clicking a cube face or a ring segment turns the view to that side.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cad/scene_object.h"
#include "geometry/cube_points.h"
#include "geometry/matrix.h"

namespace pzw {

class TCAD_Document;

// Window pixels of one overlay unit, and the distance of the axes' origin from the left and
// the bottom edge for a placement factor; the cube's centre lies at the factor 1 from the right
// and the top edge.
inline constexpr double kOverlayUnitPixels = 15;
inline double AxesOriginPixels(double aTranslateFactorAxes) {
    return 2.75 * aTranslateFactorAxes * kOverlayUnitPixels;
}

// The pickable parts of the navigation cube, by their construction's sort order.
inline constexpr int kCubeFront = 11;
inline constexpr int kCubeBack = 12;
inline constexpr int kCubeLeft = 13;
inline constexpr int kCubeRight = 14;
inline constexpr int kCubeTop = 15;
inline constexpr int kCubeBottom = 16;
inline constexpr int kDiskFrontLeft = 21;
inline constexpr int kDiskFrontRight = 22;
inline constexpr int kDiskBackLeft = 23;
inline constexpr int kDiskBackRight = 24;

// The texts of the letters on the cube's faces: front, back, right, left, up, down.
inline constexpr std::array<int, 6> kCubeLetterTextIds = {400960, 400961, 400962, 400963, 400964, 400965};

// What a click on a cube part does to the view: the turn applied in the drawing's coordinates
// before the view's own (none for the front), and the angle in degrees added to the base angle
// to give the limited rotation angle of the zoom controller. Nothing for an unknown part.
struct TCubeTurn {
    std::optional<Matrix> Rotation;
    double LimitedAngle = 0;
};
std::optional<TCubeTurn> CubeTurn(int aSortOrder, const TPoint3D& aUpVector, const TPoint3D& aDirection);

// A candidate of a cube pick: its sort order and the point that stands for it.
struct TCubePickCandidate {
    int SortOrder = 0;
    TPoint3D Point;
};
// The index of the candidate nearest to the viewer under the matrix (smallest depth z; the
// earlier one on a tie); -1 for none.
int FrontMostCandidate(const std::vector<TCubePickCandidate>& aCandidates, const TGLMatrixf& aModelview);

// The orientation that turns texts towards the viewer of a view with the object matrix aViewOCS
// (row vectors, world to view): the text plane's normal (the view's depth axis in world
// coordinates) and the angle (0 to below 360 degrees) of the view's x axis in that plane's
// object coordinates.
struct TTextFacing {
    TPoint3D Normal;
    double Angle = 0;
};
TTextFacing TextFacing(const Matrix& aViewOCS);
// Every multi-line text of the document turned towards the viewer: its insertion point kept in
// the world, its extrusion the facing's normal, its rotation the facing's angle plus aExtraAngle.
void TurnTextsTowardsViewer(TCAD_Document& aDocument, const TTextFacing& aFacing, double aExtraAngle);

class TAdditionalGraphics {
  public:
    using TOnZoomCubeOnClick = std::function<void(int aSortOrder)>;
    using TOnRotateToFront = std::function<void()>;
    using TOnZoomCubeZoom = std::function<void()>;

    // Builds the symbols; the view's document stays the caller's and must outlive the overlay.
    explicit TAdditionalGraphics(TCAD_Document& aDocument);
    ~TAdditionalGraphics();
    TAdditionalGraphics(const TAdditionalGraphics&) = delete;
    TAdditionalGraphics& operator=(const TAdditionalGraphics&) = delete;

    // Stores what is shown and where; while anything is shown the overlay draws after every
    // frame of the view's document and a cube click turns the view, otherwise the document's
    // after-render hook is cleared.
    void Enable(bool aShowCube, double aAngle, bool aShowAxes, double aTranslateFactorAxes,
                double aScaleFactorAxes);
    bool ShowAxes() const { return fShowAxes; }
    bool ShowCube() const { return fShowCube; }
    double TranslateFactorAxes() const { return fTranslateFactorAxes; }
    double ScaleFactorAxes() const { return fScaleFactorAxes; }

    // The cube's viewing direction and up vector, kept unit and perpendicular.
    const TPoint3D& Direction() const { return fDirection; }
    const TPoint3D& UpVector() const { return fUpVector; }
    void SetDirection(const TPoint3D& aValue);
    void SetUpVector(const TPoint3D& aValue);
    TPoint3D RightVector() const { return fDirection.Cross(fUpVector); }
    TPoint3D LeftVector() const { return fUpVector.Cross(fDirection); }

    // Draws the shown symbols under the view's rotation (aViewMatrix, translation ignored) on a
    // viewport of the render context's size.
    void Render(TRenderContextInfo& aRci, const Matrix& aViewMatrix);
    // The matrices the symbols are drawn with for a viewport (row vectors; window-fixed
    // translation and scale in normalised device coordinates, turned by 180 degrees about z,
    // then the view's rotation; the cube first turned by its own direction and up vector).
    Matrix AxesMatrix(int aWidth, int aHeight, const Matrix& aViewMatrix) const;
    Matrix CubeMatrix(int aWidth, int aHeight, const Matrix& aViewMatrix) const;

    // Picks the cube parts under the window point (replacing the last pick): whether any is
    // there. Always false while the cube is not shown or has not been drawn yet.
    bool FangMouseOver(int aX, int aY);
    // Reduces the pick to the part nearest to the viewer and reports it to OnClick: whether any
    // part was picked. Always false while the cube is not shown.
    bool FangHandled();
    // The window point of a point of the cube document under an entity's matrix, through the
    // matrices and the viewport of the cube's last drawing (y downwards).
    TPoint ProjectCubePoint(const TPoint3D& aPoint, pMatrix aMatrix) const;

    // Turns the axes' texts towards the viewer of the view.
    void ChangeTextAlignmentAxes();
    // What a click on a cube part does (the handler OnClick gets while a symbol is shown): the
    // view turned to that side, the texts turned towards the viewer, then a zoom.
    void CubeClicked(int aSortOrder);

    TOnZoomCubeOnClick OnClick;
    // Resets the view to the front before a turn; does nothing unless set.
    TOnRotateToFront OnRotateToFront;
    // Zooms after a turn; zoom-all of the view's document unless set otherwise.
    TOnZoomCubeZoom OnZoomCubeZoom;

    TCAD_Document& AxesDocument() const { return *fDocumentAxes; }
    TCAD_Document& CubeDocument() const { return *fDocumentCube; }
    // The viewport (x, y, width, height) of the cube's last drawing; zero before it.
    const std::array<int, 4>& CubeViewport() const { return fViewport; }

  private:
    void BuildRing();
    void BuildCube();
    void BuildAxes();
    void ZoomAll();
    void RenderDocument(TRenderContextInfo& aRci, TCAD_Document& aDocument, const Matrix& aMatrix);

    TCAD_Document& FCad_Document;
    std::unique_ptr<TCAD_Document> fDocumentCube;
    std::unique_ptr<TCAD_Document> fDocumentAxes;
    std::array<int, 4> fViewport{};
    TGLMatrixf fModelviewMatrixF{};
    Matrix fModelviewMatrixD = IdentityMatrix;
    TGLMatrixf fProjectionMatrixF{};
    Matrix fProjectionMatrixD = IdentityMatrix;
    TPoint3D fDirection{0, 0, 1};
    TPoint3D fUpVector{0, 1, 0};
    bool fShowCube = false, fShowAxes = false;
    double fTranslateFactorAxes = 1, fScaleFactorAxes = 1;
    double FAngle = 0;
};

}  // namespace pzw
