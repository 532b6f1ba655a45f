// One segment of a control perimeter: a straight piece or a counter-clockwise circular arc in
// the slab plane, with the measures the design checks sum over a perimeter.
#pragma once

#include <cstdint>

#include "geometry/point3d.h"
#include "geometry/point_list.h"
#include "parameter/core/enum_table.h"
#include "persist/persist_rtti.h"
#include "units/position3d.h"
#include "units/quantities.h"

namespace pzw {

// rtRegular is the only counted kind. rtEdge closes a perimeter along or towards a free slab
// edge or across a continuing wall; rtDivider separates parts and can be crossed; the three
// gap kinds are the same pieces lying in the shadow of an opening.
#define PZW_LIST_TRundschnitttyp(X) \
    X(rtRegular) X(rtEdge) X(rtRegularGap) X(rtDivider) X(rtEdgeGap) X(rtDividerGap)
PZW_ENUM(Rundschnitt, TRundschnitttyp, PZW_LIST_TRundschnitttyp)

// The disturbing kinds rtEdge .. rtDividerGap.
constexpr bool IsDisturbingTyp(TRundschnitttyp aTyp) {
    return aTyp >= rtEdge && aTyp <= rtDividerGap;
}

class TRundschnittabschnitt : public TObject {
    PZW_PERSIST_CLASS(TRundschnittabschnitt)
  public:
    // Radius 0 mm, every point the origin in mm, both local angles 0, kind rtRegular, group -1.
    TRundschnittabschnitt();

    // Lengths and points are read and written in the global display length unit.
    double Radius() const { return FRadius.Value(); }
    void SetRadius(double aValue) { FRadius.SetValueInGlobalUnit(aValue, true); }
    double StartAngleLokal() const { return FStartAngleLokal; }
    double EndAngleLokal() const { return FEndAngleLokal; }
    // Stored brought into [0, 360).
    void SetStartAngleLokal(double aValue) { FStartAngleLokal = Normalize(aValue); }
    void SetEndAngleLokal(double aValue) { FEndAngleLokal = Normalize(aValue); }
    TPoint3D MittelPunkt() const { return FMittelpunkt.Value(); }
    void SetMittelPunkt(const TPoint3D& aValue) { FMittelpunkt.SetValueInGlobalUnit(aValue, true); }
    TPoint3D P1() const { return FP1.Value(); }
    void SetP1(const TPoint3D& aValue) { FP1.SetValueInGlobalUnit(aValue, true); }
    TPoint3D P2() const { return FP2.Value(); }
    void SetP2(const TPoint3D& aValue) { FP2.SetValueInGlobalUnit(aValue, true); }
    TRundschnitttyp Typ() const { return FTyp; }
    void SetTyp(TRundschnitttyp aValue) { FTyp = aValue; }
    TPoint3D MittelPunktSchienenAchse() const { return FMittelPunktSchienenAchse.Value(); }
    void SetMittelPunktSchienenAchse(const TPoint3D& aValue) {
        FMittelPunktSchienenAchse.SetValueInGlobalUnit(aValue, true);
    }
    std::int32_t Groupindex() const { return FGroupIndex; }
    void SetGroupindex(std::int32_t aValue) { FGroupIndex = aValue; }

    // |radius| <= 1e-12.
    bool IsLine() const;
    // radius > 0. A negative radius is neither line nor arc: length, moments and bulge 0.
    bool IsArc() const;
    double StartAngleLokalRad() const { return FStartAngleLokal * kDegToRad; }
    double EndAngleLokalRad() const { return FEndAngleLokal * kDegToRad; }
    // Direction of P1 (P2) seen from the origin, [0, 360); the end angle gives 360 for 0.
    double StartAngleGlobalDeg() const;
    double EndAngleGlobalDeg() const;
    // The same seen from the rail-axis centre.
    double StartAngleMDeg() const;
    double EndAngleMDeg() const;

    // Length; 0 for every kind but rtRegular. Equal local angles count as a full turn.
    double u() const;
    // tan(sweep / 4) for an arc, 0 otherwise (also for an arc whose end points coincide).
    double Bulge() const;
    // Centroid of the piece; for an arc that does not count, the point on the arc halfway.
    TPoint3D Schwerpunkt() const;
    // Second moments of the counted line about y = y0, x = x0 and the product moment about
    // (x0, y0); 0 for pieces that do not count.
    double Jx(double y0) const;
    double Jy(double x0) const;
    double Jxy(double x0, double y0) const;
    // aAngle (degrees) between the local start and end angle, bounds included.
    bool LocalAngleInside(double aAngle) const;
    // Whether the segment A-B crosses this piece; edge kinds never do. P gets the first
    // crossing and is left alone when there is none.
    bool IntersectLine(const TPoint3D& A, const TPoint3D& B, TPoint3D& P) const;
    // Every crossing, into aList, which is cleared first.
    bool IntersectLine(const TPoint3D& A, const TPoint3D& B, TPoint3DList& aList) const;

    // Into [0, 360).
    static double Normalize(double aAngle);

    TLengthValue FRadius;
    double FStartAngleLokal = 0.0;
    double FEndAngleLokal = 0.0;
    TPosition3DValue FMittelpunkt;
    TPosition3DValue FP1;
    TPosition3DValue FP2;
    TRundschnitttyp FTyp = rtRegular;
    TPosition3DValue FMittelPunktSchienenAchse;
    std::int32_t FGroupIndex = -1;

  private:
    // Sweep in degrees, a full turn when the end is not above the start.
    double SweepDeg() const;
};

// Orders segments by their global start angle, then by their global end angle; angles equal
// within the default relative tolerance compare equal.
struct TRundschnittabschnittComparer {
    static int Compare(const TRundschnittabschnitt& Left, const TRundschnittabschnitt& Right);
    // The same on the angles already taken.
    static int CompareAngles(double aLeftStart, double aLeftEnd, double aRightStart, double aRightEnd);
};

}  // namespace pzw
