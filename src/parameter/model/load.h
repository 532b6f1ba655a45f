// The loads of a position: punching load and moments, soil pressure, area loads with their
// partial factors, the spans to the neighbouring columns, and the code-specific parameters
// from which the codes take their load-increase factors (beta, ke), the SIA 262:2013 slab
// rotation and the SIA 262:2003 moment m0d.
#pragma once

#include "parameter/core/custom_parameter.h"
#include "parameter/core/domain_enums.h"
#include "parameter/model/stahlpilz_info.h"
#include "units/quantities.h"

namespace pzw {

class TCustomRundschnitt;
class TCustomStuetze;
class TCustomBeton;
class TStuetzeSIA2003;
class TStuetzeSIA2013;
class TStuetzeEC2;

class TCustomLoad : public TCustomParameter {
    PZW_PERSIST_CLASS(TCustomLoad)
  public:
    TCustomLoad();

    // Load-introduction area from the spans as they stand, stored in mm2.
    void Initialize() override;
    virtual void Assign(const TCustomLoad& aSource);

    // (LLinks / 2 + LRechts / 2) (LOben / 2 + LUnten / 2), spans in the display unit.
    double CalcLasteinleitungsflaeche() const;
    double Maxl() const;
    double MaxLx() const;
    double MaxLy() const;
    double MaxLx(TLengthUnit aUnit) const;
    double MaxLy(TLengthUnit aUnit) const;

    TLengthValue FLLinks;
    TLengthValue FLRechts;
    TLengthValue FLOben;
    TLengthValue FLUnten;
    TSurfaceValue FLasteinleitungsflaeche;
};

// European and Swiss loads: forces in kN, moments in kNm, pressures in kN/m2.
class TLoadEU : public TCustomLoad {
    PZW_PERSIST_CLASS(TLoadEU)
  public:
    TLoadEU() = default;

    void Initialize() override;
    void Assign(const TCustomLoad& aSource) override;

    double Md() const;
    // Area loads and self-weight (25 kN/m3 x 1.35) on the load-introduction area; the slab
    // thickness in the display length unit.
    double GetDurchstanzlast(double aPlattendicke) const;
    // Relief by soil pressure under a foundation plate; 0 for every other member.
    double GetDeltaVdBodenpressung(const TStahlpilz* aStahlPilz, const TCustomStuetze& aStuetze,
                                   const TCustomBeton& aBeton, double Radius) const;
    // Vd spread over a circle of diameter 0.44 times the largest span.
    void InitDefaultBodenpressung();

    double FVd = 0.0;
    double FVddyn = 0.0;
    double FBodenpressung = 0.0;
    bool FErdbebenbelastung = false;
    double FMdx = 0.0;
    double FMdy = 0.0;
    double FFlaechenlast_qk1 = 0.0;
    double FFlaechenlast_qk2 = 0.0;
    double FTeilsicherheitsbeiwert_Gammaq1 = 1.5;
    double FTeilsicherheitsbeiwert_Gammaq2 = 1.5;
    TBetaModeType FBetaMode = bmtVereinfacht;
};

class TCustomLoadSIA : public TLoadEU {
    PZW_PERSIST_CLASS(TCustomLoadSIA)
  public:
    void Initialize() override;
    void Assign(const TCustomLoad& aSource) override;
    TBetaModeType KeMode() const { return FBetaMode; }
    void SetKeMode(TBetaModeType aMode) { FBetaMode = aMode; }

    double FKe = 0.0;
};

class TLoadSIA2003 : public TCustomLoadSIA {
    PZW_PERSIST_CLASS(TLoadSIA2003)
  public:
    void Initialize() override;
    void Assign(const TCustomLoad& aSource) override;
    double GetkeValue(TBemessungsvorschriftPZW aBemessungsvorschrift, const TStuetzeSIA2003& aStuetze) const;
    // V = -1 takes the stored Vd.
    double GetM0d(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton, double V) const;

    TKoeffizientKeType FKoeffizientKe = kktSIA;
};

class TLoadSIA2013 : public TCustomLoadSIA {
    PZW_PERSIST_CLASS(TLoadSIA2013)
  public:
    void Initialize() override;
    void Assign(const TCustomLoad& aSource) override;
    // The extended rule reads the column's design perimeter: ke = 1 / (1 + e_u / b), b the
    // diameter of the circle of the area it encloses and e_u the distance between the load
    // resultant (1000 Mdy / aVd, 1000 Mdx / aVd) and its line centroid. A zero load or a
    // perimeter that encloses no area leaves the eccentricity undefined: the simplified value
    // is answered.
    double GetkeValue(const TStuetzeSIA2013& aStuetze, double aVd) const;
    static double GetRsxValue(double aLx) { return 0.22 * aLx; }
    static double GetRsyValue(double aLy) { return 0.22 * aLy; }
    double Getbs0() const;
    double GetPsix(double aNutzhoehe_dx, double fsd, double Es, double amsdy, double amrdy) const;
    double GetPsiy(double aNutzhoehe_dy, double fsd, double Es, double amsdx, double amRdx) const;

    double FMsdx = 0.0;
    double FMsdy = 0.0;
    double FRsx = 0.0;
    double FRsy = 0.0;
    TPlattenrotationType FPlattenrotation = prtNaeherungsstufe2;

  private:
    double Psi(double aRs, double d, double fsd, double Es, double msd, double mrd) const;
    double SimplifiedKe(const TStuetzeSIA2013& aStuetze) const;
};

class TLoadEC2 : public TLoadEU {
    PZW_PERSIST_CLASS(TLoadEC2)
  public:
    void Initialize() override;
    void Assign(const TCustomLoad& aSource) override;
    TBetaModeType BetaMode() const { return FBetaMode; }
    void SetBetaMode(TBetaModeType aMode) { FBetaMode = aMode; }
    // The extended rule splits the design perimeter at its centroid axes and stores the
    // corrected moments. A zero load or a perimeter without length or modulus gives the
    // simplified value.
    double GetBetaValue(double Ved, TStuetzeEC2* aStuetze, const TStahlpilzInfo& aStahlPilzInfo);
    // Where the extended rule's moments come from: the centroid S of the design perimeter u1 from
    // the column axis (mm), and the moments about it (kNm), |M_dx - V_d S_y| and |M_dy - V_d S_x|.
    // V_d acts at the column axis, so a column at an edge or corner gets them without any moment
    // entered. Changes nothing.
    struct TPerimeterEccentricity {
        double ex = 0.0;
        double ey = 0.0;
        double MEdx = 0.0;
        double MEdy = 0.0;
    };
    TPerimeterEccentricity GetPerimeterEccentricity(const TCustomRundschnitt& aNachweisschnitt) const;

    double FBeta = 0.0;
    double FMEdxErweitert = 0.0;
    double FMEdyErweitert = 0.0;
    double Fvd_r = 0.0;
    double Fvd_l = 0.0;
    double Fvddyn_r = 0.0;
    double Fvddyn_l = 0.0;
    double FBodenpressung_r = 0.0;
    double FBodenpressung_l = 0.0;
    double FBewehrterBereich_r = 0.0;
    double FBewehrterBereich_l = 0.0;

  private:
    double SimplifiedBeta(const TStuetzeEC2* aStuetze, const TStahlpilzInfo& aStahlPilzInfo) const;
};

// ACI 318 and CSA A23.3: quantities with their own units.
class TLoadUS : public TCustomLoad {
    PZW_PERSIST_CLASS(TLoadUS)
  public:
    TLoadUS() = default;
    void Initialize() override;
    void Assign(const TCustomLoad& aSource) override;

    TForceValue FV_u;
    TMomentValue FM_ux;
    TMomentValue FM_uy;
    TStressValue FSigma_u;
    bool FIsseismic = false;
    TLineLoadValue Fv_ur;
    TLineLoadValue Fv_ul;
    TLengthValue Fl_Sr;
    TLengthValue Fl_Sl;
};

}  // namespace pzw
