/*
 * Draws through one shared cursor: the document's current colour, layer, group and construction. A
 * caller opens a construction with NewConstruction, chooses a layer with SetLayer and then calls
 * the Add methods, which append to whatever construction is current and use it without a null
 * test. Coordinates are multiplied by GetScale on the way in, while ratios such as bulges and
 * direction vectors stay as they are. Picking runs the other way: the document's pick controller
 * calls DoConstructionsSelected, and ids or sort orders are resolved back to constructions, where
 * needed by their distance to the camera.
 */
#include "graphics/custom_grafik.h"

#include <cmath>

#include "cad/arrows.h"
#include "cad/cad_view.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/fang_control.h"
#include "cad/hatch.h"
#include "cad/light.h"
#include "cad/lwpolyline.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "cad/zoom_control.h"
#include "data/dm_pzw.h"
#include "geometry/vertex_list.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// First-use values of one layer; SetLayer compares Name with the requested name character by
// character, so case matters.
struct TLayerStyle {
    const char* Name;
    std::uint8_t ColIndex;
    std::int32_t Lineweight;
};

// A layer that is not listed here can still be made, but it keeps the values NewLayer gives it.
constexpr TLayerStyle kLayerTable[] = {
    {"Bewehrung", 251, 35},
    {"Bewehrung_Massketten", 82, 25},
    {"Massketten", 144, 25},
    {"Raender", 7, 35},
    {"Hilfslinien", 132, 15},
    {"Statik", 26, 25},
    {"Aussparungen", 30, 35},
    {"Anker", 1, 25},
    {"Schienen", 7, 25},
    {"Beschriftung", 7, 25},
    {"Montagegittertraeger", 174, 25},
    {"Schubgittertraeger", 1, 25},
    {"Stahlpilz", 212, 35},
};

// Extrusion of the entities whose methods take none: lines, points, hatches and polygon meshes.
constexpr TPoint3D kZ{0, 0, 1};

// Narrows to 16 bits, so aColor has to be a colour index; a packed RGB value would lose its upper
// part.
std::int16_t ColorIndex(int aColor) {
    return static_cast<std::int16_t>(aColor);
}

// Null stands both for a missing group and for a missing floor or child list. NewConstruction and
// ResetGroup answer null by making the group on CurrentFloor, so for them a current floor is a
// precondition.
TUniversalCADObject* FindGroup(const TCAD_Document& aDocument, const std::string& aName) {
    if (!aDocument.CurrentFloor || !aDocument.CurrentFloor->ChildList()) return nullptr;
    return aDocument.CurrentFloor->ChildList()->SearchObjectByName(aName, true, false);
}

}  // namespace

TCustomGrafik::TCustomGrafik(TCAD_Document& aDocument) : FDocument(aDocument) {
    // Clicks pick constructions; the drawing is not redrawn or zoomed after a pick.
    TCAD_Fang& fang = FDocument.FangControl();
    fang.DrawAfterSearchForConstruction = false;
    fang.SetSearchType(ftObject);
    fang.SetFangStyle(fsRed_and_Bold);
    // The same number as kGrafikSelectionColor, which ApplyGrafikLook writes here again; the two
    // have to be changed together.
    FDocument.Fang.SelectionColor = 172;
    fang.SelectionPrioryList = {0};
    // The callback captures this, so it must not outlive the host; the destructor takes it out.
    // The method is virtual, so a derived class receives the picks without registering anything
    // itself.
    fang.OnConstructionsSelected = [this] { DoConstructionsSelected(); };
    FDocument.ZoomControl().ZoomDetailAvailable = false;
}

// The document outlives the host, and a pick after this point would otherwise call into a
// destroyed object.
TCustomGrafik::~TCustomGrafik() {
    FDocument.FangControl().OnConstructionsSelected = nullptr;
}

namespace {

TGLQMTColor ColorOf(const TMaterialColor& aColor) {
    TGLQMTColor c;
    c.Initialize({float(aColor.R), float(aColor.G), float(aColor.B), float(aColor.A)});
    return c;
}

}  // namespace

// The flag is stored in the document even without a view, so a view attached later finds it set.
void TCustomGrafik::SetFillmode(TCADFillmode aValue) {
    FFillmode = aValue;
    FDocument.Globals.Fillmode = aValue == fmShaded ? 1 : 0;
    if (TCAD_View* view = FDocument.CADView()) view->Invalidate();
}

// The library is cleared first, so a second call replaces the materials instead of adding to them.
// The texture pixels are copied as well, and later changes to aMathLib do not reach the document
// until this is called again.
void TCustomGrafik::SetMaterialLibrary(const TMaterialLibrary& aMathLib) {
    TGLMaterialLibrary& library = FDocument.MaterialLibrary;
    library.Clear();
    for (const TMaterial& source : aMathLib) {
        TGLLibMaterial& m = library.Add(source.Name);
        TGLQMTFaceProperties& front = m.FrontProperties();
        front.SetAmbient(ColorOf(source.Ambient));
        front.SetDiffuse(ColorOf(source.Diffuse));
        front.SetEmission(ColorOf(source.Emission));
        front.SetSpecular(ColorOf(source.Specular));
        front.SetShininess(source.Shininess);
        m.BlendingMode = source.TransparentBlending ? bmTransparency : bmOpaque;
        // Without a texture the fields stay as Add made them; the scale below is taken over in
        // either case.
        if (source.HasTexture) {
            m.Texture.Width = source.Texture.Width;
            m.Texture.Height = source.Texture.Height;
            m.Texture.Rgba = source.Texture.Rgba;
        }
        m.TextureScale = source.TextureScale;
    }
}

// Read anew by every Add method: 100 mm become 10 model units, 10 inches become 25.4. Entities
// already added keep their size when GlobalUnit changes, so a change of unit needs the drawing to
// be built again.
double TCustomGrafik::GetScale() const {
    return TLengthValue::GlobalUnit == lu_mm ? 0.1 : 2.54;
}

// The length is first brought into the display unit because GetScale counts from there. With
// millimetres on display 50 gives 50 * 0.1 = 5.
double TCustomGrafik::MmToDrawing(double aMillimetres) const {
    return TLengthValue::ConvertedValue(aMillimetres, lu_mm) * GetScale();
}

TLine_* TCustomGrafik::AddLine(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS, int aColor, int aLinewidth) {
    FDocument.CurrentColIndex = ColorIndex(aColor);
    const double s = GetScale();
    TLine_* line = FDocument.CurrentConstruction->PrepareEntityList().AddLine(
        static_cast<std::uint8_t>(aLinewidth), 1.0, 0, kZ, 0, aP1_WCS.Scale(s), aP2_WCS.Scale(s));
    // Lines, texts and points are taken out of the lighting so that they show their plain colour;
    // the other Add methods leave the setting alone.
    line->EnableLightning(false);
    return line;
}

// The points are read in the plane given by Extrusion and are not converted from world
// coordinates. Only the first z counts, as the elevation; the z of the others is dropped, so all
// points must lie at one height.
TLWPolyline_* TCustomGrafik::AddPoly(int Col, const TPoint3D& Extrusion, const TPointList& Points,
                                     const TBulgeList& Bulges, double Thickness, int Flag70) {
    if (Points.empty()) return nullptr;
    FDocument.CurrentColIndex = ColorIndex(Col);
    const double s = GetScale();
    TPointList scaled;
    scaled.reserve(Points.size());
    for (const TPoint3D& p : Points) scaled.push_back(TPoint3D{p.x * s, p.y * s, 0});
    // One bulge per point is needed: a shorter list is filled up with 0, a straight segment, and a
    // longer one is cut. Bulges are ratios and therefore not scaled.
    TBulgeList bulges = Bulges;
    bulges.resize(Points.size(), 0.0);
    return FDocument.CurrentConstruction->PrepareEntityList().AddLWPolyLine(
        1, 1.0, 0, Extrusion, Thickness * s, scaled, bulges, static_cast<std::uint8_t>(Flag70),
        Points[0].z * s, 0);
}

// Angles come in degrees and are stored in radians, 90 as about 1.571. P is scaled but not
// converted into the plane of E, unlike the points of AddText and AddArrow.
TArc_* TCustomGrafik::AddArc(const TPoint3D& P, const TPoint3D& E, int Color, double aStartAngle,
                             double aEndAngle, double aRadius) {
    FDocument.CurrentColIndex = ColorIndex(Color);
    const double s = GetScale();
    return FDocument.CurrentConstruction->PrepareEntityList().AddArc(
        1, 1.0, 0, E, 0, aStartAngle * kDegToRad, aEndAngle * kDegToRad, P.Scale(s), aRadius * s);
}

TCircle_* TCustomGrafik::AddCircle(const TPoint3D& Extrusion, double Thickness, double Angle,
                                   const TPoint3D& P1, double Radius) {
    const double s = GetScale();
    return FDocument.CurrentConstruction->PrepareEntityList().AddCircle(1, 1.0, 0, Extrusion, Thickness * s,
                                                                        Angle * s, P1.Scale(s), Radius * s);
}

TMText_* TCustomGrafik::AddText(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                                int Flag71, double Textheight, double Angle) {
    FDocument.CurrentColIndex = 7;
    // P1_WCS is a world point, while the entity keeps its position in the plane of its extrusion.
    // AddArrow converts before it scales; the order makes no difference, since the conversion is a
    // pure rotation.
    const TPoint3D p = P1_WCS.Scale(GetScale()).FromWcsToOcs(Extrusion);
    TMText_* text = FDocument.CurrentConstruction->PrepareEntityList().AddMText(
        1, 1.0, 0, Extrusion, 0, Angle, p, p, kGrafikTextFormat + Text, "", Textheight * GetScale(), 1000.0,
        1.0, 1.0, 1.0, 0, Flag71, 0, 0);
    text->EnableLightning(false);
    return text;
}

THatch_* TCustomGrafik::AddHatch(int Col, double Angle) {
    FDocument.CurrentColIndex = ColorIndex(Col);
    return FDocument.CurrentConstruction->PrepareEntityList().AddHatch("", false, TPoint3D{}, Angle, kZ);
}

TSolid_* TCustomGrafik::AddSolid(int Col, const TFourPoints& Points, const TPoint3D& Extrusion_) {
    FDocument.CurrentColIndex = ColorIndex(Col);
    const double s = GetScale();
    return FDocument.CurrentConstruction->PrepareEntityList().AddSolid(1, 1.0, 0, Points[0].Scale(s),
                                                                       Points[1].Scale(s), Points[2].Scale(s),
                                                                       Points[3].Scale(s), Extrusion_, 0);
}

TPoint_* TCustomGrafik::AddPoint(const TPoint3D& aPoint, int aColor) {
    TPoint_* point = FDocument.CurrentConstruction->PrepareEntityList().AddPoint(1.0, 0, kZ, 0, 0,
                                                                                 aPoint.Scale(GetScale()));
    point->EnableLightning(false);
    point->SetColIndex(ColorIndex(aColor));
    return point;
}

// Three sizes are fixed millimetres and go through MmToDrawing, so the arrow is equally large in
// every display unit; with millimetres 3, 15 and 50 become 0.3, 1.5 and 5. aLength is in the
// display unit and takes the scale alone.
TArrow_* TCustomGrafik::AddArrow(const TPoint3D& P, const TPoint3D& E, int aColor, int aLength) {
    FDocument.CurrentColIndex = ColorIndex(aColor);
    const double s = GetScale();
    const TPoint3D p = P.FromWcsToOcs(E).Scale(s);
    return FDocument.CurrentConstruction->PrepareEntityList().AddArrow(
        1, 1.0, 0, E, 16, MmToDrawing(3), MmToDrawing(15), MmToDrawing(50), aLength * s, p);
}

// Draws in whatever colour is current, and the angles are passed on as they come, without the
// conversion AddArc does.
TRoundArrow_* TCustomGrafik::AddRoundArrow(const TPoint3D& Extr, int ASegments, double AStartAngle,
                                           double AEndAngle, double ARadius, double ARadiusSchaft,
                                           double ARadiusSpitze, double ALengthSpitze, const TPoint3D& P1_) {
    const double s = GetScale();
    return FDocument.CurrentConstruction->PrepareEntityList().AddRoundArrow(
        1, 1.0, 0, Extr, ASegments, AStartAngle, AEndAngle, ARadius * s, ARadiusSchaft * std::sqrt(s),
        ARadiusSpitze * s, ALengthSpitze * s, P1_.Scale(s));
}

TLight_* TCustomGrafik::AddLight(const TPoint3D& aPosition, const TPoint3D& aSpotDirection,
                                 float aLinearAttenuation, float aQuadraticAttenuation, float aSpotCutOff,
                                 float aSpotExponent, float aConstAttenuation, std::uint32_t aSpecular,
                                 std::uint32_t aDiffuse, std::uint32_t aAmbient, int aLightStyle) {
    return FDocument.CurrentConstruction->PrepareEntityList().AddLight(
        1, 1.0, 0, aPosition.Scale(GetScale()), true, aLinearAttenuation, aQuadraticAttenuation, aSpotCutOff,
        aSpotExponent, aConstAttenuation, aSpecular, aDiffuse, aAmbient,
        static_cast<TLightStyle>(aLightStyle), aSpotDirection);
}

// The flags are cut to one byte each: 255 is the largest value that arrives whole, 256 would
// arrive as 0.
TPolygon_mesh_* TCustomGrafik::AddPolygonMesh(int Col, const TVertexList& VertexList, int Flag70, int Flag71,
                                              int Flag72) {
    FDocument.CurrentColIndex = ColorIndex(Col);
    return FDocument.CurrentConstruction->PrepareEntityList().AddPolygon_mesh(
        1, 1.0, 0, kZ, TPoint3D{}, VertexList, static_cast<std::uint8_t>(Flag70),
        static_cast<std::uint8_t>(Flag71), static_cast<std::uint8_t>(Flag72), 0, 0, 0);
}

// With an empty aGroup a current group must exist already; after a full rebuild there is none
// until a named group has been opened. The construction is added anew with each call, even if the
// group holds one of the same name.
TUniversalCADObject* TCustomGrafik::NewConstruction(const std::string& aGroup,
                                                    const std::string& aConstruction, int aSortOrder,
                                                    bool aShellfang) {
    if (!aGroup.empty()) {
        if (TUniversalCADObject* group = FindGroup(FDocument, aGroup)) {
            FDocument.CurrentGroup = group;
        } else {
            // CurrentGroup is not assigned here because NewGroup makes the new group current
            // itself; the code below relies on that.
            TUniversalCADObject& made = FDocument.CurrentFloor->PrepareChildList().NewGroup(aGroup);
            made.SetShellFang(aShellfang);
        }
    }
    TUniversalCADObject& construction =
        FDocument.CurrentGroup->PrepareChildList().NewConstruction(aConstruction);
    construction.SetShellFang(aShellfang);
    construction.SetSortOrder(aSortOrder);
    // An existing group is only ever raised to true: one construction with aShellfang is enough,
    // and a later one without it does not take the flag back.
    if (aShellfang) FDocument.CurrentGroup->SetShellFang(true);
    return &construction;
}

// The group object itself survives with its sort order. Neither an existing group nor a
// construction is made current here, so NewConstruction has to follow before anything is added.
TUniversalCADObject* TCustomGrafik::ResetGroup(const std::string& aName) {
    if (TUniversalCADObject* group = FindGroup(FDocument, aName)) {
        if (group->ChildList()) group->ChildList()->Clear();
        return group;
    }
    TUniversalCADObject& made = FDocument.CurrentFloor->PrepareChildList().NewGroup(aName);
    made.SetShellFang(false);
    return &made;
}

void TCustomGrafik::SetConstruction(TUniversalCADObject* aConstruction) {
    if (aConstruction) FDocument.CurrentConstruction = aConstruction;
}

TCAD_Layer* TCustomGrafik::SetLayer(const std::string& aLayerName) {
    TCAD_Layer* layer = FDocument.Layers.GetLayer_ByName(aLayerName);
    if (!layer) {
        layer = FDocument.Layers.NewLayer(aLayerName);
        // The table counts only for a layer just made, so changes made to an existing layer, such
        // as its visibility, survive further calls.
        for (const TLayerStyle& style : kLayerTable) {
            if (aLayerName == style.Name) {
                layer->SetColIndex(style.ColIndex);
                layer->SetLineweight(style.Lineweight);
            }
        }
    }
    FDocument.CurrentLayer = layer;
    return layer;
}

void TCustomGrafik::UnSelect() {
    FDocument.SelectedConstructions.clear();
}

// Appends to aResult without clearing it. In mode 2 each level hands up only its nearest: if a
// child list holds distances 5 and 9 and this level 8, the child hands up 5 and this level then
// picks 5 out of 8 and 5.
void TCustomGrafik::CollectConstructions(int aSortOrder, const TUniversalCADList* aList,
                                         std::vector<TConstructionRecord>& aResult, int aMode,
                                         bool aRecursive) const {
    if (!aList) return;
    std::vector<TConstructionRecord> found;
    for (int i = 0; i < aList->Count(); ++i) {
        TUniversalCADObject& child = aList->Get(i);
        if (child.TypID() == kTypConstruction && child.SortOrder() == aSortOrder) {
            found.push_back(TConstructionRecord{&child, aMode == 2 ? CameraDistance(child) : 0.0});
            // Leaves before the descent below, so mode 0 looks neither into the match nor at its
            // later siblings; matches below earlier siblings are already in found.
            if (aMode == 0) break;
        }
        if (aRecursive && child.ChildList() && child.ChildList()->Count() > 0)
            CollectConstructions(aSortOrder, child.ChildList(), found, aMode, aRecursive);
    }
    if (aMode == 2) {
        const TConstructionRecord* nearest = nullptr;
        for (const TConstructionRecord& r : found)
            if (!nearest || r.Distance < nearest->Distance) nearest = &r;
        if (nearest) aResult.push_back(*nearest);
        return;
    }
    aResult.insert(aResult.end(), found.begin(), found.end());
}

void TCustomGrafik::HighlightConstructions(int aSortOrder) {
    std::vector<TConstructionRecord> found;
    if (FDocument.CurrentFloor)
        CollectConstructions(aSortOrder, FDocument.CurrentFloor->ChildList(), found, 1, true);
    UnSelect();
    for (const TConstructionRecord& r : found)
        FDocument.SelectedConstructions.push_back(r.Construction->ID());
    // Drawn even when nothing was found, so that the former highlight disappears.
    FDocument.Draw();
}

double TCustomGrafik::CameraDistance(const TUniversalCADObject& aConstruction) const {
    constexpr double kStart = 2147483647.0;
    // The box starts inside out, so the first real limit replaces both corners. If nothing widens
    // it, the corners cancel out and the centre is the origin.
    TPoint3D emin{kStart, kStart, kStart}, emax{-kStart, -kStart, -kStart};
    aConstruction.UpdateLimits(emax, emin, true);
    TPoint3D centre = emin.Add(emax).Scale(0.5);
    const TCAD_View* view = FDocument.CADView();
    // Without a view there is no camera; the distance from the drawing's origin takes its place.
    if (!view) return centre.VectorLength();
    // The camera stands in the frame of the view's orientation.
    centre = TransformPointAffine(centre, view->CurrentOCS());
    const TVector4& camera = view->ClientAreaCamera.Position;
    return centre.Subtract(TPoint3D{camera[0], camera[1], camera[2]}).VectorLength();
}

TUniversalCADObject* TCustomGrafik::GetNearestConstruction(const std::vector<int>& aIDs) const {
    TUniversalCADObject* nearest = nullptr;
    double best = 2147483647.0;
    for (const int id : aIDs) {
        TUniversalCADObject* c = FDocument.Floors.SearchObjectByID(id, false);
        // Ids whose object is gone, or is no construction, are passed over, so an outdated id list
        // still gives an answer.
        if (!c || c->TypID() != kTypConstruction) continue;
        const double d = CameraDistance(*c);
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}

// The view must be attached by now, otherwise only the pick settings take effect. Reset_Matrix
// drops any turn of the view, so a turned drawing has to be turned again afterwards.
void TCustomGrafik::ApplyGrafikLook() {
    if (TCAD_View* view = FDocument.CADView()) {
        view->ClientAreaColor = kGrafikBackground;
        view->DrawFramebufferToPanel = true;
        view->Reset_Matrix();
    }
    FDocument.Fang.FangStyle = fsRed_and_Bold;
    FDocument.Fang.SelectionColor = kGrafikSelectionColor;
}

}  // namespace pzw
