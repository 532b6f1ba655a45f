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
    TVerlegeart GetVerlegeart(TVerlegeart aVerlegeart, TBauteilposition aBauteilposition) const override;
    int CalcAnzahlStraenge(const catalogue::TAnchorEUDB&) const override { return 1; }
    int GetAnkeranzahlC() const override { return 1; }
    double GetVdAnker() const override { return 0.0; }
    void Verlegen(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl, int aAnkeranzahlC) override;
    // The reinforced length of one wall side (mm), rounded to a whole number.
    double GetBewehrterBereich(TPZWDirection aDirection) const override;
    int Calc(TPZWPosition& aPosition, TResultListEU& aResultList) override;

    // The shear checks of both sides into r; the kind and utilisation of the position.
    void NachweisWand(TCalcResultEC2_Z_90_9_901Wand& r) const;
    // Spacing limits and the reinforced length of the item's direction.
    void InitItem(TResultEC2_Z90_9_901Item& aItem) const;
    double GetSlmax(TPZWDirection aDirection) const;
    double GetSqmax(TPZWDirection aDirection) const;
    // Adds strings along the item's side until they pass; false when the side has no
    // arrangement within kMaxStraengeQuerkraft strings.
    bool VerlegenRichtung(const catalogue::TAnchorEUDB& aPZW, TResultEC2_Z90_9_901Item& aItem);
    // Studs per rail for the spacing sl and the reinforced length ls, within the overhang of a
    // strip footing.
    int CalcAnkerProSchiene(double sl, double ls) const;
    double CalcErfDurchmesserRichtung(int aRails, const TResultEC2_Z90_9_901Item& aItem,
                                      const catalogue::TAnchorEUDB& aPZW) const;
    bool IsDeltaVOk(TPZWDirection aDirection) const;

  private:
    TResultEC2_Z90_9_901Wand* WandResult() const;
    TResultEC2_Z90_9_901Item* ItemOf(TPZWDirection aDirection) const;
    TVerlegeabschnittlistEC2Wand& WandList() const;
};

}  // namespace pzw
