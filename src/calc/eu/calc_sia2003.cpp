/*
 * Designs punching reinforcement to SIA 262:2003, first for the position and then for each stud
 * product of the database. Calc fills one check record: Nachweis compares the reduced load with
 * the resistance without and with reinforcement, and only when studs are needed do the outer
 * perimeter search and the stud count follow. The record is then copied into one result per
 * product, where Verlegen lays the rails. The shear resistances come from CalcVrd, which calls
 * back to CalcAsErf. ke must be in the record before Nachweis or NachweisAussen runs.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/eu/calc_sia.h"
#include "data/pzw_db.h"
#include "design/rundschnitt_sia2003.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "geometry/tolerance.h"
#include "parameter/model/position.h"

namespace pzw {

// ---- check record ----

void TCustomCalcResultSia2003::Reset2003() {
    FkrAussen = FkrMitBewehrung = Fry = FVrdeffMitBewehrung = FVrdeffAussen = 0.0;
    FryAussen = FryMitBewehrung = Fkr = FVrdeffOhneBewehrung = FEta = 0.0;
}

void TCustomCalcResultSia2003::Initialize() {
    TCustomCalcResultSia::Initialize();
    Reset2003();
    Fls = 0;
}

void TCustomCalcResultSia2003::CopyToResult(TCustomResultEU& aResult) const {
    TCustomCalcResultSia::CopyToResult(aResult);
    aResult.FEta = FEta;
    aResult.Fkg = Fkg;
    aResult.Fkr = Fkr;
    aResult.FkrAussen = FkrAussen;
    aResult.FkrMitBewehrung = FkrMitBewehrung;
    aResult.Fry = Fry;
    aResult.FryAussen = FryAussen;
    aResult.FryMitBewehrung = FryMitBewehrung;
    aResult.FVrdeffAussen = FVrdeffAussen;
    aResult.FVrdeffMitBewehrung = FVrdeffMitBewehrung;
    aResult.FVrdeffOhneBewehrung = FVrdeffOhneBewehrung;
    aResult.Fls.SetValueAndUnit(Fls, lu_mm, true);
    aResult.FVd = FVd;
    // Vdout has a place only in the SIA 2003 results; with another result type it is silently not
    // copied.
    if (auto* sia = dynamic_cast<TCustomResultSIA2003*>(&aResult)) sia->FVdout = FVdout;
}

// ---- SIA 262:2003 ----

namespace {

TStuetzeSIA2003& Stuetze2003(const TPZWPosition& aPosition) {
    return dynamic_cast<TStuetzeSIA2003&>(*aPosition.FStuetze);
}

}  // namespace

TLoadSIA2003& TPZWCustomSIA2003::Load() const {
    return dynamic_cast<TLoadSIA2003&>(*FPosition->FLoad);
}

double TPZWCustomSIA2003::ReducedVd() const {
    const double vd = Load().FVd;
    // The relief is capped at the load, so a positive load cannot turn negative: 800 kN with 120
    // kN of relief leaves 680 kN.
    return vd - GetDeltaVd(nullptr, vd);
}

double TPZWCustomSIA2003::GetEta() const {
    return GetEtaSIA2003(FPosition->FBeton->Nutzhoehe());
}

double TPZWCustomSIA2003::GetDeltaVd(const TStahlpilz*, double aVd) const {
    const TCustomBeton& beton = *FPosition->FBeton;
    // Members other than a foundation slab get no relief; the head argument plays no part in this
    // calculator.
    if (beton.FBauteilposition != btFundamentPlatte) return 0.0;
    return std::min(
        aVd, Load().GetDeltaVdBodenpressung(nullptr, *FPosition->FStuetze, beton, beton.Nutzhoehe() / 2));
}

namespace {

double MRd2003(double aNutzhoehe, double aAs, double fsd) {
    // The lever arm is a fixed 0.948 of the depth. The factors turn mm into m, mm2 into m2 and
    // N/mm2 into kN/m2: depth 200 mm, 1000 mm2/m and fsd 435 give 0.1896 * 0.001 * 435000 = 82.5
    // kNm/m.
    return (aNutzhoehe - 0.052 * aNutzhoehe) * aAs * 1e-6 * 0.001 * 1000 * fsd;
}

}  // namespace

double TPZWCustomSIA2003::CalcmRdx() const {
    const TBetonEU& beton = Beton();
    const TBewehrungEU& b = Bewehrung();
    // Takes the depth of the bars in x, not the depth Nutzhoehe() that the shear checks use.
    return MRd2003(beton.FNutzhoehe_dx.GetValueIn(lu_mm), b.FBiegebewehrung_Asxges,
                   b.Getfsd(beton.FEinwirkungsdauer, FPosition->FBemessungsvorschrift));
}

double TPZWCustomSIA2003::CalcmRdy() const {
    const TBetonEU& beton = Beton();
    const TBewehrungEU& b = Bewehrung();
    return MRd2003(beton.FNutzhoehe_dy.GetValueIn(lu_mm), b.FBiegebewehrung_Asyges,
                   b.Getfsd(beton.FEinwirkungsdauer, FPosition->FBemessungsvorschrift));
}

double TPZWCustomSIA2003::CalcAsErf(double V) const {
    const TBetonEU& beton = Beton();
    const double m = Load().GetM0d(*FPosition->FStuetze, beton, V) * 1e6;
    return CalcAsErfSIA2003(beton.fcd(FPosition->FBemessungsvorschrift), beton.Nutzhoehe(), m);
}

TVrdSIA2003 TPZWCustomSIA2003::CalcVrd(double k, double u, double ke, double kg) const {
    const TBetonEU& beton = Beton();
    const TBewehrungEU& b = Bewehrung();
    TVrdSIA2003Input e;
    e.Asx = b.FBiegebewehrung_Asxges;
    e.Asy = b.FBiegebewehrung_Asyges;
    e.bx = GetStreifenbreiteX();
    e.by = GetStreifenbreiteY();
    e.kg = kg;
    e.dv = beton.Nutzhoehe() - beton.Einbindetiefe();
    e.k = k;
    e.taucd = beton.Taucd().GetValueIn(su_N_mm2);
    e.u = u;
    e.ke = ke;
    // The rotation term depends on the reinforcement that the resistance itself would call for,
    // hence the fixed point; the lambda supplies the required reinforcement for a trial V.
    return CalcVrdSIA2003(e, [this](double V) { return CalcAsErf(V); });
}

namespace {

// The SIA 262:2003 perimeter at radius r from the support faces, cut by the openings unless the
// reduction is entered by hand.
std::unique_ptr<TRundschnittSIA2003> Rundschnitt2003(const TPZWPosition& aPosition, double r) {
    auto s = std::make_unique<TRundschnittSIA2003>();
    TBetonEU& beton = dynamic_cast<TBetonEU&>(*aPosition.FBeton);
    const TStuetzeSIA2003& stuetze = Stuetze2003(aPosition);
    const double d = beton.Nutzhoehe();
    // At r = d/2 the terms with t30 vanish; beyond it they grow by 0.577 mm per mm. With d = 200
    // and r = 500 the length 1.5 d widens to 300 + 0.577 * 400 = 531 mm.
    const double t30 = std::tan(std::numbers::pi / 6);
    s->InitRundschnitt(stuetze, beton, dynamic_cast<const TLoadEU&>(*aPosition.FLoad), d, 1.5 * d,
                       1.5 * d + t30 * (r - d / 2), r, stuetze.C() + t30 * (r - d / 2),
                       aPosition.FBemessungsvorschrift);
    if (!beton.FAussparungManuell) s->IntersectGaps(beton.FAussparungen, {}, false, stuetze.IsWandecke());
    return s;
}

}  // namespace

double TPZWCustomSIA2003::CalcRundschnittUmfang(const TRunEU&, double aRadius) const {
    const TCustomBeton& beton = *FPosition->FBeton;
    const auto s = Rundschnitt2003(*FPosition, aRadius);
    return beton.FAussparungManuell ? s->u(beton.FDeltaUaManuell.GetValueIn(lu_mm)) : s->u();
}

double TPZWCustomSIA2003::CalcFlaecheRundschnitt(const TRunEU&, double aRadius) const {
    const TCustomBeton& beton = *FPosition->FBeton;
    auto s = Rundschnitt2003(*FPosition, aRadius);
    // The helper skips the cut when the reduction is entered by hand. That value only concerns the
    // perimeter length, so the area is cut by the real openings here.
    if (beton.FAussparungManuell)
        s->IntersectGaps(FPosition->FBeton->FAussparungen, {}, false, FPosition->FStuetze->IsWandecke());
    return s->A();
}

TCustomRundschnitt* TPZWCustomSIA2003::GetVerlegeRundschnitt() const {
    return &FPosition->FStuetze->Nachweisschnitt();
}

double TPZWCustomSIA2003::GetVdAnker(const TRunEU&) const {
    // A ke below 1 raises the load on the studs: 680 kN with ke = 0.9 becomes 755.6 kN.
    return ReducedVd() / Load().GetkeValue(FPosition->FBemessungsvorschrift, Stuetze2003(*FPosition));
}

int TPZWCustomSIA2003::CalcAnzahlStraenge(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const {
    const double da = aPZW.da.GetValueIn(lu_mm);
    const TCustomResultEU& R = *aRun.CurrentResult;
    // Solves the stud steel balance for the number of rails; 4000 joins the 4 of the circle area
    // with 1000 N per kN. With 800 kN, eta 1, gamma 1.15, two studs in zone C and da 14 mm:
    // 3680000 / 615752 = 5.98, so 6 rails.
    return CeilToInt(Bewehrung().GammaMs() * 4000 * R.FVrdAnker * R.FEta /
                     (GetAnkeranzahlC() * std::numbers::pi * 500 * da * da));
}

double TPZWCustomSIA2003::CalcErfDurchmesser(const TRunEU& aRun, int aAnzahlStraenge, int aAnkeranzahlC,
                                             const catalogue::TAnchorEUDB& aPZW) const {
    const TCustomResultEU& R = *aRun.CurrentResult;
    // The same balance solved for the diameter, with the product's own fyk. Six rails of two
    // studs, 800 kN, eta 1, gamma 1.15 and fyk 500 need sqrt(3680000 / 18850) = 13.97 mm.
    return std::sqrt(Bewehrung().GammaMs() * 4000 * R.FVrdAnker * R.FEta /
                     (aAnzahlStraenge * aAnkeranzahlC * std::numbers::pi * aPZW.fyk.GetValueIn(su_N_mm2)));
}

void TPZWCustomSIA2003::Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                                 int aAnkeranzahlC) const {
    // Must be stored before the base lays rails: CalcAnzahlStraenge and CalcErfDurchmesser take
    // the load from the current result.
    aRun.CurrentResult->FVrdAnker = GetVdAnker(aRun);
    TPZWCustomSIA::Verlegen(aRun, aPZW, aAnkeranzahl, aAnkeranzahlC);
}

void TPZWCustomSIA2003::Nachweis(TCustomCalcResultSia2003& r) const {
    TBetonEU& beton = Beton();
    TCustomStuetze& stuetze = *FPosition->FStuetze;
    const TLoadSIA2003& load = Load();
    TCustomRundschnitt& nachweis = stuetze.Nachweisschnitt();
    if (beton.FAussparungManuell) {
        r.Fu1 = nachweis.u(beton.FDeltaUKritManuell.GetValueIn(lu_mm));
    } else {
        nachweis.IntersectGaps(beton.FAussparungen, {}, false, stuetze.IsWandecke());
        r.Fu1 = nachweis.u();
    }
    r.Fkg = beton.GetFaktorGroestkorn();
    const TVrdSIA2003 ohne = CalcVrd(1, r.Fu1, r.Fke, r.Fkg);
    r.FVrdeffOhneBewehrung = ohne.VRd;
    r.Fkr = ohne.kr;
    r.Fry = ohne.ry;
    r.FVd = ReducedVd();
    r.FFaktorNachweisMoeglich = GetFaktorNachweisMoeglich();
    // Solved anew instead of multiplying the first resistance, because k enters the fixed point
    // and kr and ry belong to this solution.
    const TVrdSIA2003 mit = CalcVrd(r.FFaktorNachweisMoeglich, r.Fu1, r.Fke, r.Fkg);
    r.FVrdeffMitBewehrung = mit.VRd;
    r.FkrMitBewehrung = mit.kr;
    r.FryMitBewehrung = mit.ry;
    // A dynamic or seismic load calls for studs even where the slab alone would hold. The
    // utilisation then refers to the reinforced resistance: Vd 400 against 600 without and 1000
    // with studs gives 40 %.
    if (r.FVd > r.FVrdeffOhneBewehrung || !IsZero(load.FVddyn, 1e-12) || load.FErdbebenbelastung) {
        r.FResultKind = r.FVd > r.FVrdeffMitBewehrung ? rkPZWNichtMoeglich : rkPZWErforderlich;
        r.FAuslastung = 100 * r.FVd / r.FVrdeffMitBewehrung;
    } else {
        r.FResultKind = rkPZWNichtErforderlich;
        r.FAuslastung = 100 * r.FVd / r.FVrdeffOhneBewehrung;
    }
}

bool TPZWCustomSIA2003::NachweisAussen(const TRunEU& aRun, TCustomCalcResultSia2003& r) const {
    const TBetonEU& beton = Beton();
    const double d = beton.Nutzhoehe();
    const double h = beton.Plattendicke();
    // Distances beyond any member are not searched (nor can they overflow the count).
    if (!(d / 2 < kSiaMaxOuterSearch) ||
        (Load().FErdbebenbelastung && !(3.5 * h + 0.5 * d < kSiaMaxOuterSearch)))
        return false;
    // One below the first radius to try, as the loop counts up before it checks. A seismic load
    // moves the start outwards: h = 250 and d = 200 give 875 + 100 = 975, and so an ls of at least
    // 875 = 3.5 h.
    int rad = RoundEven(d / 2) - 1;
    if (Load().FErdbebenbelastung) rad = std::max(rad, CeilToInt(3.5 * h + 0.5 * d) - 1);
    const int last = rad + kSiaMaxOuterSearch;
    // Moves out in steps of 1 mm. The negated comparison treats a NaN resistance as not passed, so
    // the search goes on to its limit and answers false.
    do {
        if (rad >= last) return false;
        ++rad;
        r.Fuout = CalcRundschnittUmfang(aRun, rad);
        r.FVdout = ReducedVd();
        r.Fkg = beton.GetFaktorGroestkorn();
        const TVrdSIA2003 a = CalcVrd(1, r.Fuout, r.Fke, r.Fkg);
        r.FVrdeffAussen = a.VRd;
        r.FkrAussen = a.kr;
        r.FryAussen = a.ry;
    } while (!(r.FVdout <= r.FVrdeffAussen));
    r.Fls = CeilToInt(rad - 0.5 * d);
    return true;
}

int TPZWCustomSIA2003::CalcAnkerAnzahl(const TRunEU& aRun, TCustomCalcResultSia2003& r) const {
    const TBetonEU& beton = Beton();
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    const bool erdbeben = Load().FErdbebenbelastung;
    const double d = beton.Nutzhoehe();
    const double h = beton.Plattendicke();
    const TBauteilposition member = beton.FBauteilposition;
    const TVerlegeart v = GetVerlegeart(aRun, einstellung.FVerlegeart, member);
    if (v == vaGeteiltOptimiert || v == vaUnGeteiltOptimiert) {
        double L = r.Fls;
        if (erdbeben) L = std::max(L, 3.5 * h);
        r.FMaxAnkerabstand = L;
        return OptimisedStudCount(L, d, 0.75 * d, 2);
    }
    if (v != vaStandard && v != vaUnGeteilt) return 1;
    double x = 0;
    const int n = StandardStudCount(
        aRun, v, 0.5 * d,
        [&](double rad) {
            // Overwrites the outer values found by NachweisAussen, so that the record describes
            // the perimeter d/2 beyond the last stud as placed; ls stays as found there.
            r.Fuout = CalcRundschnittUmfang(aRun, rad);
            r.Fkg = beton.GetFaktorGroestkorn();
            const TVrdSIA2003 a = CalcVrd(1, r.Fuout, r.Fke, r.Fkg);
            r.FVrdeffAussen = a.VRd;
            r.FkrAussen = a.kr;
            r.FryAussen = a.ry;
            r.FVdout = ReducedVd();
            return r.FVdout <= r.FVrdeffAussen;
        },
        x);
    r.FMaxAnkerabstand = x;
    return n;
}

int TPZWCustomSIA2003::Calc(TPZWPosition& aPosition, TResultListEU& aResultList) {
    TPZWCustomSIA::Calc(aPosition, aResultList);
    if (FError != 0) return FError;
    TRunEU run;
    BeginRun(run, aPosition, false);
    if (!run.Verlegeabschnitte) return FError = kFehlerLeistenanordnung;
    const TEinstellung& einstellung = *aPosition.FEinstellung;

    TBetonEU& beton = Beton();
    const TBewehrungEU& bewehrung = Bewehrung();
    const TLoadSIA2003& load = Load();
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;

    TCustomCalcResultSia2003 r;
    r.Fm0d = load.GetM0d(stuetze, beton, -1);
    r.FmRd = std::min(CalcmRdx(), CalcmRdy());
    r.FEta = GetEta();
    r.Fke = load.GetkeValue(code, Stuetze2003(aPosition));
    Nachweis(r);

    int n = 0;
    // One count serves all products, as no product enters the outer search or the spacing.
    // CheckedStudCount may also change the kind in r, so the copies below must come after it.
    if (r.FResultKind == rkPZWErforderlich)
        n = CheckedStudCount(
            run, r, [&] { return NachweisAussen(run, r); }, [&] { return CalcAnkerAnzahl(run, r); });

    const TAnchorListEU& anker = dmPZWDB()->PZWDB().AnchorListEU();
    for (std::size_t k = 0; k < anker.Count(); ++k) {
        const catalogue::TAnchorEUDB& produkt = anker[k];
        TCustomResultEU& result = NewCandidateResult(run, aResultList, produkt, stuetze.A(), stuetze.B());
        result.FSigmasd = produkt.fyk.GetValueIn(su_N_mm2) / bewehrung.GammaMs();
        // Brings eta into the result, where the rail count reads it, so the copy has to precede
        // Verlegen.
        r.CopyToResult(result);
        // A product keeps its entry in the list even when studs are not needed or not possible; it
        // then has no rails.
        if (result.FResultKind == rkPZWErforderlich)
            Verlegen(run, produkt, n, einstellung.FAnkeranzahlC);
        else
            result.Stranglist()->Clear();
    }
    return FError;
}

// ---- the two codes ----

TVerlegeart TPZWCalcSIA2003::GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                                           TBauteilposition aBauteilposition) const {
    return SiaVerlegeart(aVerlegeart, aBauteilposition,
                         TPZWCustomSIA2003::GetVerlegeart(aRun, aVerlegeart, aBauteilposition));
}

double TPZWCalcSIA2003::GetMaxStranglaenge() const {
    // CheckedStudCount holds the distance of the last stud against this limit: d = 200 mm allows
    // 1100 mm.
    return 5.5 * FPosition->FBeton->Nutzhoehe();
}

double TPZWCalcSIA2003Gutachten::GetMaxStranglaenge() const {
    return 5.5 * FPosition->FBeton->Nutzhoehe();
}

}  // namespace pzw
