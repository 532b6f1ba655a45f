// Placement of the rails and studs of every string of a layout list.
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/schienenplan.h"
#include "design/verlegeabschnitt.h"
#include "parameter/model/beton.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/stahlpilz_result.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_types.h"

namespace pzw {
namespace {

// The foundation case has two values where the plain case has four: there the standard and the
// optimised divided requests fall together, and so do the two undivided ones.
enum class TRoutine {
    Standard,
    UnGeteilt,
    GeteiltOptimiert,
    UnGeteiltOptimiert,
    FundamentGeteilt,
    FundamentUnGeteilt
};

// Foundation variants need both an EC2 code and a foundation position. A foundation position under
// another code is laid out like a slab, and a standard request for an EC2 foundation ends up in
// the optimised branch of VerlegeStraenge.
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
    // Reached only by a value that matches no case; it then gives the standard layout even for a
    // foundation.
    return TRoutine::Standard;
}

// Divided standard layout: equal spacing s1, first stud at a0.
TRailPlans PlanStandard(int n, double s1, double a0, double j) {
    TAnchorIntegerList counts;
    TCustomVerlegeabschnittList::SplitAnchorsStandard(n, counts);
    TRailPlans rails;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        // Only the first rail loses the joint width: its start moves by j, so its length and its
        // studs shrink by the same amount and the end behind the last stud stays a0. With s1 =
        // 100, a0 = 50, j = 10 and 2 studs the length is 190 and the studs sit at 40 and 140.
        const double shift = k == 0 ? j : 0.0;
        TRailPlan rail;
        rail.FLength = s1 * (counts[k] - 1) + 2 * a0 - shift;
        for (int i = 0; i < counts[k]; ++i) {
            // The first two studs of the whole string belong to area C, which matches FBereichC =
            // s1 + a0 in VerlegeStraenge. The index i restarts on each rail, hence the test on k.
            rail.FStuds.emplace_back(s1 * i + a0 - shift, k == 0 && i <= 1 ? beC : beD);
        }
        rails.push_back(std::move(rail));
    }
    return rails;
}

// Undivided layout with equal spacing: one rail, the studs shifted back by the joint width, the
// length kept.
TRailPlans PlanUnGeteilt(int n, double s1, double a0, double j) {
    TRailPlan rail;
    rail.FLength = s1 * (n - 1) + 2 * a0;
    // Because the length is not reduced, the end behind the last stud grows by j. With n = 3, s1 =
    // 100, a0 = 50 and j = 10 the rail is 300 long, the last stud is at 240 and 60 remain.
    for (int i = 0; i < n; ++i) rail.FStuds.emplace_back(s1 * i + a0 - j, i <= 1 ? beC : beD);
    return {rail};
}

// c itself steers the split into rails, while PlanGeteilt gets 3 only for c equal to 3 and 2 for
// every other value.
TRailPlans PlanGeteiltOptimiert(int n, int c, double s1, double a0, int s2, double j) {
    TAnchorIntegerList counts;
    TCustomVerlegeabschnittList::SplitAnchorsOptimized(n, counts, c);
    return PlanGeteilt(counts, c == 3 ? 3 : 2, s1, a0, s2, j);
}

}  // namespace

// Plans the rails of one string, then lays the same plan at every position found around the
// outline. R is input and output: Fls, FMaxAnkerabstand and the mushroom result must be filled
// before the call, while spacings and area limits are written here. The previous content of
// aStranglist is lost.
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
    // A working copy, since the loop for single foundations may lower it; the rails are planned
    // with the final value.
    int n = aAnkeranzahl;
    const int c = aAnkerAnzahlC;

    TRailPlans rails;
    double s1 = 0.0;
    double a0 = 0.0;
    const double ls = R.Fls.Value();
    switch (routine) {
        case TRoutine::Standard:
        case TRoutine::UnGeteilt: {
            const TVerlegeart va = routine == TRoutine::Standard ? vaStandard : vaUnGeteilt;
            s1 = GetFirstAnkerabstand(va, d, e, pos);
            a0 = GetErsteLaengeStandard(s1, d, e, pos);
            // Distance of the last stud, the first one being at a0: with n = 5, s1 = 100 and a0 =
            // 50 it is 450.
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
            // Foundations use the optimised spacing rules even when the standard layout was
            // requested.
            const TVerlegeart va = geteilt ? vaGeteiltOptimiert : vaUnGeteiltOptimiert;
            s1 = GetFirstAnkerabstand(va, d, e, pos);
            a0 = GetErsteLaengeOptimiert(s1, d, e, pos);
            // s2 is determined for the stud count passed in and stays fixed when the loop below
            // drops studs. Foundations pass ls where the other layouts pass the maximum spacing
            // from R.
            const int s2 = fundament ? GetSecondAnkerabstandFundament(va, d, e, ls, s1, aPZW, n, c)
                                     : GetSecondAnkerabstand(va, d, e, R.FMaxAnkerabstand, s1, aPZW, n, c);
            R.FZweiterAbstand = s2;
            R.FBereichC = (fundament ? 0.8 : 1.0) * GetBereichC(d, e);
            // Keeps area D from ending before area C when ls is short.
            R.FBereichD = std::max(R.FBereichC, ls);
            R.FBereichAussen = GetBereichAussen(ls, d);
            // The cast gives null for any other concrete type; the reach is then not limited,
            // neither by dropping studs nor by CapLength.
            const auto* betonEU = dynamic_cast<const TBetonEU*>(&aBeton);
            double maxReach = 0.0;
            const bool einzelfundament = fundament && pos == btEinzelfundament && betonEU != nullptr;
            if (einzelfundament) {
                // The last stud plus half of dk plus 20 must fit into the overhang less the bottom
                // cover. With a0 = 50, s1 = 100, s2 = 150, c = 2, dk = 20 and n = 5 that is 630;
                // for a maxReach of 500 one stud goes and 480 fits.
                maxReach = betonEU->GetFundamentueberstand().GetValue() - aBeton.BetondeckungUnten();
                // Bounded by n: each pass drops one stud, never below two.
                while (a0 + s1 + s2 * (n - c) + dk / 2.0 + 20.0 > maxReach && n > 2) {
                    R.FAnkeranzahlReduziert = true;
                    --n;
                }
            }
            // Must follow the loop above, because the split into rails depends on the reduced n.
            rails = geteilt ? PlanGeteiltOptimiert(n, c, s1, a0, s2, j)
                            : PlanUngeteilteSchiene(n, c == 3 ? 3 : 2, s1, a0, s2,
                                                    GetErsteLaengeStandard(s2, d, e, pos), j);
            // The loop looks only at the last stud and stops at two studs, so the rail lengths are
            // limited separately.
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
    // The mushroom outline replaces the column outline only outside foundations and only when the
    // result says one is present. The null tests must stay ahead of the access to pilzResult.
    const bool usePilz =
        !fundamentRoutine && aStahlpilz != nullptr && pilzResult != nullptr && pilzResult->FIsVorhanden;
    const TPointList outline = usePilz ? aStahlpilz->Points() : aStuetze.Points();
    std::vector<TStrangLage> lagen;
    GetStrangLagen(outline, j, R, lagen);

    const double height = aBeton.GetAnkerlaenge(aAnkerlaengeRundungsType).GetValue();
    const std::string ankertyp = GUIDToString(aPZW.GUID);
    const bool einVerlegebereich = IsEinVerlegebereich(aStuetze);
    // All strings share rails, stud type and height; they differ in start, angle, area index and
    // FM.
    for (const TStrangLage& lage : lagen) {
        TSchienenstrang* strang = aStranglist.NewStrang(GetLeistenanordnung());
        strang->FIndexVerlegebereich = lage.FIndexVerlegebereich;
        strang->FAngle = lage.FAngle;
        strang->FM = lage.FM;
        strang->FEinVerlegebereich = einVerlegebereich;
        LegeSchienen(*strang, rails, lage.FStart, ankertyp, height, dk);
    }
    aStranglist.Sort();
}

}  // namespace pzw
