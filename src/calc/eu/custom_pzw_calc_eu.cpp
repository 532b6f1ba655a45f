#include "calc/eu/custom_pzw_calc_eu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/eu/calc_gutachten.h"
#include "data/stahlprofil.h"
#include "design/calculation_elementdecke.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "parameter/model/position.h"

namespace pzw {

namespace {

double Da(const catalogue::TAnchorEUDB& aPZW) {
    return aPZW.da.GetValueIn(lu_mm);
}

bool IsNichtErforderlich(const TCustomResultEU& R) {
    return R.FResultKind == rkPZWNichtErforderlich;
}

}  // namespace

TRunEU::TRunEU() = default;
TRunEU::~TRunEU() = default;

TCustomPZWCalcEU::~TCustomPZWCalcEU() = default;

TBetonEU& TCustomPZWCalcEU::Beton() const {
    return dynamic_cast<TBetonEU&>(*FPosition->FBeton);
}

TBewehrungEU& TCustomPZWCalcEU::Bewehrung() const {
    return dynamic_cast<TBewehrungEU&>(*FPosition->FBewehrung);
}

bool TCustomPZWCalcEU::IsAnkerdurchmesserZulaessig(double, double) const {
    return true;
}

TVerlegeart TCustomPZWCalcEU::GetVerlegeart(const TRunEU&, TVerlegeart aVerlegeart, TBauteilposition) const {
    return FPosition->FEinstellung->FAnkeranzahlC == 3 ? VerlegeartOptimiert(aVerlegeart) : aVerlegeart;
}

int TCustomPZWCalcEU::GetAnkeranzahlC() const {
    return FPosition->FEinstellung->FAnkeranzahlC;
}

TStahlpilzInfo TCustomPZWCalcEU::GetStahlpilzInfo(const TRunEU&) const {
    return {};
}

int TCustomPZWCalcEU::Calc(TPZWPosition& aPosition, TResultListEU& aResultList) {
    FPosition = &aPosition;
    aResultList.Clear();
    aResultList.SetCurrentResult(nullptr);
    return 0;
}

void TCustomPZWCalcEU::Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                                int aAnkeranzahlC) const {
    switch (FPosition->FEinstellung->FLeistenanordnung) {
        case leaAngular:
            VerlegenAngular(aRun, aPZW, aAnkeranzahl, aAnkeranzahlC);
            break;
        case leaHalfOrthogonal:
            VerlegenHalfOrthogonal(aRun, aPZW, aAnkeranzahl);
            break;
        default:
            break;
    }
}

void TCustomPZWCalcEU::SetzeAnkerflaechen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const {
    const double apzw = std::numbers::pi / 4 * Da(aPZW) * Da(aPZW);
    aRun.CurrentResult->FApzw.SetValueAndUnit(apzw, su_mm2, true);
    aRun.CurrentResult->FAsc = aRun.CurrentResult->Stranglist()->AnchorCountC() * apzw;
}

TStrangSuche TCustomPZWCalcEU::Zaehlung(const TRunEU& aRun) {
    const TCustomSchienenstrangList& list = *aRun.CurrentResult->Stranglist();
    return {static_cast<int>(list.Count()), list.CountStandardSchienen(), list.AnchorCount()};
}

void TCustomPZWCalcEU::KeineLeistenanordnung(TRunEU& aRun) {
    aRun.CurrentResult->Stranglist()->Clear();
    aRun.CurrentResult->FResultKind = rkPZWKeineLeistenanordnung;
}

void TCustomPZWCalcEU::KeineLeistenanordnungAussparung(TRunEU& aRun) {
    aRun.CurrentResult->Stranglist()->Clear();
    aRun.CurrentResult->FResultKind = rkPZWKeineLeistenanordnungAussparung;
}

std::vector<TStrangObstacle> TCustomPZWCalcEU::Obstacles() const {
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    return OpeningObstacles(FPosition->FBeton->FAussparungen, stuetze.Nachweisschnitt(), stuetze.Schnitt6d());
}

bool TCustomPZWCalcEU::CheckGeometrie(const TRunEU& aRun) const {
    const TCustomBeton& beton = *FPosition->FBeton;
    return aRun.CurrentResult->Stranglist()->CheckGeometrie(
        beton.Nutzhoehe(), beton.Plattendicke(), beton.FBauteilposition,
        FPosition->FEinstellung->FLeistenanordnung, nullptr, FPosition->FStuetze->CustomSchnitt());
}

void TCustomPZWCalcEU::LayoutAngular(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                                     int n, int s, bool aKurzeSchienen) const {
    ++fLayouts;
    auto& list = dynamic_cast<TCustomVerlegeabschnittAngularList&>(*aRun.Verlegeabschnitte);
    const TCustomRundschnitt* schnitt = GetVerlegeRundschnitt();
    TCustomSchienenstrangList& straenge = *aRun.CurrentResult->Stranglist();
    if (!schnitt) {
        straenge.Clear();
        return;
    }
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    TCustomBeton& beton = *FPosition->FBeton;
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    list.InitializeRundschnitt(*schnitt, stuetze, n, true);
    list.CalcAnzahlProAbschnitt(n);
    std::stable_sort(list.FObjects.begin(), list.FObjects.end(), [](const auto& l, const auto& r) {
        return TVerlegeabschnittComparer_Startwinkel().Compare(*l, *r) < 0;
    });
    list.VerlegeSchienen(aPZW, straenge, beton, stuetze, FPosition->FStahlpilz.get(), *aRun.CurrentResult,
                         einstellung.FAnkerLaengeRundungstype, aKurzeSchienen, s,
                         GetVerlegeart(aRun, einstellung.FVerlegeart, beton.FBauteilposition),
                         FPosition->FBemessungsvorschrift, aAnkeranzahl, einstellung.FAnkeranzahlC);
}

bool TCustomPZWCalcEU::IsDurchmesserErreichbar(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const {
    // The studs of more strings each carry less: the required diameter falls with the number of
    // strings. When even the most strings of a search need a diameter of at least the stud's
    // (or no finite one: a stud of no strength, no stud per row), no layout of fewer will do.
    if (IsNichtErforderlich(*aRun.CurrentResult)) return true;
    return CalcErfDurchmesser(aRun, kMaxStraenge, GetAnkeranzahlC(), aPZW) < Da(aPZW);
}

int TCustomPZWCalcEU::ErsteAnzahlMitDurchmesser(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                                int aAb) const {
    if (IsNichtErforderlich(*aRun.CurrentResult)) return aAb;
    const double da = Da(aPZW);
    int n = aAb;
    while (n < kMaxStraenge && !(CalcErfDurchmesser(aRun, n, GetAnkeranzahlC(), aPZW) < da)) ++n;
    return n;
}

int TCustomPZWCalcEU::SektorenAngular(const TRunEU& aRun) {
    const auto& sektoren = dynamic_cast<const TCustomVerlegeabschnittAngularList&>(*aRun.Verlegeabschnitte);
    return std::max(static_cast<int>(sektoren.FObjects.size()), 1);
}

int TCustomPZWCalcEU::MaxStraengeAngular(const TRunEU& aRun) {
    // A layout of n strings over s sections holds at most n + s - 1 strings: each section but the
    // last takes at most what is left (one when nothing is), the last what is left.
    return kMaxStraenge + SektorenAngular(aRun) - 1;
}

bool TCustomPZWCalcEU::IsErmuedungErreichbar(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                             int aStraenge) const {
    // The fatigue checks ask K / Asc <= L of the studs' area in zone C: failing with an area,
    // they fail with every smaller one (and with none).
    TCustomResultEU& R = *aRun.CurrentResult;
    const double asc = R.FAsc;
    R.FAsc = kMaxAnkerBereichC * static_cast<double>(aStraenge) * std::numbers::pi / 4 * Da(aPZW) * Da(aPZW);
    const bool ok = IsErmuedungOk(aRun);
    R.FAsc = asc;
    return ok;
}

int TCustomPZWCalcEU::ErsteAnzahlMitErmuedung(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const {
    const int s = SektorenAngular(aRun);
    const auto traegt = [&](int n) { return IsErmuedungErreichbar(aRun, aPZW, n + s - 1); };
    if (!traegt(kMaxStraenge)) return kMaxStraenge + 1;
    if (traegt(1)) return 1;
    int lo = 1, hi = kMaxStraenge;  // fails with lo strings, may pass with hi
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (traegt(mid) ? hi : lo) = mid;
    }
    return hi;
}

int TCustomPZWCalcEU::ErsteAnzahlMitElementdecke(const TRunEU& aRun,
                                                 const catalogue::TAnchorEUDB& aPZW) const {
    // The joint needs some least number k of standard strings (it holds with k if with fewer),
    // so no layout of fewer than k - s + 1 strings over s sections passes it (MaxStraengeAngular).
    const int s = SektorenAngular(aRun);
    const auto traegt = [&](int k) {
        return pzw::IsElementdeckeErreichbar(*FPosition, aPZW, *aRun.CurrentResult, k);
    };
    int hi = kMaxStraenge + s - 1;
    if (!traegt(hi)) return kMaxStraenge + 1;
    if (traegt(0)) return 0;
    int lo = 0;  // the joint does not hold with lo standard strings, holds with hi
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (traegt(mid) ? hi : lo) = mid;
    }
    return std::max(hi - s + 1, 0);
}

bool TCustomPZWCalcEU::IsErdbebenBelastet() const {
    const auto* load = dynamic_cast<const TLoadEU*>(FPosition->FLoad.get());
    return load && load->FErdbebenbelastung;
}

TStrangSuche TCustomPZWCalcEU::SucheStraengeAngular(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                                    int aAnkeranzahl) const {
    const double da = Da(aPZW);
    int n = std::max(GetMinAnzahlStraenge(), 1);
    if (!IsDurchmesserErreichbar(aRun, aPZW)) {
        // The layout the search would have ended with.
        LayoutAngular(aRun, aPZW, aAnkeranzahl, kMaxStraenge, kMaxStraenge, false);
        SetzeAnkerflaechen(aRun, aPZW);
        return {.BoundReached = true};
    }
    // Fewer strings than the diameter needs are not laid: no such count passes, and each
    // layout replaces the one before it.
    n = ErsteAnzahlMitDurchmesser(aRun, aPZW, n);
    int ermuedungAb = -1;
    for (;; ++n) {
        if (n > kMaxStraenge) return {.BoundReached = true};
        const double dReq = IsNichtErforderlich(*aRun.CurrentResult)
                                ? 0.0
                                : CalcErfDurchmesser(aRun, n, GetAnkeranzahlC(), aPZW);
        LayoutAngular(aRun, aPZW, aAnkeranzahl, n, n, false);
        SetzeAnkerflaechen(aRun, aPZW);
        if (dReq < da && IsErmuedungOk(aRun) && IsErdbebenOk(aRun, aPZW) && CheckGeometrie(aRun)) break;
        // Counts whose layouts hold too few studs in zone C for the dynamic load are not laid
        // (none of them reaches the seismic check, the only one that writes into the result);
        // when no count up to the bound can carry it, only the last is.
        if (ermuedungAb < 0) ermuedungAb = std::min(ErsteAnzahlMitErmuedung(aRun, aPZW), kMaxStraenge);
        n = std::max(n, ermuedungAb - 1);
    }
    if (!IsElementdeckeOk(aRun, aPZW)) {
        aRun.CurrentResult->FErhoehungLeistenAnzahl = true;
        // Counts whose layouts hold too few strings for the joint are not laid (each layout
        // replaces the one before it); when no count up to the bound can carry it, only the
        // last is laid.
        n = std::max(n, std::min(ErsteAnzahlMitElementdecke(aRun, aPZW), kMaxStraenge) - 1);
        do {
            if (++n > kMaxStraenge) return {.BoundReached = true};
            LayoutAngular(aRun, aPZW, aAnkeranzahl, n, n, false);
            SetzeAnkerflaechen(aRun, aPZW);
        } while (!IsElementdeckeOk(aRun, aPZW));
    }
    return Zaehlung(aRun);
}

TStrangSuche TCustomPZWCalcEU::SucheStraengeZwischenelemente(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                                             int aAnkeranzahl) const {
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    if (einstellung.FVerlegeart == vaUnGeteiltOptimiert || einstellung.FVerlegeart == vaUnGeteilt ||
        !einstellung.FZwischenelemente)
        return {};
    const double da = Da(aPZW);
    const auto& sektoren = dynamic_cast<const TCustomVerlegeabschnittAngularList&>(*aRun.Verlegeabschnitte);
    TCustomSchienenstrangList& straenge = *aRun.CurrentResult->Stranglist();
    int n = std::max(GetMinAnzahlStraenge(), 1) - 1;
    if (!IsDurchmesserErreichbar(aRun, aPZW)) return {.BoundReached = true};
    n = ErsteAnzahlMitDurchmesser(aRun, aPZW, n + 1) - 1;
    int elementAb = -1;
    for (;;) {
        if (++n > kMaxStraenge) return {.BoundReached = true};
        const double dReq = IsNichtErforderlich(*aRun.CurrentResult)
                                ? 0.0
                                : CalcErfDurchmesser(aRun, n, GetAnkeranzahlC(), aPZW);
        LayoutAngular(aRun, aPZW, aAnkeranzahl, n, n, false);
        if (da > dReq) {
            // Thin out: the middle string of three standard strings of one section becomes an
            // intermediate string while the others still carry the load.
            const auto mitte = [&](std::size_t i0, std::size_t i1, std::size_t i2) {
                TSchienenstrang& s0 = *straenge[i0];
                TSchienenstrang& s1 = *straenge[i1];
                TSchienenstrang& s2 = *straenge[i2];
                if (s0.FStandardschiene && s1.FStandardschiene && s2.FStandardschiene &&
                    s0.FIndexVerlegebereich == s1.FIndexVerlegebereich &&
                    s1.FIndexVerlegebereich == s2.FIndexVerlegebereich && s1.SchienenList().Count() > 1 &&
                    CalcErfDurchmesser(aRun, straenge.CountStandardSchienen() - 1, GetAnkeranzahlC(), aPZW) <
                        da)
                    s1.ConvertToZwischenStrang();
            };
            const std::size_t count = straenge.Count();
            for (std::size_t i = 1; i + 1 < count; ++i) mitte(i - 1, i, i + 1);
            if (sektoren.FObjects.size() == 1 && count > 3) {
                mitte(count - 1, 0, 1);
                mitte(count - 2, count - 1, 0);
            }
        }
        SetzeAnkerflaechen(aRun, aPZW);
        if (da > dReq && IsErmuedungOk(aRun) && IsErdbebenOk(aRun, aPZW) && IsElementdeckeOk(aRun, aPZW) &&
            CheckGeometrie(aRun))
            break;
        // Counts whose layouts hold too few strings for the joint are not laid; when no count
        // up to the bound can carry it, only the last is. Only without a seismic load: its check
        // writes the ratios of the layout it sees into the result.
        if (elementAb < 0 && !IsErdbebenBelastet())
            elementAb = std::min(ErsteAnzahlMitElementdecke(aRun, aPZW), kMaxStraenge);
        if (elementAb > 0) n = std::max(n, elementAb - 1);
    }
    return Zaehlung(aRun);
}

void TCustomPZWCalcEU::VerlegenAngular(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                                       int) const {
    const TStrangSuche a = SucheStraengeAngular(aRun, aPZW, aAnkeranzahl);
    if (a.BoundReached) {
        KeineLeistenanordnung(aRun);
        return;
    }
    const TStrangSuche z = SucheStraengeZwischenelemente(aRun, aPZW, aAnkeranzahl);
    const bool zwischen =
        FPosition->FEinstellung->FZwischenelemente && !z.BoundReached && z.Standardschienen < z.Straenge;
    const TStrangSuche& t = zwischen ? z : a;
    TCustomResultEU& R = *aRun.CurrentResult;
    R.FKurzeSchienenMoeglich = zwischen;
    R.FAnzahlStraenge = t.Straenge;
    R.FAnzahlLangeStraenge = t.Standardschienen;
    R.FAnzahlKurzeStraenge = t.Straenge - t.Standardschienen;
    SetzeAnkerflaechen(aRun, aPZW);
    LayoutAngular(aRun, aPZW, aAnkeranzahl, t.Straenge, t.Standardschienen, zwischen);
    R.FKurzeSchienenMoeglich = FPosition->FEinstellung->FZwischenelemente;
}

TStrangSuche TCustomPZWCalcEU::SucheStraengeHalfOrthogonal(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                                           int aAnkeranzahl,
                                                           const std::vector<TStrangObstacle>* aObstacles,
                                                           double aReach, bool* aCut) const {
    auto& list = dynamic_cast<TCustomVerlegeabschnittHalfOrthogonalList&>(*aRun.Verlegeabschnitte);
    const TCustomRundschnitt* schnitt = GetVerlegeRundschnitt();
    if (!schnitt) return {.BoundReached = true};
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    TCustomBeton& beton = *FPosition->FBeton;
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    TCustomResultEU& R = *aRun.CurrentResult;
    TCustomSchienenstrangList& straenge = *R.Stranglist();
    const double d = beton.Nutzhoehe();
    const double da = Da(aPZW);
    const bool pilz = GetStahlpilzInfo(aRun).IsVorhanden;
    list.InitializeRundschnitt(*schnitt, stuetze, pilz, FPosition->FStahlpilz.get(), true);
    if (aObstacles && !aObstacles->empty()) {
        const TPointList outline =
            pilz && FPosition->FStahlpilz ? FPosition->FStahlpilz->Points() : stuetze.Points();
        const bool cut = list.KeepClearOf(*aObstacles, outline, beton.FFugenbreite.Value(), aReach);
        if (aCut) *aCut = *aCut || cut;
    }
    list.AddInitRails();
    if (stuetze.IsRund() || stuetze.IsOval()) {
        while (list.GetAnzahlRails() < GetMinAnzahlStraenge())
            if (list.AddRails(hotInitArc, &R, 0.0, d) == hotError) return {.BoundReached = true};
    }
    enum class TZustand { Statisch, Geometrisch, Fertig };
    int aussichtslos = -1;
    for (;;) {
        if (list.GetAnzahlRails() > kMaxStraenge) return {.BoundReached = true};
        const double dReq = IsNichtErforderlich(R)
                                ? 0.0
                                : CalcErfDurchmesser(aRun, list.GetAnzahlRails(), GetAnkeranzahlC(), aPZW);
        ++fLayouts;
        list.VerlegeSchienen(aPZW, straenge, beton, stuetze, FPosition->FStahlpilz.get(), R,
                             einstellung.FAnkerLaengeRundungstype,
                             GetVerlegeart(aRun, einstellung.FVerlegeart, beton.FBauteilposition),
                             FPosition->FBemessungsvorschrift, aAnkeranzahl, einstellung.FAnkeranzahlC);
        SetzeAnkerflaechen(aRun, aPZW);
        TZustand zustand = TZustand::Statisch;
        double abstand = 0.0;
        if (!(da < dReq) && IsErmuedungOk(aRun) && IsErdbebenOk(aRun, aPZW)) {
            TGeometryCheck c, dd;
            if (straenge.CheckGeometrie(d, beton.Plattendicke(), beton.FBauteilposition,
                                        einstellung.FLeistenanordnung, nullptr, stuetze.CustomSchnitt(), c,
                                        dd)) {
                zustand = TZustand::Fertig;
            } else {
                zustand = TZustand::Geometrisch;
                abstand = c.IsOK() ? dd.ZulAbstand : c.ZulAbstand;
            }
        }
        if (zustand == TZustand::Fertig && beton.FBauteilposition == btElementDecke) {
            R.FErhoehungLeistenAnzahl = true;
            // The joint fails here only with erkSchubNW1, which the short form of the check decides.
            if (!pzw::IsElementdeckeOk(*FPosition, aPZW, R)) zustand = TZustand::Statisch;
        }
        if (zustand == TZustand::Fertig) break;
        // When the most strings need a larger diameter than the stud's, or their studs in zone C
        // cannot carry the dynamic load, no further layout passes: the search ends as at its
        // bound (no later layout would reach a check that writes into the result). This search
        // takes a diameter equal to the stud's.
        if (aussichtslos < 0)
            aussichtslos = (!IsNichtErforderlich(R) &&
                            da < CalcErfDurchmesser(aRun, kMaxStraenge, GetAnkeranzahlC(), aPZW)) ||
                           !IsErmuedungErreichbar(aRun, aPZW, kMaxStraenge);
        if (aussichtslos == 1) return {.BoundReached = true};
        const THalfOrthogonalTyp typ = zustand == TZustand::Statisch ? hotStatic : hotGeometric;
        // A list that can take no further string ends the search.
        if (list.AddRails(typ, &R, abstand, d) == hotError) return {.BoundReached = true};
    }
    return Zaehlung(aRun);
}

namespace {

// How far the strings reach from their reference points.
double LaidReach(const TCustomSchienenstrangList& aList) {
    double reach = 0.0;
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (const TAnkerschiene* first = aList[i]->First())
            reach = std::max(reach, first->FStart + aList[i]->Length());
    return reach;
}

bool AnyReachesObstacle(const TCustomSchienenstrangList& aList,
                        const std::vector<TStrangObstacle>& aObstacles) {
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (StrangReachesObstacle(*aList[i], aObstacles)) return true;
    return false;
}

// Passes of the layout past openings: each keeps the strips clear for the strings the last one
// laid; their length hardly changes with the strips, so the second pass mostly settles it.
constexpr int kMaxObstaclePasses = 4;

}  // namespace

void TCustomPZWCalcEU::VerlegenHalfOrthogonal(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                              int aAnkeranzahl) const {
    const std::vector<TStrangObstacle> obstacles = Obstacles();
    TCustomResultEU& R = *aRun.CurrentResult;
    TStrangSuche h;
    bool cut = false;
    bool clear = true;
    double reach = 0.0;
    for (int pass = 0; pass < kMaxObstaclePasses; ++pass) {
        h = SucheStraengeHalfOrthogonal(aRun, aPZW, aAnkeranzahl, &obstacles, reach, &cut);
        if (obstacles.empty() || h.BoundReached) break;
        clear = !AnyReachesObstacle(*R.Stranglist(), obstacles);
        const double laid = LaidReach(*R.Stranglist());
        // A pass that kept clear for strings as long as it laid cannot do better.
        if (clear || !(laid > reach)) break;
        reach = laid;
    }
    if ((h.BoundReached && cut) || (!h.BoundReached && !clear)) {
        KeineLeistenanordnungAussparung(aRun);
        SetzeAnkerflaechen(aRun, aPZW);
        return;
    }
    if (!h.BoundReached && h.Straenge >= 1) {
        R.FKurzeSchienenMoeglich = false;
        R.FAnzahlStraenge = IsNichtErforderlich(R) ? 0 : CalcAnzahlStraenge(aRun, aPZW);
        R.FAnzahlLangeStraenge = R.FAnzahlStraenge;
        R.FAnzahlKurzeStraenge = 0;
    } else {
        KeineLeistenanordnung(aRun);
    }
    SetzeAnkerflaechen(aRun, aPZW);
}

int TCustomPZWCalcEU::GetMinAnzahlStraenge() const {
    switch (FPosition->FEinstellung->FLeistenanordnung) {
        case leaAngular:
            return GetMinAnzahlStraengeAngular();
        case leaHalfOrthogonal:
            return GetMinAnzahlStraengeHalfOrthogonal();
        default:
            return 0;
    }
}

int TCustomPZWCalcEU::GetMinAnzahlStraengeAngular() const {
    const TCustomStuetze& s = *FPosition->FStuetze;
    const double d3 = 3 * FPosition->FBeton->Nutzhoehe();
    const int lang = (s.A() > d3 ? 1 : 0) + (s.B() > d3 ? 1 : 0);
    switch (s.FTyp) {
        case stEckig:
            if (s.IsRand()) return 3;
            return lang == 0 ? 4 : lang == 1 ? 6 : 12;
        case stRund:
            return s.IsRand() ? 3 : 4;
        case stOval:
            return lang == 0 ? 4 : 6;
        case stWandEnde:
        case stWandEcke:
            return 3;
        case stWandEinseitig:
        case stWandZweiseitig:
            return 4;
    }
    return 0;
}

int TCustomPZWCalcEU::GetMinAnzahlStraengeHalfOrthogonal() const {
    const TCustomStuetze& s = *FPosition->FStuetze;
    const double d3 = 3 * FPosition->FBeton->Nutzhoehe();
    const int lang = (s.A() > d3 ? 1 : 0) + (s.B() > d3 ? 1 : 0);
    switch (s.FTyp) {
        case stEckig:
            // The edge is asked first, and a corner column is at an edge too: it takes 5 as well.
            if (s.IsRand()) return 5;
            return lang == 0 ? 8 : lang == 1 ? 10 : 12;
        case stRund:
            if (s.IsEcke()) return 3;
            return s.IsRand() ? 5 : 8;
        case stOval: {
            const double ratio = s.A() / s.B();
            return (lang == 0 || (ratio >= 0.5 && ratio <= 2)) ? 8 : 10;
        }
        case stWandEnde:
            return 5;
        case stWandEcke:
            return 3;
        case stWandEinseitig:
        case stWandZweiseitig:
            return 8;
    }
    return 0;
}

bool TCustomPZWCalcEU::IsElementdeckeOk(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const {
    return pzw::IsElementdeckeOk(*FPosition, aPZW, *aRun.CurrentResult);
}

bool TCustomPZWCalcEU::IsErdbebenOk(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const {
    TCustomResultEU& R = *aRun.CurrentResult;
    const auto& load = dynamic_cast<const TLoadEU&>(*FPosition->FLoad);
    if (!load.FErdbebenbelastung) {
        R.FRhoErdbeben = 0.0;
        R.FRhoErdbebenErf = 0.0;
        return true;
    }
    R.FRhoErdbebenErf = 0.16 * Beton().fctm() / aPZW.fyk.GetValueIn(su_N_mm2);
    R.FRhoErdbeben =
        R.Stranglist()->AnchorCount() * aPZW.A.GetValueIn(su_mm2) / CalcFlaecheRundschnitt(aRun, R.FBereichD);
    return R.FRhoErdbeben > R.FRhoErdbebenErf;
}

void TCustomPZWCalcEU::UpdateSchnitte(const TStahlpilzInfo& aStahlpilzInfo) const {
    FPosition->CalcSchnitte(aStahlpilzInfo);
}

bool TCustomPZWCalcEU::IsStegabstandOk(const TStahlpilzCalcItem& aItem) const {
    const TStahlpilz& pilz = *FPosition->FStahlpilz;
    const TCustomStuetze& s = *FPosition->FStuetze;
    const double asxMax = pilz.Calcasxmax(s.A(), aItem.VSPType, 20);
    if (asxMax != 0 && pilz.FStegabstandasx.GetValueIn(lu_mm) > asxMax) return false;
    const double asyMax = pilz.Calcasymax(s.B(), aItem.VSPType, 20);
    return !(asyMax != 0 && pilz.FStegabstandasy.GetValueIn(lu_mm) > asyMax);
}

namespace {

// Half of the span on each side, the half at a free slab edge limited to the support half plus
// its edge distance.
double Streifenbreite(double aSpanLow, double aSpanHigh, bool aLimitLow, bool aLimitHigh, double aLimit) {
    double low = aSpanLow / 2, high = aSpanHigh / 2;
    if (aLimitLow) low = std::min(low, aLimit);
    if (aLimitHigh) high = std::min(high, aLimit);
    return low + high;
}

}  // namespace

double TCustomPZWCalcEU::GetStreifenbreiteX() const {
    const TCustomStuetze& s = *FPosition->FStuetze;
    const TCustomLoad& l = *FPosition->FLoad;
    const double links = l.FLLinks.Value(), rechts = l.FLRechts.Value();
    switch (s.FTyp) {
        case stEckig:
        case stRund:
            return Streifenbreite(
                links, rechts, s.IsRandLinksOnly() || s.IsEckeLinksOben() || s.IsEckeLinksUnten(),
                s.IsRandRechtsOnly() || s.IsEckeRechtsOben() || s.IsEckeRechtsUnten(), s.A() / 2 + s.RandA());
        case stOval:
        case stWandEnde:
        case stWandEcke:
            return links / 2 + rechts / 2;
        default:
            return 0.0;
    }
}

double TCustomPZWCalcEU::GetStreifenbreiteY() const {
    const TCustomStuetze& s = *FPosition->FStuetze;
    const TCustomLoad& l = *FPosition->FLoad;
    const double oben = l.FLOben.Value(), unten = l.FLUnten.Value();
    switch (s.FTyp) {
        case stEckig:
        case stRund:
            return Streifenbreite(
                unten, oben, s.IsRandUntenOnly() || s.IsEckeLinksUnten() || s.IsEckeRechtsUnten(),
                s.IsRandObenOnly() || s.IsEckeLinksOben() || s.IsEckeRechtsOben(), s.B() / 2 + s.RandB());
        case stOval:
        case stWandEnde:
        case stWandEcke:
            return oben / 2 + unten / 2;
        default:
            return 0.0;
    }
}

}  // namespace pzw
