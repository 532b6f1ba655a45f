// The short texts the pages, drawings and reports show for the domain enumerations: fixed
// designations (grades, sizes), or language texts by id without a fallback, so that an id
// without a text shows as the empty string.
#pragma once

#include <string>

#include "parameter/core/domain_enums.h"

namespace pzw {

class TToStr {
  public:
    TToStr() = delete;

    static std::string Abstandhalter(TAbstandhalterType aValue);
    // The spacer height for the bottom cover in mm; empty where none fits.
    static std::string AbstandhalterGroesse(TAbstandhalterType aValue, double aBetondeckungUnten);
    static std::string Bauteilposition(TBauteilposition aValue);
    static std::string Bemessungsvorschrift(TBemessungsvorschriftPZW aValue);
    static std::string BemessungsvorschriftKurz(TBemessungsvorschriftPZW aValue);
    static std::string BetaTotaleinsturz(TBewehrungsneigungswinkelType aValue);
    static std::string BetonOberflaeche(TBetonOberflaecheType aValue);
    static std::string ConcreteStrength(TBetonGuete aValue);
    static std::string ConcreteType(TConcreteType aValue);
    // 0.85, 1.0 or 1.2 with the program's decimal separator.
    static std::string Einwirkungsdauer(TEinwirkungsdauerType aValue);
    static std::string Plattenrotation(TPlattenrotationType aValue);
    static std::string ReinforcementBarSizeCA(TReinforcementBarSizeTypeCA aValue);
    static std::string ReinforcementBarSizeUS(TReinforcementBarSizeTypeUS aValue);
    static std::string Stahlsorte(TStahlsorteType aValue);
    static std::string Stuetzentyp(TStuetzentyp aValue);
};

}  // namespace pzw
