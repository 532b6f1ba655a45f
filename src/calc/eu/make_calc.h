// The calculator factory of the European library and the limit of the reinforcement-ratio search.
#pragma once

#include <memory>

#include "parameter/core/domain_enums.h"

namespace pzw {

class TCustomPZWCalcEU;
class TCustomStuetze;
class TStahlpilz;
class TPZWPosition;

// The calculator classes of the European library.
enum class TCalcKlasse {
    None,                      // no calculator (the North American codes)
    EC,                        // TPZWCalcEC
    ECFundament,               // TPZWCalcECFundament (foundation plate)
    ECEinzelfundament,         // TPZWCalcECEinzelfundament (single footing)
    SIA2003,                   // TPZWCalcSIA2003
    SIA2003Gutachten,          // TPZWCalcSIA2003Gutachten
    SIA2013,                   // TPZWCalcSIA2013
    SIA2013Gutachten,          // TPZWCalcSIA2013Gutachten
    EC_Z90_Stuetze_Platte,     // TPZWCalcEC_Z90_9_901_Stuetze_Platte (long column, slab)
    EC_Z90_Stuetze_Fundament,  // TPZWCalcEC_Z90_9_901_Stuetze_Fundament (long column, plate)
    EC_Z90_Wand,               // TPZWCalcEC_Z90_9_901_Wand (continuous wall)
};

// Which class calculates a position: the design code, the column, the steel head, the mean
// effective depth d (mm) and the member decide.
TCalcKlasse SelectCalcKlasse(TBemessungsvorschriftPZW aBemessungsvorschrift, const TCustomStuetze& aStuetze,
                             const TStahlpilz& aStahlpilz, double aNutzhoehe,
                             TBauteilposition aBauteilposition);

// A new calculator of the class; null for TCalcKlasse::None and for a class this build does not
// carry yet.
std::unique_ptr<TCustomPZWCalcEU> CreateCalc(TCalcKlasse aKlasse);

// The calculator for one position (SelectCalcKlasse, then CreateCalc); null when there is none.
std::unique_ptr<TCustomPZWCalcEU> MakeCalc(TBemessungsvorschriftPZW aBemessungsvorschrift,
                                           const TCustomStuetze& aStuetze, const TStahlpilz& aStahlpilz,
                                           double aNutzhoehe, TBauteilposition aBauteilposition);

// Upper limit (percent) of the reinforcement-ratio search: fcd * 50 / fsd, capped at 2 for the
// Eurocode codes; 0 for the North American codes.
double GetRhoMax(const TPZWPosition& aPosition);

}  // namespace pzw
