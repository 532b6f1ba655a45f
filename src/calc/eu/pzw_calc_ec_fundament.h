// The Eurocode 2 calculators of members that bear on the ground: foundation plates and single
// footings. They search the critical control perimeter between the column face and 2d instead of
// taking it at 2d, deduct the soil pressure inside each perimeter from the punching load, use the
// foundation resistances v_Rd,c 2d / a and never size a steel shear head.
#pragma once

#include <memory>

#include "calc/eu/calc_fundament.h"
#include "calc/eu/pzw_calc_ec.h"

namespace pzw {

// What both footing calculators share; the member decides the perimeters, the soil deduction and
// the coefficients.
class TPZWCalcECBodenplatte : public TPZWCustomCalcEC {
  public:
    explicit TPZWCalcECBodenplatte(TFootingKind aKind);
    ~TPZWCalcECBodenplatte() override;

    // vaStandard and vaGeteiltOptimiert become vaGeteiltOptimiert, the undivided types
    // vaUnGeteiltOptimiert.
    TVerlegeart GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                              TBauteilposition aBauteilposition) const override;
    double GetFaktorNachweisMoeglich() const override { return 1.5; }
    // The load the studs carry after the soil deduction inside the critical perimeter.
    double GetVdAnker(const TRunEU& aRun) const override;
    void Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                  int aAnkeranzahlC) const override;
    double GetCRdc(double u0, double d) const override;
    double GetCRkc(double u0, double d) const override;
    double GetEta() const override { return 1.0; }

    TFootingKind Kind() const { return fKind; }

    // The base's start, then the soil-pressure perimeters of the member into the run.
    void BeginRun(TRunEC2& aRun, TPZWPosition& aPosition) const override;
    // The critical perimeter searched between the column face and 2 d.
    void CalcNachweisschnitt(TRunEC2& aRun) const override;
    // False when no outer perimeter was found within the bound of the search.
    bool CalcAussenschnitt(TRunEC2& aRun) const override;
    int CalcAnkerAnzahl(TRunEC2& aRun) const override;
    void CalcStahlpilzSchritt(TRunEC2& aRun) const override;
    void VerlegeProdukte(TRunEC2& aRun, int aAnkeranzahl, TResultListEU& aResultList) const override;

  private:
    // v_Rd,c / v_Ed at the distance r1 of the run's record; -1 when v_Ed is 0 there.
    double CalcVerhaeltnis(TRunEC2& aRun, double adp) const;
    // The footing's area Af (m2); 0 for the plate.
    double Fundamentflaeche() const;
    double Bodenpressung() const;
    // The single-footing checks of one result after the layout.
    void PruefeEinzelfundament(TCustomResultEU& aResult) const;

    TFootingKind fKind;
};

// Foundation plates (btFundamentPlatte).
class TPZWCalcECFundament : public TPZWCalcECBodenplatte {
  public:
    TPZWCalcECFundament() : TPZWCalcECBodenplatte(TFootingKind::Platte) {}
};

// Single footings (btEinzelfundament).
class TPZWCalcECEinzelfundament : public TPZWCalcECBodenplatte {
  public:
    TPZWCalcECEinzelfundament() : TPZWCalcECBodenplatte(TFootingKind::Einzelfundament) {}
};

}  // namespace pzw
