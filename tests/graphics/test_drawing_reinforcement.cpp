// The flexural reinforcement drawings read back from the document: the bar, bend and leg pieces,
// bent bars through a point list, the bars in plan and in 3D and the slab section with its
// result dimension chains.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/arrows.h"
#include "cad/faces.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "parameter/model/schienenstrang.h"

namespace pzw::testing {
namespace {

// Drawing units (cm) per millimetre.
constexpr double kCm = 0.1;

class DrawingReinforcement : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        DF.NewCon("Bewehrung", "Test", 999, false);
    }
    // The entities of the test construction.
    std::vector<TRecordedEntity> Entities() const {
        for (const auto& c : Record())
            if (c.Name == "Test") return c.Entities;
        return {};
    }
    static std::size_t CountKind(const std::vector<TRecordedEntity>& aList, const std::string& aKind) {
        std::size_t n = 0;
        for (const auto& e : aList) n += e.Kind == aKind ? 1 : 0;
        return n;
    }
    // A slab without any reinforcement entered.
    static std::unique_ptr<TPZWPosition> Slab() {
        auto p = MakePosition(bvEC2, 400, 400, 200);
        p->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
        p->FBeton->FBetondeckungOben.SetValueAndUnit(25, lu_mm, true);
        p->FBeton->FBetondeckungUnten.SetValueAndUnit(25, lu_mm, true);
        p->FBeton->FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
        p->FBeton->FFugenbreite.SetValueAndUnit(0, lu_mm, true);
        TCustomBewehrung& b = *p->FBewehrung;
        b.FStabbewehrung = false;
        b.FMattenbewehrung = false;
        for (TLengthValue* v :
             {&b.FStabbewehrung1_dx, &b.FStabbewehrung1_dy, &b.FStabbewehrung1_ax, &b.FStabbewehrung1_ay})
            v->SetValueAndUnit(0, lu_mm, true);
        if (auto* eu = dynamic_cast<TBewehrungEU*>(&b)) {
            for (TLengthValue* v : {&eu->FStabbewehrung2_dx, &eu->FStabbewehrung2_dy, &eu->FStabbewehrung2_ax,
                                    &eu->FStabbewehrung2_ay})
                v->SetValueAndUnit(0, lu_mm, true);
            eu->FKollapsbewehrung_dx = eu->FKollapsbewehrung_dy = 0;
        }
        return p;
    }
};

std::string Tail(const std::string& s, std::size_t n) {
    return s.size() < n ? s : s.substr(s.size() - n);
}

// ---- pieces ----

TEST_F(DrawingReinforcement, ARowOfCrossSectionsStopsAtItsStartAndAt752Circles) {
    const struct {
        double start, spacing, end;
        std::size_t circles;
    } cases[] = {
        {0, 0.001, 10000, 752},  // however small the spacing
        {0, 0, 1000, 1},         // no spacing: one circle
        {500, 100, 500, 0},      // start = end: none
        {0, 100, 1000, 10},      // 995, 895, ..., 95 (>= 5)
        {1000, 100, 0, 10},      // walked towards larger x: 5, 105, ..., 905 (<= 995)
    };
    for (const auto& c : cases) {
        FDocument.New(true);
        DF.NewCon("Bewehrung", "Test", 999, false);
        TCustomAnbauteil::ZeichneStabQuerschnitte(DF, false, c.start, 0, 10, c.spacing, c.end, 82);
        EXPECT_EQ(CountKind(Entities(), "circle"), c.circles) << c.start << " " << c.spacing;
    }
    const auto circles = Entities();
    EXPECT_NEAR(circles.front().Points[0].x, 5 * kCm, 1e-9);
    EXPECT_NEAR(circles.back().Points[0].x, 905 * kCm, 1e-9);
    EXPECT_NEAR(circles.front().Size, 5 * kCm, 1e-12);
    EXPECT_EQ(circles.front().Colour, 82);
}

TEST_F(DrawingReinforcement, ABarIsAFilledStripOrItsDashedOutline) {
    TCustomAnbauteil::ZeichneStabX(DF, false, 100, 50, 0, 12, 20, 82);
    TCustomAnbauteil::ZeichneStabX(DF, true, 100, 50, 0, 12, 20, 256);
    const auto list = Entities();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].Kind, "solid");
    EXPECT_EQ(list[0].Layer, "Bewehrung");
    const auto* strip = dynamic_cast<const TSolid_*>(list[0].Entity);
    // Mirrored: from x = 100 back to 20 (mm), 6 mm either side of the level.
    EXPECT_NEAR(strip->P(0).x, 10, 1e-9);
    EXPECT_NEAR(strip->P(0).y, 5.6, 1e-9);
    EXPECT_NEAR(strip->P(2).x, 2, 1e-9);
    EXPECT_NEAR(strip->P(2).y, 4.4, 1e-9);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(list[i].Kind, "line");
        EXPECT_EQ(list[i].LineType, 1);
    }
}

TEST_F(DrawingReinforcement, BendsUseTheMandrelOfTheBarDiameter) {
    // 7 d from 20 on, else 4 d: radius 70 and 39.8 (mm).
    for (const auto& [d, radius] : {std::pair{20.0, 70.0}, std::pair{19.9, 39.8}}) {
        FDocument.New(true);
        DF.NewCon("Bewehrung", "Test", 999, false);
        TCustomAnbauteil::ZeichneBiegungX({500, -400, 0}, 82, d, DF.addRoundArrow);
        const auto list = Entities();
        ASSERT_EQ(list.size(), 1u);
        const auto* bend = dynamic_cast<const TRoundArrow_*>(list[0].Entity);
        ASSERT_NE(bend, nullptr);
        EXPECT_NEAR(bend->Radius(), radius * kCm, 1e-9);
        // The arc starts on the bar axis a mandrel radius and half a bar before the end.
        EXPECT_NEAR(bend->P1().x, (500 - radius - d / 2) * kCm, 1e-9);
        EXPECT_NEAR(bend->P1().y, (-400 + radius) * kCm, 1e-9);
        EXPECT_DOUBLE_EQ(bend->SchaftStartAngle(), 270);
        EXPECT_DOUBLE_EQ(bend->SchaftEndAngle(), 0);
    }
}

TEST_F(DrawingReinforcement, AFootingLegStopsAtTheTopCover) {
    auto p = Slab();
    p->FBeton->FBetondeckungOben.SetValueAndUnit(50, lu_mm, true);
    // d = 10: mandrel 40, hook 100. At y = -450 the leg runs from -430 to -330; at y = -120 it
    // would reach 0 but stops at -50.
    for (const auto& [y, top] : {std::pair{-450.0, -330.0}, std::pair{-120.0, -50.0}}) {
        FDocument.New(true);
        DF.NewCon("Bewehrung", "Test", 999, false);
        TCustomAnbauteil::ZeichneHakenschenkelX(*p, DF, 82, 10, {450, y, 0});
        const auto* leg = dynamic_cast<const TSolid_*>(Entities().at(0).Entity);
        ASSERT_NE(leg, nullptr);
        EXPECT_NEAR(leg->P(0).x, 44, 1e-9);
        EXPECT_NEAR(leg->P(1).x, 45, 1e-9);
        EXPECT_NEAR(leg->P(0).y, (y + 20) * kCm, 1e-9);
        EXPECT_NEAR(leg->P(2).y, top * kCm, 1e-9);
    }
}

// A rail of a string at 0 degrees, 1000 long, 40 wide and 5 high, starting at (300, 0, 20): its
// cross-section stands in the plane across the string (object x = world y, object y = world z for
// the extrusion +x) and is extruded along the string by the length, so the rail lies level from
// x = 300 to 1300 at the height 20 to 25.
TEST_F(DrawingReinforcement, TheRailLiesAlongItsStringAndItsBodyIsTwoPercentSmaller) {
    const TPoint3D N{1, 0, 0};
    TCustomAnbauteil::ZeichneSchiene_3D(DF, TPoint3D{300, 0, 20}.FromWcsToOcs(N), 1000, 40, 5, N);
    const auto list = Entities();
    ASSERT_EQ(list.size(), 2u);
    const auto& outline = Poly(list[0]);
    const auto& body = Poly(list[1]);
    EXPECT_EQ(outline.Extrusion(), N);
    EXPECT_NEAR(outline.Thickness(), 100, 1e-9);
    EXPECT_NEAR(body.Thickness(), 100, 1e-9);
    EXPECT_NEAR(outline.Flag38(), 30, 1e-9);
    // The outline's corners in the world: across from -20 to 20 (y), up from 20 to 25 (z).
    std::vector<TPoint3D> corners;
    for (const TPoint3D& q : list[0].Points) corners.push_back(q.FromOcsToWcs(N));
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].y, -2, 1e-9);
    EXPECT_NEAR(corners[0].z, 2.5, 1e-9);
    EXPECT_NEAR(corners[1].z, 2, 1e-9);
    EXPECT_NEAR(corners[2].y, 2, 1e-9);
    // The body is 98 percent of the section about its centre: 39.2 wide, 4.9 high from 20.05.
    std::vector<TPoint3D> inner;
    for (const TPoint3D& q : list[1].Points) inner.push_back(q.FromOcsToWcs(N));
    EXPECT_NEAR(inner[0].y, -1.96, 1e-9);
    EXPECT_NEAR(inner[1].z, 2.005, 1e-9);
    EXPECT_NEAR(inner[0].z, 2.495, 1e-9);
    EXPECT_EQ(list[1].Entity->PrivateBrush(), "Steel");
    EXPECT_EQ(list[1].Entity->VXFlag(), 7);
    EXPECT_EQ(list[0].LineWidth, 2);
}

// ---- bent bars ----

TEST_F(DrawingReinforcement, BentBarsHaveOneBendPerInnerPoint) {
    const struct {
        TPointList points;
        std::size_t straight, bends;
    } cases[] = {
        {{}, 0, 0},
        {{{0, 0, 0}}, 0, 0},
        {{{0, 0, 0}, {100, 0, 0}}, 1, 0},
        {{{-200, 0, 0}, {0, 100, 0}, {200, 0, 0}}, 2, 1},
        {{{0, 0, 0}, {100, 0, 80}, {200, 0, 0}, {300, 0, 80}, {400, 0, 0}, {500, 0, 80}}, 5, 4},
    };
    for (const auto& c : cases) {
        FDocument.New(true);
        DF.NewCon("Bewehrung", "Test", 999, false);
        TCustomAnbauteil::ZeichneStabzug_3D(c.points, DF, 16);
        const auto list = Entities();
        EXPECT_EQ(CountKind(list, "circle"), c.straight) << c.points.size();
        EXPECT_EQ(list.size() - CountKind(list, "circle"), c.bends) << c.points.size();
    }
}

TEST_F(DrawingReinforcement, TheTangentPointLiesOnTheCircleAndTheTangent) {
    const struct { double R, c, t; } cases[] = {{70, 100, 30}, {32, 100, 18}, {32, 40, -10}};
    for (const auto& k : cases) {
        double p = 0, q = 0;
        const double phi = BerechneTangentenpunkt(k.R, k.c, k.t, p, q);
        EXPECT_NEAR(p * p + q * q, k.R * k.R, 1e-9 * k.R * k.R);
        // The radius to (p, q) is at right angles to the tangent from (c, -t).
        EXPECT_NEAR(p * (p - k.c) + q * (q + k.t), 0, 1e-9 * k.R * k.R);
        EXPECT_NEAR(phi, std::atan(p / q), 1e-15);
    }
    double p = 0, q = 0;
    EXPECT_EQ(BerechneTangentenpunkt(32, 0, 5, p, q), 0);
    EXPECT_EQ(p, 32);
    EXPECT_EQ(q, 32);
}

TEST_F(DrawingReinforcement, TheStraightPartsOfABentBarEndOnTheBend) {
    // Node B = (0, 100) between S = (-200, 0) and C = (200, 0); d = 16 bends with R = 32 about
    // K = (0, 68). The first straight part ends where the tangent from the midpoint (-100, 50) of
    // S-B touches that circle, the last one starts where the tangent from (100, 50) does.
    TCustomAnbauteil::ZeichneStabzug_3D({{-200, 0, 0}, {0, 100, 0}, {200, 0, 0}}, DF, 16);
    const auto list = Entities();
    ASSERT_EQ(list.size(), 3u);
    const TPoint3D K{0, 68, 0};
    const auto ends = [](const TRecordedEntity& e) {
        const auto* c = dynamic_cast<const TCircle_*>(e.Entity);
        const TPoint3D n = c->Extrusion();
        const TPoint3D a = c->P1().Scale(1 / kCm).FromOcsToWcs(n);
        return std::pair{a, a.Add(n.Scale(c->Thickness() / kCm))};
    };
    const auto [s0, t1] = ends(list[0]);
    const auto [t2, c1] = ends(list[2]);
    // (The document keeps its coordinates in centimetres with some rounding.)
    EXPECT_NEAR(s0.x, -200, 1e-4);
    EXPECT_NEAR(c1.x, 200, 1e-4);
    for (const auto& [t, m] : {std::pair{t1, TPoint3D{-100, 50, 0}}, std::pair{t2, TPoint3D{100, 50, 0}}}) {
        EXPECT_NEAR(t.Distance(K), 32, 1e-4);
        EXPECT_NEAR(t.Subtract(K).Dot(t.Subtract(m)) / (t.Distance(K) * t.Distance(m)), 0, 1e-6);
    }
    const auto* bend = dynamic_cast<const TRoundArrow_*>(list[1].Entity);
    ASSERT_NE(bend, nullptr);
    EXPECT_NEAR(bend->Radius(), 32 * kCm, 1e-12);
}

// ---- 3D ----

TEST_F(DrawingReinforcement, TwoBarsInAllAreSpreadOverTheRectangle) {
    // Total count 2, d = 10, y from -500 to 500: gap 980, edges to -255 and 255, gap 490: the
    // bars lie at 255 and -245.
    auto p = Slab();
    TCustomAnbauteil::Make(btMassivDecke, stEckig, false)
        ->ZeichneStabbewehrungX_3D(*p, DF, "Bewehrung2", {-500, 500, 500, -500}, eatAnzahlGesamt, 0, 2, 10,
                                   100);
    const auto list = Entities();
    ASSERT_EQ(list.size(), 2u);
    // A bar along +x keeps its y as the first object coordinate.
    EXPECT_NEAR(list[0].Points[0].x, 255 * kCm, 1e-9);
    EXPECT_NEAR(list[1].Points[0].x, -245 * kCm, 1e-9);
    const auto* bar = dynamic_cast<const TCircle_*>(list[0].Entity);
    EXPECT_NEAR(bar->Thickness(), 1000 * kCm, 1e-9);
    EXPECT_EQ(bar->PrivateBrush(), "Bewehrung2");
}

TEST_F(DrawingReinforcement, SingleFootingBarsAreUs) {
    auto p = Slab();
    p->FBeton->FBauteilposition = btEinzelfundament;
    p->FBeton->FPlattendicke.SetValueAndUnit(600, lu_mm, true);
    // A spacing of 0 draws one bar: straight part, two bends, two legs.
    TCustomAnbauteil::Make(btEinzelfundament, stEckig, false)
        ->ZeichneStabbewehrungY_3D(*p, DF, "Bewehrung2", {-800, 800, 800, -800}, eatAbstand, 0, 0, 12, 60);
    const auto list = Entities();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(CountKind(list, "circle"), 3u);
    // Straight part: 1600 less twice (6 + 24).
    EXPECT_NEAR(dynamic_cast<const TCircle_*>(list[0].Entity)->Thickness(), 1540 * kCm, 1e-9);
}

TEST_F(DrawingReinforcement, LayersIn3DStackFromTheTensionFace) {
    auto p = Slab();
    TCustomBewehrung& b = *p->FBewehrung;
    b.FStabbewehrung = true;
    b.FStabbewehrung1_dx.SetValueAndUnit(12, lu_mm, true);
    b.FStabbewehrung1_ax.SetValueAndUnit(150, lu_mm, true);
    b.FStabbewehrung1_dy.SetValueAndUnit(10, lu_mm, true);
    b.FStabbewehrung1_ay.SetValueAndUnit(150, lu_mm, true);
    TCustomAnbauteil::Make(btMassivDecke, stEckig, false)->BuildBewehrung_3D(*p, DF);
    const auto drawing = Record();
    const auto x = Find(drawing, "Bewehrung Stab1x"), y = Find(drawing, "Bewehrung Stab1y");
    ASSERT_EQ(x.size(), 1u);
    ASSERT_EQ(y.size(), 1u);
    // Slab: 250 - 25 - 6 = 219 for x, 250 - 25 - 12 - 5 = 208 for y (object coordinates (y, z, x)
    // along +x and (x, -z, -y)... the z of an x bar is its second object coordinate).
    EXPECT_NEAR(x[0]->Entities[0].Points[0].y, 219 * kCm, 1e-9);
    const auto* ybar = dynamic_cast<const TCircle_*>(y[0]->Entities[0].Entity);
    EXPECT_NEAR(ybar->P1().FromOcsToWcs(ybar->Extrusion()).z, 208 * kCm, 1e-9);
    EXPECT_EQ(Find(drawing, "Bewehrung Stab2x").size(), 0u);
}

// ---- plan ----

TEST_F(DrawingReinforcement, PlanSetsAreShiftedAndLabelled) {
    auto p = Slab();
    TCustomBewehrung& b = *p->FBewehrung;
    b.FStabbewehrung = true;
    b.FStabbewehrung1_dx.SetValueAndUnit(12, lu_mm, true);
    b.FStabbewehrung1_ax.SetValueAndUnit(5, lu_mm, true);
    b.FStabbewehrung1_dy.SetValueAndUnit(10, lu_mm, true);
    b.FStabbewehrung1_ay.SetValueAndUnit(4, lu_mm, true);
    b.FEingabeAbstand1 = eatAnzahl;
    TCustomAnbauteil::Make(btMassivDecke, stEckig, false)->BuildBewehrung_2DDraufsicht(*p, DF);
    const auto drawing = Record();
    const auto x = Find(drawing, "Bewehrung Stab1x"), y = Find(drawing, "Bewehrung Stab1y");
    ASSERT_EQ(x.size(), 1u);
    ASSERT_EQ(y.size(), 1u);
    EXPECT_EQ(x[0]->SortOrder, 505);
    EXPECT_EQ(y[0]->SortOrder, 506);
    const auto first = [](const TRecordedConstruction& c, const char* aKind) {
        for (const auto& e : c.Entities)
            if (e.Kind == aKind) return e;
        return TRecordedEntity{};
    };
    // The representative bars span the rectangle, on the reinforcement layer.
    const auto& xBar = x[0]->Entities.back();
    const auto& yBar = y[0]->Entities.back();
    EXPECT_EQ(xBar.Layer, "Bewehrung");
    EXPECT_EQ(xBar.LineWidth, 2);
    const double left = xBar.Points[0].x, right = xBar.Points[1].x;
    const double top = yBar.Points[0].y, bottom = yBar.Points[1].y;
    // The x set crosses 250 mm inside the top-left corner; the y set 250 + 150 mm inside the
    // bottom-right one.
    EXPECT_NEAR(first(*x[0], "circle").Points[0].x, left + 25, 1e-9);
    EXPECT_NEAR(first(*x[0], "circle").Points[0].y, top - 25, 1e-9);
    EXPECT_NEAR(first(*y[0], "circle").Points[0].x, right - 40, 1e-9);
    EXPECT_NEAR(first(*y[0], "circle").Points[0].y, bottom + 40, 1e-9);
    EXPECT_NEAR(first(*x[0], "circle").Size, 1.5, 1e-12);
    // Five and four bars per metre are labelled as spacings of 200 and 250.
    const std::string xLabel = first(*x[0], "text").Text, yLabel = first(*y[0], "text").Text;
    EXPECT_NE(xLabel.find("\xC3\xB8"
                          "12-200\\P("),
              std::string::npos)
        << xLabel;
    EXPECT_NE(yLabel.find("\xC3\xB8"
                          "10-250\\P("),
              std::string::npos)
        << yLabel;
    EXPECT_EQ(Tail(xLabel, 3), "/m)");
}

TEST_F(DrawingReinforcement, TheMeshNameRunsAlongTheDiagonal) {
    TCustomAnbauteil::ZeichneMatte_2DDraufsicht(DF, {-1000, 1000, 1000, -1000}, 251, "Q188A");
    const auto list = Entities();
    ASSERT_EQ(list.size(), 6u);
    const auto& text = list.back();
    ASSERT_EQ(text.Kind, "text");
    // 550 sqrt 2 along the diagonal from (-1000, -1000), then 10 mm towards the top-left corner.
    const double s = 10 / std::sqrt(2.0);
    EXPECT_NEAR(text.Points[0].x, (-450 - s) * kCm, 1e-9);
    EXPECT_NEAR(text.Points[0].y, (-450 + s) * kCm, 1e-9);
    EXPECT_EQ(Tail(text.Text, 5), "Q188A");
}

// ---- section of the slab ----

TEST_F(DrawingReinforcement, SlabSectionLayersStackDownFromTheTopCover) {
    auto p = Slab();
    TCustomBewehrung& b = *p->FBewehrung;
    b.FStabbewehrung = true;
    b.FStabbewehrung1_dx.SetValueAndUnit(12, lu_mm, true);
    b.FStabbewehrung1_ax.SetValueAndUnit(150, lu_mm, true);
    b.FStabbewehrung1_dy.SetValueAndUnit(10, lu_mm, true);
    b.FStabbewehrung1_ay.SetValueAndUnit(150, lu_mm, true);
    dynamic_cast<TBewehrungEU&>(b).FKollapsbewehrung_dx = 16;
    const auto member = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
    member->BuildBewehrung_2DSchnitt(*p, DF);
    const double S = member->GetSchnittBreite(*p);
    const auto drawing = Record();
    const auto* x = Find(drawing, "Bewehrung Stab1x").at(0);
    const auto* y = Find(drawing, "Bewehrung Stab1y").at(0);
    EXPECT_TRUE(Find(drawing, "Bewehrung Generic").empty());
    // x bars around 250 - 25 - 6 = 219 from the axis to the end of the section.
    const auto* strip = dynamic_cast<const TSolid_*>(x->Entities.at(0).Entity);
    EXPECT_NEAR(strip->P(0).y, 22.5, 1e-9);
    EXPECT_NEAR(strip->P(1).y, 21.3, 1e-9);
    EXPECT_NEAR(strip->P(0).x, 0, 1e-9);
    EXPECT_NEAR(strip->P(2).x, S * kCm, 1e-9);
    // y bars at 250 - 25 - 12 - 5 = 208, walked back from the end every 150 mm.
    ASSERT_GE(y->Entities.size(), 2u);
    EXPECT_NEAR(y->Entities[0].Points[0].y, 20.8, 1e-9);
    EXPECT_NEAR(y->Entities[0].Points[0].x, (S - 5) * kCm, 1e-9);
    EXPECT_NEAR(y->Entities[1].Points[0].x, (S - 155) * kCm, 1e-9);
    // The collapse bar lies on the bottom cover: 25 + 8 = 33, dashed.
    const auto* kollaps = Find(drawing, "Bewehrung Kollaps").at(0);
    ASSERT_EQ(kollaps->Entities.size(), 4u);
    EXPECT_EQ(kollaps->Entities[0].LineType, 1);
    EXPECT_NEAR(kollaps->Entities[0].Points[0].y, 4.1, 1e-9);
    EXPECT_NEAR(kollaps->Entities[1].Points[0].y, 2.5, 1e-9);
}

TEST_F(DrawingReinforcement, ASlabWithoutReinforcementShowsTheDashedPlaceholder) {
    auto p = Slab();
    TCustomAnbauteil::Make(btMassivDecke, stEckig, false)->BuildBewehrung_2DSchnitt(*p, DF);
    const auto drawing = Record();
    const auto generic = Find(drawing, "Bewehrung Generic");
    ASSERT_EQ(generic.size(), 1u);
    EXPECT_EQ(generic[0]->SortOrder, 544);
    // Four dashed edges of the 8 mm bar at 225 - 4, then dashed circles at 225 - 8 - 4.
    ASSERT_GT(generic[0]->Entities.size(), 4u);
    EXPECT_NEAR(generic[0]->Entities[0].Points[0].y, 22.5, 1e-9);
    EXPECT_EQ(generic[0]->Entities[4].Kind, "circle");
    EXPECT_NEAR(generic[0]->Entities[4].Points[0].y, 21.3, 1e-9);
    EXPECT_EQ(generic[0]->Entities[4].LineType, 1);
    EXPECT_EQ(Find(drawing, "Bewehrung Kollaps").size(), 1u);
}

// A result with one string of two rails (lengths 500 and 400 mm; studs at 50, 200, 350 and at
// 100, 300 mm) on which every chain of the section can be worked by hand.
TSchienenstrang& AddString(TPZWPosition& p, double aAngle) {
    TCustomResultEU* result = p.FResultList->CurrentResult()
                                  ? dynamic_cast<TCustomResultEU*>(p.FResultList->CurrentResult())
                                  : p.FResultList->Add(std::make_unique<TResultEC2>());
    result->FResultKind = rkPZWErforderlich;
    p.FResultList->SetCurrentResult(result);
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

// The chain texts of a drawing in construction order, without the text format.
std::vector<std::string> ChainTexts(const std::vector<TRecordedConstruction>& aDrawing) {
    std::vector<std::string> texts;
    for (const auto& c : aDrawing)
        for (const auto& e : c.Entities)
            if (e.Kind == "text") texts.push_back(e.Text.substr(e.Text.rfind(';') + 1));
    return texts;
}

TEST_F(DrawingReinforcement, SlabResultChainsOfTheLongestString) {
    auto p = Slab();
    AddString(*p, 0);
    p->FEinstellung->FPositionSchienen = pstUnten;
    TCustomAnbauteil::Make(btMassivDecke, stEckig, true)
        ->BuildMassketten_Ergebnis_2DSchnitt(*p, DF, FHost.MassketteFunc(), false);
    const auto drawing = Record();
    // Rail 1 from the face at 200: gaps 50, 150, 150, tail 150, length 500; rail 2 from 700:
    // gaps 100, 200, tail 100, length 400; the stud 180.
    EXPECT_EQ(ChainTexts(drawing), (std::vector<std::string>{"50", "150", "150", "150", "500", "100", "200",
                                                             "100", "400", "180"}));
    const auto gaps = Find(drawing, "Masskette Ergebnis Ankerabstand");
    ASSERT_EQ(gaps.size(), 7u);
    EXPECT_EQ(gaps[0]->SortOrder, 534);
    EXPECT_TRUE(gaps[0]->ShellFang);
    // The first gap's chain runs from the face (200) to the first stud (250) at the soffit.
    const auto& first = gaps[0]->Entities;
    EXPECT_NEAR(first[0].Points[0].x, 20, 1e-9);
    EXPECT_NEAR(first[0].Points[0].y, 0, 1e-9);
    EXPECT_NEAR(first[1].Points[0].x, 25, 1e-9);
    const auto stud = Find(drawing, "Masskette Ergebnis Ankerl\xC3\xA4nge");
    ASSERT_EQ(stud.size(), 1u);
    // At the face, from the rail level c_u = 25 up by the stud.
    EXPECT_NEAR(stud[0]->Entities[0].Points[0].x, 20, 1e-9);
    EXPECT_NEAR(stud[0]->Entities[0].Points[0].y, 2.5, 1e-9);
    EXPECT_NEAR(stud[0]->Entities[1].Points[0].y, 20.5, 1e-9);
}

}  // namespace
}  // namespace pzw::testing

namespace pzw::testing {
namespace {

// The punching-load sketch: a 400 x 400 column with spans of 6, 5, 4 and 7 m (left, right, top,
// bottom).
class DrawingPunchingLoad : public DrawingTest {
  protected:
    std::unique_ptr<TPZWPosition> Column(double aLinks = 6000) {
        auto p = MakePosition(bvEC2, 400, 400, 200);
        TCustomLoad& load = *p->FLoad;
        load.FLLinks.SetValueAndUnit(aLinks, lu_mm, true);
        load.FLRechts.SetValueAndUnit(5000, lu_mm, true);
        load.FLOben.SetValueAndUnit(4000, lu_mm, true);
        load.FLUnten.SetValueAndUnit(7000, lu_mm, true);
        p->FStuetze->FRaender = {};
        p->FStuetze->FRandA.SetValueAndUnit(0, lu_mm, true);
        p->FStuetze->FRandB.SetValueAndUnit(0, lu_mm, true);
        return p;
    }
    // The constructions of the sketch (sort orders 514 to 523), in tree order.
    std::vector<TRecordedConstruction> Sketch() const {
        std::vector<TRecordedConstruction> out;
        for (auto& c : Record())
            if (c.SortOrder >= 514 && c.SortOrder <= 523) out.push_back(c);
        return out;
    }
    std::unique_ptr<TCustomAnbauteil> fMember = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
};

TEST_F(DrawingPunchingLoad, TheLoadAreaReachesHalfwayToTheNeighbours) {
    const struct {
        double links, randA, left;
    } cases[] = {
        {6000, 0, 3100},     // (200 + 6000) / 2
        {100, 0, 200},       // a span shorter than the column keeps its half size
        {6000, 8000, 4100},  // the larger edge distance counts
    };
    for (const auto& c : cases) {
        FDocument.New(true);
        auto p = Column(c.links);
        p->FStuetze->FRandA.SetValueAndUnit(c.randA, lu_mm, true);
        fMember->BuildLasteinleitungsflaeche_Durchstanzlast(*p, DF);
        const auto drawing = Sketch();
        ASSERT_EQ(drawing.size(), 1u);
        EXPECT_EQ(drawing[0].SortOrder, 523);
        const auto& area = drawing[0].Entities;
        ASSERT_EQ(area.size(), 3u);
        const auto* solid = dynamic_cast<const TSolid_*>(area[0].Entity);
        const double right = c.randA > 0 ? 4100 : 2600;  // (200 + 5000) / 2 or (200 + 8000) / 2
        EXPECT_NEAR(solid->P(0).x, -c.left / 10, 1e-9);
        EXPECT_NEAR(solid->P(0).y, 210, 1e-9);   // (200 + 4000) / 2
        EXPECT_NEAR(solid->P(1).y, -360, 1e-9);  // (200 + 7000) / 2
        EXPECT_NEAR(solid->P(2).x, right / 10, 1e-9);
        EXPECT_EQ(area[1].LineType, 1);
        EXPECT_EQ(area[2].Kind, "text");
    }
}

TEST_F(DrawingPunchingLoad, TheLeftNeighbourWithItsAxesAndSpan) {
    auto p = Column();
    p->FStuetze->FRaender = {srtOben};
    fMember->BuildNachbarStuetze_Durchstanzlast(*p, DF, nstLinks);
    fMember->BuildNachbarStuetzeMasskette_Durchstanzlast(*p, DF, FHost.MassketteFunc(), nstLinks);
    const auto drawing = Sketch();
    ASSERT_EQ(drawing.size(), 3u);
    EXPECT_EQ(drawing[0].SortOrder, 514);
    EXPECT_TRUE(drawing[0].ShellFang);
    // The neighbour 6000 + 200 to the left of the column.
    double minX = 1e9, maxX = -1e9;
    for (const auto& q : drawing[0].Entities.at(0).Points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
    }
    EXPECT_NEAR(minX, -640, 1e-9);
    EXPECT_NEAR(maxX, -600, 1e-9);
    const auto& axes = drawing[1].Entities;
    EXPECT_EQ(drawing[1].SortOrder, 518);
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_EQ(axes[0].LineType, 3);
    EXPECT_NEAR(axes[0].Points[1].x, -660, 1e-9);  // beyond the neighbour by its width
    // At the top edge the cross axis reaches half the span plus half the column: 2000 + 200.
    EXPECT_NEAR(axes[1].Points[1].y, 220, 1e-9);
    EXPECT_NEAR(axes[2].Points[1].y, -740, 1e-9);  // 7000 + 400 below
    // The span chain 7400 below the column, from its axis to the neighbour's.
    const auto& chain = drawing[2].Entities;
    EXPECT_NEAR(chain[0].Points[0].x, 0, 1e-9);
    EXPECT_NEAR(chain[0].Points[0].y, -740, 1e-9);
    EXPECT_NEAR(chain[1].Points[0].x, -620, 1e-9);
    EXPECT_EQ(chain.back().Colour, 144);
    EXPECT_NE(chain.back().Text.find("6000"), std::string::npos);
}

}  // namespace
}  // namespace pzw::testing
