// The steel shear head of a position: a square frame of four channel profiles with one or two
// webs in each direction inside and optionally a flat plate under the webs. Holds the head's
// inputs and the formulas that size it (web counts and spacings, required perimeter length and
// resistance beside the head for SIA 262 (2013) and Eurocode 2, the head size and profile
// search, the yield-line values of the SIA check, the type designation) and the outlines from
// which its drawings are built.
#pragma once

#include <memory>
#include <string>

#include "geometry/point3d.h"
#include "geometry/point_list.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/core/custom_value.h"
#include "parameter/core/domain_enums.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw {

class TCustomStuetze;
class TBetonEU;

class TStahlpilz : public TCustomParameter {
    PZW_PERSIST_CLASS(TStahlpilz)
  public:
    TStahlpilz();

    // Defaults; the profile object holds catalogue profile 3 with its outlines, ProfilID stays 0.
    void Initialize() override;
    // Everything but ForceStahlpilz.
    void Assign(const TStahlpilz& aSource);

    catalogue::TStahlProfil_UNP& ProfilObject() const { return *FUProfil; }
    const TLengthRecord& x() const { return Fx; }
    const TLengthRecord& y() const { return Fy; }
    void Setxy(const TLengthRecord& ax, const TLengthRecord& ay);
    void ResetDimension();
    TLengthRecord GetStegabstand() const;
    void SetStegabstand(const TLengthRecord& aValue);
    static int GetAnzahlStegeX(TVSPType aVSPType);
    static int GetAnzahlStegeY(TVSPType aVSPType);
    // The closed plan outline (five points, mm) about the origin, from x only.
    TPointList Points() const;
    TLengthRecord Umfang() const;

    // ---- web spacings (mm); A and B are the column's side lengths ----
    double Calcasxmax(double A, TVSPType aVSPType, double aStegdickex) const;
    double Calcasymax(double B, TVSPType aVSPType, double aStegdickey) const;
    TLengthValuePoint Calcasxy(double A, double B, TVSPType aVSPType, double aStegdickeX,
                               double aStegdickeY) const;

    // ---- design values ----
    static TLengthRecord Getdp(const TLengthRecord& aNutzhoehe, const TLengthRecord& aEinbindetiefe);
    // Bar diameter (mm) for the slab thickness h0 (mm).
    static double getds(double h0);
    // Vd in kN / 8.
    static double GetM0d(const TForceRecord& aVd);
    // Rho in percent, fsd and fcd in N/mm2.
    static double GetMrd(double aRho, const TLengthRecord& adp, double afsd, double afcd);
    static TLengthRecord GetMaxl(const TLengthRecord& alx, const TLengthRecord& aly,
                                 const TLengthRecord& aldp);
    static TLengthRecord Getry(const TLengthRecord& adp, const TForceRecord& aVd, const TLengthRecord& almax,
                               double arho, double afcd);
    // min(k kr, 3.5) tau_cd dp (N/mm), held in a stress record in N/mm2.
    static TStressRecord GetvrdSIA(TBemessungsvorschriftPZW aBemessungsvorschrift, double akr,
                                   const TStressRecord& aTaucd, const TLengthRecord& adp);
    static TLengthRecord GetuerfSIA(const TForceRecord& aVd, const TStressRecord& avrd, double ake,
                                    const TLengthRecord& adp);
    static TStressRecord GetvrdEC2(TBemessungsvorschriftPZW aBemessungsvorschrift, const TLengthRecord& adp,
                                   const TLengthRecord& au, double aRho1, const TBetonEU& aBeton);
    static TLengthRecord GetuerfEC2(const TForceRecord& aVd, const TStressRecord& avrd, double abeta,
                                    const TLengthRecord& adp);
    // The largest standard head size of the profile strictly below 3 dp + 2 b; 0 when none.
    TLengthRecord GetxpMax(const TLengthRecord& adp) const;

    // ---- sizing ----
    TLengthRecord CalcxySIA(const TLengthRecord& auerf, const TLengthRecord& adp,
                            const TCustomStuetze& aStuetze, catalogue::TStahlProfil_UNP* aProfil);
    TLengthRecord CalcxyEC2(const TLengthRecord& auerf, const TLengthRecord& adp,
                            const TCustomStuetze& aStuetze, catalogue::TStahlProfil_UNP* aProfil);

    // The type designation, such as "VSP 16-120-120-a-e-h-300".
    std::string GetVSPName(TVSPType aVSPType, const TLengthValuePoint& aStegabstand,
                           const TLengthRecord& aStegdickex) const;

    // ---- drawing geometry (mm) ----
    void GetDrawingPoints(TPoint3DList& aPktList, TDrawingPointKind dp, TVSPType aVSPType, double A, double B,
                          double aStegdickex, double aStegdickey) const;
    void GetDrawingBulges(TBulgeList& aBulgelist, TDrawingPointKind aDrawingPointKind) const;

    std::unique_ptr<catalogue::TStahlProfil_UNP> FUProfil;
    std::unique_ptr<catalogue::TStProfil_KonturLists> FKonturLists;
    bool FIsChecked = false;
    std::int32_t FProfilID = 0;
    TVSPType FVSPTyp = vspAuto;
    TLengthRecord Fx;
    TLengthRecord Fy;
    TLengthRecord FStegabstandasx;
    TLengthRecord FStegabstandasy;
    TLengthRecord Fbbl;
    TLengthRecord Ftbl;
    bool FIsFlachblech = false;
    TPilzauflagerung FPilzauflagerung = paPlatte;
    bool FIsUserParameter = false;
    TLengthRecord FPilzbreiteUser;
    TLengthRecord FStegdickeUser;
    bool FForceStahlpilz = false;

  private:
    // x2 for one profile: the smallest standard size at least max(x0, A, B); sets x and y.
    TLengthRecord SizeFor(const catalogue::TStahlProfil_UNP& aProfil, const TLengthRecord& auerf,
                          const TLengthRecord& adp, const TCustomStuetze& aStuetze, double aFaktor);
    TLengthRecord Calcxy(const TLengthRecord& auerf, const TLengthRecord& adp, const TCustomStuetze& aStuetze,
                         catalogue::TStahlProfil_UNP* aProfil, double aFaktor);
    TLengthRecord Calcas(double aSize, const TLengthRecord& aUser, double aMax) const;
    double Flanschbreite() const;
    // The first outline of the contour set; null without one.
    const catalogue::TStProfil_KonturList* SectionOutline() const;
};

}  // namespace pzw
