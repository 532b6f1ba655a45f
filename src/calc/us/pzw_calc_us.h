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

class TAussparungList;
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

// What one run of a North American calculator computes and changes: the working list of the
// candidates, the critical section under test and the values of the current check, the rail
// layout around the support, the candidate being worked on (it belongs to the working list) and
// the values the start of the run derives from the position. Made on the stack of Calc and handed
// to every step; the calculator keeps none of it, so each run starts fresh.
struct TRunUS {
    TRunUS();
    TRunUS(const TRunUS&) = delete;
    TRunUS& operator=(const TRunUS&) = delete;
    ~TRunUS();

    TRundschnittUS_SI FNachweisSchnitt;
    std::unique_ptr<TCalcResultUSList> FResultList;
    TVerlegeabschnittUSList FVerlegeabschnittUSList;
    double FWunzelFc = 0.0;  // sqrt(f'c) as the code forms it, N/mm^2
    double FLambda = 1.0;
    double FRasterAbstand = 5.0;      // mm, the grid of stud distances
    double FMaxSchienenLaenge = 0.0;  // mm, 10 h
    double FMinSchienenLaenge = 0.0;  // mm, 4 h under seismic load, else 0
    double FNutzhoehe = 0.0;          // mm
    TCalcResultUS* FCurResult = nullptr;
    TCalcResultSection FCurCalcResultSection;
};

// The calculation shared by the four codes; the code and unit variants supply the formulas, each
// reading the run it is asked for.
class TPZWCalcUS : public TCustomPZWCalcUS {
  public:
    TPZWCalcUS();

    // The skeleton: BeginRun, then CalcWand or CalcStuetze, then the results written back.
    int Calc(TPZWPosition& aPosition, TResultListUS& aResultList) override;
    // The start of a run on the position set before (Calc sets it): the working list of
    // aResultList's candidates and InitCalculation.
    void BeginRun(TRunUS& aRun, TResultListUS& aResultList) const;

    // ---- code formulas (stresses in N/mm^2, line values in N/mm) ----
    virtual TLengthUnit GetLengthUnit() const = 0;
    virtual double GetPhiS() const = 0;
    virtual double GetPhiC() const = 0;
    virtual double GetVcBeta(const TRunUS& aRun) const = 0;
    virtual double GetVcAlpha(const TRunUS& aRun) const = 0;
    virtual double GetVcLimit(const TRunUS& aRun) const = 0;
    virtual double GetVcPrestressed(const TRunUS& aRun) const = 0;
    virtual double GetVnMax(const TRunUS& aRun) const = 0;
    virtual double GetVcWall(const TRunUS& aRun) const = 0;
    virtual double GetVnMaxWall(const TRunUS& aRun) const = 0;
    virtual double GetVcStudFactor() const = 0;
    virtual double GetVcOuter(const TRunUS& aRun) const = 0;
    virtual double GetMaxErsterAnker(const TRunUS& aRun) const;
    virtual double GetMaxAnkerabstand(const TRunUS& aRun) const = 0;
    virtual void InitWunzelFc(TRunUS& aRun) const;
    virtual void InitRasterAbstand(TRunUS& aRun) const;

    // ---- shared rules ----
    // aRaster x floor(aValue / aRaster + 0.001).
    static double RoundToRaster(double aRaster, double aValue);
    static double RoundToRasterAbstand(const TRunUS& aRun, double aValue) {
        return RoundToRaster(aRun.FRasterAbstand, aValue);
    }
    // alpha_s in the ACI scale: corner 20, edge 30, interior 40 (wall end 30, wall corner 20,
    // oval columns and continuous walls 0).
    double GetAlphaS() const;
    double GetBetaC() const;
    static double GetVsMinSeismic(const TRunUS& aRun);
    // The least stress the studs of a column must carry, A_v f_yt / (b0 s); 0 for none.
    virtual double GetVsMin(const TRunUS& aRun) const;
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
    double GetVc(const TRunUS& aRun) const;
    // Whether the prestressed v_c may be taken for this support; always here.
    virtual bool IsVcPrestressedApplicable() const;
    double GetVcWithStudrails(const TRunUS& aRun) const;
    double GetVs(const TRunUS& aRun) const;
    // The largest stud spacing along a wall side that needs studs: aSMax here; a code may lower
    // it by the shear the studs carry.
    virtual double GetMaxWallSideSpacing(const TRunUS& aRun, const TCalcResultWand& aSide,
                                         double aSMax) const;

  protected:
    const TStuetzeUS& Stuetze() const;
    const TBetonUS& Beton() const;
    // The slab's openings, which cutting a section marks (the position is not the run's).
    TAussparungList& Aussparungen() const;
    const TLoadUS& Load() const;
    bool IsSeismic() const;
    // Slab thickness in mm.
    double Plattendicke() const;
    // The length of the current check's section (b0), mm.
    static double SectionLength(const TRunUS& aRun) {
        return aRun.FCurCalcResultSection.GeometrieKennwerte.Laenge;
    }
    // The candidate being worked on as a column candidate.
    static TCalcResultUS_Stuetze& CurColumn(const TRunUS& aRun);
    // GetMaxAnkerabstandUS with this code's phi_c and aStressFactor.
    double MaxAnkerabstandFor(const TRunUS& aRun, double aStressFactor) const;

  private:
    enum class TFreeEdge { None, AlongX, AlongY };
    // The direction of the slab edge the support stands at; None for edges on crossing sides.
    static TFreeEdge FreeEdgeOf(const TStuetzeUS& aStuetze);

    // ---- the steps of a run ----
    void InitCalculation(TRunUS& aRun) const;
    // A continuous wall: both sides' shear, then each candidate that needs studs.
    void CalcWand(TRunUS& aRun) const;
    void CalcWandCandidate(TRunUS& aRun, const TCalcResultWand& aRight, const TCalcResultWand& aLeft) const;
    // A column: the inner section, then each candidate that needs studs.
    void CalcStuetze(TRunUS& aRun) const;
    void CalcStuetzeCandidate(TRunUS& aRun) const;
    // The rails of the current candidate into its start list.
    static void VerlegeSchienen(TRunUS& aRun);

    // The verdict of the shear check for a candidate; a failed stud-height check survives a
    // verdict that needs studs.
    static void SetSectionKind(TCalcResultUS& aItem, TResultKind aKind);
    // The section flags of calcGeometrieKennwerte for the column.
    bool IsLinksUntenFlag() const;
    bool IsLinksObenFlag() const;
    // Cuts the openings out of the run's section and takes its properties into the current
    // section record.
    void CutAndMeasure(TRunUS& aRun) const;
    void CheckInnerSection(TRunUS& aRun) const;
    // The largest factored shear stress on the run's section (recorded in the current section).
    double CalcShearStress(TRunUS& aRun) const;
    bool CheckLayoutColumn(TRunUS& aRun) const;
    bool CheckRailCount(TRunUS& aRun) const;
    bool CheckFirstStud(TRunUS& aRun) const;
    bool CheckStudSpacing(TRunUS& aRun) const;
    double GetRequiredSpacing(const TRunUS& aRun) const;
    bool FindRailLength(TRunUS& aRun) const;
    // Kind 1 when the outer section at aLs_MM needs no more studs, 3 when it is empty, else 0.
    TResultKind CheckOuterSection(TRunUS& aRun, double aLs_MM, double aBr_MM) const;

    void CheckWallShear(TRunUS& aRun, TCalcResultWand& aRight, TCalcResultWand& aLeft) const;
    void CheckWallSide(TCalcResultWand& aSide, double aBemessungslast, double aLsErf, double aPhiConcreteOnly,
                       double aPhiUpperLimit) const;
    bool CheckLayoutWall(TRunUS& aRun, const TCalcResultWand& aRight, const TCalcResultWand& aLeft,
                         TCalcResultWand& aNewLeft, TCalcResultWand& aNewRight) const;
    bool CheckWallStudSpacing(TRunUS& aRun, const TCalcResultWand& aRight, const TCalcResultWand& aLeft,
                              TCalcResultWand& aNewLeft, TCalcResultWand& aNewRight) const;
    bool CheckWallSideSpacing(TRunUS& aRun, const TCalcResultWand& aSide, double aSMax,
                              TCalcResultWand& aNew) const;
    double GetRequiredWallSpacing(const TRunUS& aRun, const TCalcResultWand& aSide) const;
    void CompleteWallSide(const TRunUS& aRun, const TCalcResultWand& aSrc, TCalcResultWand& aDest) const;
    // Wall length B in mm.
    double WandBreite() const;
};

class TPZWCalcACI : public TPZWCalcUS {
  public:
    double GetPhiS() const override { return 0.75; }
    double GetPhiC() const override { return 0.75; }
    double GetVcBeta(const TRunUS& aRun) const override;
    double GetVcAlpha(const TRunUS& aRun) const override;
    double GetVcLimit(const TRunUS& aRun) const override;
    double GetVnMax(const TRunUS& aRun) const override;
    double GetVnMaxWall(const TRunUS& aRun) const override;
    double GetVcStudFactor() const override { return 0.25; }
    double GetVcOuter(const TRunUS& aRun) const override;
    double GetMaxErsterAnker(const TRunUS& aRun) const override;
    double GetMaxAnkerabstand(const TRunUS& aRun) const override;
    // ACI 318-11 11.11.2.2: only at a column whose faces lie at least 4 h from every slab edge the
    // position knows (no wall end or wall corner), and only with f_pc of at least GetFpcMin.
    bool IsVcPrestressedApplicable() const override;
    // ACI 318-11 11.11.5.1: 2 sqrt(f'c) in psi (sqrt(f'c) / 6 in N/mm^2).
    double GetVsMin(const TRunUS& aRun) const override;
    // ACI 318-11 11.4.5.3: half of aSMax where the side's V_s = (v_u - phi v_c) / phi exceeds
    // 4 sqrt(f'c) b_w d in psi (sqrt(f'c) d / 3 per unit length in N/mm).
    double GetMaxWallSideSpacing(const TRunUS& aRun, const TCalcResultWand& aSide,
                                 double aSMax) const override;

  protected:
    // The prestress f_pc in N/mm^2, at most aLimit (500 psi, 3.5 MPa in SI units).
    double GetFpc(double aLimit) const;
    // The least f_pc in each direction for the prestressed v_c (N/mm^2): 125 psi, 0.9 MPa in SI
    // units.
    virtual double GetFpcMin() const = 0;
};

class TPZWCalcACI_SI : public TPZWCalcACI {
  public:
    TLengthUnit GetLengthUnit() const override { return lu_mm; }
    double GetVcPrestressed(const TRunUS& aRun) const override;
    double GetVcWall(const TRunUS& aRun) const override;

  protected:
    double GetFpcMin() const override { return 0.9; }
};

class TPZWCalcACI_US : public TPZWCalcACI {
  public:
    TLengthUnit GetLengthUnit() const override { return lu_in; }
    double GetVcPrestressed(const TRunUS& aRun) const override;
    double GetVcWall(const TRunUS& aRun) const override;
    void InitWunzelFc(TRunUS& aRun) const override;
    void InitRasterAbstand(TRunUS& aRun) const override;

  protected:
    double GetFpcMin() const override;
};

class TPZWCalcCSA : public TPZWCalcUS {
  public:
    double GetPhiS() const override { return 0.85; }
    double GetPhiC() const override { return 0.65; }
    // The three values of v_c of a slab without shear reinforcement, each with the size factor
    // 1300 / (1000 + d) beyond d = 300 mm.
    double GetVcBeta(const TRunUS& aRun) const override;
    double GetVcAlpha(const TRunUS& aRun) const override;
    double GetVcLimit(const TRunUS& aRun) const override;
    double GetVcPrestressed(const TRunUS& aRun) const override;
    double GetVnMax(const TRunUS& aRun) const override;
    // dv = min(0.9 d, 0.72 h): the smaller of the two, on the safe side; beta 0.21 up to h = 350 mm,
    // the size effect 230 / (1000 + dv) beyond.
    double GetVcWall(const TRunUS& aRun) const override;
    double GetVnMaxWall(const TRunUS& aRun) const override;
    double GetVcStudFactor() const override { return 0.28; }
    double GetVcOuter(const TRunUS& aRun) const override;
    double GetMaxAnkerabstand(const TRunUS& aRun) const override;
    // CSA A23.3-04 11.3.8.3: 0.35 d_v (at most 300 mm) where the side's v_f exceeds
    // 0.125 lambda phi_c f'c d_v per unit length.
    double GetMaxWallSideSpacing(const TRunUS& aRun, const TCalcResultWand& aSide,
                                 double aSMax) const override;
};

class TPZWCalcCSA_SI : public TPZWCalcCSA {
  public:
    TLengthUnit GetLengthUnit() const override { return lu_mm; }
};

class TPZWCalcCSA_US : public TPZWCalcCSA {
  public:
    TLengthUnit GetLengthUnit() const override { return lu_in; }
    void InitRasterAbstand(TRunUS& aRun) const override;
};

// The calculator of the position's design code; none for a code outside the four.
std::unique_ptr<TCustomPZWCalcUS> MakeCalcUS(const TPZWPosition& aPosition);

}  // namespace pzw
