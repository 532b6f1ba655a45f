// The design of a steel shear head: the checks of one head configuration (size, web spacings,
// moment distribution, edge and main girders, welds and the partial-area compression under the
// head) for the Eurocode 2 and the SIA 262:2013 codes, the search of the lightest
// configuration of the catalogue that works for a Eurocode 2 calculator, and the search of the
// flat-plate width under a head at which partial-area compression passes. Lengths in mm, forces
// in kN, stresses in N/mm2, section moduli in cm3, profile areas in cm2, the loaded area in m2.
#pragma once

#include <functional>
#include <vector>

#include "data/stahlprofil.h"
#include "parameter/core/custom_value.h"
#include "parameter/core/domain_enums.h"

namespace pzw {

class TPZWPosition;
class TCustomStahlpilzResult;
class TStahlpilzResultEC2;
class TStahlpilzResultSIA;

// ---- rules of the checks ----

// Yield strength of a web plate of thickness t (mm): 355, or 335 above 40 mm.
double StahlpilzFyk(double aStegdicke);
// The weld thickness for a required thickness (mm): the next whole millimetre, at least 4. A
// requirement that is not finite answers infinity (no weld can carry it).
double StahlpilzSchweissnaht(double aawmin);
// The largest weld the profile web of thickness tw (mm) takes: tw rounded down to 0.5 mm.
double StahlpilzSchweissnahtGrenze(double agw_tw);
// fcd under a head on a precast column, by the slab's load-duration factor (0.85, 1.0, 1.2).
double StahlpilzFcdFertigteil(TEinwirkungsdauerType aEinwirkungsdauer);
// Whether the web spacings fall below 100 mm where the head type has two webs: asx for vsp2,
// asx or asy for vsp4.
bool IsStegabstandUnterMinimum(TVSPType aVSPType, double aasx, double aasy);
// The result kind of the checks in their order: srkOK, srkTeilflaechenPressung or srkNotOK by
// the partial-area ratio and whether girders and welds pass; then the web spacings below 100 mm
// (srkNotPossibleasxymin), a weld beyond the web's limit (srkNotPossibleaw) and an opening in
// the head (srkNotPossibleOpening), a later one overriding an earlier.
TStahlPilzResultKind StahlpilzResultKind(double aEtaTeilflaeche, bool aTraegerUndNaehteOk,
                                         bool aasxyUnterMinimum, bool aawZuGross, bool aAussparungImPilz);

// The checks of one head configuration, without state.
class TCalculation_Stahlpilz {
  public:
    // Eurocode 2: sizes the head for Vd (kN) with the load's beta, checks it and fills aResult.
    void CalcEC2(TPZWPosition& aPosition, const TStahlpilzCalcItem& aItem, double abeta, double aVd,
                 TStahlpilzResultEC2& aResult);
    // SIA 262:2013: sizes the head with k_r and k_e, checks it and fills aResult.
    void CalcSIA(TPZWPosition& aPosition, const TStahlpilzCalcItem& aItem, double akr, double ake, double aVd,
                 TStahlpilzResultSIA& aResult);
    // The partial-area compression under the head (values of aResult's check). A head bearing
    // on the plate always passes. A direction without webs carries no tie force.
    void CalcTeilflaechenpressung(TPZWPosition& aPosition, const TStahlpilzCalcItem& aItem, double ake,
                                  double aVd, TCustomStahlpilzResult& aResult);

  private:
    struct TCode;
    // The shared frame after sizing: the head as sized for the required perimeter auerf.
    void Check(TPZWPosition& aPosition, const TStahlpilzCalcItem& aItem, const TCode& aCode, double aVd,
               double adp, const TLengthRecord& auerf, TCustomStahlpilzResult& aResult);
};

// ---- the search of a Eurocode 2 head ----

// The candidates of the position's head: the chosen profile's height or the heights that fit
// the slab, the head type or all of vsp1 to vsp4 for vspAuto (none for vsp3), lightest first;
// with a user web thickness every candidate takes it. Read from the installed catalogue module.
std::vector<TStahlpilzCalcItem> LoadStahlpilzKandidaten(const TPZWPosition& aPosition);

// Tries the candidates in order until one is accepted (srkOK or srkTeilflaechenPressung) and
// answers whether one was. aIsStegabstandOk is the calculator's web-spacing check. The head
// of the position keeps the profile, size and perimeters of the last candidate checked, and
// aResult its values. Without candidates aResult is untouched; otherwise it starts with
// srkNotPossibleasxymin.
bool CalculateStahlpilzEC2(TPZWPosition& aPosition, TStahlpilzResultEC2& aResult, double aVd, double abeta,
                           const std::vector<TStahlpilzCalcItem>& aKandidaten,
                           const std::function<bool(const TStahlpilzCalcItem&)>& aIsStegabstandOk);

// ---- the flat-plate width search ----

// Tries the flat-plate widths (mm) from aBreite0 on in 10 mm steps until aTry answers true or a
// width of 100 mm or more has been tried, and answers the last width tried. A start width of
// 100 mm or more is tried once as it stands, and so is one that is not finite; a negative start
// is taken as 0 mm.
double SearchFlachblechBreite(double aBreite0, const std::function<bool(double aBreite)>& aTry);

}  // namespace pzw
