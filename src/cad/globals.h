// The header values of a CAD document, its global dimension style and the handle seed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cad/dim_style.h"

namespace pzw {

class TCAD_Document;
class ICadExchangeDocument;

class TCAD_Globals {
  public:
    explicit TCAD_Globals(TCAD_Document* aDocument);

    TCAD_DimStyle& Dimstyle() const { return *FDimstyle; }
    // Copies the given style into the global one.
    void SetDimstyle(const TCAD_DimStyle& aStyle) { FDimstyle->assign(aStyle); }
    double LTScale() const { return FLTScale; }
    // Zero (within 1e-12) is stored as 1; a new value drops every entity's line-type pieces.
    void SetLTScale(double aValue);
    std::int16_t PSLTScale() const { return FPSLTScale; }
    void SetPSLTScale(std::int16_t aValue);
    const std::string& Handseed() const { return FHandseed; }
    void SetHandseed(const std::string& v) { FHandseed = v; }

    std::string AcadVer;
    std::int16_t Attmode = 0;
    std::int16_t OSMode = 0;
    std::int16_t Visretain = 0;
    std::int16_t PDMode = 0;
    std::string CLayer;
    double TextSize = 0;
    std::int16_t Handling = 0;
    std::int16_t SPLFrame = 0;
    std::int16_t Tilemode = 0;
    std::int16_t QtextMode = 0;
    std::int16_t Fillmode = 0;
    double PDSize = 0;
    // The drawing's unit as $INSUNITS names it (1 inches, 4 millimetres); 0 leaves it unnamed.
    std::int16_t InsUnits = 0;

    void Initialize();
    // Returns the seed and advances it by one (hexadecimal, upper case, no leading zeros); a
    // seed that is no hexadecimal number stays and is returned again.
    std::string IncHandseed();
    void SaveToDXF(ICadExchangeDocument* aDocument) const;
    void LoadFromDXF(ICadExchangeDocument* aDocument);

  private:
    TCAD_Document* FDocument;
    std::unique_ptr<TCAD_DimStyle> FDimstyle;
    double FLTScale = 0;
    std::int16_t FPSLTScale = 0;
    std::string FHandseed;
};

}  // namespace pzw
