/*
 * Checks punching shear after SIA 262:2013 for one column position and lays stud rails for the
 * admissible studs of the database. Calc first runs Nachweis around the bare column, may then size
 * a steel head and repeat the check around it, and afterwards finds the stud count. One
 * TCustomCalcResultSia2013 record carries the values through these steps and is copied into each
 * candidate result before studs are laid. The perimeters belong to the shared position, so they
 * must be rebuilt whenever the head appears or is dropped. Nachweis has to run before the outer
 * check, which reads the kr, ke and dva it leaves in the record.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "calc/eu/calc_sia.h"
#include "calc/eu/calculation_stahlpilz.h"
#include "data/pzw_db.h"
#include "design/helper_sia2013.h"
#include "design/rundschnitt_ec2.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "geometry/tolerance.h"
#include "parameter/model/position.h"
#include "parameter/results/stahlpilz_result.h"

namespace pzw {

// ---- check record ----

void TCustomCalcResultSia2013::Reset2013() {
    Fdva = Fkg = Fkr = FmRdx = FmRdy = Fpsi = Fpsix = Fpsiy = FVRdc = FVRdca = FVRdmax = 0.0;
}

void TCustomCalcResultSia2013::Initialize() {
    TCustomCalcResultSia::Initialize();
    Reset2013();
}

void TCustomCalcResultSia2013::Assign(const TCustomCalcResultSia2013& aSource) {
    TCustomCalcResultSia::Assign(aSource);
    Fdva = aSource.Fdva;
    Fkg = aSource.Fkg;
    Fkr = aSource.Fkr;
    FmRdx = aSource.FmRdx;
    FmRdy = aSource.FmRdy;
    Fpsi = aSource.Fpsi;
    Fpsix = aSource.Fpsix;
    Fpsiy = aSource.Fpsiy;
    FVRdc = aSource.FVRdc;
    FVRdca = aSource.FVRdca;
    FVRdmax = aSource.FVRdmax;
}

// GetVdAnker, CalcAnzahlStraenge and CalcErfDurchmesser read Fvrdc, Fdva and Fpsi from the run's
// current result and not from this record, so the copy has to come before the studs are laid.
void TCustomCalcResultSia2013::CopyToResult(TCustomResultEU& aResult) const {
    TCustomCalcResultSia::CopyToResult(aResult);
    aResult.Fkg = Fkg;
    aResult.Fkr = Fkr;
    aResult.Fpsix = Fpsix;
    aResult.Fpsiy = Fpsiy;
    aResult.Fpsi = Fpsi;
    aResult.FmRdx = FmRdx;
    aResult.FmRdy = FmRdy;
    aResult.Fvrdc = FVRdc;
    aResult.Fvrdca = FVRdca;
    aResult.Fvrdmax = FVRdmax;
    aResult.Fdva = Fdva;
    aResult.Fls.SetValueAndUnit(Fls, lu_mm, true);
    aResult.FVd = FVd;
}

// ---- SIA 262:2013 ----

namespace {

// The reference cast throws std::bad_cast if the position holds a column of another code, so a
// mismatch cannot go on unnoticed.
TStuetzeSIA2013& Stuetze2013(const TPZWPosition& aPosition) {
    return dynamic_cast<TStuetzeSIA2013&>(*aPosition.FStuetze);
}

bool IsDecke(TBauteilposition aBauteilposition) {
    return aBauteilposition == btMassivDecke || aBauteilposition == btElementDecke;
}

// The factor of the steel resistance: 0.001 when the studs lie deep enough (dva / 6 >= cv),
// else 0.0007.
double StahlFaktor(double dva, double cv) {
    // With cv = 30 mm, dva = 180 gives 30 >= 30 and so 0.001, while dva = 150 gives 25 and so
    // 0.0007. The factor 0.001 also turns N into kN, so callers must not convert again.
    return dva / 6 >= cv ? 0.001 : 0.0007;
}

double InMm(const TLengthRecord& aValue) {
    return aValue.GetValueIn(lu_mm);
}

TLengthRecord Mm(double aValue) {
    return TLengthRecord(aValue, lu_mm);
}

}  // namespace

TLoadSIA2013& TPZWCustomSIA2013::Load() const {
    return dynamic_cast<TLoadSIA2013&>(*FPosition->FLoad);
}

namespace {

// Whether aRun sized a steel head.
bool MitStahlpilz(const TRunEU& aRun) {
    // A run that is not a TRunSIA gives a null pointer here and counts as a run without a head.
    const auto* run = dynamic_cast<const TRunSIA*>(&aRun);
    return run && run->Stahlpilz->FIsVorhanden;
}

}  // namespace

// The position owns a head object even when none is in use. Null tells GetDeltaVd that the column
// itself bears the load.
const TStahlpilz* TPZWCustomSIA2013::AktuellerStahlpilz(const TRunEU& aRun) const {
    return MitStahlpilz(aRun) ? FPosition->FStahlpilz.get() : nullptr;
}

bool TPZWCustomSIA2013::IsAnkerdurchmesserZulaessig(double aNutzhoehe, double aAnkerdurchmesser) const {
    return IsAnkerdurchmesserZulaessigSIA(aNutzhoehe, aAnkerdurchmesser);
}

double TPZWCustomSIA2013::GetSmax(double d) {
    return GetSmaxSIA(d);
}

// A foundation plate takes the upper cover and all other members the lower one. Getdva and the
// steel factor must both use this same cover.
double TPZWCustomSIA2013::Getcv() const {
    const TCustomBeton& beton = *FPosition->FBeton;
    return beton.FBauteilposition == btFundamentPlatte ? beton.BetondeckungOben() : beton.BetondeckungUnten();
}

// Single and strip foundations keep the full effective depth; elsewhere the cover is deducted, so
// 200 mm with 30 mm cover gives 170 mm. A cover as large as the depth gives zero or less, which
// NachweisAussen rejects.
double TPZWCustomSIA2013::Getdva() const {
    const TCustomBeton& beton = *FPosition->FBeton;
    const TBauteilposition b = beton.FBauteilposition;
    if (b == btEinzelfundament || b == btStreifenFundament) return beton.Nutzhoehe();
    return beton.Nutzhoehe() - Getcv();
}

// Soil pressure relieves foundation plates only. The relief is capped at aVd, so the reduced load
// cannot fall below zero. The distance passed on is half the depth less the embedment: 400 mm and
// 50 mm give 175 mm.
double TPZWCustomSIA2013::GetDeltaVd(const TStahlpilz* aStahlpilz, double aVd) const {
    const TCustomBeton& beton = *FPosition->FBeton;
    if (beton.FBauteilposition != btFundamentPlatte) return 0.0;
    return std::min(aVd, Load().GetDeltaVdBodenpressung(aStahlpilz, *FPosition->FStuetze, beton,
                                                        (beton.Nutzhoehe() - beton.Einbindetiefe()) / 2));
}

double TPZWCustomSIA2013::CalcmRdx() const {
    return THelperSIA2013::GetMrdx(*FPosition);
}

double TPZWCustomSIA2013::CalcmRdy() const {
    return THelperSIA2013::GetMrdy(*FPosition);
}

// The points are handed over in either case; the flag in front decides whether they count.
TStahlpilzInfo TPZWCustomSIA2013::GetStahlpilzInfo(const TRunEU& aRun) const {
    return {MitStahlpilz(aRun), FPosition->FStahlpilz->Points()};
}

namespace {

// The SIA 262:2013 perimeter at radius r around the head (when aMitPilz) or the column.
std::unique_ptr<TRundschnittSIA2013> Rundschnitt2013(const TPZWPosition& aPosition, bool aMitPilz,
                                                     double aNutzhoehe, double r) {
    auto s = std::make_unique<TRundschnittSIA2013>();
    const TCustomBeton& beton = *aPosition.FBeton;
    if (aMitPilz)
        s->InitRundschnittStahlpilz(*aPosition.FStahlpilz, beton, aNutzhoehe, r, false);
    else
        s->InitRundschnittStuetze(*aPosition.FStuetze, beton, aNutzhoehe, r, false);
    return s;
}

}  // namespace

// Works on the depth from Getdva. A manual deduction takes the place of the openings list, so the
// two are not both subtracted from the length.
double TPZWCustomSIA2013::CalcRundschnittUmfang(const TRunEU& aRun, double aRadius) const {
    TCustomBeton& beton = *FPosition->FBeton;
    const TStahlpilzInfo info = GetStahlpilzInfo(aRun);
    auto s = Rundschnitt2013(*FPosition, info.IsVorhanden, Getdva(), aRadius);
    if (beton.FAussparungManuell) return s->u(beton.FDeltaUaManuell.GetValueIn(lu_mm));
    s->IntersectGaps(beton.FAussparungen, info, false, FPosition->FStuetze->IsWandecke());
    return s->u();
}

// Unlike the perimeter length above, the area is built on the full effective depth.
double TPZWCustomSIA2013::CalcFlaecheRundschnitt(const TRunEU& aRun, double aRadius) const {
    TCustomBeton& beton = *FPosition->FBeton;
    const TStahlpilzInfo info = GetStahlpilzInfo(aRun);
    auto s = Rundschnitt2013(*FPosition, info.IsVorhanden, beton.Nutzhoehe(), aRadius);
    s->IntersectGaps(beton.FAussparungen, info, false, FPosition->FStuetze->IsWandecke());
    return s->A();
}

TCustomRundschnitt* TPZWCustomSIA2013::GetVerlegeRundschnitt() const {
    return &FPosition->FStuetze->Schnitt6d();
}

// Part of the load that the studs must carry, after soil relief and the concrete share. Slabs keep
// at least half of the reduced load on the studs: 600 kN against a resistance of 400 kN gives
// max(200, 300) = 300 kN, where another member gets 200 kN.
double TPZWCustomSIA2013::GetVdAnker(const TRunEU& aRun) const {
    const double vd = Load().FVd;
    const double red = vd - GetDeltaVd(AktuellerStahlpilz(aRun), vd);
    const double vrdc = aRun.CurrentResult->Fvrdc;
    if (IsDecke(FPosition->FBeton->FBauteilposition)) return std::max(red - vrdc, 0.5 * red);
    return red - vrdc;
}

// Solves the steel resistance for the number of rails and rounds up. The factor c is the steel
// factor times 1000, which matches the 1000 in the numerator. For 600 kN, two studs, c = 1, 400
// N/mm2, da = 14 mm and ke = 0.9 the quotient is 5.41, so 6 rails. FVrdAnker and FSigmasd must
// already be set in the current result.
int TPZWCustomSIA2013::CalcAnzahlStraenge(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const {
    const TCustomResultEU& R = *aRun.CurrentResult;
    const double da = aPZW.da.GetValueIn(lu_mm);
    const double c = R.Fdva / 6 >= R.Fcv ? 1.0 : 0.7;
    return CeilToInt(1000 * R.FVrdAnker * 4 /
                     (GetAnkeranzahlC() * c * std::numbers::pi * R.FSigmasd * da * da * R.Fke));
}

double TPZWCustomSIA2013::CalcErfDurchmesser(const TRunEU& aRun, int aAnzahlStraenge, int aAnkeranzahlC,
                                             const catalogue::TAnchorEUDB& aPZW) const {
    const TCustomResultEU& R = *aRun.CurrentResult;
    const TBetonEU& beton = Beton();
    const double fyd = aPZW.fyk.GetValueIn(su_N_mm2) / Bewehrung().GammaMs();
    const double Es = Bewehrung().GetEs(su_N_mm2);
    const double fbd = beton.fbd(FPosition->FBemessungsvorschrift);
    const double d = beton.Nutzhoehe();
    const double c = StahlFaktor(Getdva(), Getcv());
    const double flaeche = aAnzahlStraenge * c * aAnkeranzahlC * std::numbers::pi / 4;
    // The resistance grows with the diameter (the bond-limited stress falls slower than the
    // area grows), so the 0.1 mm grid may be bisected.
    const TGridSearch s = SearchGrid(0.0, 0.1, kSiaMaxDiameterSteps, true, [&](double ds) {
        // The stress depends on the diameter through the bond term, so the diameter is searched
        // and not solved for directly. It is capped at the design yield stress. The search first
        // tries 0.1 mm and not its start of 0, so d / ds does not divide by zero.
        const double sigma = std::min(Es * R.Fpsi / 6 * (fbd / fyd * d / ds + 1), fyd);
        return sigma * (flaeche * ds * ds) * R.Fke > R.FVrdAnker;
    });
    // If no diameter suffices, this is the end of the grid, about 1000 mm, and the caller gets no
    // separate signal.
    return s.Value;
}

void TPZWCustomSIA2013::Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                                 int aAnkeranzahlC) const {
    // The stud force must be stored before the base class lays the rails, because the rail count
    // and the diameter search read it from the current result.
    aRun.CurrentResult->FVrdAnker = GetVdAnker(aRun);
    TPZWCustomSIA::Verlegen(aRun, aPZW, aAnkeranzahl, aAnkeranzahlC);
}

void TPZWCustomSIA2013::CalcAsmin(TRunEU& aRun) const {
    const TBetonEU& beton = Beton();
    const TBewehrungEU& b = Bewehrung();
    const double fsd = b.Getfsd(beton.FEinwirkungsdauer, FPosition->FBemessungsvorschrift);
    TCustomResultEU& R = *aRun.CurrentResult;
    // Uses the reduced load already copied into the result. With FVd = 700 kN, FVres is 500 kN; at
    // a kappa-beta of 1 and fsd = 435 N/mm2 that needs about 1149 mm2.
    R.FVres = R.FVd / 1.4;
    R.FAsmin = R.FVres * 1000 / (b.GetKappaBeta() * fsd);
}

// Recomputes everything that depends on the load V. Fu1, FmRdx and FmRdy must be set beforehand,
// since they do not change with the load and are only read here. That lets LastLoadStep call it
// again and again on a copy.
void TPZWCustomSIA2013::CalcNachweiswerte(TCustomCalcResultSia2013& r, double V,
                                          const TStahlpilz* aStahlpilz) const {
    const TBetonEU& beton = Beton();
    const TBewehrungEU& b = Bewehrung();
    const TLoadSIA2013& load = Load();
    const TBemessungsvorschriftPZW code = FPosition->FBemessungsvorschrift;
    const double fsd = b.Getfsd(beton.FEinwirkungsdauer, code);
    const double Es = b.GetEs(su_N_mm2);
    const double dv = beton.Nutzhoehe() - beton.Einbindetiefe();
    const double taucd = beton.Taucd().GetValueIn(su_N_mm2);
    // The reduced load comes first because ke, the design moments and kr are all taken at it.
    r.FVd = V - GetDeltaVd(aStahlpilz, V);
    r.Fke = load.GetkeValue(Stuetze2013(*FPosition), r.FVd);
    // The depth FNutzhoehe_dx goes with the moment and the resistance suffixed y, and
    // FNutzhoehe_dy with those suffixed x. A design moment and the resistance next to it must keep
    // the same suffix.
    r.Fpsix = load.GetPsix(beton.FNutzhoehe_dx.GetValueIn(lu_mm), fsd, Es,
                           THelperSIA2013::Getmsdy(*FPosition, {}, r.FVd), r.FmRdy);
    r.Fpsiy = load.GetPsiy(beton.FNutzhoehe_dy.GetValueIn(lu_mm), fsd, Es,
                           THelperSIA2013::Getmsdx(*FPosition, {}, r.FVd), r.FmRdx);
    // The larger rotation governs and later feeds the stud stress.
    r.Fpsi = std::max(r.Fpsix, r.Fpsiy);
    r.Fkr = THelperSIA2013::Calckr(*FPosition, {}, r.FVd);
    // The 0.001 turns N into kN: dv = 200 mm, taucd = 1.1 N/mm2, kr = 0.5, ke = 0.9 and u = 2500
    // mm give 247.5 kN.
    r.FVRdc = dv * taucd * 0.001 * r.Fkr * r.Fke * r.Fu1;
    r.FFaktorNachweisMoeglich = GetFaktorNachweisMoeglich();
    r.Fdva = Getdva();
    // The cap limits the raised rotation factor of the upper resistance and leaves FVRdc alone. A
    // factor of 2.5 with kr = 1.6 gives 4.0 and is cut to 3.5.
    const double k = std::min(r.FFaktorNachweisMoeglich * r.Fkr, 3.5);
    r.FVRdmax = taucd * StahlFaktor(r.Fdva, Getcv()) * k * dv * r.Fke * r.Fu1;
}

bool TPZWCustomSIA2013::IsLoadStepMonotone() const {
    // With the extended rule ke and the eccentricities of the design moments follow the load;
    // otherwise the reduced load grows and kr (and with it both resistances) falls with it.
    return Load().FBetaMode != bmtErweitert;
}

// Raises the unreduced load from aVd in 1 kN steps until the reduced load exceeds the chosen
// resistance, and answers the last step that still passed. aMax selects FVRdmax, otherwise FVRdc.
// If aVd itself passes, the answer is not below aVd and the utilisation stays at or under 100 %.
double TPZWCustomSIA2013::LastLoadStep(const TCustomCalcResultSia2013& r, double aVd, bool aMax,
                                       const TStahlpilz* aStahlpilz) const {
    TCustomCalcResultSia2013 copy;
    // The trial loads overwrite a copy, so the caller's record keeps the values of the real load.
    copy.Assign(r);
    const TGridSearch s = SearchGrid(aVd, 1.0, kSiaMaxLoadSteps, IsLoadStepMonotone(), [&](double V) {
        CalcNachweiswerte(copy, V, aStahlpilz);
        return copy.FVd > (aMax ? copy.FVRdmax : copy.FVRdc);
    });
    return s.Value - 1;
}

void TPZWCustomSIA2013::Nachweis(TCustomCalcResultSia2013& r, const TStahlpilz* aStahlpilz) const {
    TBetonEU& beton = Beton();
    TCustomStuetze& stuetze = *FPosition->FStuetze;
    const TLoadSIA2013& load = Load();
    // The perimeter belongs to the column and reflects the last section calculation. Calc
    // therefore rebuilds the sections before it repeats this check with or without a head.
    TCustomRundschnitt& nachweis = stuetze.Nachweisschnitt();
    if (beton.FAussparungManuell) {
        r.Fu1 = nachweis.u(beton.FDeltaUKritManuell.GetValueIn(lu_mm));
    } else {
        const TStahlpilzInfo info =
            aStahlpilz ? TStahlpilzInfo{true, aStahlpilz->Points()} : TStahlpilzInfo{};
        nachweis.IntersectGaps(beton.FAussparungen, info, false, stuetze.IsWandecke());
        r.Fu1 = nachweis.u();
    }
    r.Fkg = beton.GetFaktorGroestkorn();
    // The moment resistances do not depend on the load, so they are found once here and not at
    // each load step. CalcNachweiswerte divides its work on them, so they must come first.
    r.FmRdy = CalcmRdy();
    r.FmRdx = CalcmRdx();
    const double vd = load.FVd;
    CalcNachweiswerte(r, vd, aStahlpilz);
    // Concrete alone is accepted only under static load. A dynamic share or an earthquake load
    // sends the position on to the reinforced cases even when FVRdc is large enough.
    if (r.FVd <= r.FVRdc && IsZero(load.FVddyn, 1e-12) && !load.FErdbebenbelastung) {
        r.FResultKind = rkPZWNichtErforderlich;
        // The search walks the unreduced load, so the unreduced vd is compared with it: 600 kN
        // against a last passing step of 750 kN gives 80 %.
        r.FAuslastung = 100 * vd / LastLoadStep(r, vd, false, aStahlpilz);
    } else if (r.FVd > r.FVRdmax) {
        r.FResultKind = rkPZWNichtMoeglich;
        // Here the load already exceeds the limit, so no search is needed and the reduced load is
        // set against the resistance directly: 900 kN over 750 kN gives 120 %.
        r.FAuslastung = 100 * r.FVd / r.FVRdmax;
    } else {
        r.FResultKind = rkPZWErforderlich;
        r.FAuslastung = 100 * vd / LastLoadStep(r, vd, true, aStahlpilz);
    }
}

// Finds the first radius, in 1 mm steps, at which the concrete outside the studs carries the load.
// A false return means that there is none within the search range.
bool TPZWCustomSIA2013::NachweisAussen(const TRunEU& aRun, TCustomCalcResultSia2013& r) const {
    const TBetonEU& beton = Beton();
    const TLoadSIA2013& load = Load();
    const double dva = r.Fdva;
    const double h = beton.Plattendicke();
    const double taucd = beton.Taucd().GetValueIn(su_N_mm2);
    const double vd = load.FVd;
    // No depth for the studs, or distances beyond any member: not searched (nor can they
    // overflow the count).
    if (!(dva > 0) || !(0.5 * dva < kSiaMaxOuterSearch) ||
        (load.FErdbebenbelastung && !(3.5 * h + 0.5 * dva < kSiaMaxOuterSearch)))
        return false;
    // The search tests start + 1 first, so the start lies one step short: dva = 170 gives 84 and
    // the first radius tried is 85. Under earthquake load with h = 250 the first radius is 875 +
    // 85 = 960.
    int rad = RoundEven(0.5 * dva) - 1;
    if (load.FErdbebenbelastung) rad = std::max(rad, CeilToInt(3.5 * h + 0.5 * dva) - 1);
    // Each call overwrites the outer values in r, whatever its answer. The deduction in FVdout
    // does not depend on the radius, so only the perimeter length changes the outcome.
    const auto reicht = [&](double aRadius) {
        r.Fuout = CalcRundschnittUmfang(aRun, aRadius);
        r.FVRdca = taucd * 0.001 * r.Fkr * dva * r.Fke * r.Fuout;
        r.FVdout = vd - GetDeltaVd(AktuellerStahlpilz(aRun), vd);
        return r.FVdout <= r.FVRdca;
    };
    const TGridSearch s = SearchGrid(rad, 1.0, kSiaMaxOuterSearch, IsOuterPerimeterMonotone(), reicht);
    if (s.BoundReached) return false;
    // The values of the perimeter found (a bisection may have looked at another one last).
    reicht(s.Value);
    // Fls is measured from dva / 2 and not from the centre of the search: a radius of 512 with dva
    // = 170 gives 427 mm.
    r.Fls = CeilToInt(s.Value - 0.5 * dva);
    r.Frout = s.Value;
    return true;
}

bool TPZWCustomSIA2013::IsOuterPerimeterMonotone() const {
    // Around an interior column or head without openings the perimeter only grows with its
    // distance; openings and slab edges can cut it by other rules.
    const TCustomBeton& beton = *FPosition->FBeton;
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const TStuetzentyp t = stuetze.FTyp;
    // A manual deduction is the same length at each radius, so it does not disturb the growth of
    // the perimeter.
    return stuetze.IsInnen() && (t == stEckig || t == stRund || t == stOval) &&
           (beton.FAussparungManuell || beton.FAussparungen.Count() == 0);
}

// Two ways lead to the count. Three studs in the C strip or an optimised placing use the distance
// Fls, so NachweisAussen must have run; the standard and undivided placings test the outer
// perimeter for the stud rows as they grow.
int TPZWCustomSIA2013::CalcAnkerAnzahl(const TRunEU& aRun, TCustomCalcResultSia2013& r) const {
    const TBetonEU& beton = Beton();
    const TLoadSIA2013& load = Load();
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    const bool erdbeben = load.FErdbebenbelastung;
    const double d = beton.Nutzhoehe();
    const double e = beton.Einbindetiefe();
    const double h = beton.Plattendicke();
    const double dva = r.Fdva;
    const TBauteilposition member = beton.FBauteilposition;
    const int nC = einstellung.FAnkeranzahlC;
    const TVerlegeart v = GetVerlegeart(aRun, einstellung.FVerlegeart, member);
    if (nC == 3 || (v != vaStandard && v != vaUnGeteilt)) {
        double L = r.Fls;
        // Under earthquake load the studs reach at least 3.5 times the slab thickness, even where
        // the outer check would be content with less: h = 250 demands 875 mm.
        if (erdbeben) L = std::max(L, 3.5 * h);
        r.FMaxAnkerabstand = L;
        return OptimisedStudCount(L, GetPositionLastAnchorC(d, e), GetSmax(d), nC == 3 ? 3 : 2);
    }
    const double taucd = beton.Taucd().GetValueIn(su_N_mm2);
    const double vd = load.FVd;
    // Receives the distance of the last stud from the count below and is stored as
    // FMaxAnkerabstand.
    double x = 0;
    const int n = StandardStudCount(
        aRun, v, 0.5 * dva,
        [&](double rad) {
            r.Fuout = CalcRundschnittUmfang(aRun, rad);
            r.FVRdca = taucd * 0.001 * r.Fkr * dva * r.Fke * r.Fuout;
            r.FVdout = vd - GetDeltaVd(AktuellerStahlpilz(aRun), vd);
            return r.FVdout <= r.FVRdca;
        },
        x);
    r.FMaxAnkerabstand = x;
    return n;
}

// Tries the candidates in their given order and stops at the first usable one, which stays loaded
// in the position's head. On failure the head and the sections may still be those of a rejected
// candidate, so the caller has to restore them.
bool TPZWCustomSIA2013::CalculateStahlpilz(TStahlpilzResultSIA& aResult, double ake, double aVd) const {
    TPZWPosition& position = *FPosition;
    const std::vector<TStahlpilzCalcItem> kandidaten = LoadStahlpilzKandidaten(position);
    // The result kind is left untouched here. Calc recognises a forced head without candidates by
    // exactly that.
    if (kandidaten.empty()) return false;
    TStahlpilz& pilz = *position.FStahlpilz;
    const TBetonEU& beton = Beton();
    const TBemessungsvorschriftPZW code = position.FBemessungsvorschrift;
    // Preset for the case that the loop skips all candidates before CalcSIA can set a kind.
    aResult.FStahlPilzResultKind = srkNotPossibleasxymin;
    // The profile of the previous candidate stays loaded for the next one of the same profile
    // (the head types of one height follow each other); sizing and checks do not change it.
    std::optional<std::int32_t> geladen;
    for (const TStahlpilzCalcItem& item : kandidaten) {
        if (geladen != item.ProfilID) {
            catalogue::LoadProfilByID(item.ProfilID, *pilz.FUProfil, pilz.FKonturLists.get());
            geladen = item.ProfilID;
        }
        aResult.FVSPType = item.VSPType;
        const TLengthRecord dp = TStahlpilz::Getdp(Mm(beton.Nutzhoehe()), Mm(beton.Einbindetiefe()));
        // The size of the head depends on kr, so this first value uses the sections as they stand
        // before the new head exists.
        double kr = THelperSIA2013::Calckr(position, {}, aVd);
        const TStressRecord vrd = TStahlpilz::GetvrdSIA(code, kr, beton.Taucd(), dp);
        const double ke = Load().GetkeValue(Stuetze2013(position), aVd);
        const TLengthRecord uerf = TStahlpilz::GetuerfSIA(TForceRecord(aVd, fu_kN), vrd, ke, dp);
        pilz.CalcxySIA(uerf, dp, *position.FStuetze, pilz.FUProfil.get());
        // A candidate without a usable size is skipped before the sections are moved to it.
        if (!IsStegabstandOk(item) || InMm(pilz.x()) * InMm(pilz.y()) == 0.0) continue;
        // The sections move to the head outline first, and kr is then taken again, so that the
        // check does not use the value from before sizing.
        position.CalcSchnitte(TStahlpilzInfo{true, pilz.Points()});
        kr = THelperSIA2013::Calckr(position, {}, aVd);
        TCalculation_Stahlpilz().CalcSIA(position, item, kr, ake, aVd, aResult);
        if (aResult.FStahlPilzResultKind == srkOK || aResult.FStahlPilzResultKind == srkTeilflaechenPressung)
            return true;
    }
    return false;
}

int TPZWCustomSIA2013::Calc(TPZWPosition& aPosition, TResultListEU& aResultList) {
    TPZWCustomSIA::Calc(aPosition, aResultList);
    if (FError != 0) return FError;
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
    TRunSIA run;
    // Both code variants share this method; the flag tells the run whether the Gutachten variant
    // is calculated.
    BeginRun(run, aPosition, code == bvSIA262_2013Gutachten);
    if (!run.Verlegeabschnitte) return FError = kFehlerLeistenanordnung;
    const TEinstellung& einstellung = *aPosition.FEinstellung;

    TBetonEU& beton = Beton();
    const TBewehrungEU& bewehrung = Bewehrung();
    const TLoadSIA2013& load = Load();
    TStahlpilz& stahlpilz = *aPosition.FStahlpilz;
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    const double d = beton.Nutzhoehe();

    TCustomCalcResultSia2013 r;
    Nachweis(r, nullptr);

    // Steel shear head.
    TStahlpilzResultSIA& pilz = *run.Stahlpilz;
    // A head is tried when the upper resistance fails and the user allows one, or whenever it is
    // forced. The first check without a head has to come before this decision.
    if ((r.FVd > r.FVRdmax && stahlpilz.FIsChecked) || stahlpilz.FForceStahlpilz) {
        pilz.FIsVorhanden = true;
        const double ke = load.GetkeValue(Stuetze2013(aPosition), load.FVd);
        if (CalculateStahlpilz(pilz, ke, load.FVd)) {
            // The check is repeated on the rebuilt sections, so r now describes the perimeter
            // around the head.
            UpdateSchnitte({true, stahlpilz.Points()});
            Nachweis(r, &stahlpilz);
        } else if (!stahlpilz.FForceStahlpilz) {
            // An optional head that does not work is withdrawn completely: flag, kind, sections
            // and check values go back to the bare column. Leaving out the section reset would
            // check the column on the perimeter of a rejected head.
            pilz.FIsVorhanden = false;
            pilz.FStahlPilzResultKind = srkNichtVorhanden;
            aPosition.CalcSchnitte(TStahlpilzInfo{});
            Nachweis(r, nullptr);
        } else if (pilz.FStahlPilzResultKind == srkNichtVorhanden) {
            // A forced head without a single candidate (vsp3, or no profile in the height
            // range) would otherwise pass as "no head" while the perimeters assume one.
            pilz.FStahlPilzResultKind = srkNotOK;
        }
    } else {
        pilz.FStahlPilzResultKind = srkNichtVorhanden;
    }

    int n = 0;
    // In the other cases n stays 0 and no outer perimeter is searched.
    const bool verlegt = r.FResultKind == rkPZWErforderlich || r.FResultKind == rkPZWNichtErforderlich;
    // A slab that needs no reinforcement gets its minimum rails too.
    if (verlegt)
        n = CheckedStudCount(
            run, r, [&] { return NachweisAussen(run, r); }, [&] { return CalcAnkerAnzahl(run, r); });

    const TAnchorListEU& anker = dmPZWDB()->PZWDB().AnchorListEU();
    const double Es = bewehrung.GetEs(su_N_mm2);
    const double fbd = beton.fbd(code);
    for (std::size_t k = 0; k < anker.Count(); ++k) {
        const catalogue::TAnchorEUDB& produkt = anker[k];
        const double da = produkt.da.GetValueIn(lu_mm);
        // Inadmissible diameters are dropped before a result is created, so they leave no entry in
        // the list.
        if (!IsAnkerdurchmesserZulaessig(d, da)) continue;
        const bool mitPilz = pilz.FIsVorhanden;
        TCustomResultEU* result =
            &NewCandidateResult(run, aResultList, produkt, mitPilz ? InMm(stahlpilz.x()) : stuetze.A(),
                                mitPilz ? InMm(stahlpilz.y()) : stuetze.B());
        r.CopyToResult(*result);
        const double fsdPZW = produkt.fyk.GetValueIn(su_N_mm2) / 1.15;
        result->Ffsd_PZW = fsdPZW;
        // Needs Fpsi from the copy above and must precede Verlegen, whose rail count divides by
        // it. With Es = 205000, psi = 0.01, fbd = 2.7, d = 200, da = 14 and fsdPZW = 434.8 the
        // bond-limited stress is about 372 N/mm2 and stays below the cap.
        result->FSigmasd = std::min(Es * result->Fpsi / 6 * (fbd / fsdPZW * d / da + 1), fsdPZW);
        if (auto* sia = dynamic_cast<TCustomResultSIA2013*>(result)) sia->FStahlpilzResult->Assign(pilz);
        result->Fcv = Getcv();
        const TStahlPilzResultKind pilzKind = pilz.FStahlPilzResultKind;
        // A head that was tried and failed rules out the rails, but the candidate stays in the
        // list with its reason.
        if (pilzKind != srkOK && pilzKind != srkTeilflaechenPressung && pilzKind != srkNichtVorhanden) {
            result->FResultKind = rkPZWNichtMoeglichStahlpilz;
            continue;
        }
        CalcAsmin(run);
        // The kind is read from the copied result because the stud count was handed r after
        // verlegt was set. Other kinds end with an empty list of rails.
        if (result->FResultKind == rkPZWErforderlich || result->FResultKind == rkPZWNichtErforderlich)
            Verlegen(run, produkt, n, einstellung.FAnkeranzahlC);
        else
            result->Stranglist()->Clear();
    }
    return FError;
}

// ---- the two codes ----

TVerlegeart TPZWCalcSIA2013::GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                                           TBauteilposition aBauteilposition) const {
    // The template's answer is passed along as the fallback for members that the Swiss rule does
    // not cover.
    return SiaVerlegeart(aVerlegeart, aBauteilposition,
                         TPZWCustomSIA2013::GetVerlegeart(aRun, aVerlegeart, aBauteilposition));
}

double TPZWCalcSIA2013::GetMaxStranglaenge() const {
    // An effective depth of 200 mm allows rails up to 1100 mm.
    return 5.5 * FPosition->FBeton->Nutzhoehe();
}

double TPZWCalcSIA2013::GetPositionLastAnchorC(double aNutzhoehe, double aEindringtiefe) const {
    return SiaPositionLastAnchorC(aNutzhoehe, aEindringtiefe);
}

double TPZWCalcSIA2013Gutachten::GetMaxStranglaenge() const {
    return 5.5 * FPosition->FBeton->Nutzhoehe();
}

// The rule for the last stud is what separates this variant from the one above; the longest rail
// is the same.
double TPZWCalcSIA2013Gutachten::GetPositionLastAnchorC(double aNutzhoehe, double aEindringtiefe) const {
    return Sia04PositionLastAnchorC(aNutzhoehe, aEindringtiefe);
}

}  // namespace pzw
