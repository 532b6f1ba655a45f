// The support of a position: a rectangular, round or oval column or a wall situation, with its
// dimensions, the free slab edges around it, its three control perimeters and its influence
// area. One class per code family.
#pragma once

#include <memory>

#include "geometry/point3d.h"
#include "geometry/point_list.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/core/custom_value.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/type_defs.h"
#include "parameter/model/stahlpilz_info.h"

namespace pzw {

class TCustomRundschnitt;
class TCustomEinflussflaeche;
class TCustomBeton;
class TLoadEU;

class TCustomStuetze : public TCustomParameter {
    PZW_PERSIST_CLASS(TCustomStuetze)
  public:
    ~TCustomStuetze() override;
    TCustomStuetze(const TCustomStuetze&) = delete;
    TCustomStuetze& operator=(const TCustomStuetze&) = delete;

    // Rectangle, no edges, A, B, RandA, RandB from the defaults (C is left alone).
    void Initialize() override;
    // C := 1.5 aNutzhoehe (display unit).
    void InitializeC(double aNutzhoehe);
    // Type, edges and the five dimensions; the perimeters and the influence area stay.
    virtual void Assign(const TCustomStuetze& aSource);
    // RandB := 0 without a top or bottom edge, RandA := 0 without a left or right edge.
    void InitRaender();

    // Dimensions in the global display length unit.
    double A() const { return FA.GetValue(); }
    double B() const { return FB.GetValue(); }
    double C() const { return FC.GetValue(); }
    double RandA() const { return FRandA.GetValue(); }
    double RandB() const { return FRandB.GetValue(); }

    bool IsRandOben() const { return FRaender.Contains(srtOben); }
    bool IsRandUnten() const { return FRaender.Contains(srtUnten); }
    bool IsRandLinks() const { return FRaender.Contains(srtLinks); }
    bool IsRandRechts() const { return FRaender.Contains(srtRechts); }
    bool IsRandObenOnly() const { return FRaender == TStuetzeRaenderSet{srtOben}; }
    bool IsRandUntenOnly() const { return FRaender == TStuetzeRaenderSet{srtUnten}; }
    bool IsRandLinksOnly() const { return FRaender == TStuetzeRaenderSet{srtLinks}; }
    bool IsRandRechtsOnly() const { return FRaender == TStuetzeRaenderSet{srtRechts}; }
    bool IsRandObenUnten() const { return FRaender == TStuetzeRaenderSet{srtOben, srtUnten}; }
    bool IsRandRechtsLinks() const { return FRaender == TStuetzeRaenderSet{srtLinks, srtRechts}; }
    bool IsEckeLinksOben() const { return FRaender == TStuetzeRaenderSet{srtOben, srtLinks}; }
    bool IsEckeLinksUnten() const { return FRaender == TStuetzeRaenderSet{srtUnten, srtLinks}; }
    bool IsEckeRechtsOben() const { return FRaender == TStuetzeRaenderSet{srtOben, srtRechts}; }
    bool IsEckeRechtsUnten() const { return FRaender == TStuetzeRaenderSet{srtUnten, srtRechts}; }
    bool IsEcke() const {
        return IsEckeLinksOben() || IsEckeLinksUnten() || IsEckeRechtsOben() || IsEckeRechtsUnten();
    }
    bool IsRand() const { return IsRandOben() || IsRandUnten() || IsRandLinks() || IsRandRechts(); }
    bool IsRandOrEcke() const { return IsRand(); }
    bool IsInnen() const { return !IsRand(); }
    bool IsEckig() const { return FTyp == stEckig; }
    bool IsRund() const { return FTyp == stRund; }
    bool IsOval() const { return FTyp == stOval; }
    bool IsWandende() const { return FTyp == stWandEnde; }
    bool IsWandecke() const { return FTyp == stWandEcke; }
    bool IsWandDurchgehend() const { return FTyp == stWandEinseitig || FTyp == stWandZweiseitig; }

    // The outline counter-clockwise, z = 0 (cleared first; nothing for a null list).
    void Points(TPoint3DList* aPoints) const;
    TPointList Points() const;
    // Cross-section area (square of the display length unit) and circumference.
    double Flaeche() const;
    TLengthRecord Umfang() const;

    // Area in m2 inside the foundation perimeter at Radius, for the soil-pressure relief; aLoad
    // is the load being relieved, read by the codes whose perimeter follows the load (none
    // gives no relief there). 0 here.
    virtual double A_Bodenpressung(const TStahlpilz* aStahlPilz, const TCustomBeton& aBeton, double Radius,
                                   const TLoadEU* aLoad) const;
    // Default C for the current type; 0 here.
    virtual double CalcC(double aNutzhoehe) const;

    TCustomRundschnitt& Nachweisschnitt() const { return *FNachweisSchnitt; }
    TCustomRundschnitt& Schnitt6d() const { return *FSchnitt6d; }
    TCustomRundschnitt& CustomSchnitt() const { return *FCustomSchnitt; }
    const TCustomEinflussflaeche& Einflussflaeche() const { return *FEinflussflaeche; }

    TStuetzentyp FTyp = stEckig;
    TLengthRecord FA;
    TLengthRecord FB;
    TLengthRecord FC;
    TLengthRecord FRandA;
    TLengthRecord FRandB;
    TStuetzeRaenderSet FRaender;
    // Owned; read through the accessors above (held here so that they are persisted).
    std::unique_ptr<TCustomRundschnitt> FNachweisSchnitt;
    std::unique_ptr<TCustomRundschnitt> FSchnitt6d;
    std::unique_ptr<TCustomRundschnitt> FCustomSchnitt;
    std::unique_ptr<TCustomEinflussflaeche> FEinflussflaeche;

  protected:
    // Creates the influence area and the three perimeters of the classes registered for aCode
    // (parameter/code_classes.h). Without a registered class the column holds the base
    // objects: a perimeter that stays empty until it is built and an influence area that
    // answers none.
    explicit TCustomStuetze(TBemessungsvorschriftPZW aCode);
};

// SIA 262:2003 (also with the assessment-report coefficient).
class TStuetzeSIA2003 : public TCustomStuetze {
    PZW_PERSIST_CLASS(TStuetzeSIA2003)
  public:
    TStuetzeSIA2003();
    double CalcC(double aNutzhoehe) const override;
    // Effective support area (display unit squared).
    double Aeff() const;
    // Nominal support area min(Aeff, Vd 1000 / fcd), Vd in kN and fcd in N/mm2.
    double Anom(double Vd, double fcd) const;
    // Area in m2 inside the perimeter of this code at Radius for aLoad's Vd, built at the slab
    // thickness with influence lengths of 1.5 times it, clipped as BodenpressungsFlaeche does;
    // 0 without a load. The steel shear head is not considered.
    double A_Bodenpressung(const TStahlpilz* aStahlPilz, const TCustomBeton& aBeton, double Radius,
                           const TLoadEU* aLoad) const override;
    // The soil-pressure area in m2 of a built foundation perimeter: its closed outline with
    // coordinates rounded to whole millimetres (halves to even), clipped at the free slab edges
    // (A / 2 + RandA, B / 2 + RandB from the centre) and otherwise at +-5000 mm.
    double BodenpressungsFlaeche(const TCustomRundschnitt& aSchnitt) const;
};

// SIA 262:2013.
class TStuetzeSIA2013 : public TCustomStuetze {
    PZW_PERSIST_CLASS(TStuetzeSIA2013)
  public:
    TStuetzeSIA2013();
    double CalcC(double aNutzhoehe) const override;
    // Area in m2 inside the code's soil-pressure perimeter at Radius (around the steel shear
    // head when there is one), at the slab's mean effective depth.
    double A_Bodenpressung(const TStahlpilz* aStahlPilz, const TCustomBeton& aBeton, double Radius,
                           const TLoadEU* aLoad) const override;
    double Getc0() const;
    double Getc1() const;
    double Getc2() const;
};

// Eurocode 2 (also under the national approval).
class TStuetzeEC2 : public TCustomStuetze {
    PZW_PERSIST_CLASS(TStuetzeEC2)
  public:
    TStuetzeEC2();
    void Initialize() override;
    // Area in m2 inside the code's soil-pressure perimeter at Radius around the support (a steel
    // shear head is not considered), at the slab's mean effective depth.
    double A_Bodenpressung(const TStahlpilz* aStahlPilz, const TCustomBeton& aBeton, double Radius,
                           const TLoadEU* aLoad) const override;
    void Assign(const TCustomStuetze& aSource) override;
    double CalcC(double aNutzhoehe) const override;
    // Influence lengths of a rectangular support of A x B at the effective depth Nutzhoehe:
    // x belongs to A, y to B.
    static TdblPoint GetEinflussLaengen(double Nutzhoehe, double A, double B);
    // Factor k of the moment transfer about x (r = A / B) and about y (r = B / A).
    double kx(const TStahlpilzInfo& aStahlpilzInfo) const;
    double ky(const TStahlpilzInfo& aStahlpilzInfo) const;
    // Faces with a separate shear-force zone. aStahlpilzXY: the steel head's extents x and y
    // in millimetres when there is a head, else none.
    TQuerkraftBereicheInfo Querkraftbereiche(const TLengthRecord& Nutzhoehe,
                                             const TLengthRecord& Einbindetiefe,
                                             const TdblPoint* aStahlpilzXY) const;

    bool FQuerkraftbereicheBemessen = false;

  private:
    // Table values of k for the side ratio r.
    double K(double r) const;
    double Faktor(const TStahlpilzInfo& aStahlpilzInfo, double r) const;
};

// ACI 318 and CSA A23.3.
class TStuetzeUS : public TCustomStuetze {
    PZW_PERSIST_CLASS(TStuetzeUS)
  public:
    TStuetzeUS();
    double CalcC(double aNutzhoehe) const override;
};

}  // namespace pzw
