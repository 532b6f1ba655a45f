/*
 * Turns the boundary paths of a hatch into point contours, and these into filled polygons or into
 * the clipped lines, dashes and dots of a pattern. NotifyChange and ParentListChanged drive the
 * work: contours first, then the pattern pieces, which are cut against those contours. Contour j
 * belongs to path j, and the solid fill, the extents and the point test read the contours instead
 * of evaluating the edges again. Pattern pieces are made when something changes and merely drawn
 * by BuildList, while a solid fill is tessellated during each BuildList. Contours, pieces and
 * pattern data lie in the hatch's own plane, and OCS_WCS takes them to the world.
 */
#include "cad/hatch.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "cad/cad_exchange.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/lwpolyline.h"
#include "geometry/angles.h"
#include "geometry/entity_utils.h"
#include "geometry/intersections.h"
#include "geometry/point_utils.h"

namespace pzw {

namespace {

constexpr double kTwoPiValue = 6.283185307179586;
constexpr double kDegPerRad = 57.29577951308232;

// The reverse order serves clockwise edges, whose points are computed counter-clockwise, and holes
// that must run against their outer contour.
void Append(TPointList& aTarget, const TPointList& aPoints, bool aForward) {
    if (aForward)
        aTarget.insert(aTarget.end(), aPoints.begin(), aPoints.end());
    else
        aTarget.insert(aTarget.end(), aPoints.rbegin(), aPoints.rend());
}

// The arc's angles as the contour runs: counter-clockwise edges as stored, the others mirrored.
void EdgeAngles(const TArc_& aArc, double& aStart, double& aEnd) {
    if (aArc.VXFlag() & kHatchCounterClockwiseEdge) {
        aStart = aArc.StartAngle();
        aEnd = aArc.EndAngle();
    } else {
        // Mirroring swaps the two ends so that the span stays positive: 30 to 90 degrees becomes
        // 270 to 330 degrees. The caller then appends the points in reverse, so the contour runs
        // from 330 down to 270.
        aStart = kTwoPiValue - aArc.EndAngle();
        aEnd = kTwoPiValue - aArc.StartAngle();
    }
}

// ---- tessellation ----

struct TTessState {
    std::vector<TTessPrimitive> Primitives;
    // Vertex and combine data stay at their place until the tessellation ends.
    std::deque<std::array<float, 3>> Pool;
    std::deque<std::array<double, 3>> Coordinates;
};

void TessBegin(GLenum aMode, void* aData) {
    static_cast<TTessState*>(aData)->Primitives.push_back(TTessPrimitive{aMode, {}});
}

// Copies the vertex out of the pool, so the finished primitives do not depend on the pool that
// dies with the state.
void TessVertex(void* aVertex, void* aData) {
    auto& s = *static_cast<TTessState*>(aData);
    if (!s.Primitives.empty())
        s.Primitives.back().Vertices.push_back(*static_cast<std::array<float, 3>*>(aVertex));
}

void TessEnd(void*) {}

void TessError(GLenum, void*) {}

// Called where contours cross or points merge and a new vertex is needed. Only the position counts
// here, so the neighbours and weights go unused. GLU keeps the returned pointer and hands it to
// TessVertex later, which is why the vertex goes into the deque: its elements keep their address
// when it grows.
void TessCombine(GLdouble aCoords[3], void* /*aVertexData*/[4], GLfloat /*aWeights*/[4], void** aOut,
                 void* aData) {
    auto& s = *static_cast<TTessState*>(aData);
    s.Pool.push_back(
        {static_cast<float>(aCoords[0]), static_cast<float>(aCoords[1]), static_cast<float>(aCoords[2])});
    *aOut = s.Pool.back().data();
}

}  // namespace

std::size_t TKonturlistcollection::CountElements() const {
    std::size_t n = 0;
    for (const auto& c : FItems) n += c->size();
    return n;
}

// Each list sits behind its own pointer, so the returned reference stays valid when further items
// are added.
TPointList& TKonturlistcollection::NewItem() {
    FItems.push_back(std::make_unique<TPointList>());
    return *FItems.back();
}

// Gives the primitives for one facing: aNormalZ of 1 or -1 sets the side from which the triangles
// run counter-clockwise. The result is empty when GLU cannot make a tessellator.
std::vector<TTessPrimitive> TessellateContours(const TKonturlistcollection& aContours, double aNormalZ) {
    TTessState state;
    GLUtesselator* tess = gluNewTess();
    if (!tess) return {};
    using TCallback = _GLUfuncptr;
    // The _DATA variants pass along the pointer given to gluTessBeginPolygon, which is how the
    // callbacks reach this call's state without globals. The casts hide the signatures from the
    // compiler, so each function must match its callback kind by hand.
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TCallback>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TCallback>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TCallback>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TCallback>(&TessError));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TCallback>(&TessCombine));
    // With the odd rule a point is filled when an odd number of contours surround it: a hole in an
    // outer contour has two and stays empty, an island in the hole has three and is filled. The
    // direction of the contours does not matter.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0, 0, aNormalZ);
    gluTessBeginPolygon(tess, &state);
    for (int i = 0; i < aContours.Count(); ++i) {
        const TPointList& contour = aContours.Items(i);
        if (contour.empty()) continue;
        gluTessBeginContour(tess);
        for (const TPoint3D& p : contour) {
            state.Pool.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
            // The coordinates are read back from the floats, so that the tessellator decides with
            // exactly the values that are drawn later.
            state.Coordinates.push_back({state.Pool.back()[0], state.Pool.back()[1], state.Pool.back()[2]});
            gluTessVertex(tess, state.Coordinates.back().data(), state.Pool.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return std::move(state.Primitives);
}

// ---- hatch ----

THatch_::THatch_(const std::string& aName, std::uint8_t aSolidFill, double aAngle, const TPoint3D& aP1)
    : THatch_() {
    FName = aName;
    // Only the value 1 means a solid fill; anything else makes a pattern hatch.
    FSolidFill = aSolidFill == 1;
    FAngle = aAngle;
    Fp1 = aP1;
}

THatch_::~THatch_() = default;

void THatch_::SetName(const std::string& v) {
    SetChanged(FName, v);
}

void THatch_::SetSeedPoints(const TPointList& v) {
    FSeedPoints = v;
    NotifyChange(this);
}

void THatch_::SetPatternLineData(const THatchPatternDataArray& v) {
    FPatternLineData = v;
    NotifyChange(this);
}

void THatch_::SetPathListArray(TCAD_EntityListArray v) {
    FPathlistarray = std::move(v);
    NotifyChange(this);
}

// The path starts empty, so nothing is rebuilt here; contours and pattern follow with the next
// NotifyChange or ParentListChanged. The caller fills the list through the reference, while the
// hatch owns it.
TCAD_EntityList& THatch_::NewPath(std::int32_t aListFlag) {
    FPathlistarray.push_back(std::make_unique<TCAD_EntityList>(Document(), eltHatchlist));
    FPathlistarray.back()->ListFlag = aListFlag;
    return *FPathlistarray.back();
}

// Made on first use, so a hatch whose pattern was never built has no list, and BuildList checks
// for that.
TCAD_EntityList& THatch_::Pieces() {
    if (!FHatchentities) FHatchentities = std::make_unique<TCAD_EntityList>(Document(), eltHatchlist);
    return *FHatchentities;
}

// The list of pieces receives its document when it is made. Dropping it first lets RebuildPattern
// create one for the present document instead of reusing the old list.
void THatch_::ParentListChanged() {
    FHatchentities.reset();
    RebuildContours();
    if (!FPointListarray.empty()) RebuildPattern();
}

// The contours must be rebuilt before the pattern, which is clipped against them. Afterwards the
// edges take over the hatch's thickness, so that they draw and pick as extruded edges themselves.
void THatch_::NotifyChange(TGLQMTSceneObject* Sender) {
    RebuildContours();
    if (!FPointListarray.empty()) RebuildPattern();
    for (auto& path : FPathlistarray)
        for (int i = 0; i < path->Count(); ++i) {
            TCAD_Entity* e = path->GetItem(i);
            e->SetThickness(FThickness);
            if (!IsZero(FThickness)) e->SetVXFlag(4);
        }
    TPoint_::NotifyChange(Sender);
}

void THatch_::RebuildContours() {
    // Keeps one contour per path at the same index; other methods rely on this to match a contour
    // with its path's ListFlag.
    FPointListarray.resize(FPathlistarray.size());
    for (std::size_t j = 0; j < FPathlistarray.size(); ++j) {
        const TCAD_EntityList& path = *FPathlistarray[j];
        if (path.Count() == 0) continue;  // keeps what it had
        TPointList& contour = FPointListarray[j];
        contour.clear();
        for (int i = 0; i < path.Count(); ++i) {
            const TCAD_Entity* e = path.GetItem(i);
            const bool forward = (e->VXFlag() & kHatchCounterClockwiseEdge) != 0;
            switch (e->EntityKind()) {
                case 2: {
                    const auto& line = static_cast<const TLine_&>(*e);
                    // Both ends are stored, so a corner shared by two lines appears twice in a row
                    // in the contour.
                    contour.push_back(line.P1());
                    contour.push_back(line.P2());
                    break;
                }
                case 4: {
                    const auto& arc = static_cast<const TArc_&>(*e);
                    double start = 0, end = 0;
                    EdgeAngles(arc, start, end);
                    TPointList points = TPointUtils::GetArcPoints(arc.Radius(), start, end, 32, false);
                    // The points are computed around the origin and only then moved to the arc's
                    // centre.
                    MovePointList(points, arc.P1());
                    Append(contour, points, forward);
                    break;
                }
                case 8: {
                    const auto& ellipse = static_cast<const TEllipse_&>(*e);
                    double start = 0, end = 0;
                    EdgeAngles(ellipse, start, end);
                    // Brings the start to or below the end by whole turns: start 5 and end 1
                    // differ by 4, which is 0.64 of a turn, rounded up to one, so the start
                    // becomes about -1.28. When the two differ by exact turns, they end up equal
                    // and the next line makes that a full ellipse.
                    if (start > end) start -= std::ceil((start - end) / kTwoPiValue) * kTwoPiValue;
                    if (start == end) end += kTwoPiValue;
                    Append(contour,
                           GetEllipseArcPointsAt(ellipse.P1(), ellipse.P2(), ellipse.Radius(), start, end),
                           forward);
                    break;
                }
                case 12: {
                    const auto& pl = static_cast<const TLWPolyline_&>(*e);
                    for (TPoint3D p : pl.VirtualPoints()) {
                        // The polyline's points take their height from Flag38, not from their own
                        // z.
                        p.z = pl.Flag38();
                        contour.push_back(p);
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }
}

// Joins the contours into one polygon, connected by bridges, so that a single inside test can
// respect holes. An outer contour A with a hole B gives A, then B reversed, then A's first point.
// When both are closed, the way to B and the way back coincide and enclose no area.
TPointList THatch_::CombinedOutline() const {
    const std::size_t paths = FPointListarray.size();
    std::size_t n = paths;
    // With this flag value the first contour alone bounds the pattern.
    if (FFlag75 == 2) n = std::min<std::size_t>(1, paths);
    TPointList outline;
    for (std::size_t i = 0; i < n; ++i) {
        const TPointList& c = FPointListarray[i];
        if (c.empty()) continue;
        // Only a contour at an odd index that starts inside its predecessor is reversed; one lying
        // beside it keeps its direction.
        const bool forward = i % 2 == 0 || !IsPointInsidePolygon(c.front(), FPointListarray[i - 1]);
        Append(outline, c, forward);
    }
    // Back along the bridges to the first contour.
    for (std::size_t i = n >= 2 ? n - 1 : 0; i-- > 0;)
        if (!FPointListarray[i].empty()) outline.push_back(FPointListarray[i].front());
    return outline;
}

void THatch_::RebuildPattern() {
    TCAD_Document* doc = Document();
    // The pieces take colour index 0, whatever the document's current colour is.
    struct TColourKeeper {
        TCAD_Document* Doc;
        std::int16_t Saved;
        // Restores the colour index on every way out, including the early return for an empty
        // outline.
        ~TColourKeeper() {
            if (Doc) Doc->CurrentColIndex = Saved;
        }
    } keeper{doc, doc ? doc->CurrentColIndex : std::int16_t(0)};
    if (doc) doc->CurrentColIndex = 0;
    Pieces().Clear();
    FPatternStatus = hpsOk;
    const TPointList outline = CombinedOutline();
    if (outline.empty()) return;
    for (const THatchpatterndata& d : FPatternLineData) {
        const THatchPatternStatus status = AddPatternLines(d, outline);
        // The first failure is kept as the status, but the remaining pattern lines are still
        // added.
        if (FPatternStatus == hpsOk) FPatternStatus = status;
    }
}

// Draws one family of parallel lines: line i runs through base point plus i times offset. The
// family is numbered by distance across the lines, so only the numbers that can meet the outline
// are visited. Expects an outline with at least one point.
THatchPatternStatus THatch_::AddPatternLines(const THatchpatterndata& aData, const TPointList& aOutline) {
    const double a = aData.PatternLineAngle;
    const double sa = std::sin(a), ca = std::cos(a);
    const TPoint2D& B = aData.PatternLineBasePoint;
    const TPoint2D& O = aData.PatternLineOffset;
    // The distance between neighbouring lines, signed and measured across their direction. It is
    // zero when the offset runs along the lines; all of them would then coincide, and the division
    // below would fail.
    const double s = sa * O.x - ca * O.y;
    if (!std::isfinite(s) || IsZero(s, 1e-12)) return hpsNoSpacing;
    // The stated count may be negative or larger than the stored lengths, so it is limited to what
    // exists.
    const std::size_t m = std::min<std::size_t>(std::max<std::int16_t>(aData.NumberOfDashLengthItems, 0),
                                                aData.DashLength.size());
    double L = 10.0;
    if (m >= 1) {
        L = 0;
        for (std::size_t k = 0; k < m; ++k) L += std::fabs(aData.DashLength[k]);
        // Written as a negation so that a NaN sum is refused too. AddDashes divides by this period
        // and relies on it being positive.
        if (!(L > 0) || !std::isfinite(L)) return hpsNoAdvance;
    }
    const double r0 = sa * B.x - ca * B.y;
    double tmin = 2147483647.0, tmax = -2147483647.0;
    for (const TPoint3D& P : aOutline) {
        const double t = (sa * P.x - ca * P.y - r0) / s;
        tmin = std::min(tmin, t);
        tmax = std::max(tmax, t);
    }
    const double first = std::ceil(tmin), last = std::floor(tmax);
    // Limits the work when a tiny spacing meets a large outline; nothing of this family is drawn
    // then. An outline lying between two lines gives a count of zero and passes, with no line
    // made.
    if (!std::isfinite(first) || !std::isfinite(last) || last - first + 1 > kMaxPatternLines)
        return hpsTooManyLines;
    for (double i = first; i <= last; ++i) {
        const TPoint3D Qi{B.x + i * O.x, B.y + i * O.y, 0};
        const TPoint3D Q2 = Qi.NewPointPolar(L, a * kDegPerRad);
        TPointList hits;
        for (std::size_t j = 0; j < FPointListarray.size(); ++j) {
            const TPointList& contour = FPointListarray[j];
            // A contour that does not start inside its predecessor begins a separate area. The
            // hits gathered so far are turned into pieces first, so that they are not sorted
            // together with those of the new area.
            if (j > 0 && !contour.empty() && !IsPointInsidePolygon(contour.front(), FPointListarray[j - 1])) {
                EmitIntersections(aData, Qi, hits, FPointListarray[j - 1]);
                hits.clear();
            }
            TPoint3DList found;
            IntersectLinePolygon(Qi, Q2, contour, found, false);
            for (int k = 0; k < found.Count(); ++k) hits.push_back(found.GetItem(k));
        }
        EmitIntersections(aData, Qi, hits, aOutline);
    }
    return hpsOk;
}

void THatch_::EmitIntersections(const THatchpatterndata& aData, const TPoint3D& Qi, TPointList& aPoints,
                                const TPointList& aPolygon) {
    if (aPoints.empty()) return;
    const double a = aData.PatternLineAngle;
    const double dx = std::cos(a), dy = std::sin(a);
    // Along the line's direction.
    std::stable_sort(aPoints.begin(), aPoints.end(), [&](const TPoint3D& p, const TPoint3D& q) {
        // Sorting by x fails for an upright line, whose cosine comes out near 6e-17 instead of 0
        // and whose x values differ only by rounding. Below the threshold y decides.
        if (dx > 1e-8) return p.x < q.x;
        if (dx < -1e-8) return p.x > q.x;
        if (dy > 0) return p.y < q.y;
        if (dy < 0) return p.y > q.y;
        return false;
    });
    TCAD_EntityList& pieces = Pieces();
    const TPoint3D z{0, 0, 1};
    // A line touching the boundary at one point leaves a piece of zero length.
    if (aPoints.size() == 1) {
        pieces.AddLine(1, 1, 0, z, 0, aPoints[0], aPoints[0]);
        return;
    }
    const bool dashed = aData.NumberOfDashLengthItems > 0 && !aData.DashLength.empty();
    for (std::size_t k = 0; k + 1 < aPoints.size(); ++k) {
        // The middle of each gap tells whether it lies in the area. Hits at 0, 3, 7 and 10 with a
        // hole from 3 to 7 have middles 1.5, 5 and 8.5; the second is outside, so 0 to 3 and 7 to
        // 10 remain.
        if (!IsPointInsidePolygon(aPoints[k].Middle(aPoints[k + 1]), aPolygon)) continue;
        if (dashed)
            AddDashes(aData, Qi, aPoints[k], aPoints[k + 1]);
        else
            pieces.AddLine(1, 1, 0, z, 0, aPoints[k], aPoints[k + 1]);
    }
}

// Cuts the stretch from S to E into dashes, with the pattern counted from Qi instead of S, so that
// the dashes stay in step across holes. Positive lengths draw, negative ones are gaps and zero
// makes a dot. Needs at least one length and a positive period, which the callers have checked.
void THatch_::AddDashes(const THatchpatterndata& aData, const TPoint3D& Qi, const TPoint3D& S,
                        const TPoint3D& E) {
    const std::size_t m = std::min<std::size_t>(std::max<std::int16_t>(aData.NumberOfDashLengthItems, 0),
                                                aData.DashLength.size());
    double L = 0;
    for (std::size_t k = 0; k < m; ++k) L += std::fabs(aData.DashLength[k]);
    const double a = aData.PatternLineAngle;
    const TPoint3D u{std::cos(a), std::sin(a), 0};
    const double dx = L * u.x, dy = L * u.y;
    // The number of periods from Qi to S, taken along x unless the line is upright. Rounding down
    // puts C at the last period start not beyond S, also when S lies before Qi.
    const double f = IsZero(dx) ? (S.y - Qi.y) / dy : (S.x - Qi.x) / dx;
    TPoint3D C = Qi.Add(TPoint3D{dx, dy, 0}.Scale(std::floor(f)));
    const double DS = S.Distance(C), DE = E.Distance(C);
    TCAD_EntityList& pieces = Pieces();
    const TPoint3D z{0, 0, 1};
    double pos = 0;
    std::size_t k = 0;
    // For lengths 2 and -1, Qi at 0, S at 4 and E at 10, C starts at 3 with DS 1 and DE 7. The
    // first dash is cut to 4 to 5, the next is 6 to 8, and the last is cut at E to 9 to 10. The
    // step limit ends the loop when the lengths are tiny against the stretch.
    for (int step = 0; step < kMaxDashSteps && pos < DE; ++step) {
        const double d = aData.DashLength[k];
        const double len = std::fabs(d);
        TPoint3D A = C;
        C = A.Add(u.Scale(len));
        if (pos < DS && DS < pos + len) A = S;
        pos += len;
        // Elements that end at or before S are passed over; they only advance the position.
        if (pos > DS) {
            if (pos > DE) {
                if (d > 0) pieces.AddLine(1, 1, 0, z, 0, A, E);
            } else if (d == 0) {
                pieces.AddPoint(1, 0, z, 0, 0, C);
            } else if (d > 0) {
                pieces.AddLine(1, 1, 0, z, 0, A, C);
            }
        }
        k = k + 1 < m ? k + 1 : 0;
    }
}

void THatch_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    gl.PushMatrix();
    MultMatrix(gl, OCS_WCS());
    for (auto& path : FPathlistarray)
        for (int i = 0; i < path->Count(); ++i) path->GetItem(i)->BuildList(rci, aStates);
    if (FSolidFill) {
        TKonturlistcollection contours;
        for (std::size_t j = 0; j < FPathlistarray.size(); ++j) {
            // A list is added even for a path that is not taken; it stays empty and the
            // tessellator skips it.
            TPointList& c = contours.NewItem();
            const std::int32_t flags = FPathlistarray[j]->ListFlag;
            const bool taken = FFlag75 == 0   ? true
                               : FFlag75 == 1 ? (flags & (kHatchExternalPath | kHatchOutermostPath)) != 0
                                              : (flags & kHatchExternalPath) != 0;
            if (taken && j < FPointListarray.size()) c = FPointListarray[j];
        }
        const bool textured = !FPrivateBrush.empty();
        auto fill = [&] {
            // The area is filled once for each side, with opposite normals and opposite winding,
            // so it is lit properly and survives face culling from both directions.
            for (const double nz : {1.0, -1.0}) {
                gl.Normal3d(0, 0, nz);
                for (const TTessPrimitive& p : TessellateContours(contours, nz)) {
                    gl.Begin(p.Mode);
                    for (const auto& v : p.Vertices) {
                        // The position in the hatch plane doubles as the texture coordinate, so
                        // the brush is anchored to the drawing and not to the shape.
                        if (textured) gl.TexCoord2d(v[0], v[1]);
                        gl.Vertex3d(v[0], v[1], v[2]);
                    }
                    gl.End();
                }
            }
        };
        fill();
        // A thick hatch gets a second fill as its upper face, lifted along its own Z axis before
        // OCS_WCS applies.
        if (FThickness != 0) {
            gl.PushMatrix();
            MultMatrix(gl, TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, FThickness}));
            fill();
            gl.PopMatrix();
        }
    } else if (FHatchentities) {
        for (int i = 0; i < FHatchentities->Count(); ++i) {
            const TCAD_Entity* e = FHatchentities->GetItem(i);
            if (e->EntityKind() == 1) {
                const TPoint3D& p = static_cast<const TPoint_*>(e)->P1();
                gl.PointSize(1);
                gl.Begin(GL_POINTS);
                gl.Vertex3d(p.x, p.y, 0);
                gl.End();
            } else if (e->EntityKind() == 2) {
                const auto* l = static_cast<const TLine_*>(e);
                gl.Begin(GL_LINE_STRIP);
                gl.Vertex3d(l->P1().x, l->P1().y, l->P1().z);
                gl.Vertex3d(l->P2().x, l->P2().y, l->P2().z);
                gl.End();
            }
        }
    }
    gl.PopMatrix();
}

void THatch_::RebuildExtents() {
    const Matrix& m = OCS_WCS();
    bool any = false;
    for (const TPointList& c : FPointListarray)
        for (const TPoint3D& p : c) {
            const TPoint3D w = TransformPointAffine(p, m);
            ExtendExtents(w);
            if (FThickness != 0) ExtendExtents(w.Add(FExtrusion.Scale(FThickness)));
            any = true;
        }
    // Without a single contour point the flag stays set, so the extents still count as not
    // determined.
    if (any) FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

namespace {

// The query with the hatch's matrix (and a lift along its Z axis) before the view's.
struct THatchQuery {
    Matrix M;
    TFangContextInfo FCI;
    // The lift applies first, in the hatch's plane, then the hatch's matrix, then the matrix the
    // query came with. The edges can thus be tested as if they were ordinary entities.
    THatchQuery(const TFangContextInfo& aFCI, const Matrix& aOCS, double aLift) : FCI(aFCI) {
        M = aLift != 0 ? TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, aLift}).MatrixMultiply(aOCS) : aOCS;
        if (aFCI.OCS) M = M.MatrixMultiply(*aFCI.OCS);
        FCI.OCS = &M;
    }
    // FCI points at the M beside it; a copy would still point into the object it was copied from.
    THatchQuery(const THatchQuery&) = delete;
    THatchQuery& operator=(const THatchQuery&) = delete;
};

}  // namespace

bool THatch_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    if (FPathlistarray.empty()) return false;
    const Matrix ocs = OCS_WCS();
    const THatchQuery base(FCI, ocs, 0);
    const THatchQuery top(FCI, ocs, FThickness);
    for (auto& path : FPathlistarray)
        for (int i = 0; i < path->Count(); ++i) {
            TCAD_Entity* e = path->GetItem(i);
            if (e->IsTouchRect3D(base.FCI, RectP1, RectP2)) return true;
            if (FThickness != 0 && e->IsTouchRect3D(top.FCI, RectP1, RectP2)) return true;
        }
    // The edges have been tested at base and top height; what remains are the upright lines
    // between them at the contour points.
    if (FThickness == 0) return false;
    const TPickFrame frame = PickFrame(FCI);
    const TPoint3D lift = TPoint3D{0, 0, FThickness};
    for (const TPointList& c : FPointListarray)
        for (const TPoint3D& p : c)
            if (TCADEntityUtils::IsTouchRect_Line(frame.Map(p), frame.Map(p.Add(lift)), RectP1, RectP2))
                return true;
    return false;
}

// One edge outside the rectangle, at either height, settles the answer.
bool THatch_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const Matrix ocs = OCS_WCS();
    const THatchQuery base(FCI, ocs, 0);
    const THatchQuery top(FCI, ocs, FThickness);
    for (auto& path : FPathlistarray)
        for (int i = 0; i < path->Count(); ++i) {
            TCAD_Entity* e = path->GetItem(i);
            if (!e->IsInsideRect3D(base.FCI, RectP1, RectP2)) return false;
            if (FThickness != 0 && !e->IsInsideRect3D(top.FCI, RectP1, RectP2)) return false;
        }
    return true;
}

bool THatch_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    const TPickFrame frame = PickFrame(FCI);
    const bool thick = FThickness != 0;
    const TPoint3D lift = FExtrusion.Scale(FThickness);
    for (const TPointList& c : FPointListarray) {
        if (c.empty()) continue;
        TPointList top = c;
        MovePointList(top, lift);
        // A contour whose last point differs from its first, compared without tolerance, needs a
        // closing side.
        const bool closing = !c.front().Equals(c.back(), 0);
        if (ExtrudedPathHolds(frame, c, top, thick, true, closing, aPoint)) return true;
    }
    return false;
}

// Looks for no vertex: the hatch enters the result as a whole when the pick square touches it.
void THatch_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (TouchesPickSquare(P_, FCI)) ListInResult(FCI, aFangResult);
}

void THatch_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D v =
        IsSamePoint(FExtrusion, TPoint3D{0, 0, 1}, 1e-10)
            ? Relativ_dPoint
            : Relativ_dPoint.FromWcsToOcs(FExtrusion).Subtract(TPoint3D{}.FromWcsToOcs(FExtrusion));
    for (auto& path : FPathlistarray) path->Move_AllEntities(v);
    // The base points move along, otherwise the pattern would slide relative to its boundary. The
    // offsets are differences between lines and stay as they are.
    for (THatchpatterndata& d : FPatternLineData) {
        d.PatternLineBasePoint.x += v.x;
        d.PatternLineBasePoint.y += v.y;
    }
    NotifyChange(nullptr);
}

ICadExchangeEntity* THatch_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    const bool user = FName == "_USER";
    ICadExchangeHatch& h = aBlock.AddHatch(user ? 0 : 1, FName, true);
    h.SetHatchStyle(0);
    for (const auto& path : FPathlistarray) {
        std::vector<ICadExchangeEntity*> objects;
        path->SaveToDXF(aBlock, objects);
        // Entities that produced no exchange object leave null entries, which must not enter the
        // loop.
        objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
        h.AppendLoop(objects);
        h.Evaluate();
    }
    h.SetOrigin(CadPoint(Fp1));
    h.SetNormal(CadPoint(FExtrusion));
    if (user) {
        std::vector<TCadGroupCode> codes = h.GroupCodes();
        const auto first78 =
            std::find_if(codes.begin(), codes.end(), [](const TCadGroupCode& c) { return c.Code == 78; });
        // Everything from the first code 78, the count of pattern lines, gives way to the hatch's
        // own definition. If there is no such code, nothing is erased and the definition is
        // appended. Each count precedes the entries it announces.
        codes.erase(first78, codes.end());
        AddCode(codes, 78, static_cast<std::int16_t>(FPatternLineData.size()));
        for (const THatchpatterndata& d : FPatternLineData) {
            // The drawing format keeps the direction in degrees.
            AddCode(codes, 53, d.PatternLineAngle * kDegPerRad);
            AddCode(codes, 43, d.PatternLineBasePoint.x);
            AddCode(codes, 44, d.PatternLineBasePoint.y);
            AddCode(codes, 45, d.PatternLineOffset.x);
            AddCode(codes, 46, d.PatternLineOffset.y);
            AddCode(codes, 79, static_cast<std::int32_t>(d.DashLength.size()));
            for (const double dash : d.DashLength) AddCode(codes, 49, dash);
        }
        h.SetGroupCodes(codes);
    }
    SetExchangeLayer(h);
    SetExchangeLinetype(h);
    if (!FSolidFill) h.SetPatternAngle(FAngle);
    h.SetVisible(FVisibility);
    h.SetLinetypeScale(FLineTypScale);
    h.SetColor(FColIndex);
    return &h;
}

// Paths are copied entity by entity, so that the two hatches share no edges. The contours are
// taken over as they are and need no rebuild here.
void THatch_::CopyOwn(const THatch_& s) {
    TPoint_::CopyOwn(s);
    FPathlistarray.clear();
    for (const auto& path : s.FPathlistarray) {
        auto copy = std::make_unique<TCAD_EntityList>(path->Document(), path->ListType());
        copy->assign(*path);
        FPathlistarray.push_back(std::move(copy));
    }
    FName = s.FName;
    FPointListarray = s.FPointListarray;
    FFlag41 = s.FFlag41;
    FFlag47 = s.FFlag47;
    FFlag52 = s.FFlag52;
    FSolidFill = s.FSolidFill;
    FFlag71 = s.FFlag71;
    FFlag75 = s.FFlag75;
    FFlag76 = s.FFlag76;
    FFlag77 = s.FFlag77;
    FFlag78 = s.FFlag78;
    FSeedPoints = s.FSeedPoints;
    FPatternLineData = s.FPatternLineData;
    FSourceBoundaries =
        s.FSourceBoundaries ? std::make_unique<std::vector<std::string>>(*s.FSourceBoundaries) : nullptr;
    // The pieces are derived data and are not copied; the next RebuildPattern makes them afresh
    // through Pieces.
    FHatchentities.reset();
}

}  // namespace pzw
