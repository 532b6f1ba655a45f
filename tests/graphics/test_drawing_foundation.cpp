// The foundation members in the section read back from the document: single footing, foundation
// plate, strip footing and the foundation plate at a two-sided wall, with their reinforcement,
// rails and dimension chains, and the drawing extents at walls.
#include <gtest/gtest.h>

#include "cad/arrows.h"
#include "cad/faces.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "parameter/model/schienenstrang.h"

namespace pzw::testing {
namespace {

class DrawingFoundation : public DrawingTest {
  protected:
    // A member of the kind, 500 mm thick with d = 450 and 50 mm covers, no reinforcement entered,
    // on a column (or wall) of a x b.
    static std::unique_ptr<TPZWPosition> Member(TBauteilposition aBauteil, TStuetzentyp aTyp, double a,
                                                double b, TBemessungsvorschriftPZW aCode = bvEC2) {
        auto p = MakePosition(aCode, a, b, 450);
        p->FStuetze->FTyp = aTyp;
        TCustomBeton& beton = *p->FBeton;
        beton.FBauteilposition = aBauteil;
        beton.FPlattendicke.SetValueAndUnit(500, lu_mm, true);
        beton.FBetondeckungOben.SetValueAndUnit(50, lu_mm, true);
        beton.FBetondeckungUnten.SetValueAndUnit(50, lu_mm, true);
        beton.FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
        beton.FFugenbreite.SetValueAndUnit(0, lu_mm, true);
        TCustomBewehrung& bew = *p->FBewehrung;
        bew.FStabbewehrung = false;
        bew.FMattenbewehrung = false;
        if (auto* eu = dynamic_cast<TBewehrungEU*>(&bew)) {
            for (TLengthValue* v : {&eu->FStabbewehrung2_dx, &eu->FStabbewehrung2_dy, &eu->FStabbewehrung2_ax,
                                    &eu->FStabbewehrung2_ay})
                v->SetValueAndUnit(0, lu_mm, true);
            eu->FKollapsbewehrung_dx = eu->FKollapsbewehrung_dy = 0;
        }
        return p;
    }
    static void Overhangs(TPZWPosition& p, double x, double y) {
        auto& beton = dynamic_cast<TBetonEU&>(*p.FBeton);
        beton.FFundamentueberstand_x.SetValueAndUnit(x, lu_mm, true);
        beton.FFundamentueberstand_y.SetValueAndUnit(y, lu_mm, true);
    }
    static void BarsX(TPZWPosition& p, double d, double a) {
        p.FBewehrung->FStabbewehrung = true;
        p.FBewehrung->FStabbewehrung1_dx.SetValueAndUnit(d, lu_mm, true);
        p.FBewehrung->FStabbewehrung1_ax.SetValueAndUnit(a, lu_mm, true);
        p.FBewehrung->FStabbewehrung1_dy.SetValueAndUnit(0, lu_mm, true);
    }
};

std::string Plain(const std::string& aText) {
    return aText.substr(aText.rfind(';') + 1);
}

// A string at the angle with two rails (500 and 400 mm long; studs at 50, 200, 350 and 100, 300,
// 180 mm high) in the current result of the position.
TSchienenstrang& AddString(TPZWPosition& p, double aAngle) {
    TCustomResultEU* result = p.FResultList->CurrentResult();
    if (!result) {
        result = p.FResultList->Add(std::make_unique<TResultEC2>());
        result->FResultKind = rkPZWErforderlich;
        p.FResultList->SetCurrentResult(result);
    }
    TSchienenstrang& s = *result->Stranglist()->NewStrang(leaAngular);
    s.FAngle = aAngle;
    const struct {
        double start, length;
        std::vector<double> studs;
    } rails[] = {{200, 500, {50, 200, 350}}, {700, 400, {100, 300}}};
    for (const auto& r : rails) {
        TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
        rail.FStart = r.start;
        rail.FLength = r.length;
        rail.FHeight.SetValueAndUnit(10, lu_mm, true);
        for (const double x : r.studs) {
            TAnker& stud = *rail.AnkerList().NewAnker();
            stud.FPosition = x;
            stud.FHeight = 180;
        }
    }
    return s;
}

std::vector<std::string> Texts(const std::vector<TRecordedConstruction>& aDrawing) {
    std::vector<std::string> texts;
    for (const auto& c : aDrawing)
        for (const auto& e : c.Entities)
            if (e.Kind == "text") texts.push_back(Plain(e.Text));
    return texts;
}

TEST_F(DrawingFoundation, ASingleFootingEndsAtTheSmallerOverhang) {
    auto p = Member(btEinzelfundament, stEckig, 400, 400);
    Overhangs(*p, 400, 300);
    const auto member = TCustomAnbauteil::Make(btEinzelfundament, stEckig, false);
    EXPECT_STREQ(member->ClassName(), "TEinzelFundamentAnbauteil");
    // The face at 200, the smaller overhang 300: the edge at 500.
    EXPECT_DOUBLE_EQ(member->GetSchnittBreite(*p), 500);
    member->BuildPlatte_2DSchnitt(*p, DF);
    member->BuildMassketten_Beton_2DSchnitt(*p, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto& outline = Find(drawing, "Platte").at(0)->Entities;
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_NEAR(outline[0].Points[1].x, 50, 1e-9);  // underside to the edge
    EXPECT_NEAR(outline[0].Points[1].y, -50, 1e-9);
    EXPECT_NEAR(outline[2].Points[0].x, 50, 1e-9);  // the edge itself
    const auto minimum = Find(drawing,
                              "Masskette Beton Minimaler Fundament\xC3\xBC"
                              "berstand");
    ASSERT_EQ(minimum.size(), 1u);
    EXPECT_EQ(minimum[0]->SortOrder, 556);
    EXPECT_EQ(Plain(minimum[0]->Entities.back().Text), "400 .. 300");
    // In the design drawing from the face (200) to the edge (500) at the top face.
    EXPECT_NEAR(minimum[0]->Entities[0].Points[0].x, 20, 1e-9);
    EXPECT_NEAR(minimum[0]->Entities[1].Points[0].x, 50, 1e-9);
    EXPECT_NEAR(minimum[0]->Entities[0].Points[0].y, 0, 1e-9);
    const auto side = Find(drawing, "Masskette Beton Betondeckung Seite (c_s)");
    ASSERT_EQ(side.size(), 1u);
    EXPECT_EQ(Plain(side[0]->Entities.back().Text), "50");
    // The concrete chains of every foundation member: h, d and both covers downward from 0.
    EXPECT_EQ(Plain(Find(drawing, "Masskette Beton Plattendicke h").at(0)->Entities.back().Text), "500");
    EXPECT_EQ(Plain(Find(drawing, "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)")
                        .at(0)
                        ->Entities.back()
                        .Text),
              "450");
}

TEST_F(DrawingFoundation, SingleFootingBarsAreBentUpAtTheEdge) {
    auto p = Member(btEinzelfundament, stEckig, 400, 400);
    Overhangs(*p, 400, 300);
    BarsX(*p, 12, 150);
    TCustomAnbauteil::Make(btEinzelfundament, stEckig, false)->BuildBewehrung_2DSchnitt(*p, DF);
    const auto drawing = Record();
    const auto& bar = Find(drawing, "Bewehrung Stab1x").at(0)->Entities;
    ASSERT_EQ(bar.size(), 3u);
    // Level -500 + 50 + 6 = -444; the straight part ends at 500 - 50 - 48 / 2 - 6 = 420.
    const auto* strip = dynamic_cast<const TSolid_*>(bar[0].Entity);
    EXPECT_NEAR(strip->P(0).x, 0, 1e-9);
    EXPECT_NEAR(strip->P(2).x, 42, 1e-9);
    EXPECT_NEAR(strip->P(0).y, -43.8, 1e-9);
    const auto* bend = dynamic_cast<const TRoundArrow_*>(bar[1].Entity);
    ASSERT_NE(bend, nullptr);
    EXPECT_NEAR(bend->Radius(), 2.4, 1e-9);
    // The leg from -444 + 24 = -420 up by the hook 120 to -300, beside the edge less the cover.
    const auto* leg = dynamic_cast<const TSolid_*>(bar[2].Entity);
    EXPECT_NEAR(leg->P(1).x, 45, 1e-9);
    EXPECT_NEAR(leg->P(1).y, -42, 1e-9);
    EXPECT_NEAR(leg->P(2).y, -30, 1e-9);
}

TEST_F(DrawingFoundation, PlateCollapseBarsHangFromTheTopCover) {
    auto p = Member(btFundamentPlatte, stEckig, 400, 400);
    dynamic_cast<TBewehrungEU&>(*p->FBewehrung).FKollapsbewehrung_dx = 16;
    TCustomAnbauteil::Make(btFundamentPlatte, stEckig, false)->BuildBewehrung_2DSchnitt(*p, DF);
    const auto drawing = Record();
    // Nothing entered: the dashed 8 mm placeholder on the bottom cover (-450 + 4).
    const auto& generic = Find(drawing, "Bewehrung Generic").at(0)->Entities;
    EXPECT_NEAR(generic.at(0).Points[0].y, -44.2, 1e-9);
    // The collapse bar centred at -50 - 8, dashed.
    const auto& kollaps = Find(drawing, "Bewehrung Kollaps").at(0)->Entities;
    ASSERT_EQ(kollaps.size(), 4u);
    EXPECT_NEAR(kollaps[0].Points[0].y, -5, 1e-9);
    EXPECT_NEAR(kollaps[1].Points[0].y, -6.6, 1e-9);
    EXPECT_EQ(kollaps[0].LineType, 1);
}

TEST_F(DrawingFoundation, PlateEmbedmentChains) {
    auto p = Member(btFundamentPlatte, stEckig, 400, 400);
    p->FBeton->FEinbindetiefe.SetValueAndUnit(100, lu_mm, true);
    TCustomAnbauteil::Make(btFundamentPlatte, stEckig, false)
        ->BuildMassketten_Beton_2DSchnitt(*p, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto e = Find(drawing, "Masskette Beton Einbindetiefe");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->SortOrder, 537);
    EXPECT_EQ(Plain(e[0]->Entities.back().Text), "100");
    const auto de = Find(drawing, "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet) - Einbindetiefe");
    ASSERT_EQ(de.size(), 1u);
    EXPECT_EQ(Plain(de[0]->Entities.back().Text), "350");
}

TEST_F(DrawingFoundation, AStripFootingIsSymmetricAboutTheWall) {
    auto p = Member(btStreifenFundament, stWandZweiseitig, 300, 1000);
    Overhangs(*p, 500, 500);
    BarsX(*p, 12, 150);
    const auto member = TCustomAnbauteil::Make(btStreifenFundament, stWandZweiseitig, false);
    // Wall 300, overhang 500: the section spans -650 to 650, the axis reaches 750.
    EXPECT_DOUBLE_EQ(member->GetSchnittBreite(*p), 650);
    const TDblRect aussen = member->GetAussenX(*p);
    EXPECT_DOUBLE_EQ(aussen.Left, 750);
    EXPECT_DOUBLE_EQ(aussen.Right, 750);
    member->BuildPlatte_2DSchnitt(*p, DF);
    member->BuildBewehrung_2DSchnitt(*p, DF);
    const auto drawing = Record();
    double minX = 0, maxX = 0;
    for (const auto& e : Find(drawing, "Platte").at(0)->Entities)
        for (const auto& q : e.Points) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
        }
    EXPECT_NEAR(minX, -65, 1e-9);
    EXPECT_NEAR(maxX, 65, 1e-9);
    // Each bar twice, straight to the edge less the cover.
    const auto& bars = Find(drawing, "Bewehrung Stab1x").at(0)->Entities;
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NEAR(dynamic_cast<const TSolid_*>(bars[0].Entity)->P(2).x, 60, 1e-9);
    EXPECT_NEAR(dynamic_cast<const TSolid_*>(bars[1].Entity)->P(2).x, -60, 1e-9);
}

TEST_F(DrawingFoundation, LeftSideChainsOfAStripFootingArePositive) {
    auto p = Member(btStreifenFundament, stWandZweiseitig, 300, 1000);
    Overhangs(*p, 1500, 1500);
    AddString(*p, 180);
    p->FEinstellung->FPositionSchienen = pstUnten;
    TCustomAnbauteil::Make(btStreifenFundament, stWandZweiseitig, true)
        ->BuildMassketten_Ergebnis_2DSchnitt(*p, DF, FHost.MassketteFunc(), false);
    const auto drawing = Record();
    // Only the left string: from the wall face at -150 outward, the same lengths as on the right.
    EXPECT_EQ(Texts(drawing), (std::vector<std::string>{"50", "150", "150", "150", "500", "100", "200", "100",
                                                        "400", "180"}));
    const auto gaps = Find(drawing, "Masskette Ergebnis Ankerabstand");
    ASSERT_EQ(gaps.size(), 7u);
    EXPECT_NEAR(gaps[0]->Entities[0].Points[0].x, -15, 1e-9);
    EXPECT_NEAR(gaps[0]->Entities[1].Points[0].x, -20, 1e-9);
    // Rails below: under the underside.
    EXPECT_NEAR(gaps[0]->Entities[0].Points[0].y, -50, 1e-9);
    // The stud chain stands at the outer end of the left string.
    const auto stud = Find(drawing, "Masskette Ergebnis Ankerl\xC3\xA4nge");
    ASSERT_EQ(stud.size(), 1u);
    const double length = p->FResultList->CurrentResult()->Stranglist()->GetStrangByAngle(180)->Length();
    EXPECT_NEAR(stud[0]->Entities[0].Points[0].x, (-150 - length) / 10, 1e-9);
}

TEST_F(DrawingFoundation, TheDrawingExtentAtAWall) {
    const struct {
        const char* name;
        TBauteilposition bauteil;
        TStuetzentyp typ;
        TBemessungsvorschriftPZW code;
        bool ergebnis, right, left;
        double expectLeft, expectRight;
    } cases[] = {
        // Design drawings: half the wall plus 6 d (450) under the European codes, else plus 10 h.
        {"two-sided plate, EC2", btFundamentPlatte, stWandZweiseitig, bvEC2, false, false, false, 2850, 2850},
        {"two-sided plate, ACI", btFundamentPlatte, stWandZweiseitig, bvACI318_11_SI, false, false, false,
         5150, 5150},
        {"one-sided plate, EC2", btFundamentPlatte, stWandEinseitig, bvEC2, false, false, false, 2850, 2850},
        // Results: the last rail (start 700, 400 long) plus 300 mm; no string on the left: 0.
        {"two-sided plate, right string", btFundamentPlatte, stWandZweiseitig, bvEC2, true, true, false, 0,
         1550},
        {"two-sided plate, both strings", btFundamentPlatte, stWandZweiseitig, bvEC2, true, true, true, 1550,
         1550},
        // The slab at a two-sided wall keeps 6 d under every code.
        {"two-sided slab, EC2", btMassivDecke, stWandZweiseitig, bvEC2, false, false, false, 2850, 2850},
        {"two-sided slab, ACI", btMassivDecke, stWandZweiseitig, bvACI318_11_SI, false, false, false, 2850,
         2850},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Member(c.bauteil, c.typ, 300, 1000, c.code);
        if (c.right) AddString(*p, 0);
        if (c.left) AddString(*p, 180);
        const TDblRect r = TCustomAnbauteil::Make(c.bauteil, c.typ, c.ergebnis)->GetAussenX(*p);
        EXPECT_DOUBLE_EQ(r.Left, c.expectLeft);
        EXPECT_DOUBLE_EQ(r.Right, c.expectRight);
    }
    // A two-sided slab and a one-sided plate reach by the whole string beyond its last rail's start.
    {
        auto q = Member(btMassivDecke, stWandZweiseitig, 300, 1000);
        const double length = AddString(*q, 180).Length();
        const TDblRect r = TCustomAnbauteil::Make(btMassivDecke, stWandZweiseitig, true)->GetAussenX(*q);
        EXPECT_DOUBLE_EQ(r.Left, 150 + 700 + length + 300);
        EXPECT_DOUBLE_EQ(r.Right, 0);
    }
    auto p = Member(btFundamentPlatte, stWandEinseitig, 300, 1000);
    const double length = AddString(*p, 0).Length();
    const TDblRect r = TCustomAnbauteil::Make(btFundamentPlatte, stWandEinseitig, true)->GetAussenX(*p);
    EXPECT_DOUBLE_EQ(r.Left, 150 + 700 + length + 300);
    EXPECT_DOUBLE_EQ(r.Right, r.Left);
}

TEST_F(DrawingFoundation, RailsOnBothSidesOfAWall) {
    auto p = Member(btFundamentPlatte, stWandZweiseitig, 300, 1000);
    AddString(*p, 0);
    AddString(*p, 180);
    p->FEinstellung->FPositionSchienen = pstOben;
    const auto member = TCustomAnbauteil::Make(btFundamentPlatte, stWandZweiseitig, true);
    member->BuildAnker_2DSchnitt(*p, DF, {}, false);
    const auto drawing = Record();
    const auto strings = Find(drawing, "Schienenstrang");
    ASSERT_EQ(strings.size(), 2u);
    // Rails above hang under the top face (-50) and rise by their height.
    const auto* right = dynamic_cast<const TSolid_*>(strings[0]->Entities.at(0).Entity);
    EXPECT_NEAR(right->P(0).x, 15, 1e-9);
    EXPECT_NEAR(right->P(1).x, 65, 1e-9);
    EXPECT_NEAR(right->P(0).y, -5, 1e-9);
    EXPECT_NEAR(right->P(2).y, -4, 1e-9);
    const auto* left = dynamic_cast<const TSolid_*>(strings[1]->Entities.at(0).Entity);
    EXPECT_NEAR(left->P(0).x, -15, 1e-9);
    EXPECT_NEAR(left->P(2).x, -65, 1e-9);
    // The auxiliary line of the first left stud at -200, through the plate.
    const auto& line = strings[1]->Entities.at(1);
    EXPECT_EQ(line.Layer, "Hilfslinien");
    EXPECT_NEAR(line.Points[0].x, -20, 1e-9);
    EXPECT_NEAR(line.Points[0].y, 5, 1e-9);
    EXPECT_NEAR(line.Points[1].y, -55, 1e-9);
}

TEST_F(DrawingFoundation, TwoSidedWallReinforcementOnBothHalves) {
    auto p = Member(btFundamentPlatte, stWandZweiseitig, 300, 1000);
    TCustomAnbauteil::Make(btFundamentPlatte, stWandZweiseitig, false)->BuildBewehrung_2DSchnitt(*p, DF);
    const auto drawing = Record();
    // The dashed placeholder bar (four edges) on each half, from the axis outward.
    const auto& generic = Find(drawing, "Bewehrung Generic").at(0)->Entities;
    ASSERT_GE(generic.size(), 8u);
    EXPECT_NEAR(generic[0].Points[0].x, 0, 1e-9);
    EXPECT_GT(generic[0].Points[1].x, 0);
    EXPECT_LT(generic[4].Points[1].x, 0);
    EXPECT_NEAR(generic[4].Points[0].y, generic[0].Points[0].y, 1e-12);
}

TEST_F(DrawingFoundation, TwoSidedWallSlabDrawsEveryBarOnBothHalvesAfterTheInheritedHalf) {
    auto p = Member(btMassivDecke, stWandZweiseitig, 300, 1000);
    BarsX(*p, 12, 150);
    TCustomAnbauteil::Make(btMassivDecke, stWandZweiseitig, false)->BuildBewehrung_2DSchnitt(*p, DF);
    const auto drawing = Record();
    const auto bars = Find(drawing, "Bewehrung Stab1x");
    ASSERT_EQ(bars.size(), 2u);
    ASSERT_EQ(bars[0]->Entities.size(), 1u);
    ASSERT_EQ(bars[1]->Entities.size(), 2u);
    // Top layer at 500 - 50 - 6 = 444 on both halves.
    const auto* left = dynamic_cast<const TSolid_*>(bars[1]->Entities[1].Entity);
    EXPECT_LT(left->P(2).x, 0);
    EXPECT_NEAR(left->P(0).y, 45, 1e-9);
}

}  // namespace
}  // namespace pzw::testing
