#include "graphics/bond_chart.h"

#include <algorithm>
#include <cmath>

#include "parameter/model/position.h"
#include "units/quantities.h"

namespace pzw {

namespace {

TChartSeries Step(const char* aTitle, std::vector<double> aX, double aY) {
    TChartSeries s{aTitle, true, aX.back() != aX.front(), {}};
    for (const double x : aX) s.Points.push_back({x, aY});
    return s;
}

}  // namespace

TBondChart MakeBondChart(const TElementdeckenResult& r, double d, double C) {
    TBondChart chart;
    chart.Visible = true;
    chart.LeftMax = 1.1 * r.Fvrdmax;
    if (r.Fr4 == 0) {
        chart.BottomMax = 2;
        chart.FunctionPoints = 2000;
    } else {
        chart.BottomMax = r.Fr4 * 0.0011;
        chart.FunctionPoints = static_cast<int>(std::ceil(1.1 * r.Fr4));
    }
    const std::size_t n = static_cast<std::size_t>(std::max(chart.FunctionPoints, 2));
    TChartSeries ved{"ved(x)", false, true, {}}, vrdc{"vrdc", false, true, {}};
    const std::size_t values = r.Fbetavalues ? r.Fbetavalues->Count() : 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = chart.BottomMax * static_cast<double>(k) / static_cast<double>(n - 1);
        // The design stress per millimetre from the column face; 0 beyond the computed values.
        const double i = std::nearbyint(x * 1000);
        const double y = i >= 0 && values > 0 && i < static_cast<double>(values - 1)
                             ? (*r.Fbetavalues)[static_cast<std::size_t>(i)]
                             : 0.0;
        ved.Points.push_back({x, y});
        vrdc.Points.push_back({x, r.Fvrdc});
    }
    chart.Series.push_back(std::move(ved));
    chart.Series.push_back(Step("vrd,max", {0, C / 1000}, r.Fvrdmax));
    chart.Series.push_back(std::move(vrdc));
    chart.Series.push_back(
        Step("vrd1", {C / 1000, 1.5 * d / 1000, std::max(r.Fr2 / 1000, 1.5 * d / 1000)}, r.Fvrdr1));
    chart.Series.push_back(Step("vrd2", {r.Fr2 / 1000, r.Fr3 / 1000}, r.Fvrdr2));
    chart.Series.push_back(Step("vrd3", {r.Fr3 / 1000, r.Fr4 / 1000}, r.Fvrdr3));
    return chart;
}

TBondChart MakeBondChart(const TPZWPosition* aPosition) {
    if (!aPosition || aPosition->FBeton->FBauteilposition != btElementDecke) return {};
    const auto* result = dynamic_cast<const TCustomECResult*>(aPosition->CurrentResult());
    if (!result || !result->FElementDeckenResult) return {};
    const TElementdeckenResult& r = *result->FElementDeckenResult;
    if (r.FElementDeckenResultKind == erkNichtBerechnet) return {};
    const double d = TLengthValue(aPosition->FBeton->Nutzhoehe(), TLengthValue::GlobalUnit).GetValueIn(lu_mm);
    return MakeBondChart(r, d, result->FBereichC);
}

}  // namespace pzw
