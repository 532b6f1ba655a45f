// The small part of the CAD entity model a control perimeter draws into. The CAD layer
// implements these interfaces with its entity list and lightweight polyline; tests and the
// perimeter code only see this surface.
#pragma once

#include "geometry/point3d.h"

namespace pzw {

// A lightweight polyline that was appended to an entity list.
class ICADLWPolyline {
  public:
    virtual ~ICADLWPolyline() = default;
    virtual void SetColIndex(int aColIndex) = 0;
    virtual void SetLineTypeID(int aLineTypeID) = 0;
    virtual void EnableLightning(bool aEnable) = 0;
    // Number of straight chords with which a bulge segment is shown.
    virtual void SetSegments(int aSegments) = 0;
};

// An entity list that can take lightweight polylines.
class ICADEntityList {
  public:
    virtual ~ICADEntityList() = default;
    // Appends a polyline of aPoints with one bulge per vertex and returns it; the list owns
    // the entity. Flag70 is the polyline flag (0 open), Flag38 the elevation and Flag43 the
    // constant width.
    virtual ICADLWPolyline& AddLWPolyLine(int LW, double LTS, int Visibility_, const TPoint3D& Extr,
                                          double Thickness_, const TPointList& Points_,
                                          const TBulgeList& Bulges_, int Flag70_, double Flag38_,
                                          double Flag43_) = 0;
};

}  // namespace pzw
