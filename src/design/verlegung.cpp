// Placement of the rails and studs of every string of a layout list.
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/verlegeabschnitt.h"
#include "parameter/beton.h"
#include "parameter/catalogue_access.h"
#include "parameter/result_eu.h"
#include "parameter/schienenstrang.h"
#include "parameter/stahlpilz.h"
#include "parameter/stahlpilz_result.h"
#include "parameter/stuetze.h"
#include "persist/persist_types.h"

namespace pzw {
namespace {

enum class TRoutine {
    Standard,
    UnGeteilt,
    GeteiltOptimiert,
    UnGeteiltOptimiert,
    FundamentGeteilt,
    FundamentUnGeteilt
};

TRoutine ChooseRoutine(TBemessungsvorschriftPZW aCode, TBauteilposition aPosition, TVerlegeart aVerlegeart) {
    const bool fundament = (aCode == bvEC2 || aCode == bvEC2_Z_90_9_901) && IsFundament(aPosition);
    switch (aVerlegeart) {
        case vaStandard:
            return fundament ? TRoutine::FundamentGeteilt : TRoutine::Standard;
        case vaGeteiltOptimiert:
            return fundament ? TRoutine::FundamentGeteilt : TRoutine::GeteiltOptimiert;
        case vaUnGeteiltOptimiert:
            return fundament ? TRoutine::FundamentUnGeteilt : TRoutine::UnGeteiltOptimiert;
        case vaUnGeteilt:
            return fundament ? TRoutine::FundamentUnGeteilt : TRoutine::UnGeteilt;
    }
    return TRoutine::Standard;
}

// One rail of a string: its length and its studs (position from the rail's start, area).
struct TRailPlan {
    double FLength = 0.0;
    std::vector<std::pair<double, TVerlegebereich>> FStuds;
};

// Divided standard layout: equal spacing s1, first stud at a0.
std::vector<TRailPlan> PlanStandard(int n, double s1, double a0, double j) {
    TAnchorIntegerList counts;
    TCustomVerlegeabschnittList::SplitAnchorsStandard(n, counts);
    std::vector<TRailPlan> rails;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const double shift = k == 0 ? j : 0.0;
        TRailPlan rail;
        rail.FLength = s1 * (counts[k] - 1) + 2 * a0 - shift;
        for (int i = 0; i < counts[k]; ++i) {
            rail.FStuds.emplace_back(s1 * i + a0 - shift, k == 0 && i <= 1 ? beC : beD);
        }
        rails.push_back(std::move(rail));
    }
    return rails;
}

// Undivided layout with equal spacing: one rail, the studs shifted back by the joint width, the
// length kept.
std::vector<TRailPlan> PlanUnGeteilt(int n, double s1, double a0, double j) {
    TRailPlan rail;
    rail.FLength = s1 * (n - 1) + 2 * a0;
    for (int i = 0; i < n; ++i) rail.FStuds.emplace_back(s1 * i + a0 - j, i <= 1 ? beC : beD);
    return {rail};
}

// Position of stud i of a string with the optimised first distances, from the first rail's
// start before the joint width: a0, (a0 + s1 / 2 with three studs in area C), a0 + s1, then s2.
double OptimisedPosition(int i, int c, double s1, double a0, double s2) {
    if (i == 0) return a0;
    if (c == 3) {
        if (i == 1) return a0 + s1 / 2.0;
        return a0 + s1 + (i - 2) * s2;
    }
    return a0 + s1 + (i - 1) * s2;
}

std::vector<TRailPlan> PlanGeteiltOptimiert(int n, int c, double s1, double a0, int s2, double j) {
    TAnchorIntegerList counts;
    TCustomVerlegeabschnittList::SplitAnchorsOptimized(n, counts, c);
    const int cc = c == 3 ? 3 : 2;
    const int h = DivTrunc(s2, 2);
    std::vector<TRailPlan> rails;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int m = counts[k];
        TRailPlan rail;
        if (k == 0) {
            rail.FLength = s1 * std::min(1, m - (cc - 1)) + a0 + s2 * std::max(0, m - cc) + h - j;
            for (int i = 0; i < m; ++i) {
                rail.FStuds.emplace_back(OptimisedPosition(i, cc, s1, a0, s2) - j, i < cc ? beC : beD);
            }
        } else {
            rail.FLength = (m - 1) * s2 + 2 * h;
            for (int i = 0; i < m; ++i) rail.FStuds.emplace_back(h + i * s2, beD);
        }
        rails.push_back(std::move(rail));
    }
    return rails;
}

std::vector<TRailPlan> PlanUnGeteiltOptimiert(int n, int c, double s1, double a0, int s2,
                                              double ersteLaengeS2, double j) {
    const int cc = c == 3 ? 3 : 2;
    TRailPlan rail;
    rail.FLength = ersteLaengeS2 + s1 + a0 + s2 * (n - cc) - j;
    for (int i = 0; i < n; ++i)
        rail.FStuds.emplace_back(OptimisedPosition(i, cc, s1, a0, s2) - j, i < cc ? beC : beD);
    return {rail};
}

// Shortens the last rail so that the rails together reach at most aMax.
void CapLength(std::vector<TRailPlan>& aRails, double aMax) {
    if (aRails.empty()) return;
    double before = 0.0;
    for (std::size_t k = 0; k + 1 < aRails.size(); ++k) before += aRails[k].FLength;
    aRails.back().FLength = std::min(aRails.back().FLength, aMax - before);
}

}  // namespace

void TCustomVerlegeabschnittList::VerlegeStraenge(
    const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist, const TCustomBeton& aBeton,
    const TCustomStuetze& aStuetze, const TStahlpilz* aStahlpilz, TCustomResultEU& R,
    TAnkerLaengeRundungstype aAnkerlaengeRundungsType, TVerlegeart aVerlegeart,
    TBemessungsvorschriftPZW aBemessungsverfahren, int aAnkeranzahl, int aAnkerAnzahlC) const {
    const double d = aBeton.Nutzhoehe();
    const double e = aBeton.Einbindetiefe();
    const double j = aBeton.FFugenbreite.Value();
    const TBauteilposition pos = aBeton.FBauteilposition;
    const double dk = aPZW.dk.Value();
    const TRoutine routine = ChooseRoutine(aBemessungsverfahren, pos, aVerlegeart);
    int n = aAnkeranzahl;
    const int c = aAnkerAnzahlC;

    std::vector<TRailPlan> rails;
    double s1 = 0.0;
    double a0 = 0.0;
    const double ls = R.Fls.Value();
    switch (routine) {
        case TRoutine::Standard:
        case TRoutine::UnGeteilt: {
            const TVerlegeart va = routine == TRoutine::Standard ? vaStandard : vaUnGeteilt;
            s1 = GetFirstAnkerabstand(va, d, e, pos);
            a0 = GetErsteLaengeStandard(s1, d, e, pos);
            const double reach = s1 * (n - 1) + a0;
            R.FBereichC = s1 + a0;
            R.FBereichD = reach;
            R.FBereichAussen = GetBereichAussen(reach, d);
            rails = routine == TRoutine::Standard ? PlanStandard(n, s1, a0, j) : PlanUnGeteilt(n, s1, a0, j);
            break;
        }
        case TRoutine::GeteiltOptimiert:
        case TRoutine::UnGeteiltOptimiert:
        case TRoutine::FundamentGeteilt:
        case TRoutine::FundamentUnGeteilt: {
            const bool geteilt =
                routine == TRoutine::GeteiltOptimiert || routine == TRoutine::FundamentGeteilt;
            const bool fundament =
                routine == TRoutine::FundamentGeteilt || routine == TRoutine::FundamentUnGeteilt;
            const TVerlegeart va = geteilt ? vaGeteiltOptimiert : vaUnGeteiltOptimiert;
            s1 = GetFirstAnkerabstand(va, d, e, pos);
            a0 = GetErsteLaengeOptimiert(s1, d, e, pos);
            const int s2 = fundament ? GetSecondAnkerabstandFundament(va, d, e, ls, s1, aPZW, n, c)
                                     : GetSecondAnkerabstand(va, d, e, R.FMaxAnkerabstand, s1, aPZW, n, c);
            R.FZweiterAbstand = s2;
            R.FBereichC = (fundament ? 0.8 : 1.0) * GetBereichC(d, e);
            R.FBereichD = std::max(R.FBereichC, ls);
            R.FBereichAussen = GetBereichAussen(ls, d);
            const auto* betonEU = dynamic_cast<const TBetonEU*>(&aBeton);
            double maxReach = 0.0;
            const bool einzelfundament = fundament && pos == btEinzelfundament && betonEU != nullptr;
            if (einzelfundament) {
                maxReach = betonEU->GetFundamentueberstand().GetValue() - aBeton.BetondeckungUnten();
                // Bounded by n: each pass drops one stud, never below two.
                while (a0 + s1 + s2 * (n - c) + dk / 2.0 + 20.0 > maxReach && n > 2) {
                    R.FAnkeranzahlReduziert = true;
                    --n;
                }
            }
            rails = geteilt
                        ? PlanGeteiltOptimiert(n, c, s1, a0, s2, j)
                        : PlanUnGeteiltOptimiert(n, c, s1, a0, s2, GetErsteLaengeStandard(s2, d, e, pos), j);
            if (einzelfundament) CapLength(rails, maxReach);
            break;
        }
    }
    R.FErsterAbstand.SetValueInGlobalUnit(s1, false);
    R.FErsterAnker.SetValueInGlobalUnit(a0, false);

    aStranglist.Clear();
    const bool fundamentRoutine =
        routine == TRoutine::FundamentGeteilt || routine == TRoutine::FundamentUnGeteilt;
    const TCustomStahlpilzResult* pilzResult = R.GetStahlPilzResult();
    const bool usePilz =
        !fundamentRoutine && aStahlpilz != nullptr && pilzResult != nullptr && pilzResult->FIsVorhanden;
    const TPointList outline = usePilz ? aStahlpilz->Points() : aStuetze.Points();
    std::vector<TStrangLage> lagen;
    GetStrangLagen(outline, j, R, lagen);

    const double height = aBeton.GetAnkerlaenge(aAnkerlaengeRundungsType).GetValue();
    const std::string ankertyp = GUIDToString(aPZW.GUID);
    const bool einVerlegebereich = IsEinVerlegebereich(aStuetze);
    for (const TStrangLage& lage : lagen) {
        TSchienenstrang* strang = aStranglist.NewStrang(GetLeistenanordnung());
        strang->FIndexVerlegebereich = lage.FIndexVerlegebereich;
        strang->FAngle = lage.FAngle;
        strang->FM = lage.FM;
        strang->FEinVerlegebereich = einVerlegebereich;
        double start = lage.FStart;
        for (const TRailPlan& plan : rails) {
            TAnkerschiene* rail = strang->SchienenList().NewRail(strang);
            rail->FStart = start;
            rail->FLength = plan.FLength;
            rail->FAnkertyp = ankertyp;
            for (const auto& [position, bereich] : plan.FStuds) {
                TAnker* anker = rail->AnkerList().NewAnker();
                anker->FPosition = position;
                anker->FHeight = height;
                anker->FDurchmesserMax = dk;
                anker->FBereich = bereich;
            }
            start += plan.FLength;
        }
    }
    aStranglist.Sort();
}

}  // namespace pzw
