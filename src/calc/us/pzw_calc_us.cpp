#include "calc/us/pzw_calc_us.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/tolerance.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stahlpilz_info.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"

namespace pzw {

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kInchMM = 25.4;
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
    static const TStahlpilzInfo info;
    return info;
}

}  // namespace

int TCustomPZWCalcUS::Calc(TPZWPosition& /*aPosition*/, TResultListUS& /*aResultList*/) {
    return 0;
}

TPZWCalcUS::TPZWCalcUS() = default;

// ---- position access ----

const TStuetzeUS& TPZWCalcUS::Stuetze() const {
    return dynamic_cast<const TStuetzeUS&>(*FPosition->FStuetze);
}

const TBetonUS& TPZWCalcUS::Beton() const {
    return dynamic_cast<const TBetonUS&>(*FPosition->FBeton);
}

TBetonUS& TPZWCalcUS::Beton() {
    return dynamic_cast<TBetonUS&>(*FPosition->FBeton);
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

TCalcResultUS_Stuetze& TPZWCalcUS::CurColumn() const {
    return static_cast<TCalcResultUS_Stuetze&>(*FCurResult);
}

// ---- shared rules ----

double TPZWCalcUS::RoundToRaster(double aRaster, double aValue) {
    return aRaster * std::floor(aValue / aRaster + 0.001);
}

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

double TPZWCalcUS::GetBetaC() const {
    const TStuetzeUS& s = Stuetze();
    if (s.IsRund()) return 1.0;
    const double a = s.FA.GetValueIn(lu_mm), b = s.FB.GetValueIn(lu_mm);
    const double lo = std::min(a, b);
    return lo > 0.0 ? std::max(a, b) / lo : 1.0;
}

double TPZWCalcUS::GetAnkerhoeheInch() const {
    const TBetonUS& b = Beton();
    return (Plattendicke() - b.FBetondeckungOben.GetValueIn(lu_mm) - b.FBetondeckungUnten.GetValueIn(lu_mm)) /
           kInchMM;
}

bool TPZWCalcUS::IsConcreteSufficient(double aV_u, double aPhi_v_c) const {
    return IsSeismic() ? aV_u <= 0.4 * aPhi_v_c : aV_u <= aPhi_v_c;
}

double TPZWCalcUS::GammaV(double aRatio) {
    return 1.0 - 1.0 / (1.0 + 2.0 / 3.0 * std::sqrt(aRatio));
}

TPZWCalcUS::TFreeEdge TPZWCalcUS::FreeEdgeOf(const TStuetzeUS& aStuetze) {
    // The section of a wall end is left open at the top, where the wall runs on.
    if (aStuetze.IsWandende()) return TFreeEdge::AlongX;
    const bool alongX = aStuetze.IsRandOben() || aStuetze.IsRandUnten();
    const bool alongY = aStuetze.IsRandLinks() || aStuetze.IsRandRechts();
    if (alongX == alongY) return TFreeEdge::None;
    return alongX ? TFreeEdge::AlongX : TFreeEdge::AlongY;
}

TPZWCalcUS::TGammaV TPZWCalcUS::GammaVOfSupport(const TStuetzeUS& aStuetze, double aTheta, double aL1,
                                                double aL2) {
    // ACI 421.1R at an edge: about the axis parallel to the free edge gamma_v = 1 - 1 / (1 + 2/3
    // sqrt(b1/b2 - 0.2)), 0 below b1/b2 = 0.2, b1 the extent across that axis.
    const auto reduced = [](double aRatio) { return aRatio >= 0.2 ? GammaV(aRatio - 0.2) : 0.0; };
    if (aStuetze.IsEcke() || aStuetze.IsWandecke()) return {0.4, reduced(aL1 / aL2)};
    if (aStuetze.IsInnen() && !aStuetze.IsWandende()) return {GammaV(aL2 / aL1), GammaV(aL1 / aL2)};
    const TFreeEdge edge = FreeEdgeOf(aStuetze);
    if (edge == TFreeEdge::None) return {GammaV(aL2 / aL1), GammaV(aL1 / aL2)};
    // The first principal axis is the one parallel to the edge when it lies closer to the edge's
    // direction than the second; otherwise (a tie included) the second is.
    const double alongEdge = std::fabs(edge == TFreeEdge::AlongX ? std::cos(aTheta) : std::sin(aTheta));
    const double acrossEdge = std::fabs(edge == TFreeEdge::AlongX ? std::sin(aTheta) : std::cos(aTheta));
    if (alongEdge > acrossEdge) return {reduced(aL2 / aL1), GammaV(aL1 / aL2)};
    return {GammaV(aL2 / aL1), reduced(aL1 / aL2)};
}

bool TPZWCalcUS::InRange(double aValue, double aMin, double aMax, double aEpsilon) {
    return !(aValue < aMin - aEpsilon || aValue > aMax + aEpsilon);
}

double TPZWCalcUS::GetVc() const {
    const double vc = std::min({GetVcBeta(), GetVcAlpha(), GetVcLimit()});
    if (Beton().FPrestress.GetValueIn(su_N_mm2) != 0.0 && IsVcPrestressedApplicable())
        return std::max(vc, GetVcPrestressed());
    return vc;
}

bool TPZWCalcUS::IsVcPrestressedApplicable() const {
    return true;
}

double TPZWCalcUS::GetVcWithStudrails() const {
    const double v = GetVcStudFactor() * FLambda * FWunzelFc;
    return IsSeismic() ? v / 2.0 : v;
}

double TPZWCalcUS::GetVs() const {
    const TCalcResultUS_Stuetze& c = CurColumn();
    return c.NrkGesamt() / c.FInnerSection.GeometrieKennwerte.Laenge / c.FAnkerAbstand;
}

double TPZWCalcUS::GetMaxErsterAnker() const {
    return 0.4 * FNutzhoehe - (Stuetze().IsRund() ? kInchMM / 4.0 : 0.0);
}

void TPZWCalcUS::InitWunzelFc() {
    FWunzelFc = std::sqrt(Beton().ConcreteStregth(su_N_mm2));
}

void TPZWCalcUS::InitRasterAbstand() {
    FRasterAbstand = 5.0;
}

// ---- the calculation ----

int TPZWCalcUS::Calc(TPZWPosition& aPosition, TResultListUS& aResultList) {
    FError = TCustomPZWCalcUS::Calc(aPosition, aResultList);
    FPosition = &aPosition;
    if (Stuetze().IsWandDurchgehend())
        FResultList = std::make_unique<TCalcResultUSList_Wand>();
    else
        FResultList = std::make_unique<TCalcResultUSList_Stuetze>();
    struct TRelease {
        TPZWCalcUS& calc;
        ~TRelease() {
            calc.FResultList.reset();
            calc.FCurResult = nullptr;
        }
    } release{*this};
    FResultList->InitFromResultList(aResultList);
    InitCalculation();
    if (Stuetze().IsWandDurchgehend()) {
        TCalcResultWand right, left;
        CheckWallShear(right, left);
        for (const auto& item : *FResultList) {
            FCurResult = item.get();
            if (FCurResult->FResultKind != rkPZWErforderlich) continue;
            TCalcResultWand newLeft, newRight;
            if (!CheckLayoutWall(right, left, newLeft, newRight)) continue;
            auto& wall = static_cast<TCalcResultUS_Wand&>(*FCurResult);
            CompleteWallSide(newRight, wall.FWandRechts);
            CompleteWallSide(newLeft, wall.FWandLinks);
            // A side that needs studs but ends without one (no extent l_S given on an elevated
            // slab) has no rail arrangement.
            const auto noStud = [](const TCalcResultWand& aSide) {
                return aSide.FResultKind == rkPZWErforderlich && !(aSide.FAnkerAnzahl >= 1);
            };
            if (noStud(wall.FWandRechts) || noStud(wall.FWandLinks)) {
                FCurResult->FResultKind = rkPZWKeineLeistenanordnung;
                continue;
            }
            // Studs that would run on past the bound of a rail (a soil pressure next to nothing, a
            // required extent out of all measure) make no rails.
            if (wall.FWandRechts.FAnkerAnzahl > kMaxStudRows || wall.FWandLinks.FAnkerAnzahl > kMaxStudRows) {
                FCurResult->FResultKind = rkPZWLeistenZuLang;
                continue;
            }
            FVerlegeabschnittUSList.VerlegeSchienen(FCurResult->FAnzahlLeisten,
                                                    FCurResult->FSchienenStartList);
        }
    } else {
        CheckInnerSection();
        for (const auto& item : *FResultList) {
            FCurResult = item.get();
            FCurCalcResultSection.Clear();
            if (FCurResult->FResultKind != rkPZWErforderlich) continue;
            if (!CheckLayoutColumn() || !FindRailLength()) continue;
            CurColumn().SetPhi_v_WithStudrails(GetPhiC() * GetVcWithStudrails() + GetPhiS() * GetVs());
            FVerlegeabschnittUSList.VerlegeSchienen(FCurResult->FAnzahlLeisten,
                                                    FCurResult->FSchienenStartList);
        }
    }
    FResultList->CopyToResultList(GetLengthUnit());
    return FError;
}

void TPZWCalcUS::InitCalculation() {
    TBetonUS& beton = Beton();
    FNutzhoehe = beton.Nutzhoehe(lu_mm);
    InitWunzelFc();
    InitRasterAbstand();
    FLambda = beton.GetLambda();
    FMaxSchienenLaenge = 10.0 * Plattendicke();
    FMinSchienenLaenge = IsSeismic() ? 4.0 * Plattendicke() : 0.0;
    FVerlegeabschnittUSList.InitAbschnitte(Stuetze());
    FVerlegeabschnittUSList.InitGapLists(&beton.FAussparungen);
    const double height = GetAnkerhoeheInch();
    for (const auto& item : *FResultList) {
        item->SetAnkerhoeheInch(height);
        item->FRasterAnkerAbstand = FRasterAbstand;
        item->FMinAnkerabstand = item->FAssociatedResult->FD_head.GetValueIn(lu_mm) + 0.75 * kInchMM;
    }
}

void TPZWCalcUS::SetSectionKind(TCalcResultUS& aItem, TResultKind aKind) {
    // A stud height the product cannot make keeps its verdict where studs are needed.
    const bool heightFailed =
        aItem.FResultKind == rkPZWAnkerlaengeZuKlein || aItem.FResultKind == rkPZWAnkerlaengeZuGross;
    if (!(heightFailed && aKind == rkPZWErforderlich)) aItem.FResultKind = aKind;
}

bool TPZWCalcUS::IsLinksUntenFlag() const {
    const TStuetzeUS& s = Stuetze();
    return s.IsEckeLinksUnten() || s.IsEckeRechtsOben() || s.IsWandecke();
}

bool TPZWCalcUS::IsLinksObenFlag() const {
    const TStuetzeUS& s = Stuetze();
    return s.IsEckeLinksOben() || s.IsEckeRechtsUnten();
}

void TPZWCalcUS::CutAndMeasure() {
    FNachweisSchnitt.IntersectGaps(Beton().FAussparungen, NoSteelHead(), false, Stuetze().IsWandecke());
    FCurCalcResultSection.GeometrieKennwerte =
        FNachweisSchnitt.calcGeometrieKennwerte(FNutzhoehe, IsLinksUntenFlag(), IsLinksObenFlag());
}

void TPZWCalcUS::CheckInnerSection() {
    FCurCalcResultSection.Clear();
    FNachweisSchnitt.InitRundschnittInnen(Stuetze(), Beton());
    CutAndMeasure();
    TCalcResultSection& s = FCurCalcResultSection;
    s.FA_c = s.GeometrieKennwerte.Laenge * FNutzhoehe;
    TResultKind kind = rkPZWNichtMoeglich;
    if (s.GeometrieKennwerte.Laenge != 0.0) {
        s.FPhi_v_ConcreteOnly = GetPhiC() * GetVc();
        s.FPhi_v_UpperLimit = GetPhiC() * GetVnMax();
        const double v_u = CalcShearStress();
        if (IsConcreteSufficient(v_u, s.FPhi_v_ConcreteOnly))
            kind = rkPZWNichtErforderlich;
        else if (v_u > s.FPhi_v_UpperLimit)
            kind = rkPZWNichtMoeglich;
        else
            kind = rkPZWErforderlich;
    }
    for (const auto& item : *FResultList) {
        SetSectionKind(*item, kind);
        static_cast<TCalcResultUS_Stuetze&>(*item).FInnerSection = s;
    }
}

double TPZWCalcUS::CalcShearStress() {
    TCalcResultSection& r = FCurCalcResultSection;
    const TGeometrieKennwerteUS& k = r.GeometrieKennwerte;
    const TLoadUS& load = Load();
    double V = load.FV_u.GetValueIn(fu_N);
    if (!Beton().IsElevatedSlab()) {
        double lo = 0.0, hi = 0.0, x = 0.0, y = 0.0;
        FNachweisSchnitt.CalcMassgebendePunkte(1.0, 0.0, 0.0, lo, hi);
        x = hi - lo;
        FNachweisSchnitt.CalcMassgebendePunkte(0.0, 1.0, 0.0, lo, hi);
        y = hi - lo;
        V = std::max(0.0, V - load.FSigma_u.GetValueIn(su_N_mm2) * x * y);
    }
    const double c = std::cos(k.Theta), s = std::sin(k.Theta);
    const double Mux = static_cast<float>(load.FM_ux.GetValueIn(mu_Nmm));
    const double Muy = static_cast<float>(load.FM_uy.GetValueIn(mu_Nmm));
    double M1 = c * Mux + s * Muy;
    double M2 = -s * Mux + c * Muy;
    r.FV_u_NaturalAxis = r.FV_u_PrincipalAxis = V / 1000.0;
    r.FM_ux_NaturalAxis = Mux / 1000.0;
    r.FM_uy_NaturalAxis = Muy / 1000.0;
    r.FM_u1_PrincipalAxis = M1 / 1000.0;
    r.FM_u2_PrincipalAxis = M2 / 1000.0;
    const double t = -k.S.x, u = -k.S.y;
    const double e1 = c * t + s * u, e2 = -s * t + c * u;
    r.Fe_1_PrincipalAxis = e1;
    r.Fe_2_PrincipalAxis = e2;
    M1 -= V * e2;
    M2 += V * e1;
    const TGammaV gamma = GammaVOfSupport(Stuetze(), k.Theta, k.L1, k.L2);
    const double g1v = gamma.g1, g2v = gamma.g2;
    r.FGamma_Ny1 = g1v;
    r.FGamma_Ny2 = g2v;
    // A moment on a section without bending stiffness about its axis cannot be carried.
    const auto gradient = [](double aGamma, double aMoment, double aJ) {
        const double m = aGamma * aMoment;
        if (m == 0.0) return 0.0;
        return aJ > 0.0 ? m / aJ : std::numeric_limits<double>::infinity();
    };
    const double g1 = gradient(g2v, M2, k.J2);
    const double g2 = -gradient(g1v, M1, k.J1);
    if (!std::isfinite(g1) || !std::isfinite(g2)) {
        r.FBemessungslast = std::numeric_limits<double>::infinity();
        return r.FBemessungslast;
    }
    const double ax = c * g1 - s * g2, ay = s * g1 + c * g2;
    const double offset = V / FNutzhoehe / k.Laenge - ax * k.S.x - ay * k.S.y;
    double lo = 0.0, hi = 0.0;
    TPoint3D plo, phi;
    FNachweisSchnitt.CalcMassgebendePunkte(ax, ay, offset, lo, hi, plo, phi);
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

bool TPZWCalcUS::CheckLayoutColumn() {
    const bool rails = CheckRailCount();
    const bool first = CheckFirstStud();
    const bool spacing = CheckStudSpacing();
    if (rails && first && spacing) return true;
    FCurResult->FResultKind = rkPZWKeineLeistenanordnung;
    return false;
}

bool TPZWCalcUS::CheckRailCount() {
    TCalcResultUS& c = *FCurResult;
    c.FMaxLeistenAbstand = 2.0 * FNutzhoehe;
    const double b = c.LeistenbreiteMM();
    FVerlegeabschnittUSList.ResetRailCounts(b, 2.0 * b, 2.0 * FNutzhoehe,
                                            Beton().FBetondeckungOben.GetValueIn(lu_mm));
    c.FAnzahlLeistenMin = FVerlegeabschnittUSList.FMinAnzahlRails;
    c.FAnzahlLeistenMax = FVerlegeabschnittUSList.FMaxAnzahlRails;
    if (FResultList->FAutomatic_mA) c.FAnzahlLeisten = c.FAnzahlLeistenMin;
    return InRange(c.FAnzahlLeisten, c.FAnzahlLeistenMin, c.FAnzahlLeistenMax, 1e-6);
}

bool TPZWCalcUS::CheckFirstStud() {
    TCalcResultUS& c = *FCurResult;
    c.FMaxErsterAnker = GetMaxErsterAnker();
    c.FMinErsterAnker = 0.35 * FNutzhoehe;
    if (FResultList->FAutomatic_s0) c.FErsterAnker = RoundToRasterAbstand(c.FMaxErsterAnker);
    return c.FErsterAnker <= c.FMaxErsterAnker;
}

bool TPZWCalcUS::CheckStudSpacing() {
    TCalcResultUS& c = *FCurResult;
    // Each repeat adds a rail, up to the most the layout takes.
    for (int round = 0; round < kMaxRailRounds; ++round) {
        c.FMaxAnkerabstand = std::min(GetMaxAnkerabstand(), GetRequiredSpacing());
        if (FResultList->FAutomatic_sw) c.FAnkerAbstand = RoundToRasterAbstand(c.FMaxAnkerabstand);
        if (c.FAnkerAbstand < c.FMinAnkerabstand && FResultList->FAutomatic_mA &&
            c.FAnzahlLeisten < c.FAnzahlLeistenMax) {
            ++c.FAnzahlLeisten;
            c.FAnzahlLeistenMin = c.FAnzahlLeisten;
            continue;
        }
        break;
    }
    return InRange(c.FAnkerAbstand, c.FMinAnkerabstand, c.FMaxAnkerabstand, 1e-6);
}

double TPZWCalcUS::GetRequiredSpacing() const {
    const TCalcResultUS_Stuetze& c = CurColumn();
    const double b0 = c.FInnerSection.GeometrieKennwerte.Laenge;
    const double e = c.FInnerSection.FBemessungslast - GetPhiC() * GetVcWithStudrails();
    double s = e > 0.0 ? GetPhiS() * (c.NrkGesamt() / b0) / e : kMaxDouble;
    if (IsSeismic()) s = std::min(s, (c.NrkGesamt() / b0) / GetVsMinSeismic());
    if (const double vsMin = GetVsMin(); vsMin > 0.0) s = std::min(s, (c.NrkGesamt() / b0) / vsMin);
    return s;
}

double TPZWCalcUS::GetVsMin() const {
    return 0.0;
}

bool TPZWCalcUS::FindRailLength() {
    TCalcResultUS& c = *FCurResult;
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
        Ls = s0 + n * s;
        La = 2.0 * s0 + n * s;
        ++n;
        // Under seismic load the studs themselves reach 4 h from the face, not just the rail.
        if (CompareValue(Ls, FMinSchienenLaenge) < 0) continue;
        FVerlegeabschnittUSList.UpdateRailCounts(La);
        c.FAnzahlLeistenMax = FVerlegeabschnittUSList.FMaxAnzahlRails;
        if (La > FMaxSchienenLaenge || c.FAnzahlLeisten > c.FAnzahlLeistenMax)
            kind = rkPZWLeistenZuLang;
        else
            kind = CheckOuterSection(Ls, w);
    }
    c.FResultKind = kind;
    if (kind != rkPZWErforderlich) return false;
    c.FAnzahlAnker = n;
    c.FLeistenLaengeLs = Ls;
    c.FLeistenLaengeLa = La;
    c.FBereichAussen = Ls + 0.5 * FNutzhoehe;
    return true;
}

TResultKind TPZWCalcUS::CheckOuterSection(double aLs_MM, double aBr_MM) {
    TCalcResultUS_Stuetze& c = CurColumn();
    FVerlegeabschnittUSList.VerlegeSchienenAnzahl(c.FAnzahlLeisten);
    FNachweisSchnitt.InitRundschnittAussen(Stuetze(), Beton(), FVerlegeabschnittUSList, aLs_MM, aBr_MM);
    CutAndMeasure();
    TCalcResultSection& s = FCurCalcResultSection;
    if (s.GeometrieKennwerte.Laenge == 0.0) return rkPZWNichtMoeglich;
    const double v_u = CalcShearStress();
    s.FPhi_v_ConcreteOnly = GetPhiC() * GetVcOuter();
    if (v_u > s.FPhi_v_ConcreteOnly) return rkNichtBerechnet;
    s.FA_c = s.GeometrieKennwerte.Laenge * FNutzhoehe;
    c.FOuterSection = s;
    return rkPZWErforderlich;
}

// ---- continuous walls ----

double TPZWCalcUS::WandBreite() const {
    return Stuetze().FB.GetValueIn(lu_mm);
}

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

void TPZWCalcUS::CheckWallShear(TCalcResultWand& aRight, TCalcResultWand& aLeft) {
    aRight.Clear();
    aLeft.Clear();
    const TLoadUS& load = Load();
    const double phiC = GetPhiC() * GetVcWall(), phiMax = GetPhiC() * GetVnMaxWall();
    CheckWallSide(aRight, load.Fv_ur.GetValueIn(llu_N_mm), load.Fl_Sr.GetValueIn(lu_mm), phiC, phiMax);
    TResultKind kind = aRight.FResultKind;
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
    for (const auto& item : *FResultList) {
        SetSectionKind(*item, kind);
        auto& wall = static_cast<TCalcResultUS_Wand&>(*item);
        wall.FWandRechts = aRight;
        wall.FWandLinks = aLeft;
    }
}

bool TPZWCalcUS::CheckLayoutWall(const TCalcResultWand& aRight, const TCalcResultWand& aLeft,
                                 TCalcResultWand& aNewLeft, TCalcResultWand& aNewRight) {
    const bool rails = CheckRailCount();
    const bool first = CheckFirstStud();
    const bool spacing = CheckWallStudSpacing(aRight, aLeft, aNewLeft, aNewRight);
    if (rails && first && spacing) return true;
    FCurResult->FResultKind = rkPZWKeineLeistenanordnung;
    return false;
}

bool TPZWCalcUS::CheckWallSideSpacing(const TCalcResultWand& aSide, double aSMax, TCalcResultWand& aNew) {
    TCalcResultUS& c = *FCurResult;
    aNew = aSide;
    if (aSide.FResultKind != rkPZWErforderlich) return true;
    const double sreq = GetRequiredWallSpacing(aSide);
    const double limit = std::min(aSMax, sreq);
    aNew.FAnkerAbstand = FResultList->FAutomatic_sw ? RoundToRasterAbstand(limit) : c.FAnkerAbstand;
    const bool ok = c.FMinAnkerabstand <= aNew.FAnkerAbstand && aNew.FAnkerAbstand <= limit;
    if (!ok) aNew.FResultKind = rkPZWNichtMoeglich;
    c.FMaxAnkerabstand = std::min(sreq, c.FMaxAnkerabstand);
    c.FAnkerAbstand = std::min(aNew.FAnkerAbstand, c.FAnkerAbstand);
    return ok;
}

bool TPZWCalcUS::CheckWallStudSpacing(const TCalcResultWand& aRight, const TCalcResultWand& aLeft,
                                      TCalcResultWand& aNewLeft, TCalcResultWand& aNewRight) {
    TCalcResultUS& c = *FCurResult;
    const double fixed = c.FAnkerAbstand;
    // Each repeat adds a rail, up to the most the layout takes.
    bool ok = false;
    for (int round = 0; round < kMaxRailRounds; ++round) {
        const double smax = GetMaxAnkerabstand();
        c.FMaxAnkerabstand = smax;
        c.FAnkerAbstand = FResultList->FAutomatic_sw ? kMaxDouble : fixed;
        ok = CheckWallSideSpacing(aRight, smax, aNewRight);
        if (ok) ok = CheckWallSideSpacing(aLeft, smax, aNewLeft);
        if (c.FAnkerAbstand < c.FMinAnkerabstand && FResultList->FAutomatic_mA &&
            c.FAnzahlLeisten < c.FAnzahlLeistenMax) {
            ++c.FAnzahlLeisten;
            c.FAnzahlLeistenMin = c.FAnzahlLeisten;
            continue;
        }
        break;
    }
    return ok;
}

double TPZWCalcUS::GetRequiredWallSpacing(const TCalcResultWand& aSide) const {
    const double B = WandBreite();
    if (B <= 0.0) return 0.0;
    const double a = aSide.FBemessungslast - aSide.FPhi_v_ConcreteOnly;
    const double perLength = FCurResult->NrkGesamt() / B;
    double s = a > 0.0 ? GetPhiS() * perLength * FNutzhoehe / a : kMaxDouble;
    if (IsSeismic()) s = std::min(s, perLength / GetVsMinSeismic());
    return s;
}

void TPZWCalcUS::CompleteWallSide(const TCalcResultWand& aSrc, TCalcResultWand& aDest) const {
    aDest = aSrc;
    if (aSrc.FResultKind != rkPZWErforderlich) return;
    const TCalcResultUS& c = *FCurResult;
    const double s = aDest.FAnkerAbstand;
    aDest.FErsterAnker = c.FErsterAnker;
    aDest.FPhi_v_WithStudrails = c.NrkGesamt() * GetPhiS() * FNutzhoehe / WandBreite() / s;
    const double sigma = Load().FSigma_u.GetValueIn(su_N_mm2);
    if (!Beton().IsElevatedSlab() && sigma > 0.0)
        aDest.FLeistenlaengeLsErf = (aDest.FBemessungslast - aDest.FPhi_v_ConcreteOnly) / sigma + FNutzhoehe;
    aDest.FAnkerAnzahl = CeilToInt(CeilRatio(aDest.FLeistenlaengeLsErf / s));
    const auto length = [&] { return 2.0 * aDest.FErsterAnker + (aDest.FAnkerAnzahl - 1) * s; };
    aDest.FLeistenlaengeLa = length();
    // The minimum rail length is reached after at most FMinSchienenLaenge / s more studs.
    while (aDest.FLeistenlaengeLa < FMinSchienenLaenge && aDest.FAnkerAnzahl < kMaxStudRows) {
        ++aDest.FAnkerAnzahl;
        aDest.FLeistenlaengeLa = length();
    }
}

// ---- ACI 318-11 ----

double TPZWCalcACI::GetVcBeta() const {
    return (2.0 / GetBetaC() + 1.0) * FLambda * FWunzelFc / 6.0;
}

double TPZWCalcACI::GetVcAlpha() const {
    return (GetAlphaS() * FNutzhoehe / FCurCalcResultSection.GeometrieKennwerte.Laenge + 2.0) * FLambda *
           FWunzelFc / 12.0;
}

double TPZWCalcACI::GetVcLimit() const {
    return FLambda * FWunzelFc / 3.0;
}

double TPZWCalcACI::GetVnMax() const {
    return FLambda * 2.0 / 3.0 * FWunzelFc;
}

double TPZWCalcACI::GetVnMaxWall() const {
    return GetVcWall() + 2.0 / 3.0 * FWunzelFc * FNutzhoehe;
}

double TPZWCalcACI::GetVcOuter() const {
    return FLambda * FWunzelFc / 6.0;
}

double TPZWCalcACI::GetMaxErsterAnker() const {
    return 0.5 * FNutzhoehe - (Stuetze().IsRund() ? kInchMM / 4.0 : 0.0);
}

double TPZWCalcUS::MaxAnkerabstandFor(double aStressFactor) const {
    if (Stuetze().IsWandDurchgehend()) return 0.5 * FNutzhoehe;
    const double v_u = CurColumn().FInnerSection.FBemessungslast;
    return GetPhiC() * aStressFactor * FLambda * FWunzelFc >= v_u ? 0.75 * FNutzhoehe : 0.5 * FNutzhoehe;
}

double TPZWCalcACI::GetVsMin() const {
    return FWunzelFc / 6.0;
}

double TPZWCalcACI::GetMaxAnkerabstand() const {
    return MaxAnkerabstandFor(0.5);
}

bool TPZWCalcACI::IsVcPrestressedApplicable() const {
    const TStuetzeUS& s = Stuetze();
    if (s.IsWandende() || s.IsWandecke() || s.IsWandDurchgehend()) return false;
    // Every slab edge the position knows lies at least 4 h from the column faces.
    const double limit = 4.0 * Plattendicke();
    if ((s.IsRandLinks() || s.IsRandRechts()) && !(s.FRandA.GetValueIn(lu_mm) >= limit)) return false;
    if ((s.IsRandOben() || s.IsRandUnten()) && !(s.FRandB.GetValueIn(lu_mm) >= limit)) return false;
    return true;
}

double TPZWCalcACI::GetFpc(double aLimit) const {
    return std::min(Beton().FPrestress.GetValueIn(su_N_mm2), aLimit);
}

double TPZWCalcACI_SI::GetVcPrestressed() const {
    const double betaP = std::min(
        (GetAlphaS() * FNutzhoehe / FCurCalcResultSection.GeometrieKennwerte.Laenge + 1.5) / 12.0, 0.29);
    return 0.3 * GetFpc(3.5) + std::min(FWunzelFc, 5.8) * FLambda * betaP;
}

double TPZWCalcACI_SI::GetVcWall() const {
    return FNutzhoehe * FLambda * std::min(FWunzelFc, PsiToMPa(1200.0)) / 6.0;
}

double TPZWCalcACI_US::GetVcPrestressed() const {
    const double betaP =
        std::min((GetAlphaS() * FNutzhoehe / FCurCalcResultSection.GeometrieKennwerte.Laenge + 1.5) / 12.0,
                 3.5 / 12.0);
    return 0.3 * GetFpc(PsiToMPa(500.0)) + std::min(FWunzelFc, PsiToMPa(840.0)) * FLambda * betaP;
}

double TPZWCalcACI_US::GetVcWall() const {
    return FNutzhoehe * FLambda * std::min(FWunzelFc, 25.0 / 3.0) / 6.0;
}

void TPZWCalcACI_US::InitWunzelFc() {
    FWunzelFc = PsiToMPa(12.0 * std::sqrt(Beton().ConcreteStregth(su_psi)));
}

void TPZWCalcACI_US::InitRasterAbstand() {
    FRasterAbstand = kInchMM / 8.0;
}

// ---- CSA A23.3-04 ----

double TPZWCalcCSA::GetSizeFactor() const {
    return FNutzhoehe > 300.0 ? 1300.0 / (1000.0 + FNutzhoehe) : 1.0;
}

double TPZWCalcCSA::GetVcBeta() const {
    return (1.0 + 2.0 / GetBetaC()) * 0.19 * FLambda * std::min(FWunzelFc, 8.0) * GetSizeFactor();
}

double TPZWCalcCSA::GetVcAlpha() const {
    return (GetAlphaS() * FNutzhoehe / (10.0 * FCurCalcResultSection.GeometrieKennwerte.Laenge) + 0.19) *
           FLambda * std::min(FWunzelFc, 8.0) * GetSizeFactor();
}

double TPZWCalcCSA::GetVcLimit() const {
    return 0.38 * FLambda * std::min(FWunzelFc, 8.0) * GetSizeFactor();
}

double TPZWCalcCSA::GetVcPrestressed() const {
    const double fpc = Beton().FPrestress.GetValueIn(su_N_mm2);
    const double betaP = std::min(
        (GetAlphaS() * FNutzhoehe / FCurCalcResultSection.GeometrieKennwerte.Laenge + 1.5) / 10.0, 0.33);
    return std::sqrt(1.0 + 0.9 * fpc / (GetPhiC() * 0.33 * FLambda * FWunzelFc)) *
           std::min(std::sqrt(35.0), FWunzelFc) * betaP * FLambda;
}

double TPZWCalcCSA::GetVnMax() const {
    return 0.75 * FLambda * FWunzelFc;
}

double TPZWCalcCSA::GetDv() const {
    return CsaShearDepth(FNutzhoehe, Plattendicke());
}

double TPZWCalcCSA::GetVcWall() const {
    const double dv = GetDv();
    return dv * FLambda * CsaShearBeta(Plattendicke(), dv) * std::min(FWunzelFc, 8.0);
}

double TPZWCalcCSA::GetVnMaxWall() const {
    return 0.25 * FWunzelFc * FWunzelFc * GetDv();
}

double TPZWCalcCSA::GetVcOuter() const {
    return 0.19 * FLambda * FWunzelFc;
}

double TPZWCalcCSA::GetMaxAnkerabstand() const {
    return MaxAnkerabstandFor(0.56);
}

void TPZWCalcCSA_US::InitRasterAbstand() {
    FRasterAbstand = kInchMM / 8.0;
}

// ---- factory ----

std::unique_ptr<TCustomPZWCalcUS> MakeCalcUS(const TPZWPosition& aPosition) {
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
            return nullptr;
    }
}

}  // namespace pzw
