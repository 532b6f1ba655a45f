/*
 * Shows the model space through a rectangular or boundary-shaped window and answers selection and
 * extent queries for it. Drawing follows a fixed order: the clip area goes into the stencil
 * buffer, the document's floors are drawn through the view matrix where the stencil is set, and a
 * frame follows if no clip boundary was found. The boundary is held only as a handle and looked up
 * in the document on use, so drawing, selection and extents all depend on that lookup succeeding.
 */
#include "cad/viewport.h"

#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/hatch.h"
#include "cad/lwpolyline.h"
#include "cad/spline.h"
#include "geometry/cube_points.h"

namespace pzw {

namespace {
// True while a viewport draws the model space: a viewport placed in the model space is not drawn
// inside a viewport (itself or another), whose stencil area it would clear.
thread_local bool tDrawingModelSpace = false;
}  // namespace

// Centred on the origin, because OCS_WCS adds FCenter; callers must apply that matrix to get world
// positions.
TPointList TViewport_::FrameCorners() const {
    const double w = FWidth / 2, h = FHeight / 2;
    return TPointList{{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
}

// FViewHeight must not be zero, as it divides the scale; DoRender checks this before calling.
Matrix TViewport_::GetViewportModelMatrix() const {
    Matrix r = IdentityMatrix;
    // For a view along +Z the cross product below would be zero and give no x axis, so the
    // identity is kept.
    if (!IsSamePoint(FViewDir, TPoint3D{0, 0, 1}, 1e-10)) {
        const TPoint3D v = FViewDir.Normalize();
        // Builds a right-handed view basis with world Z upwards. A direction of (1,0,0) gives x =
        // (0,1,0) and y = (0,0,1).
        const TPoint3D x = TPoint3D{0, 0, 1}.Cross(FViewDir).Normalize();
        const TPoint3D y = FViewDir.Cross(x).Normalize();
        r = TMatrixUtilsLegacy::CreateTransformation(x, y, v);
    }
    // With row vectors the leftmost factor acts first, so the order of this chain matters. The
    // twist turns about FCenter, hence the shift by -FCenter before it and by FCenter after it.
    // The scale comes last: a frame 200 high showing a view height of 50 enlarges by 4.
    return r.MatrixMultiply(TMatrixUtils::TranslateMatrix(FViewTarget))
        .MatrixMultiply(TMatrixUtils::TranslateMatrix(TPoint3D{-FViewCenter.x, -FViewCenter.y, 0}))
        .MatrixMultiply(TMatrixUtils::TranslateMatrix(FCenter.Negate()))
        .MatrixMultiply(TMatrixUtils::RotateMatrix(-FViewTwist, TPoint3D{0, 0, 1}))
        .MatrixMultiply(TMatrixUtils::TranslateMatrix(FCenter))
        .MatrixMultiply(TMatrixUtils::ScaleMatrix(FHeight / FViewHeight));
}

TCAD_Entity* TViewport_::ClipBoundary() const {
    if (FClipboundobjecthandle.empty()) return nullptr;
    const TCAD_Document* doc = Document();
    if (!doc) return nullptr;
    if (TCAD_Entity* e = doc->Floors.GetEntityByHandle(FClipboundobjecthandle, false)) return e;
    for (int i = 0; i < doc->PaperSpaces.Count(); ++i) {
        if (TCAD_Entity* e = doc->PaperSpaces.Get(i)->GetEntityByHandle(FClipboundobjecthandle)) return e;
    }
    return nullptr;
}

void TViewport_::RebuildOCS_WCS() {
    // The base goes first because its matrix is then overwritten with the plain translation.
    // FOCS_WCS must point to a matrix by that time.
    TCAD_Entity::RebuildOCS_WCS();
    *FOCS_WCS = IdentityMatrix.MatrixMultiply(TMatrixUtils::TranslateMatrix(FCenter));
}

void TViewport_::RebuildExtents() {
    if (TCAD_Entity* boundary = ClipBoundary()) {
        TPoint3D eMax = FMaxExtent, eMin = FMinExtent;
        // If the boundary reports no extents, the viewport's own are left as they were.
        if (boundary->Max_Min_Extents(eMax, eMin)) {
            ExtendExtents(eMax);
            ExtendExtents(eMin);
        }
    } else {
        const Matrix& m = OCS_WCS();
        // A 40 x 20 frame centred at (100, 50) extends the box to (80, 40) and (120, 60).
        for (const TPoint3D& p : FrameCorners()) ExtendExtents(TransformPointHomogeneous(p, m));
    }
    // Cleared on both paths, including when the boundary supplied nothing.
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

// Copies the viewport's own fields only; AssignEntity has the base class copy the rest. A field
// added to the class must be added here too, or assignment will drop it.
void TViewport_::CopyOwn(const TViewport_& s) {
    FFrozenlayers = s.FFrozenlayers;
    FStackval = s.FStackval;
    FCenter = s.FCenter;
    FWidth = s.FWidth;
    FHeight = s.FHeight;
    FID = s.FID;
    // Only the handle is copied, so source and copy refer to the same boundary entity.
    FClipboundobjecthandle = s.FClipboundobjecthandle;
    FStatusflags = s.FStatusflags;
    FRendermode = s.FRendermode;
    FPlotstylesheetname = s.FPlotstylesheetname;
    FUCSVP = s.FUCSVP;
    FUCSIconAtUCSOrigin = s.FUCSIconAtUCSOrigin;
    FUCSOrg = s.FUCSOrg;
    FUCSXDir = s.FUCSXDir;
    FUCSYDir = s.FUCSYDir;
    FUCSOrthoViewType = s.FUCSOrthoViewType;
    FUCSElevation = s.FUCSElevation;
    FUCSObjectHandle = s.FUCSObjectHandle;
    FBaseUCSObjectHandle = s.FBaseUCSObjectHandle;
    FViewTarget = s.FViewTarget;
    FViewDir = s.FViewDir;
    FViewTwist = s.FViewTwist;
    FViewHeight = s.FViewHeight;
    FViewCenter = s.FViewCenter;
    FViewlenslength = s.FViewlenslength;
    FViewFrontClip = s.FViewFrontClip;
    FViewBackClip = s.FViewBackClip;
    FViewCircleZoom = s.FViewCircleZoom;
    FViewSnapDist = s.FViewSnapDist;
    FViewGridDist = s.FViewGridDist;
    FViewSnapAngle = s.FViewSnapAngle;
    FViewSnapBase = s.FViewSnapBase;
    FName = s.FName;
}

void TViewport_::AssignEntity(const TCAD_Entity& aSource) {
    TCAD_Entity::AssignEntity(aSource);
    // A source of another entity type contributes only its base part.
    if (const auto* source = dynamic_cast<const TViewport_*>(&aSource)) CopyOwn(*source);
}

bool TViewport_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    // A handle that finds no entity makes the viewport unselectable by this test. Drawing differs:
    // there the frame takes over.
    if (!FClipboundobjecthandle.empty()) {
        TCAD_Entity* boundary = ClipBoundary();
        return boundary && boundary->IsInsideRect3D(FCI, RectP1, RectP2);
    }
    return AllPointsInside(PickFrame(FCI), FrameCorners(), RectP1, RectP2);
}

// Tests the rectangular frame even when a clip boundary is named.
bool TViewport_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AnyEdgeTouches(PickFrame(FCI), FrameCorners(), true, RectP1, RectP2);
}

void TViewport_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (TouchesPickSquare(P_, FCI)) ListInResult(FCI, aFangResult);
}

// True means the kind is supported, not that the outline is usable: a polyline with two vertices
// still returns true, so MarkClipArea checks the number of points itself.
bool TViewport_::BoundaryOutline(TCAD_Entity& aBoundary, TPointList& aOutline) {
    aOutline.clear();
    switch (aBoundary.EntityKind()) {
        // The kind number selects the case and the cast confirms the class, so a mismatch returns
        // false instead of reading the wrong type.
        case 3:
        case 8:
            if (const auto* circle = dynamic_cast<const TCircle_*>(&aBoundary)) {
                aOutline = circle->VirtualPoints();
                return true;
            }
            return false;
        case 12:
            if (const auto* poly = dynamic_cast<const TLWPolyline_*>(&aBoundary)) {
                for (int i = 0; i < poly->VertexList().Count(); ++i)
                    aOutline.push_back(poly->VertexList().Items(i).FP);
                return true;
            }
            return false;
        case 13:
            if (const auto* face = dynamic_cast<const T3DFace_*>(&aBoundary)) {
                for (int i = 0; i < 4; ++i) aOutline.push_back(face->P(i));
                return true;
            }
            return false;
        case 19:
            if (auto* spline = dynamic_cast<TSpline_*>(&aBoundary)) {
                aOutline = spline->SplinePoints();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Returning false leaves the stencil as DoRender cleared it, so no area is marked for the model
// space to appear in. Both refusals therefore come before any GL state is changed.
bool TViewport_::MarkClipArea(TRenderContextInfo& rci, TCAD_Entity* aBoundary, const TPoint3D& aOrigin) {
    TGLFacade& gl = *rci.GL;
    TPointList outline;
    if (aBoundary && !BoundaryOutline(*aBoundary, outline)) return false;
    // An outline of fewer than three points has no normal and encloses nothing.
    if (aBoundary && outline.size() < 3) return false;
    // The test passes everywhere and each outcome writes 1, so every pixel covered by the shape is
    // marked.
    gl.StencilFunc(GL_ALWAYS, 1, 1);
    gl.StencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    // With depth testing off, OpenGL does not write depth either, so the mask shape cannot hide
    // the model space drawn after it.
    rci.GLStates->Disable(GL_DEPTH_TEST);
    gl.Color4f(0, 0, 0, 1);
    if (!aBoundary) {
        const double w = FWidth / 2, h = FHeight / 2;
        gl.Begin(GL_QUADS);
        gl.Vertex3d(-w, -h, 0);
        gl.Vertex3d(w, -h, 0);
        gl.Vertex3d(w, h, 0);
        gl.Vertex3d(-w, h, 0);
        gl.End();
        return true;
    }
    // Circles and ellipses give their polygon in their own coordinates, the others in the
    // world's: those are taken into the viewport's.
    const bool own = aBoundary->EntityKind() == 3 || aBoundary->EntityKind() == 8;
    TKonturlistcollection contours;
    TPointList& contour = contours.NewItem();
    // With the origin at (100, 50), a world vertex (110, 60) becomes (10, 10), matching the matrix
    // DoRender has already applied.
    for (const TPoint3D& p : outline) contour.push_back(own ? p : p.Subtract(aOrigin));
    contour.push_back(contour.front());
    // The normal comes from the first three points. The unshifted outline will do, since
    // subtracting an origin does not change differences between points.
    const TPoint3D n = outline[1]
                           .Subtract(outline[0])
                           .Normalize()
                           .Cross(outline[2].Subtract(outline[0]).Normalize())
                           .Normalize();
    // The area is emitted once for each facing. Marking a pixel twice does no harm, because the
    // stencil operation replaces the value instead of counting.
    for (const double side : {1.0, -1.0}) {
        gl.Normal3d(side * n.x, side * n.y, side * n.z);
        for (const TTessPrimitive& primitive : TessellateContours(contours, side * (n.z < 0 ? -1 : 1))) {
            gl.Begin(primitive.Mode);
            for (const auto& v : primitive.Vertices) gl.Vertex3d(v[0], v[1], v[2]);
            gl.End();
        }
    }
    return true;
}

void TViewport_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                          TParentDrawStates aStates) {
    if (FID == 1 || tDrawingModelSpace) return;
    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, aStates);
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    const Matrix& ocs = OCS_WCS();
    MultMatrix(gl, ocs);
    // With row vectors the translation sits in the fourth row, so this is the viewport's centre.
    const TPoint3D origin{ocs.val[3][0], ocs.val[3][1], ocs.val[3][2]};

    // Colour writes are off while the mask is drawn, so its black shape never shows.
    gl.ColorMask(false, false, false, false);
    rci.GLStates->Enable(GL_STENCIL_TEST);
    // Removes the area marked by a previously drawn viewport, which would otherwise let this one's
    // model space show there.
    gl.Clear(GL_STENCIL_BUFFER_BIT);
    TCAD_Entity* boundary = ClipBoundary();
    MarkClipArea(rci, boundary, origin);
    rci.GLStates->Enable(GL_DEPTH_TEST);
    gl.ColorMask(true, true, true, true);
    // From here on only marked pixels are drawn, and KEEP stops the model space from altering the
    // mask.
    gl.StencilFunc(GL_EQUAL, 1, 1);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    TCAD_Document* doc = Document();
    // A view height of 0 has no scale: such a viewport shows no model space.
    if (doc && FViewHeight != 0) {
        TPushedMatrix model(gl);
        MultMatrix(gl, GetViewportModelMatrix());
        tDrawingModelSpace = true;
        // The flag must be reset on an exception as well; left set, it would suppress every later
        // viewport on this thread.
        try {
            doc->Floors.Render(rci, aStates);
        } catch (...) {
            tDrawingModelSpace = false;
            throw;
        }
        tDrawingModelSpace = false;
    }
    // Switched off before the frame, whose lines run along the mask's edge and would be partly cut
    // away.
    rci.GLStates->Disable(GL_STENCIL_TEST);

    // A missing boundary entity also leads here, so the frame drawn matches the rectangle that was
    // used as the mask.
    if (!boundary) {
        // The frame in the viewport's own colour, not in whatever the model space left current.
        ApplyEntityColor(rci);
        const double w = FWidth / 2, h = FHeight / 2;
        // The first corner is repeated at the end so that the fourth segment closes the frame.
        const TPoint3D corners[] = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}};
        for (int i = 0; i < 4; ++i) {
            gl.Begin(GL_LINE_STRIP);
            gl.Vertex3d(corners[i].x, corners[i].y, corners[i].z);
            gl.Vertex3d(corners[i + 1].x, corners[i + 1].y, corners[i + 1].z);
            gl.End();
        }
    }
}

}  // namespace pzw
