// The text-style table of a CAD document.
#pragma once

#include <cstdint>
#include <string>

#include "cad/symbol_table.h"

namespace pzw {

class TCAD_Document;
class TCAD_StyleList;
class ICadExchangeTextStyles;

// One text style. It holds a bare pointer to its list, so the list must outlive it and stay at the
// same address.
class TCAD_Style {
  public:
    // Takes the list's smallest free ID.
    TCAD_Style(const std::string& aName, TCAD_StyleList& aList);

    const std::string& Name() const { return FName; }
    // Usage is looked up by name and "Standard" is recognised by name, so renaming changes what
    // IsStyleUsed finds and how Delete and SaveToDXF treat the style.
    void SetName(const std::string& v) { FName = v; }
    const std::string& Handle() const { return FHandle; }
    void SetHandle(const std::string& v) { FHandle = v; }
    std::int32_t ID() const { return FID; }
    // Stored unchecked. It has to stay unique in the list, since Delete locates the current style
    // by ID.
    void SetID(std::int32_t v) { FID = v; }
    std::int16_t FStyleflag = 0;
    double FHeight = 0;
    double FWidthFactor = 0;
    double FObliqueAngle = 0;
    std::int16_t FTextGenerationFlag = 0;
    double FLastHeight = 0;
    std::string FPrimaryFontFileName;
    std::string FBigFontFileName;

    void assign(const TCAD_Style& aSource);
    // Also false when the list has no document, where usage cannot be determined.
    bool IsStyleUsed() const;
    void SaveToDXF(ICadExchangeTextStyles& aStyles) const;

  private:
    std::string FName;
    std::string FHandle;
    std::int32_t FID = 0;
    TCAD_StyleList* FParentStyleList;
};

class TCAD_StyleList : public TCadSymbolTable<TCAD_Style> {
  public:
    explicit TCAD_StyleList(TCAD_Document* aDocument) : FDocument(aDocument) {}

    TCAD_Document* Document() const { return FDocument; }
    int UniObjectID() const { return FUniObjectID; }
    std::int16_t Stylelistflag = 0;

    // Frees every style; with true creates "Standard" (ID 0) and makes it the current style.
    void Clear(bool aCreateStandardStyle);
    // The list keeps ownership; the pointer is valid until the style is deleted or the list
    // cleared.
    TCAD_Style* NewStyle(const std::string& aName);
    // Refuses "Standard" and the current style with a warning.
    bool Delete(int aIndex);
    TCAD_Style* GetStyle_ByName(const std::string& aName) const { return ByName(aName); }
    TCAD_Style* GetStyle_ByHandle(const std::string& aHandle) const { return ByHandle(aHandle); }
    int GetLocalFree_StyleID() const { return GetLocalFreeID(); }
    void SaveToDXF(ICadExchangeTextStyles& aStyles) const;

  private:
    // Not owned and may be null; current-style handling and warnings are then skipped.
    TCAD_Document* FDocument;
    int FUniObjectID = -5;
};

}  // namespace pzw
