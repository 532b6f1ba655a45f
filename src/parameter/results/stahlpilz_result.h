// The steel shear head as a design sized and checked it: the radial moment of the slab around
// the support, the checks of the main girders (webs), the edge girders (frame channels), the
// welds (SIA or Eurocode form) and the partial-area compression under the head. Moments in
// kNm, forces in kN, stresses in N/mm2, section moduli in cm3, areas in cm2, lengths in mm.
#pragma once

#include <memory>
#include <string>

#include "parameter/core/domain_enums.h"
#include "persist/persist_rtti.h"

namespace pzw {

// Radial moment of a circular plate of radius a under a load p on the circle of radius b.
class TMomentenverlauf : public TObject {
    PZW_PERSIST_CLASS(TMomentenverlauf)
  public:
    // All members are plain numbers, so the default assignment is a full copy.
    void Assign(const TMomentenverlauf& aSource) { *this = aSource; }
    // The radial moment at radius r.
    double mr(double r) const;

    // Shares of FDeltaM by direction: the main girders read Falphahx and Falphahy, the edge
    // girders Falpharx and Falphary.
    double Falphahx = 0.0;
    double Falphahy = 0.0;
    double Falpharx = 0.0;
    double Falphary = 0.0;
    // Shear areas in cm2 for the main girders, whose Calc reads them from here and not from the
    // girder check itself.
    double FAhx = 0.0;
    double FAhy = 0.0;
    // Together with Fa this sets the shape of the moment curve. Both radii are divisors in mr and
    // must be set to positive values before it is called.
    double Fb = 0.0;
    double Fa = 0.0;
    double Fmue = 0.0;
    double Fp = 0.0;
    double FDeltamr = 0.0;
    double FDeltamp = 0.0;
    // The moment in kNm that both Calc methods multiply by their factors; it has to be set before
    // either of them runs.
    double FDeltaM = 0.0;
};

// Holds the actions that both girder kinds share and leaves resistances and ratios to the derived
// classes. A ratio of 1 means that the resistance is just used up.
class TCustomNachweisTraeger : public TObject {
    PZW_PERSIST_CLASS(TCustomNachweisTraeger)
  public:
    virtual void Assign(const TCustomNachweisTraeger& aSource);
    // The ratios are worked out at each call and not stored, so they follow later changes to the
    // actions or resistances.
    virtual double etax_M() const = 0;
    virtual double etay_M() const = 0;
    virtual double etax_V() const = 0;
    virtual double etay_V() const = 0;
    virtual double InteraktionX() const = 0;
    virtual double InteraktionY() const = 0;
    // The largest of the six ratios.
    static double MaxAuslastung(const TCustomNachweisTraeger& aNachweis);

    double FMedx = 0.0;
    double FMedy = 0.0;
    double FVedx = 0.0;
    double FVedy = 0.0;
};

// One moment resistance and one shear resistance serve both directions here; only the actions
// differ between x and y.
class TNachweisRandtraeger : public TCustomNachweisTraeger {
    PZW_PERSIST_CLASS(TNachweisRandtraeger)
  public:
    void Assign(const TCustomNachweisTraeger& aSource) override;
    void Calc(const TMomentenverlauf& aMomentenverlauf, double Vd, double x, double y, double ax, double ay,
              double ke);
    double etax_M() const override { return FMedx / FMpld; }
    double etay_M() const override { return FMedy / FMpld; }
    double etax_V() const override { return FVedx / FVpld; }
    double etay_V() const override { return FVedy / FVpld; }
    // A linear combination: moment and shear ratios of 0.9 each give 0.72 + 0.297 = 1.017, over
    // the limit although both single checks pass. Pure bending at ratio 1 gives only 0.8, so the
    // single ratios have to be checked as well.
    double InteraktionX() const override { return 0.8 * FMedx / FMpld + 0.33 * FVedx / FVpld; }
    double InteraktionY() const override { return 0.8 * FMedy / FMpld + 0.33 * FVedy / FVpld; }

    // FMpld and FVpld are results of Calc; of the fields below, Ftaurd, FSigmard, FA and FSy are
    // its inputs, whereas Ffyk is not read by it.
    double FMpld = 0.0;
    double FVpld = 0.0;
    double Ftaurd = 0.0;
    double FSigmard = 0.0;
    double Ffyk = 0.0;
    double FA = 0.0;
    double FSy = 0.0;
};

class TNachweisHaupttraeger : public TCustomNachweisTraeger {
    PZW_PERSIST_CLASS(TNachweisHaupttraeger)
  public:
    void Assign(const TCustomNachweisTraeger& aSource) override;
    void Calc(const TMomentenverlauf& aMomentenverlauf, double Vd, double ke);
    double etax_M() const override { return FMedx / FMpldx; }
    double etay_M() const override { return FMedy / FMpldy; }
    double etax_V() const override { return FVedx / FVpldx; }
    double etay_V() const override { return FVedy / FVpldy; }
    // The squares add up, so ratios of 0.8 and 0.7 give 0.64 + 0.49 = 1.13 and fail together.
    double InteraktionX() const override { return etax_M() * etax_M() + etax_V() * etax_V(); }
    double InteraktionY() const override { return etay_M() * etay_M() + etay_V() * etay_V(); }

    // Calc overwrites these four resistances, so values entered by hand last only until its next
    // run.
    double FMpldx = 0.0;
    double FMpldy = 0.0;
    double FVpldx = 0.0;
    double FVpldy = 0.0;
    double Fwplx = 0.0;
    double FSigmardx = 0.0;
    double Fwply = 0.0;
    double FSigmardy = 0.0;
    double Ffykx = 0.0;
    double Ffyky = 0.0;
    double FTaurdx = 0.0;
    double FTaurdy = 0.0;
    // Calc divides by both numbers, so their starting value of zero must be replaced before it is
    // called.
    std::int32_t Fnx = 0;
    std::int32_t Fny = 0;
    double Fhpx = 0.0;
    double Fhpy = 0.0;
};

class TNachweisTeilflaechenpressung : public TObject {
    PZW_PERSIST_CLASS(TNachweisTeilflaechenpressung)
  public:
    void Assign(const TNachweisTeilflaechenpressung& aSource) { *this = aSource; }
    // FFru starts at zero and must be set before the ratio is read.
    double eta() const { return FVed / FFru; }

    double Fxc = 0.0;
    double Fyc = 0.0;
    double FAc0 = 0.0;
    double FFru = 0.0;
    double FVed = 0.0;
    double FZsx = 0.0;
    double FZsy = 0.0;
    double FAsx = 0.0;
    double FAsy = 0.0;
    double Ffcd = 0.0;
};

// Offers no ratio of its own, because the SIA form divides the force Ffed by two resistances while
// the Eurocode form works from a stress.
class TCustomNachweisSchweissnaehte : public TObject {
    PZW_PERSIST_CLASS(TCustomNachweisSchweissnaehte)
  public:
    virtual void Assign(const TCustomNachweisSchweissnaehte& aSource);

    double Ffed = 0.0;
    double Ffue = 0.0;
    double Fawmin = 0.0;
    double FDeltaL = 0.0;
    double Faw = 0.0;
};

class TNachweisSchweissnaehteSIA : public TCustomNachweisSchweissnaehte {
    PZW_PERSIST_CLASS(TNachweisSchweissnaehteSIA)
  public:
    void Assign(const TCustomNachweisSchweissnaehte& aSource) override;
    // Both ratios set the same action Ffed against a different resistance, so a complete check
    // needs the larger of the two.
    double etaa() const { return Ffed / FFRda; }
    double etas() const { return Ffed / FFRds; }

    double ffw = 0.0;
    double ffy = 0.0;
    double ffs = 0.0;
    double FFRds = 0.0;
    double FFRda = 0.0;
    double Fsmin = 0.0;
};

class TNachweisSchweissnaehteEC : public TCustomNachweisSchweissnaehte {
    PZW_PERSIST_CLASS(TNachweisSchweissnaehteEC)
  public:
    void Assign(const TCustomNachweisSchweissnaehte& aSource) override;
    // sqrt(3 tau^2) / (fu / (beta_w 1.25)).
    double eta() const;

    double Fbw = 0.0;
    double FTau = 0.0;
};

// The numbers of a steel-head result, copied as a whole (the stored order is that of the
// registration).
struct TCustomStahlpilzResultValues {
    // A number added to this struct is copied by the result's Assign without further work, but it
    // needs its own PZW_FIELD line in the registration to be stored.
    double FALoad = 0.0;
    double Fasx = 0.0;
    double Fasy = 0.0;
    double Fax = 0.0;
    double Fay = 0.0;
    double Fbblerforderlich = 0.0;
    double Fcx = 0.0;
    double Fcy = 0.0;
    double Fdp = 0.0;
    double Ffsd = 0.0;
    double Fhp = 0.0;
    // A fresh result starts as not present: this flag is false and FStahlPilzResultKind is
    // srkNichtVorhanden, so code that changes one should keep the other in step.
    bool FIsVorhanden = false;
    TVSPType FVSPType = vspAuto;
    double Fmrd = 0.0;
    std::int32_t FProfilID = 0;
    TStahlPilzResultKind FStahlPilzResultKind = srkNichtVorhanden;
    double FStegdickeX = 0.0;
    double FStegdickeY = 0.0;
    double Fuerf = 0.0;
    double Fx = 0.0;
    double Fy = 0.0;
};

// The plain numbers sit in a second base class so that they can be assigned as a block, while the
// objects below are owned and copied one by one through their own Assign.
class TCustomStahlpilzResult : public TObject, public TCustomStahlpilzResultValues {
    PZW_PERSIST_CLASS(TCustomStahlpilzResult)
  public:
    TCustomStahlpilzResult();
    virtual void Assign(const TCustomStahlpilzResult& aSource);
    // Reads the fields from the framework's JSON form.
    bool FromJSON(const std::string& aJson);

    std::unique_ptr<TMomentenverlauf> FMomentenverlauf;
    std::unique_ptr<TNachweisHaupttraeger> FNachweisHaupttraeger;
    std::unique_ptr<TNachweisRandtraeger> FNachweisRandtraeger;
    // Stays null in this base class; the constructors of the two derived results create the form
    // that fits their design code.
    std::unique_ptr<TCustomNachweisSchweissnaehte> FNachweisSchweissnaehte;
    std::unique_ptr<TNachweisTeilflaechenpressung> FNachweisTeilflaechenpressung;
};

class TStahlpilzResultSIA : public TCustomStahlpilzResult {
    PZW_PERSIST_CLASS(TStahlpilzResultSIA)
  public:
    TStahlpilzResultSIA();
    void Assign(const TCustomStahlpilzResult& aSource) override;

    double Fkrmin = 0.0;
    double Fry = 0.0;
    double Flmax = 0.0;
};

class TStahlpilzResultEC2 : public TCustomStahlpilzResult {
    PZW_PERSIST_CLASS(TStahlpilzResultEC2)
  public:
    TStahlpilzResultEC2();
    void Assign(const TCustomStahlpilzResult& aSource) override;

    double FGammaM0 = 0.0;
    double FGammaM2 = 0.0;
};

}  // namespace pzw
