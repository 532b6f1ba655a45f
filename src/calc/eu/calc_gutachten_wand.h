// The approval calculator of slabs along continuous walls: one-way shear per wall side with the
// variable strut angle and the approval's strut angle for the studs, a fatigue check of the stud
// steel, and rail strings laid along each side until diameter, fatigue, seismic ratio and
// string spacing pass.
#pragma once

#include "calc/eu/calc_gutachten.h"
#include "calc/eu/pzw_calc_ec.h"

namespace pzw {

class TResultEC2_Z90_9_901Item;
class TResultEC2_Z90_9_901Wand;
class TVerlegeabschnittlistEC2Wand;

// The check values of a wall: the lever arm and both sides.
class TCalcResultEC2_Z_90_9_901Wand : public TCustomCalcResultEC2 {
  public:
    void Initialize() override;
    // The base values, z, and each side into the result's item of its direction (qRight,
    // qLeft) where the result has one; kappa of both items from the right side.
    void CopyToResult(TCustomResultEU& aResult) const override;

    double z = 0.0;  // inner lever arm (mm)
    TCalcResultQuerkraft QuerkraftRechts;
    TCalcResultQuerkraft QuerkraftLinks;
};

class TPZWCalcEC_Z90_9_901_Wand : public TPZWCustomCalcEC {
  public:
    TPZWCalcEC_Z90_9_901_Wand();
    ~TPZWCalcEC_Z90_9_901_Wand() override;

    // vaStandard and vaGeteiltOptimiert become vaGeteiltOptimiert, the undivided types
    // vaUnGeteiltOptimiert.
    TVerlegeart GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                              TBauteilposition aBauteilposition) const override;
    int CalcAnzahlStraenge(const TRunEU&, const catalogue::TAnchorEUDB&) const override { return 1; }
    int GetAnkeranzahlC() const override { return 1; }
    double GetVdAnker(const TRunEU&) const override { return 0.0; }
    void Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                  int aAnkeranzahlC) const override;
    // The reinforced length of one wall side (mm), rounded to a whole number.
    double GetBewehrterBereich(const TRunEU& aRun, TPZWDirection aDirection) const override;
    // A run of its own (the wall's record, layout list and shear check replace the punching
    // steps), with the run object on its stack as every Eurocode 2 run.
    int Calc(TPZWPosition& aPosition, TResultListEU& aResultList) override;

    // The shear checks of both sides into r; the kind and utilisation of the position.
    void NachweisWand(TCalcResultEC2_Z_90_9_901Wand& r) const;
    // Spacing limits and the reinforced length of the item's direction.
    void InitItem(const TRunEU& aRun, TResultEC2_Z90_9_901Item& aItem) const;
    double GetSlmax(const TRunEU& aRun, TPZWDirection aDirection) const;
    double GetSqmax(const TRunEU& aRun, TPZWDirection aDirection) const;
    // Adds strings along the item's side until they pass; false when the side has no
    // arrangement within kMaxStraengeQuerkraft strings.
    bool VerlegenRichtung(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                          TResultEC2_Z90_9_901Item& aItem) const;
    // Studs per rail for the spacing sl and the reinforced length ls, within the overhang of a
    // strip footing.
    int CalcAnkerProSchiene(double sl, double ls) const;
    double CalcErfDurchmesserRichtung(const TRunEU& aRun, int aRails, const TResultEC2_Z90_9_901Item& aItem,
                                      const catalogue::TAnchorEUDB& aPZW) const;
    bool IsDeltaVOk(const TRunEU& aRun, TPZWDirection aDirection) const;

  private:
    static TResultEC2_Z90_9_901Wand* WandResult(const TRunEU& aRun);
    static TResultEC2_Z90_9_901Item* ItemOf(const TRunEU& aRun, TPZWDirection aDirection);
};

}  // namespace pzw
