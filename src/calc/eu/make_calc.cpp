/*
 * Chooses the calculator for a position and creates it. SelectCalcKlasse maps the design code to
 * an enumerator; for bvEC2 the member decides too, and for bvEC2_Z_90_9_901 also the column type,
 * its sides, the steel head and the effective depth. CreateCalc turns the enumerator into a new
 * object that the caller owns, and MakeCalc chains the two steps. GetRhoMax stands apart from this
 * path and derives the reinforcement limit from the position's materials. No state is kept between
 * calls.
 */
#include "calc/eu/make_calc.h"

#include <algorithm>

#include "calc/eu/calc_gutachten_stuetze.h"
#include "calc/eu/calc_gutachten_wand.h"
#include "calc/eu/calc_sia.h"
#include "calc/eu/pzw_calc_ec.h"
#include "calc/eu/pzw_calc_ec_fundament.h"
#include "parameter/model/position.h"
// The header of each further calculator family goes here.

namespace pzw {

namespace {

// Whether a side of a column under the approval is longer than its influence length: the
// steel head's size when it is switched on and given by the user, else the column's sides.
bool HasLongSide(const TCustomStuetze& aStuetze, const TStahlpilz& aStahlpilz, double aNutzhoehe) {
    double a = aStuetze.A(), b = aStuetze.B();
    // Both flags are needed: a head that is switched on but not sized by the user leaves the
    // column's own sides in the comparison.
    if (aStahlpilz.FIsChecked && aStahlpilz.FIsUserParameter) {
        a = aStahlpilz.x().GetValueIn(lu_mm);
        b = aStahlpilz.y().GetValueIn(lu_mm);
    }
    // The influence lengths are computed from the same a and b that are compared with them, so the
    // head's sizes must be in place before this call. A side exactly as long as its influence
    // length does not count as long.
    const TdblPoint l = TStuetzeEC2::GetEinflussLaengen(aNutzhoehe, a, b);
    return a > l.x || b > l.y;
}

TCalcKlasse ByMember(TBauteilposition aBauteilposition) {
    switch (aBauteilposition) {
        case btEinzelfundament:
            return TCalcKlasse::ECEinzelfundament;
        case btFundamentPlatte:
            return TCalcKlasse::ECFundament;
        default:
            return TCalcKlasse::EC;
    }
}

TCalcKlasse SelectZ90(const TCustomStuetze& aStuetze, const TStahlpilz& aStahlpilz, double aNutzhoehe,
                      TBauteilposition aBauteilposition) {
    switch (aStuetze.FTyp) {
        case stEckig:
        case stRund:
        case stOval: {
            const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(&aStuetze);
            // Three conditions must hold together: an Eurocode 2 column, the option to design
            // shear zones, and a long side. If one fails, the position is calculated by the plain
            // Eurocode class of its member. Of the members only btFundamentPlatte gets the
            // foundation variant.
            if (ec2 && ec2->FQuerkraftbereicheBemessen && HasLongSide(aStuetze, aStahlpilz, aNutzhoehe))
                return aBauteilposition == btFundamentPlatte ? TCalcKlasse::EC_Z90_Stuetze_Fundament
                                                             : TCalcKlasse::EC_Z90_Stuetze_Platte;
            return ByMember(aBauteilposition);
        }
        case stWandEnde:
        case stWandEcke:
            return ByMember(aBauteilposition);
        case stWandEinseitig:
        case stWandZweiseitig:
            return TCalcKlasse::EC_Z90_Wand;
    }
    // Reached only by a column type outside the cases above; it gets the slab class whatever the
    // member is.
    return TCalcKlasse::EC;
}

}  // namespace

TCalcKlasse SelectCalcKlasse(TBemessungsvorschriftPZW aBemessungsvorschrift, const TCustomStuetze& aStuetze,
                             const TStahlpilz& aStahlpilz, double aNutzhoehe,
                             TBauteilposition aBauteilposition) {
    switch (aBemessungsvorschrift) {
        case bvSIA:
            return TCalcKlasse::SIA2003;
        case bvEC2:
            return ByMember(aBauteilposition);
        case bvGutachten:
            return TCalcKlasse::SIA2003Gutachten;
        case bvSIA262_2013:
            return TCalcKlasse::SIA2013;
        case bvSIA262_2013Gutachten:
            return TCalcKlasse::SIA2013Gutachten;
        case bvEC2_Z_90_9_901:
            return SelectZ90(aStuetze, aStahlpilz, aNutzhoehe, aBauteilposition);
        default:
            return TCalcKlasse::None;
    }
}

std::unique_ptr<TCustomPZWCalcEU> CreateCalc(TCalcKlasse aKlasse) {
    // One line per class; a class whose calculator is not part of this build answers null.
    switch (aKlasse) {
        case TCalcKlasse::EC:
            return std::make_unique<TPZWCalcEC>();
        case TCalcKlasse::ECFundament:
            return std::make_unique<TPZWCalcECFundament>();
        case TCalcKlasse::ECEinzelfundament:
            return std::make_unique<TPZWCalcECEinzelfundament>();
        case TCalcKlasse::SIA2003:
            return std::make_unique<TPZWCalcSIA2003>();
        case TCalcKlasse::SIA2003Gutachten:
            return std::make_unique<TPZWCalcSIA2003Gutachten>();
        case TCalcKlasse::SIA2013:
            return std::make_unique<TPZWCalcSIA2013>();
        case TCalcKlasse::SIA2013Gutachten:
            return std::make_unique<TPZWCalcSIA2013Gutachten>();
        case TCalcKlasse::EC_Z90_Stuetze_Platte:
            return std::make_unique<TPZWCalcEC_Z90_9_901_Stuetze_Platte>();
        case TCalcKlasse::EC_Z90_Stuetze_Fundament:
            return std::make_unique<TPZWCalcEC_Z90_9_901_Stuetze_Fundament>();
        case TCalcKlasse::EC_Z90_Wand:
            return std::make_unique<TPZWCalcEC_Z90_9_901_Wand>();
        case TCalcKlasse::None:
            return nullptr;
    }
    // The switch has no default, so this line only serves a value that is not one of its cases.
    return nullptr;
}

std::unique_ptr<TCustomPZWCalcEU> MakeCalc(TBemessungsvorschriftPZW aBemessungsvorschrift,
                                           const TCustomStuetze& aStuetze, const TStahlpilz& aStahlpilz,
                                           double aNutzhoehe, TBauteilposition aBauteilposition) {
    return CreateCalc(
        SelectCalcKlasse(aBemessungsvorschrift, aStuetze, aStahlpilz, aNutzhoehe, aBauteilposition));
}

double GetRhoMax(const TPZWPosition& aPosition) {
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
    const auto* beton = dynamic_cast<const TBetonEU*>(aPosition.FBeton.get());
    const auto* bewehrung = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    // The limit of 0 also answers a position whose concrete or reinforcement is absent or not of
    // the European type, since the casts then give null.
    if (IsUSCode(code) || !beton || !bewehrung) return 0.0;
    const double fsd = bewehrung->Getfsd(beton->FEinwirkungsdauer, code);
    // This is 0.5 * fcd / fsd as a percentage. With fcd = 17 and fsd = 435 it gives 1.95, below
    // the Eurocode cap; with fcd = 20 it gives 2.30, which the cap brings down to 2.
    const double rho = beton->fcd(code) * 50 / fsd;
    if (IsEC2Code(code)) return std::min(rho, 2.0);
    return rho;
}

}  // namespace pzw
