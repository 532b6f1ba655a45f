// The slab and its concrete: member type, thickness, grade, covers, effective depths, openings
// and manual perimeter reductions, with the material values every design code derives from the
// grade and the sides of the slab outline drawn around the support.
#pragma once

#include "geometry/point3d.h"
#include "geometry/point_list.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/core/custom_value.h"
#include "parameter/core/domain_enums.h"
#include "parameter/model/aussparung.h"
#include "units/quantities.h"

namespace pzw {

class TCustomBeton : public TCustomParameter {
    PZW_PERSIST_CLASS(TCustomBeton)
  public:
    TCustomBeton();

    // Member, grade, manual reductions, thickness, depths and covers from the defaults;
    // embedment depth and joint width are left alone.
    void Initialize() override;
    // Embedment depth default of the code family (Eurocode, SIA; 0 for ACI and CSA).
    void InitializeEinbindetiefe(TBemessungsvorschriftPZW aBemessungsvorschrift);
    virtual void Assign(const TCustomBeton& aSource);

    // Values in the global display length unit.
    double Plattendicke() const { return FPlattendicke.Value(); }
    double BetondeckungOben() const { return FBetondeckungOben.Value(); }
    double BetondeckungUnten() const { return FBetondeckungUnten.Value(); }
    // The side cover is the bottom cover.
    double BetondeckungSeite() const { return FBetondeckungUnten.Value(); }
    double Einbindetiefe() const { return FEinbindetiefe.Value(); }
    // Mean effective depth (dx + dy) / 2.
    double Nutzhoehe() const;
    double Nutzhoehe(TLengthUnit aLengthUnit) const;
    TLengthRecord NutzhoeheAsLengthValue() const;
    TLengthRecord EinbindetiefeAsLengthValue() const;
    // Height a stud may fill: thickness less both covers (display unit).
    double FreieAnkerhoehe() const;

    // Stud length that fits into the slab; 0 here.
    virtual TLengthRecord GetAnkerlaenge(TAnkerLaengeRundungstype aRundung) const;
    // Design shear resistance of the concrete along a wall in aUnit; 0 here.
    virtual double GetVdRc_Wand(TBemessungsvorschriftPZW aBemessungsVorschrift, TLineLoadUnit aUnit) const;
    // Half extent of the slab drawn around a support of size aStuetze: 6 d + aStuetze / 2 + 300 mm.
    virtual double GetBetonDrawingSize(double aStuetze) const;

    // Sides of the slab outline around a support (aRect holds positive distances from the
    // support centre). Torn sides are ragged lines of 10 pieces with a 50 mm amplitude.
    static void AddRandOben(TPoint3DList& aList, double aRight, double aTop, double A, double B, double C,
                            const TDblRect& aRect, TStuetzentyp aTyp, TStuetzeRaenderSet aRaender);
    static void AddRandLinks(TPoint3DList& aList, double aRight, double aTop, double B, double C,
                             const TDblRect& aRect, TStuetzentyp aTyp, TStuetzeRaenderSet aRaender);
    static void AddRandUnten(TPoint3DList& aList, double aRight, double aTop, double A, double B, double C,
                             const TDblRect& aRect, TStuetzentyp aTyp, TStuetzeRaenderSet aRaender);
    static void AddRandRechts(TPoint3DList& aList, double aRight, double aTop, double B, double C,
                              const TDblRect& aRect, TStuetzentyp aTyp, TStuetzeRaenderSet aRaender);

    TAussparungList FAussparungen;
    TBauteilposition FBauteilposition = btMassivDecke;
    TLengthValue FPlattendicke;
    TBetonGuete FBetonGuete = bgC25_30;
    TLengthValue FBetondeckungOben;
    TLengthValue FBetondeckungUnten;
    TLengthValue FNutzhoehe_dx;
    TLengthValue FNutzhoehe_dy;
    bool FAussparungManuell = false;
    TLengthValue FDeltaUKritManuell;
    TLengthValue FDeltaUaManuell;
    TLengthValue FEinbindetiefe;
    TLengthValue FFugenbreite;
};

// European and Swiss codes.
class TBetonEU : public TCustomBeton {
    PZW_PERSIST_CLASS(TBetonEU)
  public:
    TBetonEU() = default;

    void Initialize() override;
    void Assign(const TCustomBeton& aSource) override;
    // Lengths end in 5 mm: rounded up (alAufrunden) or down (alabrunden), in mm.
    TLengthRecord GetAnkerlaenge(TAnkerLaengeRundungstype aRundung) const override;

    // Material values of the grade in N/mm2 (0 for a grade without an entry).
    double fck() const;
    double fcm() const;
    double fctm() const;
    double fctk0_5() const;
    double fctd() const;
    double GammaMc() const;
    double fcd(TBemessungsvorschriftPZW aBerechnungsverfahren) const;
    double fbd(TBemessungsvorschriftPZW aBerechnungsverfahren) const;
    TStressRecord Taucd() const;
    // Size factor min(1 + sqrt(200 / d), 2), d in mm less the embedment when aMitEindringung.
    // A remaining depth of 0 or less gives the cap 2, the limit of a vanishing depth.
    double Kappa(bool aMitEindringung) const;
    double GetFaktorGroestkorn() const;
    double GetFaktorvmin() const;
    TSurfaceRecord GetFundamentflaeche(double aStuetzeA, double aStuetzeB) const;
    TLengthRecord GetFundamentueberstand() const;

    TLengthValue FFundamentueberstand_x;
    TLengthValue FFundamentueberstand_y;
    TLengthValue FGroesstkorn;
    TDruckstrebenwinkel FDruckstrebenwinkel = dwAuto;
    TEinwirkungsdauerType FEinwirkungsdauer = ewdt1_0;
};

// ACI 318 and CSA A23.3.
class TBetonUS : public TCustomBeton {
    PZW_PERSIST_CLASS(TBetonUS)
  public:
    TBetonUS() = default;

    void Initialize() override;
    void Assign(const TCustomBeton& aSource) override;
    // Quarter inches rounded up in inch display, else 5 mm rounded up; the rounding kind is
    // not used.
    TLengthRecord GetAnkerlaenge(TAnkerLaengeRundungstype aRundung) const override;
    double GetVdRc_Wand(TBemessungsvorschriftPZW aBemessungsVorschrift, TLineLoadUnit aUnit) const override;
    // 10 h + aStuetze / 2 + 300 mm.
    double GetBetonDrawingSize(double aStuetze) const override;

    // Specified compressive strength f'c of the grade in aStressUnit; 0 for other grades.
    double ConcreteStregth(TStressUnit aStressUnit) const;
    double GetLambda() const;
    bool IsElevatedSlab() const {
        return FBauteilposition == btMassivDecke || FBauteilposition == btElementDecke;
    }

    TStressValue FPrestress;
    TConcreteType FConcreteType = ctNormal;
};

// One-way shear of CSA A23.3-04 without shear reinforcement (lengths in mm): the effective shear
// depth d_v = min(0.9 d, 0.72 h), and beta = 0.21 for a member at most 350 mm thick, else the size
// effect 230 / (1000 + d_v).
double CsaShearDepth(double aNutzhoehe, double aPlattendicke);
double CsaShearBeta(double aPlattendicke, double aShearDepth);

}  // namespace pzw
