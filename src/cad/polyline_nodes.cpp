/*
 * Holds the nodes of a polyline and reports edits upwards: a node's setter calls Changed, which
 * tells its collection, which marks the owner's structure as changed. A missing collection or
 * owner simply ends that chain. The width and coordinate setters stay silent when the value is
 * equal.
 */
#include "cad/polyline_nodes.h"

#include <stdexcept>

#include "cad/scene_object.h"

namespace pzw {

double SinglePrecision(double v) {
    // Rounds through float and widens again, so 0.1 comes back as about 0.1000000015.
    float f = static_cast<float>(v);
    __asm__("" : "+x"(f));  // the rounded value must exist in a register
    return f;
}

void TGLPolyLineNode::Changed() {
    if (FCollection) FCollection->NotifyChange();
}

void TGLPolyLineNode::SetAsVector(const TPoint3D& v) {
    if (v.x == FCoords.x && v.y == FCoords.y && v.z == FCoords.z) return;
    FCoords = v;
    Changed();
}

void TGLPolyLineNode::SetStartWidth(double v) {
    if (v == FStartWidth) return;
    FStartWidth = v;
    Changed();
}

void TGLPolyLineNode::SetEndWidth(double v) {
    if (v == FEndWidth) return;
    FEndWidth = v;
    Changed();
}

void TGLPolyLineNode::Assign(const TGLPolyLineNode& Source) {
    FStartWidth = Source.FStartWidth;
    FEndWidth = Source.FEndWidth;
    FCoords = Source.FCoords;
    // Announces once for all three fields, even when nothing differs.
    Changed();
}

TGLPolyLineNode& TGLPolyLineNodes::Items(int aIndex) {
    if (aIndex < 0 || aIndex >= Count()) throw std::out_of_range("TGLPolyLineNodes: index out of range");
    return *FItems[static_cast<std::size_t>(aIndex)];
}

const TGLPolyLineNode& TGLPolyLineNodes::Items(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) throw std::out_of_range("TGLPolyLineNodes: index out of range");
    return *FItems[static_cast<std::size_t>(aIndex)];
}

TGLPolyLineNode& TGLPolyLineNodes::AddNode(const TPoint3D& aPoint) {
    FItems.push_back(std::make_unique<TGLPolyLineNode>(this));
    // Written directly to the field, so adding a node announces nothing. Nodes are held by
    // pointer, which keeps the returned reference valid when the list grows.
    FItems.back()->FCoords = aPoint;
    return *FItems.back();
}

TPointList TGLPolyLineNodes::AsPointList() const {
    TPointList points;
    points.reserve(FItems.size());
    for (const auto& n : FItems) points.push_back(n->AsVector());
    return points;
}

TPoint3D TGLPolyLineNodes::Vector(int aIndex) const {
    const int last = Count() - 1;
    // Also the range check: an empty list or a bad index throws here.
    const TPoint3D& here = Items(aIndex).AsVector();
    if (last == 0) return TPoint3D{};
    TPoint3D v;
    if (aIndex == 0)
        v = Items(1).AsVector().Subtract(here);
    else if (aIndex == last)
        v = here.Subtract(Items(last - 1).AsVector());
    else
        v = Items(aIndex + 1).AsVector().Subtract(Items(aIndex - 1).AsVector());
    // Neighbours closer than 1e-5 give a zero vector instead of an unreliable direction.
    return v.VectorLength() < 1e-5 ? TPoint3D{} : v.Normalize();
}

void TGLPolyLineNodes::NotifyChange() {
    if (FOwner) FOwner->MarkStructureChanged();
}

}  // namespace pzw
