// The export of the entity kinds into a block of the DWG/DXF exchange drawing.
#include "cad/cad_exchange.h"
#include "cad/document.h"
#include "cad/entity.h"

namespace pzw {

namespace {
TCadPoint CadPoint(const TPoint3D& p) {
    return {p.x, p.y, p.z};
}
}  // namespace

// An empty result tells both exporters to leave the layer unset. It comes back for an entity
// without a list or document, for an FLayerID the document has no layer for, and for layer "0",
// which a DXF entity is on by default.
std::string TCAD_Entity::DxfLayerName() const {
    const TCAD_Document* doc = FParentEntityList ? FParentEntityList->Document() : nullptr;
    const TCAD_Layer* layer = doc ? doc->Layers.GetLayer_ByID(FLayerID) : nullptr;
    if (!layer || layer->Name() == "0") return {};
    return layer->Name();
}

// Resolved through the document in the same way as the layer. The name is compared exactly, case
// included, and an empty result means SetLinetype is not called.
std::string TCAD_Entity::DxfLineTypeName() const {
    const TCAD_Document* doc = FParentEntityList ? FParentEntityList->Document() : nullptr;
    const TCAD_LType* ltype = doc ? doc->LTypes.GetLType_ByID(FLineTypID) : nullptr;
    if (!ltype || ltype->Name() == "Continuous") return {};
    return ltype->Name();
}

// Shared by the point and the text, which differ only in the position they pass in. The result is
// the address of the entity AddPoint returned by reference, not a new object.
ICadExchangeEntity* TCAD_Entity::SavePointToDXF(ICadExchangeBlock& aBlock, const TPoint3D& aP1) const {
    ICadExchangeEntity& e = aBlock.AddPoint(CadPoint(aP1));
    e.SetNormal(CadPoint(FExtrusion));
    e.SetThickness(FThickness);
    e.SetVisible(FVisibility);
    e.SetLinetypeScale(FLineTypScale);
    e.SetColor(FColIndex);
    if (const std::string lt = DxfLineTypeName(); !lt.empty()) e.SetLinetype(lt);
    if (const std::string layer = DxfLayerName(); !layer.empty()) e.SetLayer(layer);
    return &e;
}

ICadExchangeEntity* TPoint_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    return SavePointToDXF(aBlock, Fp1);
}

ICadExchangeEntity* TText_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    return SavePointToDXF(aBlock, FStartPoint);
}

// Both ends go out as stored, with no matrix applied.
ICadExchangeEntity* TLine_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    ICadExchangeEntity& e = aBlock.AddLine(CadPoint(FP1), CadPoint(FP2));
    e.SetNormal(CadPoint(FExtrusion));
    if (const std::string layer = DxfLayerName(); !layer.empty()) e.SetLayer(layer);
    if (const std::string lt = DxfLineTypeName(); !lt.empty()) e.SetLinetype(lt);
    e.SetThickness(FThickness);
    e.SetVisible(FVisibility);
    e.SetLinetypeScale(FLineTypScale);
    e.SetColor(FColIndex);
    return &e;
}

}  // namespace pzw
