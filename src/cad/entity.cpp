#include "cad/entity.h"

#include <algorithm>

#include "cad/document.h"

namespace pzw {

void TCAD_Entity::CopyBaseTo(TCAD_Entity& aTarget) const {
    aTarget.FEntityKind = FEntityKind;
    aTarget.FColIndex = FColIndex;
    aTarget.FLayerID = FLayerID;
    aTarget.FLineTypID = FLineTypID;
    aTarget.FLineTypScale = FLineTypScale;
    aTarget.FVisibility = FVisibility;
    aTarget.FLineWidth = FLineWidth;
    aTarget.FEntityHandle = FEntityHandle;
    aTarget.FExtrusion = FExtrusion;
    aTarget.FVXFlag = FVXFlag;
    aTarget.FThickness = FThickness;
}

void TText_::CopyOwn(const TText_& s) {
    FRotation = s.FRotation;
    FStartPoint = s.FStartPoint;
    FAlignmentPoint = s.FAlignmentPoint;
    FTextString = s.FTextString;
    FTextStyle = s.FTextStyle;
    FTextHeight = s.FTextHeight;
    FXScale = s.FXScale;
    FObliqueAngle = s.FObliqueAngle;
    FFlag71 = s.FFlag71;
    FHorAlign = s.FHorAlign;
    FFlag73 = s.FFlag73;
}

TCAD_EntityList& TCAD_Entity::PrepareLTypeElist() {
    if (!FLTypeElist) {
        TCAD_Document* doc = FParentEntityList ? FParentEntityList->Document() : nullptr;
        FLTypeElist = std::make_unique<TCAD_EntityList>(doc, eltLinetype);
    }
    return *FLTypeElist;
}

void TPoint_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    rci.GL->Begin(GL_POINTS);
    rci.GL->Vertex3d(Fp1.x, Fp1.y, Fp1.z);
    rci.GL->End();
}

TLTypeGeometry TLine_::LTypeGeometry() const {
    TLTypeGeometry g;
    g.Kind = TLTypeGeometry::gkStraight;
    g.A = FP1;
    g.B = FP2;
    g.DotTakesLineWidth = true;
    return g;
}

void TLine_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    rci.GL->Begin(GL_LINES);
    rci.GL->Vertex3d(FP1.x, FP1.y, FP1.z);
    rci.GL->Vertex3d(FP2.x, FP2.y, FP2.z);
    rci.GL->End();
}

TCAD_Entity* TCAD_EntityList::GetItem(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    return FItems[static_cast<std::size_t>(aIndex)].get();
}

TCAD_Entity* TCAD_EntityList::AddEntity(std::unique_ptr<TCAD_Entity> aEntity) {
    TCAD_Entity* e = aEntity.get();
    e->SetParentEntityList(this);
    if (e->Entityhandle().empty() && FDocument) e->SetEntityhandle(FDocument->Globals.IncHandseed());
    FItems.push_back(std::move(aEntity));
    if (FDocument) e->StructureChanged();
    Changed();
    return e;
}

bool TCAD_EntityList::RemoveEntity(TCAD_Entity* aEntity, bool aDoDelete) {
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& p) { return p.get() == aEntity; });
    if (it == FItems.end()) return false;
    if (!aDoDelete) it->release();
    FItems.erase(it);
    Changed();
    return true;
}

void TCAD_EntityList::Clear() {
    FItems.clear();
    Changed();
}

TCAD_Entity* TCAD_EntityList::GetEntityByHandle(const std::string& aHandle) const {
    for (const auto& e : FItems)
        if (e->Entityhandle() == aHandle) return e.get();
    return nullptr;
}

void TCAD_EntityList::assign(const TCAD_EntityList& aSource) {
    FItems.clear();
    FDocument = aSource.FDocument;
    FDrawStyle = aSource.FDrawStyle;
    CopyEntityList(aSource);
}

void TCAD_EntityList::CopyEntityList(const TCAD_EntityList& aSource) {
    for (const auto& e : aSource.FItems) {
        auto copy = e->Clone();
        copy->SetParentEntityList(this);
        FItems.push_back(std::move(copy));
    }
    Changed();
}

void TCAD_EntityList::ClearAllLtypeELists() {
    for (auto& e : FItems) e->ClearLTypeElist();
}

void TCAD_EntityList::SaveToDXF(ICadExchangeBlock& aBlock) const {
    for (const auto& e : FItems) e->SaveToDXF(aBlock);
}

void TCAD_EntityList::EntitiesChanged() {
    for (auto& e : FItems) e->StructureChanged();
    Changed();
}

void TCAD_EntityList::Render_Primitives(TRenderContextInfo& rci, TSelectDrawStyle aDrawStyle,
                                        TParentDrawStates aStates) {
    FDrawStyle = aDrawStyle;
    for (auto& e : FItems) {
        if (!e->Visibility()) continue;
        const TCAD_Layer* layer = FDocument ? FDocument->Layers.GetLayer_ByID(e->LayerID()) : nullptr;
        if (!layer || !layer->Visible()) continue;
        switch (aStates.ParentRenderMode) {
            case rmSolidOnly:
                if (e->IsBlended() && !e->IsInsert()) continue;
                break;
            case rmTransparentOnly:
                if (!e->IsBlended() && !e->IsInsert()) continue;
                break;
            default:
                break;
        }
        e->Render(rci, aStates);
    }
}

void TCAD_EntityList::TakeCurrent(TCAD_Entity& aEntity, double aLineTypeScale, std::uint8_t aVisibility,
                                  const TPoint3D& aExtrusion, double aThickness) {
    aEntity.SetLineTypeScale(aLineTypeScale);
    aEntity.SetVisibility(aVisibility == 0);
    aEntity.SetExtrusion(aExtrusion);
    aEntity.SetThickness(aThickness);
    if (!FDocument) return;
    TCAD_Document& doc = *FDocument;
    if (!doc.CurrentLayer && doc.Layers.Count() > 0) doc.CurrentLayer = &doc.Layers.Items(0);
    if (!doc.CurrentLType && doc.LTypes.Count() > 0) doc.CurrentLType = &doc.LTypes.Items(0);
    aEntity.SetColIndex(doc.CurrentColIndex);
    if (doc.CurrentLayer) aEntity.SetLayerID(doc.CurrentLayer->ID());
    if (doc.CurrentLType) aEntity.SetLineTypeID(doc.CurrentLType->ID());
    aEntity.SetEntityhandle(doc.CurrentEntityhandle);
}

TPoint_* TCAD_EntityList::AddPoint(double aLineTypeScale, std::uint8_t aVisibility,
                                   const TPoint3D& aExtrusion, double aThickness, double aAngle,
                                   const TPoint3D& aP1) {
    auto e = std::make_unique<TPoint_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->FAngle = aAngle;
    e->Fp1 = aP1;
    return static_cast<TPoint_*>(AddEntity(std::move(e)));
}

TLine_* TCAD_EntityList::AddLine(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                 const TPoint3D& aExtrusion, double aThickness, const TPoint3D& aP1,
                                 const TPoint3D& aP2) {
    auto e = std::make_unique<TLine_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->FP1 = aP1;
    e->FP2 = aP2;
    return static_cast<TLine_*>(AddEntity(std::move(e)));
}

TText_* TCAD_EntityList::AddText(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                 const TPoint3D& aExtrusion, double aThickness, double aRotation,
                                 const TPoint3D& aStartPoint, const TPoint3D& aAlignmentPoint,
                                 const std::string& aText, const std::string& aStyle, double aHeight,
                                 double aXScale, double aObliqueAngle, int aFlag71, int aHorAlign,
                                 int aFlag73) {
    auto e = std::make_unique<TText_>();
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->FRotation = aRotation;
    e->FStartPoint = aStartPoint;
    e->FAlignmentPoint = aAlignmentPoint;
    e->FTextString = aText;
    e->FTextStyle = aStyle;
    e->FTextHeight = aHeight;
    e->FXScale = aXScale;
    e->FObliqueAngle = aObliqueAngle;
    e->FFlag71 = aFlag71;
    e->FHorAlign = aHorAlign;
    e->FFlag73 = aFlag73;
    return static_cast<TText_*>(AddEntity(std::move(e)));
}

TCAD_Block::TCAD_Block(TCAD_BlockList* aParent)
    : FEntityList(std::make_unique<TCAD_EntityList>(aParent ? aParent->Document() : nullptr, eltBlock)) {}

TCAD_Block* TCAD_BlockList::NewItem() {
    FBlocks.push_back(std::make_unique<TCAD_Block>(this));
    SetChanged(true);
    return FBlocks.back().get();
}

void TCAD_BlockList::Clear() {
    FBlocks.clear();
    SetChanged(true);
}

TCAD_Block* TCAD_BlockList::GetItem(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    return FBlocks[static_cast<std::size_t>(aIndex)].get();
}

bool TCAD_BlockList::AnyEntity(const std::function<bool(const TCAD_Entity&)>& aTest) const {
    for (const auto& b : FBlocks)
        for (int i = 0; i < b->EntityList().Count(); ++i)
            if (aTest(*b->EntityList().GetItem(i))) return true;
    return false;
}

bool TCAD_BlockList::IsLayerUsed(int aLayerID) const {
    return AnyEntity([&](const TCAD_Entity& e) { return e.LayerID() == aLayerID; });
}

bool TCAD_BlockList::IsStyleUsed(const std::string& aStyleName) const {
    return AnyEntity(
        [&](const TCAD_Entity& e) { return e.TextStyleName() && *e.TextStyleName() == aStyleName; });
}

bool TCAD_BlockList::IsDimStyleUsed(const std::string& aStyleHandle) const {
    return AnyEntity(
        [&](const TCAD_Entity& e) { return e.DimStyleHandle() && *e.DimStyleHandle() == aStyleHandle; });
}

}  // namespace pzw
