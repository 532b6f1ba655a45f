// The nodes that the polyline kinds and faces draw their outlines and filled areas from: points
// with a start and an end width, held in a collection that tells its owning scene object when a
// node changes, so that the object is drawn anew.
#pragma once

#include <memory>
#include <vector>

#include "geometry/point3d.h"
#include "geometry/point_list.h"

namespace pzw {

class TGLQMTSceneObject;
class TGLPolyLineNodes;

// The value rounded to single precision, as the nodes keep their coordinates. The rounding is
// kept from being folded away: GCC 12 at -O2 drops the pair of conversions in
// TPoint3D{float(x), float(y), 0} once it vectorises them.
double SinglePrecision(double v);

class TGLPolyLineNode {
  public:
    // Both widths 1 after creation.
    explicit TGLPolyLineNode(TGLPolyLineNodes* aCollection) : FCollection(aCollection) {}
    TGLPolyLineNode(const TGLPolyLineNode&) = delete;
    TGLPolyLineNode& operator=(const TGLPolyLineNode&) = delete;

    TGLPolyLineNodes* Collection() const { return FCollection; }
    const TPoint3D& AsVector() const { return FCoords; }
    double X() const { return FCoords.x; }
    double Y() const { return FCoords.y; }
    double Z() const { return FCoords.z; }
    // The writers compare exactly; a differing value is stored and the collection notified.
    void SetAsVector(const TPoint3D& v);
    double StartWidth() const { return FStartWidth; }
    void SetStartWidth(double v);
    double EndWidth() const { return FEndWidth; }
    void SetEndWidth(double v);
    // The widths, then the position (which notifies the collection).
    void Assign(const TGLPolyLineNode& Source);

  private:
    friend class TGLPolyLineNodes;
    void Changed();
    TGLPolyLineNodes* FCollection;
    TPoint3D FCoords;
    double FStartWidth = 1.0;
    double FEndWidth = 1.0;
};

class TGLPolyLineNodes {
  public:
    // The owner is marked structure-changed by every change of a node; null for a free list.
    explicit TGLPolyLineNodes(TGLQMTSceneObject* aOwner = nullptr) : FOwner(aOwner) {}
    TGLPolyLineNodes(const TGLPolyLineNodes&) = delete;
    TGLPolyLineNodes& operator=(const TGLPolyLineNodes&) = delete;

    TGLQMTSceneObject* Owner() const { return FOwner; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises std::out_of_range outside 0 .. Count - 1.
    TGLPolyLineNode& Items(int aIndex);
    const TGLPolyLineNode& Items(int aIndex) const;
    // Appends a node at the point (widths 1) without notifying: the caller notifies once when the
    // list is complete.
    TGLPolyLineNode& AddNode(const TPoint3D& aPoint);
    void Clear() { FItems.clear(); }
    // The node positions in order.
    TPointList AsPointList() const;
    // The unit direction of the path at a node: towards the next node from the first, from the
    // previous one at the last, from the previous to the next in between; (0, 0, 0) for a single
    // node or where the nodes coincide (within 1e-5). Raises std::out_of_range outside the list.
    TPoint3D Vector(int aIndex) const;

    // The owner's structure is marked changed, so that it is drawn anew. Its own change handling
    // (rebuilding its path from its vertices) does not run: the nodes are drawn from that path.
    void NotifyChange();

  private:
    TGLQMTSceneObject* FOwner;
    std::vector<std::unique_ptr<TGLPolyLineNode>> FItems;
};

}  // namespace pzw
