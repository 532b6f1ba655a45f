// The record of drawing functions a drawing hands to the drawing generator for every build step,
// so that the generator never sees the drawing object: each function adds one entity to the
// drawing's current construction at the drawing's scale and returns it. Coordinates and lengths
// are in the program's display length unit.
#pragma once

#include <functional>
#include <string>

#include "geometry/point3d.h"

namespace pzw {

class TArc_;
class TArrow_;
class TCircle_;
class THatch_;
class TLine_;
class TLWPolyline_;
class TMText_;
class TPoint_;
class TPolygon_mesh_;
class TRoundArrow_;
class TSolid_;
class TCAD_Layer;
class TUniversalCADObject;

namespace catalogue {
struct TAnchorDB;
}

// Where a dimension segment anchors the text it returns.
enum TMassTextAnchorMode { amP1, amP2, amMiddle };

using TGetMassTextHeight = std::function<double()>;
using TAddArcFunc = std::function<TArc_*(const TPoint3D& P, const TPoint3D& E, int Color, double aStartAngle,
                                         double aEndAngle, double aRadius)>;
using TAddPfeilFunc = std::function<TArrow_*(const TPoint3D& P, const TPoint3D& E, int aColor, int aLength)>;
using TAddCircleFunc = std::function<TCircle_*(const TPoint3D& Extrusion, double Thickness, double Angle,
                                               const TPoint3D& P1, double Radius)>;
using TAddHatchFunction = std::function<THatch_*(int Col, double Angle)>;
// The 3D stud body of a catalogue anchor standing at P along E.
using TAddPZW3DFunc = std::function<TPolygon_mesh_*(
    const catalogue::TAnchorDB& aAnchorDB, bool IsBemessungsvorschriftEU, const TPoint3D& P,
    const TPoint3D& E, double Hoehe, double Faktor, double Kuerzer)>;
// The outline of a catalogue anchor in the section, base at P, growing up for Hoehe > 0.
using TAddPZW2DSchnittFunc = std::function<TLWPolyline_*(
    const catalogue::TAnchorDB& aAnchorDB, bool IsBemessungsvorschriftEU, const TPoint3D& P, double Hoehe)>;
using TAddLineFunc =
    std::function<TLine_*(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS, int aColor, int aLinewidth)>;
using TAddPointFunc = std::function<TPoint_*(const TPoint3D& aPoint, int aColor)>;
using TAddPolyFunc = std::function<TLWPolyline_*(int Col, const TPoint3D& Extrusion, const TPointList& Points,
                                                 const TBulgeList& Bulges, double Thickness, int Flag70)>;
using TAddRoundArrowFunc = std::function<TRoundArrow_*(
    const TPoint3D& Extr, int ASegments, double AStartAngle, double AEndAngle, double ARadius,
    double ARadiusSchaft, double ARadiusSpitze, double ALengthSpitze, const TPoint3D& P1_)>;
using TAddSolidFunc = std::function<TSolid_*(int Col, const TFourPoints& Points, const TPoint3D& Extrusion_)>;
using TAddTextFunc =
    std::function<TMText_*(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                           int Flag71, double Textheight, double Angle)>;
using TNewConstruction = std::function<TUniversalCADObject*(
    const std::string& aGroup, const std::string& aConstruction, int aSortOrder, bool aShellfang)>;
using TSetConstructionProc = std::function<void(TUniversalCADObject* aConstruction)>;
using TSetLayerFunc = std::function<TCAD_Layer*(const std::string& aLayerName)>;
// One dimension segment from aP1 to aP2, its line offset in aDirection; returns where the
// caller puts the segment's text. Its ticks are strokes at 45 degrees through the ends of its
// dimension line, kMassketteTickMm to each side.
inline constexpr double kMassketteTickMm = 15;
using TAddMasskettePZWFunc =
    std::function<TPoint3D(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aDirection, int aColor,
                           TMassTextAnchorMode aAnchorMode, double aOffsetP1, double aOffsetP2)>;
using TConstructionClicked = std::function<void(TUniversalCADObject* aSelectedConstruction)>;

struct TDrawFunctions {
    TGetMassTextHeight GetMassTextHight;
    TAddArcFunc addArc;
    TAddPfeilFunc addArrow;
    TAddCircleFunc addCircle;
    TAddHatchFunction addHatch;
    TAddPZW3DFunc addPZW3D;
    TAddPZW2DSchnittFunc addPZWSchnitt;
    TAddLineFunc addLine;
    TAddPointFunc addPoint;
    TAddPolyFunc addPoly;
    TAddRoundArrowFunc addRoundArrow;
    TAddSolidFunc addSolid;
    TAddTextFunc addText;
    TNewConstruction NewCon;
    TSetConstructionProc SetConstruction;
    TSetLayerFunc SetLayer;
};

}  // namespace pzw
