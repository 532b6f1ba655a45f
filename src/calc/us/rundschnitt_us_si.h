// The critical sections of the North American calculators: the US control perimeter with the
// outer section built from a laid-out rail arrangement, the section properties for shear with
// unbalanced moments, and the extremes of a linear stress over the section. Every result is in
// millimetres, whatever length unit the segments carry.
#pragma once

#include "design/rundschnitt_us.h"
#include "geometry/point3d.h"

namespace pzw {

// Section properties: length b0, line centroid S relative to the column centre, second moments
// and product moment of the line about S times d, principal values (J1 >= J2), the angle of the
// first principal axis (radian) and the extents along the two principal axes.
struct TGeometrieKennwerteUS {
    double Laenge = 0.0;
    TPoint3D S;
    double Jx = 0.0, Jy = 0.0, Jxy = 0.0;
    double J1 = 0.0, J2 = 0.0;
    double Theta = 0.0;
    double L1 = 0.0, L2 = 0.0;
};

class TVerlegeabschnittUSList;

class TRundschnittUS_SI : public TRundschnittUS {
  public:
    // The outer section for rails whose last stud lies aLs_MM from the column face, aBr_MM
    // wide; a side without rails and without a slab edge ends at the opening that leaves it
    // without rail positions.
    void InitRundschnittAussen(const TCustomStuetze& aStuetze, const TBetonUS& aBeton,
                               const TVerlegeabschnittUSList& aRailPostions, double aLs_MM, double aBr_MM);
    using TRundschnittUS::InitRundschnittAussen;

    // With two equal second moments the principal angle is pi/4 for a lower-left corner,
    // -pi/4 for an upper-left one and 0 otherwise.
    TGeometrieKennwerteUS calcGeometrieKennwerte(double aNutzhoehe, bool IsEckeLinksUnten,
                                                 bool IsEckeLinksOben) const;

    // Minimum and maximum of f(x, y) = aAnstiegX x + aAnstiegY y + aOffset (x, y in mm) over the
    // counted segments, with the first point reaching each. For a constant f the values are
    // aOffset at the first counted segment; a section without counted segments leaves the
    // maximum at the most negative and the minimum at the largest double.
    void CalcMassgebendePunkte(double aAnstiegX, double aAnstiegY, double aOffset, double& aMinValue,
                               double& aMaxValue, TPoint3D& aMinPoint, TPoint3D& aMaxPoint) const;
    void CalcMassgebendePunkte(double aAnstiegX, double aAnstiegY, double aOffset, double& aMinValue,
                               double& aMaxValue) const;
};

}  // namespace pzw
