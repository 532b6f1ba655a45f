// The drawing host: thin drawing methods over one CAD document. Each method scales the caller's
// coordinates (display length unit) into the document's model unit, the centimetre, sets the
// document's current colour where it says so and adds exactly one entity to the document's
// current construction. The host also keeps the fixed layer table, opens groups and
// constructions with their sort orders and selects constructions by sort order. The window
// that shows the document is not part of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/point3d.h"
#include "parameter/core/domain_enums.h"

namespace pzw {

class TCAD_Document;
class TCAD_Layer;
class TUniversalCADList;
class TUniversalCADObject;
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
class TVertexList;
class TLight_;
struct TMaterial;
using TMaterialLibrary = std::vector<TMaterial>;

// The format code every drawing text starts with.
inline constexpr const char* kGrafikTextFormat = "\\fArial|b0|i0|c0|p34;";
// The background of every drawing: RGB (240, 240, 240) as a Windows colour value.
inline constexpr std::uint32_t kGrafikBackground = 15790320;
inline constexpr std::int32_t kGrafikSelectionColor = 172;

class TCustomGrafik {
  public:
    // A construction found by sort order and its distance to the camera (0 when not computed).
    struct TConstructionRecord {
        TUniversalCADObject* Construction = nullptr;
        double Distance = 0.0;
    };

    // The document stays the caller's and must outlive the host.
    explicit TCustomGrafik(TCAD_Document& aDocument);
    virtual ~TCustomGrafik();
    TCustomGrafik(const TCustomGrafik&) = delete;
    TCustomGrafik& operator=(const TCustomGrafik&) = delete;

    TCAD_Document& Document() const { return FDocument; }
    // Gives the document copies of the materials of aMathLib (the application's material
    // library), which its surfaces take by name; without them every surface is drawn opaque in
    // its colour.
    void SetMaterialLibrary(const TMaterialLibrary& aMathLib);

    // The look every drawing has: the light grey background 15790320 (240, 240, 240), drawn
    // through the frame buffer, the view's orientation reset, constructions picked red and bold
    // and selected in colour 172.
    void ApplyGrafikLook();
    // The document fitted to all it holds, as a picture of aWidth x aHeight pixels written to
    // aFileName as SVG (the stand-in for the desktop's metafile); false when it cannot be
    // written. Needs an OpenGL context (a display).
    virtual bool DrawToMetafile(const std::string& aFileName, int aWidth, int aHeight);

    // Shaded draws the surfaces filled, wired their edges only (the document's fill flag 1 or 0);
    // the view is drawn again.
    TCADFillmode Fillmode() const { return FFillmode; }
    void SetFillmode(TCADFillmode aValue);

    // Height of dimension texts (millimetres).
    virtual double GetMassTextHeight() const { return 35; }
    // Model units per display length unit: 0.1 for millimetres, 2.54 for every other unit.
    virtual double GetScale() const;
    // Distance of a dimension text beyond its dimension line (millimetres).
    static double GetMassTextDistance() { return 10; }

    // ---- drawing methods ----
    TLine_* AddLine(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS, int aColor, int aLinewidth);
    // Null for no points; z of the first point is the elevation.
    TLWPolyline_* AddPoly(int Col, const TPoint3D& Extrusion, const TPointList& Points,
                          const TBulgeList& Bulges, double Thickness, int Flag70);
    // Angles in degrees.
    TArc_* AddArc(const TPoint3D& P, const TPoint3D& E, int Color, double aStartAngle, double aEndAngle,
                  double aRadius);
    // Keeps the current colour.
    TCircle_* AddCircle(const TPoint3D& Extrusion, double Thickness, double Angle, const TPoint3D& P1,
                        double Radius);
    TMText_* AddText(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion, int Flag71,
                     double Textheight, double Angle);
    // Without boundary: the caller adds the loops.
    THatch_* AddHatch(int Col, double Angle);
    TSolid_* AddSolid(int Col, const TFourPoints& Points, const TPoint3D& Extrusion_);
    // The point's own colour is aColor; the document's colour stays.
    TPoint_* AddPoint(const TPoint3D& aPoint, int aColor);
    TArrow_* AddArrow(const TPoint3D& P, const TPoint3D& E, int aColor, int aLength);
    // The shaft radius is scaled by the square root of the scale.
    TRoundArrow_* AddRoundArrow(const TPoint3D& Extr, int ASegments, double AStartAngle, double AEndAngle,
                                double ARadius, double ARadiusSchaft, double ARadiusSpitze,
                                double ALengthSpitze, const TPoint3D& P1_);
    // A shining light at aPosition (scaled); the spot direction is a direction and stays as it
    // is. Colours are Windows colour values; aLightStyle is a TLightStyle.
    TLight_* AddLight(const TPoint3D& aPosition, const TPoint3D& aSpotDirection, float aLinearAttenuation,
                      float aQuadraticAttenuation, float aSpotCutOff, float aSpotExponent,
                      float aConstAttenuation, std::uint32_t aSpecular, std::uint32_t aDiffuse,
                      std::uint32_t aAmbient, int aLightStyle);
    // The vertices are already in model units.
    TPolygon_mesh_* AddPolygonMesh(int Col, const TVertexList& VertexList, int Flag70, int Flag71,
                                   int Flag72);

    // ---- document structure ----
    // Opens a construction in the group aGroup (made or made current; an empty name keeps the
    // current group) and makes it current.
    virtual TUniversalCADObject* NewConstruction(const std::string& aGroup, const std::string& aConstruction,
                                                 int aSortOrder, bool aShellfang);
    // An existing group loses its constructions; a missing one is made (and current).
    virtual TUniversalCADObject* ResetGroup(const std::string& aName);
    // Null is ignored.
    void SetConstruction(TUniversalCADObject* aConstruction);
    // The layer by name, made with the values of the layer table on first use; made current.
    TCAD_Layer* SetLayer(const std::string& aLayerName);

    // ---- selection ----
    void UnSelect();
    // Selects every construction of the current floor with the sort order.
    void HighlightConstructions(int aSortOrder);
    // The pick controller's selection event.
    virtual void DoConstructionsSelected() {}
    // The constructions of a sort order below aList (mode 0: the first of a level only, mode 1:
    // all, mode 2: the one nearest to the camera).
    void CollectConstructions(int aSortOrder, const TUniversalCADList* aList,
                              std::vector<TConstructionRecord>& aResult, int aMode, bool aRecursive) const;
    // Of the constructions with these ids the one nearest to the camera (the first of equal
    // distances); null when no id names a construction.
    TUniversalCADObject* GetNearestConstruction(const std::vector<int>& aIDs) const;
    // From the centre of the construction's visible limits to the camera of the document's view.
    double CameraDistance(const TUniversalCADObject& aConstruction) const;

  protected:
    double MmToDrawing(double aMillimetres) const;

  private:
    TCAD_Document& FDocument;
    TCADFillmode FFillmode = fmShaded;
};

}  // namespace pzw
