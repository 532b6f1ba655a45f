/*
 * Registers the fields of the steel-head result and its partial checks for persistence, and
 * computes the radial moment, the girder forces and resistances and the weld utilisation. The
 * girder Calc methods combine factors from the moment distribution with section values and
 * stresses already stored in the check, so both must be filled before Calc runs. A result owns its
 * partial checks through pointers, and Assign copies into the objects the target already has
 * instead of replacing them. The derived Assign methods accept any source of their base class and
 * copy their own fields only when the source has the matching type.
 */
#include "parameter/stahlpilz_result.h"

#include <algorithm>
#include <cmath>

#include "parameter/elementdecke.h"

namespace pzw {

// The quoted text is the name handed to the persistence layer for each member. Renaming a member
// in C++ is harmless as long as its text stays; changing the text changes the persisted form.
PZW_PERSIST_REGISTER(TMomentenverlauf, TObject, "StahlpilzResult.TMomentenverlauf") {
    using M = TMomentenverlauf;
    c.Field("Falphahx", &M::Falphahx);
    c.Field("Falphahy", &M::Falphahy);
    c.Field("Falpharx", &M::Falpharx);
    c.Field("Falphary", &M::Falphary);
    c.Field("FAhx", &M::FAhx);
    c.Field("FAhy", &M::FAhy);
    c.Field("Fb", &M::Fb);
    c.Field("Fa", &M::Fa);
    c.Field("Fmue", &M::Fmue);
    c.Field("Fp", &M::Fp);
    c.Field("FDeltamr", &M::FDeltamr);
    c.Field("FDeltamp", &M::FDeltamp);
    c.Field("FDeltaM", &M::FDeltaM);
}

PZW_PERSIST_REGISTER(TCustomNachweisTraeger, TObject, "StahlpilzResult.TCustomNachweisTraeger") {
    // With a null factory the persistence layer has nothing to create this base class with. Its
    // four forces are registered here once for both girder checks, which name it as their parent
    // and add only their own fields.
    c.Factory(nullptr);
    c.Field("FMedx", &TCustomNachweisTraeger::FMedx);
    c.Field("FMedy", &TCustomNachweisTraeger::FMedy);
    c.Field("FVedx", &TCustomNachweisTraeger::FVedx);
    c.Field("FVedy", &TCustomNachweisTraeger::FVedy);
}

PZW_PERSIST_REGISTER(TNachweisRandtraeger, TCustomNachweisTraeger, "StahlpilzResult.TNachweisRandtraeger") {
    using N = TNachweisRandtraeger;
    c.Field("FMpld", &N::FMpld);
    c.Field("FVpld", &N::FVpld);
    c.Field("Ftaurd", &N::Ftaurd);
    c.Field("FSigmard", &N::FSigmard);
    c.Field("Ffyk", &N::Ffyk);
    c.Field("FA", &N::FA);
    c.Field("FSy", &N::FSy);
}

PZW_PERSIST_REGISTER(TNachweisHaupttraeger, TCustomNachweisTraeger, "StahlpilzResult.TNachweisHaupttraeger") {
    using N = TNachweisHaupttraeger;
    c.Field("FMpldx", &N::FMpldx);
    c.Field("FMpldy", &N::FMpldy);
    c.Field("FVpldx", &N::FVpldx);
    c.Field("FVpldy", &N::FVpldy);
    c.Field("Fwplx", &N::Fwplx);
    c.Field("FSigmardx", &N::FSigmardx);
    c.Field("Fwply", &N::Fwply);
    c.Field("FSigmardy", &N::FSigmardy);
    c.Field("Ffykx", &N::Ffykx);
    c.Field("Ffyky", &N::Ffyky);
    c.Field("FTaurdx", &N::FTaurdx);
    c.Field("FTaurdy", &N::FTaurdy);
    c.Field("Fnx", &N::Fnx);
    c.Field("Fny", &N::Fny);
    c.Field("Fhpx", &N::Fhpx);
    c.Field("Fhpy", &N::Fhpy);
}

PZW_PERSIST_REGISTER(TNachweisTeilflaechenpressung, TObject,
                     "StahlpilzResult.TNachweisTeilflaechenpressung") {
    using N = TNachweisTeilflaechenpressung;
    c.Field("Fxc", &N::Fxc);
    c.Field("Fyc", &N::Fyc);
    c.Field("FAc0", &N::FAc0);
    c.Field("FFru", &N::FFru);
    c.Field("FVed", &N::FVed);
    c.Field("FZsx", &N::FZsx);
    c.Field("FZsy", &N::FZsy);
    c.Field("FAsx", &N::FAsx);
    c.Field("FAsy", &N::FAsy);
    c.Field("Ffcd", &N::Ffcd);
}

PZW_PERSIST_REGISTER(TCustomNachweisSchweissnaehte, TObject,
                     "StahlpilzResult.TCustomNachweisSchweissnaehte") {
    using N = TCustomNachweisSchweissnaehte;
    c.Field("Ffed", &N::Ffed);
    c.Field("Ffue", &N::Ffue);
    c.Field("Fawmin", &N::Fawmin);
    c.Field("FDeltaL", &N::FDeltaL);
    c.Field("Faw", &N::Faw);
}

PZW_PERSIST_REGISTER(TNachweisSchweissnaehteSIA, TCustomNachweisSchweissnaehte,
                     "StahlpilzResult.TNachweisSchweissnaehteSIA") {
    using N = TNachweisSchweissnaehteSIA;
    c.Field("ffw", &N::ffw);
    c.Field("ffy", &N::ffy);
    c.Field("ffs", &N::ffs);
    c.Field("FFRds", &N::FFRds);
    c.Field("FFRda", &N::FFRda);
    c.Field("Fsmin", &N::Fsmin);
}

PZW_PERSIST_REGISTER(TNachweisSchweissnaehteEC, TCustomNachweisSchweissnaehte,
                     "StahlpilzResult.TNachweisSchweissnaehteEC") {
    c.Field("Fbw", &TNachweisSchweissnaehteEC::Fbw);
    c.Field("FTau", &TNachweisSchweissnaehteEC::FTau);
}

PZW_PERSIST_REGISTER(TCustomStahlpilzResult, TObject, "StahlpilzResult.TCustomStahlpilzResult") {
    using R = TCustomStahlpilzResult;
    c.Field("FALoad", &R::FALoad);
    c.Field("Fasx", &R::Fasx);
    c.Field("Fasy", &R::Fasy);
    c.Field("Fax", &R::Fax);
    c.Field("Fay", &R::Fay);
    c.Field("Fbblerforderlich", &R::Fbblerforderlich);
    c.Field("Fcx", &R::Fcx);
    c.Field("Fcy", &R::Fcy);
    c.Field("Fdp", &R::Fdp);
    c.Field("Ffsd", &R::Ffsd);
    c.Field("Fhp", &R::Fhp);
    c.Field("FIsVorhanden", &R::FIsVorhanden);
    c.Field("FVSPType", &R::FVSPType);
    c.Field("FMomentenverlauf", &R::FMomentenverlauf);
    c.Field("Fmrd", &R::Fmrd);
    c.Field("FNachweisHaupttraeger", &R::FNachweisHaupttraeger);
    c.Field("FNachweisRandtraeger", &R::FNachweisRandtraeger);
    c.Field("FNachweisSchweissnaehte", &R::FNachweisSchweissnaehte);
    c.Field("FNachweisTeilflaechenpressung", &R::FNachweisTeilflaechenpressung);
    c.Field("FProfilID", &R::FProfilID);
    c.Field("FStahlPilzResultKind", &R::FStahlPilzResultKind);
    c.Field("FStegdickeX", &R::FStegdickeX);
    c.Field("FStegdickeY", &R::FStegdickeY);
    c.Field("Fuerf", &R::Fuerf);
    c.Field("Fx", &R::Fx);
    c.Field("Fy", &R::Fy);
}

PZW_PERSIST_REGISTER(TStahlpilzResultSIA, TCustomStahlpilzResult, "StahlpilzResult.TStahlpilzResultSIA") {
    c.Field("Fkrmin", &TStahlpilzResultSIA::Fkrmin);
    c.Field("Fry", &TStahlpilzResultSIA::Fry);
    c.Field("Flmax", &TStahlpilzResultSIA::Flmax);
}

PZW_PERSIST_REGISTER(TStahlpilzResultEC2, TCustomStahlpilzResult, "StahlpilzResult.TStahlpilzResultEC2") {
    c.Field("FGammaM0", &TStahlpilzResultEC2::FGammaM0);
    c.Field("FGammaM2", &TStahlpilzResultEC2::FGammaM2);
}

// ---- moment distribution ----

double TMomentenverlauf::mr(double r) const {
    // Piecewise radial moment: a parabola in r up to the radius b, a logarithmic curve beyond it.
    // Both branches share the factor k and meet at r = b. With a = 2, b = 1, mu = 0.2 and Fp = 4,
    // k is 1; the moment is about 1.782 at r = 0, and either formula gives about 0.982 at r = 1.
    // Fa and Fb must be positive and r must not be negative, because the logarithms and quotients
    // depend on it.
    const double a = Fa, b = Fb, mu = Fmue;
    const double k = Fp * b * b / 4.0;
    if (r >= 0.0 && r <= b)
        return k * ((1.0 + mu) * std::log(a / b) + 1.0 - (1.0 - mu) / 4.0 * b * b / (a * a) -
                    (3.0 + mu) / 4.0 * r * r / (b * b));
    // At r = a both terms vanish, since ln(1) and 1 - 1 are zero, so the moment ends at 0 on the
    // outer radius. A change to one branch must keep the two equal at r = b, or the curve gets a
    // jump there.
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

// The governing value is the largest of the moment, shear and interaction ratios in both
// directions: 0.6, 0.4, 0.7, 0.3, 0.8 and 0.5 give 0.8.
double TCustomNachweisTraeger::MaxAuslastung(const TCustomNachweisTraeger& n) {
    return std::max({n.etax_M(), n.etay_M(), n.etax_V(), n.etay_V(), n.InteraktionX(), n.InteraktionY()});
}

// A main-girder source passes on only the four acting forces; the resistances and section values
// here then keep what they held. A source of the same type is copied whole, which repeats the base
// copy without harm.
void TNachweisRandtraeger::Assign(const TCustomNachweisTraeger& aSource) {
    TCustomNachweisTraeger::Assign(aSource);
    if (const auto* s = dynamic_cast<const TNachweisRandtraeger*>(&aSource)) *this = *s;
}

void TNachweisRandtraeger::Calc(const TMomentenverlauf& m, double Vd, double x, double y, double ax,
                                double ay, double ke) {
    // The acting moments are the edge-girder shares of FDeltaM, so the distribution factors and
    // FDeltaM must be final before this call. A later change to m does not reach the stored
    // values.
    FMedx = m.Falpharx * m.FDeltaM;
    FMedy = m.Falphary * m.FDeltaM;
    // Twice FSy takes the place of the section modulus that the main girder reads directly. With
    // FSigmard = 235, FSy = 50 and ke = 1 the result is 23.5.
    FMpld = FSigmard * 0.001 * 2.0 * FSy * ke;
    // A quarter of Vd is scaled by the ratio ax / x, and likewise by ay / y: Vd = 800, x = 2 and
    // ax = 0.5 give 50. Neither x nor y may be zero.
    FVedx = Vd * 0.25 / x * ax;
    FVedy = Vd * 0.25 / y * ay;
    FVpld = ke * Ftaurd * 0.1 * FA;
}

void TNachweisHaupttraeger::Assign(const TCustomNachweisTraeger& aSource) {
    TCustomNachweisTraeger::Assign(aSource);
    if (const auto* s = dynamic_cast<const TNachweisHaupttraeger*>(&aSource)) *this = *s;
}

// Fnx and Fny must be set and non-zero beforehand, because the shear force is divided by them. The
// shear areas come from the moment distribution m, whereas the edge girder uses its own FA.
void TNachweisHaupttraeger::Calc(const TMomentenverlauf& m, double Vd, double ke) {
    FMedx = m.Falphahx * m.FDeltaM;
    FMedy = m.Falphahy * m.FDeltaM;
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

// From a weld check of the other kind only the five common values arrive; the SIA fields keep
// their previous content.
void TNachweisSchweissnaehteSIA::Assign(const TCustomNachweisSchweissnaehte& aSource) {
    TCustomNachweisSchweissnaehte::Assign(aSource);
    if (const auto* s = dynamic_cast<const TNachweisSchweissnaehteSIA*>(&aSource)) *this = *s;
}

// Mirrors the SIA version: Fbw and FTau change only when the source is an EC weld check too.
void TNachweisSchweissnaehteEC::Assign(const TCustomNachweisSchweissnaehte& aSource) {
    TCustomNachweisSchweissnaehte::Assign(aSource);
    if (const auto* s = dynamic_cast<const TNachweisSchweissnaehteEC*>(&aSource)) *this = *s;
}

// Squaring FTau makes its sign irrelevant, so the numerator is the square root of 3 times its
// magnitude. With FTau = 100, Ffue = 360 and Fbw = 0.8 this is 173.2 / 360, about 0.48. Ffue and
// Fbw must be non-zero.
double TNachweisSchweissnaehteEC::eta() const {
    return std::sqrt(3.0 * FTau * FTau) / (Ffue / (Fbw * 1.25));
}

// ---- steel-head results ----

TCustomStahlpilzResult::TCustomStahlpilzResult()
    : FMomentenverlauf(std::make_unique<TMomentenverlauf>()),
      FNachweisHaupttraeger(std::make_unique<TNachweisHaupttraeger>()),
      FNachweisRandtraeger(std::make_unique<TNachweisRandtraeger>()),
      FNachweisTeilflaechenpressung(std::make_unique<TNachweisTeilflaechenpressung>()) {}

void TCustomStahlpilzResult::Assign(const TCustomStahlpilzResult& s) {
    // The cast limits the assignment to the plain values in the base part. The owning pointers are
    // left out, as a unique_ptr cannot be copied and both results must keep separate partial
    // checks.
    static_cast<TCustomStahlpilzResultValues&>(*this) = s;
    // The four parts made in the constructor are dereferenced without a test, so they must exist
    // on both sides.
    FMomentenverlauf->Assign(*s.FMomentenverlauf);
    FNachweisHaupttraeger->Assign(*s.FNachweisHaupttraeger);
    FNachweisRandtraeger->Assign(*s.FNachweisRandtraeger);
    // The common constructor creates no weld check, so either side may lack one; the target's is
    // then left as it is.
    if (FNachweisSchweissnaehte && s.FNachweisSchweissnaehte)
        FNachweisSchweissnaehte->Assign(*s.FNachweisSchweissnaehte);
    FNachweisTeilflaechenpressung->Assign(*s.FNachweisTeilflaechenpressung);
}

bool TCustomStahlpilzResult::FromJSON(const std::string& aJson) {
    return LoadObjectFromJson(aJson, *this);
}

// The weld check is the one part whose type depends on the design code, which is why the derived
// constructor supplies it.
TStahlpilzResultSIA::TStahlpilzResultSIA() {
    FNachweisSchweissnaehte = std::make_unique<TNachweisSchweissnaehteSIA>();
}

void TStahlpilzResultSIA::Assign(const TCustomStahlpilzResult& aSource) {
    TCustomStahlpilzResult::Assign(aSource);
    // An EC2 source still passes on the common values and partial checks, but these three fields
    // stay unchanged.
    if (const auto* s = dynamic_cast<const TStahlpilzResultSIA*>(&aSource)) {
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
    // As for SIA, the two partial factors are taken over only from another EC2 result.
    if (const auto* s = dynamic_cast<const TStahlpilzResultEC2*>(&aSource)) {
        FGammaM0 = s->FGammaM0;
        FGammaM2 = s->FGammaM2;
    }
}

}  // namespace pzw
