// The section of a slab on a column: column face and embedment, slab faces, the rails and studs
// of the longest string and the concrete dimension chains, read back from the document.
#include <gtest/gtest.h>

#include "cad/faces.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "parameter/model/schienenstrang.h"

namespace pzw::testing {
namespace {

class DrawingSection : public DrawingTest {
  protected:
    std::unique_ptr<TPZWPosition> Slab(double aEinbindetiefe) {
        auto p = MakePosition(bvEC2, 400, 400, 200);
        p->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
        p->FBeton->FBetondeckungOben.SetValueAndUnit(25, lu_mm, true);
        p->FBeton->FBetondeckungUnten.SetValueAndUnit(25, lu_mm, true);
        p->FBeton->FEinbindetiefe.SetValueAndUnit(aEinbindetiefe, lu_mm, true);
        p->FBeton->FFugenbreite.SetValueAndUnit(0, lu_mm, true);
        return p;
    }
    std::unique_ptr<TCustomAnbauteil> fMember = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
};

void ExpectLine(const TRecordedEntity& e, TPoint3D a, TPoint3D b) {
    ASSERT_EQ(e.Kind, "line");
    EXPECT_NEAR(e.Points[0].x, a.x, 1e-9);
    EXPECT_NEAR(e.Points[0].y, a.y, 1e-9);
    EXPECT_NEAR(e.Points[1].x, b.x, 1e-9);
    EXPECT_NEAR(e.Points[1].y, b.y, 1e-9);
}

TEST_F(DrawingSection, ColumnFaceAndSlabWithoutEmbedment) {
    const auto p = Slab(0);
    fMember->BuildStuetze_2DSchnitt(*p, DF);
    fMember->BuildPlatte_2DSchnitt(*p, DF);
    const auto drawing = Record();
    const auto* column = Find(drawing, "St\xC3\xBCtze")[0];
    EXPECT_EQ(column->SortOrder, 569);
    ASSERT_EQ(column->Entities.size(), 1u);
    ExpectLine(column->Entities[0], {20, 0, 0}, {20, -30, 0});
    EXPECT_EQ(column->Entities[0].Layer, "Raender");
    EXPECT_EQ(column->Entities[0].LineWidth, 3);
    const auto* slab = Find(drawing, "Platte")[0];
    ASSERT_EQ(slab->Entities.size(), 2u);
    // The section reaches 1000 mm in a design drawing without bars.
    ExpectLine(slab->Entities[0], {0, 25, 0}, {100, 25, 0});
    ExpectLine(slab->Entities[1], {20, 0, 0}, {100, 0, 0});
}

TEST_F(DrawingSection, SteelHeadOnThePlateClosesTheSupport) {
    const auto p = Slab(50);
    p->FStahlpilz->FIsChecked = true;
    p->FStahlpilz->FPilzauflagerung = paPlatte;
    fMember->BuildStuetze_2DSchnitt(*p, DF);
    const auto drawing = Record();
    const auto& lines = Find(drawing, "St\xC3\xBCtze")[0]->Entities;
    ASSERT_EQ(lines.size(), 6u);
    // With a steel head the face lies at half the column.
    ExpectLine(lines[0], {20, 0, 0}, {20, -30, 0});
    ExpectLine(lines[2], {20, 5, 0}, {0, 5, 0});
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(lines[i].Colour, 212);
    ExpectLine(lines[5], {20, 0, 0}, {0, 0, 0});
}

TEST_F(DrawingSection, ConcreteChainsFollowTheEmbedment) {
    for (const double e : {0.0, 50.0}) {
        FDocument.New(true);
        const auto p = Slab(e);
        fMember->BuildMassketten_Beton_2DSchnitt(*p, DF, FHost.MassketteFunc());
        const auto drawing = Record();
        const auto d = Find(drawing, "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0]->SortOrder, 531);
        // The d chain on the axis without embedment, 150 mm left of it with one.
        EXPECT_NEAR(d[0]->Entities[0].Points[0].x, e == 0 ? 0 : -15, 1e-9);
        EXPECT_EQ(Find(drawing, "Masskette Beton Einbindetiefe").size(), e == 0 ? 0u : 1u);
        const auto de =
            Find(drawing, "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet) - Einbindetiefe");
        ASSERT_EQ(de.size(), e == 0 ? 0u : 1u);
        if (e != 0) {
            const auto& texts = de[0]->Entities;
            EXPECT_EQ(texts.back().Text.substr(texts.back().Text.size() - 3), "150");
        }
        const auto h = Find(drawing, "Masskette Beton Plattendicke h");
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(h[0]->Entities.back().Text.substr(h[0]->Entities.back().Text.size() - 3), "250");
        EXPECT_EQ(Find(drawing, "Masskette Beton Betondeckung oben (c_o)").size(), 1u);
    }
}

TEST_F(DrawingSection, LongestStringIsDrawnEndToEnd) {
    const auto p = Slab(0);
    TCustomResultEU* result = p->FResultList->Add(std::make_unique<TResultEC2>());
    result->FResultKind = rkPZWErforderlich;
    p->FResultList->SetCurrentResult(result);
    for (const double length : {300.0, 500.0, 500.0}) {
        TSchienenstrang& s = *result->Stranglist()->NewStrang(leaAngular);
        for (int r = 0; r < 2; ++r) {
            TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
            rail.FStart = 1000;  // not used in the section
            rail.FLength = length / 2;
            rail.FHeight.SetValueAndUnit(10, lu_mm, true);
            TAnker& stud = *rail.AnkerList().NewAnker();
            stud.FPosition = 50;
            stud.FHeight = 180;
        }
    }
    p->FEinstellung->FPositionSchienen = pstOben;
    int calls = 0;
    const TAddPZW2DSchnittFunc studs = [&](const catalogue::TAnchorDB&, bool, const TPoint3D&, double) {
        ++calls;
        return nullptr;
    };
    TCustomAnbauteil::Make(btMassivDecke, stEckig, true)->BuildAnker_2DSchnitt(*p, DF, studs, false);
    const auto drawing = Record();
    const auto* rails = Find(drawing, "SchienenStrang")[0];
    // Without catalogue anchors no stud body, the auxiliary lines still.
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(rails->Entities.size(), 4u);
    EXPECT_EQ(rails->Entities[0].Kind, "solid");
    EXPECT_EQ(rails->Entities[0].Layer, "Schienen");
    const auto* solid = dynamic_cast<const TSolid_*>(rails->Entities[2].Entity);
    // The second rail starts where the first ends (200 + 250 mm), above the rail level h - c_o.
    EXPECT_NEAR(solid->P(0).x, 45, 1e-9);
    EXPECT_NEAR(solid->P(0).y, 22.5, 1e-9);
    EXPECT_NEAR(solid->P(2).y, 23.5, 1e-9);
    ExpectLine(rails->Entities[1], {25, 30, 0}, {25, -5, 0});
    EXPECT_EQ(rails->Entities[1].Layer, "Hilfslinien");
    EXPECT_EQ(rails->Entities[1].LineType, 3);
}

}  // namespace
}  // namespace pzw::testing
