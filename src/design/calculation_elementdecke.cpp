#include "design/calculation_elementdecke.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "design/rundschnitt_ec2.h"
#include "geometry/tolerance.h"
#include "parameter/model/beton.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"
#include "units/checked_int.h"

namespace pzw {
namespace {

// Farthest a search for r3 or r4 walks beyond its start (mm): a joint that holds nowhere within
// 100 m of the start counts as one that holds nowhere.
constexpr int kMaxSuchschritte = 100000;
// Longest profile: the radii up to 1.1 times the farthest radius a search can reach.
constexpr double kMaxProfilRadius = 1.1 * (kMaxSuchschritte + 10000.0);

// The surface coefficients of the joint.
struct TFugenbeiwerte {
    double c = 0.0;
    double mue = 0.0;
    double v = 0.0;
};

TFugenbeiwerte Fugenbeiwerte(const TElementdecke& aDecke, double fck) {
    TFugenbeiwerte b;
    switch (aDecke.FBetonOberflaeche) {
        case botVerzahnt:
            b = {0.5, 0.9, 0.7};
            break;
        case botGlatt:
            b = {0.2, 0.6, 0.2};
            break;
        case botRau:
            b = {0.4, 0.7, 0.5};
            break;
        case botSehrGlatt:
            b = {0.0, 0.5, 0.0};
            break;
        case botWeahlbar:
            b = {aDecke.FBetonBeiwert_c, aDecke.FBetonReibbeiwert, aDecke.FBetonBeiwert_v};
            break;
    }
    if (aDecke.FECMode == ecPure) b.v = 0.6 * (1.0 - fck / 250.0);
    return b;
}

// Diagonal area of a lattice girder (two diagonals) and its reference area.
struct TGitterFlaechen {
    double As = 0.0;
    double Ai = 0.0;
};

TGitterFlaechen GitterFlaechen(const TGittertraeger& g) {
    return {kPi / 2.0 * g.FDurchmesserDiagonalstab * g.FDurchmesserDiagonalstab,
            g.FAbstandDiagonalen * g.FAbstandGittertraeger};
}

// A girder without a reference area (no spacing entered) carries nothing.
double Ratio(double aAs, double aAi) {
    return aAi == 0.0 ? 0.0 : aAs / aAi;
}

// rho fyd (f mue sin a + cos a), f = 1.2 under the national annex.
double GitterWiderstand(double rho, const TGittertraeger& g, double mue, double f) {
    const double a = g.FNeigungswinkel * kPi / 180.0;
    return rho * g.fyd() * (f * mue * std::sin(a) + std::cos(a));
}

// vEd at one perimeter with the perimeter length and the deducted load it was found with.
struct TSchnittwert {
    double vEd = 0.0;
    double u = 0.0;
    double dV = 0.0;
};

// Bitwise equal: a key of the same bits builds the same perimeters.
bool Gleich(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

// What the perimeter length and the deducted load at a radius depend on, and their values at
// the whole radii 0, 1, ... built so far.
struct TCalculation_ElementDecke::TRadien {
    struct TSchluessel {
        TStuetzentyp typ = stEckig;
        TStuetzeRaenderSet raender;
        double werte[9] = {};  // A, B, C, edge distances A and B, d, delta u, deducted load, switch
        TLengthUnit einheit = lu_mm;
        TLengthUnit punktEinheit = lu_mm;

        bool operator==(const TSchluessel& o) const {
            return typ == o.typ && raender == o.raender && einheit == o.einheit &&
                   punktEinheit == o.punktEinheit &&
                   std::equal(std::begin(werte), std::end(werte), std::begin(o.werte), Gleich);
        }
    };
    struct TEintrag {
        double u = 0.0;
        double dV = 0.0;
        bool bekannt = false;
    };

    // Forgets the values unless aSchluessel is the key they were built for.
    void Fuer(const TSchluessel& aSchluessel) {
        if (fGueltig && aSchluessel == fSchluessel) return;
        fSchluessel = aSchluessel;
        fGueltig = true;
        fWerte.clear();
    }
    // The entry of radius r, null unless r is a whole radius the profile can reach.
    TEintrag* Eintrag(double r) {
        if (!(r >= 0.0 && r <= kMaxProfilRadius) || r != std::floor(r)) return nullptr;
        const auto i = static_cast<std::size_t>(r);
        constexpr auto kAlle = static_cast<std::size_t>(kMaxProfilRadius) + 1;
        if (i >= fWerte.size()) fWerte.resize(std::min(std::max(i + 1, 2 * fWerte.size()), kAlle));
        return &fWerte[i];
    }

  private:
    TSchluessel fSchluessel;
    bool fGueltig = false;
    std::vector<TEintrag> fWerte;
};

namespace {

// The design shear stress of the joint over the radius: one Eurocode 2 perimeter object,
// rebuilt per radius not yet kept in aRadien (if any); the enclosed area only where a load is
// deducted.
class TSchubspannung {
  public:
    TSchubspannung(const TPZWPosition& aPosition, const TLoadEU* aLoad, const TElementdecke& aDecke,
                   double beta, TCalculation_ElementDecke::TRadien* aRadien)
        : fStuetze(*aPosition.FStuetze),
          fBeton(*aPosition.FBeton),
          fNutzhoehe(aPosition.FBeton->Nutzhoehe()),
          fDeltaU(aPosition.FBeton->FDeltaUKritManuell.Value()),
          fVd(aLoad != nullptr ? aLoad->FVd : 0.0),
          fBeta(beta),
          fz(aDecke.Fz),
          fAbzug(aDecke.FAbzugsfaehigeLastManuell),
          fLast(aDecke.FAbzugsfaehigeLast),
          fRadien(aRadien) {
        if (fRadien == nullptr) return;
        const TCustomStuetze& s = fStuetze;
        fRadien->Fuer(
            {s.FTyp,
             s.FRaender,
             {s.A(), s.B(), s.C(), s.RandA(), s.RandB(), fNutzhoehe, fDeltaU, fLast, fAbzug ? 1.0 : 0.0},
             TLengthValue::GlobalUnit,
             TPosition3DValue::GlobalUnit});
    }

    TSchnittwert At(double r) {
        TSchnittwert w;
        TCalculation_ElementDecke::TRadien::TEintrag* e = fRadien != nullptr ? fRadien->Eintrag(r) : nullptr;
        if (e != nullptr && e->bekannt) {
            w.u = e->u;
            w.dV = e->dV;
        } else {
            fSchnitt.InitRundschnitt(fStuetze, fBeton, fNutzhoehe, r, false);
            w.u = fSchnitt.u(fDeltaU);
            w.dV = fAbzug ? fSchnitt.A() * fLast * 1e-6 : 0.0;
            if (e != nullptr) *e = {w.u, w.dV, true};
        }
        w.vEd = fBeta * 1000.0 * std::max(fVd - w.dV, 0.0) / (w.u * fz);
        return w;
    }

    // Whether vEd cannot rise with the radius: the perimeter length never shrinks as it grows
    // (the shapes nest; at a slab edge the chosen shape is the shortest of those still possible,
    // a set that only loses members), and the deducted load never shrinks where the shape is
    // not chosen among several (no slab edge at a rectangular or round column).
    bool IsMonoton() const {
        if (!fAbzug) return true;
        const bool choosesShape = fStuetze.FTyp == stEckig || fStuetze.FTyp == stRund;
        return !(choosesShape && !fStuetze.FRaender.IsEmpty());
    }

    double Nutzhoehe() const { return fNutzhoehe; }

  private:
    const TCustomStuetze& fStuetze;
    const TCustomBeton& fBeton;
    double fNutzhoehe;
    double fDeltaU;
    double fVd;
    double fBeta;
    double fz;
    bool fAbzug;
    double fLast;
    TCalculation_ElementDecke::TRadien* fRadien;
    TRundschnittEC2 fSchnitt;
};

bool Passes(const TSchnittwert& w, double vRd) {
    return w.vEd / vRd <= 1.0;
}

// The first radius r0 + k (k = 0 .. kMaxSuchschritte) whose utilisation against vRd passes; k < 0
// when none does. Bisects when vEd cannot rise with the radius (the predicate is then false up
// to some k and true from there on), else walks one length unit per step.
int FirstPassing(TSchubspannung& aSpannung, double r0, double vRd, bool aStepwise, TSchnittwert& aFound) {
    auto passes = [&](int k) {
        const TSchnittwert w = aSpannung.At(r0 + k);
        if (!Passes(w, vRd)) return false;
        aFound = w;
        return true;
    };
    if (aStepwise || !aSpannung.IsMonoton()) {
        for (int k = 0; k <= kMaxSuchschritte; ++k)
            if (passes(k)) return k;
        return -1;
    }
    if (passes(0)) return 0;
    // Gallop to a passing step, then bisect between the last failing and the first passing one.
    int lo = 0, hi = 1;
    while (!passes(hi)) {
        if (hi == kMaxSuchschritte) return -1;
        lo = hi;
        hi = std::min(2 * hi, kMaxSuchschritte);
    }
    TSchnittwert best = aFound;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (passes(mid)) {
            hi = mid;
            best = aFound;
        } else {
            lo = mid;
        }
    }
    aFound = best;
    return hi;
}

// Everything the stages share, read once from the position and the result.
class TFugenNachweis {
  public:
    TFugenNachweis(const TPZWPosition& aPosition, const catalogue::TAnchorEUDB& aPZW,
                   const TCustomResultEU& aResult, TElementdeckenResult& E,
                   TCalculation_ElementDecke::TRadien* aRadien, int aStandardschienen = -1)
        : fStandardschienen(aStandardschienen),
          fPZW(aPZW),
          fResult(aResult),
          E(E),
          fBeton(dynamic_cast<const TBetonEU*>(aPosition.FBeton.get())),
          fDecke(*aPosition.FElementdecke),
          fSpannung(aPosition, dynamic_cast<const TLoadEU*>(aPosition.FLoad.get()), *aPosition.FElementdecke,
                    aResult.Fbeta, aRadien) {}

    // Kind erkOK, and whether the check applies: an element slab of a European code.
    static bool Applies(const TPZWPosition& aPosition) {
        return aPosition.FBeton != nullptr && aPosition.FBeton->FBauteilposition == btElementDecke &&
               dynamic_cast<const TBetonEU*>(aPosition.FBeton.get()) != nullptr &&
               aPosition.FStuetze != nullptr && aPosition.FElementdecke != nullptr;
    }

    void Materialien() {
        const double fck = fBeton->fck();
        const TFugenbeiwerte b = Fugenbeiwerte(fDecke, fck);
        E.Fmue = b.mue;
        E.Fci = b.c;
        E.Fv = b.v;
        const double f = fDecke.FECMode == ecNAD ? 0.85 : 1.0;
        E.Ffcd = fck / fBeton->GammaMc() * f;
        E.Ffctd = fBeton->fctk0_5() / fBeton->GammaMc() * f;
        E.Fvrdmax = 0.5 * E.Fv * E.Ffcd;
        E.Fvrdc = E.Fci * E.Ffctd + E.Fmue * 0.0;
    }

    void Gittertraeger() {
        const double f = fDecke.FECMode == ecPure ? 1.0 : 1.2;
        const TGittertraeger& mt = *fDecke.FMontagegittertraeger;
        const TGitterFlaechen m = GitterFlaechen(mt);
        E.FAsmt = m.As;
        E.FAimt = m.Ai;
        E.Fvrdmt = GitterWiderstand(Ratio(m.As, m.Ai), mt, E.Fmue, f);
        const TGittertraeger* st = fDecke.FSchubgittertraeger.get();
        if (st != nullptr && st->FEnable) {
            const TGitterFlaechen s = GitterFlaechen(*st);
            E.FAsst = s.As;
            E.FAist = s.Ai;
            const double rho = Ratio(s.As, s.Ai);
            E.Fvrdst = GitterWiderstand(rho, *st, E.Fmue, f) + rho * st->fyd() * f * E.Fmue;
        } else {
            E.FAsst = 0.0;
            E.FAist = 0.0;
            E.Fvrdst = 0.0;
        }
        const double da = fPZW.da.GetValueIn(lu_mm);
        const TCustomSchienenstrangList* straenge = fResult.Stranglist();
        const int n = fStandardschienen >= 0 ? fStandardschienen
                      : straenge != nullptr  ? straenge->CountStandardSchienen()
                                             : 0;
        E.FAsPZW = n * kPi / 4.0 * da * da;
    }

    // The first perimeter with every contribution, unless vEd there is above the limit.
    void Schnitt1() {
        E.Fr1 = 1.5 * fSpannung.Nutzhoehe();
        const TSchnittwert w = fSpannung.At(E.Fr1);
        E.Fvedr1 = w.vEd;
        if (E.Fvedr1 > E.Fvrdmax) {
            E.FElementDeckenResultKind = erkvrdmax;
            return;
        }
        E.FAiPZW = fResult.FErsterAbstand.GetValueIn(lu_mm) * w.u;
        E.FRhoPZW = E.FAiPZW == 0.0 ? 0.0 : E.FAsPZW / E.FAiPZW;
        E.Ffyd_PZW = fPZW.fyk.GetValueIn(su_N_mm2) / 1.15;
        E.Fvrdpzw = E.FRhoPZW * E.Ffyd_PZW * E.Fmue * (fDecke.FECMode == ecPure ? 1.0 : 1.2);
        Werte(Felder1(), w, std::min(E.Fvrdc + E.Fvrdmt + 0.7 * E.Fvrdst + E.Fvrdpzw, E.Fvrdmax));
        if (!(E.Feta1 <= 1.0)) E.FElementDeckenResultKind = erkSchubNW1;
    }

    void Schnitt2() {
        const TCustomSchienenstrangList* straenge = fResult.Stranglist();
        const TSchienenstrang* erster = straenge != nullptr ? straenge->FirstStandardschiene() : nullptr;
        const double L = erster != nullptr ? erster->SchienenList().GetLastAnkerPosition() : E.Fr1;
        E.Fr2 = std::max(L, E.Fr1);
        const TSchnittwert w = fSpannung.At(E.Fr2);
        E.Fvedr2 = w.vEd;
        Werte(Felder2(), w, std::min(E.Fvrdc + E.Fvrdmt + 0.7 * E.Fvrdst, E.Fvrdmax));
        if (!(E.Feta2 <= 1.0)) E.FElementDeckenResultKind = erkSchubNW2;
    }

    void Schnitt3(bool aStepwise) {
        if (E.Fvrdc + E.Fvrdmt == 0.0 ||
            !Suche(Felder3(), E.Fr2, std::min(E.Fvrdc + E.Fvrdmt, E.Fvrdmax), aStepwise))
            E.FElementDeckenResultKind = erkSchubNW3;
    }

    void Schnitt4(bool aStepwise) {
        if (E.Fvrdc == 0.0 || !Suche(Felder4(), E.Fr3, std::min(E.Fvrdc, E.Fvrdmax), aStepwise)) {
            E.FElementDeckenResultKind = erkSchubNW4;
            E.Fr4 = E.Fr3 - 1.0;
        }
    }

    void Profil() {
        if (!E.Fbetavalues) E.Fbetavalues = std::make_unique<TBetawertList>();
        auto& values = E.Fbetavalues->FItems;
        values.clear();
        double n = E.Fr4 == 0.0 ? 2000.0 : std::ceil(1.1 * E.Fr4);
        // A stored radius out of reach (or not a number) gives the longest profile a search can.
        if (!(n <= kMaxProfilRadius)) n = kMaxProfilRadius;
        if (n < 0.0) return;
        const int last = TruncToInt(n);
        values.reserve(static_cast<std::size_t>(last) + 1);
        for (int r = 0; r <= last; ++r) values.push_back(fSpannung.At(r).vEd);
    }

    bool IsOK() const { return E.FElementDeckenResultKind == erkOK; }

  private:
    // The values of one perimeter in the result.
    struct TFelder {
        double& r;
        double& vEd;
        double& vRd;
        double& eta;
        double& beta;
        double& u;
        double& dV;
    };
    TFelder Felder1() { return {E.Fr1, E.Fvedr1, E.Fvrdr1, E.Feta1, E.FBeta_r1, E.Fur_r1, E.FDeltaVEd_r1}; }
    TFelder Felder2() { return {E.Fr2, E.Fvedr2, E.Fvrdr2, E.Feta2, E.FBeta_r2, E.Fur_r2, E.FDeltaVEd_r2}; }
    TFelder Felder3() { return {E.Fr3, E.Fvedr3, E.Fvrdr3, E.Feta3, E.FBeta_r3, E.Fur_r3, E.FDeltaVEd_r3}; }
    TFelder Felder4() { return {E.Fr4, E.Fvedr4, E.Fvrdr4, E.Feta4, E.FBeta_r4, E.Fur_r4, E.FDeltaVEd_r4}; }

    // Resistance, beta, perimeter length, deducted load and utilisation of a perimeter whose
    // radius and vEd are set.
    void Werte(const TFelder& f, const TSchnittwert& w, double vRd) const {
        f.vRd = vRd;
        f.beta = fResult.Fbeta;
        f.u = w.u;
        f.dV = w.dV;
        f.eta = f.vEd / vRd;
    }

    // The search for r3 or r4 from r0 against vRd; false, with nothing written, when no radius
    // passes.
    bool Suche(const TFelder& f, double r0, double vRd, bool aStepwise) {
        TSchnittwert w;
        const int k = FirstPassing(fSpannung, r0, vRd, aStepwise, w);
        if (k < 0) return false;
        f.r = r0 + k;
        f.vEd = w.vEd;
        Werte(f, w, vRd);
        return true;
    }

    // The standard strings counted in place of the result's (-1: the result's own).
    const int fStandardschienen;
    const catalogue::TAnchorEUDB& fPZW;
    const TCustomResultEU& fResult;
    TElementdeckenResult& E;
    const TBetonEU* fBeton;
    const TElementdecke& fDecke;
    TSchubspannung fSpannung;
};

}  // namespace

TCalculation_ElementDecke::TCalculation_ElementDecke() : fRadien(std::make_unique<TRadien>()) {}

TCalculation_ElementDecke::~TCalculation_ElementDecke() = default;

void TCalculation_ElementDecke::Calc(const TPZWPosition& aPosition, const catalogue::TAnchorEUDB& aPZW,
                                     const TCustomResultEU& aResult, TElementdeckenResult& aElementResult) {
    aElementResult.FElementDeckenResultKind = erkOK;
    if (!TFugenNachweis::Applies(aPosition)) return;
    TFugenNachweis n(aPosition, aPZW, aResult, aElementResult, fRadien.get());
    n.Materialien();
    n.Gittertraeger();
    n.Schnitt1();
    if (aElementResult.FElementDeckenResultKind != erkvrdmax) {
        if (n.IsOK()) n.Schnitt2();
        if (n.IsOK()) n.Schnitt3(fStepwise);
        if (n.IsOK()) n.Schnitt4(fStepwise);
    }
    n.Profil();
}

bool IsElementdeckeOk(const TPZWPosition& aPosition, const catalogue::TAnchorEUDB& aPZW,
                      const TCustomResultEU& aResult) {
    if (!TFugenNachweis::Applies(aPosition)) return true;
    // The later stages only turn erkOK into the kinds of r2 to r4, never into erkSchubNW1, and
    // the profile changes no kind: the first perimeter decides.
    TElementdeckenResult E;
    TFugenNachweis n(aPosition, aPZW, aResult, E, nullptr);
    E.FElementDeckenResultKind = erkOK;
    n.Materialien();
    n.Gittertraeger();
    n.Schnitt1();
    return E.FElementDeckenResultKind != erkSchubNW1;
}

bool IsElementdeckeErreichbar(const TPZWPosition& aPosition, const catalogue::TAnchorEUDB& aPZW,
                              const TCustomResultEU& aResult, int aStandardschienen) {
    if (!TFugenNachweis::Applies(aPosition)) return true;
    TElementdeckenResult E;
    TFugenNachweis n(aPosition, aPZW, aResult, E, nullptr, std::max(aStandardschienen, 0));
    E.FElementDeckenResultKind = erkOK;
    n.Materialien();
    n.Gittertraeger();
    // The argument needs the resistance without studs not negative, a positive limit and a studs'
    // share that does not fall with their area: then fewer strings give no larger resistance, and
    // vEd / vRd no smaller ratio.
    if (!(E.Fvrdc + E.Fvrdmt + 0.7 * E.Fvrdst >= 0.0 && E.Fvrdmax > 0.0 && E.Fmue >= 0.0 &&
          aPZW.fyk.GetValueIn(su_N_mm2) >= 0.0))
        return true;
    n.Schnitt1();
    return !(E.FElementDeckenResultKind == erkSchubNW1 && E.Feta1 > 1.0);
}

}  // namespace pzw
