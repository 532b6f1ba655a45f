// The layer table of a CAD document.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cad/symbol_table.h"

namespace pzw {

class TCAD_Document;
class TCAD_LayerList;
class ICadExchangeLayer;
class ICadExchangeLayers;

class TCAD_Layer {
  public:
    TCAD_Layer(const std::string& aName, TCAD_LayerList* aList) : FName(aName), FParentLayerList(aList) {}

    const std::string& Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }
    const std::string& Handle() const { return FHandle; }
    void SetHandle(const std::string& v) { FHandle = v; }
    std::int32_t ID() const { return FID; }
    void SetID(std::int32_t v) { FID = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    std::uint8_t ColIndex() const { return FColIndex; }
    void SetColIndex(std::uint8_t v) { FColIndex = v; }
    std::int32_t LinetypeIndex() const { return FLinetypeIndex; }
    void SetLinetypeIndex(std::int32_t v) { FLinetypeIndex = v; }
    std::int32_t Lay_Eigenschaften() const { return FFlag70; }
    void SetLay_Eigenschaften(std::int32_t v) { FFlag70 = v; }
    TCAD_LayerList* ParentLayerList() const { return FParentLayerList; }
    std::int32_t Lineweight() const { return FACAD_LWEIGHT; }
    void SetLineweight(std::int32_t v) { FACAD_LWEIGHT = v; }

    // Name, ID, visibility, colour, line-type index, flags and line weight; not handle or list.
    void assign(const TCAD_Layer& aSource);
    bool IsLayerUsed() const;
    void LoadFromDXF(const ICadExchangeLayer& aLayer);
    void SaveToDXF(ICadExchangeLayers& aLayers) const;

  private:
    std::string FName;
    std::string FHandle;
    std::int32_t FID = 0;
    bool FVisible = true;
    std::uint8_t FColIndex = 7;
    std::int32_t FLinetypeIndex = 0;
    std::int32_t FFlag70 = 0;
    TCAD_LayerList* FParentLayerList;
    std::int32_t FACAD_LWEIGHT = -3;
};

class TCAD_LayerList : public TCadSymbolTable<TCAD_Layer> {
  public:
    explicit TCAD_LayerList(TCAD_Document* aDocument) : FDocument(aDocument) {}

    TCAD_Document* Document() const { return FDocument; }
    int UniObjectID() const { return FUniObjectID; }

    // Frees every layer; with true creates "0" (ID 0) and makes it the current layer.
    void Clear(bool aCreateStandardLayer);
    TCAD_Layer* NewLayer(const std::string& aName);
    // Refuses "0" and the current layer with a warning.
    bool Delete(int aIndex);
    int Remove(const std::string& aName);
    // Asks for each unused layer other than "0" whether to delete it; returns 0.
    int Remove_Empty_Layers();
    TCAD_Layer* GetLayer_ByName(const std::string& aName) const { return ByName(aName); }
    TCAD_Layer* GetLayer_ByHandle(const std::string& aHandle) const { return ByHandle(aHandle); }
    TCAD_Layer* GetLayer_ByID(int aID) const { return ByID(aID); }
    int GetLocalFree_LayerID() const { return GetLocalFreeID(); }
    void Assign(const TCAD_LayerList* aSource);
    void LoadFromDXF(ICadExchangeLayers& aLayers);
    void SaveToDXF(ICadExchangeLayers& aLayers) const;

  private:
    TCAD_Document* FDocument;
    int FUniObjectID = -2;
};

}  // namespace pzw
