/*
 * Keeps a drawing's header settings and its one global dimension style, and moves a small part of
 * them to and from an exchange document. Initialize resets the settings to defaults and draws the
 * style's handle from the seed, so the seed has to be set first. The two line-type scale setters
 * make the document drop the line-type pieces it derived from the old scale; Initialize writes
 * those fields directly, without that call.
 */
#include "cad/globals.h"

#include <charconv>
#include <cmath>

#include "cad/cad_exchange.h"
#include "cad/document.h"

namespace pzw {

// The document is borrowed and may be null. The style is created here and owned, so the other
// methods dereference FDimstyle without a check.
TCAD_Globals::TCAD_Globals(TCAD_Document* aDocument)
    : FDocument(aDocument), FDimstyle(std::make_unique<TCAD_DimStyle>("Standard", nullptr)) {}

void TCAD_Globals::SetLTScale(double aValue) {
    // This comes before the comparison, so passing 0 while the scale is already 1 returns early
    // and clears nothing.
    if (std::fabs(aValue) <= 1e-12) aValue = 1.0;
    if (aValue == FLTScale) return;
    if (FDocument) FDocument->ClearDocumentLTypeELists();
    FLTScale = aValue;
}

void TCAD_Globals::SetPSLTScale(std::int16_t aValue) {
    if (aValue == FPSLTScale) return;
    FPSLTScale = aValue;
    if (FDocument) FDocument->ClearDocumentLTypeELists();
}

void TCAD_Globals::Initialize() {
    Handling = 1;
    OSMode = 0;
    Fillmode = 1;
    // Must precede IncHandseed below: the style receives "01" and the seed becomes "2" for the
    // next object.
    FHandseed = "01";
    FLTScale = 1;
    TextSize = 3.5;
    FPSLTScale = 1;
    AcadVer.clear();
    TCAD_DimStyle& d = *FDimstyle;
    d.SetDimStyle_Handle(IncHandseed());
    d.SetDimStyle_Name("Standard");
    d.SetDIMADEC(0);
    d.SetDIMALT(0);
    d.SetDIMALTD(4);
    d.SetDIMALTF(0.0394);
    d.SetDIMALTRND(0);
    d.SetDIMALTTD(4);
    d.SetDIMALTTZ(0);
    d.SetDIMALTU(8);
    d.SetDIMALTZ(0);
    d.SetDIMAPOST("");
    d.SetDIMASZ(2.5);
    d.SetDIMATFIT(3);
    d.SetDIMAUNIT(0);
    d.SetDIMAZIN(0);
    d.SetDIMBLK("00");
    d.SetDIMBLK1("00");
    d.SetDIMBLK2("00");
    d.SetDIMCEN(2.5);
    d.SetDIMCLRD(0);
    d.SetDIMCLRE(0);
    d.SetDIMCLRT(0);
    d.SetDIMDEC(2);
    d.SetDIMDLE(0);
    d.SetDIMDLI(3.75);
    // The separator is stored as its character code, 44 for the comma.
    d.SetDIMDSEP(static_cast<std::int16_t>(','));
    d.SetDIMEXE(1.25);
    d.SetDIMEXO(0.625);
    d.SetDIMFRAC(0);
    d.SetDIMGAP(0.625);
    d.SetDIMJUST(0);
    d.SetDIMLDRBLK("00");
    d.SetDIMLFAC(1);
    d.SetDIMLIM(0);
    d.SetDIMLWD(-2);
    d.SetDIMLWE(-2);
    d.SetDIMPOST("");
    d.SetDIMRND(0);
    d.SetDIMSAH(0);
    d.SetDIMSCALE(1);
    d.SetDIMSD1(0);
    d.SetDIMSD2(0);
    d.SetDIMSE1(0);
    d.SetDIMSE2(0);
    d.SetDIMSOXD(0);
    d.SetDIMTAD(1);
    d.SetDIMTDEC(4);
    d.SetDIMTFAC(1);
    d.SetDIMTIH(0);
    d.SetDIMTIX(0);
    d.SetDIMTM(0);
    d.SetDIMTMOVE(0);
    d.SetDIMTOFL(1);
    d.SetDIMTOH(0);
    d.SetDIMTOL(0);
    d.SetDIMTOLJ(1);
    d.SetDIMTP(0);
    d.SetDIMTSZ(0);
    d.SetDIMTVP(0);
    d.SetDIMTXSTY("STANDARD");
    d.SetDIMTXT(2.5);
    d.SetDIMTZIN(0);
    d.SetDIMUPT(0);
    d.SetDIMZIN(8);
}

std::string TCAD_Globals::IncHandseed() {
    const std::string current = FHandseed;
    std::uint64_t value = 0;
    const char* first = current.data();
    const char* last = first + current.size();
    auto [ptr, ec] = std::from_chars(first, last, value, 16);
    // The whole string has to be hexadecimal digits that fit 64 bits. "1G" stops at the G and
    // "0x1F" at the x, so both leave ptr short of last and are returned unchanged.
    if (current.empty() || ec != std::errc() || ptr != last) return current;
    // A 64-bit value needs at most 16 hexadecimal digits. to_chars writes no terminator, so the
    // string is built up to res.ptr.
    char buffer[17];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value + 1, 16);
    std::string next(buffer, res.ptr);
    // to_chars writes lower-case digits. A seed of "9" is returned as "9" and stored as "A".
    for (auto& c : next)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    FHandseed = next;
    return current;
}

void TCAD_Globals::SaveToDXF(ICadExchangeDocument* aDocument) const {
    if (!aDocument) return;
    const TCAD_DimStyle& d = *FDimstyle;
    aDocument->SetVariable("PDMode", TCadVariable(PDMode));
    aDocument->SetVariable("PDSize", TCadVariable(PDSize));
    aDocument->SetVariable("DIMSCALE", TCadVariable(d.DIMSCALE()));
    aDocument->SetVariable("DIMTAD", TCadVariable(d.DIMTAD()));
    aDocument->SetVariable("DIMDEC", TCadVariable(d.DIMDEC()));
    aDocument->SetVariable("DIMTIX", TCadVariable(d.DIMTIX()));
    aDocument->SetVariable("DIMDEC", TCadVariable(d.DIMDEC()));
    aDocument->SetVariable("DIMGAP", TCadVariable(d.DIMGAP()));
    // With 0 no call is made, so the exchange document keeps whatever unit it has.
    if (InsUnits != 0) aDocument->SetVariable("INSUNITS", TCadVariable(InsUnits));
}

namespace {
// The variable as an integer or a real, whichever kind the component answered with.
double AsReal(const TCadVariable& v) {
    // The integer is tried first and widened; a value that is neither kind ends in the exception
    // below.
    if (auto* i = std::get_if<std::int16_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    throw TCadExchangeError("header variable is not a number");
}
std::int16_t AsInt(const TCadVariable& v) {
    if (auto* i = std::get_if<std::int16_t>(&v)) return *i;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int16_t>(std::nearbyint(AsReal(v)));
}
}  // namespace

// Values are stored one at a time, so when a variable is not a number the exception leaves the
// earlier ones replaced and the later ones as they were.
void TCAD_Globals::LoadFromDXF(ICadExchangeDocument* aDocument) {
    if (!aDocument) return;
    TCAD_DimStyle& d = *FDimstyle;
    PDMode = AsInt(aDocument->GetVariable("PDMode"));
    PDSize = AsReal(aDocument->GetVariable("PDSize"));
    d.SetDIMSCALE(AsReal(aDocument->GetVariable("DIMSCALE")));
    d.SetDIMTAD(AsInt(aDocument->GetVariable("DIMTAD")));
    d.SetDIMDEC(AsInt(aDocument->GetVariable("DIMDEC")));
    d.SetDIMTIX(AsInt(aDocument->GetVariable("DIMTIX")));
    d.SetDIMDEC(AsInt(aDocument->GetVariable("DIMDEC")));
    d.SetDIMGAP(AsReal(aDocument->GetVariable("DIMGAP")));
}

}  // namespace pzw
