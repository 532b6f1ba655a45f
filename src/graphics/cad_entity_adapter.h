// The CAD entity list seen through the small surface a control perimeter draws into.
#pragma once

#include <memory>
#include <vector>

#include "cad/entity.h"
#include "cad/lwpolyline.h"
#include "parameter/seams/cad_entities.h"

namespace pzw {

// Forwards the setters to a polyline it only refers to, so the polyline must outlive the adapter.
class TCADLWPolylineAdapter : public ICADLWPolyline {
  public:
    explicit TCADLWPolylineAdapter(TLWPolyline_& aPolyline) : FPolyline(aPolyline) {}
    void SetColIndex(int aColIndex) override { FPolyline.SetColIndex(static_cast<std::int16_t>(aColIndex)); }
    void SetLineTypeID(int aLineTypeID) override { FPolyline.SetLineTypeID(aLineTypeID); }
    void EnableLightning(bool aEnable) override { FPolyline.EnableLightning(aEnable); }
    void SetSegments(int aSegments) override { FPolyline.SetSegments(aSegments); }

  private:
    TLWPolyline_& FPolyline;
};

// Adds polylines to the wrapped list and hands each back behind an adapter. The list is only
// referred to; the adapters are owned here and end with this object.
class TCADEntityListAdapter : public ICADEntityList {
  public:
    explicit TCADEntityListAdapter(TCAD_EntityList& aList) : FList(aList) {}
    ICADLWPolyline& AddLWPolyLine(int LW, double LTS, int Visibility_, const TPoint3D& Extr,
                                  double Thickness_, const TPointList& Points_, const TBulgeList& Bulges_,
                                  int Flag70_, double Flag38_, double Flag43_) override {
        // Line weight, visibility and flag 70 are narrowed to eight bits, so callers must keep
        // them within 0 to 255; 256 would arrive as 0.
        TLWPolyline_* poly = FList.AddLWPolyLine(
            static_cast<std::uint8_t>(LW), LTS, static_cast<std::uint8_t>(Visibility_), Extr, Thickness_,
            Points_, Bulges_, static_cast<std::uint8_t>(Flag70_), Flag38_, Flag43_);
        // Each adapter is a heap object of its own, so references returned earlier stay valid when
        // the vector grows.
        FAdapters.push_back(std::make_unique<TCADLWPolylineAdapter>(*poly));
        return *FAdapters.back();
    }

  private:
    TCAD_EntityList& FList;
    std::vector<std::unique_ptr<TCADLWPolylineAdapter>> FAdapters;
};

}  // namespace pzw
