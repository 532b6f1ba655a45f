/*
 * Turns vertices with bulges into a drawable path and keeps two caches that follow from it.
 * UpdateVirtualPoints expands the vertices into FVirtualPoints and marks both caches stale;
 * BuildList then refills FNodes from the path and FFillTriangles from the nodes, in that order,
 * because the triangles index the nodes. The constructor, copying, XML loading and change notices
 * all end in that rebuild. Extents, line-type geometry and drawing read the expanded path, while
 * the DXF and XML writers use the stored vertices. The elevation lives in the object-to-world
 * matrix, not in the points.
 */
#include "cad/lwpolyline.h"

#include <cmath>

#include "cad/cad_exchange.h"
#include "cad/cad_xml.h"
#include "cad/document.h"
#include "geometry/cube_points.h"

namespace pzw {

namespace {
// Twice the signed area of the triangle o, a, b in x and y: positive when the turn is
// counter-clockwise, 0 when the three lie on one line.
double Cross2D(const TPoint3D& o, const TPoint3D& a, const TPoint3D& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Expects a, b, c counter-clockwise. The border counts as inside, so a corner that only touches a
// candidate ear already blocks it.
bool InTriangle(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
    return Cross2D(a, b, p) >= 0 && Cross2D(b, c, p) >= 0 && Cross2D(c, a, p) >= 0;
}
}  // namespace

std::vector<std::array<int, 3>> TriangulatePolygon(const TPointList& aPoints) {
    std::vector<std::array<int, 3>> out;
    int n = static_cast<int>(aPoints.size());
    // A repeated closing point would give an edge of no length, so it is left out; the returned
    // indices still fit the caller's list.
    if (n >= 2 && IsSamePoint(aPoints.front(), aPoints.back(), 1e-10)) --n;
    if (n < 3) return out;
    // The shoelace sum is twice the signed area; only its sign is used. The unit square (0,0),
    // (1,0), (1,1), (0,1) gives 2, so its order is kept.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const TPoint3D& a = aPoints[std::size_t(i)];
        const TPoint3D& b = aPoints[std::size_t((i + 1) % n)];
        area += a.x * b.y - b.x * a.y;
    }
    // Counter-clockwise order of the remaining corners.
    std::vector<int> idx;
    for (int i = 0; i < n; ++i) idx.push_back(area >= 0 ? i : n - 1 - i);
    auto pt = [&](int k) -> const TPoint3D& { return aPoints[std::size_t(idx[std::size_t(k)])]; };
    // Every pass removes one ear; a pass without one means the polygon is not simple.
    std::size_t guard = idx.size() * idx.size() + 8;
    int i = 0;
    // Ear clipping: corner b is cut off when it is convex and no other remaining corner lies in
    // the triangle a, b, c. For the unit square the first turn emits {3, 0, 1} and drops index 0,
    // which leaves {1, 2, 3} as the last triangle. The guard bounds the turns when no ear can be
    // found.
    while (idx.size() > 3 && guard-- > 0) {
        const int m = static_cast<int>(idx.size());
        const int a = (i + m - 1) % m, b = i % m, c = (i + 1) % m;
        bool ear = Cross2D(pt(a), pt(b), pt(c)) > 0;
        for (int k = 0; ear && k < m; ++k)
            if (k != a && k != b && k != c && InTriangle(pt(k), pt(a), pt(b), pt(c))) ear = false;
        if (ear) {
            out.push_back({idx[std::size_t(a)], idx[std::size_t(b)], idx[std::size_t(c)]});
            idx.erase(idx.begin() + b);
            // Cutting b changes the angle of its neighbours, so the search resumes at the one
            // before it.
            i = b == 0 ? 0 : b - 1;
        } else {
            i = (i + 1) % m;
        }
    }
    if (idx.size() == 3) {
        out.push_back({idx[0], idx[1], idx[2]});
        return out;
    }
    // The guard ran out, so the partial result is dropped for a fan around point 0. Five points
    // give {0,1,2}, {0,2,3} and {0,3,4}, in the order of the input.
    out.clear();
    for (int k = 1; k + 1 < n; ++k) out.push_back({0, k, k + 1});
    return out;
}

TLWPolyline_::TLWPolyline_(const TPointList& aPoints, const TBulgeList& aBulges, double aFlag38,
                           double aFlag43, std::int32_t aFlag70)
    : TCAD_Entity(12), FFlag70(aFlag70), FFlag38(aFlag38), FFlag43(aFlag43) {
    for (std::size_t i = 0; i < aPoints.size(); ++i) {
        TVXVertex& v = FVertexList.NewItem();
        v.FP = aPoints[i];
        // The bulge list may be shorter than the point list; the vertices beyond it get straight
        // segments.
        v.FBulge = i < aBulges.size() ? aBulges[i] : 0;
    }
    UpdateVirtualPoints();
}

void TLWPolyline_::CopyOwn(const TLWPolyline_& s) {
    FVertexList.Assign(&s.FVertexList);
    FFlag70 = s.FFlag70;
    FFlag38 = s.FFlag38;
    FFlag43 = s.FFlag43;
    FSegments = s.FSegments;
    // The path is rebuilt rather than copied, after the flags and the segment count, since both go
    // into the expansion.
    UpdateVirtualPoints();
}

// An index out of range changes nothing and announces nothing. The remaining vertices are copied
// to a second list, which then replaces the old one.
void TLWPolyline_::DeletePoint(int i) {
    if (i < 0 || i >= FVertexList.Count()) return;
    TVertexList rest;
    for (int k = 0; k < FVertexList.Count(); ++k)
        if (k != i) {
            const TVXVertex& v = FVertexList.Items(k);
            rest.NewItem() = v;
        }
    FVertexList.Assign(&rest);
    Announce();
}

bool TLWPolyline_::hasBulges() const {
    for (int i = 0; i < FVertexList.Count(); ++i)
        if (FVertexList.Items(i).FBulge != 0) return true;
    return false;
}

// Looks only at the widths of the vertices; the constant width in FFlag43 does not count.
bool TLWPolyline_::hasWidths() const {
    for (int i = 0; i < FVertexList.Count(); ++i)
        if (FVertexList.Items(i).FStartwidth > 0 || FVertexList.Items(i).FEndwidth > 0) return true;
    return false;
}

void TLWPolyline_::UpdateVirtualPoints() {
    FVirtualPoints.clear();
    // Both caches must go stale together with the path, or old triangles would index new nodes.
    // The cast below keeps the low 8 bits of the segment count: 300 becomes 44.
    FFillValid = false;
    FNodesValid = false;
    if (FVertexList.Count() > 0)
        FVirtualPoints = FVertexList.GetPolylinePoints(FFlag70, static_cast<std::uint8_t>(FSegments));
}

void TLWPolyline_::NotifyChange(TGLQMTSceneObject* Sender) {
    // The path comes first, so that the inherited handling already runs with the new one.
    UpdateVirtualPoints();
    TCAD_Entity::NotifyChange(Sender);
}

ICadExchangeEntity* TLWPolyline_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    std::vector<double> xy;
    xy.reserve(std::size_t(FVertexList.Count()) * 2);
    for (int i = 0; i < FVertexList.Count(); ++i) {
        xy.push_back(FVertexList.Items(i).FP.x);
        xy.push_back(FVertexList.Items(i).FP.y);
    }
    ICadExchangeLWPolyline& e = aBlock.AddLightWeightPolyline(xy);
    // Bulges are set by vertex index, so they must follow the same order as the coordinate pairs
    // above.
    for (int i = 0; i < FVertexList.Count(); ++i) e.SetBulge(i, FVertexList.Items(i).FBulge);
    e.SetNormal(TCadPoint{FExtrusion.x, FExtrusion.y, FExtrusion.z});
    SetExchangeLayer(e);
    SetExchangeLinetype(e);
    e.SetThickness(FThickness);
    e.SetElevation(FFlag38);
    e.SetConstantWidth(FFlag43);
    e.SetClosed(Closed());
    e.SetVisible(FVisibility);
    e.SetLinetypeScale(FLineTypScale);
    e.SetColor(FColIndex);
    return &e;
}

TCadXmlNode& TLWPolyline_::SaveToXML(TCadXmlNode& aParent, std::string_view aName) const {
    TCadXmlNode& node = TCAD_Entity::SaveToXML(aParent, aName);
    WriteXMLInt(FFlag70, node, "FFlag70");
    WriteXMLFloat(node, "FFlag38", FFlag38);
    WriteXMLFloat(node, "FFlag43", FFlag43);
    WriteXMLInt(FSegments, node, "FSegments");
    WriteXMLVertexList(FVertexList, node, "VertexList");
    return node;
}

// The child elements may come in any order and a missing one leaves its field as it was, so the
// path is rebuilt only after the loop.
bool TLWPolyline_::LoadFromXML(const TCadXmlNode* aEntityNode) {
    if (!TCAD_Entity::LoadFromXML(aEntityNode)) return false;
    std::string name;
    for (const auto& child : aEntityNode->Children()) {
        const TCadXmlNode* c = child.get();
        if (!GetXMLName(c, name)) continue;
        if (name == "FFlag70" || name == "FSegments") {
            const std::int64_t v = ReadXMLInt(c, 0);
            // A value that does not fit 32 bits is replaced by 0 instead of being cut down.
            const std::int32_t value = v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<std::int32_t>(v);
            (name == "FFlag70" ? FFlag70 : FSegments) = value;
        } else if (name == "FFlag38") {
            FFlag38 = ReadXMLFloat(c, 0);
        } else if (name == "FFlag43") {
            FFlag43 = ReadXMLFloat(c, 0);
        } else if (name == "VertexList") {
            ReadXMLVertexList(FVertexList, c);
        }
    }
    UpdateVirtualPoints();
    return true;
}

// With the elevation in the matrix, all that goes through OCS_WCS() picks it up, and the path and
// nodes stay free of it.
void TLWPolyline_::RebuildOCS_WCS() {
    TCAD_Entity::RebuildOCS_WCS();
    *FOCS_WCS = TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, FFlag38}).MatrixMultiply(*FOCS_WCS);
}

void TLWPolyline_::RebuildExtents() {
    const Matrix& m = OCS_WCS();
    for (const TPoint3D& p : FVirtualPoints) {
        ExtendExtents(TransformPointAffine(p, m));
        // With a thickness the top outline counts too, so each point is taken in twice, the second
        // time raised in object coordinates before the transformation.
        if (FThickness != 0) ExtendExtents(TransformPointAffine(p.IncZ(FThickness), m));
    }
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

TLTypeGeometry TLWPolyline_::LTypeGeometry() const {
    TLTypeGeometry g;
    g.Kind = TLTypeGeometry::gkPaths;
    g.Paths = {FVirtualPoints};
    // OCS_WCS() is not a const method, hence the cast.
    g.OCS_WCS = const_cast<TLWPolyline_*>(this)->OCS_WCS();
    g.GapTextNeedsRoom = true;
    return g;
}

void TLWPolyline_::UpdateNodes() {
    FNodes.Clear();
    for (const TPoint3D& p : FVirtualPoints)
        FNodes.AddNode(TPoint3D{SinglePrecision(p.x), SinglePrecision(p.y), 0});
    // Needs a path with at least one point when the flag says closed; BuildList returns on an
    // empty path before it gets here.
    if (Closed() && !IsSamePoint(FVirtualPoints.back(), FVirtualPoints.front(), 1e-10))
        FNodes.AddNode(FNodes.Items(0).AsVector());
    FNodesValid = true;
}

// Filling relies on FFillTriangles matching the present nodes, which BuildList sees to before it
// passes aFill as true.
void TLWPolyline_::DrawNodeOutline(TGLFacade& gl, bool aFill) const {
    if (!aFill) {
        gl.Begin(GL_LINE_STRIP);
        for (int i = 0; i < FNodes.Count(); ++i) gl.Vertex3d(FNodes.Items(i).X(), FNodes.Items(i).Y(), 0);
        gl.End();
        return;
    }
    // Both faces: the upward one counter-clockwise, the downward one reversed.
    for (const double nz : {1.0, -1.0}) {
        gl.Begin(GL_TRIANGLES);
        gl.Normal3d(0, 0, nz);
        for (const auto& t : FFillTriangles)
            for (int k = 0; k < 3; ++k) {
                // The downward face takes the corners backwards: {3, 0, 1} is sent as 1, 0, 3, so
                // its winding agrees with its normal.
                const TPoint3D& p = FNodes.Items(t[std::size_t(nz > 0 ? k : 2 - k)]).AsVector();
                gl.Vertex3d(p.x, p.y, 0);
            }
        gl.End();
    }
}

void TLWPolyline_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    // A dashed line type is drawn before the object matrix is applied, because LTypeGeometry
    // carries that matrix itself.
    if (TCAD_LType* ltype = DashedLType()) {
        RenderLineTypeEntityList(*ltype, rci, aStates);
        return;
    }
    const TGLMatrixf m = MatrixToGLMatrix(OCS_WCS());
    gl.MultMatrixf(&m[0][0]);
    const bool lineMode = GetPolygonMode() == GL_LINE;
    // Bit 1 fills the top, bit 2 the bottom and bit 4 draws the walls; in line mode all three are
    // off.
    const bool fillTop = !lineMode && (FVXFlag & 1) != 0;
    const bool fillBottom = !lineMode && (FVXFlag & 2) != 0;
    const bool band = !lineMode && (FVXFlag & 4) != 0;
    if (FVirtualPoints.empty()) return;
    if (!FNodesValid) UpdateNodes();
    // Coinciding ends count as closed even without the flag, but two points or fewer enclose
    // nothing to fill.
    const bool closedPath = (Closed() || IsSamePoint(FVirtualPoints.back(), FVirtualPoints.front(), 1e-10)) &&
                            FVirtualPoints.size() > 2;
    if ((fillTop || fillBottom) && closedPath && !FFillValid) {
        FFillTriangles = TriangulatePolygon(FNodes.AsPointList());
        FFillValid = true;
    }
    if (FThickness == 0) {
        // Without a thickness there is one flat shape, so either fill bit is enough to fill it
        // from both sides.
        DrawNodeOutline(gl, closedPath && (fillTop || fillBottom));
        return;
    }
    const std::size_t n = FVirtualPoints.size();
    if (band) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const TPoint3D &a = FVirtualPoints[i], &b = FVirtualPoints[i + 1];
            // An edge between equal points has no direction and gets no wall.
            if (a == b) continue;
            DrawThicknessBand(rci, a, b, false);
            DrawThicknessBand(rci, a, b, true);
        }
        // The closing wall is added only where the path does not already end on its first point.
        if (Closed() && n > 2 && !(FVirtualPoints.back() == FVirtualPoints.front())) {
            DrawThicknessBand(rci, FVirtualPoints.back(), FVirtualPoints.front(), false);
            DrawThicknessBand(rci, FVirtualPoints.back(), FVirtualPoints.front(), true);
        }
        // The current texture coordinate is GL state that lasts, and the faces below set none of
        // their own.
        gl.TexCoord2d(0, 0);
    } else {
        gl.Begin(GL_LINES);
        for (const TPoint3D& p : FVirtualPoints) {
            gl.Vertex3d(p.x, p.y, p.z);
            gl.Vertex3d(p.x, p.y, FThickness);
        }
        gl.End();
        // Outlines between bottom and top: with FStacks 4 and thickness 10 they lie at 2.5, 5 and
        // 7.5. The loop leaves out 0 and 10, which the faces below cover.
        for (int k = 1; k < FStacks; ++k) {
            gl.PushMatrix();
            const TGLMatrixf t =
                MatrixToGLMatrix(TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, k * FThickness / FStacks}));
            gl.MultMatrixf(&t[0][0]);
            DrawNodeOutline(gl, false);
            gl.PopMatrix();
        }
    }
    if (!closedPath) return;
    DrawNodeOutline(gl, fillBottom);
    gl.PushMatrix();
    const TGLMatrixf top = MatrixToGLMatrix(TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, FThickness}));
    gl.MultMatrixf(&top[0][0]);
    DrawNodeOutline(gl, fillTop);
    gl.PopMatrix();
}

}  // namespace pzw
