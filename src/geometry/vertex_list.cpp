/*
 * Holds an owning, ordered list of polyline vertices and expands it into the points to be drawn.
 * Both GetPolylinePoints overloads walk neighbouring pairs: a straight segment adds its end point,
 * a bulged one goes through AppendBulgeArc, and bit 1 of Flag70 adds the segment from last to
 * first. A vertex's bulge shapes the segment leaving it, so the order matters. Moving, rotating
 * and axis conversion change positions only, leaving bulges and extrusions as they were.
 */
#include "geometry/vertex_list.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "geometry/point_utils.h"

namespace pzw {

namespace {

// Appends the arc points of the segment from A to B with the bulge b (not zero), from A to B.
void AppendBulgeArc(TPointList& aOut, const TPoint3D& A, const TPoint3D& B, double b,
                    std::uint8_t aSegments) {
    TPoint3D c;
    double r = 0.0;
    GetArcCenterFromBulge(A, B, b, c, r);
    double s = 0.0, e = 0.0;
    // A negative bulge runs clockwise from A to B, so its angles are taken from B to A and the
    // points are appended in reverse below.
    if (b > 0) {
        GetArcAnglesFromPoints(c, A, B, s, e);
    } else {
        GetArcAnglesFromPoints(c, B, A, s, e);
    }
    const double sweep = e - s;
    long long k = 0;
    if (std::fabs(sweep - kTwoPi) < 1e-6) {
        k = aSegments;
    } else {
        // The segment count follows the angle: with aSegments 32 a quarter circle gets 8, while a
        // sweep of pi / 8 gets 2 and is raised to 4 below. A non-finite value must not reach
        // llrint, whose result would be unspecified.
        const double n = std::nearbyint(sweep / kTwoPi * aSegments);
        k = std::isfinite(n) ? std::llrint(n) : 4;
    }
    if (k < 4) k = 4;
    const TPointList arc = ArcPointsBySweep(c, r, s, sweep, k);
    if (b > 0) {
        aOut.insert(aOut.end(), arc.begin(), arc.end());
    } else {
        aOut.insert(aOut.end(), arc.rbegin(), arc.rend());
    }
}

bool IsFramePoint(const TVXVertex& v) {
    return (v.FFlag70 & 16) != 0;
}

}  // namespace

TVXVertex& TVertexList::Items(int aIndex) {
    if (aIndex < 0 || aIndex >= Count()) throw std::out_of_range("TVertexList: index out of range");
    return *FItems[static_cast<std::size_t>(aIndex)];
}

const TVXVertex& TVertexList::Items(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) throw std::out_of_range("TVertexList: index out of range");
    return *FItems[static_cast<std::size_t>(aIndex)];
}

// The vertex lives on the heap, so the returned reference survives growth of the list, until that
// vertex is removed.
TVXVertex& TVertexList::NewItem() {
    auto v = std::make_unique<TVXVertex>();
    v->FExtrusion = UnitZ3D;
    FItems.push_back(std::move(v));
    return *FItems.back();
}

bool TVertexList::AddPoint(const TPoint3D& P, double Bulge) {
    try {
        TVXVertex& v = NewItem();
        v.FP = P;
        v.FBulge = Bulge;
        return true;
    } catch (const std::bad_alloc&) {
        // When growing fails, push_back leaves the list unchanged and the unique_ptr frees the
        // vertex.
        return false;
    }
}

// Index == Count appends. Vertex must not be null, since entries are dereferenced without a check.
void TVertexList::Insert(int Index, std::unique_ptr<TVXVertex> Vertex) {
    if (Index < 0 || Index > Count()) throw std::out_of_range("TVertexList.Insert: index out of range");
    FItems.insert(FItems.begin() + Index, std::move(Vertex));
}

void TVertexList::Assign(const TVertexList* source) {
    // Must come before the clear, which would empty the source as well.
    if (source == this) return;
    FItems.clear();
    if (source == nullptr) return;
    // Deep copy: assign also replaces the default extrusion. The list's own ID and parent ID stay.
    for (const auto& v : source->FItems) NewItem().assign(*v);
}

TPointList TVertexList::ToPointList() const {
    TPointList r;
    r.reserve(FItems.size());
    for (const auto& v : FItems) r.push_back(v->FP);
    return r;
}

TBulgeList TVertexList::ToBulgeList() const {
    TBulgeList r;
    r.reserve(FItems.size());
    for (const auto& v : FItems) r.push_back(v->FBulge);
    return r;
}

void TVertexList::Move(const TPoint3D& vector) {
    for (auto& v : FItems) v->FP = v->FP.Add(vector);
}

void TVertexList::Rotate(double angleInDeg) {
    const Matrix m = TMatrixUtils::RotateMatrix(static_cast<long double>(angleInDeg) * kDegToRad, UnitZ3D);
    for (auto& v : FItems) v->FP = TransformPointHomogeneous(v->FP, m);
}

void TVertexList::FromOcsToWcs(const TPoint3D& aOcsAxis) {
    for (auto& v : FItems) v->FP = v->FP.FromOcsToWcs(aOcsAxis);
}

void TVertexList::FromWcsToOcs(const TPoint3D& aOcsAxis) {
    for (auto& v : FItems) v->FP = v->FP.FromWcsToOcs(aOcsAxis);
}

TPointList TVertexList::GetPolylinePoints(std::int32_t Flag70, std::uint8_t Segments) const {
    // Raises on an empty list, so FItems.back() below is never reached without a vertex.
    const TVXVertex& first = Items(0);
    TPointList out;
    out.reserve(FItems.size() + 1);
    out.push_back(first.FP);
    for (std::size_t i = 0; i + 1 < FItems.size(); ++i) {
        const TVXVertex& a = *FItems[i];
        const TVXVertex& b = *FItems[i + 1];
        // Bulges up to 1e-12 in size count as straight here; the other overload tests for exactly
        // 0.
        if (IsZero(a.FBulge)) {
            out.push_back(b.FP);
        } else {
            AppendBulgeArc(out, a.FP, b.FP, a.FBulge, Segments);
        }
    }
    if ((Flag70 & 1) != 0) {
        const TVXVertex& last = *FItems.back();
        if (IsZero(last.FBulge)) {
            out.push_back(first.FP);
        } else {
            AppendBulgeArc(out, last.FP, first.FP, last.FBulge, Segments);
        }
    }
    return out;
}

TPointList TVertexList::GetPolylinePoints(std::uint8_t Flag70, bool SPLFrame, std::uint8_t Segments) const {
    const TVXVertex& first = Items(0);
    TPointList out;
    if (!IsFramePoint(first) || SPLFrame) out.push_back(first.FP);
    for (std::size_t i = 0; i + 1 < FItems.size(); ++i) {
        const TVXVertex& a = *FItems[i];
        const TVXVertex& b = *FItems[i + 1];
        // A frame point is reached by a straight step or skipped, whatever the bulge of a. For P0,
        // frame point F and P2 without bulges the result is P0, P2, or P0, F, P2 with SPLFrame.
        if (IsFramePoint(b)) {
            if (SPLFrame) out.push_back(b.FP);
        } else if (a.FBulge == 0.0) {
            out.push_back(b.FP);
        } else {
            AppendBulgeArc(out, a.FP, b.FP, a.FBulge, Segments);
        }
    }
    if ((Flag70 & 1) != 0) {
        const TVXVertex& last = *FItems.back();
        if (IsFramePoint(first)) {
            if (SPLFrame) out.push_back(first.FP);
        } else if (last.FBulge == 0.0) {
            out.push_back(first.FP);
        } else {
            AppendBulgeArc(out, last.FP, first.FP, last.FBulge, Segments);
        }
    }
    return out;
}

}  // namespace pzw
