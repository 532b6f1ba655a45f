// The bond-check chart of an element slab as plain data: the shear stress along the distance
// from the column face (x in metres, stresses in N/mm2) and the resistances as steps. The
// graphics window draws it; everything it shows is decided here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pzw {

class TPZWPosition;
class TElementdeckenResult;

struct TChartPoint {
    double X = 0;
    double Y = 0;
};

struct TChartSeries {
    // "ved(x)", "vrd,max", "vrdc", "vrd1", "vrd2", "vrd3".
    std::string Title;
    bool Area = false;
    bool Visible = true;
    std::vector<TChartPoint> Points;
    // The legend writes the series as its formula symbol: Symbol with Subscript lowered, then
    // Tail (v_Ed(x), v_Rd,max, ...).
    std::string Symbol;
    std::string Subscript;
    std::string Tail;
    // 0xAARRGGBB; every series of the chart has its own.
    std::uint32_t Colour = 0xFF000000;
};

struct TBondChart {
    // Shown only for an element slab with a calculated joint-shear result.
    bool Visible = false;
    double LeftMax = 0;
    double BottomMax = 0;
    int FunctionPoints = 0;
    // In the chart's order: ved(x), vrd,max, vrdc, vrd1, vrd2, vrd3.
    std::vector<TChartSeries> Series;
};

// The chart of the position's current result (hidden without one).
TBondChart MakeBondChart(const TPZWPosition* aPosition);
// The chart of an element-slab result r, d the mean effective depth and C the length of layout
// area C (both millimetres).
TBondChart MakeBondChart(const TElementdeckenResult& r, double d, double C);

}  // namespace pzw
