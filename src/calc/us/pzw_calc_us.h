// The North American calculators: ACI 318-11 and CSA A23.3-04, each in US customary and SI
// units. Every calculation runs in newtons and millimetres (stresses in N/mm^2, line loads in
// N/mm, moments in N mm); the unit variants differ only in the square root of the concrete
// strength, the rounding grid of stud distances, a few limits and the length unit of the rails
// they write back.
#pragma once

#include <memory>

#include "calc/common/custom_pzw_calc.h"
#include "calc/us/calc_result_us.h"
#include "calc/us/rundschnitt_us_si.h"
#include "design/verlegeabschnitt_us.h"
#include "parameter/core/domain_enums.h"
#include "units/quantities.h"

namespace pzw {

class TBetonUS;
class TLoadUS;
class TPZWPosition;
class TResultListUS;
class TStuetzeUS;

class TCustomPZWCalcUS : public TCustomPZWCalc {
  public:
    // Computes every candidate of aResultList for aPosition; 0 here.
    virtual int Calc(TPZWPosition& aPosition, TResultListUS& aResultList);
};

// The calculation shared by the four codes; the code and unit variants supply the formulas.
class TPZWCalcUS : public TCustomPZWCalcUS {
  public:
    TPZWCalcUS();

    int Calc(TPZWPosition& aPosition, TResultListUS& aResultList) override;

    // ---- code formulas (stresses in N/mm^2, line values in N/mm) ----
    virtual TLengthUnit GetLengthUnit() const = 0;
    virtual double GetPhiS() const = 0;
    virtual double GetPhiC() const = 0;
    virtual double GetVcBeta() const = 0;
    virtual double GetVcAlpha() const = 0;
    virtual double GetVcLimit() const = 0;
    virtual double GetVcPrestressed() const = 0;
    virtual double GetVnMax() const = 0;
    virtual double GetVcWall() const = 0;
    virtual double GetVnMaxWall() const = 0;
    virtual double GetVcStudFactor() const = 0;
    virtual double GetVcOuter() const = 0;
    virtual double GetMaxErsterAnker() const;
    virtual double GetMaxAnkerabstand() const = 0;
    virtual void InitWunzelFc();
    virtual void InitRasterAbstand();

    // ---- shared rules ----
    // aRaster x floor(aValue / aRaster + 0.001).
    static double RoundToRaster(double aRaster, double aValue);
    double RoundToRasterAbstand(double aValue) const { return RoundToRaster(FRasterAbstand, aValue); }
    // alpha_s in the ACI scale: corner 20, edge 30, interior 40 (wall end 30, wall corner 20,
    // oval columns and continuous walls 0).
    double GetAlphaS() const;
    double GetBetaC() const;
    double GetVsMinSeismic() const { return FWunzelFc * 3.5 / 12.0; }
    // The least stress the studs of a column must carry, A_v f_yt / (b0 s); 0 for none.
    virtual double GetVsMin() const;
    static double GetPhiP() { return 0.9; }
    // Slab thickness less both covers, in inches.
    double GetAnkerhoeheInch() const;
    bool IsConcreteSufficient(double aV_u, double aPhi_v_c) const;
    static double GammaV(double aRatio);
    // gamma_v about the first and the second principal axis (angle aTheta, extents aL1 and aL2
    // along them): 0.4 and the edge rule at a corner (wall corners included); the plain rule on
    // both axes at an interior support and at one whose free edge has no single direction; at an
    // edge (and a wall end) the edge rule about the principal axis parallel to the edge, the plain
    // rule about the other.
    struct TGammaV {
        double g1;
        double g2;
    };
    static TGammaV GammaVOfSupport(const TStuetzeUS& aStuetze, double aTheta, double aL1, double aL2);
    static bool InRange(double aValue, double aMin, double aMax, double aEpsilon);
    // The smallest of the three values of v_c; with a prestress, where the code lets it count, the
    // prestressed value when that is larger.
    double GetVc() const;
    // Whether the prestressed v_c may be taken for this support; always here.
    virtual bool IsVcPrestressedApplicable() const;
    double GetVcWithStudrails() const;
    double GetVs() const;

    // ---- state of one calculation (exposed for the tests) ----
    TRundschnittUS_SI FNachweisSchnitt;
    std::unique_ptr<TCalcResultUSList> FResultList;
    TVerlegeabschnittUSList FVerlegeabschnittUSList;
    double FWunzelFc = 0.0;
    double FLambda = 1.0;
    double FRasterAbstand = 5.0;
    double FMaxSchienenLaenge = 0.0;
    double FMinSchienenLaenge = 0.0;
    double FNutzhoehe = 0.0;
    TCalcResultUS* FCurResult = nullptr;
    TCalcResultSection FCurCalcResultSection;

  protected:
    const TStuetzeUS& Stuetze() const;
    const TBetonUS& Beton() const;
    TBetonUS& Beton();
    const TLoadUS& Load() const;
    bool IsSeismic() const;
    // Slab thickness in mm.
    double Plattendicke() const;
    // The candidate being worked on as a column candidate.
    TCalcResultUS_Stuetze& CurColumn() const;
    // 0.5 d at a continuous wall; otherwise 0.75 d when phi_c aStressFactor lambda sqrt(f'c)
    // covers the inner section's v_u, else 0.5 d.
    double MaxAnkerabstandFor(double aStressFactor) const;

  private:
    enum class TFreeEdge { None, AlongX, AlongY };
    // The direction of the slab edge the support stands at; None for edges on crossing sides.
    static TFreeEdge FreeEdgeOf(const TStuetzeUS& aStuetze);

    void InitCalculation();
    // The verdict of the shear check for a candidate; a failed stud-height check survives a
    // verdict that needs studs.
    static void SetSectionKind(TCalcResultUS& aItem, TResultKind aKind);
    // The section flags of calcGeometrieKennwerte for the column.
    bool IsLinksUntenFlag() const;
    bool IsLinksObenFlag() const;
    // Cuts the openings out of FNachweisSchnitt and takes its properties into the current
    // section record.
    void CutAndMeasure();
    void CheckInnerSection();
    // The largest factored shear stress on FNachweisSchnitt (recorded in the current section).
    double CalcShearStress();
    bool CheckLayoutColumn();
    bool CheckRailCount();
    bool CheckFirstStud();
    bool CheckStudSpacing();
    double GetRequiredSpacing() const;
    bool FindRailLength();
    // Kind 1 when the outer section at aLs_MM needs no more studs, 3 when it is empty, else 0.
    TResultKind CheckOuterSection(double aLs_MM, double aBr_MM);

    void CheckWallShear(TCalcResultWand& aRight, TCalcResultWand& aLeft);
    void CheckWallSide(TCalcResultWand& aSide, double aBemessungslast, double aLsErf, double aPhiConcreteOnly,
                       double aPhiUpperLimit) const;
    bool CheckLayoutWall(const TCalcResultWand& aRight, const TCalcResultWand& aLeft,
                         TCalcResultWand& aNewLeft, TCalcResultWand& aNewRight);
    bool CheckWallStudSpacing(const TCalcResultWand& aRight, const TCalcResultWand& aLeft,
                              TCalcResultWand& aNewLeft, TCalcResultWand& aNewRight);
    bool CheckWallSideSpacing(const TCalcResultWand& aSide, double aSMax, TCalcResultWand& aNew);
    double GetRequiredWallSpacing(const TCalcResultWand& aSide) const;
    void CompleteWallSide(const TCalcResultWand& aSrc, TCalcResultWand& aDest) const;
    // Wall length B in mm.
    double WandBreite() const;
};

class TPZWCalcACI : public TPZWCalcUS {
  public:
    double GetPhiS() const override { return 0.75; }
    double GetPhiC() const override { return 0.75; }
    double GetVcBeta() const override;
    double GetVcAlpha() const override;
    double GetVcLimit() const override;
    double GetVnMax() const override;
    double GetVnMaxWall() const override;
    double GetVcStudFactor() const override { return 0.25; }
    double GetVcOuter() const override;
    double GetMaxErsterAnker() const override;
    double GetMaxAnkerabstand() const override;
    // ACI 318-11 11.11.2.2: only at a column whose faces lie at least 4 h from every slab edge the
    // position knows (no wall end or wall corner).
    bool IsVcPrestressedApplicable() const override;
    // ACI 318-11 11.11.5.1: 2 sqrt(f'c) in psi (sqrt(f'c) / 6 in N/mm^2).
    double GetVsMin() const override;

  protected:
    // The prestress f_pc in N/mm^2, at most aLimit (500 psi, 3.5 MPa in SI units).
    double GetFpc(double aLimit) const;
};

class TPZWCalcACI_SI : public TPZWCalcACI {
  public:
    TLengthUnit GetLengthUnit() const override { return lu_mm; }
    double GetVcPrestressed() const override;
    double GetVcWall() const override;
};

class TPZWCalcACI_US : public TPZWCalcACI {
  public:
    TLengthUnit GetLengthUnit() const override { return lu_in; }
    double GetVcPrestressed() const override;
    double GetVcWall() const override;
    void InitWunzelFc() override;
    void InitRasterAbstand() override;
};

class TPZWCalcCSA : public TPZWCalcUS {
  public:
    double GetPhiS() const override { return 0.85; }
    double GetPhiC() const override { return 0.65; }
    // The three values of v_c of a slab without shear reinforcement, each with the size factor
    // 1300 / (1000 + d) beyond d = 300 mm.
    double GetSizeFactor() const;
    double GetVcBeta() const override;
    double GetVcAlpha() const override;
    double GetVcLimit() const override;
    double GetVcPrestressed() const override;
    double GetVnMax() const override;
    // dv = min(0.9 d, 0.72 h): the smaller of the two, on the safe side; beta 0.21 up to h = 350 mm,
    // the size effect 230 / (1000 + dv) beyond.
    double GetVcWall() const override;
    double GetVnMaxWall() const override;
    double GetVcStudFactor() const override { return 0.28; }
    double GetVcOuter() const override;
    double GetMaxAnkerabstand() const override;
    double GetDv() const;
};

class TPZWCalcCSA_SI : public TPZWCalcCSA {
  public:
    TLengthUnit GetLengthUnit() const override { return lu_mm; }
};

class TPZWCalcCSA_US : public TPZWCalcCSA {
  public:
    TLengthUnit GetLengthUnit() const override { return lu_in; }
    void InitRasterAbstand() override;
};

// The calculator of the position's design code; none for a code outside the four.
std::unique_ptr<TCustomPZWCalcUS> MakeCalcUS(const TPZWPosition& aPosition);

}  // namespace pzw
