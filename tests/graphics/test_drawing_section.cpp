// The section of a slab on a column: column face and embedment, slab faces, the rails and studs
// of the longest string and the concrete dimension chains, read back from the document.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "cad/faces.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"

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

// The chains beside the section, read back: the North American section names the effective depth
// "d = ..." and the studs' overall height "OAH = ..." (as its reports do), the European one shows
// the bare numbers. A text higher than its chain is long less the reach of its two ticks (15 mm
// at 45 degrees: 10.61 mm along the chain) stands beyond the tick at the slab's face, 5 mm clear
// of it, and the dimension line runs on to the text's middle; a text that fits stays beside the
// chain's middle. Texts are 35 mm high (the host's default); the chain's line is 125/3 mm out.
TEST_F(DrawingSection, ChainTextsNameTheirSymbolAndStandClearOfTheTicks) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        double Unit;  // drawing units (cm) per display unit
        double h, d, c, Stud;
        const char* DText;
        const char* StudText;
        const char* CoverText;
    };
    const TCase cases[] = {
        {bvACI318_11_US, 2.54, 10, 8.25, 0.75, 8.5, "d = 8.25", "OAH = 8.5", "0.75"},
        {bvEC2, 0.1, 250, 200, 25, 205, "200", "205", "25"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(TEnumTable<TBemessungsvorschriftPZW>::Names[c.Code]);
        const bool us = c.Code == bvACI318_11_US;
        SwitchUnitSystem(us);
        FDocument.New(true);
        auto p = std::make_unique<TPZWPosition>(c.Code);
        p->UpdateUnitSystem();
        p->Initialize();
        const TLengthUnit unit = us ? lu_in : lu_mm;
        TCustomBeton& b = *p->FBeton;
        b.FPlattendicke.SetValueAndUnit(c.h, unit, true);
        b.FNutzhoehe_dx.SetValueAndUnit(c.d, unit, true);
        b.FNutzhoehe_dy.SetValueAndUnit(c.d, unit, true);
        b.FBetondeckungOben.SetValueAndUnit(c.c, unit, true);
        b.FBetondeckungUnten.SetValueAndUnit(c.c, unit, true);
        b.FEinbindetiefe.SetValueAndUnit(0, unit, true);
        b.FFugenbreite.SetValueAndUnit(0, unit, true);
        TCustomResult* result = nullptr;
        if (us) {
            result = p->FResultListUS->AddResult();
            p->FResultListUS->SetCurrentResult(static_cast<TResultUS*>(result));
        } else {
            result = p->FResultList->Add(std::make_unique<TResultEC2>());
            p->FResultList->SetCurrentResult(static_cast<TCustomResultEU*>(result));
        }
        result->FResultKind = rkPZWErforderlich;
        TSchienenstrang& s = *result->Stranglist()->NewStrang(leaAngular);
        TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
        rail.FLength = 12 * c.Stud;
        rail.FHeight.SetValueAndUnit(c.c / 2, unit, true);
        for (const double at : {2.0, 6.0, 10.0}) {
            TAnker& stud = *rail.AnkerList().NewAnker();
            stud.FPosition = at * c.Stud;
            stud.FHeight = c.Stud;
        }
        ASSERT_EQ(p->CurrentResult(), result);
        const auto member = TCustomAnbauteil::Make(btMassivDecke, stEckig, true);
        member->BuildMassketten_Beton_2DSchnitt(*p, DF, FHost.MassketteFunc());
        member->BuildMassketten_Ergebnis_2DSchnitt(*p, DF, FHost.MassketteFunc(), false);
        const auto drawing = Record();
        const auto text = [&](const std::string& aChain) -> const TRecordedEntity* {
            const auto found = Find(drawing, aChain);
            if (found.size() != 1) return nullptr;
            for (const TRecordedEntity& e : found[0]->Entities)
                if (e.Kind == "text") return &e;
            return nullptr;
        };
        const auto shown = [](const TRecordedEntity* e) {
            return e ? e->Text.substr(e->Text.rfind(';') + 1) : std::string("(none)");
        };
        const TRecordedEntity* d = text("Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)");
        const TRecordedEntity* stud = text("Masskette Ergebnis Ankerl\xC3\xA4nge");
        const TRecordedEntity* h = text("Masskette Beton Plattendicke h");
        const TRecordedEntity* top = text("Masskette Beton Betondeckung oben (c_o)");
        const TRecordedEntity* bottom = text("Masskette Beton Betondeckung unten (c_u)");
        EXPECT_EQ(shown(d), c.DText);
        EXPECT_EQ(shown(stud), c.StudText);
        EXPECT_EQ(shown(h), us ? "10" : "250");
        EXPECT_EQ(shown(top), c.CoverText);
        EXPECT_EQ(shown(bottom), c.CoverText);
        ASSERT_TRUE(d && stud && h && top && bottom);
        const double T = 3.5, reach = 1.5 * std::sqrt(0.5), clear = 0.5;
        // h, d and the stud's height fit: beside the middle of their chains.
        EXPECT_NEAR(h->Points[0].y, c.h * c.Unit / 2, 1e-9);
        EXPECT_NEAR(d->Points[0].y, c.d * c.Unit / 2, 1e-9);
        // The covers do not: above the slab's top and below its underside.
        const double beyond = reach + clear + T / 2;
        EXPECT_NEAR(top->Points[0].y, c.h * c.Unit + beyond, 1e-9);
        EXPECT_NEAR(bottom->Points[0].y, -beyond, 1e-9);
        // Each in the column of the texts beside its chain (the line 125/3 mm out, the text 10 mm
        // beyond it), with the dimension line run on from the face to the text's middle.
        const double line = top->Points[0].x - 1.0;
        EXPECT_NEAR(bottom->Points[0].x - 1.0, line, 1e-9);
        for (const auto& [chain, from, to] :
             {std::tuple{"Masskette Beton Betondeckung oben (c_o)", c.h * c.Unit, c.h * c.Unit + beyond},
              std::tuple{"Masskette Beton Betondeckung unten (c_u)", 0.0, -beyond}}) {
            int runOn = 0;
            for (const TRecordedEntity& e : Find(drawing, chain)[0]->Entities)
                if (e.Kind == "line" && std::fabs(e.Points[0].x - line) < 1e-9 &&
                    std::fabs(e.Points[1].x - line) < 1e-9 && std::fabs(e.Points[0].y - from) < 1e-9 &&
                    std::fabs(e.Points[1].y - to) < 1e-9)
                    ++runOn;
            EXPECT_EQ(runOn, 1) << chain;
        }
    }
}

}  // namespace
}  // namespace pzw::testing
