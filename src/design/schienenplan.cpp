/*
 * Plans the rails of a string as plain lengths and stud positions, then creates the rail and stud
 * objects from them. Both plans take their first-rail positions from OptimisedPosition, and any
 * shortening by CapLength has to come before LegeSchienen, which adds up the lengths to place the
 * rails.
 */
#include "design/schienenplan.h"

#include <algorithm>

#include "parameter/model/schienenstrang.h"

namespace pzw {

// For a0 = 80, s1 = 120 and s2 = 150 the studs lie at 80, 200, 350; with three in area C at 80,
// 140, 200, 350.
double OptimisedPosition(int i, int aBereichC, double s1, double a0, double s2) {
    if (i == 0) return a0;
    if (aBereichC == 3) {
        if (i == 1) return a0 + s1 / 2.0;
        return a0 + s1 + (i - 2) * s2;
    }
    return a0 + s1 + (i - 1) * s2;
}

TRailPlans PlanGeteilt(const TAnchorIntegerList& aCounts, int aBereichC, double s1, double a0, int s2,
                       double j) {
    const int cc = aBereichC;
    const int h = DivTrunc(s2, 2);
    TRailPlans rails;
    for (std::size_t k = 0; k < aCounts.size(); ++k) {
        const int m = aCounts[k];
        TRailPlan rail;
        if (k == 0) {
            // With the distances above, m = 3, cc = 2 and j = 0 this gives 120 + 80 + 150 + 75 =
            // 425, 75 past the last stud.
            rail.FLength = s1 * std::min(1, m - (cc - 1)) + a0 + s2 * std::max(0, m - cc) + h - j;
            for (int i = 0; i < m; ++i)
                rail.FStuds.emplace_back(OptimisedPosition(i, cc, s1, a0, s2) - j, i < cc ? beC : beD);
        } else {
            // Half a spacing at both ends keeps an even s2 across the joint: two studs sit at 75
            // and 225 on a rail of 300.
            rail.FLength = (m - 1) * s2 + 2 * h;
            for (int i = 0; i < m; ++i) rail.FStuds.emplace_back(h + i * s2, beD);
        }
        rails.push_back(std::move(rail));
    }
    return rails;
}

// The length formula assumes n is at least aBereichC.
TRailPlans PlanUngeteilteSchiene(int n, int aBereichC, double s1, double a0, int s2, double aEnde, double j) {
    const int cc = aBereichC;
    TRailPlan rail;
    rail.FLength = aEnde + s1 + a0 + s2 * (n - cc) - j;
    for (int i = 0; i < n; ++i)
        rail.FStuds.emplace_back(OptimisedPosition(i, cc, s1, a0, s2) - j, i < cc ? beC : beD);
    return {rail};
}

// Stud positions stay as planned. Rails of 425 and 300 with aMax = 700 leave 275 for the last.
void CapLength(TRailPlans& aRails, double aMax) {
    if (aRails.empty()) return;
    double before = 0.0;
    for (std::size_t k = 0; k + 1 < aRails.size(); ++k) before += aRails[k].FLength;
    aRails.back().FLength = std::min(aRails.back().FLength, aMax - before);
}

void LegeSchienen(TSchienenstrang& aStrang, const TRailPlans& aRails, double aStart,
                  const std::string& aAnkertyp, double aHeight, double aDk) {
    double start = aStart;
    for (const TRailPlan& plan : aRails) {
        TAnkerschiene* rail = aStrang.SchienenList().NewRail(&aStrang);
        rail->FStart = start;
        rail->FLength = plan.FLength;
        rail->FAnkertyp = aAnkertyp;
        for (const auto& [position, bereich] : plan.FStuds) {
            TAnker* anker = rail->AnkerList().NewAnker();
            anker->FPosition = position;
            anker->FHeight = aHeight;
            anker->FDurchmesserMax = aDk;
            anker->FBereich = bereich;
        }
        start += plan.FLength;
    }
}

}  // namespace pzw
