// What the position recomputes on every keystroke: its three control perimeters with their
// measures and drawing export, and the influence area of the support.
#include <benchmark/benchmark.h>

#include <cmath>

#include "corner_column_position.h"
#include "design/design_registration.h"
#include "design/einflussflaeche.h"
#include "design/rundschnitt_ec2.h"
#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/position.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"

namespace pzw {
namespace {

class TNullPolyline : public ICADLWPolyline {
  public:
    void SetColIndex(int) override {}
    void SetLineTypeID(int) override {}
    void EnableLightning(bool) override {}
    void SetSegments(int) override {}
};

class TNullEntityList : public ICADEntityList {
  public:
    ICADLWPolyline& AddLWPolyLine(int, double, int, const TPoint3D&, double, const TPointList& Points_,
                                  const TBulgeList&, int, double, double) override {
        Points += Points_.size();
        return FPolyline;
    }
    std::size_t Points = 0;

  private:
    TNullPolyline FPolyline;
};

// The perimeter around a rectangle at distance r, walked with the builder steps.
class TRechteckRundschnitt : public TCustomRundschnitt {
  public:
    void Build(double a, double b, double r) {
        FList.clear();
        const double x = a / 2, y = b / 2;
        TPoint3D p1, p2{x + r, -y, 0};
        const TPoint3D o{};
        AddAbschnitt(p1, p2, {x + r, y, 0}, o, o, 0, rtRegular);
        AddAbschnitt(p1, p2, {x, y + r, 0}, {x, y, 0}, o, r, rtRegular);
        AddAbschnitt(p1, p2, {-x, y + r, 0}, o, o, 0, rtRegular);
        AddAbschnitt(p1, p2, {-x - r, y, 0}, {-x, y, 0}, o, r, rtRegular);
        AddAbschnitt(p1, p2, {-x - r, -y, 0}, o, o, 0, rtRegular);
        AddAbschnitt(p1, p2, {-x, -y - r, 0}, {-x, -y, 0}, o, r, rtRegular);
        AddAbschnitt(p1, p2, {x, -y - r, 0}, o, o, 0, rtRegular);
        AddAbschnitt(p1, p2, {x + r, -y, 0}, {x, -y, 0}, o, r, rtRegular);
    }
};

void MeasureAndDraw(TCustomRundschnitt& p, TNullEntityList& aList) {
    p.IntersectSchwerpunkt(p.Linienschwerpunkt());
    benchmark::DoNotOptimize(p.u());
    benchmark::DoNotOptimize(p.A());
    benchmark::DoNotOptimize(p.W1());
    p.Group();
    p.AsEntityList(aList, true);
}

void BM_RectangularPositionPerimeters(benchmark::State& state) {
    TRechteckRundschnitt nachweis, schnitt6d, custom;
    TNullEntityList list;
    const double d = 220;
    for (auto _ : state) {
        nachweis.Build(450, 300, 2 * d);
        schnitt6d.Build(450, 300, 6 * d);
        custom.Build(450, 300, 3 * d);
        MeasureAndDraw(nachweis, list);
        MeasureAndDraw(schnitt6d, list);
        MeasureAndDraw(custom, list);
    }
    benchmark::DoNotOptimize(list.Points);
}
BENCHMARK(BM_RectangularPositionPerimeters);

void BM_RoundPositionPerimeters(benchmark::State& state) {
    RegisterDesignClasses();
    TStuetzeEC2 stuetze;
    stuetze.Initialize();
    stuetze.FTyp = stRund;
    TBetonEU beton;
    beton.Initialize();
    TNullEntityList list;
    const double D = stuetze.A(), d = beton.Nutzhoehe();
    for (auto _ : state) {
        stuetze.Nachweisschnitt().InitKreis(D, 2 * d);
        stuetze.Schnitt6d().InitKreis(D, 6 * d);
        stuetze.CustomSchnitt().InitKreis(D, 3 * d);
        MeasureAndDraw(stuetze.Nachweisschnitt(), list);
        MeasureAndDraw(stuetze.Schnitt6d(), list);
        MeasureAndDraw(stuetze.CustomSchnitt(), list);
        benchmark::DoNotOptimize(stuetze.Einflussflaeche().AsPointListArray(stuetze, beton, nullptr, bvEC2));
    }
    benchmark::DoNotOptimize(list.Points);
}
BENCHMARK(BM_RoundPositionPerimeters);

// The rebuild after an edit of an EC2 corner column with a steel shear head and 10 openings:
// the three perimeters around the head, the section at 6d deciding the openings first.
void BM_EC2CornerSteelHeadTenOpenings(benchmark::State& state) {
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_mm;
    TBetonEU beton;
    beton.Initialize();
    TStahlpilz head;
    head.Fx.SetValueAndUnit(800, lu_mm, true);
    head.Fy.SetValueAndUnit(800, lu_mm, true);
    TStahlpilzInfo info;
    info.IsVorhanden = true;
    info.Points = {{-400, -400, 0}, {400, -400, 0}, {400, 400, 0}, {-400, 400, 0}};
    TAussparungList gaps;
    for (int i = 0; i < 10; ++i) {
        const double a = 36.0 * i * kDegToRad, r = 900 + 150 * (i % 4);
        if (i % 2)
            gaps.NewCircle({r * std::cos(a), r * std::sin(a), 0}, 150 + 20 * i);
        else
            gaps.NewRect({r * std::cos(a), r * std::sin(a), 0}, 200, 120 + 10 * i);
    }
    const double d = 220;
    TRundschnittEC2 nachweis, schnitt6d, custom;
    custom.SetAlwaysFlup(true);
    for (auto _ : state) {
        schnitt6d.InitRundschnittStahlpilz(head, beton, d, 6 * d, true);
        schnitt6d.IntersectGaps(gaps, info, true, false);
        nachweis.InitRundschnittStahlpilz(head, beton, d, 2 * d, false);
        nachweis.IntersectGaps(gaps, info, false, false);
        custom.InitRundschnittStahlpilz(head, beton, d, 1, false);
        custom.IntersectGaps(gaps, info, false, false);
        benchmark::DoNotOptimize(nachweis.u() + schnitt6d.u() + custom.u());
    }
    TLengthValue::GlobalUnit = keep;
}
BENCHMARK(BM_EC2CornerSteelHeadTenOpenings)->Unit(benchmark::kMicrosecond);

// The same rebuild as the position runs it after every edit (CalcSchnitte), for an EC2 corner
// column with a steel shear head and state.range(0) openings.
void BM_PositionCalcSchnitteEC2Corner(benchmark::State& state) {
    RegisterDesignClasses();
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TStahlpilzInfo info;
    const std::unique_ptr<TPZWPosition> position =
        bench::CornerColumnWithSteelHead(static_cast<int>(state.range(0)), info);
    TPZWPosition& p = *position;
    TCustomStuetze& s = *p.FStuetze;
    for (auto _ : state) {
        p.CalcSchnitte(info);
        benchmark::DoNotOptimize(s.Nachweisschnitt().u() + s.Schnitt6d().u() + s.CustomSchnitt().u());
    }
    TLengthValue::GlobalUnit = keep;
}
BENCHMARK(BM_PositionCalcSchnitteEC2Corner)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

// The perimeters of a position with many openings, as the program builds them when it opens
// the position (CalcSchnitte): an interior EC2 column 400 x 400 mm in a slab of d = 220 mm with
// state.range(0) openings of 60 x 60 mm on two rings inside the section at 6d. A position holds
// at most 10 openings (the openings page takes no more, and a file with more is refused); the
// larger counts show how the cut grows with the openings.
void BM_PositionPerimetersWithOpenings(benchmark::State& state) {
    RegisterDesignClasses();
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_mm;
    TPZWPosition p(bvEC2);
    p.Initialize();
    TLengthValue::GlobalUnit = lu_mm;
    p.FStuetze->FA.SetValueAndUnit(400, lu_mm, true);
    p.FStuetze->FB.SetValueAndUnit(400, lu_mm, true);
    const int openings = static_cast<int>(state.range(0));
    for (int i = 0; i < openings; ++i) {
        const double a = 360.0 / openings * (i + 0.25) * kDegToRad, r = i % 2 ? 700 : 900;
        p.FBeton->FAussparungen.NewRect({r * std::cos(a), r * std::sin(a), 0}, 60, 60);
    }
    TCustomStuetze& s = *p.FStuetze;
    for (auto _ : state) {
        p.CalcSchnitte(TStahlpilzInfo{});
        benchmark::DoNotOptimize(s.Nachweisschnitt().u() + s.Schnitt6d().u() + s.CustomSchnitt().u());
    }
    state.counters["pieces"] = static_cast<double>(s.Schnitt6d().Count());
    TLengthValue::GlobalUnit = keep;
}
BENCHMARK(BM_PositionPerimetersWithOpenings)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
