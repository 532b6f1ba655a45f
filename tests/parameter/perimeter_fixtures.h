// Small perimeters built segment by segment, and an entity list that records what a perimeter
// draws into it.
#pragma once

#include <memory>
#include <vector>

#include "parameter/model/custom_rundschnitt.h"
#include "parameter/seams/cad_entities.h"

namespace pzw::testing {

// Opens the builder steps to the tests.
class TWalkRundschnitt : public TCustomRundschnitt {
  public:
    using TCustomRundschnitt::AddAbschnitt;
    using TCustomRundschnitt::NewAbschnitt;

    // Walks from aStart through the given points; centre at the origin.
    void Start(const TPoint3D& aStart) { FP2 = aStart; }
    void LineTo(const TPoint3D& P, TRundschnitttyp aTyp = rtRegular) {
        AddAbschnitt(FP1, FP2, P, ZeroPoint3D, ZeroPoint3D, 0.0, aTyp);
    }
    void ArcTo(const TPoint3D& P, const TPoint3D& M, double R, TRundschnitttyp aTyp = rtRegular) {
        AddAbschnitt(FP1, FP2, P, M, ZeroPoint3D, R, aTyp);
    }
    // Arc about the origin to the direction aDeg.
    void ArcToDeg(double aDeg, double R, TRundschnitttyp aTyp = rtRegular) {
        ArcTo(ZeroPoint3D.NewPointPolar(R, aDeg), ZeroPoint3D, R, aTyp);
    }

    // The perimeter at distance r around an a x b rectangle centred at the origin; with
    // aSplitAtAxes the straight sides are split where they cross the axes.
    void InitRechteck(double a, double b, double r, bool aSplitAtAxes) {
        FList.clear();
        const double x = a / 2, y = b / 2;
        Start({x + r, aSplitAtAxes ? 0.0 : -y, 0});
        if (!aSplitAtAxes) LineTo({x + r, -y, 0});
        LineTo({x + r, y, 0});
        ArcTo({x, y + r, 0}, {x, y, 0}, r);
        if (aSplitAtAxes) LineTo({0, y + r, 0});
        LineTo({-x, y + r, 0});
        ArcTo({-x - r, y, 0}, {-x, y, 0}, r);
        if (aSplitAtAxes) LineTo({-x - r, 0, 0});
        LineTo({-x - r, -y, 0});
        ArcTo({-x, -y - r, 0}, {-x, -y, 0}, r);
        if (aSplitAtAxes) LineTo({0, -y - r, 0});
        LineTo({x, -y - r, 0});
        ArcTo({x + r, -y, 0}, {x, -y, 0}, r);
        if (aSplitAtAxes) LineTo({x + r, 0, 0});
    }

  private:
    TPoint3D FP1, FP2;
};

struct TRecordedPolyline : ICADLWPolyline {
    TPointList Points;
    TBulgeList Bulges;
    int LW = 0, Visibility = -1, Flag70 = -1, ColIndex = 0, LineTypeID = 0, Segments = 0;
    double LTS = 0, Thickness = -1, Flag38 = -1, Flag43 = -1;
    TPoint3D Extr;
    bool Lighting = true;
    void SetColIndex(int a) override { ColIndex = a; }
    void SetLineTypeID(int a) override { LineTypeID = a; }
    void EnableLightning(bool a) override { Lighting = a; }
    void SetSegments(int a) override { Segments = a; }
};

struct TRecordingEntityList : ICADEntityList {
    std::vector<std::unique_ptr<TRecordedPolyline>> Items;
    ICADLWPolyline& AddLWPolyLine(int LW, double LTS, int Visibility_, const TPoint3D& Extr,
                                  double Thickness_, const TPointList& Points_, const TBulgeList& Bulges_,
                                  int Flag70_, double Flag38_, double Flag43_) override {
        auto p = std::make_unique<TRecordedPolyline>();
        p->LW = LW;
        p->LTS = LTS;
        p->Visibility = Visibility_;
        p->Extr = Extr;
        p->Thickness = Thickness_;
        p->Points = Points_;
        p->Bulges = Bulges_;
        p->Flag70 = Flag70_;
        p->Flag38 = Flag38_;
        p->Flag43 = Flag43_;
        Items.push_back(std::move(p));
        return *Items.back();
    }
};

}  // namespace pzw::testing
