/*
 * Keeps a polyline's vertices together with two point lists derived from them: the drawn path and
 * the spline frame. UpdateVirtualPoints rebuilds both from the vertex list and the flag word, and
 * NotifyChange runs it before passing a change on. Extents, drawing, line types and picking read
 * the derived path, while vertex snapping and saving use the vertices themselves. Code that edits
 * vertices must therefore refresh the path, or the polyline is drawn and picked in its old shape.
 * Points stay in object coordinates until a matrix or pick frame maps them.
 */
#include "cad/polyline.h"

#include <algorithm>
#include <cmath>

#include "cad/cad_xml.h"
#include "cad/document.h"
#include "cad/pick_intersections.h"
#include "geometry/entity_utils.h"
#include "geometry/intersections.h"

namespace pzw {

namespace {

void Vertex(TGLFacade& gl, const TPoint3D& p) {
    gl.Vertex3d(p.x, p.y, p.z);
}

// Thickness is added along the object z, so this must be applied before the point goes through
// OCS_WCS.
TPoint3D RaisedPoint(const TPoint3D& p, double aHeight) {
    return TPoint3D{p.x, p.y, p.z + aHeight};
}

}  // namespace

void TPolyline_::SetP1(const TPoint3D& v) {
    if (IsSamePoint(v, FP1, 1e-10)) return;
    FP1 = v;
    Announce();
}

void TPolyline_::AddPoint(const TPoint3D& P) {
    FVertexList.AddPoint(P, 0);
    // The override rebuilds the derived path first, so the new vertex is already in it when the
    // change is passed on.
    NotifyChange(nullptr);
}

// The derived lists are copied along with the vertices and flags they came from, so no rebuild is
// needed. Nothing is announced here.
void TPolyline_::CopyOwn(const TPolyline_& s) {
    FP1 = s.FP1;
    FFlag70 = s.FFlag70;
    FStartWidth = s.FStartWidth;
    FEndWidth = s.FEndWidth;
    FVertexList.Assign(&s.FVertexList);
    FVirtualPoints = s.FVirtualPoints;
    Fsplfrm_pts = s.Fsplfrm_pts;
}

void TPolyline_::UpdateVirtualPoints() {
    FVirtualPoints.clear();
    Fsplfrm_pts.clear();
    const int n = FVertexList.Count();
    const bool fitted = (FFlag70 & (kCurveFit | kSplineFit)) != 0;
    for (int i = 0; i < n; ++i) {
        const TVXVertex& v = FVertexList.Items(i);
        if (!fitted || (v.FFlag70 & kFrameControlPoint) == 0) {
            FVirtualPoints.push_back(v.FP);
            continue;
        }
        // An open fitted polyline keeps its end control points in both lists, so that the path
        // still reaches its ends. With five vertices of which 0, 2 and 4 are control points, the
        // path is 0, 1, 3, 4 and the frame 0, 2, 4; if closed, the path is only 1, 3.
        if ((i == 0 || i == n - 1) && !Closed()) FVirtualPoints.push_back(v.FP);
        Fsplfrm_pts.push_back(v.FP);
    }
}

void TPolyline_::NotifyChange(TGLQMTSceneObject* Sender) {
    UpdateVirtualPoints();
    TCAD_Entity::NotifyChange(Sender);
}

void TPolyline_::RebuildExtents() {
    const Matrix& m = OCS_WCS();
    for (const TPoint3D& p : FVirtualPoints) {
        ExtendExtents(TransformPointAffine(p, m));
        // The raised copy of each point makes the extents cover the top of the thickness as well,
        // and a negative thickness works the same way.
        if (FThickness != 0) ExtendExtents(TransformPointAffine(RaisedPoint(p, FThickness), m));
    }
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

TLTypeGeometry TPolyline_::LTypeGeometry() const {
    TLTypeGeometry g;
    g.Kind = TLTypeGeometry::gkPaths;
    TPointList path = FVirtualPoints;
    // The first point is repeated to give the closing segment a place in the path, unless the path
    // already ends there, which would add a segment of no length.
    if (Closed() && path.size() > 1 && !(path.back() == path.front())) path.push_back(path.front());
    g.Paths = {path};
    g.OCS_WCS = const_cast<TPolyline_*>(this)->OCS_WCS();
    g.GapTextNeedsRoom = true;
    return g;
}

void TPolyline_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    // A dashed polyline leaves before OCS_WCS is applied, since LTypeGeometry supplies that matrix
    // with its paths. It also skips the spline frame and the 3D polyline test below.
    if (TCAD_LType* ltype = DashedLType()) {
        if (FThickness == 0)
            RenderLineTypeEntityList(*ltype, rci, aStates);
        else
            RenderLineTypeStacks(*ltype, rci, aStates);
        return;
    }
    MultMatrix(gl, OCS_WCS());
    const TCAD_Document* doc = Document();
    if ((FFlag70 & kSplineFit) && doc && doc->Globals.SPLFrame == 1 && !Fsplfrm_pts.empty()) {
        gl.Begin(GL_LINE_STRIP);
        for (const TPoint3D& p : Fsplfrm_pts) Vertex(gl, p);
        if (Closed()) Vertex(gl, Fsplfrm_pts.front());
        gl.End();
    }
    // The frame above is drawn whatever the 3D bit says; from here on a polyline without that bit
    // draws nothing.
    if (FVirtualPoints.empty() || (FFlag70 & k3DPolyline) == 0) return;
    auto strip = [&](double aHeight) {
        gl.Begin(GL_LINE_STRIP);
        for (const TPoint3D& p : FVirtualPoints) Vertex(gl, RaisedPoint(p, aHeight));
        if (Closed() && !(FVirtualPoints.back() == FVirtualPoints.front()))
            Vertex(gl, RaisedPoint(FVirtualPoints.front(), aHeight));
        gl.End();
    };
    strip(0);
    if (FThickness == 0) return;
    strip(FThickness);
    // Uprights join the two strips at every path point, so a closed square gets two outlines and
    // four uprights.
    gl.Begin(GL_LINES);
    for (const TPoint3D& p : FVirtualPoints) {
        Vertex(gl, p);
        Vertex(gl, RaisedPoint(p, FThickness));
    }
    gl.End();
}

TCadXmlNode& TPolyline_::SaveToXML(TCadXmlNode& aParent, std::string_view aName) const {
    TCadXmlNode& node = TCAD_Entity::SaveToXML(aParent, aName);
    // Only the source data is written; the drawn path and the frame are left out because
    // LoadFromXML derives them again.
    WriteXMLInt(FFlag70, node, "FFlag70");
    WriteXMLFloat(node, "FStartWidth", FStartWidth);
    WriteXMLFloat(node, "FEndWidth", FEndWidth);
    WriteXMLPoint3D(FP1, node, "FP1");
    WriteXMLVertexList(FVertexList, node, "VertexList");
    return node;
}

bool TPolyline_::LoadFromXML(const TCadXmlNode* aEntityNode) {
    if (!TCAD_Entity::LoadFromXML(aEntityNode)) return false;
    std::string name;
    for (const auto& child : aEntityNode->Children()) {
        const TCadXmlNode* c = child.get();
        if (!GetXMLName(c, name)) continue;
        if (name == "FFlag70") {
            const std::int64_t v = ReadXMLInt(c, 0);
            // A value that does not fit 32 bits becomes 0, meaning no flags, because a plain cast
            // would keep its low bits as arbitrary flags.
            FFlag70 = v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<std::int32_t>(v);
        } else if (name == "FStartWidth") {
            FStartWidth = ReadXMLFloat(c, 0);
        } else if (name == "FEndWidth") {
            FEndWidth = ReadXMLFloat(c, 0);
        } else if (name == "FP1") {
            FP1 = ReadXMLPoint3D(c);
        } else if (name == "VertexList") {
            ReadXMLVertexList(FVertexList, c);
        }
    }
    // Done after the loop because the path depends on both the flag word and the vertices, whose
    // nodes may come in either order.
    UpdateVirtualPoints();
    return true;
}

// ---- snapping and picking ----

bool TPolyline_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AllPointsInside(PickFrame(FCI), FVirtualPoints, RectP1, RectP2);
}

bool TPolyline_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPointList& pts = FVirtualPoints;
    if (pts.size() < 2) return false;
    const TPickFrame pick = PickFrame(FCI);
    auto touches = [&](const TPoint3D& a, const TPoint3D& b) {
        return TCADEntityUtils::IsTouchRect_Line(pick.Map(a), pick.Map(b), RectP1, RectP2);
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        if (touches(pts[i], pts[i + 1])) return true;
        if (FThickness != 0 && touches(pts[i], RaisedPoint(pts[i], FThickness))) return true;
    }
    // The loop above ends at the last point, so the closing segment is tested apart. The size
    // check at the top keeps back() and front() valid.
    return Closed() && touches(pts.back(), pts.front());
}

bool TPolyline_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    const bool thick = FThickness != 0;
    TPointList top;
    if (thick)
        for (const TPoint3D& p : FVirtualPoints) top.push_back(RaisedPoint(p, FThickness));
    // The first of the two closed arguments also asks for more than two points, since two points
    // enclose no area.
    return ExtrudedPathHolds(PickFrame(FCI), FVirtualPoints, top, thick,
                             Closed() && FVirtualPoints.size() > 2, Closed(), aPoint);
}

void TPolyline_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    const int n = FVertexList.Count();
    if (n < 2 || !TouchesPickSquare(P_, FCI)) return;
    ListInResult(FCI, aFangResult);
    const TPickFrame pick = PickFrame(FCI);
    // Reads the vertex list, not the drawn path, so the frame control points of a fitted polyline
    // can be snapped to as well.
    for (int i = 0; i < n; ++i) OfferSnap(pick, P_, aFangResult, kSnapEndPoint, FVertexList.Items(i).FP);
    auto middle = [&](int a, int b) {
        // The middle of the chord is on the segment only when it is straight; with a bulge the arc
        // passes beside it.
        if (FVertexList.Items(a).FBulge == 0)
            OfferSnap(pick, P_, aFangResult, kSnapMidPoint,
                      FVertexList.Items(a).FP.Add(FVertexList.Items(b).FP).Scale(0.5));
    };
    for (int i = 0; i + 1 < n; ++i) middle(i, i + 1);
    if (Closed()) middle(n - 1, 0);
}

bool TPolyline_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    return SnapPieceIntersections(
        P, inx, FCI, aFangResult, false,
        [](const TCAD_Entity& other) { return dynamic_cast<const TPolyline_*>(&other) != nullptr; },
        [&](const TPoint3D& x) {
            // Takes a world crossing back to this polyline's object coordinates, the system its
            // own vertices are stored in; with the world Z as extrusion the two are the same.
            return FExtrusion == TPoint3D{0, 0, 1} ? x : x.FromWcsToOcs(FExtrusion);
        });
}

void TPolyline_::Move_(const TPoint3D& Relativ_dPoint) {
    for (int i = 0; i < FVertexList.Count(); ++i) {
        TPoint3D& p = FVertexList.Items(i).FP;
        // The offset is given in world coordinates, so each vertex goes to the world, is moved and
        // comes back; adding it to the stored point would move a tilted polyline the wrong way.
        p = p.FromOcsToWcs(FExtrusion).Add(Relativ_dPoint).FromWcsToOcs(FExtrusion);
    }
    UpdateVirtualPoints();
    NotifyChange(this);
}

}  // namespace pzw
