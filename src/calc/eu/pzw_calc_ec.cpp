/*
 * Carries out the Eurocode 2 punching check of a column or steel head and places the studs. Calc
 * keeps its intermediate values in a local TRunEC2 and fills its check record step by step: the
 * check perimeter, the optional steel head, the outer perimeter and the stud count.
 * VerlegeProdukte then copies the record into one result per catalogue product and refines that
 * result alone. The steps depend on their order, because each reads what earlier ones left in the
 * record, in the run's current result or in the perimeters held by the position's column.
 */
#include "calc/eu/pzw_calc_ec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "calc/eu/calc_ec2_regeln.h"
#include "calc/eu/calc_fundament.h"
#include "calc/eu/calc_gutachten.h"
#include "data/pzw_db.h"
#include "design/calculation_elementdecke.h"
#include "design/rundschnitt_ec2.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "design/verlegeabschnitt_wand.h"
#include "geometry/tolerance.h"
#include "parameter/model/position.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

// The reference cast throws std::bad_cast for a load of another type, so these calculators need a
// position with an Eurocode 2 load. StuetzeEC2 below instead gives null for another column type,
// and its callers pass that null on to GetBetaValue.
TLoadEC2& LoadEC2(const TPZWPosition& aPosition) {
    return dynamic_cast<TLoadEC2&>(*aPosition.FLoad);
}

TStuetzeEC2* StuetzeEC2(const TPZWPosition& aPosition) {
    return dynamic_cast<TStuetzeEC2*>(aPosition.FStuetze.get());
}

}  // namespace

// ---- check record ----

void SetNachweisschnittVerdict(TCalcResultEC2& r, double aNutzhoehe, double aVddyn, bool aErdbeben) {
    // The load too: a footing's soil-pressure deduction clamps an undefined stress to 0.
    const bool finite = std::isfinite(r.FVd) && std::isfinite(r.Fvedbeta) && std::isfinite(r.Fvrdc) &&
                        std::isfinite(r.Fvrdmax) && std::isfinite(aVddyn) && std::isfinite(aNutzhoehe) &&
                        std::isfinite(r.Fu1);
    // The negated comparisons also catch NaN, which a plain <= 0 would let through.
    if (!finite || !(aNutzhoehe > 0) || !(r.Fu1 > 0)) {
        // Inputs that leave the check undefined (no perimeter, no depth below the embedding, a
        // load beyond any number or none at all) are never a design without studs.
        r.FResultKind = rkPZWNichtMoeglich;
        r.FAuslastung = std::numeric_limits<double>::infinity();
    } else if (r.Fvedbeta > r.Fvrdc || aVddyn != 0 || aErdbeben) {
        // A dynamic or earthquake load leads here even when the concrete alone would do. With
        // Fvrdc = 0.8 and Fvrdmax = 1.568, a stress of 1.2 needs studs at 76.5 percent; a stress
        // of 0.6 would need none, but with such a load it needs studs at 38.3 percent.
        r.FResultKind = r.Fvedbeta > r.Fvrdmax ? rkPZWNichtMoeglich : rkPZWErforderlich;
        r.FAuslastung = r.Fvedbeta * 100 / r.Fvrdmax;
    } else {
        r.FResultKind = rkPZWNichtErforderlich;
        // The utilisation refers to the resistance without studs here and to the maximum
        // resistance above, so percentages of different result kinds are not comparable.
        r.FAuslastung = r.Fvedbeta * 100 / r.Fvrdc;
    }
}

// Covers the fields this record adds to its base. A new numeric field belongs here too, or
// Initialize would leave its old value standing.
void TCalcResultEC2::ResetEC2() {
    FAcrit = FAout = Fbeta = Fbetared = FCRdcCrit = FCRdcout = FCRkcCrit = 0.0;
    FCRkcCritMitPZW = FCRdcCritMitPZW = FETA = 0.0;
    Fls = 0;
    Fr1 = FrOut = Frho1 = FOffsetOut = FVd = FVdout = Fvedbeta = Fvedbetaa = FVedred = 0.0;
    Fvrdc = Fvrdca = Fvrdmax = 0.0;
    FW1 = TPoint3D();
    Frhoout = FFaktorvmin = Fkappa = Fvmin = 0.0;
}

void TCalcResultEC2::Initialize() {
    TCustomCalcResultEC2::Initialize();
    ResetEC2();
}

// The result receives a snapshot: later changes to the record, such as a new stud count, do not
// reach results already filled. FOffsetOut is used only by the search for the outer perimeter and
// is not written here.
void TCalcResultEC2::CopyToResult(TCustomResultEU& aResult) const {
    TCustomCalcResultEC2::CopyToResult(aResult);
    aResult.FAcrit = FAcrit;
    aResult.FAout = FAout;
    aResult.Fbeta = Fbeta;
    aResult.Fbetared = Fbetared;
    aResult.FCRdcCrit = FCRdcCrit;
    aResult.FCRdcout = FCRdcout;
    aResult.FCRkcCrit = FCRkcCrit;
    aResult.FCRkcCritMitPZW = FCRkcCritMitPZW;
    aResult.FCRdcCritMitPZW = FCRdcCritMitPZW;
    aResult.FEta = FETA;
    aResult.Fls.SetValueAndUnit(Fls, lu_mm, true);
    aResult.Fr1 = Fr1;
    aResult.FrOut = FrOut;
    aResult.Frho1 = Frho1;
    aResult.FVd = FVd;
    // Only TResultEC2 has a place for the load at the outer perimeter; for another result type the
    // value is dropped.
    if (auto* ec2 = dynamic_cast<TResultEC2*>(&aResult)) ec2->FVdout = FVdout;
    aResult.Fvedbeta = Fvedbeta;
    aResult.Fvedbetaa = Fvedbetaa;
    aResult.Fvedred = FVedred;
    aResult.Fvrdc = Fvrdc;
    aResult.Fvrdca = Fvrdca;
    aResult.Fvrdmax = Fvrdmax;
    aResult.FW1 = FW1;
    aResult.Frhoout = Frhoout;
    aResult.FFaktorvmin = FFaktorvmin;
    aResult.Fkappa = Fkappa;
    aResult.Fvmin = Fvmin;
}

// ---- Eurocode 2 base ----

TRunEC2::TRunEC2(std::unique_ptr<TCalcResultEC2> aRecord)
    : Nachweis(aRecord ? std::move(aRecord) : std::make_unique<TCalcResultEC2>()),
      Stahlpilz(std::make_unique<TStahlpilzResultEC2>()),
      Elementdecke(std::make_unique<TCalculation_ElementDecke>()) {}

TRunEC2::~TRunEC2() = default;

TPZWCustomCalcEC::TPZWCustomCalcEC() = default;

TPZWCustomCalcEC::~TPZWCustomCalcEC() = default;

// Divides the design force by what the studs of one rail carry and rounds up. With GammaMs = 1.15,
// FVrdAnker = 500 kN, FEta = 1, two studs in zone C and da = 16 mm this is 2300000 / 804248 =
// 2.86, so 3 rails. FVrdAnker and FEta must already be set in the current result.
int TPZWCustomCalcEC::CalcAnzahlStraenge(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const {
    const double da = aPZW.da.GetValueIn(lu_mm);
    const TCustomResultEU& R = *aRun.CurrentResult;
    return CeilToInt(Bewehrung().GammaMs() * R.FVrdAnker * 1000 * 4 * R.FEta /
                     (GetAnkeranzahlC() * std::numbers::pi * 500 * da * da));
}

// CalcNachweisschnitt multiplies the resistance without studs by this factor to get Fvrdmax, so it
// sets how far studs can raise the load.
double TPZWCustomCalcEC::GetFaktorNachweisMoeglich() const {
    return 1.96;
}

// Openings limit the rail to six effective depths, 1200 mm for d = 200. Without openings infinity
// stands for no limit, so the comparison in IsStranglaengeZuLang needs no special case.
double TPZWCustomCalcEC::GetMaxStranglaenge() const {
    if (FPosition->FBeton->FAussparungen.Count() == 0) return std::numeric_limits<double>::infinity();
    return 6 * FPosition->FBeton->Nutzhoehe();
}

// The pointer refers to a perimeter held by the column and must not be deleted. An arrangement not
// listed gives null.
TCustomRundschnitt* TPZWCustomCalcEC::GetVerlegeRundschnitt() const {
    switch (FPosition->FEinstellung->FLeistenanordnung) {
        case leaAngular:
            return &FPosition->FStuetze->Schnitt6d();
        case leaHalfOrthogonal:
        case leaHalfOrthogonalWand:
            return &FPosition->FStuetze->Nachweisschnitt();
        default:
            return nullptr;
    }
}

// Fbeta comes from the current result, so CopyToResult must have filled it before this is called.
double TPZWCustomCalcEC::GetVdAnker(const TRunEU& aRun) const {
    return LoadEC2(*FPosition).FVd * aRun.CurrentResult->Fbeta;
}

bool TPZWCustomCalcEC::IsErmuedungOk(const TRunEU& aRun) const {
    TLoadEC2& load = LoadEC2(*FPosition);
    // Without a dynamic load there is nothing to check (also when no stud lies in zone C).
    if (load.FVddyn == 0) return true;
    const double beta = load.GetBetaValue(load.FVd, StuetzeEC2(*FPosition), GetStahlpilzInfo(aRun));
    // The load range in newtons over the steel area in zone C is compared with the permitted
    // stress range. For GetEta() = 1 the limit is 60.9; with beta = 1.1, FVddyn = 50 kN and 1000
    // mm2 the stress is 55 and passes, with 900 mm2 it is 61.1 and fails.
    return beta * 1000 * load.FVddyn / aRun.CurrentResult->FAsc <= 70 / (1.15 * GetEta());
}

namespace {

// The Eurocode 2 perimeter at aRadius around the steel head or the column, cut by the openings.
std::unique_ptr<TRundschnittEC2> BuildRundschnitt(const TPZWPosition& aPosition, const TStahlpilzInfo& aInfo,
                                                  double aRadius, bool aCut) {
    // A fresh perimeter is built for each call, so trying many radii does not disturb the
    // perimeters held by the column.
    auto r = std::make_unique<TRundschnittEC2>();
    TCustomBeton& beton = *aPosition.FBeton;
    const double d = beton.Nutzhoehe();
    if (aInfo.IsVorhanden)
        r->InitRundschnittStahlpilz(*aPosition.FStahlpilz, beton, d, aRadius, false);
    else
        r->InitRundschnitt(*aPosition.FStuetze, beton, d, aRadius, false);
    if (aCut) r->IntersectGaps(beton.FAussparungen, aInfo, false, aPosition.FStuetze->IsWandecke());
    return r;
}

}  // namespace

double TPZWCustomCalcEC::CalcFlaecheRundschnitt(const TRunEU& aRun, double aRadius) const {
    return BuildRundschnitt(*FPosition, GetStahlpilzInfo(aRun), aRadius, true)->A();
}

// CalcAnzahlStraenge solved for the diameter, here with the product's own fyk. For the 500 kN of
// the example there, 3 rails, 2 studs and fyk = 500 the result is 15.6 mm, which a 16 mm stud
// covers.
double TPZWCustomCalcEC::CalcErfDurchmesser(const TRunEU& aRun, int aAnzahlStraenge, int aAnkeranzahlC,
                                            const catalogue::TAnchorEUDB& aPZW) const {
    const TCustomResultEU& R = *aRun.CurrentResult;
    return std::sqrt(Bewehrung().GammaMs() * R.FVrdAnker * 1000 * 4 * R.FEta /
                     (aPZW.fyk.GetValueIn(su_N_mm2) * aAnzahlStraenge * aAnkeranzahlC * std::numbers::pi));
}

double TPZWCustomCalcEC::CalcRundschnittUmfang(const TRunEU& aRun, double aRadius) const {
    const TCustomBeton& beton = *FPosition->FBeton;
    // With the manual option the openings are not cut out; the user's allowance goes to u()
    // instead. The result can then be zero or less, which is why the callers test Fuout > 0.
    if (beton.FAussparungManuell)
        return BuildRundschnitt(*FPosition, GetStahlpilzInfo(aRun), aRadius, false)
            ->u(beton.FDeltaUaManuell.Value());
    return BuildRundschnitt(*FPosition, GetStahlpilzInfo(aRun), aRadius, true)->u();
}

// Whether a head exists is a property of the run, while its outline comes from the position.
// Setting FIsVorhanden therefore changes what every later perimeter and beta value of the run is
// based on.
TStahlpilzInfo TPZWCustomCalcEC::GetStahlpilzInfo(const TRunEU& aRun) const {
    const TStahlpilzResultEC2* pilz = RunStahlpilz(aRun);
    return {pilz && pilz->FIsVorhanden, FPosition->FStahlpilz->Points()};
}

// A run that is not a TRunEC2 has no head record; null makes GetStahlpilzInfo report that no head
// exists.
const TStahlpilzResultEC2* TPZWCustomCalcEC::RunStahlpilz(const TRunEU& aRun) {
    const auto* run = dynamic_cast<const TRunEC2*>(&aRun);
    return run ? run->Stahlpilz.get() : nullptr;
}

double TPZWCustomCalcEC::GetCRdc(double u0, double d) const {
    return GetCRkc(u0, d) / Beton().GammaMc();
}

double TPZWCustomCalcEC::GetCRkc(double u0, double d) const {
    return GetCRkcEC2(FPosition->FStuetze->FTyp, u0, d);
}

double TPZWCustomCalcEC::GetEta() const {
    return GetEtaEC2(FPosition->FBeton->Nutzhoehe());
}

double TPZWCustomCalcEC::GetBewehrterBereich(const TRunEU&, TPZWDirection) const {
    return 0.0;
}

void TPZWCustomCalcEC::CalcAsmin(TRunEU& aRun) const {
    TCustomResultEU& R = *aRun.CurrentResult;
    // FVd is read from the result and not from the load, so the record must have been copied
    // first. For 500 kN and fyk = 500 the area is 714 mm2.
    R.FAsmin = R.FVd * 1000 / (1.4 * Bewehrung().Getfyk(su_N_mm2));
}

void TPZWCustomCalcEC::CalcElementdecke(TRunEC2& aRun, const catalogue::TAnchorEUDB& aPZW,
                                        TElementdeckenResult& aElementResult) const {
    aRun.Elementdecke->Calc(*FPosition, aPZW, *aRun.CurrentResult, aElementResult);
}

// Evaluates the check perimeter and fills the record up to the verdict. It runs again when
// CalcStahlpilz changes the geometry, so everything derived from the perimeter is assigned anew.
// The column's perimeters must already match the current head, which is the task of
// UpdateSchnitte.
void TPZWCustomCalcEC::CalcNachweisschnitt(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    TBetonEU& beton = Beton();
    const TBewehrungEU& bewehrung = Bewehrung();
    TLoadEC2& load = LoadEC2(*FPosition);
    TCustomStuetze& stuetze = *FPosition->FStuetze;
    const TBemessungsvorschriftPZW code = FPosition->FBemessungsvorschrift;
    const TStahlpilzInfo info = GetStahlpilzInfo(aRun);
    // The check works with the depth below the embedding, not the full effective depth. For dp =
    // 200 the perimeter lies at 400 mm and the outer offset is 300 mm.
    const double dp = beton.Nutzhoehe() - beton.Einbindetiefe();

    TCustomRundschnitt& nachweis = stuetze.Nachweisschnitt();
    double u1;
    if (beton.FAussparungManuell) {
        // The manual reduction replaces the cut by the openings.
        u1 = BuildRundschnitt(*FPosition, info, 2 * dp, false)->u(beton.FDeltaUKritManuell.Value());
    } else {
        // This cuts the column's own perimeter, so W1 below is taken from the cut shape. With the
        // manual option it stays uncut.
        nachweis.IntersectGaps(beton.FAussparungen, info, false, stuetze.IsWandecke());
        u1 = nachweis.u();
    }
    r.Fu1 = u1;
    r.FVd = load.FVd;
    r.Fr1 = 2 * dp;
    r.FOffsetOut = 1.5 * dp;
    r.Fbeta = load.GetBetaValue(load.FVd, StuetzeEC2(*FPosition), info);
    r.FW1 = nachweis.W1();
    r.Fkappa = beton.Kappa(true);
    const double fsd = bewehrung.Getfsd(beton.FEinwirkungsdauer, code);
    const double fcd = beton.fcd(code);
    const double fck = beton.fck();
    const double gammaC = beton.GammaMc();
    // FRho is a percentage, the other two limits are ratios. With FRho = 1.2, fcd = 17 and fsd =
    // 435 the candidates are 0.012, 0.0195 and 0.02, so 0.012 is used.
    r.Frho1 = std::min({bewehrung.FRho / 100, 0.5 * fcd / fsd, 0.02});
    r.FFaktorvmin = beton.GetFaktorvmin();
    r.Fvmin = (1 / gammaC) * std::sqrt(fck * r.Fkappa * r.Fkappa * r.Fkappa) * r.FFaktorvmin;
    // With a head present its circumference takes the place of the column's, and both coefficients
    // below follow from it.
    const double u0 = info.IsVorhanden ? FPosition->FStahlpilz->Umfang().GetValueIn(lu_mm)
                                       : stuetze.Umfang().GetValueIn(lu_mm);
    r.FCRkcCrit = GetCRkc(u0, dp);
    r.FCRdcCrit = GetCRdc(u0, dp);
    const double vc = ResistanceEC2(r.FCRdcCrit, r.Fkappa, r.Frho1, fck);
    r.Fvrdc = std::max(vc, r.Fvmin);
    // The factor 1000 turns kN into N, giving N/mm2. For beta = 1.1, 500 kN, dp = 200 and u1 =
    // 3700 this is 0.74. A zero depth or perimeter gives no usable number here, and the verdict
    // below turns that into rkPZWNichtMoeglich.
    r.Fvedbeta = r.Fbeta * 1000 * load.FVd / (dp * u1);
    r.FFaktorNachweisMoeglich = GetFaktorNachweisMoeglich();
    r.Fvrdmax = r.FFaktorNachweisMoeglich * std::max(vc, r.Fvmin);
    SetNachweisschnittVerdict(r, dp, load.FVddyn, load.FErdbebenbelastung);
}

// Looks for the smallest distance at which the slab carries the load without studs. False means
// none was found within kMaxAussenschnitt. On success the record holds the values of exactly that
// distance, together with Fls and FrOut.
bool TPZWCustomCalcEC::CalcAussenschnitt(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    const TBetonEU& beton = Beton();
    const TLoadEC2& load = LoadEC2(*FPosition);
    const double d = beton.Nutzhoehe();
    const double h = beton.Plattendicke();
    const double fck = beton.fck();
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const double crdcOut = GetCRdcOutEC2(*FPosition->FEinstellung, beton.GammaMc());
    // Distances beyond any slab are not searched (nor can they overflow the count).
    if (!(r.FOffsetOut < kMaxAussenschnitt) ||
        (load.FErdbebenbelastung && !(3.5 * h + 0.5 * d < kMaxAussenschnitt)))
        return false;
    // The search starts at the offset, 300 mm in the example with dp = 200. An earthquake load
    // moves the start outwards: with h = 240 and d = 200 it is 940 mm.
    int first = RoundEven(r.FOffsetOut);
    if (load.FErdbebenbelastung) first = std::max(first, CeilToInt(3.5 * h + 0.5 * d));
    // Whether the outer perimeter at distance a carries the load without studs (r holds its values).
    const auto traegt = [&](int a) {
        // Each trial overwrites these fields, so the last trial must be the accepted distance.
        r.Fuout = CalcRundschnittUmfang(aRun, a);
        r.Fbetared = GetBetaRedEC2(a - r.FOffsetOut, d, r.Fbeta, stuetze.IsEcke(), stuetze.IsRand());
        r.FVdout = r.FVd;
        r.FCRdcout = crdcOut;
        r.Fvrdca = std::max(r.Fvmin, ResistanceEC2(r.FCRdcout, r.Fkappa, r.Frhoout, fck));
        r.Fvedbetaa = r.Fbetared * 1000 * r.FVdout / (d * r.Fuout);
        // A perimeter that a manual allowance leaves with no length carries nothing.
        return r.Fuout > 0 && r.Fvedbetaa <= r.Fvrdca;
    };
    // The first whole millimetre at which it does. The perimeter grows with the distance and the
    // load factor falls, so the search strides 10 mm and then walks back in 1 mm steps from the
    // last stride that failed: the same distance as walking 1 mm throughout.
    constexpr int kStride = 10;
    const int last = first + kMaxAussenschnitt;
    int von = first, bis = first;
    // Suppose the search starts at 300 and 327 is the first distance that holds. The trials at
    // 300, 310 and 320 fail and 330 holds, so von is 321 and bis is 330, and the single steps stop
    // at 327.
    while (!traegt(bis)) {
        von = bis + 1;
        bis += kStride;
        if (bis > last) return false;
    }
    int a = von;
    while (a < bis && !traegt(a)) ++a;
    // If the walk reaches bis, the last trial was the failed bis - 1 and the record holds its
    // values. The distance bis is evaluated again to restore them. When the first distance held at
    // once, the record is already right.
    if (a == bis && von != bis) traegt(a);
    r.Fls = CeilToInt(a - r.FOffsetOut);
    r.FrOut = a;
    return true;
}

// Counts the studs of a rail and sets FMaxAnkerabstand, the distance of the last stud. Optimised
// placing and three studs in zone C derive the count from Fls. The other placings add studs until
// the perimeter beyond the last one holds, and so replace the outer values found by
// CalcAussenschnitt.
int TPZWCustomCalcEC::CalcAnkerAnzahl(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    const TBetonEU& beton = Beton();
    const TLoadEC2& load = LoadEC2(*FPosition);
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    const double d = beton.Nutzhoehe();
    const double e = beton.Einbindetiefe();
    const double h = beton.Plattendicke();
    const int c = einstellung.FAnkeranzahlC;
    const TVerlegeart p = GetVerlegeart(aRun, einstellung.FVerlegeart, beton.FBauteilposition);
    if (c == 3 || p == vaGeteiltOptimiert || p == vaUnGeteiltOptimiert) {
        double lw = r.Fls;
        if (load.FErdbebenbelastung) lw = std::max(lw, 3.5 * h);
        r.FMaxAnkerabstand = lw;
        // If the required length lies within one effective depth, the smallest count is enough;
        // this also keeps the numerator below positive.
        if (d >= lw) return c == 3 ? 3 : 2;
        const double f = c == 3 ? 0.5 : 0.75;
        // Spacing is half of d for three studs in zone C and three quarters of d otherwise. With d
        // = 200 and lw = 650, two studs give 450 / 150 = 3 and a count of 5; three studs give 450
        // / 100, rounded up to 5, and a count of 8.
        return BegrenzteAnkerAnzahl(r, CeilRatio((lw - d) / (d * f)) + (c == 3 ? 3 : 2));
    }
    const TCustomVerlegeabschnittList& list = *aRun.Verlegeabschnitte;
    const TBauteilposition member = beton.FBauteilposition;
    const double fck = beton.fck();
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const double crdcOut = GetCRdcOutEC2(einstellung, beton.GammaMc());
    const int s = list.GetFirstAnkerabstand(p, d, e, member);
    int l1 = 0;
    int count = 1;
    // k counts the spacings, so the stud count is k + 1. With l1 = 70, s = 150 and d = 200 the
    // first perimeter lies at 520 and the next at 670. If the second holds, there are 3 studs and
    // the last one stands at 370.
    for (int k = 1;; k = count) {
        l1 = list.GetErsteLaengeStandard(s, d, e, member);
        double t = l1 + static_cast<double>(s) * k + 1.5 * d;
        if (load.FErdbebenbelastung && s > 0) {
            // Under earthquake load the last stud must reach at least 3.5 h. With h = 240 that is
            // 840, so the same example goes on to k = 6 and 970. The perimeter t moves together
            // with k, since both are used below.
            while (t - 1.5 * d < 3.5 * h && static_cast<double>(s) * k < kMaxAussenschnitt) {
                t = l1 + static_cast<double>(s) * (k + 1) + 1.5 * d;
                ++k;
            }
        }
        r.Fuout = CalcRundschnittUmfang(aRun, t);
        r.Fbetared = GetBetaRedEC2(t - r.FOffsetOut, d, r.Fbeta, stuetze.IsEcke(), stuetze.IsRand());
        r.FVdout = r.FVd;
        r.Fvedbetaa = r.Fbetared * 1000 * r.FVdout / (d * r.Fuout);
        r.FCRdcout = crdcOut;
        r.Fvrdca = std::max(r.Fvmin, ResistanceEC2(r.FCRdcout, r.Fkappa, r.Frhoout, fck));
        count = k + 1;
        if (r.Fuout > 0 && !(r.Fvedbetaa > r.Fvrdca)) break;
        // Rows that reach further than any outer perimeter would: no stud-rail design.
        if (s <= 0 || static_cast<double>(s) * count > kMaxAussenschnitt) {
            // Only a design that needs studs is turned into one with rails too long; a verdict
            // already more severe is kept. The same holds in BegrenzteAnkerAnzahl.
            if (r.FResultKind == rkPZWErforderlich) r.FResultKind = rkPZWLeistenZuLang;
            break;
        }
    }
    r.FMaxAnkerabstand = l1 + static_cast<double>(s) * (count - 1);
    return BegrenzteAnkerAnzahl(r, count);
}

// The count comes in as a double so that a huge value is limited before it is converted to int.
// NaN fails the comparison as well and ends at the maximum.
int TPZWCustomCalcEC::BegrenzteAnkerAnzahl(TCalcResultEC2& r, double aAnzahl) {
    if (aAnzahl <= kMaxAnkerProSchiene) return TruncToInt(aAnzahl);
    if (r.FResultKind == rkPZWErforderlich) r.FResultKind = rkPZWLeistenZuLang;
    return kMaxAnkerProSchiene;
}

// The start every Eurocode 2 run shares: the position, the layout list of its arrangement, the
// perimeters without a head and an empty result list of the position.
void TPZWCustomCalcEC::BeginRun(TRunEC2& aRun, TPZWPosition& aPosition) const {
    switch (aPosition.FEinstellung->FLeistenanordnung) {
        case leaAngular:
            aRun.Verlegeabschnitte = std::make_unique<TVerlegeabschnittlistAngularEC2>(
                TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
            break;
        case leaHalfOrthogonal:
            aRun.Verlegeabschnitte = std::make_unique<TVerlegeabschnittlistHalfOrthogonalEC2>(
                TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer());
            break;
        default:
            // The empty list is the signal by which Calc reports kFehlerLeistenanordnung, so an
            // arrangement not handled here, such as leaHalfOrthogonalWand, ends there.
            aRun.Verlegeabschnitte.reset();
            break;
    }
    // Removes a head that an earlier run may have left in the column's perimeters, since the first
    // check assumes none.
    UpdateSchnitte({});
    aPosition.FResultList->Clear();
    aPosition.FResultList->SetCurrentResult(nullptr);
}

TCustomResultEU& TPZWCustomCalcEC::NewProductResult(TRunEU& aRun, TResultListEU& aList,
                                                    const catalogue::TAnchorEUDB& aPZW, double aA,
                                                    double aB) const {
    TCustomResultEU* result = aList.NewResult(FPosition->FBemessungsvorschrift, aA, aB,
                                              FPosition->FStuetze->FTyp, Beton().Nutzhoehe());
    // Later steps reach the product's result through CurrentResult, so they must follow this call.
    // The list creates the object and the run only points to it.
    aRun.CurrentResult = result;
    result->FAnkertyp = GUIDToString(aPZW.GUID);
    result->FAnkerdurchmesser.SetValueAndUnit(aPZW.da.GetValueIn(lu_mm), lu_mm, true);
    result->FSigmasd = aPZW.fyk.GetValueIn(su_N_mm2) / Bewehrung().GammaMs();
    result->Fnc = GetAnkeranzahlC();
    return *result;
}

// Gives the ratio for the outer perimeter. Without bars or mats the ratio of the check perimeter
// is reused; otherwise the reinforcement without additional bars counts, converted from percent
// and limited as Frho1 is.
double TPZWCustomCalcEC::RhoOut(const TCalcResultEC2& r) const {
    const TBetonEU& beton = Beton();
    const TBewehrungEU& bewehrung = Bewehrung();
    if (!bewehrung.FStabbewehrung && !bewehrung.FMattenbewehrung) return r.Frho1;
    const double fsd = bewehrung.Getfsd(beton.FEinwirkungsdauer, FPosition->FBemessungsvorschrift);
    return std::min(
        {bewehrung.CalcRhoOhneZulage(beton.Nutzhoehe()) / 100, 0.5 * beton.fcd(bvEC2) / fsd, 0.02});
}

bool TPZWCustomCalcEC::IsStranglaengeZuLang(const TCalcResultEC2& r, TVerlegeart aVerlegeart) const {
    const double l = GetMaxStranglaenge();
    // A rail exactly at the limit is too long for vaStandard and vaUnGeteilt, but still allowed
    // for the other placing types.
    return (SameValue(l, r.FMaxAnkerabstand) && (aVerlegeart == vaStandard || aVerlegeart == vaUnGeteilt)) ||
           l < r.FMaxAnkerabstand;
}

int TPZWCustomCalcEC::Calc(TPZWPosition& aPosition, TResultListEU& aResultList) {
    TCustomPZWCalcEU::Calc(aPosition, aResultList);
    if (FError != 0) return FError;
    // The run lives on the stack, so the record and the run's pointer to the current result end
    // with this call. The results themselves are in aResultList.
    TRunEC2 run(NewCheckRecord());
    BeginRun(run, aPosition);
    if (!run.Verlegeabschnitte) return FError = kFehlerLeistenanordnung;
    // CalcNachweisschnitt does not set this field, so it is filled here once for the whole run.
    run.Nachweis->FETA = GetEta();
    CalcNachweisschnitt(run);
    CalcStahlpilzSchritt(run);
    CalcZusatznachweise(run);
    const int anzahl = CalcAussenschnittUndAnker(run);
    VerlegeProdukte(run, anzahl, aResultList);
    return FError;
}

std::unique_ptr<TCalcResultEC2> TPZWCustomCalcEC::NewCheckRecord() const {
    return std::make_unique<TCalcResultEC2>();
}

void TPZWCustomCalcEC::CalcStahlpilzSchritt(TRunEC2& aRun) const {
    CalcStahlpilz(aRun, false);
}

// Does nothing here. It is called after the steel head and before the outer perimeter, so a change
// made to FResultKind at this point decides whether studs are designed.
void TPZWCustomCalcEC::CalcZusatznachweise(TRunEC2&) const {}

void TPZWCustomCalcEC::VerlegeProdukte(TRunEC2&, int, TResultListEU&) const {}

// Tries a head when the stress exceeds Fvrdmax and the head is switched on, or when it is forced.
// A head that works is kept, one that fails is taken back unless forced, and either change repeats
// the check. A forced head that fails stays in the run with the kind CalculateStahlpilz left; the
// check is then repeated only if aNachweisStets asks for it.
void TPZWCustomCalcEC::CalcStahlpilz(TRunEC2& aRun, bool aNachweisStets) const {
    const TCalcResultEC2& r = *aRun.Nachweis;
    TLoadEC2& load = LoadEC2(*FPosition);
    const TStahlpilz& stahlpilz = *FPosition->FStahlpilz;
    TStahlpilzResultEC2& pilz = *aRun.Stahlpilz;
    if ((r.Fvedbeta > r.Fvrdmax && stahlpilz.FIsChecked) || stahlpilz.FForceStahlpilz) {
        // Must precede the beta value, because GetStahlpilzInfo reads this flag.
        pilz.FIsVorhanden = true;
        const double beta = load.GetBetaValue(load.FVd, StuetzeEC2(*FPosition), GetStahlpilzInfo(aRun));
        bool nachweis = aNachweisStets;
        if (CalculateStahlpilz(pilz, load.FVd, beta)) {
            UpdateSchnitte({true, stahlpilz.Points()});
            nachweis = true;
        } else if (!stahlpilz.FForceStahlpilz) {
            // Flag and perimeters are both set back before the check is repeated, or it would mix
            // head and column geometry.
            pilz.FIsVorhanden = false;
            pilz.FStahlPilzResultKind = srkNichtVorhanden;
            UpdateSchnitte({});
            nachweis = true;
        }
        if (nachweis) CalcNachweisschnitt(aRun);
    } else {
        pilz.FStahlPilzResultKind = srkNichtVorhanden;
    }
}

int TPZWCustomCalcEC::CalcAussenschnittUndAnker(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    if (r.FResultKind != rkPZWErforderlich) return 0;
    // CalcAussenschnitt and CalcAnkerAnzahl use this ratio for the outer resistance, so it has to
    // be set first.
    r.Frhoout = RhoOut(r);
    if (!CalcAussenschnitt(aRun)) {
        r.FResultKind = rkPZWLeistenZuLang;
        return 0;
    }
    const int anzahl = CalcAnkerAnzahl(aRun);
    const TVerlegeart p = GetVerlegeart(aRun, FPosition->FEinstellung->FVerlegeart, Beton().FBauteilposition);
    if (IsStranglaengeZuLang(r, p)) r.FResultKind = rkPZWLeistenZuLang;
    return anzahl;
}

// ---- slabs ----

TVerlegeart TPZWCalcEC::GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                                      TBauteilposition aBauteilposition) const {
    const TVerlegeart v = TPZWCustomCalcEC::GetVerlegeart(aRun, aVerlegeart, aBauteilposition);
    if (!aRun.CurrentResult || !aRun.CurrentResult->FErhoehungLeistenlaenge) return v;
    // Once the joint check has asked for longer rails, the optimised types are replaced by their
    // plain counterparts, which also sends CalcAnkerAnzahl to its stepwise count when zone C does
    // not have three studs.
    return (v == vaStandard || v == vaGeteiltOptimiert) ? vaStandard : vaUnGeteilt;
}

void TPZWCalcEC::Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                          int aAnkeranzahlC) const {
    // The stud force has to be in the result first, because CalcAnzahlStraenge and
    // CalcErfDurchmesser read it from there.
    aRun.CurrentResult->FVrdAnker = GetVdAnker(aRun);
    TPZWCustomCalcEC::Verlegen(aRun, aPZW, aAnkeranzahl, aAnkeranzahlC);
}

void TPZWCalcEC::VerlegeProdukte(TRunEC2& aRun, int, TResultListEU& aResultList) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    const TBetonEU& beton = Beton();
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const double d = beton.Nutzhoehe();
    const TStahlpilzResultEC2& pilz = *aRun.Stahlpilz;

    const TAnchorListEU& anker = dmPZWDB()->PZWDB().AnchorListEU();
    // The stud count does not depend on the product, only on the placing type: it is counted
    // again only when the type differs from the last count's (which leaves r as it was).
    std::optional<TVerlegeart> gezaehlt;
    int anzahl = 0;
    for (std::size_t k = 0; k < anker.Count(); ++k) {
        const catalogue::TAnchorEUDB& produkt = anker[k];
        // This comes before NewProductResult, so the current result is still the previous
        // product's, and its FErhoehungLeistenlaenge influences the type chosen here. Swapping the
        // two would change the placing.
        const TVerlegeart p = GetVerlegeart(aRun, einstellung.FVerlegeart, beton.FBauteilposition);
        // An empty optional differs from any value, so the first product always triggers a count.
        // The count may also change r.FResultKind, and therefore precedes CopyToResult.
        if (gezaehlt != p) {
            anzahl = CalcAnkerAnzahl(aRun);
            gezaehlt = p;
        }
        // A copy per product: studs added for the joint below must not carry over to the next one.
        int m = anzahl;
        TCustomResultEU* result = &NewProductResult(aRun, aResultList, produkt, stuetze.A(), stuetze.B());
        result->FVerlegeart = p;
        r.CopyToResult(*result);
        auto* ec = dynamic_cast<TCustomECResult*>(result);
        if (ec) ec->FStahlpilzResult->Assign(pilz);

        const TStahlPilzResultKind pilzKind = pilz.FStahlPilzResultKind;
        // With a head that failed, the product keeps its result entry and the reason, but no rails
        // are placed.
        if (pilzKind != srkOK && pilzKind != srkTeilflaechenPressung && pilzKind != srkNichtVorhanden) {
            result->FResultKind = rkPZWNichtMoeglichStahlpilz;
            continue;
        }
        CalcAsmin(aRun);
        TCustomSchienenstrangList& straenge = *result->Stranglist();
        if (result->FResultKind == rkPZWErforderlich) {
            Verlegen(aRun, produkt, m, einstellung.FAnkeranzahlC);
            if (result->FResultKind == rkPZWErforderlich && IsAnkerlaengeZuKlein(produkt, straenge)) {
                straenge.Clear();
                result->FResultKind = rkPZWAnkerlaengeZuKlein;
            }
            if (result->FResultKind == rkPZWErforderlich && beton.FBauteilposition == btElementDecke) {
                const double dk = produkt.dk.GetValueIn(lu_mm);
                // The joint must end 20 before the edge of the first stud's head. With the stud at
                // 70 and dk = 48 the limit is 26, so a width of 20 passes and 40 is rejected.
                if (beton.FFugenbreite.Value() <= result->FErsterAnker.Value() - dk / 2 - 20) {
                    TElementdeckenResult fuge;
                    CalcElementdecke(aRun, produkt, fuge);
                    if (ec) ec->FElementDeckenResult->Assign(fuge);
                    result->FErhoehungLeistenlaenge = fuge.FElementDeckenResultKind == erkSchubNW2;
                    // Adds one stud at a time and repeats placing and joint check while
                    // erkSchubNW2 persists. The joint result is reset for each pass so that no
                    // earlier values remain. If the stud limit ends the loop, the kind is still
                    // not erkOK and the product is rejected below.
                    while (fuge.FElementDeckenResultKind == erkSchubNW2 && m < kMaxAnkerProSchiene) {
                        ++m;
                        Verlegen(aRun, produkt, m, einstellung.FAnkeranzahlC);
                        fuge = TElementdeckenResult();
                        CalcElementdecke(aRun, produkt, fuge);
                        if (ec) ec->FElementDeckenResult->Assign(fuge);
                    }
                    if (fuge.FElementDeckenResultKind != erkOK)
                        result->FResultKind = rkPZWNichtMoeglichElementdecke;
                } else {
                    straenge.Clear();
                    result->FResultKind = rkPZWFugenbreiteInvalid;
                }
            }
            const TBauteilposition member = beton.FBauteilposition;
            // Rejects slabs with d above 500 on round columns below 500 when two studs stand in
            // zone C and the stress exceeds 85 percent of the maximum. For Fvrdmax = 1.568 that
            // starts above 1.33.
            if (result->FResultKind == rkPZWErforderlich &&
                (member == btMassivDecke || member == btElementDecke) && d > 500 && stuetze.FTyp == stRund &&
                stuetze.A() < 500 && 0.85 * r.Fvrdmax < r.Fvedbeta && einstellung.FAnkeranzahlC == 2) {
                straenge.Clear();
                result->FResultKind = rkPZWd50c50;
            }
        } else if (result->FResultKind != rkPZWNichtErforderlich) {
            straenge.Clear();
            if (ec) ec->FElementDeckenResult->Assign(TElementdeckenResult());
        } else if (beton.FBauteilposition == btElementDecke) {
            // An element slab that needs no studs still has to pass the joint check, and failing
            // it overrides the favourable punching verdict.
            TElementdeckenResult fuge;
            CalcElementdecke(aRun, produkt, fuge);
            if (ec) ec->FElementDeckenResult->Assign(fuge);
            result->FErhoehungLeistenlaenge = false;
            result->FErhoehungLeistenAnzahl = false;
            if (fuge.FElementDeckenResultKind != erkOK) result->FResultKind = rkPZWNichtMoeglichElementdecke;
        }
    }
}

}  // namespace pzw
