// The approval calculators of columns with a long side: the part of a long side beyond its
// influence length is a shear zone, checked like a wall side and reinforced by straight rail
// strings of its own; the corners are checked for punching with the share of the load that falls
// on the corner regions and get the ordinary punching layout. One class for slabs, one for
// foundation plates.
#pragma once

#include <memory>

#include "calc/eu/calc_gutachten.h"
#include "calc/eu/pzw_calc_ec.h"

namespace pzw {

class TResultEC2_Z90_9_901Item;
class TResultEC2_Z90_9_901Stuetze;
class TVerlegeabschnittlistEC2Stuetze;

// The check values of a long column: the punching values and the four shear zones.
class TCalcResultEC2_Z_90_9_901Stuetze : public TCalcResultEC2 {
  public:
    void Initialize() override;
    // The punching values, z, then each zone into the result's item of its direction where the
    // result has one (Vedred is not copied).
    void CopyToResult(TCustomResultEU& aResult) const override;

    double z = 0.0;  // inner lever arm of the shear zones (mm)
    TCalcResultQuerkraft RangeLeft;
    TCalcResultQuerkraft RangeRight;
    TCalcResultQuerkraft RangeTop;
    TCalcResultQuerkraft RangeBottom;
};

// The steel head of a run decides the column's sides; a run without one (or a plain TRunEU)
// takes the column's own.
class TCustomPZWCalcEC_Z90_9_901_Stuetze : public TPZWCustomCalcEC {
  public:
    TCustomPZWCalcEC_Z90_9_901_Stuetze();
    ~TCustomPZWCalcEC_Z90_9_901_Stuetze() override;

    void Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                  int aAnkeranzahlC) const override;
    // The current result's studded length (mm), the same for every direction.
    double GetBewehrterBereich(const TRunEU& aRun, TPZWDirection aDirection) const override;

    // The shear zones' check into the run's record; a zone with Ved > 0.3 VRd,max makes it
    // rkPZWNichtMoeglich.
    void NachweisQuerkraftbereiche(TRunEC2& aRun) const;
    // Side lengths (the steel head's when there is one), influence lengths at d and spans, in m.
    TLangstuetzeMasse Masse(const TRunEU& aRun) const;
    double GetLasteinzugsflaeche(const TRunEU& aRun) const { return Lasteinzugsflaeche(Masse(aRun)); }
    double GetQuerkraftflaecheX(const TRunEU& aRun) const { return QuerkraftflaecheX(Masse(aRun)); }
    double GetQuerkraftflaecheY(const TRunEU& aRun) const { return QuerkraftflaecheY(Masse(aRun)); }
    int GetAnzahlEckbereiche(const TRunEU& aRun) const { return AnzahlEckbereiche(Masse(aRun)); }
    double GetEckflaeche(const TRunEU& aRun) const { return Eckflaeche(Masse(aRun)); }
    // The corner load Vc (kN).
    double GetEcklast(const TRunEU& aRun) const;
    void InitItem(const TRunEU& aRun, TResultEC2_Z90_9_901Item& aItem) const;
    double GetSqmax(const TRunEU& aRun, TPZWDirection aDirection) const;
    // Adds strings along the item's zone until they pass; false when the zone has no arrangement
    // within kMaxStraengeQuerkraft strings.
    bool VerlegenRichtung(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, TResultEC2_Z90_9_901Item& aItem,
                          int aAnkeranzahl) const;
    double CalcErfDurchmesserRichtung(const TRunEU& aRun, int aRails, const TResultEC2_Z90_9_901Item& aItem,
                                      const catalogue::TAnchorEUDB& aPZW) const;

    // ---- the run's steps (slab and foundation plate differ in the design and outer perimeters
    // and the studs per rail) ----
    // The base's start, then the layout sections of the shear zones into the run.
    void BeginRun(TRunEC2& aRun, TPZWPosition& aPosition) const override;
    // The record holds the shear zones as well.
    std::unique_ptr<TCalcResultEC2> NewCheckRecord() const override;
    // The head is sized for the full load; the design perimeter is checked again whatever came of
    // it.
    void CalcStahlpilzSchritt(TRunEC2& aRun) const override;
    // The shear zones when the punching check needs studs.
    void CalcZusatznachweise(TRunEC2& aRun) const override;
    void VerlegeProdukte(TRunEC2& aRun, int aAnkeranzahl, TResultListEU& aResultList) const override;

  protected:
    // The run's record, which NewCheckRecord made.
    static TCalcResultEC2_Z_90_9_901Stuetze& Record(TRunEC2& aRun) {
        return static_cast<TCalcResultEC2_Z_90_9_901Stuetze&>(*aRun.Nachweis);
    }

    // The column's sides a and b in mm: the steel head's when there is one.
    double SeiteA(const TRunEU& aRun) const;
    double SeiteB(const TRunEU& aRun) const;
    double Rho1() const;
    static TResultEC2_Z90_9_901Stuetze* StuetzeResult(const TRunEU& aRun);
};

// Long columns in slabs (every member but the foundation plate).
class TPZWCalcEC_Z90_9_901_Stuetze_Platte : public TCustomPZWCalcEC_Z90_9_901_Stuetze {
  public:
    // The current result's Vd (the corner load) times its beta.
    double GetVdAnker(const TRunEU& aRun) const override;
    // Punching at the design perimeter with the corner load; the outer perimeter and the studs per
    // rail are the base's, the record's Vd holding the corner load.
    void CalcNachweisschnitt(TRunEC2& aRun) const override;
};

// Long columns on foundation plates: the critical perimeter is searched and the soil pressure
// inside it relieves the corner load.
class TPZWCalcEC_Z90_9_901_Stuetze_Fundament : public TCustomPZWCalcEC_Z90_9_901_Stuetze {
  public:
    TVerlegeart GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                              TBauteilposition aBauteilposition) const override;
    double GetFaktorNachweisMoeglich() const override { return 1.5; }
    double GetVdAnker(const TRunEU& aRun) const override;
    double GetCRdc(double u0, double d) const override;
    double GetCRkc(double u0, double d) const override;
    double GetEta() const override { return 1.0; }
    // v_Rd,c / v_Ed at the distance r1 of the run's record for the depth x; -1 when v_Ed is 0
    // there.
    double CalcVerhaeltnis(TRunEC2& aRun, double x) const;
    // The critical perimeter searched, the soil pressure inside it relieving the corner load.
    void CalcNachweisschnitt(TRunEC2& aRun) const override;
    // The outer perimeter with the soil relief inside it.
    bool CalcAussenschnitt(TRunEC2& aRun) const override;
    // Studs per rail over the studded length; sets the record's MaxAnkerabstand.
    int CalcAnkerAnzahl(TRunEC2& aRun) const override;
};

}  // namespace pzw
