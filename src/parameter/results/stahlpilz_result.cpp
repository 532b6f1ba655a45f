/*
 * Registers the steel-head result classes for persistence and computes the plate moment, the
 * girder actions and resistances and the Eurocode weld ratio. Each girder's Calc takes moment
 * factors from TMomentenverlauf, combines them with the design shear and stores its results; the
 * ratios declared in the header divide these on demand. Section values and strengths must
 * therefore be set before Calc, and Calc must run before a girder ratio is read. Copying runs
 * through virtual Assign methods that pass on the shared part first and the derived part only when
 * the source is of the matching type.
 */
#include "parameter/results/stahlpilz_result.h"

#include <algorithm>
#include <cmath>

#include "parameter/model/elementdecke.h"

namespace pzw {

PZW_PERSIST_REGISTER(TMomentenverlauf, TObject, "StahlpilzResult.TMomentenverlauf") {
    PZW_FIELD(Falphahx);
    PZW_FIELD(Falphahy);
    PZW_FIELD(Falpharx);
    PZW_FIELD(Falphary);
    PZW_FIELD(FAhx);
    PZW_FIELD(FAhy);
    PZW_FIELD(Fb);
    PZW_FIELD(Fa);
    PZW_FIELD(Fmue);
    PZW_FIELD(Fp);
    PZW_FIELD(FDeltamr);
    PZW_FIELD(FDeltamp);
    PZW_FIELD(FDeltaM);
}

PZW_PERSIST_REGISTER(TCustomNachweisTraeger, TObject, "StahlpilzResult.TCustomNachweisTraeger") {
    // The class has pure virtual ratios and cannot be instantiated, so it is registered without a
    // factory.
    c.Factory(nullptr);
    PZW_FIELD(FMedx);
    PZW_FIELD(FMedy);
    PZW_FIELD(FVedx);
    PZW_FIELD(FVedy);
}

PZW_PERSIST_REGISTER(TNachweisRandtraeger, TCustomNachweisTraeger, "StahlpilzResult.TNachweisRandtraeger") {
    PZW_FIELD(FMpld);
    PZW_FIELD(FVpld);
    PZW_FIELD(Ftaurd);
    PZW_FIELD(FSigmard);
    PZW_FIELD(Ffyk);
    PZW_FIELD(FA);
    PZW_FIELD(FSy);
}

PZW_PERSIST_REGISTER(TNachweisHaupttraeger, TCustomNachweisTraeger, "StahlpilzResult.TNachweisHaupttraeger") {
    PZW_FIELD(FMpldx);
    PZW_FIELD(FMpldy);
    PZW_FIELD(FVpldx);
    PZW_FIELD(FVpldy);
    PZW_FIELD(Fwplx);
    PZW_FIELD(FSigmardx);
    PZW_FIELD(Fwply);
    PZW_FIELD(FSigmardy);
    PZW_FIELD(Ffykx);
    PZW_FIELD(Ffyky);
    PZW_FIELD(FTaurdx);
    PZW_FIELD(FTaurdy);
    PZW_FIELD(Fnx);
    PZW_FIELD(Fny);
    PZW_FIELD(Fhpx);
    PZW_FIELD(Fhpy);
}

PZW_PERSIST_REGISTER(TNachweisTeilflaechenpressung, TObject,
                     "StahlpilzResult.TNachweisTeilflaechenpressung") {
    PZW_FIELD(Fxc);
    PZW_FIELD(Fyc);
    PZW_FIELD(FAc0);
    PZW_FIELD(FFru);
    PZW_FIELD(FVed);
    PZW_FIELD(FZsx);
    PZW_FIELD(FZsy);
    PZW_FIELD(FAsx);
    PZW_FIELD(FAsy);
    PZW_FIELD(Ffcd);
}

PZW_PERSIST_REGISTER(TCustomNachweisSchweissnaehte, TObject,
                     "StahlpilzResult.TCustomNachweisSchweissnaehte") {
    PZW_FIELD(Ffed);
    PZW_FIELD(Ffue);
    PZW_FIELD(Fawmin);
    PZW_FIELD(FDeltaL);
    PZW_FIELD(Faw);
}

PZW_PERSIST_REGISTER(TNachweisSchweissnaehteSIA, TCustomNachweisSchweissnaehte,
                     "StahlpilzResult.TNachweisSchweissnaehteSIA") {
    PZW_FIELD(ffw);
    PZW_FIELD(ffy);
    PZW_FIELD(ffs);
    PZW_FIELD(FFRds);
    PZW_FIELD(FFRda);
    PZW_FIELD(Fsmin);
}

PZW_PERSIST_REGISTER(TNachweisSchweissnaehteEC, TCustomNachweisSchweissnaehte,
                     "StahlpilzResult.TNachweisSchweissnaehteEC") {
    PZW_FIELD(Fbw);
    PZW_FIELD(FTau);
}

PZW_PERSIST_REGISTER(TCustomStahlpilzResult, TObject, "StahlpilzResult.TCustomStahlpilzResult") {
    PZW_FIELD(FALoad);
    PZW_FIELD(Fasx);
    PZW_FIELD(Fasy);
    PZW_FIELD(Fax);
    PZW_FIELD(Fay);
    PZW_FIELD(Fbblerforderlich);
    PZW_FIELD(Fcx);
    PZW_FIELD(Fcy);
    PZW_FIELD(Fdp);
    PZW_FIELD(Ffsd);
    PZW_FIELD(Fhp);
    PZW_FIELD(FIsVorhanden);
    PZW_FIELD(FVSPType);
    PZW_FIELD(FMomentenverlauf);
    PZW_FIELD(Fmrd);
    PZW_FIELD(FNachweisHaupttraeger);
    PZW_FIELD(FNachweisRandtraeger);
    PZW_FIELD(FNachweisSchweissnaehte);
    PZW_FIELD(FNachweisTeilflaechenpressung);
    PZW_FIELD(FProfilID);
    PZW_FIELD(FStahlPilzResultKind);
    PZW_FIELD(FStegdickeX);
    PZW_FIELD(FStegdickeY);
    PZW_FIELD(Fuerf);
    PZW_FIELD(Fx);
    PZW_FIELD(Fy);
}

PZW_PERSIST_REGISTER(TStahlpilzResultSIA, TCustomStahlpilzResult, "StahlpilzResult.TStahlpilzResultSIA") {
    PZW_FIELD(Fkrmin);
    PZW_FIELD(Fry);
    PZW_FIELD(Flmax);
}

PZW_PERSIST_REGISTER(TStahlpilzResultEC2, TCustomStahlpilzResult, "StahlpilzResult.TStahlpilzResultEC2") {
    PZW_FIELD(FGammaM0);
    PZW_FIELD(FGammaM2);
}

// ---- moment distribution ----

double TMomentenverlauf::mr(double r) const {
    // The formula needs positive a and b and a non-negative r, because a negative r would reach
    // the logarithm of the outer branch. The factor k = p b^2 / 4 is common to both branches.
    const double a = Fa, b = Fb, mu = Fmue;
    const double k = Fp * b * b / 4.0;
    // Both branches give the same value at r = b, so it does not matter which one takes the
    // boundary. With a = 2, b = 1, mu = 0 and p = 4, k is 1 and both yield 0.881 there; the centre
    // gives 1.631.
    if (r >= 0.0 && r <= b)
        return k * ((1.0 + mu) * std::log(a / b) + 1.0 - (1.0 - mu) / 4.0 * b * b / (a * a) -
                    (3.0 + mu) / 4.0 * r * r / (b * b));
    // The moment falls to zero at the plate edge: at r = a the logarithm and the last bracket both
    // vanish.
    return k *
           ((1.0 + mu) * std::log(a / r) + (1.0 - mu) / 4.0 * (b * b / (r * r)) * (1.0 - r * r / (a * a)));
}

// ---- girder checks ----

void TCustomNachweisTraeger::Assign(const TCustomNachweisTraeger& aSource) {
    FMedx = aSource.FMedx;
    FMedy = aSource.FMedy;
    FVedx = aSource.FVedx;
    FVedy = aSource.FVedy;
}

// The interaction values belong in the comparison because they can govern while each single ratio
// is still below 1. The resistances must be filled first, since they start at zero and are
// divisors.
double TCustomNachweisTraeger::MaxAuslastung(const TCustomNachweisTraeger& n) {
    return std::max({n.etax_M(), n.etay_M(), n.etax_V(), n.etay_V(), n.InteraktionX(), n.InteraktionY()});
}

void TNachweisRandtraeger::Assign(const TCustomNachweisTraeger& aSource) {
    TCustomNachweisTraeger::Assign(aSource);
    // A source of another girder type supplies just the four actions copied above; the resistances
    // and section values here then keep their old contents.
    if (const auto* s = dynamic_cast<const TNachweisRandtraeger*>(&aSource)) *this = *s;
}

void TNachweisRandtraeger::Calc(const TMomentenverlauf& m, double Vd, double x, double y, double ax,
                                double ay, double ke) {
    // FDeltaM is split by the edge girder's own factors, while the main girders use Falphahx and
    // Falphahy.
    FMedx = m.Falpharx * m.FDeltaM;
    FMedy = m.Falphary * m.FDeltaM;
    // The factor 0.001 turns N/mm2 times cm3 into kNm. With FSigmard = 200, FSy = 50 and ke = 1
    // the result is 200 * 0.001 * 2 * 50 = 20 kNm.
    FMpld = FSigmard * 0.001 * 2.0 * FSy * ke;
    // A quarter of Vd falls to each side and is scaled by ax / x, so x and y must not be zero. Vd
    // = 800, x = 400 and ax = 300 give 200 / 400 * 300 = 150 kN.
    FVedx = Vd * 0.25 / x * ax;
    FVedy = Vd * 0.25 / y * ay;
    // N/mm2 times cm2 is 100 N, hence the factor 0.1 for kN: Ftaurd = 130 and FA = 20 give 260 kN
    // at ke = 1.
    FVpld = ke * Ftaurd * 0.1 * FA;
}

void TNachweisHaupttraeger::Assign(const TCustomNachweisTraeger& aSource) {
    TCustomNachweisTraeger::Assign(aSource);
    if (const auto* s = dynamic_cast<const TNachweisHaupttraeger*>(&aSource)) *this = *s;
}

void TNachweisHaupttraeger::Calc(const TMomentenverlauf& m, double Vd, double ke) {
    FMedx = m.Falphahx * m.FDeltaM;
    FMedy = m.Falphahy * m.FDeltaM;
    // Fnx multiplies the resistance of one section, to be compared with the undivided moment in
    // FMedx. FSigmardx = 200, Fnx = 2, Fwplx = 100 and ke = 1 give 40 kNm.
    FMpldx = FSigmardx * 0.001 * Fnx * Fwplx * ke;
    FMpldy = FSigmardy * 0.001 * Fny * Fwply * ke;
    FVedx = Vd / (4.0 * Fnx);
    FVedy = Vd / (4.0 * Fny);
    FVpldx = ke * FTaurdx * 0.1 * Fnx * m.FAhx;
    FVpldy = ke * FTaurdy * 0.1 * Fny * m.FAhy;
}

// ---- welds ----

void TCustomNachweisSchweissnaehte::Assign(const TCustomNachweisSchweissnaehte& aSource) {
    Ffed = aSource.Ffed;
    Ffue = aSource.Ffue;
    Fawmin = aSource.Fawmin;
    FDeltaL = aSource.FDeltaL;
    Faw = aSource.Faw;
}

void TNachweisSchweissnaehteSIA::Assign(const TCustomNachweisSchweissnaehte& aSource) {
    TCustomNachweisSchweissnaehte::Assign(aSource);
    // Copying from the Eurocode form stops at the five shared fields, and the SIA resistances of
    // the target stay as they were.
    if (const auto* s = dynamic_cast<const TNachweisSchweissnaehteSIA*>(&aSource)) *this = *s;
}

void TNachweisSchweissnaehteEC::Assign(const TCustomNachweisSchweissnaehte& aSource) {
    TCustomNachweisSchweissnaehte::Assign(aSource);
    if (const auto* s = dynamic_cast<const TNachweisSchweissnaehteEC*>(&aSource)) *this = *s;
}

double TNachweisSchweissnaehteEC::eta() const {
    // The root equals sqrt(3) times the absolute stress, so the sign of FTau has no effect. FTau =
    // 100, Ffue = 360 and Fbw = 0.8 give 173.2 / 360 = 0.48. The 1.25 is a constant here and is
    // not taken from a field of the result.
    return std::sqrt(3.0 * FTau * FTau) / (Ffue / (Fbw * 1.25));
}

// ---- steel-head results ----

TCustomStahlpilzResult::TCustomStahlpilzResult()
    : FMomentenverlauf(std::make_unique<TMomentenverlauf>()),
      FNachweisHaupttraeger(std::make_unique<TNachweisHaupttraeger>()),
      FNachweisRandtraeger(std::make_unique<TNachweisRandtraeger>()),
      FNachweisTeilflaechenpressung(std::make_unique<TNachweisTeilflaechenpressung>()) {}

void TCustomStahlpilzResult::Assign(const TCustomStahlpilzResult& s) {
    // Assigning through the value base copies all plain numbers in one step and leaves the owned
    // check objects to the lines below.
    static_cast<TCustomStahlpilzResultValues&>(*this) = s;
    FMomentenverlauf->Assign(*s.FMomentenverlauf);
    FNachweisHaupttraeger->Assign(*s.FNachweisHaupttraeger);
    FNachweisRandtraeger->Assign(*s.FNachweisRandtraeger);
    // The base constructor creates no weld check, so either side may lack one; the target's weld
    // check then stays unchanged. The others are created by the constructor and are dereferenced
    // without a test, so they must never be reset to null.
    if (FNachweisSchweissnaehte && s.FNachweisSchweissnaehte)
        FNachweisSchweissnaehte->Assign(*s.FNachweisSchweissnaehte);
    FNachweisTeilflaechenpressung->Assign(*s.FNachweisTeilflaechenpressung);
}

bool TCustomStahlpilzResult::FromJSON(const std::string& aJson) {
    return LoadObjectFromJson(aJson, *this);
}

TStahlpilzResultSIA::TStahlpilzResultSIA() {
    // The weld form chosen here decides which weld fields a later Assign can take over.
    FNachweisSchweissnaehte = std::make_unique<TNachweisSchweissnaehteSIA>();
}

void TStahlpilzResultSIA::Assign(const TCustomStahlpilzResult& aSource) {
    TCustomStahlpilzResult::Assign(aSource);
    if (const auto* s = dynamic_cast<const TStahlpilzResultSIA*>(&aSource)) {
        // The fields are copied singly because the unique_ptr members rule out assigning the whole
        // object. A source of the other design code leaves these three values unchanged.
        Fkrmin = s->Fkrmin;
        Fry = s->Fry;
        Flmax = s->Flmax;
    }
}

TStahlpilzResultEC2::TStahlpilzResultEC2() {
    FNachweisSchweissnaehte = std::make_unique<TNachweisSchweissnaehteEC>();
}

void TStahlpilzResultEC2::Assign(const TCustomStahlpilzResult& aSource) {
    TCustomStahlpilzResult::Assign(aSource);
    if (const auto* s = dynamic_cast<const TStahlpilzResultEC2*>(&aSource)) {
        FGammaM0 = s->FGammaM0;
        FGammaM2 = s->FGammaM2;
    }
}

}  // namespace pzw
