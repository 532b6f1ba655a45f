// Influence areas: the part of a support's cross-section that a design code lets act as the
// loaded area (ends or corners of long rectangles, end caps of elongated ovals, parts of
// walls). Each element of the result is one implicitly closed outline in the support's plan
// frame (centre at the origin, A along x, B along y); an empty result means the code defines
// no influence area for the support. The base with the shared constructions lives here, with
// the support that owns it; the per-code classes live in design/einflussflaeche.h.
#pragma once

#include "geometry/point3d.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/type_defs.h"
#include "persist/persist_rtti.h"

namespace pzw {

class TCustomStuetze;
class TCustomBeton;
class TCustomLoad;

class TCustomEinflussflaeche : public TObject {
    PZW_PERSIST_CLASS(TCustomEinflussflaeche)
  public:
    virtual ~TCustomEinflussflaeche() = default;
    // Computed afresh from the inputs on every call. aLoad is read by the SIA 262:2003 class
    // only (the others accept none). The base answers none: it is what a support holds while
    // no class of its code is registered (see parameter/code_classes.h).
    virtual TPointListArray AsPointListArray(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                             const TCustomLoad* aLoad,
                                             TBemessungsvorschriftPZW aBerechnungsverfahren) const;

    // The four corners in order, z = 0.
    static TPointList Rect(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4);
    // a < b by the run-time default comparison.
    static bool Less(double a, double b);

  protected:
    static void AddPoint(TPointList& aList, const TPoint3D& aPoint) { aList.push_back(aPoint); }
    static TPointListArray SingleList(const TPointList& aList) { return TPointListArray{aList}; }
    // Negates x (axis 0), y (axis 1) or z (any other axis) of every point.
    static void MirrorPoints(TPointListArray& aArray, int aAxis);
    // Turns every point about the z axis by minus aAngle degrees (90: a clockwise quarter turn).
    static void RotatePoints(TPointListArray& aArray, double aAngle);

    // The shared constructions.
    static TPointListArray Outline(const TCustomStuetze& aStuetze);
    // End strips or corner rectangles of an A x B rectangle; a direction is cut when its flag
    // is set.
    static TPointListArray RechteckEnden(double A, double B, bool aCutX, bool aCutY, double Lx, double Ly);
    // Two end caps of depth L of an oval A x B.
    static TPointListArray OvalEnden(double A, double B, double L);
    // The L-shaped area of a wall corner with legs C and thickness B.
    static TPointListArray WandEcke(double B, double C);
    // End strips of a wall end of length B (x) and thickness C (y) for the depth length D.
    static TPointListArray WandEnde(double B, double C, double D);
};

}  // namespace pzw
