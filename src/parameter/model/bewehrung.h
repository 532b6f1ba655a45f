// The flexural reinforcement of the slab at the support: steel grade, bars of the first and
// second layer, meshes, totals and ratios, minimum areas, anchorage lengths and the integrity
// reinforcement against progressive collapse. Areas per metre in mm2/m, diameters and
// spacings in mm, ratios in percent, stresses in N/mm2 under the metric display units.
#pragma once

#include "parameter/core/custom_parameter.h"
#include "parameter/core/custom_value.h"
#include "parameter/core/domain_enums.h"
#include "units/quantities.h"

namespace pzw {

// Forward declarations are enough, since these types appear here only as pointers and references.
class TCustomStuetze;
class TBetonEU;
class TCustomLoad;

// Data and queries shared by all code families. The fields are public and independent: no method
// here recomputes an area when a diameter or spacing changes, so whoever edits one has to update
// the others.
class TCustomBewehrung : public TCustomParameter {
    PZW_PERSIST_CLASS(TCustomBewehrung)
  public:
    TCustomBewehrung();

    void Initialize() override;
    // Takes the base type so that reinforcement can be carried over between code families; fields
    // the source does not have stay as they are in the target.
    virtual void Assign(const TCustomBewehrung& aSource);
    virtual bool IsBewehrung() const;

    bool IsGrundbewehrungX() const;
    bool IsGrundbewehrungY() const;
    // Both the flag and a mesh type are needed, so switching the flag on with mstNone still means
    // no mesh.
    bool IsMattenbewehrung() const { return FMattenbewehrung && FMattensorte != mstNone; }
    bool IsQRB() const {
        return FStahlsorte == sstQRB || FStahlsorte == sstB500BQRB || FStahlsorte == sstB500CQRB;
    }
    double Getfyk(TStressUnit aStressUnit) const;
    double GetEs(TStressUnit aStressUnit) const;

    TStahlsorteType FStahlsorte = sstB500B;
    bool FStabbewehrung = false;
    TLengthValue FStabbewehrung1_ax;
    TLengthValue FStabbewehrung1_ay;
    // A zero diameter marks the direction as having no bars, even with FStabbewehrung set.
    TLengthValue FStabbewehrung1_dx;
    TLengthValue FStabbewehrung1_dy;
    // Records how the spacing was entered. The calculations of this class do not depend on it.
    TEingabeAbstandType FEingabeAbstand1 = eatAbstand;
    TSurfaceValue FStabbewehrung1_Asx;
    TSurfaceValue FStabbewehrung1_Asy;
    bool FMattenbewehrung = false;
    TMattensorteType FMattensorte = mstNone;
};

// European codes; TBewehrungSIA differs only in its default input mode of layer 2.
class TBewehrungEU : public TCustomBewehrung {
    PZW_PERSIST_CLASS(TBewehrungEU)
  public:
    TBewehrungEU();

    void Initialize() override;
    void Assign(const TCustomBewehrung& aSource) override;
    bool IsBewehrung() const override;
    // Virtual, so that a code with other rules can use the support, reinforcement and load; this
    // class needs only the concrete.
    virtual double GetMinAsxges(const TCustomStuetze* aStuetze, const TCustomBewehrung* aBewehrung,
                                const TBetonEU& aBeton, const TCustomLoad* aLoad) const;
    virtual double GetMinAsyges(const TCustomStuetze* aStuetze, const TCustomBewehrung* aBewehrung,
                                const TBetonEU& aBeton, const TCustomLoad* aLoad) const;

    bool IsZulagenbewehrungX() const;
    bool IsZulagenbewehrungY() const;
    // True if either direction has additional bars; each direction is tested on its own.
    bool IsZulagenbewehrung() const { return IsZulagenbewehrungX() || IsZulagenbewehrungY(); }
    double CalcAsxges() const;
    double CalcAsyges() const;
    double CalcAsxgesOhneZulage() const;
    double CalcAsygesOhneZulage() const;
    double GetAsges() const;
    // pi (d / 2)^2 / (a / 1000); 0 for a spacing of 0 or less.
    static double GetStabbewehrungAs(double d, double a);
    // Call this after FRhoX is set and before CalcRhoX, which reads the area stored here.
    void InitializeAsxges(double aNutzhoehe);
    void InitializeAsyges(double aNutzhoehe);
    double CalcRhoX(double d) const;
    double CalcRhoY(double d) const;
    double CalcRho() const;
    double CalcRho(double d) const;
    double CalcRhoOhneZulage(double d) const;
    double GammaMs() const;
    double Getfsd(TEinwirkungsdauerType etat, TBemessungsvorschriftPZW aBemessungsverfahren) const;
    // Net anchorage length max(fsd / fbd ds / 4, m ds), m = 10 (Eurocode) or 25 (SIA).
    TLengthRecord Getlbdnet(double aStabdurchmesser, double fbd, TEinwirkungsdauerType etat,
                            TBemessungsvorschriftPZW aBemessungsverfahren) const;
    double GetKappaBeta() const;
    double Getdint() const;
    double CalcuintTotaleinsturz(const TCustomStuetze& aStuetze, TGrafikRotation90 aGrafikRotation) const;
    // Shared by the minimum area check: Vd = 700 gives 500, in the unit of Vd.
    double CalcVresTotaleinsturz(double Vd) const { return Vd / 1.4; }
    double CalcVresmaxTotaleinsturz(double taucd, const TCustomStuetze& aStuetze,
                                    TGrafikRotation90 aGrafikRotation) const;
    // gammams has no influence on the result, as the strength comes from Getfsd.
    double CalcAsminTotaleinsturz(double Vd, double gammams, TEinwirkungsdauerType etat,
                                  TBemessungsvorschriftPZW aBemessungsverfahren) const;

    TEingabeAbstandType FEingabeAbstand2 = eatAnzahl;
    // Plain numbers without a unit, unlike the bar areas, so they must be in the unit of those
    // areas to be added to them. They count only while FMattenbewehrung is set.
    double FMattenbewehrung_Asx = 0.0;
    double FMattenbewehrung_Asy = 0.0;
    TSurfaceValue FStabbewehrung2_Asx;
    TSurfaceValue FStabbewehrung2_Asy;
    TLengthValue FStabbewehrung2_dx;
    TLengthValue FStabbewehrung2_ax;
    TLengthValue FStabbewehrung2_dy;
    TLengthValue FStabbewehrung2_ay;
    // Written by InitializeAsxges and InitializeAsyges. It is separate from CalcAsxges, so
    // changing bars or mesh leaves it untouched.
    double FBiegebewehrung_Asxges = 0.0;
    double FBiegebewehrung_Asyges = 0.0;
    // Percent. A new object holds 0 until Initialize sets the three ratios to 1.0.
    double FRhoX = 0.0;
    double FRhoY = 0.0;
    double FRho = 0.0;
    // Carried through saving and Assign only; no calculation in this class reads these four
    // values.
    double FKollapsbewehrung_dx = 0.0;
    double FKollapsbewehrung_ax = 0.0;
    double FKollapsbewehrung_dy = 0.0;
    double FKollapsbewehrung_ay = 0.0;
    bool FSicherungTotaleinsturz = false;
    // The FDint and FSint values feed the perimeter in CalcuintTotaleinsturz, where each is
    // multiplied or added as a plain number. Diameters and straight parts must therefore share one
    // length unit.
    double FDintx = 0.0;
    double FDinty = 0.0;
    double FSintx = 0.0;
    double FSinty = 0.0;
    // Also the column index for the factors in GetKappaBeta, so the numeric order of the enum
    // matters.
    TBewehrungsneigungswinkelType FBetaTotaleinsturz = bnwt0Grad;
    double FRhoXErforderlich = 0.0;
    double FRhoYErforderlich = 0.0;

  private:
    // d is the effective depth of one direction and h the slab thickness, both in mm; d must not
    // be zero.
    double MinAs(double d, double h, const TBetonEU& aBeton) const;
};

// Inherits all calculations. Its type also matters to Assign, which accepts the mode
// eatAnzahlGesamt only from this class.
class TBewehrungSIA : public TBewehrungEU {
    PZW_PERSIST_CLASS(TBewehrungSIA)
  public:
    void Initialize() override;
};

// ACI 318 and CSA A23.3: bar diameters map to the US and Canadian bar sizes.
class TBewehrungUS : public TCustomBewehrung {
    PZW_PERSIST_CLASS(TBewehrungUS)
  public:
    void Initialize() override;
    // The two overloads are selected by the enum type alone, so the caller's argument decides
    // between the US and the Canadian table.
    static double GetPhiValue(TReinforcementBarSizeTypeUS aPhi, TLengthUnit aLengthUnit);
    static double GetPhiValue(TReinforcementBarSizeTypeCA aPhi, TLengthUnit aLengthUnit);
    // The size is not stored but found from the diameter on each call, so it follows every change
    // of FStabbewehrung1_dx.
    TReinforcementBarSizeTypeUS Phi_x() const;
    TReinforcementBarSizeTypeUS Phi_y() const;
    TReinforcementBarSizeTypeCA Phi_x_CA() const;
    TReinforcementBarSizeTypeCA Phi_y_CA() const;
    // Always 0.
    TLengthRecord Getlbdnet() const { return TLengthRecord::Empty(); }
};

}  // namespace pzw
