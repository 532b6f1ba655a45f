/*
 * Draws four-cornered faces, their thick version and two kinds of mesh through OpenGL, and works
 * out their extents. Corners stay in object coordinates: drawing multiplies by OCS_WCS() first,
 * while the extents pass each point through the same matrix. A flat solid falls back on the plain
 * face's drawing, and a thick one adds side quads and two caps. The grid mesh reads its points by
 * row and column, whereas the polyface mesh first splits its vertex list into points and face
 * records, which must be rebuilt whenever vertices or counts change. Triangles of a filled face
 * are kept until a change notice drops them.
 */
#include "cad/faces.h"

#include <stdexcept>

#include "cad/cad_exchange.h"
#include "cad/document.h"
#include "cad/lwpolyline.h"
#include "geometry/angles.h"
#include "geometry/cube_points.h"

namespace pzw {

namespace {
void FaceVertex(TGLFacade& gl, const TPoint3D& p) {
    gl.Vertex3d(p.x, p.y, p.z);
}
void Normal(TGLFacade& gl, const TPoint3D& n) {
    gl.Normal3d(n.x, n.y, n.z);
}
TCadPoint FaceCad(const TPoint3D& p) {
    return TCadPoint{p.x, p.y, p.z};
}
// A face without a document counts as not filling, so it is drawn as an outline.
bool Fills(const TCAD_Entity& e) {
    const TCAD_Document* doc = e.Document();
    return doc && doc->Globals.Fillmode == 1;
}
}  // namespace

// ---- face ----

T3DFace_::T3DFace_(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4)
    : TCAD_Entity(13), FPolyPoints{p1, p2, p3, p4} {
    FVXFlag |= 3;
}

// An index outside 0 to 3 is ignored silently, and a move within the tolerance announces nothing,
// so neither causes a rebuild.
void T3DFace_::SetP(int i, const TPoint3D& v) {
    if (i < 0 || i > 3 || IsSamePoint(v, FPolyPoints[std::size_t(i)], 1e-10)) return;
    FPolyPoints[std::size_t(i)] = v;
    Announce();
}

// For corners (0,0,0), (2,0,0), (2,2,0), (0,2,0), u is (2,0,0) and v is (0,2,0); their cross
// product (0,0,4) normalizes to (0,0,1). Replacing a collapsed edge by the diagonal to the third
// corner keeps triangles with a repeated corner usable. Directions are normalized before the
// comparison so that edge length plays no part.
TPoint3D T3DFace_::FaceNormal() const {
    const auto& p = FPolyPoints;
    const TPoint3D u = IsSamePoint(p[1], p[0], 1e-10) ? p[2].Subtract(p[0]) : p[1].Subtract(p[0]);
    const TPoint3D v = IsSamePoint(p[3], p[0], 1e-10) ? p[2].Subtract(p[0]) : p[3].Subtract(p[0]);
    if (IsSamePoint(u.NormalizeOrOrigin(), v.NormalizeOrOrigin(), 1e-10)) return TPoint3D{0, 0, 1};
    return u.Cross(v).NormalizeOrOrigin();
}

void T3DFace_::RebuildExtents() {
    const Matrix& m = OCS_WCS();
    for (const TPoint3D& p : FPolyPoints) ExtendExtents(TransformPointAffine(p, m));
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

void T3DFace_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    MultMatrix(gl, OCS_WCS());
    const bool front = (FVXFlag & 1) && Fills(*this);
    const bool back = (FVXFlag & 2) && Fills(*this);
    const TPoint3D n = FaceNormal();
    Normal(gl, n);
    // Triangulation runs only when a side is filled and the kept triangles are stale. The
    // triangles hold indices into FNodes, so both are refilled together.
    if ((front || back) && !FFillValid) {
        FNodes.Clear();
        for (const TPoint3D& p : FPolyPoints) FNodes.AddNode(p);
        FFillTriangles = TriangulatePolygon(FNodes.AsPointList());
        FFillValid = true;
    }
    auto polygon = [&](bool aReversed) {
        gl.Begin(GL_TRIANGLES);
        // The back side reverses each triangle, so indices 0, 1, 2 go out as 2, 1, 0 and the
        // winding agrees with the negated normal.
        for (const auto& t : FFillTriangles)
            for (int k = 0; k < 3; ++k)
                FaceVertex(gl, FNodes.Items(t[std::size_t(aReversed ? 2 - k : k)]).AsVector());
        gl.End();
    };
    // The outline stands in for a missing front fill, so a face with only its back filled gets
    // both the outline and the reversed triangles.
    if (front) {
        polygon(false);
    } else {
        gl.Begin(GL_LINE_LOOP);
        for (const TPoint3D& p : FPolyPoints) FaceVertex(gl, p);
        gl.End();
    }
    if (back) {
        Normal(gl, n.Negate());
        polygon(true);
    }
}

void T3DFace_::NotifyChange(TGLQMTSceneObject* Sender) {
    FFillValid = false;
    TCAD_Entity::NotifyChange(Sender);
}

ICadExchangeEntity* T3DFace_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    const auto& p = FPolyPoints;
    // The last two corners are swapped because a DXF SOLID numbers its corners in a zigzag, while
    // FPolyPoints runs around the edge.
    ICadExchangeEntity& e = aBlock.AddSolid(FaceCad(p[0]), FaceCad(p[1]), FaceCad(p[3]), FaceCad(p[2]));
    WriteExchangeCommon(e);
    return &e;
}

// ---- solid ----

TSolid_::TSolid_(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4,
                 double aThickness)
    : T3DFace_(p1, p2, p3, p4) {
    // The face constructor has already set kind 13, so the solid overwrites it here.
    FEntityKind = 14;
    FThickness = aThickness;
}

// The base corners come from the face's version, which also clears the dirty flag; the shifted
// corners then only widen that box. The shift is made in object coordinates, before the matrix, so
// thickness follows the object's own z axis.
void TSolid_::RebuildExtents() {
    T3DFace_::RebuildExtents();
    if (FThickness == 0) return;
    const Matrix& m = OCS_WCS();
    for (const TPoint3D& p : FPolyPoints) ExtendExtents(TransformPointAffine(p.IncZ(FThickness), m));
}

// Corners arrive in strip order, not around the edge: the strip forms triangles P1 P2 P3 and P2 P3
// P4. When both directions agree there is no plane to take a normal from, and nothing is drawn.
void TSolid_::RenderTopQuad(TRenderContextInfo& rci, const TPoint3D& P1, const TPoint3D& P2,
                            const TPoint3D& P3, const TPoint3D& P4) const {
    const TPoint3D u = IsSamePoint(P2, P1, 1e-10) ? P4.Subtract(P1) : P2.Subtract(P1);
    const TPoint3D v = IsSamePoint(P3, P1, 1e-10) ? P4.Subtract(P1) : P3.Subtract(P1);
    if (u.NormalizeOrOrigin() == v.NormalizeOrOrigin()) return;
    TGLFacade& gl = *rci.GL;
    const TPoint3D n = u.Cross(v).NormalizeOrOrigin();
    // With a material the texture follows the face's first edge.
    const bool textured = !FPrivateBrush.empty() && GetPolygonMode() == GL_FILL;
    if (textured) {
        TexturePlanes(gl, n, VectorAngleInDegree(TPoint3D{u.x, u.y, 0}));
        TextureGeneration(gl, true);
    }
    gl.Begin(GL_TRIANGLE_STRIP);
    Normal(gl, n);
    for (const TPoint3D* p : {&P1, &P2, &P3, &P4}) FaceVertex(gl, *p);
    gl.End();
    if (textured) TextureGeneration(gl, false);
}

void TSolid_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    // This must come before the matrix is multiplied, because the face's BuildList applies
    // OCS_WCS() itself and would otherwise apply it twice.
    if (FThickness == 0) {
        T3DFace_::BuildList(rci, aStates);
        return;
    }
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    MultMatrix(gl, OCS_WCS());
    std::array<TPoint3D, 4> c = FPolyPoints, t;
    for (std::size_t i = 0; i < 4; ++i) t[i] = c[i].IncZ(FThickness);
    // The modulo closes the ring: side 3 joins corner 3 to corner 0.
    for (std::size_t i = 0; i < 4; ++i) DrawThicknessQuad(rci, c[i], c[(i + 1) % 4], false);
    // With negative thickness the shifted corners lie below the base. Swapping makes c the lower
    // cap and t the upper one, so the orders below, which give the two caps opposite normals,
    // still hold.
    if (FThickness < 0) std::swap(c, t);
    RenderTopQuad(rci, c[1], c[0], c[2], c[3]);
    RenderTopQuad(rci, t[0], t[1], t[3], t[2]);
}

// ---- polygon mesh ----

void TCAD_Entity::ExtentsOfMeshPoints(const TPointList& aPoints) {
    if (aPoints.empty()) return;  // no extents: the flag stays
    const Matrix& m = OCS_WCS();
    for (const TPoint3D& p : aPoints) ExtendExtents(TransformPointAffine(p, m));
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

void TPolygon_mesh_::CopyOwn(const TPolygon_mesh_& s) {
    TPolyline_::CopyOwn(s);
    Flag71 = s.Flag71;
    Flag72 = s.Flag72;
    Flag73 = s.Flag73;
    Flag74 = s.Flag74;
    Flag75 = s.Flag75;
}

std::array<int, 2> TPolygon_mesh_::GridSize() const {
    const int m = Flag75 != 0 ? Flag73 : Flag71;
    const int n = Flag75 != 0 ? Flag74 : Flag72;
    // With no surface type, Flag71 = 4 and Flag72 = 3 need 12 points; with 11 the size becomes (0,
    // 0), which keeps the index arithmetic of the drawing inside FVirtualPoints.
    if (m * n > static_cast<int>(FVirtualPoints.size())) return {0, 0};
    return {m, n};
}

void TPolygon_mesh_::RebuildExtents() {
    ExtentsOfMeshPoints(FVirtualPoints);
}

// Needs a column to the right and a row below v, since it may read v + n + 1. The second product
// serves a cell whose points v and v + n coincide, as at a pole; if v and v + 1 coincide, both
// products vanish and the z axis is returned.
TPoint3D TPolygon_mesh_::CellNormal(int v, int n) const {
    const auto P = [&](int i) { return FVirtualPoints[std::size_t(i)]; };
    TPoint3D nrm = P(v + n).Subtract(P(v)).Cross(P(v + 1).Subtract(P(v)));
    if (nrm == TPoint3D{}) nrm = P(v + n + 1).Subtract(P(v + n)).Cross(P(v + 1).Subtract(P(v)));
    if (nrm == TPoint3D{}) return TPoint3D{0, 0, 1};
    return nrm.Normalize();
}

void TPolygon_mesh_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    if (TCAD_LType* ltype = DashedLType()) {
        RenderLineTypeEntityList(*ltype, rci, aStates);
        return;
    }
    MultMatrix(gl, OCS_WCS());
    const auto [m, n] = GridSize();
    if (m == 0 || n == 0) return;
    const auto P = [&](int i) { return FVirtualPoints[std::size_t(i)]; };
    const bool closedM = (FFlag70 & 1) != 0, closedN = (FFlag70 & 32) != 0;
    if (GetPolygonMode() != GL_LINE && (FVXFlag & 1)) {
        // Texture coordinates from the planes in force.
        TextureGeneration(gl, true);
        for (int r = 0; r + 1 < m; ++r) {
            gl.Begin(GL_TRIANGLE_STRIP);
            for (int c = 0; c < n; ++c) {
                const int v = r * n + c;
                // The last column starts no cell, so it keeps the previous normal. With n = 3, row
                // 1 emits the pairs 3/6, 4/7 and 5/8, and a closed N direction repeats 3/6.
                if (c < n - 1) Normal(gl, CellNormal(v, n));
                FaceVertex(gl, P(v));
                FaceVertex(gl, P(v + n));
            }
            if (closedN) {
                FaceVertex(gl, P(r * n));
                FaceVertex(gl, P(r * n + n));
            }
            gl.End();
        }
        if (closedM) {
            gl.Begin(GL_TRIANGLE_STRIP);
            // Joins the last row to the first: with m = 4 and n = 3, v runs from 9 to 11 and v % n
            // gives 0 to 2. The normal is skipped at v = 11, as v + 1 would lie past the grid.
            for (int v = n * (m - 1); v < n * m; ++v) {
                if (v < n * m - 1)
                    Normal(gl, P(v % n).Subtract(P(v)).Cross(P(v + 1).Subtract(P(v))).NormalizeOrOrigin());
                FaceVertex(gl, P(v));
                FaceVertex(gl, P(v % n));
            }
            if (closedN) {
                FaceVertex(gl, P(n * (m - 1)));
                FaceVertex(gl, P(0));
            }
            gl.End();
        }
        TextureGeneration(gl, false);
        return;
    }
    for (int r = 0; r < m; ++r) {
        gl.Begin(GL_LINE_STRIP);
        for (int c = 0; c < n; ++c) FaceVertex(gl, P(r * n + c));
        if (closedN) FaceVertex(gl, P(r * n));
        gl.End();
    }
    for (int c = 0; c < n; ++c) {
        gl.Begin(GL_LINE_STRIP);
        for (int r = 0; r < m; ++r) FaceVertex(gl, P(c + n * r));
        if (closedM) FaceVertex(gl, P(c));
        gl.End();
    }
}

// ---- polyface mesh ----

void TPolyface_mesh_::CopyOwn(const TPolyface_mesh_& s) {
    TPolyline_::CopyOwn(s);
    FPointCount = s.FPointCount;
    FFaceCount = s.FFaceCount;
    // The derived points and faces are copied along with the counts, so the copy matches without
    // another GetVirtualPoints call.
    FVirtualPoints = s.FVirtualPoints;
    FFaceList = s.FFaceList;
}

void TPolyface_mesh_::SetCounts(std::int32_t aPointCount, std::int32_t aFaceCount) {
    // The sum is taken in 64 bits because two large counts, such as 2000000000 each, would
    // overflow 32. Checking before any assignment leaves the mesh unchanged on a throw.
    if (aPointCount < 0 || aFaceCount < 0 || std::int64_t(aPointCount) + aFaceCount > FVertexList.Count())
        throw std::out_of_range("polyface mesh: " + std::to_string(aPointCount) + " points and " +
                                std::to_string(aFaceCount) + " faces need more vertices than the " +
                                std::to_string(FVertexList.Count()) + " it has");
    FPointCount = aPointCount;
    FFaceCount = aFaceCount;
    // The lists are rebuilt first, so they already fit the new counts when the change is
    // announced.
    GetVirtualPoints();
    Announce();
}

void TPolyface_mesh_::GetVirtualPoints() {
    // Counts beyond the vertex list (vertices removed since) shrink to what it holds.
    const int points = std::min(FPointCount, FVertexList.Count());
    // Points take precedence over faces: counts of 8 and 6 on a list of 12 vertices give 8 points
    // and 4 faces. The stored counts themselves are not reduced.
    const int faces = std::min(FFaceCount, FVertexList.Count() - points);
    FVirtualPoints.clear();
    FFaceList.clear();
    for (int i = 0; i < points; ++i) FVirtualPoints.push_back(FVertexList.Items(i).FP);
    for (int i = 0; i < faces; ++i) {
        const TVXVertex& rec = FVertexList.Items(points + i);
        FFaceList.push_back(TPolyFace{{rec.FFlag71, rec.FFlag72, rec.FFlag73, rec.FFlag74}});
    }
}

void TPolyface_mesh_::NotifyChange(TGLQMTSceneObject*) {
    GetVirtualPoints();
}

void TPolyface_mesh_::RebuildExtents() {
    ExtentsOfMeshPoints(FVirtualPoints);
}

void TPolyface_mesh_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    MultMatrix(gl, OCS_WCS());
    const bool textured = !FPrivateBrush.empty() && GetPolygonMode() == GL_FILL;
    // Numbers count from 1; one outside the points stands for the origin.
    const auto P = [&](std::int32_t k) {
        return k >= 1 && k <= static_cast<std::int32_t>(FVirtualPoints.size())
                   ? FVirtualPoints[std::size_t(k - 1)]
                   : TPoint3D{};
    };
    if (textured) TextureGeneration(gl, true);
    for (const TPolyFace& f : FFaceList) {
        const TPoint3D p = P(f.nf[0]), q = P(f.nf[1]), r = P(f.nf[2]);
        if (textured) {
            const TPoint3D n = q.Subtract(p).Cross(r.Subtract(p)).NormalizeOrOrigin();
            // The planes depend on the face's normal, so they are set anew for each face, and
            // before Begin, since OpenGL does not accept such state changes between Begin and End.
            TexturePlanes(gl, n, 0);
            Normal(gl, n);
            gl.Begin(GL_TRIANGLES);
        } else {
            gl.Begin(GL_LINE_LOOP);
        }
        for (const TPoint3D* v : {&p, &q, &r}) FaceVertex(gl, *v);
        gl.End();
    }
    if (textured) TextureGeneration(gl, false);
}

}  // namespace pzw
