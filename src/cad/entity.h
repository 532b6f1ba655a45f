// The drawing entity base, the few entity kinds the tables and line types create themselves
// (point, line, text) and the entity list that owns entities, hands out their handles and draws
// them pass by pass. The other entity kinds build on these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/scene_object.h"
#include "geometry/matrix.h"
#include "geometry/point3d.h"

namespace pzw {

class TCAD_Document;
class TCAD_EntityList;
class TUniversalCADObject;
class ICadExchangeBlock;
class ICadExchangeEntity;

enum TEntityListType : std::uint8_t {
    eltStandard,
    eltBlock,
    eltLinetype,
    eltHatchlist,
    eltDimension,
    eltAttrib
};

// What the line-type explosion cuts: one straight run, or paths in the entity's own coordinates
// that the object-to-world matrix maps to the world.
struct TLTypeGeometry {
    enum TKind : std::uint8_t { gkNone, gkStraight, gkPaths };
    TKind Kind = gkNone;
    TPoint3D A, B;                  // the straight run, as stored
    std::vector<TPointList> Paths;  // each cut with its own dash index and carry
    Matrix OCS_WCS = IdentityMatrix;
    // A dot of the straight run takes the entity's line width (lines).
    bool DotTakesLineWidth = false;
    // A gap places its text only when the rest of the segment exceeds it (polylines); arcs,
    // circles and ellipses place it always.
    bool GapTextNeedsRoom = false;
    // Non-zero: the end points of the first path's pieces get an edge along this vector.
    TPoint3D ThicknessEdge;
};

class TCAD_Entity : public TGLQMTSceneObject {
  public:
    explicit TCAD_Entity(std::uint8_t aKind) : FEntityKind(aKind) {}

    std::uint8_t EntityKind() const { return FEntityKind; }
    TCAD_EntityList* ParentEntityList() const { return FParentEntityList; }
    void SetParentEntityList(TCAD_EntityList* aList) { FParentEntityList = aList; }
    std::int16_t ColIndex() const { return FColIndex; }
    void SetColIndex(std::int16_t v) { FColIndex = v; }
    std::int32_t LayerID() const { return FLayerID; }
    void SetLayerID(std::int32_t v) { FLayerID = v; }
    std::int32_t LineTypeID() const { return FLineTypID; }
    void SetLineTypeID(std::int32_t v) { FLineTypID = v; }
    double LineTypeScale() const { return FLineTypScale; }
    void SetLineTypeScale(double v) { FLineTypScale = v; }
    bool Visibility() const { return FVisibility; }
    void SetVisibility(bool v) { FVisibility = v; }
    std::uint8_t LineWidth() const { return FLineWidth; }
    void SetLineWidth(std::uint8_t v) { FLineWidth = v; }
    const std::string& Entityhandle() const { return FEntityHandle; }
    void SetEntityhandle(const std::string& v) { FEntityHandle = v; }
    const TPoint3D& Extrusion() const { return FExtrusion; }
    void SetExtrusion(const TPoint3D& v) { FExtrusion = v; }
    std::int32_t VXFlag() const { return FVXFlag; }
    void SetVXFlag(std::int32_t v) { FVXFlag = v; }
    double Thickness() const { return FThickness; }
    void SetThickness(double v) { FThickness = v; }

    // The generated line-type pieces; null until an explosion made them.
    TCAD_EntityList* LTypeElist() const { return FLTypeElist.get(); }
    TCAD_EntityList& PrepareLTypeElist();
    void ClearLTypeElist() { FLTypeElist.reset(); }

    // A copy of the entity with its own values, without list, line-type pieces or display list.
    virtual std::unique_ptr<TCAD_Entity> Clone() const = 0;

    // What the line-type explosion cuts; nothing for kinds that are not exploded.
    virtual TLTypeGeometry LTypeGeometry() const { return {}; }
    // Writes the entity into a block of the exchange drawing; null when the kind writes nothing.
    virtual ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const {
        (void)aBlock;
        return nullptr;
    }
    // Drawn in the transparent pass.
    virtual bool IsBlended() const { return false; }
    // Inserts take part in both filtered passes.
    virtual bool IsInsert() const { return false; }
    // The text-style name of text entities, the dimension-style handle of dimensions.
    virtual const std::string* TextStyleName() const { return nullptr; }
    virtual const std::string* DimStyleHandle() const { return nullptr; }

  protected:
    // The names of the entity's layer and line type for the exchange drawing: empty when the
    // table lacks the entry or it is layer "0" or line type "Continuous", which stay unset.
    std::string DxfLayerName() const;
    std::string DxfLineTypeName() const;
    // The export of a point object at aP1 with the point's order of common properties.
    ICadExchangeEntity* SavePointToDXF(ICadExchangeBlock& aBlock, const TPoint3D& aP1) const;
    // The values every entity carries, copied into a clone.
    void CopyBaseTo(TCAD_Entity& aTarget) const;
    template <class T>
    std::unique_ptr<TCAD_Entity> CloneAs(const T& aSelf) const {
        auto copy = std::make_unique<T>();
        CopyBaseTo(*copy);
        copy->CopyOwn(aSelf);
        return copy;
    }

    std::uint8_t FEntityKind;
    TCAD_EntityList* FParentEntityList = nullptr;
    std::int16_t FColIndex = 256;
    std::int32_t FLayerID = 0;
    std::int32_t FLineTypID = 0;
    double FLineTypScale = 1.0;
    bool FVisibility = true;
    std::uint8_t FLineWidth = 0;
    std::string FEntityHandle;
    TPoint3D FExtrusion{0, 0, 1};
    std::int32_t FVXFlag = 0;
    std::unique_ptr<TCAD_EntityList> FLTypeElist;
    double FThickness = 0;
};

class TPoint_ : public TCAD_Entity {
  public:
    TPoint_() : TCAD_Entity(1) {}
    TPoint3D Fp1;
    double FAngle = 0;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TPoint_& s) {
        Fp1 = s.Fp1;
        FAngle = s.FAngle;
    }
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
};

class TLine_ : public TCAD_Entity {
  public:
    TLine_() : TCAD_Entity(2) {}
    TPoint3D FP1, FP2;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TLine_& s) {
        FP1 = s.FP1;
        FP2 = s.FP2;
    }
    TLTypeGeometry LTypeGeometry() const override;
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
};

class TText_ : public TCAD_Entity {
  public:
    TText_() : TCAD_Entity(5) {}
    double FRotation = 0;  // degrees
    TPoint3D FStartPoint, FAlignmentPoint;
    std::string FTextString, FTextStyle;
    double FTextHeight = 0, FXScale = 1, FObliqueAngle = 0;
    int FFlag71 = 0, FHorAlign = 0, FFlag73 = 0;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TText_& s);
    // A point at the start point with the common properties; the string is not exported.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    const std::string* TextStyleName() const override { return &FTextStyle; }
};

// Base of the dimension entities: the handle of the entity's dimension style.
class TDimension_ : public TCAD_Entity {
  public:
    explicit TDimension_(std::uint8_t aKind) : TCAD_Entity(aKind) {}
    std::string FStylehandle;
    const std::string* DimStyleHandle() const override { return &FStylehandle; }
};

class TCAD_EntityList {
  public:
    TCAD_EntityList(TCAD_Document* aDocument, TEntityListType aListType)
        : FDocument(aDocument), FListType(aListType) {}
    TCAD_EntityList(const TCAD_EntityList&) = delete;
    TCAD_EntityList& operator=(const TCAD_EntityList&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    TEntityListType ListType() const { return FListType; }
    void SetListType(TEntityListType aType) { FListType = aType; }
    TSelectDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TSelectDrawStyle aStyle) { FDrawStyle = aStyle; }
    TUniversalCADObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalCADObject* aNode) { FParentObject = aNode; }
    std::function<void(TCAD_EntityList*)> OnChange;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Null outside the list.
    TCAD_Entity* GetItem(int aIndex) const;
    // Takes the entity, gives it a handle from the document's seed when it has none.
    TCAD_Entity* AddEntity(std::unique_ptr<TCAD_Entity> aEntity);
    bool RemoveEntity(TCAD_Entity* aEntity, bool aDoDelete);
    void Clear();
    TCAD_Entity* GetEntityByHandle(const std::string& aHandle) const;
    // Becomes a copy of the source (document, draw style, entities). Callers clear the list first.
    void assign(const TCAD_EntityList& aSource);
    // Appends copies of the source's entities.
    void CopyEntityList(const TCAD_EntityList& aSource);
    void ClearAllLtypeELists();
    // Every entity in list order into the block (the model space counts as one).
    void SaveToDXF(ICadExchangeBlock& aBlock) const;
    // Marks every entity structure-changed and announces the change.
    void EntitiesChanged();

    // Draws every visible entity on an existing, visible layer that the pass selects.
    void Render_Primitives(TRenderContextInfo& rci, TSelectDrawStyle aDrawStyle, TParentDrawStates aStates);

    // Builders: each entity takes the document's current colour, layer, line type and a handle.
    TPoint_* AddPoint(double aLineTypeScale, std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                      double aThickness, double aAngle, const TPoint3D& aP1);
    TLine_* AddLine(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                    const TPoint3D& aExtrusion, double aThickness, const TPoint3D& aP1, const TPoint3D& aP2);
    TText_* AddText(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                    double aThickness, double aRotation, const TPoint3D& aStartPoint,
                    const TPoint3D& aAlignmentPoint, const std::string& aText, const std::string& aStyle,
                    double aHeight, double aXScale, double aObliqueAngle, int aFlag71, int aHorAlign,
                    int aFlag73);

  private:
    // The document's current colour, layer and line type on a new entity; visibility 0 = visible.
    void TakeCurrent(TCAD_Entity& aEntity, double aLineTypeScale, std::uint8_t aVisibility,
                     const TPoint3D& aExtrusion, double aThickness);
    void Changed() {
        if (OnChange) OnChange(this);
    }

    TCAD_Document* FDocument;
    TEntityListType FListType;
    TSelectDrawStyle FDrawStyle = sdLayer;
    TUniversalCADObject* FParentObject = nullptr;
    std::vector<std::unique_ptr<TCAD_Entity>> FItems;
};

class TCAD_BlockList;

class TCAD_Block {
  public:
    explicit TCAD_Block(TCAD_BlockList* aParent);
    std::string FHandle, FBlockName;
    TCAD_EntityList& EntityList() { return *FEntityList; }
    const TCAD_EntityList& EntityList() const { return *FEntityList; }

  private:
    std::unique_ptr<TCAD_EntityList> FEntityList;
};

// The document's block definitions, as far as the tables ask them.
class TCAD_BlockList {
  public:
    explicit TCAD_BlockList(TCAD_Document* aDocument) : FDocument(aDocument) {}
    TCAD_Document* Document() const { return FDocument; }
    int UniObjectID() const { return FUniObjectID; }
    bool Changed() const { return (FCustomStatus & 8) != 0; }
    void SetChanged(bool v) { FCustomStatus = v ? (FCustomStatus | 8) : (FCustomStatus & ~8); }

    TCAD_Block* NewItem();
    void Clear();
    int Count() const { return static_cast<int>(FBlocks.size()); }
    TCAD_Block* GetItem(int aIndex) const;

    bool IsLayerUsed(int aLayerID) const;
    bool IsStyleUsed(const std::string& aStyleName) const;
    bool IsDimStyleUsed(const std::string& aStyleHandle) const;

  private:
    bool AnyEntity(const std::function<bool(const TCAD_Entity&)>& aTest) const;
    TCAD_Document* FDocument;
    std::vector<std::unique_ptr<TCAD_Block>> FBlocks;
    int FUniObjectID = -4;
    int FCustomStatus = 8;
};

}  // namespace pzw
