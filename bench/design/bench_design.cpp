// What the position recomputes on every keystroke: its three control perimeters with their
// measures and drawing export, and the influence area of the support.
#include <benchmark/benchmark.h>

#include "design/design_registration.h"
#include "design/einflussflaeche.h"
#include "parameter/beton.h"
#include "parameter/custom_rundschnitt.h"
#include "parameter/stuetze.h"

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

}  // namespace
}  // namespace pzw
