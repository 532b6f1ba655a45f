// Line types: dash patterns with optional texts in their gaps, the document's table of them and
// the explosion of an entity into dash, dot and text pieces.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/symbol_table.h"
#include "geometry/point3d.h"

namespace pzw {

class TCAD_Document;
class TCAD_Entity;
class TCAD_EntityList;
class TCAD_LTypeList;
class ICadExchangeLineType;
class ICadExchangeLineTypes;

// One complex element of a pattern, attached to the dash of the same index.
struct TComplexLineType {
    std::uint8_t Flag74 = 0;  // bit 0: absolute rotation; bit 1: carries a text
    double Flag46 = 0;        // scale
    double Flag45 = 0;        // Y offset
    double Flag44 = 0;        // X offset
    double Flag50 = 0;        // rotation in degrees
    std::int32_t Flag75 = 0;  // shape number
    std::string Flag340;      // handle of the text style
    std::string Flag9;        // text

    void Clear() { *this = TComplexLineType{}; }
    double OffsetLength() const;
};

class TComplexLineTypeList {
  public:
    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range for an invalid index.
    TComplexLineType& Items(int aIndex) const;
    int Add(std::unique_ptr<TComplexLineType> aItem);
    TComplexLineType& NewItem();
    void Clear() { FList.clear(); }
    void Delete(int aIndex);
    // The first element with the same offset length.
    int IndexOf(const TComplexLineType& aItem) const;
    void Remove(const TComplexLineType& aItem);
    void Assign(const TComplexLineTypeList& aSource);

  private:
    std::vector<std::unique_ptr<TComplexLineType>> FList;
};

class TLinestyle {
  public:
    TComplexLineTypeList complexelement;
    std::uint8_t Flag73 = 0;  // number of dash elements
    double GlobalScale = 0;
    double PatternLength = 0;
    std::uint32_t Color = 0;
    std::vector<double> dashlength;  // > 0 dash, < 0 gap, 0 dot

    // The dash length at an index; 0 for an invalid one.
    double DashLength(int aIndex) const;
    void Assign(const TLinestyle& aSource);
    void SaveToDXF(ICadExchangeLineType& aLineType) const;
};

class TCAD_LType {
  public:
    TCAD_LType(const std::string& aName, TCAD_LTypeList* aParent) : FParentlist(aParent), FName(aName) {}

    const std::string& Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }
    std::int32_t ID() const { return FID; }
    void SetID(std::int32_t v) { FID = v; }
    const std::string& Handle() const { return FHandle; }
    void SetHandle(const std::string& v) { FHandle = v; }
    std::uint8_t Flag70 = 0;
    std::uint8_t Flag72 = 0;
    std::string Description;
    TLinestyle& Linestyle() { return FLinestyle; }
    const TLinestyle& Linestyle() const { return FLinestyle; }

    void Assign(const TCAD_LType& aSource);
    bool IsLTypeUsed() const;
    // Cuts the entity into pieces appended to aEntityList, which becomes a line-type list. The
    // document's current line type and layer are restored also when the explosion fails.
    void GetLTypePoints(const TCAD_Entity& aEntity, TCAD_EntityList* aEntityList);
    void SaveToDXF(ICadExchangeLineTypes& aLineTypes) const;

  private:
    struct TExplosion;
    double NextDashLength();
    void ExplodeStraight(TExplosion& x, const TPoint3D& A, const TPoint3D& B);
    void ExplodePath(TExplosion& x, const TPointList& aPath, bool aCollectEdges);
    void PlaceText(TExplosion& x, const TPoint3D& Q, const TPoint3D& E, double aCarry);

    TCAD_LTypeList* FParentlist;
    std::string FName;
    std::int32_t FID = 0;
    TLinestyle FLinestyle;
    std::string FHandle;
    std::int32_t FCurDashIndex = 0;
};

class TCAD_LTypeList : public TCadSymbolTable<TCAD_LType> {
  public:
    explicit TCAD_LTypeList(TCAD_Document* aDocument) : FDocument(aDocument) {}

    TCAD_Document* Document() const { return FDocument; }
    int UniObjectID() const { return FUniObjectID; }

    // Frees every line type; with true creates the five standard ones and makes "Continuous"
    // current, with false the document has no current line type.
    void Clear(bool aCreateStandard);
    void CreateStandardLTypes();
    TCAD_LType* NewLType(const std::string& aName);
    // Refuses "Continuous" and the current line type with a warning.
    bool Delete(int aIndex);
    TCAD_LType* GetLType_ByName(const std::string& aName) const { return ByName(aName); }
    TCAD_LType* GetLType_ByHandle(const std::string& aHandle) const { return ByHandle(aHandle); }
    TCAD_LType* GetLType_ByID(int aID) const { return ByID(aID); }
    int GetLocalFree_LTypeID() const { return GetLocalFreeID(); }
    void SaveToDXF(ICadExchangeLineTypes& aLineTypes) const;

  private:
    TCAD_Document* FDocument;
    int FUniObjectID = -3;
};

}  // namespace pzw
