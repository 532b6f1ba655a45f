// The block reference: the entities of a named block of the document's block list drawn at an
// insertion point, scaled and turned, once or as a rectangular array, with an optional list of
// attribute entities.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cad/entity.h"

namespace pzw {

class TCAD_Block;

// P1 is the insertion point, the angle the rotation in radians. A block point p lands at
// ((p - base) scaled + (column * Flag44, row * Flag45)) turned by the angle, plus P1, in the
// object coordinates of the extrusion: the spacings are not scaled, as the drawing format keeps
// them.
class TInsert_ : public TPoint_ {
  public:
    TInsert_() { FEntityKind = 9; }
    TInsert_(const TPoint3D& aP1, const TPoint3D& aScale, double aRotation, double aFlag44, double aFlag45,
             std::uint8_t aFlag66, std::uint8_t aFlag70, std::uint8_t aFlag71, const std::string& aBlockName);
    ~TInsert_() override;
    int SortOrder() const override { return 1; }
    bool IsInsert() const override { return true; }

    const std::string& BlockName() const { return FBlockName; }
    // The block is looked up again under the new name.
    void SetBlockName(const std::string& v);
    const TPoint3D& Scale() const { return FScale; }
    // No change within 1e-10 per coordinate.
    void SetScale(const TPoint3D& v);
    double Flag44() const { return FFlag44; }  // column spacing
    void SetFlag44(double v) { SetAnnounced(FFlag44, v); }
    double Flag45() const { return FFlag45; }  // row spacing
    void SetFlag45(double v) { SetAnnounced(FFlag45, v); }
    std::uint8_t Flag66() const { return FFlag66; }  // attributes follow
    void SetFlag66(std::uint8_t v) { SetAnnounced(FFlag66, v); }
    std::uint8_t Flag70() const { return FFlag70; }  // columns
    void SetFlag70(std::uint8_t v) { SetAnnounced(FFlag70, v); }
    std::uint8_t Flag71() const { return FFlag71; }  // rows
    void SetFlag71(std::uint8_t v) { SetAnnounced(FFlag71, v); }
    // Stores without comparing and only marks the entity changed.
    void SetAngle(double v) override;

    // The block of the name in the document's block list, looked up when none is held or the held
    // one has left the list; null when there is none.
    TCAD_Block* Block();
    // The attribute entities; null when there are none.
    TCAD_EntityList* AttribList() const { return FAttribList.get(); }
    // The attribute list, made (empty, of the document) when there is none.
    TCAD_EntityList& PrepareAttribList();

    // Where the block points of the array element (aColumn, aRow) go in the drawing.
    Matrix ElementMatrix(int aColumn, int aRow);

    // Every entity of the block is drawn anew.
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    void RebuildOCS_WCS() override;
    // The insert draws nothing itself: DoRender draws the block for every array element.
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates aStates) override;
    // A block reference, or an array reference for more than one column or row; nothing when the
    // block does not exist or the array has no element.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;

    // Insertion snap, then the block's entities' snaps in every element.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // Every element's block entities inside (attribute definitions left out); true for an insert
    // without a block name, false when the block is missing.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    // Intersections of the block's entities with each other, in every element of an unscaled
    // insert; the result takes the drawing point. Always false.
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;

    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TInsert_& s);

  protected:
    void RebuildExtents() override;

  private:
    // Runs aVisit for every array element with the block's list placed for it (parent matrix) and
    // a query whose object matrix maps the element's block points; the parent matrix is the
    // identity again afterwards. Stops when aVisit answers true.
    bool ForEachElement(const TFangContextInfo& FCI,
                        const std::function<bool(const TFangContextInfo&, TCAD_EntityList&)>& aVisit);

    std::string FBlockName;
    TPoint3D FScale{1, 1, 1};
    TCAD_Block* FBlockPtr = nullptr;  // not owned
    double FFlag44 = 0;
    double FFlag45 = 0;
    std::uint8_t FFlag66 = 0;
    std::uint8_t FFlag70 = 1;
    std::uint8_t FFlag71 = 1;
    std::unique_ptr<TCAD_EntityList> FAttribList;
};

}  // namespace pzw
