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
    TVerlegeart GetVerlegeart(TVerlegeart aVerlegeart, TBauteilposition aBauteilposition) const override;
    double GetFaktorNachweisMoeglich() const override { return 1.5; }
    // The load the studs carry after the soil deduction inside the critical perimeter.
    double GetVdAnker() const override;
    void Verlegen(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl, int aAnkeranzahlC) override;
    double GetCRdc(double u0, double d) const override;
    double GetCRkc(double u0, double d) const override;
    double GetEta() const override { return 1.0; }

    TFootingKind Kind() const { return fKind; }

  protected:
    // The base's start, then the soil-pressure perimeters of the member.
    void BeginRun(TPZWPosition& aPosition) override;
    // The critical perimeter searched between the column face and 2 d.
    void CalcNachweisschnitt(TCalcResultEC2& r) override;
    // False when no outer perimeter was found within the bound of the search.
    bool CalcAussenschnitt(TCalcResultEC2& r) override;
    int CalcAnkerAnzahl(TCalcResultEC2& r) override;
    void CalcStahlpilzSchritt(TCalcResultEC2& r) override;
    void VerlegeProdukte(TCalcResultEC2& r, int aAnkeranzahl, TResultListEU& aResultList) override;

  private:
    // v_Rd,c / v_Ed at the distance r.r1; -1 when v_Ed is 0 there.
    double CalcVerhaeltnis(TCalcResultEC2& r, double adp);
    // The area inside the column's soil-pressure perimeter at aRadius (m2), its A_Bodenpressung.
    double ABodenpressung(double aRadius) const;
    // The footing's area Af (m2); 0 for the plate.
    double Fundamentflaeche() const;
    double Bodenpressung() const;
    // The single-footing checks of one result after the layout.
    void PruefeEinzelfundament(TCustomResultEU& aResult) const;

    TFootingKind fKind;
    std::unique_ptr<TFootingPerimeter> fPerimeter;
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
