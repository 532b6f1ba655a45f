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
TSchienenstrang& AddFoundationString(TPZWPosition& p, double aAngle) {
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
    // Its text is the length it measures, the smaller overhang (not both overhangs as a range).
    EXPECT_EQ(Plain(minimum[0]->Entities.back().Text), "300");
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

// The plan of a strip footing shows its outline as the single footing's does: both edges along the
// wall, at the face plus the overhang, 300 / 2 + 500 = 650 mm either side of the axis (cm in the
// drawing).
TEST_F(DrawingFoundation, AStripFootingShowsItsEdgesInThePlan) {
    for (const TStuetzentyp typ : {stWandEinseitig, stWandZweiseitig}) {
        SCOPED_TRACE(typ);
        auto p = Member(btStreifenFundament, typ, 300, 1000);
        Overhangs(*p, 500, 500);
        TCustomAnbauteil::Make(btStreifenFundament, typ, false)->BuildPlatte_2DDraufsicht(*p, DF);
        const auto drawing = Record();
        bool left = false, right = false;
        for (const auto& e : Find(drawing, "Platte").at(0)->Entities) {
            if (e.Kind != "line" || e.Points.size() != 2) continue;
            const bool along = std::abs(e.Points[0].x - e.Points[1].x) < 1e-9 &&
                               std::abs(e.Points[0].y - e.Points[1].y) > 10;
            if (along && std::abs(e.Points[0].x - 65) < 1e-9) right = true;
            if (along && std::abs(e.Points[0].x + 65) < 1e-9) left = true;
        }
        EXPECT_TRUE(left && right);
    }
}

TEST_F(DrawingFoundation, LeftSideChainsOfAStripFootingArePositive) {
    auto p = Member(btStreifenFundament, stWandZweiseitig, 300, 1000);
    Overhangs(*p, 1500, 1500);
    AddFoundationString(*p, 180);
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
        // The slab at a one-sided wall as the one-sided plate: 6 d or 10 h (5000) beyond the half
        // wall on both sides; a result without a string at 0 degrees keeps half the wall.
        {"one-sided slab, EC2", btMassivDecke, stWandEinseitig, bvEC2, false, false, false, 2850, 2850},
        {"one-sided slab, ACI", btMassivDecke, stWandEinseitig, bvACI318_11_SI, false, false, false, 5150,
         5150},
        {"one-sided slab, no string", btMassivDecke, stWandEinseitig, bvEC2, true, false, true, 150, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Member(c.bauteil, c.typ, 300, 1000, c.code);
        if (c.right) AddFoundationString(*p, 0);
        if (c.left) AddFoundationString(*p, 180);
        const TDblRect r = TCustomAnbauteil::Make(c.bauteil, c.typ, c.ergebnis)->GetAussenX(*p);
        EXPECT_DOUBLE_EQ(r.Left, c.expectLeft);
        EXPECT_DOUBLE_EQ(r.Right, c.expectRight);
    }
    // A two-sided slab and a one-sided plate reach by the whole string beyond its last rail's start.
    {
        auto q = Member(btMassivDecke, stWandZweiseitig, 300, 1000);
        const double length = AddFoundationString(*q, 180).Length();
        const TDblRect r = TCustomAnbauteil::Make(btMassivDecke, stWandZweiseitig, true)->GetAussenX(*q);
        EXPECT_DOUBLE_EQ(r.Left, 150 + 700 + length + 300);
        EXPECT_DOUBLE_EQ(r.Right, 0);
    }
    for (const TBauteilposition bauteil : {btFundamentPlatte, btMassivDecke}) {
        auto p = Member(bauteil, stWandEinseitig, 300, 1000);
        const double length = AddFoundationString(*p, 0).Length();
        const TDblRect r = TCustomAnbauteil::Make(bauteil, stWandEinseitig, true)->GetAussenX(*p);
        // Half the wall, the last rail's start (700), the string's length (900) and 300 mm.
        EXPECT_DOUBLE_EQ(length, 900);
        EXPECT_DOUBLE_EQ(r.Left, 150 + 700 + 900 + 300) << bauteil;
        EXPECT_DOUBLE_EQ(r.Right, r.Left) << bauteil;
    }
}

// The slabs and plates at a wall in plan: the outline, then a dashed cut line along each side
// where the wall (and the member with it) goes on beyond the drawing, none at a slab edge; and no
// design perimeter or result section at a wall, only the perimeter at 6 d.
TEST_F(DrawingFoundation, MembersAtAWallAreCutInPlanAlongTheWall) {
    // d = 450: the member reaches 6 d + a / 2 + 300 = 3150 mm beyond the wall axis on both sides;
    // the wall is 1000 long, so the sides along it lie at y = +-500.
    const struct {
        TBauteilposition bauteil;
        TStuetzentyp typ;
        std::vector<TStuetzeRandType> raender;
        std::vector<double> cutsY;  // cm, in the order drawn
    } cases[] = {
        {btMassivDecke, stWandEinseitig, {}, {50, -50}},
        {btMassivDecke, stWandEinseitig, {srtOben}, {-50}},
        {btMassivDecke, stWandZweiseitig, {}, {50, -50}},
        {btMassivDecke, stWandZweiseitig, {srtUnten}, {50}},
        {btMassivDecke, stWandZweiseitig, {srtOben, srtUnten}, {}},
        {btFundamentPlatte, stWandEinseitig, {}, {50, -50}},
        {btFundamentPlatte, stWandZweiseitig, {srtOben}, {-50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bauteil) + "/" + std::to_string(c.typ) + "/" +
                     std::to_string(c.raender.size()));
        FDocument.New(true);
        auto p = Member(c.bauteil, c.typ, 300, 1000);
        for (const TStuetzeRandType r : c.raender) p->FStuetze->FRaender.Include(r);
        TCustomAnbauteil::Make(c.bauteil, c.typ, false)->BuildPlatte_2DDraufsicht(*p, DF);
        const auto drawing = Record();
        const auto plate = Find(drawing, "Platte");
        ASSERT_EQ(plate.size(), 1u);
        std::vector<double> cuts;
        for (const auto& e : plate[0]->Entities) {
            if (e.LineType != 1) continue;
            cuts.push_back(e.Points[0].y);
            EXPECT_EQ(e.Kind, "line");
            EXPECT_EQ(e.Colour, 256);
            EXPECT_EQ(e.LineWidth, 1);
            EXPECT_EQ(e.Layer, "Raender");
            EXPECT_NEAR(e.Points[1].y, e.Points[0].y, 1e-12);
            EXPECT_NEAR(e.Points[0].x, -315, 1e-9);
            EXPECT_NEAR(e.Points[1].x, 315, 1e-9);
        }
        EXPECT_EQ(cuts, c.cutsY);
    }
}

TEST_F(DrawingFoundation, AWallDrawsNoDesignPerimeterNorResultSections) {
    const struct {
        TStuetzentyp typ;
        bool perimeter;
    } cases[] = {{stEckig, true}, {stWandEinseitig, false}, {stWandZweiseitig, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typ));
        FDocument.New(true);
        auto p = Member(btMassivDecke, c.typ, 300, 1000);
        AddFoundationString(*p, 0);
        const auto member = TCustomAnbauteil::Make(btMassivDecke, c.typ, true);
        member->BuildSchnitt_Nachweis(*p, DF);
        member->BuildSchnitt_Ergebnis(*p, DF);
        member->BuildSchnitt_6d(*p, DF);
        const auto drawing = Record();
        EXPECT_EQ(Find(drawing, "Rundschnitt").size(), c.perimeter ? 1u : 0u);
        EXPECT_EQ(Find(drawing, "Rundschnitt6d").size(), 1u);
        std::size_t statics = 0;
        for (const auto& con : drawing)
            if (con.Group == "Statik" && con.Name != "Rundschnitt6d" && con.Name != "Standard") ++statics;
        if (c.perimeter) {
            EXPECT_GT(statics, 1u);
        } else {
            EXPECT_EQ(statics, 0u);
        }
    }
}

TEST_F(DrawingFoundation, RailsOnBothSidesOfAWall) {
    auto p = Member(btFundamentPlatte, stWandZweiseitig, 300, 1000);
    AddFoundationString(*p, 0);
    AddFoundationString(*p, 180);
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

// ---- 3D ----

TEST_F(DrawingFoundation, FootingBodiesIn3D) {
    // h = 500 and e = 100: the body spans 100 to 600 mm, 10 to 60 cm in the drawing.
    const struct {
        const char* name;
        TBauteilposition bauteil;
        TStuetzentyp typ;
        TStuetzeRaenderSet raender;
        int expectTop, expectBottom;  // line type of the corner lines at y > 0 and y < 0
    } cases[] = {
        {"single footing", btEinzelfundament, stEckig, TStuetzeRaenderSet{}, 0, 0},
        {"foundation plate", btFundamentPlatte, stEckig, TStuetzeRaenderSet{}, 1, 1},
        {"strip footing, free edge at the top", btStreifenFundament, stWandZweiseitig,
         TStuetzeRaenderSet{srtOben}, 0, 1},
        {"one-sided wall plate without edges", btFundamentPlatte, stWandEinseitig, TStuetzeRaenderSet{}, 1,
         1},
        {"two-sided wall plate, free edge at the bottom", btFundamentPlatte, stWandZweiseitig,
         TStuetzeRaenderSet{srtUnten}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FDocument.New(true);
        auto p = Member(c.bauteil, c.typ, 400, 400);
        Overhangs(*p, 400, 300);
        p->FStuetze->FRaender = c.raender;
        p->FBeton->FEinbindetiefe.SetValueAndUnit(100, lu_mm, true);
        TCustomAnbauteil::Make(c.bauteil, c.typ, false)->BuildPlatte_3D(*p, DF);
        const auto drawing = Record();
        const auto body = EntitiesOf(drawing, "Platte");
        std::vector<const TRecordedEntity*> edges, corners, sides, faces;
        for (const auto& e : body) {
            if (e.Kind == "line") corners.push_back(&e);
            if (e.Kind == "solid") sides.push_back(&e);
            if (e.Kind == "poly") (Poly(e).VXFlag() == 3 ? faces : edges).push_back(&e);
        }
        // Outline edges at the underside and the top, filled faces at the top and the underside.
        ASSERT_EQ(edges.size(), 2u);
        EXPECT_DOUBLE_EQ(Poly(*edges[0]).Flag38(), 10);
        EXPECT_DOUBLE_EQ(Poly(*edges[1]).Flag38(), 60);
        EXPECT_EQ(edges[0]->LineWidth, 3);
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_DOUBLE_EQ(Poly(*faces[0]).Flag38(), 60);
        EXPECT_DOUBLE_EQ(Poly(*faces[1]).Flag38(), 10);
        EXPECT_EQ(faces[0]->Entity->PrivateBrush(), "Beton");
        // One upright line per corner from the underside to the top.
        ASSERT_FALSE(corners.empty());
        for (const auto* k : corners) {
            EXPECT_NEAR(k->Points[0].z, 10, 1e-9);
            EXPECT_NEAR(k->Points[1].z, 60, 1e-9);
            if (k->Points[0].y > 0) {
                EXPECT_EQ(k->LineType, c.expectTop);
            }
            if (k->Points[0].y < 0) {
                EXPECT_EQ(k->LineType, c.expectBottom);
            }
        }
        // Upright side faces h high, none of zero width, together as long as the closed outline.
        const auto& O = edges[0]->Points;
        double perimeter = 0, widths = 0;
        for (std::size_t i = 0; i < O.size(); ++i) perimeter += O[i].Distance(O[(i + 1) % O.size()]);
        for (const auto* f : sides) {
            const auto& face = dynamic_cast<const TSolid_&>(*f->Entity);
            EXPECT_EQ(face.PrivateBrush(), "Betonkante");
            EXPECT_NEAR(face.Extrusion().z, 0, 1e-12);
            EXPECT_NEAR(face.Extrusion().VectorLength(), 1, 1e-12);
            EXPECT_NEAR(face.P(0).Distance(face.P(1)), 50, 1e-9);
            EXPECT_GT(face.P(1).Distance(face.P(2)), 0);
            widths += face.P(1).Distance(face.P(2));
        }
        EXPECT_NEAR(widths, perimeter, 1e-6);
    }
}

TEST_F(DrawingFoundation, ASingleFootingBoxHasFourSidesAtItsOverhangs) {
    auto p = Member(btEinzelfundament, stEckig, 400, 400);
    Overhangs(*p, 400, 300);
    TCustomAnbauteil::Make(btEinzelfundament, stEckig, false)->BuildPlatte_3D(*p, DF);
    const auto body = EntitiesOf(Record(), "Platte");
    std::vector<TPoint3D> corners;
    std::size_t sides = 0;
    for (const auto& e : body) {
        if (e.Kind == "line") corners.push_back(e.Points[0]);
        if (e.Kind == "solid") ++sides;
    }
    // Half the column plus the overhang: 200 + 400 in x, 200 + 300 in y.
    ASSERT_EQ(corners.size(), 4u);
    double widths = 0;
    for (const auto& e : body)
        if (e.Kind == "solid") {
            const auto& face = dynamic_cast<const TSolid_&>(*e.Entity);
            widths += face.P(1).Distance(face.P(2));
        }
    EXPECT_NEAR(widths, 2 * (120 + 100), 1e-9);
    for (const TPoint3D& k : corners) {
        EXPECT_NEAR(std::abs(k.x), 60, 1e-9);
        EXPECT_NEAR(std::abs(k.y), 50, 1e-9);
    }
    EXPECT_EQ(sides, 4u);
}

TEST_F(DrawingFoundation, TheColumnStandsInTheFootingOrOnItsSteelPart) {
    // h = 500, e = 100, column 300 mm high.
    for (const TPilzauflagerung lager : {paBeton, paPlatte}) {
        SCOPED_TRACE(lager == paPlatte ? "steel part" : "embedded");
        FDocument.New(true);
        auto p = Member(btFundamentPlatte, stEckig, 400, 400);
        p->FBeton->FEinbindetiefe.SetValueAndUnit(100, lu_mm, true);
        p->FStahlpilz->FIsChecked = true;
        p->FStahlpilz->FPilzauflagerung = lager;
        TCustomAnbauteil::Make(btFundamentPlatte, stEckig, false)->BuildStuetze_3D(*p, DF);
        const auto column = EntitiesOf(Record(),
                                       "St\xC3\xBC"
                                       "tze");
        std::vector<const TLWPolyline_*> polys;
        std::vector<const TRecordedEntity*> lines;
        for (const auto& e : column) {
            if (e.Kind == "poly") polys.push_back(&Poly(e));
            if (e.Kind == "line") lines.push_back(&e);
        }
        const double foot = lager == paPlatte ? 60 : 50;
        ASSERT_EQ(polys.size(), lager == paPlatte ? 4u : 3u);
        // The body upward by the column height, the foot and the head outline.
        EXPECT_DOUBLE_EQ(polys[0]->Flag38(), foot);
        EXPECT_DOUBLE_EQ(polys[0]->Thickness(), 30);
        EXPECT_EQ(polys[0]->PrivateBrush(), "Stuetze");
        EXPECT_DOUBLE_EQ(polys[1]->Flag38(), foot);
        EXPECT_DOUBLE_EQ(polys[2]->Flag38(), foot + 30);
        EXPECT_EQ(polys[2]->LineTypeID(), 1);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_NEAR(lines[0]->Points[0].z, foot, 1e-9);
        EXPECT_NEAR(lines[0]->Points[1].z, foot + 30, 1e-9);
        if (lager == paPlatte) {
            // The steel part fills the embedding depth down to the plate's top face at h.
            EXPECT_DOUBLE_EQ(polys[3]->Flag38(), 60);
            EXPECT_DOUBLE_EQ(polys[3]->Thickness(), -10);
            EXPECT_EQ(polys[3]->PrivateBrush(), "Steel");
        }
    }
}

TEST_F(DrawingFoundation, AWallOnAFootingContinuesBeyondTheDrawingWithoutEdges) {
    auto p = Member(btStreifenFundament, stWandZweiseitig, 300, 1000);
    p->FStuetze->FRaender = {};
    TCustomAnbauteil::Make(btStreifenFundament, stWandZweiseitig, false)->BuildStuetze_3D(*p, DF);
    std::size_t dashed = 0, edges = 0;
    for (const auto& e : EntitiesOf(Record(),
                                    "St\xC3\xBC"
                                    "tze"))
        if (e.Kind == "line") {
            ++edges;
            if (e.LineType == 1) ++dashed;
        }
    EXPECT_EQ(edges, 4u);
    EXPECT_EQ(dashed, 4u);
}

TEST_F(DrawingFoundation, RailsIn3DAtTheFootingsRailLevel) {
    // h = 500, covers 50, e = 100, rails 10 mm high.
    const struct {
        TPositionSchienenType lage;
        double level;  // mm
    } cases[] = {{pstOben, 500 - 50 + 100}, {pstUnten, 50 + 100 - 10}, {pstFT, 0}, {pstFT_KL, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lage));
        FDocument.New(true);
        auto p = Member(btFundamentPlatte, stEckig, 400, 400);
        p->FBeton->FEinbindetiefe.SetValueAndUnit(100, lu_mm, true);
        p->FEinstellung->FPositionSchienen = c.lage;
        TSchienenstrang& s = AddFoundationString(*p, 90);
        const TCustomSchienenstrangList& list = *p->FResultList->CurrentResult()->Stranglist();
        TCustomAnbauteil::Make(btFundamentPlatte, stEckig, true)->BuildAnker_3D(*p, DF, {}, list, 2);
        const auto drawing = Record();
        const auto strings = Find(drawing, "Schienenstrang0");
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0]->Data, &s);
        EXPECT_EQ(strings[0]->SortOrder, 539);
        // The label counts on from the strings before: 0 + 2 + 1; it stands 100 mm beyond the
        // string's end plus its first rail's start (200) along 90 degrees.
        const TRecordedEntity* label = nullptr;
        for (const auto& e : strings[0]->Entities)
            if (e.Kind == "text") label = &e;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Plain(label->Text), "3");
        EXPECT_NEAR(label->Points[0].z, c.level / 10, 1e-9);
        EXPECT_NEAR(label->Points[0].y, (s.FM.y + s.Length() + 200 + 100) / 10, 1e-9);
        // The studs of each rail in their own construction numbered by the rail.
        EXPECT_EQ(Find(drawing, "Alle Anker von Strang 0").size(), 1u);
        EXPECT_EQ(Find(drawing, "Alle Anker von Strang 1").size(), 1u);
    }
}

// The plan of a single footing under a 400 x 400 column with overhangs of 1200 mm: the four
// continuous edges of its 2.8 x 2.8 m rectangle, 1400 mm from the axis, drawn from the last.
TEST_F(DrawingFoundation, ASingleFootingsPlanIsItsRectangleAtTheOverhangsBeyondTheFaces) {
    auto p = Member(btEinzelfundament, stEckig, 400, 400);
    Overhangs(*p, 1200, 1200);
    TCustomAnbauteil::Make(btEinzelfundament, stEckig, false)->BuildPlatte_2DDraufsicht(*p, DF);
    const auto edges = EntitiesOf(Record(), "Platte");
    const double corners[][4] = {
        {140, 140, 140, -140}, {140, -140, -140, -140}, {-140, -140, -140, 140}, {-140, 140, 140, 140}};
    ASSERT_EQ(edges.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(edges[i].Kind, "line");
        EXPECT_EQ(edges[i].LineType, 0) << i;
        EXPECT_EQ(edges[i].LineWidth, 3) << i;
        EXPECT_NEAR(edges[i].Points[0].x, corners[i][0], 1e-9) << i;
        EXPECT_NEAR(edges[i].Points[0].y, corners[i][1], 1e-9) << i;
        EXPECT_NEAR(edges[i].Points[1].x, corners[i][2], 1e-9) << i;
        EXPECT_NEAR(edges[i].Points[1].y, corners[i][3], 1e-9) << i;
    }
}

TEST_F(DrawingFoundation, ThicknessChainIn3DAtAFifthOfTheFooting) {
    auto p = Member(btEinzelfundament, stEckig, 400, 400);
    Overhangs(*p, 400, 300);
    p->FBeton->FEinbindetiefe.SetValueAndUnit(100, lu_mm, true);
    TCustomAnbauteil::Make(btEinzelfundament, stEckig, false)
        ->BuildMassketten_Beton_3D(*p, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto chain = Find(drawing, "Masskette Beton Plattendicke h");
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0]->SortOrder, 530);
    // The footing spans -600 to 600: a fifth in from the left is -360; at its front face (-500)
    // from e = 100 up to e + h = 600.
    const auto& first = chain[0]->Entities.at(0).Points;
    EXPECT_NEAR(first[0].x, -36, 1e-9);
    EXPECT_NEAR(first[0].y, -50, 1e-9);
    EXPECT_NEAR(first[0].z, 10, 1e-9);
    EXPECT_NEAR(chain[0]->Entities.at(1).Points[0].z, 60, 1e-9);
    EXPECT_EQ(chain[0]->Entities.at(0).Colour, 144);
    EXPECT_EQ(Plain(chain[0]->Entities.back().Text), "500");
}

TEST_F(DrawingFoundation, OpeningsIn3DThroughTheFooting) {
    for (const bool ergebnis : {false, true}) {
        FDocument.New(true);
        auto p = Member(btFundamentPlatte, stEckig, 400, 400);
        p->FBeton->FEinbindetiefe.SetValueAndUnit(100, lu_mm, true);
        TAussparung& gap = *p->FBeton->FAussparungen.NewRect({800, 0, 0}, 200, 200);
        TCustomAnbauteil::Make(btFundamentPlatte, stEckig, ergebnis)->BuildAussparungen_3D(*p, DF);
        const auto drawing = Record();
        const auto found = Find(drawing, "Aussparung");
        ASSERT_EQ(found.size(), 1u);
        // Picked and dragged in the design drawing only.
        EXPECT_EQ(found[0]->ShellFang, !ergebnis);
        EXPECT_EQ(found[0]->Data, &gap);
        ASSERT_EQ(found[0]->Entities.size(), 2u);
        const auto& body = Poly(found[0]->Entities[0]);
        EXPECT_EQ(found[0]->Entities[0].Colour, 30);
        EXPECT_EQ(body.VXFlag(), 4);
        EXPECT_DOUBLE_EQ(body.Flag38(), 10);
        EXPECT_DOUBLE_EQ(body.Thickness(), 40);
        EXPECT_EQ(found[0]->Entities[1].LineWidth, 2);
    }
}

TEST_F(DrawingFoundation, PlateSteelHeadWebsHangUnderTheTopFace) {
    auto p = Member(btFundamentPlatte, stEckig, 400, 400);
    p->FBeton->FEinbindetiefe.SetValueAndUnit(50, lu_mm, true);
    TStahlpilz& pilz = *p->FStahlpilz;
    pilz.FIsChecked = true;
    pilz.Setxy(TLengthRecord(900, lu_mm), TLengthRecord(900, lu_mm));
    pilz.FUProfil->Fgw_b = 80;
    pilz.FUProfil->Fgw_h = 100;
    pilz.FIsFlachblech = false;
    pilz.SetStegabstand(TLengthRecord(300, lu_mm));
    auto* result = p->FResultList->Add(std::make_unique<TResultEC2>());
    result->FResultKind = rkPZWErforderlich;
    TCustomStahlpilzResult& head = *result->GetStahlPilzResult();
    head.FIsVorhanden = true;
    head.FStahlPilzResultKind = srkOK;
    head.FVSPType = vsp2;  // two webs in x, one in y
    head.FStegdickeX = 20;
    head.FStegdickeY = 20;
    p->FResultList->SetCurrentResult(result);

    const auto member = TCustomAnbauteil::Make(btFundamentPlatte, stEckig, true);
    // h - profile height in 3D, below the embedding in the section.
    EXPECT_DOUBLE_EQ(member->GetStahlpilzHoehe_3D(*p), 400);
    EXPECT_DOUBLE_EQ(member->GetStahlpilzHoehe_2DSchnitt(*p), -150);

    member->BuildStahlpilz_2D_Schnitt(*p, DF);
    auto drawing = Record();
    std::vector<TRecordedEntity> webs;
    for (const auto& e : EntitiesOf(drawing, "Stahlpilz"))
        if (e.Kind == "poly" && e.LineType == 1) webs.push_back(e);
    // Only the web right of the axis: 20 thick at 150, from -e down by the profile height.
    ASSERT_EQ(webs.size(), 1u);
    double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
    for (const TPoint3D& q : webs[0].Points) {
        x1 = std::min(x1, q.x);
        x2 = std::max(x2, q.x);
        y1 = std::min(y1, q.y);
        y2 = std::max(y2, q.y);
    }
    EXPECT_NEAR(x1, 14, 1e-9);
    EXPECT_NEAR(x2, 16, 1e-9);
    EXPECT_NEAR(y1, -15, 1e-9);
    EXPECT_NEAR(y2, -5, 1e-9);
    EXPECT_NEAR(Poly(webs[0]).LineTypeScale(), 0.09, 1e-12);

    FDocument.New(true);
    member->BuildStahlpilz_3D(*p, DF);
    drawing = Record();
    const TSteelWebs standing = SteelWebs(drawing);
    const auto& inX = standing.InX;
    const auto& inY = standing.InY;
    // Two webs in x at +-150 and one in y, each spanning the 900 mm head less both flanges (80):
    // from 450 - 80 back by 740.
    ASSERT_EQ(inX.size(), 2u);
    ASSERT_EQ(inY.size(), 1u);
    EXPECT_DOUBLE_EQ(inX[0]->Flag38(), 37);
    EXPECT_DOUBLE_EQ(inX[0]->Thickness(), -74);
    EXPECT_DOUBLE_EQ(inY[0]->Flag38(), 37);
    EXPECT_DOUBLE_EQ(inY[0]->Thickness(), -74);
    double centre0 = 0, centre1 = 0, top = -1e9;
    for (int i = 0; i < inX[0]->VertexList().Count(); ++i) {
        centre0 += inX[0]->VertexList().Items(i).FP.x / inX[0]->VertexList().Count();
        centre1 += inX[1]->VertexList().Items(i).FP.x / inX[1]->VertexList().Count();
        top = std::max(top, inX[0]->VertexList().Items(i).FP.y);
    }
    EXPECT_NEAR(centre0, 15, 1e-9);
    EXPECT_NEAR(centre1, -15, 1e-9);
    EXPECT_NEAR(top, 50, 1e-9);  // up to the plate's top face at h

    // A design drawing shows no webs.
    FDocument.New(true);
    TCustomAnbauteil::Make(btFundamentPlatte, stEckig, false)->BuildStahlpilz_3D(*p, DF);
    for (const auto& e : EntitiesOf(Record(), "Stahlpilz")) EXPECT_NE(e.Colour, 212);
}

// ---- slabs at walls in the section ----

TEST_F(DrawingFoundation, OneSidedWallSlabDrawsItsLongestStringFromTheFixedFace) {
    auto p = Member(btMassivDecke, stWandEinseitig, 300, 1000);
    p->FBeton->FFugenbreite.SetValueAndUnit(20, lu_mm, true);
    p->FEinstellung->FPositionSchienen = pstUnten;
    AddFoundationString(*p, 0);
    TCustomAnbauteil::Make(btMassivDecke, stWandEinseitig, true)->BuildAnker_2DSchnitt(*p, DF, {}, false);
    const auto drawing = Record();
    const auto strings = Find(drawing, "SchienenStrang");
    ASSERT_EQ(strings.size(), 1u);
    // The fixed face at 200 plus the joint 20; rails below hang from the bottom cover (50).
    const auto* rail = dynamic_cast<const TSolid_*>(strings[0]->Entities.at(0).Entity);
    ASSERT_NE(rail, nullptr);
    EXPECT_NEAR(rail->P(0).x, 22, 1e-9);
    EXPECT_NEAR(rail->P(0).y, 5, 1e-9);
    EXPECT_NEAR(rail->P(1).y, 4, 1e-9);
    EXPECT_NEAR(rail->P(2).x, 72, 1e-9);
    // The stud line through the slab, 50 mm beyond both faces.
    const auto& line = strings[0]->Entities.at(1);
    EXPECT_NEAR(line.Points[0].x, 27, 1e-9);
    EXPECT_NEAR(line.Points[0].y, 55, 1e-9);
    EXPECT_NEAR(line.Points[1].y, -5, 1e-9);
}

TEST_F(DrawingFoundation, ConcreteChainsOfWallSlabs) {
    // d = 450, h = 500, e = 0.
    const struct {
        TStuetzentyp typ;
        double xh, xd;  // mm beyond the section end (d: 0 is the axis itself)
        bool dRight;
        const char* dText;
    } cases[] = {{stWandEinseitig, 150, 0, false, "450"}, {stWandZweiseitig, 300, 150, true, "450 mm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typ));
        FDocument.New(true);
        auto p = Member(btMassivDecke, c.typ, 300, 1000);
        const auto member = TCustomAnbauteil::Make(btMassivDecke, c.typ, false);
        const double X = member->GetSchnittBreite(*p);
        member->BuildMassketten_Beton_2DSchnitt(*p, DF, FHost.MassketteFunc());
        const auto drawing = Record();
        const auto h = Find(drawing, "Masskette Beton Plattendicke h");
        ASSERT_EQ(h.size(), 1u);
        EXPECT_NEAR(h[0]->Entities.at(0).Points[0].x, (X + c.xh) / 10, 1e-9);
        EXPECT_EQ(Plain(h[0]->Entities.back().Text), "500");
        const auto d = Find(drawing, "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_NEAR(d[0]->Entities.at(0).Points[0].x, c.dRight ? (X + c.xd) / 10 : 0, 1e-9);
        EXPECT_NEAR(d[0]->Entities.at(0).Points[0].y, 45, 1e-9);
        EXPECT_EQ(Plain(d[0]->Entities.back().Text), c.dText);
        // The dimension line lies right of the points on the right, left of them on the axis.
        const double line = d[0]->Entities.at(2).Points[0].x;
        if (c.dRight) {
            EXPECT_GT(line, (X + c.xd) / 10);
        } else {
            EXPECT_LT(line, 0);
        }
        EXPECT_EQ(Find(drawing, "Masskette Beton Betondeckung oben (c_o)").size(), 1u);
        EXPECT_EQ(Find(drawing, "Masskette Beton Betondeckung unten (c_u)").size(), 1u);
        EXPECT_TRUE(Find(drawing, "Masskette Beton Einbindetiefe").empty());
    }
}

}  // namespace
}  // namespace pzw::testing
