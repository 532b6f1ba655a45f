/*
 * Manages the layers of a CAD document: creating, deleting, copying and exchanging them with
 * drawings. New layers are made by NewLayer, which gives them a free ID and this list as parent,
 * and through that parent a layer reaches the document to learn whether it is used. The document
 * refers to its current layer by address, so that reference is cleared before the layer is freed,
 * or the deletion is refused.
 */
#include "cad/layer.h"

#include "cad/cad_exchange.h"
#include "cad/document.h"

namespace pzw {

void TCAD_Layer::assign(const TCAD_Layer& aSource) {
    FName = aSource.FName;
    FID = aSource.FID;
    FVisible = aSource.FVisible;
    FColIndex = aSource.FColIndex;
    FLinetypeIndex = aSource.FLinetypeIndex;
    FFlag70 = aSource.FFlag70;
    FACAD_LWEIGHT = aSource.FACAD_LWEIGHT;
}

// Searches floors and blocks for the layer's ID, not its name. Without a list or document the
// answer is false.
bool TCAD_Layer::IsLayerUsed() const {
    const TCAD_Document* doc = FParentLayerList ? FParentLayerList->Document() : nullptr;
    if (!doc) return false;
    return doc->Floors.IsLayerUsed(FID) || doc->Blockliste.IsLayerUsed(FID);
}

void TCAD_Layer::LoadFromDXF(const ICadExchangeLayer& aLayer) {
    FName = aLayer.Name();
    // Keeps the low byte: 7 stays 7, 257 becomes 1.
    FColIndex = static_cast<std::uint8_t>(aLayer.Color() & 0xFF);
    FACAD_LWEIGHT = aLayer.Lineweight();
    FVisible = aLayer.LayerOn();
}

void TCAD_Layer::SaveToDXF(ICadExchangeLayers& aLayers) const {
    if (FName == "0") return;  // every new drawing has it
    ICadExchangeLayer& layer = aLayers.Add(FName);
    layer.SetColor(FColIndex);
    layer.SetLineweight(FACAD_LWEIGHT);
    layer.SetLayerOn(FVisible);
}

void TCAD_LayerList::Clear(bool aCreateStandardLayer) {
    if (FDocument && FDocument->CurrentLayer) FDocument->CurrentLayer = nullptr;
    ClearItems();
    if (!aCreateStandardLayer) return;
    TCAD_Layer* standard = NewLayer("0");
    if (FDocument) FDocument->CurrentLayer = standard;
}

TCAD_Layer* TCAD_LayerList::NewLayer(const std::string& aName) {
    auto layer = std::make_unique<TCAD_Layer>(aName, this);
    layer->SetID(GetLocalFree_LayerID());
    return &Items(Add(std::move(layer)));
}

bool TCAD_LayerList::Delete(int aIndex) {
    // Without a document this is -1, which matches no valid index, so only "0" is protected then.
    const int current = FDocument ? FDocument->GetCurrentLayerIndex() : -1;
    return EraseUnlessProtected(aIndex, aIndex == IndexOfName("0") || aIndex == current, [this] {
        if (FDocument) FDocument->Warn(ctxCanNotDeleteLayer, "Can not delete layer");
    });
}

// Returns the index the name had, or -1 when it is not found. The index also comes back when
// Delete refuses, so it does not prove a removal.
int TCAD_LayerList::Remove(const std::string& aName) {
    const int index = IndexOfName(aName);
    if (index != -1) Delete(index);
    return index;
}

int TCAD_LayerList::Remove_Empty_Layers() {
    // One pass; the layer that moves into a freed place is not looked at in this pass.
    for (int i = 0; i < Count(); ++i) {
        const TCAD_Layer& layer = Items(i);
        if (layer.IsLayerUsed() || layer.Name() == "0") continue;
        std::string text = CadText(ctxConfirmDeleteLayer, "Soll der Layer %s wirklich gelöscht werden ?");
        if (auto pos = text.find("%s"); pos != std::string::npos) text.replace(pos, 2, layer.Name());
        // Without a document nobody can confirm, so nothing is erased.
        if (!FDocument || !FDocument->ShowMessage(TCadMessageKind::mkConfirmation, text)) continue;
        // The ID is copied because the reference to the layer dies with the erase; the place to
        // erase is then searched by that ID.
        const int id = layer.ID();
        for (int j = 0; j < Count(); ++j)
            if (Items(j).ID() == id) {
                if (FDocument->CurrentLayer == &Items(j)) FDocument->CurrentLayer = nullptr;
                Erase(j);
                break;
            }
    }
    return 0;
}

void TCAD_LayerList::Assign(const TCAD_LayerList* aSource) {
    if (!aSource) {
        Clear(false);
        return;
    }
    Clear(true);
    for (int i = 0; i < aSource->Count(); ++i) NewLayer(aSource->Items(i).Name())->assign(aSource->Items(i));
}

void TCAD_LayerList::LoadFromDXF(ICadExchangeLayers& aLayers) {
    const int n = aLayers.Count();
    for (int i = 0; i < n; ++i) {
        // A layer the table holds already (the standard layer "0") takes the file's values.
        const ICadExchangeLayer& layer = aLayers.Item(i);
        // A new layer starts nameless and takes its name from the file, while its ID comes from
        // NewLayer. A name that repeats in the file overwrites the layer read earlier.
        TCAD_Layer* own = GetLayer_ByName(layer.Name());
        (own ? own : NewLayer(""))->LoadFromDXF(layer);
    }
}

void TCAD_LayerList::SaveToDXF(ICadExchangeLayers& aLayers) const {
    SaveEachToDXF(aLayers);
}

}  // namespace pzw
