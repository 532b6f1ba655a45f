// The bond-check chart as data: the axis range and the number of function points, the step
// series of the resistances with their visibility, and the design stress read per millimetre.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

#include "graphics/bond_chart.h"
#include "parameter/model/elementdecke.h"

namespace pzw::testing {
namespace {

const TChartSeries& Series(const TBondChart& aChart, const std::string& aTitle) {
    for (const TChartSeries& s : aChart.Series)
        if (s.Title == aTitle) return s;
    throw std::runtime_error("no series " + aTitle);
}

TEST(BondChart, WithoutFourthSectionTheChartSpansTwoMetresIn2000Points) {
    TElementdeckenResult r;
    r.Fvrdmax = 2.0;
    const TBondChart chart = MakeBondChart(r, 200, 300);
    EXPECT_EQ(chart.BottomMax, 2);
    EXPECT_EQ(chart.FunctionPoints, 2000);
    const TChartSeries& ved = Series(chart, "ved(x)");
    ASSERT_EQ(ved.Points.size(), 2000u);
    EXPECT_EQ(ved.Points.front().X, 0);
    EXPECT_EQ(ved.Points.back().X, 2);
    EXPECT_DOUBLE_EQ(chart.LeftMax, 2.2);
}

TEST(BondChart, AxisAndStepsFollowTheSections) {
    // r4 = 1000 mm: the axis reaches 1.1 m in ceil(1.1 * 1000) = 1100 points.
    TElementdeckenResult r;
    r.Fr2 = 300;
    r.Fr3 = 300;
    r.Fr4 = 1000;
    r.Fvrdmax = 1.5;
    r.Fvrdc = 0.4;
    r.Fvrdr1 = 0.9;
    r.Fvrdr3 = 0.6;
    const TBondChart chart = MakeBondChart(r, 200, 300);
    EXPECT_DOUBLE_EQ(chart.BottomMax, 1.1);
    EXPECT_EQ(chart.FunctionPoints, 1100);
    const TChartSeries& max = Series(chart, "vrd,max");
    ASSERT_EQ(max.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(max.Points[1].X, 0.3);
    EXPECT_EQ(max.Points[1].Y, 1.5);
    // max(r2, 1.5 d) = 300 = C: vrd1 is hidden; r3 = r2: vrd2 is hidden; vrd3 runs 0.3 .. 1.0 m.
    EXPECT_FALSE(Series(chart, "vrd1").Visible);
    EXPECT_FALSE(Series(chart, "vrd2").Visible);
    const TChartSeries& vrd3 = Series(chart, "vrd3");
    EXPECT_TRUE(vrd3.Visible);
    EXPECT_DOUBLE_EQ(vrd3.Points[0].X, 0.3);
    EXPECT_DOUBLE_EQ(vrd3.Points[1].X, 1.0);
    EXPECT_EQ(vrd3.Points[0].Y, 0.6);
    for (const TChartPoint& p : Series(chart, "vrdc").Points) EXPECT_EQ(p.Y, 0.4);
}

// The legend names each series by its formula symbol, and no two series share a colour.
TEST(BondChart, EachSeriesHasItsSymbolAndAColourOfItsOwn) {
    TElementdeckenResult r;
    r.Fr4 = 1000;
    const TBondChart chart = MakeBondChart(r, 200, 300);
    struct TSymbol {
        const char* Title;
        const char* Subscript;
        const char* Tail;
    };
    const TSymbol symbols[] = {{"ved(x)", "Ed", "(x)"}, {"vrd,max", "Rd,max", ""}, {"vrdc", "Rd,c", ""},
                               {"vrd1", "Rd,1", ""},    {"vrd2", "Rd,2", ""},      {"vrd3", "Rd,3", ""}};
    for (const TSymbol& symbol : symbols) {
        const TChartSeries& s = Series(chart, symbol.Title);
        EXPECT_EQ(s.Symbol + "_" + s.Subscript + s.Tail, std::string("v_") + symbol.Subscript + symbol.Tail);
    }
    for (std::size_t i = 0; i < chart.Series.size(); ++i)
        for (std::size_t k = i + 1; k < chart.Series.size(); ++k)
            EXPECT_NE(chart.Series[i].Colour & 0xFFFFFF, chart.Series[k].Colour & 0xFFFFFF)
                << chart.Series[i].Title << " and " << chart.Series[k].Title;
}

TEST(BondChart, DesignStressIsReadPerMillimetreFromTheColumnFace) {
    TElementdeckenResult r;
    r.Fr4 = 1000;
    r.Fbetavalues->FItems.assign(1001, 0.0);
    for (std::size_t i = 0; i <= 1000; ++i) r.Fbetavalues->FItems[i] = 1.0 + static_cast<double>(i) / 1000;
    const TBondChart chart = MakeBondChart(r, 200, 300);
    const TChartSeries& ved = Series(chart, "ved(x)");
    // x = 0.5 m: the value at 500 mm; beyond the last value but one the stress is not read (0).
    for (const TChartPoint& p : ved.Points) {
        const double mm = std::nearbyint(p.X * 1000);
        if (mm < 1000)
            EXPECT_DOUBLE_EQ(p.Y, 1.0 + mm / 1000) << p.X;
        else
            EXPECT_EQ(p.Y, 0) << p.X;
    }
}

}  // namespace
}  // namespace pzw::testing
