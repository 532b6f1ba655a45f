/*
 * Turns an element slab's shear result into plain chart series, without drawing anything. The
 * overload taking a position checks that there is a calculated result and fetches the effective
 * depth in millimetres, then hands both to the numeric overload. That one samples the stress
 * curve, adds the resistances as constant steps and fixes the series order; titles select the
 * legend symbol and colour.
 */
#include "graphics/bond_chart.h"

#include <algorithm>
#include <cmath>

#include "parameter/model/position.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// The legend's symbol and the colour of each series: the stress red, the resistances each a
// colour of its own (the steps filled half transparent).
void Dress(TChartSeries& aSeries) {
    struct TLook {
        const char* Title;
        const char* Subscript;
        const char* Tail;
        std::uint32_t Colour;
    };
    static const TLook looks[] = {
        {"ved(x)", "Ed", "(x)", 0xFFC81E1E}, {"vrd,max", "Rd,max", "", 0x5A787878},
        {"vrdc", "Rd,c", "", 0xFF1E5AC8},    {"vrd1", "Rd,1", "", 0x5A28A050},
        {"vrd2", "Rd,2", "", 0x5AE08C1E},    {"vrd3", "Rd,3", "", 0x5A8C3CB4},
    };
    for (const TLook& look : looks)
        if (aSeries.Title == look.Title) {
            aSeries.Symbol = "v";
            aSeries.Subscript = look.Subscript;
            aSeries.Tail = look.Tail;
            aSeries.Colour = look.Colour;
        }
}

TChartSeries Step(const char* aTitle, std::vector<double> aX, double aY) {
    TChartSeries s;
    s.Title = aTitle;
    s.Area = true;
    // A step whose ends coincide has no width and is hidden, but it keeps its place in the series.
    // The list must not be empty.
    s.Visible = aX.back() != aX.front();
    for (const double x : aX) s.Points.push_back({x, aY});
    Dress(s);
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
        // Fr4 is in millimetres and the axis in metres, 10 % longer: 1005 gives 1.1055 m and 1106
        // points, about one per millimetre.
        chart.BottomMax = r.Fr4 * 0.0011;
        chart.FunctionPoints = static_cast<int>(std::ceil(1.1 * r.Fr4));
    }
    // At least two points, so that the division by n - 1 below never divides by zero.
    const std::size_t n = static_cast<std::size_t>(std::max(chart.FunctionPoints, 2));
    TChartSeries ved, vrdc;
    ved.Title = "ved(x)";
    vrdc.Title = "vrdc";
    const std::size_t values = r.Fbetavalues ? r.Fbetavalues->Count() : 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = chart.BottomMax * static_cast<double>(k) / static_cast<double>(n - 1);
        // The design stress per millimetre from the column face; 0 beyond the computed values.
        const double i = std::nearbyint(x * 1000);
        // The test for values > 0 must precede values - 1, which is unsigned and would wrap to a
        // huge number for an empty list.
        const double y = i >= 0 && values > 0 && i < static_cast<double>(values - 1)
                             ? (*r.Fbetavalues)[static_cast<std::size_t>(i)]
                             : 0.0;
        ved.Points.push_back({x, y});
        vrdc.Points.push_back({x, r.Fvrdc});
    }
    Dress(ved);
    Dress(vrdc);
    chart.Series.push_back(std::move(ved));
    chart.Series.push_back(Step("vrd,max", {0, C / 1000}, r.Fvrdmax));
    chart.Series.push_back(std::move(vrdc));
    // The maximum keeps the last abscissa from falling before the middle one: with d = 200 and Fr2
    // = 250 both are 0.3, with Fr2 = 450 the step runs on to 0.45.
    chart.Series.push_back(
        Step("vrd1", {C / 1000, 1.5 * d / 1000, std::max(r.Fr2 / 1000, 1.5 * d / 1000)}, r.Fvrdr1));
    chart.Series.push_back(Step("vrd2", {r.Fr2 / 1000, r.Fr3 / 1000}, r.Fvrdr2));
    chart.Series.push_back(Step("vrd3", {r.Fr3 / 1000, r.Fr4 / 1000}, r.Fvrdr3));
    return chart;
}

TBondChart MakeBondChart(const TPZWPosition* aPosition) {
    if (!aPosition || aPosition->FBeton->FBauteilposition != btElementDecke) return {};
    // A null current result stays null through the cast, so the next test covers both a missing
    // result and one of another type.
    const auto* result = dynamic_cast<const TCustomECResult*>(aPosition->CurrentResult());
    if (!result || !result->FElementDeckenResult) return {};
    const TElementdeckenResult& r = *result->FElementDeckenResult;
    if (r.FElementDeckenResultKind == erkNichtBerechnet) return {};
    const double d = TLengthValue(aPosition->FBeton->Nutzhoehe(), TLengthValue::GlobalUnit).GetValueIn(lu_mm);
    return MakeBondChart(r, d, result->FBereichC);
}

}  // namespace pzw
