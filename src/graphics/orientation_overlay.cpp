/*
 * Draws an axes symbol and a navigation cube over a drawing and turns clicks on the cube into
 * turns of the view. The constructor builds both symbols once in their own documents; after that
 * only matrices, text alignment and the current pick change. Enable hooks Render into the
 * drawing's after-render callback, and each drawing of the cube stores the matrices and viewport
 * that picking needs. A click therefore runs in a fixed order: Render, FangMouseOver to collect
 * the parts under the mouse, FangHandled to keep the nearest one, then OnClick, which Enable
 * points at CubeClicked.
 */
#include "graphics/orientation_overlay.h"

#include <cmath>
#include <string>

#include "cad/arrows.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/fang_control.h"
#include "cad/gl_facade.h"
#include "cad/lwpolyline.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "cad/zoom_control.h"
#include "parameter/seams/catalogue_access.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

Matrix Translation(double x, double y, double z) {
    // Points are row vectors here, so the offset belongs in the last row, not in the last column.
    Matrix m = IdentityMatrix;
    m.val[3][0] = x;
    m.val[3][1] = y;
    m.val[3][2] = z;
    return m;
}

Matrix Scaling(double x, double y, double z) {
    Matrix m = IdentityMatrix;
    m.val[0][0] = x;
    m.val[1][1] = y;
    m.val[2][2] = z;
    return m;
}

// The view's rotation alone: the translation dropped and the axes made unit vectors.
Matrix RotationOf(const Matrix& aViewMatrix) {
    Matrix r = aViewMatrix;
    for (int row = 0; row < 3; ++row) {
        const double n = std::sqrt(r.val[row][0] * r.val[row][0] + r.val[row][1] * r.val[row][1] +
                                   r.val[row][2] * r.val[row][2]);
        // n was taken before the row is overwritten, so all three components are divided by the
        // same length. A row of length zero becomes the matching row of the identity instead of
        // dividing by zero.
        for (int c = 0; c < 3; ++c) r.val[row][c] = n > 0 ? r.val[row][c] / n : (row == c ? 1 : 0);
        r.val[row][3] = 0;
    }
    r.val[3][0] = r.val[3][1] = r.val[3][2] = 0;
    r.val[3][3] = 1;
    return r;
}

// The turn of a cube click about an axis: a positive angle turns the drawing's axes clockwise
// about it, seen from its tip (under row vectors).
Matrix Turn(const TPoint3D& aAxis, double aAngle) {
    // The sign is changed here alone, so the angles in CubeTurn can be written as positive or
    // negative turns without regard to RotateMatrix.
    return TMatrixUtils::RotateMatrix(-aAngle, aAxis);
}

// A point given in world coordinates, in the object coordinates of an extrusion.
TPoint3D InObjectCoordinates(const TPoint3D& aWorld, const TPoint3D& aExtrusion) {
    return aWorld.FromWcsToOcs(aExtrusion);
}

const TPoint3D kUnitZ{0, 0, 1};

// A vector product of at least this length has a direction.
constexpr double kMinCrossLength = 1e-5;

TPoint3D UnitOr(const TPoint3D& aValue, const TPoint3D& aFallback) {
    // The fallback keeps a zero vector away from Normalize, which has no direction to return for
    // it.
    return aValue.VectorLength() == 0 ? aFallback : aValue.Normalize();
}

// The first of a x b, z x b and x x b that has a direction.
TPoint3D SideVector(const TPoint3D& a, const TPoint3D& b) {
    // If a and b are parallel, their product vanishes and z stands in for a; if b also lies along
    // z, x does. For a = b = (0, 0, 1) the first two products are zero and the third gives (0, -1,
    // 0). With a unit b one of the three always has a direction.
    TPoint3D c = a.Cross(b);
    if (c.VectorLength() < kMinCrossLength) c = kUnitZ.Cross(b);
    if (c.VectorLength() < kMinCrossLength) c = TPoint3D{1, 0, 0}.Cross(b);
    return c;
}

// A construction of the cube document that a click picks, reported by its sort order.
TUniversalCADObject& NewPickablePart(TUniversalCADObject& aGroup, const char* aName, int aSortOrder) {
    TUniversalCADObject& c = aGroup.ChildList()->NewConstruction(aName);
    // Only parts with this switch on are meant to be found by the mouse; the builders turn it off
    // for edges, letters, arrows and the full circle.
    c.SetShellFang(true);
    c.SetSortOrder(aSortOrder);
    return c;
}

}  // namespace

// ---- decisions -------------------------------------------------------------------------------

std::optional<TCubeTurn> CubeTurn(int aSortOrder, const TPoint3D& aUpVector, const TPoint3D& aDirection) {
    const TPoint3D up = aUpVector;
    // With the default direction (0, 0, 1) and up vector (0, 1, 0) this is (-1, 0, 0), the side on
    // which BuildCube puts the right face.
    const TPoint3D right = aDirection.Cross(aUpVector);
    // The ring segments look at a vertical edge of the cube from 45 degrees above.
    const auto edge = [&](double aTurnAboutUp) {
        // With row vectors the left factor acts first: the turn about the up vector brings the
        // edge round, then the 45 degree tilt about the right vector raises the eye.
        return TCubeTurn{Turn(up, aTurnAboutUp).MatrixMultiply(Turn(right, kPi / 4)), -45};
    };
    switch (aSortOrder) {
        case kCubeFront:
            // An empty Rotation inside a filled result means that resetting to the front is
            // enough. It differs from the empty result of the default branch, for which
            // CubeClicked neither resets nor turns the view.
            return TCubeTurn{std::nullopt, 0};
        case kCubeBack:
            return TCubeTurn{Turn(up, kPi), 0};
        case kCubeLeft:
            return TCubeTurn{Turn(up, -kPi / 2), 0};
        case kCubeRight:
            return TCubeTurn{Turn(up, kPi / 2), 0};
        case kCubeTop:
            return TCubeTurn{Turn(right, kPi / 2), -90};
        case kCubeBottom:
            return TCubeTurn{Turn(right, -kPi / 2), 90};
        case kDiskFrontLeft:
            return edge(-kPi / 4);
        case kDiskFrontRight:
            return edge(kPi / 4);
        case kDiskBackLeft:
            // 225 degrees equals -135, halfway between the left face at -90 and the back face at
            // 180. The back right segment lies at 135 in the same way.
            return edge(5 * kPi / 4);
        case kDiskBackRight:
            return edge(3 * kPi / 4);
        default:
            return std::nullopt;
    }
}

int FrontMostCandidate(const std::vector<TCubePickCandidate>& aCandidates, const TGLMatrixf& aModelview) {
    int best = -1;
    float bestZ = 0;
    for (std::size_t i = 0; i < aCandidates.size(); ++i) {
        const TPoint3D& p = aCandidates[i].Point;
        const auto x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
        // A row vector times the third column gives the depth, times the fourth column the w to
        // divide by. The matrix must be the one the cube was last drawn with, otherwise the
        // nearest part is judged from an old position.
        const float depth =
            x * aModelview[0][2] + y * aModelview[1][2] + z * aModelview[2][2] + aModelview[3][2];
        const float w = x * aModelview[0][3] + y * aModelview[1][3] + z * aModelview[2][3] + aModelview[3][3];
        const float zw = w != 0 ? depth / w : depth;
        // The first candidate is taken whatever its depth, so the start value of bestZ does not
        // matter. The strict comparison keeps the earlier of two equals: depths 0.05, -0.08 and
        // -0.08 give index 1.
        if (best < 0 || zw < bestZ) {
            best = static_cast<int>(i);
            bestZ = zw;
        }
    }
    return best;
}

TTextFacing TextFacing(const Matrix& aViewOCS) {
    const TPoint3D z = InverseTransformZAxis(aViewOCS);
    // The view's x axis is expressed in the plane of the text, because a text's angle is measured
    // from the x axis of its own extrusion's coordinates, not from the world's.
    const TPoint3D x = InverseTransformXAxis(aViewOCS).FromWcsToOcs(z);
    double angle = std::atan2(x.y, x.x) * 180.0 / kPi;
    // atan2 gives -180 to 180 degrees, so -90 becomes 270. A tiny negative angle can round to
    // exactly 360 in the addition; the next line brings it back to 0.
    if (angle < 0) angle += 360.0;
    if (angle >= 360.0) angle -= 360.0;
    return TTextFacing{z, angle};
}

void TurnTextsTowardsViewer(TCAD_Document& aDocument, const TTextFacing& aFacing, double aExtraAngle) {
    aDocument.Floors.ForEachNode([&](TUniversalCADObject& aNode) {
        // Only constructions are asked for entities; for other nodes the list stays null and the
        // node is skipped.
        TCAD_EntityList* list = aNode.TypID() == kTypConstruction ? aNode.Entities() : nullptr;
        if (!list) return;
        for (int i = 0; i < list->Count(); ++i) {
            auto* text = dynamic_cast<TMText_*>(list->GetItem(i));
            if (!text) continue;
            // The insertion point is stored relative to the extrusion, so it must be taken to the
            // world with the old extrusion before that is replaced. Without the conversion the
            // text would jump to another place. Angle and extrusion are set outright rather than
            // added to, so repeated calls do not accumulate.
            const TPoint3D world = text->P1().FromOcsToWcs(text->Extrusion());
            text->SetP1(world.FromWcsToOcs(aFacing.Normal));
            text->SetAngle(aFacing.Angle + aExtraAngle);
            text->SetExtrusion(aFacing.Normal);
            text->ForceRebuildExtents();
        }
    });
}

// ---- the overlay -----------------------------------------------------------------------------

TAdditionalGraphics::TAdditionalGraphics(TCAD_Document& aDocument)
    : FCad_Document(aDocument),
      fDocumentCube(std::make_unique<TCAD_Document>()),
      fDocumentAxes(std::make_unique<TCAD_Document>()) {
    FCad_Document.ZoomControl().RotateNewAxis1 = TPoint3D{1, 0, 0};
    OnRotateToFront = [] {};
    // This default and the handlers set in Enable capture this, so the object must stay at one
    // address; copying is deleted for that reason.
    OnZoomCubeZoom = [this] { ZoomAll(); };
    // Both documents are set up with New before the Build methods, which add their groups to
    // CurrentFloor.
    fDocumentCube->New(true);
    fDocumentCube->CurrentColIndex = 7;
    fDocumentCube->FangControl().SetFangStyle(fsFangBold);
    fDocumentCube->FangControl().FangRectWidth = 3;
    fDocumentAxes->New(true);
    fDocumentAxes->CurrentColIndex = 7;
    BuildRing();
    BuildCube();
    BuildAxes();
}

TAdditionalGraphics::~TAdditionalGraphics() {
    // The hook calls into this object and must not outlive it. It is cleared only while a symbol
    // is shown, so a hook set by someone else after the overlay was switched off survives.
    if (fShowAxes || fShowCube) FCad_Document.OnAfterRender = nullptr;
}

void TAdditionalGraphics::BuildRing() {
    TCAD_Document& doc = *fDocumentCube;
    // The ring lies in the plane y = 1.3, just beyond the bottom face at y = 1. Its entities are
    // extruded along y, so points given in world coordinates must first be converted to that
    // extrusion's coordinates.
    const TPoint3D axis{0, 1, 0};
    TUniversalCADObject& group = doc.CurrentFloor->ChildList()->NewGroup("Disk");
    TUniversalCADObject& full = group.ChildList()->NewConstruction("Disk Full Circle");
    full.SetShellFang(false);
    doc.CurrentColIndex = 251;
    TCircle_* circle =
        full.Entities()->AddCircle(1, 1.0, 0, axis, 0.1, 1.5, InObjectCoordinates({0, 1.3, 0}, axis), 1.7);
    circle->SetVXFlag(3);
    circle->EnableLightning(false);
    struct TSegment {
        const char* Name;
        int SortOrder;
        double Points[4][2];
        double Bulges[4];
    };
    // Each point is an x and z pair. Front is negative z and right is negative x, as for the
    // cube's faces. A bulge of 0 leaves a side straight; the outer and inner arcs have opposite
    // signs because the outline runs out along one and back along the other. The signs swap for
    // the back segments, which mirror the front ones.
    const TSegment segments[] = {
        {"Disk Front Right",
         kDiskFrontRight,
         {{-0.2, -1.9}, {-0.2, -2.4}, {-2.4, -0.2}, {-1.9, -0.2}},
         {0, 0.385, 0, -0.376}},
        {"Disk Front Left",
         kDiskFrontLeft,
         {{1.9, -0.2}, {2.4, -0.2}, {0.2, -2.4}, {0.2, -1.9}},
         {0, 0.385, 0, -0.376}},
        {"Disk Back Right",
         kDiskBackRight,
         {{-0.2, 1.9}, {-0.2, 2.4}, {-2.4, 0.2}, {-1.9, 0.2}},
         {0, -0.385, 0, 0.376}},
        {"Disk Back Left",
         kDiskBackLeft,
         {{1.9, 0.2}, {2.4, 0.2}, {0.2, 2.4}, {0.2, 1.9}},
         {0, -0.385, 0, 0.376}},
    };
    doc.CurrentColIndex = 253;
    for (const TSegment& s : segments) {
        TUniversalCADObject& c = NewPickablePart(group, s.Name, s.SortOrder);
        TPointList points;
        for (const auto& xz : s.Points) points.push_back(InObjectCoordinates({xz[0], 1.3, xz[1]}, axis));
        // All four points share one height above the extrusion plane, here 1.3. It is passed once
        // as the elevation and removed from the points; FangHandled puts the two together again
        // through Flag38.
        const double elevation = points.front().z;
        for (TPoint3D& p : points) p.z = 0;
        TLWPolyline_* poly = c.Entities()->AddLWPolyLine(1, 1.0, 0, axis, 0.1, points,
                                                         TBulgeList(std::begin(s.Bulges), std::end(s.Bulges)),
                                                         1, elevation, 0);
        poly->SetVXFlag(7);
        poly->EnableLightning(false);
    }
    // The current colour is state of the document that new entities pick up, so each builder that
    // changes it for the cube puts it back to 7.
    doc.CurrentColIndex = 7;
}

void TAdditionalGraphics::BuildCube() {
    TCAD_Document& doc = *fDocumentCube;
    TUniversalCADObject& group = doc.CurrentFloor->ChildList()->NewGroup("Cube");
    TUniversalCADObject& edges = group.ChildList()->NewConstruction("Cube R\xC3\xA4nder");
    edges.SetShellFang(false);
    doc.CurrentColIndex = 7;
    // Edges and letters stand slightly outside the faces at 1, so that the depth test does not let
    // a face cover them.
    constexpr double e = 1.01;
    // Three axes with two signs for each of the other two coordinates give the twelve edges. For
    // axis 0, a = -1.01 and b = 1.01 the line runs from (-1.01, -1.01, 1.01) to (1.01, -1.01,
    // 1.01).
    for (int axis = 0; axis < 3; ++axis) {
        for (const double a : {-e, e}) {
            for (const double b : {-e, e}) {
                TPoint3D p{}, q{};
                double* pc[3] = {&p.x, &p.y, &p.z};
                double* qc[3] = {&q.x, &q.y, &q.z};
                *pc[axis] = -e;
                *qc[axis] = e;
                *pc[(axis + 1) % 3] = *qc[(axis + 1) % 3] = a;
                *pc[(axis + 2) % 3] = *qc[(axis + 2) % 3] = b;
                edges.Entities()->AddLine(1, 1.0, 0, kUnitZ, 0, p, q)->EnableLightning(false);
            }
        }
    }
    TUniversalCADObject& texts = group.ChildList()->NewConstruction("Cube Texte");
    texts.SetShellFang(false);
    struct TLetter {
        int TextId;
        const char* Letter;
        TPoint3D Point, Extrusion;
        double Rotation;
    };
    // The rows must keep the order of kCubeLetterTextIds. Each extrusion points into the cube: the
    // symbol is drawn without a projection, where depth grows away from the viewer, so a text
    // reads the right way round when its normal points away from him. The 180 degrees of the front
    // letter cancel the half turn in CubeMatrix.
    const TLetter letters[] = {
        {kCubeLetterTextIds[0], "F", {0, 0, -e}, {0, 0, 1}, 180},
        {kCubeLetterTextIds[1], "B", {0, 0, e}, {0, 0, -1}, 180},
        {kCubeLetterTextIds[2], "R", {-e, 0, 0}, {1, 0, 0}, 90},
        {kCubeLetterTextIds[3], "L", {e, 0, 0}, {-1, 0, 0}, -90},
        {kCubeLetterTextIds[4], "U", {0, -e, 0}, {0, 1, 0}, 0},
        {kCubeLetterTextIds[5], "D", {0, e, 0}, {0, -1, 0}, 180},
    };
    for (const TLetter& l : letters) {
        const TPoint3D p = InObjectCoordinates(l.Point, l.Extrusion);
        std::string text = "\\fArial|b1|i0|c0|p34;";
        // The English letter is handed over along with the text id, as the text to use in place of
        // a language text.
        text += GetRes(l.TextId, l.Letter);
        texts.Entities()
            ->AddMText(1, 1.0, 0, l.Extrusion, 0, l.Rotation, p, p, text, "", 1.25, 1000.0, 1.0, 1.0, 1.0, 0,
                       5, 0, 0)
            ->EnableLightning(false);
    }
    struct TFace {
        const char* Name;
        int SortOrder;
        int Axis;
        double Side;
        std::int16_t Color;
    };
    // Axis and Side place a face at -1 or 1 on one coordinate. They must agree with the letters
    // above: the right face at x = -1 lies under the letter at x = -1.01.
    const TFace faces[] = {
        {"Cube Front", kCubeFront, 2, -1, 254}, {"Cube Back", kCubeBack, 2, 1, 254},
        {"Cube Left", kCubeLeft, 0, 1, 253},    {"Cube Right", kCubeRight, 0, -1, 253},
        {"Cube Top", kCubeTop, 1, -1, 255},     {"Cube Bottom", kCubeBottom, 1, 1, 255},
    };
    for (const TFace& f : faces) {
        TUniversalCADObject& c = NewPickablePart(group, f.Name, f.SortOrder);
        // The corners go round the face, so that the first and the third are opposite.
        const double square[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        TPoint3D corners[4];
        for (int i = 0; i < 4; ++i) {
            double v[3];
            // For the front face, axis 2 and side -1, the corners are (-1, -1, -1), (1, -1, -1),
            // (1, 1, -1) and (-1, 1, -1). FangHandled takes the middle of the first and third, (0,
            // 0, -1), as the face's centre.
            v[f.Axis] = f.Side;
            v[(f.Axis + 1) % 3] = square[i][0];
            v[(f.Axis + 2) % 3] = square[i][1];
            corners[i] = TPoint3D{v[0], v[1], v[2]};
        }
        doc.CurrentColIndex = f.Color;
        T3DFace_* face =
            c.Entities()->Add3DFace(1, 1.0, kUnitZ, 0, corners[0], corners[1], corners[2], corners[3], 0);
        face->SetVXFlag(7);
        face->EnableLightning(false);
    }
    doc.CurrentColIndex = 7;
}

void TAdditionalGraphics::BuildAxes() {
    TCAD_Document& doc = *fDocumentAxes;
    TUniversalCADObject& group = doc.CurrentFloor->ChildList()->NewGroup("Axes");
    group.SetShellFang(false);
    TUniversalCADObject& arrows = group.ChildList()->NewConstruction("Axes Arrows");
    arrows.SetShellFang(false);
    struct TAxis {
        TPoint3D Direction;
        std::int16_t ArrowColor, TextColor;
        const char* Letter;
    };
    // The directions are negative because of how AxesMatrix places them. Under an unturned view
    // its half turn about z sends (-1, 0, 0) to the right and (0, -1, 0) upwards, while (0, 0, -1)
    // keeps the smaller depth and so points at the viewer.
    const TAxis axes[] = {{{-1, 0, 0}, 242, 16, "x"}, {{0, -1, 0}, 92, 86, "y"}, {{0, 0, -1}, 172, 166, "z"}};
    for (const TAxis& a : axes) {
        doc.CurrentColIndex = a.ArrowColor;
        TArrow_* arrow =
            arrows.Entities()->AddArrow(1, 1.0, 0, a.Direction, 16, 0.1, 0.2, 0.8, 2.5, TPoint3D{});
        arrow->EnableLightning(false);
    }
    TUniversalCADObject& texts = group.ChildList()->NewConstruction("Axes Texts");
    texts.SetShellFang(false);
    for (const TAxis& a : axes) {
        doc.CurrentColIndex = a.TextColor;
        // The letter is centred on its axis, 3.8 units from the origin. Its starting angle of 180
        // degrees cancels the half turn, like the extra angle in ChangeTextAlignmentAxes.
        const TPoint3D p = a.Direction.Scale(3.8);
        TMText_* text = texts.Entities()->AddMText(1, 1.0, 0, kUnitZ, 0, 180, p, p,
                                                   std::string("\\fArial|b0|i0|c0|p34;") + a.Letter, "", 1,
                                                   1000.0, 1.0, 1.0, 1.0, 0, 5, 0, 0);
        text->EnableLightning(false);
    }
}

void TAdditionalGraphics::Enable(bool aShowCube, double aAngle, bool aShowAxes, double aTranslateFactorAxes,
                                 double aScaleFactorAxes) {
    fShowCube = aShowCube;
    FAngle = aAngle;
    fShowAxes = aShowAxes;
    fTranslateFactorAxes = aTranslateFactorAxes;
    fScaleFactorAxes = aScaleFactorAxes;
    if (fShowCube || fShowAxes) {
        // Replaces whatever handler OnClick held, so a caller's own handler has to be set after
        // Enable and again after each later call that shows a symbol.
        OnClick = [this](int aSortOrder) { CubeClicked(aSortOrder); };
        FCad_Document.OnAfterRender = [this](TRenderContextInfo& rci, bool, bool) {
            // The view is looked up at every frame, so the symbols follow its present rotation;
            // without a view they are drawn unturned.
            const TCAD_View* view = FCad_Document.CADView();
            Render(rci, view ? view->GetCurrentOCS() : IdentityMatrix);
        };
    } else {
        // The view's own mouse handler stays: the overlay never takes the document's mouse.
        FCad_Document.OnAfterRender = nullptr;
    }
}

void TAdditionalGraphics::SetDirection(const TPoint3D& aValue) {
    fDirection = UnitOr(aValue, kUnitZ);
    // The new direction is kept exactly and the up vector gives way. If the two are parallel, as
    // for direction (0, 1, 0) with up (0, 1, 0), SideVector supplies (-1, 0, 0) and the up vector
    // becomes (0, 0, -1).
    fUpVector = SideVector(fDirection, fUpVector).Cross(fDirection).Normalize();
}

void TAdditionalGraphics::SetUpVector(const TPoint3D& aValue) {
    fUpVector = UnitOr(aValue, TPoint3D{0, 1, 0});
    // The mirror case: here the up vector is kept and the direction is made perpendicular to it.
    // When both are set, the later call decides which one holds exactly.
    fDirection = fUpVector.Cross(SideVector(fDirection, fUpVector)).Normalize();
}

Matrix TAdditionalGraphics::AxesMatrix(int aWidth, int aHeight, const Matrix& aViewMatrix) const {
    const double w = aWidth, h = aHeight;
    const double f = fTranslateFactorAxes, s = fScaleFactorAxes;
    // Device coordinates span 2 over the window, so one overlay unit of 15 pixels is 30 / w. For w
    // = 600 and f = 1 the origin lies at 2.75 * 0.05 - 1 = -0.8625, which is 41.25 pixels from the
    // left edge. Width and height must be above zero; Render checks this before it calls.
    const Matrix translate = Translation(2.75 * f * 30 / w - 1, 2.75 * f * 30 / h - 1, 0);
    const Matrix scale = Scaling(30 / w * s, 30 / h * s, 0.1 * s);
    const Matrix turn = TMatrixUtils::RotateMatrix(kPi, kUnitZ);
    // Row vectors: the view's rotation first, the window placement last.
    return RotationOf(aViewMatrix).MatrixMultiply(turn).MatrixMultiply(scale).MatrixMultiply(translate);
}

Matrix TAdditionalGraphics::CubeMatrix(int aWidth, int aHeight, const Matrix& aViewMatrix) const {
    const double w = aWidth, h = aHeight;
    const Matrix translate = Translation(1 - 2.75 * 30 / w, 1 - 2.75 * 30 / h, 0);
    // The depth factor does not depend on the window. It flattens the cube so that it fits the
    // visible depth from -1 to 1: the ring's outer corners, about 2.7 units from the centre, reach
    // 0.27 at most.
    const Matrix scale = Scaling(30 / w, 30 / h, 0.1);
    const Matrix turn = TMatrixUtils::RotateMatrix(kPi, kUnitZ);
    const TPoint3D left = LeftVector();
    Matrix own = IdentityMatrix;
    // Each row is where one of the cube's own axes goes: x to the left vector, y to up, z to the
    // direction. This is a pure rotation only because the setters keep the vectors unit and
    // perpendicular; with the default vectors it is the identity.
    const TPoint3D rows[3] = {left, fUpVector, fDirection};
    for (int r = 0; r < 3; ++r) {
        own.val[r][0] = rows[r].x;
        own.val[r][1] = rows[r].y;
        own.val[r][2] = rows[r].z;
    }
    return own.MatrixMultiply(RotationOf(aViewMatrix))
        .MatrixMultiply(turn)
        .MatrixMultiply(scale)
        .MatrixMultiply(translate);
}

void TAdditionalGraphics::Render(TRenderContextInfo& aRci, const Matrix& aViewMatrix) {
    // A size of zero would divide by zero in the matrices, and RenderDocument uses GL without a
    // further check.
    if (!aRci.GL || aRci.viewPortWidth <= 0 || aRci.viewPortHeight <= 0) return;
    if (fShowCube) {
        const Matrix m = CubeMatrix(aRci.viewPortWidth, aRci.viewPortHeight, aViewMatrix);
        // Kept for picking: the symbol is drawn with this matrix and no projection.
        fModelviewMatrixD = m;
        // The double matrices serve ProjectCubePoint and the float one FrontMostCandidate. They
        // must be stored together, or the parts found and the part chosen would belong to
        // different frames.
        fModelviewMatrixF = MatrixToGLMatrix(m);
        fProjectionMatrixD = IdentityMatrix;
        fProjectionMatrixF = MatrixToGLMatrix(IdentityMatrix);
        fViewport = {0, 0, aRci.viewPortWidth, aRci.viewPortHeight};
        RenderDocument(aRci, *fDocumentCube, m);
    }
    if (fShowAxes)
        RenderDocument(aRci, *fDocumentAxes,
                       AxesMatrix(aRci.viewPortWidth, aRci.viewPortHeight, aViewMatrix));
}

void TAdditionalGraphics::RenderDocument(TRenderContextInfo& aRci, TCAD_Document& aDocument,
                                         const Matrix& aMatrix) {
    TGLFacade& gl = *aRci.GL;
    // Both matrix stacks are saved and loaded with the identity, so that the drawing's camera has
    // no effect on the symbol, and both are restored at the end. Each push needs its pop on the
    // same stack, hence the switches of the matrix mode.
    gl.MatrixMode(GL_MODELVIEW);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.MatrixMode(GL_PROJECTION);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.MatrixMode(GL_MODELVIEW);
    // Copying row by row needs no transposition: OpenGL reads columns and multiplies column
    // vectors, which comes to the same as rows with row vectors. The offset in row 3 lands in
    // m[12] to m[14], where OpenGL expects it.
    float m[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r * 4 + c] = static_cast<float>(aMatrix.val[r][c]);
    gl.MultMatrixf(m);
    gl.Enable(GL_LIGHTING);
    gl.Enable(GL_DEPTH_TEST);
    // The symbol lies over the drawing, whatever the drawing's depth there.
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    if (aRci.GLStates) aRci.GLStates->Reset();
    aDocument.Render(aRci, true, true);
    gl.MatrixMode(GL_PROJECTION);
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
    gl.PopMatrix();
}

// ---- picking the cube ------------------------------------------------------------------------

TPoint TAdditionalGraphics::ProjectCubePoint(const TPoint3D& aPoint, pMatrix aMatrix) const {
    // Without an entity matrix the point already counts as one of the cube document.
    const TPoint3D world = aMatrix ? TransformPointHomogeneous(aPoint, *aMatrix) : aPoint;
    // As the drawing did: modelview, then projection, then the viewport.
    const TPoint3D ndc =
        TransformPointHomogeneous(world, fModelviewMatrixD.MatrixMultiply(fProjectionMatrixD));
    const double x = fViewport[0] + (ndc.x + 1) * fViewport[2] / 2;
    const double y = fViewport[1] + (ndc.y + 1) * fViewport[3] / 2;
    // OpenGL counts y from the bottom, the window from the top. In a window of 600 by 400 the
    // cube's centre projects to x = 558.75 and y = 358.75, giving the point (559, 41).
    return TPoint{RoundToInt(x), fViewport[3] - RoundToInt(y)};
}

bool TAdditionalGraphics::FangMouseOver(int aX, int aY) {
    // Nothing to pick before the cube was drawn: its matrices are not known yet.
    if (!fShowCube || fViewport[2] <= 0 || fViewport[3] <= 0) return false;
    TCAD_Fang& fang = fDocumentCube->FangControl();
    fang.SearchForConstr_FromCAD(
        true, [this](const TPoint3D& p, pMatrix m) { return ProjectCubePoint(p, m); }, IdentityMatrix,
        TPoint{aX, aY});
    return !fang.SelectedConstr().empty();
}

bool TAdditionalGraphics::FangHandled() {
    if (!fShowCube) return false;
    // A reference, so the assignments below change the fang control's own pick and not a copy.
    std::vector<int>& selected = fDocumentCube->FangControl().SelectedConstr();
    std::vector<TCubePickCandidate> candidates;
    std::vector<int> ids;
    for (const int id : selected) {
        const TUniversalCADObject* c = fDocumentCube->Floors.SearchObjectByID(id, false);
        // An id that no longer finds its construction is left out of both lists, which keeps
        // candidates and ids at matching indices.
        if (!c) continue;
        TPoint3D point{};
        const TCAD_EntityList* list = c->Entities();
        const TCAD_Entity* first = list && list->Count() > 0 ? list->GetItem(0) : nullptr;
        if (const auto* face = dynamic_cast<const T3DFace_*>(first)) {
            // A face is judged by its centre. A ring segment has no such simple point and uses its
            // first vertex, taken back to the world with its elevation. Anything else keeps the
            // origin, the cube's centre.
            point = face->P(0).Add(face->P(2)).Scale(0.5);
        } else if (const auto* poly = dynamic_cast<const TLWPolyline_*>(first)) {
            if (poly->VertexList().Count() > 0) {
                const TVXVertex& v = poly->VertexList().Items(0);
                point = TPoint3D{v.X(), v.Y(), poly->Flag38()}.FromOcsToWcs(poly->Extrusion());
            }
        }
        candidates.push_back({c->SortOrder(), point});
        ids.push_back(id);
    }
    const int best = FrontMostCandidate(candidates, fModelviewMatrixF);
    if (best < 0) {
        selected.clear();
        return false;
    }
    const auto i = static_cast<std::size_t>(best);
    // The pick is narrowed to one part before the handler runs. The result is true even if no
    // handler is set.
    selected = {ids[i]};
    if (OnClick) OnClick(candidates[i].SortOrder);
    return true;
}

// ---- turning the view ------------------------------------------------------------------------

void TAdditionalGraphics::ChangeTextAlignmentAxes() {
    const TCAD_View* view = FCad_Document.CADView();
    // The symbol is drawn turned by 180 degrees about the depth axis: its texts are turned back.
    TurnTextsTowardsViewer(*fDocumentAxes, TextFacing(view ? view->GetCurrentOCS() : IdentityMatrix), 180);
}

void TAdditionalGraphics::CubeClicked(int aSortOrder) {
    TCAD_View* view = FCad_Document.CADView();
    if (const std::optional<TCubeTurn> turn = CubeTurn(aSortOrder, fUpVector, fDirection)) {
        // The turns of CubeTurn are measured from the front, so the reset has to come first;
        // turning first would lose the turn in the reset.
        if (OnRotateToFront) OnRotateToFront();
        if (turn->Rotation && view) view->TurnScene(*turn->Rotation);
        // The base angle given to Enable is the starting point: with 30 degrees a click on the top
        // face gives 30 - 90 = -60.
        FCad_Document.ZoomControl().RotateNewCurrentAngle1 = FAngle + turn->LimitedAngle;
    }
    // Text alignment reads the view's matrix and so must follow the turn. It also runs for an
    // unknown part, as does the zoom below.
    ChangeTextAlignmentAxes();
    // The drawing's own texts are drawn without the symbol's half turn.
    TurnTextsTowardsViewer(FCad_Document, TextFacing(view ? view->GetCurrentOCS() : IdentityMatrix), 0);
    if (OnZoomCubeZoom) OnZoomCubeZoom();
}

void TAdditionalGraphics::ZoomAll() {
    FCad_Document.ZoomControl().Zoom_Alles();
    // A perspective camera fits from where the first fit left it.
    if (const TCAD_View* view = FCad_Document.CADView();
        view && view->ClientAreaCamera.CameraStyle == csPerspective)
        FCad_Document.ZoomControl().Zoom_Alles();
}

}  // namespace pzw
