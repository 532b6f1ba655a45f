// The drawing host without a window: scaling into centimetres, the fixed layer table, texts,
// groups and constructions, dimension segments and stud shapes, read back from the document.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/cad_view.h"
#include "cad/document.h"
#include "cad/text.h"
#include "data/dm_pzw.h"
#include "geometry/vertex_list.h"
#include "graphics/drawing_fixture.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw::testing {
namespace {

using DrawingHost = DrawingTest;

constexpr TPoint3D kZ{0, 0, 1};

void ExpectPoint(const TPoint3D& p, double x, double y, double z = 0, double aTolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, aTolerance);
    EXPECT_NEAR(p.y, y, aTolerance);
    EXPECT_NEAR(p.z, z, aTolerance);
}

TEST_F(DrawingHost, LinesAreScaledIntoCentimetresByTheDisplayUnit) {
    struct TCase {
        TLengthUnit unit;
        double length, expected;
    };
    for (const TCase c :
         {TCase{lu_mm, 1000, 100}, TCase{lu_in, 10, 25.4}, TCase{lu_cm, 10, 25.4}, TCase{lu_m, 10, 25.4}}) {
        TLengthValue::GlobalUnit = c.unit;
        const TLine_* line = FHost.AddLine({0, 0, 0}, {c.length, 0, 0}, 3, 2);
        ExpectPoint(line->P2(), c.expected, 0);
        EXPECT_EQ(line->ColIndex(), 3);
        EXPECT_EQ(line->LineWidth(), 2);
    }
    TLengthValue::GlobalUnit = lu_mm;
    EXPECT_DOUBLE_EQ(FHost.GetScale(), 0.1);
}

// The application's materials reach the document as its own copies: colours, blending and picture
// as the data module holds them, each found by the name an entity's private brush gives.
TEST_F(DrawingHost, TheApplicationsMaterialsBecomeTheDocuments) {
    EXPECT_EQ(FDocument.MaterialLibrary.Count(), 0);
    TMaterialLibrary library = DrawingMaterials();
    FHost.SetMaterialLibrary(library);
    ASSERT_EQ(FDocument.MaterialLibrary.Count(), 14);
    const TGLLibMaterial* beton = FDocument.MaterialLibrary.Find("Beton");
    ASSERT_NE(beton, nullptr);
    // Ambient 0.2 grey with alpha 0.405, diffuse 0.8 grey with alpha 0.4, transparent blending,
    // the picture and its scale 0.005.
    EXPECT_FLOAT_EQ(beton->FrontProperties().Ambient().Alpha(), 0.405f);
    EXPECT_FLOAT_EQ(beton->FrontProperties().Diffuse().Red(), 0.8f);
    EXPECT_FLOAT_EQ(beton->FrontProperties().Diffuse().Alpha(), 0.4f);
    EXPECT_EQ(beton->BlendingMode, bmTransparency);
    EXPECT_TRUE(beton->IsBlended());
    EXPECT_TRUE(beton->HasTexture());
    EXPECT_EQ(beton->Texture.Rgba, FindMaterial(library, "Beton")->Texture.Rgba);
    EXPECT_DOUBLE_EQ(beton->TextureScale[0], 0.005);
    // Steel: emission 18/255, 18/255, 40/255, specular 200/255 grey, shininess 128, opaque.
    const TGLLibMaterial* steel = FDocument.MaterialLibrary.Find("Steel");
    ASSERT_NE(steel, nullptr);
    EXPECT_FLOAT_EQ(steel->FrontProperties().Emission().Blue(), float(40.0 / 255));
    EXPECT_FLOAT_EQ(steel->FrontProperties().Specular().Green(), float(200.0 / 255));
    EXPECT_EQ(steel->FrontProperties().Shininess(), 128);
    EXPECT_FALSE(steel->IsBlended());
    EXPECT_FALSE(steel->HasTexture());
    // "Druck" blends but only its diffuse alpha (0.619) lets light through.
    EXPECT_TRUE(FDocument.MaterialLibrary.Find("Druck")->IsBlended());
    // The copies stay when the application's library goes; a second library replaces the first.
    library.clear();
    EXPECT_NE(FDocument.MaterialLibrary.Find("Beton"), nullptr);
    TMaterial wood;
    wood.Name = "Holz";
    FHost.SetMaterialLibrary({wood});
    EXPECT_EQ(FDocument.MaterialLibrary.Count(), 1);
    EXPECT_EQ(FDocument.MaterialLibrary.Find("Beton"), nullptr);
}

TEST_F(DrawingHost, ArcAnglesAreStoredInRadians) {
    const TArc_* arc = FHost.AddArc({10, 0, 0}, kZ, 5, 0, 90, 50);
    EXPECT_DOUBLE_EQ(arc->StartAngle(), 0);
    EXPECT_DOUBLE_EQ(arc->EndAngle(), M_PI / 2);
    EXPECT_DOUBLE_EQ(arc->Radius(), 5);
    ExpectPoint(arc->P1(), 1, 0);
}

TEST_F(DrawingHost, TextsTakeColourSevenAndTheFormatPrefix) {
    FDocument.CurrentColIndex = 3;
    const TMText_* text = FHost.AddText("400", {100, 200, 0}, kZ, 5, 35, 0);
    EXPECT_EQ(text->ColIndex(), 7);
    EXPECT_EQ(text->TextStr(), "\\fArial|b0|i0|c0|p34;400");
    EXPECT_DOUBLE_EQ(text->TextHeight(), 3.5);
    EXPECT_EQ(text->Flag71(), 5);
    ExpectPoint(text->P1(), 10, 20);
}

TEST_F(DrawingHost, PolylineTakesItsElevationFromTheFirstPoint) {
    EXPECT_EQ(FHost.AddPoly(1, kZ, {}, {}, 0, 1), nullptr);
    const TLWPolyline_* poly = FHost.AddPoly(1, kZ, {{0, 0, 50}, {100, 0, 70}, {100, 100, 0}}, {}, 20, 1);
    EXPECT_DOUBLE_EQ(poly->Flag38(), 5);
    EXPECT_DOUBLE_EQ(poly->Thickness(), 2);
    ASSERT_EQ(poly->VertexList().Count(), 3);
    ExpectPoint(poly->VertexList().Items(1).FP, 10, 0, 0);
    EXPECT_TRUE(poly->Closed());
}

TEST_F(DrawingHost, PointKeepsTheDocumentColour) {
    FDocument.CurrentColIndex = 4;
    const TPoint_* point = FHost.AddPoint({10, 20, 0}, 256);
    EXPECT_EQ(point->ColIndex(), 256);
    EXPECT_EQ(FDocument.CurrentColIndex, 4);
}

TEST_F(DrawingHost, NewLayersTakeTheTableValuesExistingOnesKeepTheirs) {
    const TCAD_Layer* bewehrung = FHost.SetLayer("Bewehrung");
    EXPECT_EQ(bewehrung->ColIndex(), 251);
    EXPECT_EQ(bewehrung->Lineweight(), 35);
    EXPECT_EQ(FDocument.CurrentLayer, bewehrung);
    TCAD_Layer* statik = FDocument.Layers.NewLayer("Statik");
    statik->SetColIndex(3);
    EXPECT_EQ(FHost.SetLayer("Statik")->ColIndex(), 3);
    const TCAD_Layer* other = FHost.SetLayer("Eigene");
    EXPECT_EQ(other->ColIndex(), 7);
    EXPECT_EQ(FHost.SetLayer("Massketten")->ColIndex(), 144);
}

TEST_F(DrawingHost, ConstructionsOpenInTheirGroup) {
    TUniversalCADObject* a = FHost.NewConstruction("Beton", "Platte", 569, false);
    EXPECT_EQ(FDocument.CurrentConstruction, a);
    EXPECT_EQ(a->SortOrder(), 569);
    EXPECT_EQ(a->ParentObject()->Name(), "Beton");
    TUniversalCADObject* b = FHost.NewConstruction("", "Weiter", 1, true);
    EXPECT_EQ(b->ParentObject(), a->ParentObject());
    EXPECT_TRUE(b->ParentObject()->ShellFang());
    FHost.NewConstruction("Statik", "Rundschnitt", 502, false);
    FHost.AddLine({0, 0, 0}, {1, 0, 0}, 1, 1);
    FHost.NewConstruction("Beton", "Stuetze", 545, false);
    EXPECT_EQ(FDocument.CurrentGroup, a->ParentObject());
    // Resetting keeps the group and drops its constructions; a new group becomes current.
    TUniversalCADObject* statik = FHost.ResetGroup("Statik");
    EXPECT_EQ(statik->ChildList()->Count(), 0);
    EXPECT_EQ(FDocument.CurrentGroup, a->ParentObject());
    TUniversalCADObject* neu = FHost.ResetGroup("Neu");
    EXPECT_EQ(FDocument.CurrentGroup, neu);
    EXPECT_FALSE(neu->ShellFang());
}

TEST_F(DrawingHost, HighlightSelectsEveryConstructionOfTheSortOrder) {
    const int a = FHost.NewConstruction("A", "x", 510, true)->ID();
    FHost.NewConstruction("B", "y", 511, true);
    const int c = FHost.NewConstruction("B", "z", 510, true)->ID();
    FHost.HighlightConstructions(510);
    EXPECT_EQ(FDocument.SelectedConstructions, (std::vector<int>{a, c}));
    FHost.HighlightConstructions(999);
    EXPECT_TRUE(FDocument.SelectedConstructions.empty());
}

// Lines at the heights given (cm); the camera stands at z 1000 over the unturned view.
TEST_F(DrawingHost, NearestConstructionIsTheOneClosestToTheCamera) {
    FDocument.Initialize();
    FDocument.New(true);
    auto construction = [&](const char* aName, double z) {
        TUniversalCADObject* c = FHost.NewConstruction("G", aName, 7, false);
        FHost.AddLine({-100, 0, z * 10}, {100, 0, z * 10}, 1, 1);
        return c;
    };
    TUniversalCADObject* low = construction("low", 0);
    TUniversalCADObject* high = construction("high", 500);
    TUniversalCADObject* same = construction("same", 500);
    TUniversalCADObject* above = construction("above", 1400);
    EXPECT_DOUBLE_EQ(FHost.CameraDistance(*low), 1000);
    EXPECT_DOUBLE_EQ(FHost.CameraDistance(*above), 400);
    EXPECT_EQ(FHost.GetNearestConstruction({low->ID(), high->ID()}), high);
    // Equal distances: the first one wins.
    EXPECT_EQ(FHost.GetNearestConstruction({same->ID(), high->ID(), low->ID()}), same);
    EXPECT_EQ(FHost.GetNearestConstruction({low->ID(), above->ID()}), above);
    EXPECT_EQ(FHost.GetNearestConstruction({}), nullptr);
    // A group's id and an unknown id name no construction.
    EXPECT_EQ(FHost.GetNearestConstruction({low->ParentObject()->ID(), 99999}), nullptr);
    // Mode 2 of the collection keeps the nearest one of a sort order.
    std::vector<TCustomGrafik::TConstructionRecord> found;
    FHost.CollectConstructions(7, FDocument.CurrentFloor->ChildList(), found, 2, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Construction, above);
    EXPECT_DOUBLE_EQ(found[0].Distance, 400);
}

// After the view is turned, every text's extrusion points at the viewer and its base line runs
// along the screen's x axis; the insertion point stays at its place in the world.
TEST_F(DrawingHost, TextsAreTurnedTowardsTheViewer) {
    FDocument.Initialize();
    FDocument.New(true);
    FHost.NewConstruction("G", "C", 1, false);
    TMText_* text = FHost.AddText("A", {300, 200, 100}, {0, 1, 0}, 1, 35, 20);
    const TPoint3D world = text->P1().FromOcsToWcs(text->Extrusion());
    TCAD_View& view = *FDocument.CADView();
    struct TTurn {
        TArtRotation axis;
        double degrees;
    };
    for (const TTurn turn :
         {TTurn{rotZ, 0}, TTurn{rotZ, 90}, TTurn{rotX, 90}, TTurn{rotY, 30}, TTurn{rotZ, 45}}) {
        view.RotateAxis(turn.axis, turn.degrees);
        FHost.ChangeTextAusrichtung();
        const Matrix& m = view.CurrentOCS();
        auto toView = [&](const TPoint3D& d) {
            return TransformPointAffine(d, m).Subtract(TransformPointAffine(TPoint3D{}, m));
        };
        const TPoint3D n = toView(text->Extrusion());
        // The view's orientation is held in single precision.
        constexpr double kSingle = 1e-6;
        ExpectPoint(n, 0, 0, 1, kSingle);
        const double a = text->Angle() * M_PI / 180;
        const TPoint3D baseLine =
            toView(TPoint3D{std::cos(a), std::sin(a), 0}.FromOcsToWcs(text->Extrusion()));
        ExpectPoint(baseLine, 1, 0, 0, kSingle);
        EXPECT_GE(text->Angle(), 0);
        EXPECT_LT(text->Angle(), 360);
        const TPoint3D now = text->P1().FromOcsToWcs(text->Extrusion());
        EXPECT_NEAR(now.Subtract(world).VectorLength(), 0, 1e-4);
    }
}

TEST_F(DrawingHost, UnturnedViewGivesFlatTextsAtAngleZero) {
    FDocument.Initialize();
    FDocument.New(true);
    FHost.NewConstruction("G", "C", 1, false);
    TMText_* text = FHost.AddText("A", {300, 200, 0}, {1, 0, 0}, 1, 35, 20);
    FHost.ChangeTextAusrichtung();
    ExpectPoint(text->Extrusion(), 0, 0, 1);
    EXPECT_DOUBLE_EQ(text->Angle(), 0);
    ExpectPoint(text->P1(), 30, 20, 0);
}

TEST_F(DrawingHost, DrawFunctionsLeaveTheStudShapesUnset) {
    EXPECT_TRUE(DF.addLine && DF.addText && DF.NewCon && DF.SetLayer && DF.SetConstruction && DF.addHatch &&
                DF.addArrow && DF.addRoundArrow && DF.addSolid && DF.addPoly && DF.addPoint && DF.addCircle &&
                DF.addArc && DF.GetMassTextHight);
    EXPECT_FALSE(DF.addPZW3D);
    EXPECT_FALSE(DF.addPZWSchnitt);
    EXPECT_DOUBLE_EQ(DF.GetMassTextHight(), 35);
    DF.NewCon("G", "C", 1, false);
    EXPECT_EQ(DF.addLine({0, 0, 0}, {10, 0, 0}, 1, 1)->P2().x, 1);
}

// The tick of a dimension segment at end point E: the line between the points 15 mm away at
// the two tick angles.
void ExpectTick(const TRecordedEntity& aLine, const TPoint3D& E, double a1) {
    const double r = 1.5;  // 15 mm in cm
    const double c = std::cos(a1 * M_PI / 180), s = std::sin(a1 * M_PI / 180);
    ExpectPoint(aLine.Points[0], E.x + r * c, E.y + r * s);
    ExpectPoint(aLine.Points[1], E.x - r * c, E.y - r * s);
}

TEST_F(DrawingHost, DimensionSegmentTicksFollowTheDirection) {
    struct TCase {
        TPoint3D direction;
        double tick;
    };
    for (const TCase c :
         {TCase{{0, 1, 0}, 45}, TCase{{1, 0, 0}, -45}, TCase{{-1, 0, 0}, -45}, TCase{{0, -3, 0}, 45}}) {
        FDocument.New(true);
        FHost.NewConstruction("M", "m", 1, false);
        const TPoint3D at = FHost.AddMasskette({0, 0, 0}, {400, 0, 0}, c.direction, 256, amMiddle, 125, 125);
        const auto drawing = Record();
        const auto& lines = Find(drawing, "m").front()->Entities;
        ASSERT_EQ(lines.size(), 7u);
        const TPoint3D u = c.direction.Normalize();
        const TPoint3D A = u.Scale(12.5), B = TPoint3D{40, 0, 0}.Add(u.Scale(12.5));
        ExpectPoint(lines[0].Points[1], A.x, A.y);  // extension line at P1
        ExpectPoint(lines[2].Points[0], A.x, A.y);  // dimension line
        ExpectPoint(lines[2].Points[1], B.x, B.y);
        ExpectPoint(lines[3].Points[0], A.x + 1.5 * u.x, A.y + 1.5 * u.y);  // 15 mm beyond
        ExpectTick(lines[5], A, c.tick);
        ExpectTick(lines[6], B, c.tick);
        // The text point: the middle of the dimension line, 10 mm further out (display unit).
        ExpectPoint(at, 200 + 135 * u.x, 135 * u.y);
    }
}

TEST_F(DrawingHost, DimensionTextAnchorsAtEitherEnd) {
    FHost.NewConstruction("M", "m", 1, false);
    ExpectPoint(FHost.AddMasskette({0, 0, 0}, {400, 0, 0}, {0, 0, 0}, 1, amP1, 10, 20), 0, 0);
    ExpectPoint(FHost.AddMasskette({0, 0, 0}, {400, 0, 0}, {0, -1, 0}, 1, amP2, 10, 20), 400, -30);
}

catalogue::TAnchorEUDB EuAnchor() {
    catalogue::TAnchorEUDB a;
    a.da = TLengthValue(10, lu_mm);
    a.dk = TLengthValue(30, lu_mm);
    a.hkb = TLengthValue(5, lu_mm);
    a.hk = TLengthValue(10, lu_mm);
    return a;
}

catalogue::TAnchorUSDB UsAnchor() {
    catalogue::TAnchorUSDB a;
    a.da = TLengthValue(0.5, lu_in);
    a.D_head = TLengthValue(1.5, lu_in);
    a.t_head = TLengthValue(0.25, lu_in);
    return a;
}

TEST_F(DrawingHost, StudBodiesAreMeshesOf32Steps) {
    FHost.NewConstruction("Anker", "a", 1, false);
    const TPolygon_mesh_* eu = FHost.AddStud3D(EuAnchor(), true, {100, 0, 0}, kZ, 200, 1, 0);
    EXPECT_EQ(eu->Flag71, 32);
    EXPECT_EQ(eu->Flag72, 8);
    EXPECT_EQ(eu->VertexList().Count(), 32 * 8);
    EXPECT_EQ(eu->VXFlag(), 1);
    EXPECT_EQ(eu->ColIndex(), 7);
    // Step 0, profile point 2: (dk / 2, 0, hkb) moved by P, in cm.
    ExpectPoint(eu->VertexList().Items(2).FP, 10 + 1.5, 0, 0.5);
    // Step 8 (a quarter turn), head rim at the top: (0, dk / 2, Hoehe).
    ExpectPoint(eu->VertexList().Items(8 * 8 + 6).FP, 10, 1.5, 20);
    TLengthValue::GlobalUnit = lu_in;
    const TPolygon_mesh_* us = FHost.AddStud3D(UsAnchor(), false, {0, 0, 0}, kZ, 6, 1, 0.1);
    EXPECT_EQ(us->Flag71, 32);
    EXPECT_EQ(us->Flag72, 6);
    EXPECT_EQ(us->VertexList().Count(), 32 * 6);
    // Shortened at both ends: base points raised, top points lowered by Kuerzer.
    ExpectPoint(us->VertexList().Items(0).FP, 0, 0, 0.1 * 2.54);
    ExpectPoint(us->VertexList().Items(5).FP, 0, 0, 5.9 * 2.54);
}

TEST_F(DrawingHost, StudSectionMirrorsBelowTheBaseForNegativeHeight) {
    FHost.NewConstruction("Anker", "a", 1, false);
    const TLWPolyline_* up = FHost.AddStudSchnitt(EuAnchor(), true, {100, 50, 0}, 200);
    ASSERT_EQ(up->VertexList().Count(), 13);
    ExpectPoint(up->VertexList().Items(6).FP, 10 + 1.5, 5 + 20);
    const TLWPolyline_* down = FHost.AddStudSchnitt(EuAnchor(), true, {100, 50, 0}, -200);
    ExpectPoint(down->VertexList().Items(6).FP, 10 + 1.5, 5 - 20);
    EXPECT_EQ(down->LineWidth(), 2);
    const auto drawing = Record();
    // Two outlines, each with four cross lines.
    EXPECT_EQ(Find(drawing, "a").front()->Entities.size(), 10u);
    TLengthValue::GlobalUnit = lu_in;
    FHost.NewConstruction("Anker", "us", 1, false);
    const TLWPolyline_* us = FHost.AddStudSchnitt(UsAnchor(), false, {0, 0, 0}, 6);
    EXPECT_EQ(us->VertexList().Count(), 9);
    EXPECT_EQ(Find(Record(), "us").front()->Entities.size(), 3u);
}

}  // namespace
}  // namespace pzw::testing
