#include "cad/viewport.h"

#include "cad/document.h"
#include "geometry/cube_points.h"

namespace pzw {

TPointList TViewport_::FrameCorners() const {
    const double w = FWidth / 2, h = FHeight / 2;
    return TPointList{{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
}

Matrix TViewport_::GetViewportModelMatrix() const {
    Matrix r = IdentityMatrix;
    if (!IsSamePoint(FViewDir, TPoint3D{0, 0, 1}, 1e-10)) {
        const TPoint3D v = FViewDir.Normalize();
        const TPoint3D x = TPoint3D{0, 0, 1}.Cross(FViewDir).Normalize();
        const TPoint3D y = FViewDir.Cross(x).Normalize();
        r = TMatrixUtilsLegacy::CreateTransformation(x, y, v);
    }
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
    TCAD_Entity::RebuildOCS_WCS();
    *FOCS_WCS = IdentityMatrix.MatrixMultiply(TMatrixUtils::TranslateMatrix(FCenter));
}

void TViewport_::RebuildExtents() {
    if (TCAD_Entity* boundary = ClipBoundary()) {
        TPoint3D eMax = FMaxExtent, eMin = FMinExtent;
        if (boundary->Max_Min_Extents(eMax, eMin)) {
            ExtendExtents(eMax);
            ExtendExtents(eMin);
        }
    } else {
        const Matrix& m = OCS_WCS();
        for (const TPoint3D& p : FrameCorners()) ExtendExtents(TransformPointHomogeneous(p, m));
    }
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

void TViewport_::CopyOwn(const TViewport_& s) {
    FFrozenlayers = s.FFrozenlayers;
    FStackval = s.FStackval;
    FCenter = s.FCenter;
    FWidth = s.FWidth;
    FHeight = s.FHeight;
    FID = s.FID;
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
    if (const auto* source = dynamic_cast<const TViewport_*>(&aSource)) CopyOwn(*source);
}

bool TViewport_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    if (!FClipboundobjecthandle.empty()) {
        TCAD_Entity* boundary = ClipBoundary();
        return boundary && boundary->IsInsideRect3D(FCI, RectP1, RectP2);
    }
    return AllPointsInside(PickFrame(FCI), FrameCorners(), RectP1, RectP2);
}

bool TViewport_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AnyEdgeTouches(PickFrame(FCI), FrameCorners(), true, RectP1, RectP2);
}

void TViewport_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (TouchesPickSquare(P_, FCI)) ListInResult(FCI, aFangResult);
}

}  // namespace pzw
