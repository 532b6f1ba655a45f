/*
 * Designs stud rails against punching shear for columns and continuous walls under ACI 318-11 or
 * CSA A23.3-04. A calculation fills a run object with effective depth, concrete root strength and
 * limits, then checks the bare concrete once and gives that verdict to the stud candidates.
 * Candidates for which studs are required then get a rail count, a first stud distance, a spacing
 * and a rail length. That order matters, because each step reads what the earlier ones left in the
 * run or in the current candidate, which must be set first. The base class holds this procedure,
 * and the ACI and CSA classes supply the resistances, spacing limits and raster.
 */
#include "calc/us/pzw_calc_us.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/us/calc_us_regeln.h"
#include "geometry/tolerance.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stahlpilz_info.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "units/invariant.h"

namespace pzw {

namespace {

// Stands for "no limit from this condition" in the spacing rules, so that a std::min with any real
// limit picks the real one.
constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kUsInchMM = 25.4;
// Safety bounds of the searches on outside data: stud rows per rail (10 h holds them far below
// this on any real slab) and rounds of adding a rail.
constexpr int kMaxStudRows = 10000;
constexpr int kMaxRailRounds = 10000;

// psi to N/mm^2.
double PsiToMPa(double aPsi) {
    return TStressValue::ConvertValue(aPsi, su_psi, su_N_mm2);
}

// The steel-head outline of a US section: none.
const TStahlpilzInfo& NoSteelHead() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TStahlpilzInfo info;
    return info;
}

}  // namespace

// Returns the neutral error code 0, which TPZWCalcUS::Calc takes as its starting FError.
int TCustomPZWCalcUS::Calc(TPZWPosition& /*aPosition*/, TResultListUS& /*aResultList*/) {
    return 0;
}

TRunUS::TRunUS() = default;
TRunUS::~TRunUS() = default;

TPZWCalcUS::TPZWCalcUS() = default;

// ---- position access ----

const TStuetzeUS& TPZWCalcUS::Stuetze() const {
    // A reference cast throws std::bad_cast if the position holds a column of another family.
    // Beton, Aussparungen and Load behave the same way, so a position must carry the US variants
    // of all its parts.
    return dynamic_cast<const TStuetzeUS&>(*FPosition->FStuetze);
}

const TBetonUS& TPZWCalcUS::Beton() const {
    return dynamic_cast<const TBetonUS&>(*FPosition->FBeton);
}

TAussparungList& TPZWCalcUS::Aussparungen() const {
    // Returns a mutable reference from a const method: changes made through it land in the slab of
    // the position itself, not in a copy.
    return dynamic_cast<TBetonUS&>(*FPosition->FBeton).FAussparungen;
}

const TLoadUS& TPZWCalcUS::Load() const {
    return dynamic_cast<const TLoadUS&>(*FPosition->FLoad);
}

bool TPZWCalcUS::IsSeismic() const {
    return Load().FIsseismic;
}

double TPZWCalcUS::Plattendicke() const {
    return Beton().FPlattendicke.GetValueIn(lu_mm);
}

// The dynamic_cast in the invariant also yields null when FCurResult is unset, so it covers both a
// missing candidate and a wall candidate before the unchecked static_cast.
TCalcResultUS_Stuetze& TPZWCalcUS::CurColumn(const TRunUS& aRun) {
    PZW_INVARIANT(dynamic_cast<const TCalcResultUS_Stuetze*>(aRun.FCurResult) != nullptr,
                  "a column step works on a column candidate");
    return static_cast<TCalcResultUS_Stuetze&>(*aRun.FCurResult);
}

// ---- shared rules ----

double TPZWCalcUS::RoundToRaster(double aRaster, double aValue) {
    // Rounds down to a whole multiple of the raster. The 0.001 of a step keeps a value a hair
    // below a multiple from losing a full step: with raster 5, 74.999 gives floor(15.0008) = 15
    // and so 75, while 74.9 gives 14 and so 70.
    return aRaster * std::floor(aValue / aRaster + 0.001);
}

// The alpha_s factor of the perimeter term: 40 inside the slab, 30 at an edge, 20 at a corner. The
// corner is asked before the edge, so a support answering to both gets the smaller value. Wall
// ends rank with edges and wall corners with corners.
double TPZWCalcUS::GetAlphaS() const {
    const TStuetzeUS& s = Stuetze();
    if (s.IsEckig() || s.IsRund()) {
        if (s.IsEcke()) return 20.0;
        if (s.IsRand()) return 30.0;
        return 40.0;
    }
    if (s.IsWandende()) return 30.0;
    if (s.IsWandecke()) return 20.0;
    return 0.0;
}

// Long side over short side, so the result is at least 1 whichever way the column is turned: 300 x
// 600 and 600 x 300 both give 2. Round columns, and sections with a side of zero, give 1 without a
// division.
double TPZWCalcUS::GetBetaC() const {
    const TStuetzeUS& s = Stuetze();
    if (s.IsRund()) return 1.0;
    const double a = s.FA.GetValueIn(lu_mm), b = s.FB.GetValueIn(lu_mm);
    const double lo = std::min(a, b);
    return lo > 0.0 ? std::max(a, b) / lo : 1.0;
}

double TPZWCalcUS::GetVsMinSeismic(const TRunUS& aRun) {
    return GetVsMinSeismicUS(aRun.FWunzelFc);
}

// Slab thickness less both covers, converted to inches: 200 mm with 20 mm cover at top and bottom
// leaves 160 mm, or about 6.30 in.
double TPZWCalcUS::GetAnkerhoeheInch() const {
    const TBetonUS& b = Beton();
    return (Plattendicke() - b.FBetondeckungOben.GetValueIn(lu_mm) - b.FBetondeckungUnten.GetValueIn(lu_mm)) /
           kUsInchMM;
}

// Under seismic load the concrete alone counts only up to 40 % of its design resistance. With a
// resistance of 1.0 and a stress of 0.5, studs are needed in a seismic case but not otherwise.
// Equality still passes.
bool TPZWCalcUS::IsConcreteSufficient(double aV_u, double aPhi_v_c) const {
    return IsSeismic() ? aV_u <= 0.4 * aPhi_v_c : aV_u <= aPhi_v_c;
}

// Share of an unbalanced moment carried by eccentric shear. A ratio of 1 gives 1 - 1 / (1 + 2/3) =
// 0.4; a larger ratio raises the share.
double TPZWCalcUS::GammaV(double aRatio) {
    return 1.0 - 1.0 / (1.0 + 2.0 / 3.0 * std::sqrt(aRatio));
}

TPZWCalcUS::TFreeEdge TPZWCalcUS::FreeEdgeOf(const TStuetzeUS& aStuetze) {
    // The section of a wall end is left open at the top, where the wall runs on.
    if (aStuetze.IsWandende()) return TFreeEdge::AlongX;
    const bool alongX = aStuetze.IsRandOben() || aStuetze.IsRandUnten();
    const bool alongY = aStuetze.IsRandLinks() || aStuetze.IsRandRechts();
    // Equal flags mean no edge at all or edges in both directions; in neither case is there one
    // direction to align the principal axes with.
    if (alongX == alongY) return TFreeEdge::None;
    return alongX ? TFreeEdge::AlongX : TFreeEdge::AlongY;
}

TPZWCalcUS::TGammaV TPZWCalcUS::GammaVOfSupport(const TStuetzeUS& aStuetze, double aTheta, double aL1,
                                                double aL2) {
    // ACI 421.1R at an edge: about the axis parallel to the free edge gamma_v = 1 - 1 / (1 + 2/3
    // sqrt(b1/b2 - 0.2)), 0 below b1/b2 = 0.2, b1 the extent across that axis.
    const auto reduced = [](double aRatio) { return aRatio >= 0.2 ? GammaV(aRatio - 0.2) : 0.0; };
    // Corners are settled first, with a fixed 0.4 about the first principal axis. In the reduced
    // term the test at 0.2 also keeps the square root's argument from going negative, and
    // GammaV(0) = 0 makes the transition continuous.
    if (aStuetze.IsEcke() || aStuetze.IsWandecke()) return {0.4, reduced(aL1 / aL2)};
    if (aStuetze.IsInnen() && !aStuetze.IsWandende()) return {GammaV(aL2 / aL1), GammaV(aL1 / aL2)};
    const TFreeEdge edge = FreeEdgeOf(aStuetze);
    if (edge == TFreeEdge::None) return {GammaV(aL2 / aL1), GammaV(aL1 / aL2)};
    // The first principal axis is the one parallel to the edge when it lies closer to the edge's
    // direction than the second; otherwise (a tie included) the second is.
    const double alongEdge = std::fabs(edge == TFreeEdge::AlongX ? std::cos(aTheta) : std::sin(aTheta));
    const double acrossEdge = std::fabs(edge == TFreeEdge::AlongX ? std::sin(aTheta) : std::cos(aTheta));
    // With Theta = 0 and an edge along x, alongEdge is 1 and acrossEdge 0, so the first axis gets
    // the reduced share. For L1 = L2 that is GammaV(0.8), about 0.37, against 0.4 for the second
    // axis.
    if (alongEdge > acrossEdge) return {reduced(aL2 / aL1), GammaV(aL1 / aL2)};
    return {GammaV(aL2 / aL1), reduced(aL1 / aL2)};
}

// Both ends belong to the range and are widened by aEpsilon to absorb rounding. Because the test
// is a negated pair of comparisons, a NaN value counts as inside.
bool TPZWCalcUS::InRange(double aValue, double aMin, double aMax, double aEpsilon) {
    return !(aValue < aMin - aEpsilon || aValue > aMax + aEpsilon);
}

// The smallest of the three code terms governs. The prestressed value can only raise that result,
// since the larger of the two is taken, and it is considered only for a nonzero prestress.
double TPZWCalcUS::GetVc(const TRunUS& aRun) const {
    const double vc = std::min({GetVcBeta(aRun), GetVcAlpha(aRun), GetVcLimit(aRun)});
    if (Beton().FPrestress.GetValueIn(su_N_mm2) != 0.0 && IsVcPrestressedApplicable())
        return std::max(vc, GetVcPrestressed(aRun));
    return vc;
}

bool TPZWCalcUS::IsVcPrestressedApplicable() const {
    return true;
}

double TPZWCalcUS::GetVcWithStudrails(const TRunUS& aRun) const {
    return GetVcWithStudrailsUS(GetVcStudFactor(), aRun.FLambda, aRun.FWunzelFc, IsSeismic());
}

// Stud force of one row spread over the inner perimeter and one spacing, as a stress. It needs a
// nonzero perimeter and spacing; CalcStuetzeCandidate calls it only after FindRailLength has
// succeeded, which rules out a zero spacing.
double TPZWCalcUS::GetVs(const TRunUS& aRun) const {
    const TCalcResultUS_Stuetze& c = CurColumn(aRun);
    return c.NrkGesamt() / c.FInnerSection.GeometrieKennwerte.Laenge / c.FAnkerAbstand;
}

double TPZWCalcUS::GetMaxErsterAnker(const TRunUS& aRun) const {
    return GetMaxErsterAnkerUS(0.4, aRun.FNutzhoehe, Stuetze().IsRund());
}

void TPZWCalcUS::InitWunzelFc(TRunUS& aRun) const {
    aRun.FWunzelFc = std::sqrt(Beton().ConcreteStregth(su_N_mm2));
}

// Default raster of 5 mm for stud distances; the US unit variants replace it with 1/8 in.
void TPZWCalcUS::InitRasterAbstand(TRunUS& aRun) const {
    aRun.FRasterAbstand = 5.0;
}

double TPZWCalcUS::MaxAnkerabstandFor(const TRunUS& aRun, double aStressFactor) const {
    const bool wall = Stuetze().IsWandDurchgehend();
    // A wall candidate has no inner section, and CurColumn would trip its invariant on one, so
    // walls pass a stress of 0.
    const double v_u = wall ? 0.0 : CurColumn(aRun).FInnerSection.FBemessungslast;
    return GetMaxAnkerabstandUS(wall, GetPhiC(), aStressFactor, aRun.FLambda, aRun.FWunzelFc, v_u,
                                aRun.FNutzhoehe);
}

// ---- the calculation ----

int TPZWCalcUS::Calc(TPZWPosition& aPosition, TResultListUS& aResultList) {
    FError = TCustomPZWCalcUS::Calc(aPosition, aResultList);
    // Must come before BeginRun, which already asks the position for its column type.
    SetPosition(aPosition);
    // The run is local, so no intermediate value carries over from one calculation to the next.
    TRunUS run;
    BeginRun(run, aResultList);
    if (Stuetze().IsWandDurchgehend())
        CalcWand(run);
    else
        CalcStuetze(run);
    run.FResultList->CopyToResultList(GetLengthUnit());
    return FError;
}

// The list type must match the support type: the later steps cast its items to column or wall
// results without a check at each place. The same wall test selects CalcWand or CalcStuetze, so
// keep the two in step.
void TPZWCalcUS::BeginRun(TRunUS& aRun, TResultListUS& aResultList) const {
    if (Stuetze().IsWandDurchgehend())
        aRun.FResultList = std::make_unique<TCalcResultUSList_Wand>();
    else
        aRun.FResultList = std::make_unique<TCalcResultUSList_Stuetze>();
    aRun.FResultList->InitFromResultList(aResultList);
    InitCalculation(aRun);
}

// Sets the values that hold for the whole run. The raster has to be set before the loop, because
// every candidate receives a copy of it.
void TPZWCalcUS::InitCalculation(TRunUS& aRun) const {
    const TBetonUS& beton = Beton();
    aRun.FNutzhoehe = beton.Nutzhoehe(lu_mm);
    InitWunzelFc(aRun);
    InitRasterAbstand(aRun);
    aRun.FLambda = beton.GetLambda();
    // Rails may reach at most 10 slab thicknesses. The minimum of 4 thicknesses applies only under
    // seismic load; 0 switches it off.
    aRun.FMaxSchienenLaenge = 10.0 * Plattendicke();
    aRun.FMinSchienenLaenge = IsSeismic() ? 4.0 * Plattendicke() : 0.0;
    aRun.FVerlegeabschnittUSList.InitAbschnitte(Stuetze());
    aRun.FVerlegeabschnittUSList.InitGapLists(&beton.FAussparungen);
    const double height = GetAnkerhoeheInch();
    for (const auto& item : *aRun.FResultList) {
        item->SetAnkerhoeheInch(height);
        item->FRasterAnkerAbstand = aRun.FRasterAbstand;
        // Leaves at least 0.75 in clear between neighbouring stud heads: a 30 mm head gives 30 +
        // 19.05 = 49.05 mm between stud axes.
        item->FMinAnkerabstand = item->FAssociatedResult->FD_head.GetValueIn(lu_mm) + 0.75 * kUsInchMM;
    }
}

// Last step of a successful candidate; it needs the final rail count, which the spacing search may
// still have raised.
void TPZWCalcUS::VerlegeSchienen(TRunUS& aRun) {
    aRun.FVerlegeabschnittUSList.VerlegeSchienen(aRun.FCurResult->FAnzahlLeisten,
                                                 aRun.FCurResult->FSchienenStartList);
}

// The side loads and concrete resistances do not depend on the studs, so both sides are checked
// once and each candidate derives its own copies from them. A candidate with any other verdict
// than "required" keeps it and is skipped.
void TPZWCalcUS::CalcWand(TRunUS& aRun) const {
    TCalcResultWand right, left;
    CheckWallShear(aRun, right, left);
    for (const auto& item : *aRun.FResultList) {
        aRun.FCurResult = item.get();
        if (aRun.FCurResult->FResultKind != rkPZWErforderlich) continue;
        CalcWandCandidate(aRun, right, left);
    }
}

void TPZWCalcUS::CalcWandCandidate(TRunUS& aRun, const TCalcResultWand& aRight,
                                   const TCalcResultWand& aLeft) const {
    TCalcResultWand newLeft, newRight;
    // Mind the argument order: the input sides go right then left, the output sides left then
    // right. On failure the candidate already carries its verdict.
    if (!CheckLayoutWall(aRun, aRight, aLeft, newLeft, newRight)) return;
    PZW_INVARIANT(dynamic_cast<const TCalcResultUS_Wand*>(aRun.FCurResult) != nullptr,
                  "a wall step works on a wall candidate");
    auto& wall = static_cast<TCalcResultUS_Wand&>(*aRun.FCurResult);
    CompleteWallSide(aRun, newRight, wall.FWandRechts);
    CompleteWallSide(aRun, newLeft, wall.FWandLinks);
    // A side that needs studs but ends without one (no extent l_S given on an elevated slab) has
    // no rail arrangement.
    const auto noStud = [](const TCalcResultWand& aSide) {
        return aSide.FResultKind == rkPZWErforderlich && !(aSide.FAnkerAnzahl >= 1);
    };
    if (noStud(wall.FWandRechts) || noStud(wall.FWandLinks)) {
        wall.FResultKind = rkPZWKeineLeistenanordnung;
        return;
    }
    // Studs that would run on past the bound of a rail (a soil pressure next to nothing, a
    // required extent out of all measure) make no rails.
    if (wall.FWandRechts.FAnkerAnzahl > kMaxStudRows || wall.FWandLinks.FAnkerAnzahl > kMaxStudRows) {
        wall.FResultKind = rkPZWLeistenZuLang;
        return;
    }
    VerlegeSchienen(aRun);
}

// The inner section is the same for all candidates and is checked once, ahead of the loop. The
// running section is cleared for each candidate so that nothing from the previous one's outer
// section shows through.
void TPZWCalcUS::CalcStuetze(TRunUS& aRun) const {
    CheckInnerSection(aRun);
    for (const auto& item : *aRun.FResultList) {
        aRun.FCurResult = item.get();
        aRun.FCurCalcResultSection.Clear();
        if (aRun.FCurResult->FResultKind != rkPZWErforderlich) continue;
        CalcStuetzeCandidate(aRun);
    }
}

void TPZWCalcUS::CalcStuetzeCandidate(TRunUS& aRun) const {
    // The short circuit matters: the rail length search needs the rail count, first stud and
    // spacing that the layout check fixes. Whichever step fails has set the result kind already.
    if (!CheckLayoutColumn(aRun) || !FindRailLength(aRun)) return;
    // Combines concrete and stud shares, each with its own resistance factor. Only now is the
    // spacing that GetVs divides by final.
    CurColumn(aRun).SetPhi_v_WithStudrails(GetPhiC() * GetVcWithStudrails(aRun) + GetPhiS() * GetVs(aRun));
    VerlegeSchienen(aRun);
}

// A height failure thus gives way to "not required" or "not possible" but not to "required".
// Candidates that keep it are then passed over by the candidate loops.
void TPZWCalcUS::SetSectionKind(TCalcResultUS& aItem, TResultKind aKind) {
    // A stud height the product cannot make keeps its verdict where studs are needed.
    const bool heightFailed =
        aItem.FResultKind == rkPZWAnkerlaengeZuKlein || aItem.FResultKind == rkPZWAnkerlaengeZuGross;
    if (!(heightFailed && aKind == rkPZWErforderlich)) aItem.FResultKind = aKind;
}

// Diagonally opposite corners share one flag, as do wall corners; the other two corners are
// covered by IsLinksObenFlag.
bool TPZWCalcUS::IsLinksUntenFlag() const {
    const TStuetzeUS& s = Stuetze();
    return s.IsEckeLinksUnten() || s.IsEckeRechtsOben() || s.IsWandecke();
}

bool TPZWCalcUS::IsLinksObenFlag() const {
    const TStuetzeUS& s = Stuetze();
    return s.IsEckeLinksOben() || s.IsEckeRechtsUnten();
}

// Expects FNachweisSchnitt to hold a fresh inner or outer section. The openings are cut out before
// measuring, so perimeter, centroid and stiffness are those of the remaining part.
void TPZWCalcUS::CutAndMeasure(TRunUS& aRun) const {
    aRun.FNachweisSchnitt.IntersectGaps(Aussparungen(), NoSteelHead(), false, Stuetze().IsWandecke());
    aRun.FCurCalcResultSection.GeometrieKennwerte =
        aRun.FNachweisSchnitt.calcGeometrieKennwerte(aRun.FNutzhoehe, IsLinksUntenFlag(), IsLinksObenFlag());
}

// Judges the section next to the column without studs and hands section and verdict to every
// candidate.
void TPZWCalcUS::CheckInnerSection(TRunUS& aRun) const {
    aRun.FCurCalcResultSection.Clear();
    aRun.FNachweisSchnitt.InitRundschnittInnen(Stuetze(), Beton());
    CutAndMeasure(aRun);
    TCalcResultSection& s = aRun.FCurCalcResultSection;
    s.FA_c = s.GeometrieKennwerte.Laenge * aRun.FNutzhoehe;
    TResultKind kind = rkPZWNichtMoeglich;
    // A perimeter of zero leaves the verdict at "not possible" and skips the stress calculation,
    // which divides by that length.
    if (s.GeometrieKennwerte.Laenge != 0.0) {
        s.FPhi_v_ConcreteOnly = GetPhiC() * GetVc(aRun);
        s.FPhi_v_UpperLimit = GetPhiC() * GetVnMax(aRun);
        const double v_u = CalcShearStress(aRun);
        // Sufficient concrete is tested first, then the upper limit; what lies between needs
        // studs. An infinite stress, returned for a moment the section cannot carry, ends in "not
        // possible".
        if (IsConcreteSufficient(v_u, s.FPhi_v_ConcreteOnly))
            kind = rkPZWNichtErforderlich;
        else if (v_u > s.FPhi_v_UpperLimit)
            kind = rkPZWNichtMoeglich;
        else
            kind = rkPZWErforderlich;
    }
    for (const auto& item : *aRun.FResultList) {
        SetSectionKind(*item, kind);
        // Each candidate keeps its own copy, because the outer section search overwrites the
        // running section while the spacing rules still need the inner perimeter and stress.
        static_cast<TCalcResultUS_Stuetze&>(*item).FInnerSection = s;
    }
}

// Treats the shear stress as a plane ax * x + ay * y + offset over the section and looks for its
// extreme values. The plane comes from the vertical load and the moments about the principal axes
// through the section's centroid. Stores the intermediate values in the running section and
// returns the governing stress in N/mm^2.
double TPZWCalcUS::CalcShearStress(TRunUS& aRun) const {
    TCalcResultSection& r = aRun.FCurCalcResultSection;
    const TRundschnittUS_SI& schnitt = aRun.FNachweisSchnitt;
    const TGeometrieKennwerteUS& k = r.GeometrieKennwerte;
    const TLoadUS& load = Load();
    double V = load.FV_u.GetValueIn(fu_N);
    // On a foundation the soil pressure under the section's bounding rectangle relieves the load.
    // Evaluating the plane 1 * x gives the lowest and highest x, hence the width. With 600 x 800
    // mm and 0.2 N/mm^2 the relief is 96000 N; the load is held at zero if the relief exceeds it.
    if (!Beton().IsElevatedSlab()) {
        double lo = 0.0, hi = 0.0, x = 0.0, y = 0.0;
        schnitt.CalcMassgebendePunkte(1.0, 0.0, 0.0, lo, hi);
        x = hi - lo;
        schnitt.CalcMassgebendePunkte(0.0, 1.0, 0.0, lo, hi);
        y = hi - lo;
        V = std::max(0.0, V - load.FSigma_u.GetValueIn(su_N_mm2) * x * y);
    }
    const double c = std::cos(k.Theta), s = std::sin(k.Theta);
    // The moments pass through single precision, which keeps about seven digits. Dropping the cast
    // would shift results slightly, enough to matter for a case right on a limit.
    const double Mux = static_cast<float>(load.FM_ux.GetValueIn(mu_Nmm));
    const double Muy = static_cast<float>(load.FM_uy.GetValueIn(mu_Nmm));
    // Turns the moments by Theta into the principal axes. The values stored below are those before
    // the shift to the centroid, in kN and N m.
    double M1 = c * Mux + s * Muy;
    double M2 = -s * Mux + c * Muy;
    r.FV_u_NaturalAxis = r.FV_u_PrincipalAxis = V / 1000.0;
    r.FM_ux_NaturalAxis = Mux / 1000.0;
    r.FM_uy_NaturalAxis = Muy / 1000.0;
    r.FM_u1_PrincipalAxis = M1 / 1000.0;
    r.FM_u2_PrincipalAxis = M2 / 1000.0;
    // Vector from the section's centroid to the origin, where the load acts, then turned into the
    // principal axes. It is nonzero when the section is not symmetric about the origin, as at an
    // edge or beside an opening.
    const double t = -k.S.x, u = -k.S.y;
    const double e1 = c * t + s * u, e2 = -s * t + c * u;
    r.Fe_1_PrincipalAxis = e1;
    r.Fe_2_PrincipalAxis = e2;
    // Moves the moments from the origin to the centroid, so that the direct stress and the moment
    // stresses can simply be added.
    M1 -= V * e2;
    M2 += V * e1;
    const TGammaV gamma = GammaVOfSupport(Stuetze(), k.Theta, k.L1, k.L2);
    const double g1v = gamma.g1, g2v = gamma.g2;
    r.FGamma_Ny1 = g1v;
    r.FGamma_Ny2 = g2v;
    // A moment on a section without bending stiffness about its axis cannot be carried.
    const auto gradient = [](double aGamma, double aMoment, double aJ) {
        // A zero moment returns before the division, so a section without stiffness about that
        // axis still works as long as it carries no moment there.
        const double m = aGamma * aMoment;
        if (m == 0.0) return 0.0;
        return aJ > 0.0 ? m / aJ : std::numeric_limits<double>::infinity();
    };
    // The indices cross on purpose: a moment about axis 2 makes the stress vary along axis 1 and
    // uses J2, and one about axis 1 varies it along axis 2 with the opposite sign.
    const double g1 = gradient(g2v, M2, k.J2);
    const double g2 = -gradient(g1v, M1, k.J1);
    // Infinity exceeds any finite resistance: the inner check then reports "not possible" and the
    // outer search goes on to the next row. No governing point is stored.
    if (!std::isfinite(g1) || !std::isfinite(g2)) {
        r.FBemessungslast = std::numeric_limits<double>::infinity();
        return r.FBemessungslast;
    }
    // Turns the gradient back to the global axes, in which the section's points are given.
    const double ax = c * g1 - s * g2, ay = s * g1 + c * g2;
    // Chosen so that the plane has exactly the value V / (d * b0) at the centroid; the gradient
    // terms cancel there.
    const double offset = V / aRun.FNutzhoehe / k.Laenge - ax * k.S.x - ay * k.S.y;
    double lo = 0.0, hi = 0.0;
    TPoint3D plo, phi;
    schnitt.CalcMassgebendePunkte(ax, ay, offset, lo, hi, plo, phi);
    // The larger magnitude governs whatever its sign, and the point belonging to it is recorded.
    // On a tie the low point is taken.
    if (std::fabs(hi) > std::fabs(lo)) {
        r.FBemessungslast = std::fabs(hi);
        r.Fx = phi.x;
        r.Fy = phi.y;
    } else {
        r.FBemessungslast = std::fabs(lo);
        r.Fx = plo.x;
        r.Fy = plo.y;
    }
    return r.FBemessungslast;
}

// All three checks run even if an early one fails, so the candidate reports every limit. Their
// order counts: the spacing check starts from the rail count set first and may raise it.
bool TPZWCalcUS::CheckLayoutColumn(TRunUS& aRun) const {
    const bool rails = CheckRailCount(aRun);
    const bool first = CheckFirstStud(aRun);
    const bool spacing = CheckStudSpacing(aRun);
    if (rails && first && spacing) return true;
    aRun.FCurResult->FResultKind = rkPZWKeineLeistenanordnung;
    return false;
}

bool TPZWCalcUS::CheckRailCount(TRunUS& aRun) const {
    TCalcResultUS& c = *aRun.FCurResult;
    TVerlegeabschnittUSList& layout = aRun.FVerlegeabschnittUSList;
    // Neighbouring rails may lie at most 2 d apart; the layout call below uses the same bound,
    // with twice the rail width as the least distance.
    c.FMaxLeistenAbstand = 2.0 * aRun.FNutzhoehe;
    const double b = c.LeistenbreiteMM();
    layout.ResetRailCounts(b, 2.0 * b, 2.0 * aRun.FNutzhoehe, Beton().FBetondeckungOben.GetValueIn(lu_mm));
    c.FAnzahlLeistenMin = layout.FMinAnzahlRails;
    c.FAnzahlLeistenMax = layout.FMaxAnzahlRails;
    // Automatic mode starts from the fewest rails allowed, and CheckStudSpacing adds more if
    // needed. A given number is left alone and only tested against the bounds.
    if (aRun.FResultList->FAutomatic_mA) c.FAnzahlLeisten = c.FAnzahlLeistenMin;
    return InRange(c.FAnzahlLeisten, c.FAnzahlLeistenMin, c.FAnzahlLeistenMax, 1e-6);
}

// Automatic mode takes the largest allowed distance, rounded to the raster; a given distance is
// kept and must not exceed the maximum.
bool TPZWCalcUS::CheckFirstStud(TRunUS& aRun) const {
    TCalcResultUS& c = *aRun.FCurResult;
    c.FMaxErsterAnker = GetMaxErsterAnker(aRun);
    c.FMinErsterAnker = 0.35 * aRun.FNutzhoehe;
    if (aRun.FResultList->FAutomatic_s0) c.FErsterAnker = RoundToRasterAbstand(aRun, c.FMaxErsterAnker);
    return c.FErsterAnker <= c.FMaxErsterAnker;
}

bool TPZWCalcUS::CheckStudSpacing(TRunUS& aRun) const {
    TCalcResultUS& c = *aRun.FCurResult;
    // Each repeat adds a rail, up to the most the layout takes.
    for (int round = 0; round < kMaxRailRounds; ++round) {
        // The spacing is bounded both by the detailing rule and by the strength needed. Both are
        // taken anew in each round, since the rail count may have changed.
        c.FMaxAnkerabstand = std::min(GetMaxAnkerabstand(aRun), GetRequiredSpacing(aRun));
        if (aRun.FResultList->FAutomatic_sw) c.FAnkerAbstand = RoundToRasterAbstand(aRun, c.FMaxAnkerabstand);
        // Rails are added only while the studs would stand too close, the count is automatic and
        // the layout has room. Otherwise the loop ends and the range test below decides.
        if (c.FAnkerAbstand < c.FMinAnkerabstand && aRun.FResultList->FAutomatic_mA &&
            c.FAnzahlLeisten < c.FAnzahlLeistenMax) {
            ++c.FAnzahlLeisten;
            // Raises the reported minimum too, because fewer rails have just proved insufficient.
            c.FAnzahlLeistenMin = c.FAnzahlLeisten;
            continue;
        }
        break;
    }
    return InRange(c.FAnkerAbstand, c.FMinAnkerabstand, c.FMaxAnkerabstand, 1e-6);
}

// Largest spacing at which the studs cover the stress the concrete leaves over. With a row force
// of 600000 N, b0 = 2000 mm, a factor of 0.75 and an excess of 1.5 N/mm^2 it is 0.75 * 300 / 1.5 =
// 150 mm.
double TPZWCalcUS::GetRequiredSpacing(const TRunUS& aRun) const {
    const TCalcResultUS_Stuetze& c = CurColumn(aRun);
    const double b0 = c.FInnerSection.GeometrieKennwerte.Laenge;
    const double e = c.FInnerSection.FBemessungslast - GetPhiC() * GetVcWithStudrails(aRun);
    // Without an excess the strength sets no limit, and only the minimum steel rules below can
    // still tighten the spacing.
    double s = e > 0.0 ? GetPhiS() * (c.NrkGesamt() / b0) / e : kMaxDouble;
    if (IsSeismic()) s = std::min(s, (c.NrkGesamt() / b0) / GetVsMinSeismic(aRun));
    // A minimum of 0 means the code has none; testing for it also avoids a division by zero.
    if (const double vsMin = GetVsMin(aRun); vsMin > 0.0) s = std::min(s, (c.NrkGesamt() / b0) / vsMin);
    return s;
}

double TPZWCalcUS::GetVsMin(const TRunUS& /*aRun*/) const {
    return 0.0;
}

// Lengthens the rails row by row until the concrete alone carries the shear at the section beyond
// the last stud, or until a length or layout limit stops it.
bool TPZWCalcUS::FindRailLength(TRunUS& aRun) const {
    TCalcResultUS& c = *aRun.FCurResult;
    TVerlegeabschnittUSList& layout = aRun.FVerlegeabschnittUSList;
    const double w = c.LeistenbreiteMM();
    const double s0 = c.FErsterAnker, s = c.FAnkerAbstand;
    // The rails grow by one spacing a row and stop past 10 h; without a spacing they never get
    // there and count as too long at once.
    TResultKind kind = s > 0.0 ? rkNichtBerechnet : rkPZWLeistenZuLang;
    int n = 1;
    double Ls = 0.0, La = 0.0;
    while (kind == rkNichtBerechnet) {
        if (n > kMaxStudRows) {
            kind = rkPZWLeistenZuLang;
            break;
        }
        // Ls reaches from the column face to the last stud, La adds the same s0 as overhang behind
        // it. With s0 = 75 and s = 100 the first round gives Ls = 175 and La = 250.
        Ls = s0 + n * s;
        La = 2.0 * s0 + n * s;
        // From here n is the number of studs on the rail: one spacing means two studs. The value
        // stored after the loop relies on this.
        ++n;
        // Under seismic load the studs themselves reach 4 h from the face, not just the rail.
        if (CompareValue(Ls, aRun.FMinSchienenLaenge) < 0) continue;
        // The room for rails is asked again for each length, as the largest possible count can
        // change with La. A count that no longer fits ends the search as "too long".
        layout.UpdateRailCounts(La);
        c.FAnzahlLeistenMax = layout.FMaxAnzahlRails;
        if (La > aRun.FMaxSchienenLaenge || c.FAnzahlLeisten > c.FAnzahlLeistenMax)
            kind = rkPZWLeistenZuLang;
        else
            kind = CheckOuterSection(aRun, Ls, w);
    }
    c.FResultKind = kind;
    if (kind != rkPZWErforderlich) return false;
    c.FAnzahlAnker = n;
    c.FLeistenLaengeLs = Ls;
    c.FLeistenLaengeLa = La;
    // The outer section lies half an effective depth beyond the last stud.
    c.FBereichAussen = Ls + 0.5 * aRun.FNutzhoehe;
    return true;
}

// Tests one trial length. "Not calculated" tells FindRailLength to add another row; "required"
// ends the search with success, and "not possible" ends it because openings or edges leave no
// section.
TResultKind TPZWCalcUS::CheckOuterSection(TRunUS& aRun, double aLs_MM, double aBr_MM) const {
    TCalcResultUS_Stuetze& c = CurColumn(aRun);
    // The rails must be laid out first, since the outer section is built around their ends.
    aRun.FVerlegeabschnittUSList.VerlegeSchienenAnzahl(c.FAnzahlLeisten);
    aRun.FNachweisSchnitt.InitRundschnittAussen(Stuetze(), Beton(), aRun.FVerlegeabschnittUSList, aLs_MM,
                                                aBr_MM);
    CutAndMeasure(aRun);
    TCalcResultSection& s = aRun.FCurCalcResultSection;
    if (s.GeometrieKennwerte.Laenge == 0.0) return rkPZWNichtMoeglich;
    const double v_u = CalcShearStress(aRun);
    s.FPhi_v_ConcreteOnly = GetPhiC() * GetVcOuter(aRun);
    if (v_u > s.FPhi_v_ConcreteOnly) return rkNichtBerechnet;
    s.FA_c = s.GeometrieKennwerte.Laenge * aRun.FNutzhoehe;
    // Stored only for the length that passes, so failed trials leave no trace in the candidate.
    c.FOuterSection = s;
    return rkPZWErforderlich;
}

// ---- continuous walls ----

double TPZWCalcUS::WandBreite() const {
    // Length of wall over which the stud force of a row is spread to compare it with loads per
    // unit length.
    return Stuetze().FB.GetValueIn(lu_mm);
}

// Gives one side the same three-way verdict as a column section, here with forces per length in
// N/mm instead of stresses.
void TPZWCalcUS::CheckWallSide(TCalcResultWand& aSide, double aBemessungslast, double aLsErf,
                               double aPhiConcreteOnly, double aPhiUpperLimit) const {
    aSide.FBemessungslast = aBemessungslast;
    aSide.FLeistenlaengeLsErf = aLsErf;
    aSide.FPhi_v_ConcreteOnly = aPhiConcreteOnly;
    aSide.FPhi_v_UpperLimit = aPhiUpperLimit;
    if (IsConcreteSufficient(aBemessungslast, aPhiConcreteOnly))
        aSide.FResultKind = rkPZWNichtErforderlich;
    else if (aBemessungslast > aPhiUpperLimit)
        aSide.FResultKind = rkPZWNichtMoeglich;
    else
        aSide.FResultKind = rkPZWErforderlich;
}

void TPZWCalcUS::CheckWallShear(TRunUS& aRun, TCalcResultWand& aRight, TCalcResultWand& aLeft) const {
    aRight.Clear();
    aLeft.Clear();
    const TLoadUS& load = Load();
    const double phiC = GetPhiC() * GetVcWall(aRun), phiMax = GetPhiC() * GetVnMaxWall(aRun);
    CheckWallSide(aRight, load.Fv_ur.GetValueIn(llu_N_mm), load.Fl_Sr.GetValueIn(lu_mm), phiC, phiMax);
    TResultKind kind = aRight.FResultKind;
    // Only a wall with slab on both sides has a left side to check; otherwise it stays cleared.
    // The worse side decides: "not possible" wins outright, and a left side needing studs lifts a
    // right side that needs none to "required".
    if (Stuetze().FTyp == stWandZweiseitig) {
        CheckWallSide(aLeft, load.Fv_ul.GetValueIn(llu_N_mm), load.Fl_Sl.GetValueIn(lu_mm), phiC, phiMax);
        if (aLeft.FResultKind == rkPZWNichtMoeglich) kind = rkPZWNichtMoeglich;
        if (aLeft.FResultKind == rkPZWErforderlich && kind == rkPZWNichtErforderlich)
            kind = rkPZWErforderlich;
    }
    // On a foundation without soil pressure the studs could never end.
    if (kind == rkPZWErforderlich && !Beton().IsElevatedSlab() && load.FSigma_u.GetValueIn(su_N_mm2) == 0.0)
        kind = rkPZWLeistenZuLang;
    // Every candidate reports both sides' loads and resistances; the candidates that get studs
    // complete them later.
    for (const auto& item : *aRun.FResultList) {
        SetSectionKind(*item, kind);
        auto& wall = static_cast<TCalcResultUS_Wand&>(*item);
        wall.FWandRechts = aRight;
        wall.FWandLinks = aLeft;
    }
}

bool TPZWCalcUS::CheckLayoutWall(TRunUS& aRun, const TCalcResultWand& aRight, const TCalcResultWand& aLeft,
                                 TCalcResultWand& aNewLeft, TCalcResultWand& aNewRight) const {
    const bool rails = CheckRailCount(aRun);
    const bool first = CheckFirstStud(aRun);
    const bool spacing = CheckWallStudSpacing(aRun, aRight, aLeft, aNewLeft, aNewRight);
    if (rails && first && spacing) return true;
    aRun.FCurResult->FResultKind = rkPZWKeineLeistenanordnung;
    return false;
}

// Finds the spacing for one side and merges it into the candidate. A side without need of studs is
// copied and passes, leaving the candidate's spacing untouched.
bool TPZWCalcUS::CheckWallSideSpacing(TRunUS& aRun, const TCalcResultWand& aSide, double aSMax,
                                      TCalcResultWand& aNew) const {
    TCalcResultUS& c = *aRun.FCurResult;
    aNew = aSide;
    if (aSide.FResultKind != rkPZWErforderlich) return true;
    const double sreq = GetRequiredWallSpacing(aRun, aSide);
    const double smax = GetMaxWallSideSpacing(aRun, aSide, aSMax);
    const double limit = std::min(smax, sreq);
    // Each side keeps its own spacing, later used for its stud count and length.
    aNew.FAnkerAbstand =
        aRun.FResultList->FAutomatic_sw ? RoundToRasterAbstand(aRun, limit) : c.FAnkerAbstand;
    const bool ok = c.FMinAnkerabstand <= aNew.FAnkerAbstand && aNew.FAnkerAbstand <= limit;
    if (!ok) aNew.FResultKind = rkPZWNichtMoeglich;
    // The candidate shows the tighter of both sides: if the right allows 150 mm and the left 120
    // mm, it ends with 120 mm.
    c.FMaxAnkerabstand = std::min({smax, sreq, c.FMaxAnkerabstand});
    c.FAnkerAbstand = std::min(aNew.FAnkerAbstand, c.FAnkerAbstand);
    return ok;
}

double TPZWCalcUS::GetMaxWallSideSpacing(const TRunUS&, const TCalcResultWand&, double aSMax) const {
    return aSMax;
}

bool TPZWCalcUS::CheckWallStudSpacing(TRunUS& aRun, const TCalcResultWand& aRight,
                                      const TCalcResultWand& aLeft, TCalcResultWand& aNewLeft,
                                      TCalcResultWand& aNewRight) const {
    TCalcResultUS& c = *aRun.FCurResult;
    // The side checks overwrite the candidate's spacing with the smaller value, so a given spacing
    // is saved here and restored at the start of each round.
    const double fixed = c.FAnkerAbstand;
    // Each repeat adds a rail, up to the most the layout takes.
    bool ok = false;
    for (int round = 0; round < kMaxRailRounds; ++round) {
        const double smax = GetMaxAnkerabstand(aRun);
        c.FMaxAnkerabstand = smax;
        // In automatic mode the huge start value lets the minimum in CheckWallSideSpacing take
        // over the first side's spacing.
        c.FAnkerAbstand = aRun.FResultList->FAutomatic_sw ? kMaxDouble : fixed;
        ok = CheckWallSideSpacing(aRun, aRight, smax, aNewRight);
        // The left side is skipped once the right has failed. Its result may then be out of date,
        // which does no harm because the caller drops both sides on failure.
        if (ok) ok = CheckWallSideSpacing(aRun, aLeft, smax, aNewLeft);
        if (c.FAnkerAbstand < c.FMinAnkerabstand && aRun.FResultList->FAutomatic_mA &&
            c.FAnzahlLeisten < c.FAnzahlLeistenMax) {
            ++c.FAnzahlLeisten;
            c.FAnzahlLeistenMin = c.FAnzahlLeisten;
            continue;
        }
        break;
    }
    return ok;
}

double TPZWCalcUS::GetRequiredWallSpacing(const TRunUS& aRun, const TCalcResultWand& aSide) const {
    const double B = WandBreite();
    // Without a wall length nothing can be spread; the returned 0 avoids the division and cannot
    // meet a positive minimum spacing.
    if (B <= 0.0) return 0.0;
    // Loads here are forces per length, so the effective depth enters the numerator. With 300 N/mm
    // of stud force, a factor of 0.75, d = 200 mm and an excess of 300 N/mm the spacing is 0.75 *
    // 300 * 200 / 300 = 150 mm.
    const double a = aSide.FBemessungslast - aSide.FPhi_v_ConcreteOnly;
    const double perLength = aRun.FCurResult->NrkGesamt() / B;
    double s = a > 0.0 ? GetPhiS() * perLength * aRun.FNutzhoehe / a : kMaxDouble;
    if (IsSeismic()) s = std::min(s, perLength / GetVsMinSeismic(aRun));
    return s;
}

// Fills in the final values of a side from its spacing: stud resistance, required extent, stud
// count and rail length. A side without need of studs is only copied.
void TPZWCalcUS::CompleteWallSide(const TRunUS& aRun, const TCalcResultWand& aSrc,
                                  TCalcResultWand& aDest) const {
    aDest = aSrc;
    if (aSrc.FResultKind != rkPZWErforderlich) return;
    const TCalcResultUS& c = *aRun.FCurResult;
    const double d = aRun.FNutzhoehe;
    const double s = aDest.FAnkerAbstand;
    aDest.FErsterAnker = c.FErsterAnker;
    // The relation of GetRequiredWallSpacing solved for the force: 150 mm spacing in the example
    // there gives back 300 N/mm.
    aDest.FPhi_v_WithStudrails = c.NrkGesamt() * GetPhiS() * d / WandBreite() / s;
    // On a foundation the soil pressure takes up the excess with growing distance: 100 N/mm over
    // 0.2 N/mm^2 is 500 mm, plus d = 200 mm gives 700 mm. On an elevated slab the extent from the
    // load input stands.
    const double sigma = Load().FSigma_u.GetValueIn(su_N_mm2);
    if (!Beton().IsElevatedSlab() && sigma > 0.0)
        aDest.FLeistenlaengeLsErf = (aDest.FBemessungslast - aDest.FPhi_v_ConcreteOnly) / sigma + d;
    // A needed length of NaN or below zero (from undefined stored values) asks for no stud row;
    // the count never goes below zero, so the row arithmetic below cannot overflow.
    aDest.FAnkerAnzahl = std::max(0, CeilToInt(CeilRatio(aDest.FLeistenlaengeLsErf / s)));
    // Captures by reference, so it follows the count as it changes. An extent of 700 mm at 150 mm
    // spacing needs 5 studs; with a first stud at 75 mm the rail is 150 + 4 * 150 = 750 mm long.
    const auto length = [&] { return 2.0 * aDest.FErsterAnker + (aDest.FAnkerAnzahl - 1.0) * s; };
    aDest.FLeistenlaengeLa = length();
    // The minimum rail length is reached after at most FMinSchienenLaenge / s more studs.
    while (aDest.FLeistenlaengeLa < aRun.FMinSchienenLaenge && aDest.FAnkerAnzahl < kMaxStudRows) {
        ++aDest.FAnkerAnzahl;
        aDest.FLeistenlaengeLa = length();
    }
}

// ---- ACI 318-11 ----

double TPZWCalcACI::GetVcBeta(const TRunUS& aRun) const {
    return GetVcBetaACI(GetBetaC(), aRun.FLambda, aRun.FWunzelFc);
}

double TPZWCalcACI::GetVcAlpha(const TRunUS& aRun) const {
    return GetVcAlphaACI(GetAlphaS(), aRun.FNutzhoehe, SectionLength(aRun), aRun.FLambda, aRun.FWunzelFc);
}

double TPZWCalcACI::GetVcLimit(const TRunUS& aRun) const {
    return GetVcLimitACI(aRun.FLambda, aRun.FWunzelFc);
}

double TPZWCalcACI::GetVnMax(const TRunUS& aRun) const {
    return GetVnMaxACI(aRun.FLambda, aRun.FWunzelFc);
}

double TPZWCalcACI::GetVnMaxWall(const TRunUS& aRun) const {
    // Builds on GetVcWall, which the SI and US variants supply separately, so a change there moves
    // this upper limit too.
    return GetVnMaxWallACI(GetVcWall(aRun), aRun.FWunzelFc, aRun.FNutzhoehe);
}

double TPZWCalcACI::GetVcOuter(const TRunUS& aRun) const {
    return GetVcOuterACI(aRun.FLambda, aRun.FWunzelFc);
}

// ACI allows the first stud up to a factor of 0.5 on the effective depth, against 0.4 in the base
// class.
double TPZWCalcACI::GetMaxErsterAnker(const TRunUS& aRun) const {
    return GetMaxErsterAnkerUS(0.5, aRun.FNutzhoehe, Stuetze().IsRund());
}

double TPZWCalcACI::GetVsMin(const TRunUS& aRun) const {
    // Least stud stress wherever studs are used: a concrete strength of 36 N/mm^2 gives 6 / 6 = 1
    // N/mm^2. GetRequiredSpacing turns it into a further bound on the spacing.
    return aRun.FWunzelFc / 6.0;
}

double TPZWCalcACI::GetMaxAnkerabstand(const TRunUS& aRun) const {
    return MaxAnkerabstandFor(aRun, 0.5);
}

double TPZWCalcACI::GetMaxWallSideSpacing(const TRunUS& aRun, const TCalcResultWand& aSide,
                                          double aSMax) const {
    const double vs = (aSide.FBemessungslast - aSide.FPhi_v_ConcreteOnly) / GetPhiS();
    // Heavily loaded sides get half the spacing. For a root strength of 6 and d = 200 mm the
    // threshold is 6 * 200 / 3 = 400 N/mm of force to be carried by the studs.
    return vs > aRun.FWunzelFc * aRun.FNutzhoehe / 3.0 ? aSMax / 2.0 : aSMax;
}

bool TPZWCalcACI::IsVcPrestressedApplicable() const {
    const TStuetzeUS& s = Stuetze();
    // Walls do not get the prestressed value; GetVc then keeps the ordinary minimum.
    if (s.IsWandende() || s.IsWandecke() || s.IsWandDurchgehend()) return false;
    // Every slab edge the position knows lies at least 4 h from the column faces.
    const double limit = 4.0 * Plattendicke();
    // With h = 200 mm the column must stand at least 800 mm from a known edge. The negated
    // comparison also turns down an undefined (NaN) distance.
    if ((s.IsRandLinks() || s.IsRandRechts()) && !(s.FRandA.GetValueIn(lu_mm) >= limit)) return false;
    if ((s.IsRandOben() || s.IsRandUnten()) && !(s.FRandB.GetValueIn(lu_mm) >= limit)) return false;
    // Below the least precompression the slab is taken as not prestressed.
    return Beton().FPrestress.GetValueIn(su_N_mm2) >= GetFpcMin();
}

// Caps the precompression that may enter the resistance; the SI variant passes 3.5 N/mm^2, the US
// variant 500 psi.
double TPZWCalcACI::GetFpc(double aLimit) const {
    return std::min(Beton().FPrestress.GetValueIn(su_N_mm2), aLimit);
}

double TPZWCalcACI_SI::GetVcPrestressed(const TRunUS& aRun) const {
    return GetVcPrestressedACI(GetAlphaS(), aRun.FNutzhoehe, SectionLength(aRun), GetFpc(3.5), aRun.FLambda,
                               aRun.FWunzelFc, 0.29, 5.8);
}

double TPZWCalcACI_SI::GetVcWall(const TRunUS& aRun) const {
    return GetVcWallACI(aRun.FNutzhoehe, aRun.FLambda, aRun.FWunzelFc, PsiToMPa(1200.0));
}

double TPZWCalcACI_US::GetVcPrestressed(const TRunUS& aRun) const {
    // The factor 3.5 / 12 belongs to the twelvefold root that InitWunzelFc stores in this class;
    // change the two together.
    return GetVcPrestressedACI(GetAlphaS(), aRun.FNutzhoehe, SectionLength(aRun), GetFpc(PsiToMPa(500.0)),
                               aRun.FLambda, aRun.FWunzelFc, 3.5 / 12.0, PsiToMPa(840.0));
}

double TPZWCalcACI_US::GetVcWall(const TRunUS& aRun) const {
    return GetVcWallACI(aRun.FNutzhoehe, aRun.FLambda, aRun.FWunzelFc, 25.0 / 3.0);
}

double TPZWCalcACI_US::GetFpcMin() const {
    // 125 psi is about 0.86 N/mm^2.
    return PsiToMPa(125.0);
}

void TPZWCalcACI_US::InitWunzelFc(TRunUS& aRun) const {
    // Takes the root in psi, as the US rules are written, and includes a factor of 12 so that the
    // result is close to the metric root. For 4000 psi, 12 * 63.25 = 759 psi or 5.23 N/mm^2,
    // against 5.25 for the root of 27.6 N/mm^2. The shared formulas can therefore use either.
    aRun.FWunzelFc = PsiToMPa(12.0 * std::sqrt(Beton().ConcreteStregth(su_psi)));
}

void TPZWCalcACI_US::InitRasterAbstand(TRunUS& aRun) const {
    // 1/8 in, or 3.175 mm; lengths stay in mm throughout the calculation.
    aRun.FRasterAbstand = kUsInchMM / 8.0;
}

// ---- CSA A23.3-04 ----

double TPZWCalcCSA::GetVcBeta(const TRunUS& aRun) const {
    // Unlike the ACI terms for aspect ratio and upper bound, the CSA ones also take the effective
    // depth.
    return GetVcBetaCSA(GetBetaC(), aRun.FLambda, aRun.FWunzelFc, aRun.FNutzhoehe);
}

double TPZWCalcCSA::GetVcAlpha(const TRunUS& aRun) const {
    return GetVcAlphaCSA(GetAlphaS(), aRun.FNutzhoehe, SectionLength(aRun), aRun.FLambda, aRun.FWunzelFc);
}

double TPZWCalcCSA::GetVcLimit(const TRunUS& aRun) const {
    return GetVcLimitCSA(aRun.FLambda, aRun.FWunzelFc, aRun.FNutzhoehe);
}

double TPZWCalcCSA::GetVcPrestressed(const TRunUS& aRun) const {
    // The full precompression is passed on without a cap, along with the concrete resistance
    // factor, which the ACI counterpart does not take.
    return GetVcPrestressedCSA(GetAlphaS(), aRun.FNutzhoehe, SectionLength(aRun),
                               Beton().FPrestress.GetValueIn(su_N_mm2), GetPhiC(), aRun.FLambda,
                               aRun.FWunzelFc);
}

double TPZWCalcCSA::GetVnMax(const TRunUS& aRun) const {
    return GetVnMaxCSA(aRun.FLambda, aRun.FWunzelFc);
}

double TPZWCalcCSA::GetVcWall(const TRunUS& aRun) const {
    return GetVcWallCSA(aRun.FNutzhoehe, Plattendicke(), aRun.FLambda, aRun.FWunzelFc);
}

double TPZWCalcCSA::GetVnMaxWall(const TRunUS& aRun) const {
    return GetVnMaxWallCSA(aRun.FNutzhoehe, Plattendicke(), aRun.FWunzelFc);
}

double TPZWCalcCSA::GetVcOuter(const TRunUS& aRun) const {
    return GetVcOuterCSA(aRun.FLambda, aRun.FWunzelFc);
}

double TPZWCalcCSA::GetMaxAnkerabstand(const TRunUS& aRun) const {
    // Same procedure as ACI with a stress factor of 0.56 instead of 0.5.
    return MaxAnkerabstandFor(aRun, 0.56);
}

double TPZWCalcCSA::GetMaxWallSideSpacing(const TRunUS& aRun, const TCalcResultWand& aSide,
                                          double aSMax) const {
    // Replaces the ACI halving rule by one that depends on the side's load, slab thickness and
    // concrete strength.
    return GetMaxWallSpacingCSA(aSMax, aSide.FBemessungslast, aRun.FNutzhoehe, Plattendicke(), aRun.FLambda,
                                GetPhiC(), aRun.FWunzelFc);
}

void TPZWCalcCSA_US::InitRasterAbstand(TRunUS& aRun) const {
    aRun.FRasterAbstand = kUsInchMM / 8.0;
}

// ---- factory ----

std::unique_ptr<TCustomPZWCalcUS> MakeCalcUS(const TPZWPosition& aPosition) {
    // Picks the class by design code and unit system; the caller owns the new object.
    switch (aPosition.Bemessungsvorschrift()) {
        case bvACI318_11_US:
            return std::make_unique<TPZWCalcACI_US>();
        case bvACI318_11_SI:
            return std::make_unique<TPZWCalcACI_SI>();
        case bvCSAA23_3_04_US:
            return std::make_unique<TPZWCalcCSA_US>();
        case bvCSAA23_3_04_SI:
            return std::make_unique<TPZWCalcCSA_SI>();
        default:
            // Any other design code yields a null pointer, which the caller has to test before
            // calling Calc.
            return nullptr;
    }
}

}  // namespace pzw
