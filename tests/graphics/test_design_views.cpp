// The design views without a window: what a full rebuild leaves in the document (layers,
// groups, lights), the text heights per view, the result rules and the quarter turns.
#include <gtest/gtest.h>

#include <string>

#include "cad/layer.h"
#include "cad/light.h"
#include "cad/lwpolyline.h"
#include "cad/text.h"
#include "graphics/design_views.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_durchstanzlast.h"
#include "graphics/grafik_objects.h"
#include "graphics/graphic_window_rules.h"
#include "graphics/orientation_overlay.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"

namespace pzw::testing {
namespace {

// Every text of the document's constructions, in tree order.
std::vector<const TMText_*> TextsOf(TCAD_Document& aDocument) {
    std::vector<const TMText_*> found;
    aDocument.Floors.ForEachNode([&](TUniversalCADObject& aNode) {
        if (TCAD_EntityList* list = aNode.TypID() == kTypConstruction ? aNode.Entities() : nullptr)
            for (int i = 0; i < list->Count(); ++i)
                if (const auto* t = dynamic_cast<const TMText_*>(list->GetItem(i))) found.push_back(t);
    });
    return found;
}

class DesignViews : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        fPosition = MakePosition(bvEC2, 400, 400, 200);
    }
    TCurrentPositionSource Source() {
        return [this] { return fPosition.get(); };
    }
    // A current result with one string of one rail carrying one stud.
    TCustomResultEU& AddResult(TResultKind aKind) {
        TCustomResultEU* result = fPosition->FResultList->Add(std::make_unique<TResultEC2>());
        result->FResultKind = aKind;
        fPosition->FResultList->SetCurrentResult(result);
        TSchienenstrang& s = *result->Stranglist()->NewStrang(leaAngular);
        TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
        rail.FLength = 500;
        rail.FWidth.SetValueAndUnit(30, lu_mm, true);
        rail.FHeight.SetValueAndUnit(10, lu_mm, true);
        TAnker& stud = *rail.AnkerList().NewAnker();
        stud.FPosition = 100;
        stud.FHeight = 180;
        return *result;
    }
    std::vector<std::string> GroupNames() const {
        std::vector<std::string> names;
        const TUniversalCADList& groups = *FDocument.CurrentFloor->ChildList();
        for (int i = 0; i < groups.Count(); ++i) names.push_back(groups.Get(i).Name());
        return names;
    }
    std::size_t EntitiesOfGroup(const std::string& aGroup) const {
        std::size_t n = 0;
        for (const auto& c : Record())
            if (c.Group == aGroup) n += c.Entities.size();
        return n;
    }
    std::unique_ptr<TPZWPosition> fPosition;
};

TEST_F(DesignViews, RebuildMakesTheLayersAndGroupsInTheirOrder) {
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    plan.ReBuildAll();
    // Layer "0" of the emptied document, then the nine layers; the last stays current.
    ASSERT_EQ(FDocument.Layers.Count(), 10);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(FDocument.Layers.Items(i + 1).Name(), kDesignViewLayers[i]);
    const std::vector<std::string> order = {"Light",
                                            "Massketten",
                                            "Bewehrung",
                                            "Schubgittertraeger",
                                            "Montagegittertraeger",
                                            "Anker",
                                            "Statik",
                                            "Aussparungen",
                                            "Beton",
                                            "Beschriftung",
                                            "Stahlpilz"};
    EXPECT_EQ(GroupNames(), order);
    const TUniversalCADList& groups = *FDocument.CurrentFloor->ChildList();
    const std::vector<int> sortOrders = {0, 409, 404, 406, 407, 401, 405, 402, 403, 0, 408};
    for (int i = 0; i < groups.Count(); ++i) EXPECT_EQ(groups.Get(i).SortOrder(), sortOrders[i]) << i;
    // A second rebuild starts from an empty document again.
    plan.ReBuildAll();
    EXPECT_EQ(GroupNames(), order);
}

TEST_F(DesignViews, EveryViewGetsTheOmniAndTheParallelLight) {
    TVelnorGrafik_2D_Schnitt section(FDocument, Source());
    section.ReBuildAll();
    const auto drawing = Record();
    const auto lights = Find(drawing, "Light1");
    ASSERT_EQ(lights.size(), 1u);
    ASSERT_EQ(lights[0]->Entities.size(), 2u);
    const auto* omni = dynamic_cast<const TLight_*>(lights[0]->Entities[0].Entity);
    const auto* parallel = dynamic_cast<const TLight_*>(lights[0]->Entities[1].Entity);
    ASSERT_TRUE(omni && parallel);
    EXPECT_EQ(omni->LightStyle(), lsOmni);
    // 800 mm above the support, in centimetres.
    EXPECT_NEAR(omni->P1().z, 80, 1e-9);
    EXPECT_FLOAT_EQ(omni->LinearAttenuation(), 0.007f);
    EXPECT_FLOAT_EQ(omni->ConstAttenuation(), 1.0f);
    EXPECT_FLOAT_EQ(omni->SpotCutOff(), 60.0f);
    EXPECT_NEAR(omni->SpotDirection().z, -1, 1e-12);
    EXPECT_EQ(parallel->LightStyle(), lsParallel);
    EXPECT_NEAR(parallel->P1().x, -30, 1e-9);
    // (0, -1, -2) normalised.
    EXPECT_NEAR(parallel->SpotDirection().y, -1 / std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(parallel->SpotDirection().z, -2 / std::sqrt(5.0), 1e-12);
    EXPECT_FLOAT_EQ(parallel->LinearAttenuation(), 0.0f);
    EXPECT_EQ(omni->Diffuse(), 0xFFFFFFu);
}

TEST_F(DesignViews, TextHeightsPerView) {
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    TVelnorGrafik_2D_DraufsichtStahlpilz head(FDocument, Source());
    TVelnorGrafik_2D_Schnitt section(FDocument, Source());
    TVelnorGrafik_3D view3D(FDocument, Source());
    EXPECT_DOUBLE_EQ(plan.GetMassTextHeight(), 52.5);
    EXPECT_DOUBLE_EQ(head.GetMassTextHeight(), 52.5);
    EXPECT_DOUBLE_EQ(section.GetMassTextHeight(), 45.5);
    // 35 * 6 * 200 / 450.
    EXPECT_NEAR(view3D.GetMassTextHeight(), 93.333333333, 1e-6);
    fPosition->FBeton->FNutzhoehe_dx.SetValueAndUnit(150, lu_mm, true);
    fPosition->FBeton->FNutzhoehe_dy.SetValueAndUnit(150, lu_mm, true);
    EXPECT_NEAR(section.GetMassTextHeight(), 27.3, 1e-12);
    TVelnorGrafik_3D noPosition(FDocument, [] { return nullptr; });
    EXPECT_DOUBLE_EQ(noPosition.GetMassTextHeight(), 35);
}

// The section's dimension texts are 1.3 times the base of 35 mm (45.5 mm) from an effective
// depth of 200 mm on, else 0.6 of that (27.3 mm), in either unit system: an ACI section in inches
// gets the texts of its millimetre twin (8.25 in is 209.55 mm, 7.5 in is 190.5 mm). Read from the
// drawn texts of the document, whose unit is the centimetre in both systems.
TEST_F(DesignViews, SectionTextHeightFollowsTheDepthInMillimetresInEitherUnit) {
    struct TCase {
        double DInches;
        double TextMm;
    };
    for (const TCase& c : {TCase{8.25, 45.5}, TCase{7.5, 27.3}}) {
        for (const bool us : {true, false}) {
            SCOPED_TRACE(std::to_string(c.DInches) + (us ? " in, US" : " in, SI"));
            SwitchUnitSystem(us);
            FDocument.New(true);
            auto p = std::make_unique<TPZWPosition>(us ? bvACI318_11_US : bvACI318_11_SI);
            p->UpdateUnitSystem();
            p->Initialize();
            TCustomBeton& b = *p->FBeton;
            const double d = us ? c.DInches : c.DInches * 25.4;
            const TLengthUnit unit = us ? lu_in : lu_mm;
            b.FPlattendicke.SetValueAndUnit(d * 1.25, unit, true);
            b.FNutzhoehe_dx.SetValueAndUnit(d, unit, true);
            b.FNutzhoehe_dy.SetValueAndUnit(d, unit, true);
            TVelnorGrafik_2D_Schnitt section(FDocument, [&p] { return p.get(); });
            section.SetGrafikDetail(gdBeton);
            section.ReBuildAll();
            const auto texts = TextsOf(FDocument);
            ASSERT_GE(texts.size(), 2u);
            for (const TMText_* t : texts) EXPECT_NEAR(t->TextHeight(), c.TextMm / 10, 1e-9) << t->TextStr();
        }
    }
}

TEST_F(DesignViews, WithoutAResultNoViewDrawsAnchors) {
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    TVelnorGrafik_2D_Schnitt section(FDocument, Source());
    TVelnorGrafik_3D view3D(FDocument, Source());
    for (TVelnorCustomGrafik* view : std::initializer_list<TVelnorCustomGrafik*>{&plan, &section, &view3D}) {
        view->SetGrafikDetail(gdResult);
        view->ReBuildAll();
        EXPECT_EQ(EntitiesOfGroup("Anker"), 0u) << view->GetGrafikAnsicht();
        EXPECT_GT(EntitiesOfGroup("Beton"), 0u) << view->GetGrafikAnsicht();
    }
    // With a current result at the result detail the rails appear.
    AddResult(rkPZWErforderlich);
    plan.ReBuildAll();
    EXPECT_GT(EntitiesOfGroup("Anker"), 0u);
}

TEST_F(DesignViews, ResultDrawingNeedsTheResultDetailAndAKindWithRails) {
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    plan.SetGrafikDetail(gdResult);
    EXPECT_FALSE(plan.IsErgebnisGrafik());
    TCustomResultEU& result = AddResult(rkPZWErforderlich);
    EXPECT_TRUE(plan.IsErgebnisGrafik());
    plan.SetGrafikDetail(gdStuetze);
    EXPECT_FALSE(plan.IsErgebnisGrafik());
    plan.SetGrafikDetail(gdResult);
    result.FResultKind = rkPZWNichtErforderlich;
    EXPECT_FALSE(plan.IsErgebnisGrafik());
    fPosition->FKonstruktiveLeisten = true;
    EXPECT_TRUE(plan.IsErgebnisGrafik());
    result.FResultKind = rkPZWLeistenZuLang;
    EXPECT_FALSE(plan.IsErgebnisGrafik());
}

TEST(DesignViewRules, TextsFollowTheQuarterTurns) {
    struct TCase {
        TGrafikRotation90 Rotation;
        int SortOrder, Attachment;
        double Angle;
        int WantAttachment;
        double WantAngle;
    };
    const TCase cases[] = {
        {gr0, 510, 1, 0, 1, 0},     {gr0, 505, 7, 12, 7, 12},   {gr180, 510, 1, 0, 9, 180},
        {gr90, 510, 1, 0, 3, 90},   {gr90, 510, 8, 0, 4, 90},   {gr270, 510, 1, 10, 7, 280},
        {gr270, 510, 6, 0, 2, 270}, {gr90, 504, 5, 30, 5, 30},  {gr180, 504, 5, 30, 2, 210},
        {gr270, 504, 5, 0, 2, 180}, {gr90, 506, 1, 0, 6, 180},  {gr180, 508, 1, 0, 6, 180},
        {gr270, 506, 1, 45, 4, 0},  {gr90, 505, 1, 0, 4, 90},   {gr180, 507, 1, 0, 6, -90},
        {gr270, 505, 9, 0, 6, -90}, {gr180, 509, 2, 0, 8, 180}, {gr180, 503, 3, 0, 7, 180},
    };
    for (const TCase& c : cases) {
        const TTextAlignment a = RotatedTextAlignment(c.Rotation, c.SortOrder, c.Attachment, c.Angle);
        EXPECT_EQ(a.Attachment, c.WantAttachment) << c.Rotation << " " << c.SortOrder << " " << c.Attachment;
        EXPECT_DOUBLE_EQ(a.Angle, c.WantAngle) << c.Rotation << " " << c.SortOrder;
    }
}

TEST(DesignViewRules, ThreeQuarterTurnsFromNinetyEndAtZero) {
    TGrafikRotation90 r = gr90;
    for (int i = 0; i < 3; ++i) r = NextGrafikRotation(r);
    EXPECT_EQ(r, gr0);
    EXPECT_EQ(NextGrafikRotation(gr0), gr90);
    EXPECT_EQ(NextGrafikRotation(gr180), gr270);
}

// The graphics window's rules answer the quarter turn (16) once: its model part stores the next
// turn before the windows are told (gr0 -> gr90 -> gr180 -> gr270 -> gr0), its shown part has the
// window show that turn. The redraws (14, 15) and a column type chosen (10) store and show
// nothing of the window's.
TEST(DesignViewRules, TheQuarterTurnIsStoredAndShownByTheGraphicsWindowsRules) {
    const struct {
        TGrafikRotation90 Before, After;
    } turns[] = {{gr0, gr90}, {gr90, gr180}, {gr180, gr270}, {gr270, gr0}};
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    for (const auto& c : turns) {
        p->FGrafikRotation = c.Before;
        const graphicwindow::TReaction r = graphicwindow::Reaction(item::kQuarterTurn);
        ASSERT_TRUE(r.Model.Write) << c.Before;
        r.Model.Write(*p);
        EXPECT_EQ(p->FGrafikRotation, c.After) << c.Before;
        EXPECT_TRUE(r.Model.FollowUps.empty());
        EXPECT_FALSE(r.Model.ReinitPosition);
        EXPECT_FALSE(r.Model.Repair);
        EXPECT_FALSE(r.Model.Fallback);
        EXPECT_TRUE(r.Show.Turn) << c.Before;
    }
    for (const int other : {item::kRebuildDrawing, item::kRebuildAndResetDrawing, item::kColumnTypeChosen}) {
        const graphicwindow::TReaction r = graphicwindow::Reaction(other);
        EXPECT_FALSE(r.Model.Write) << other;
        EXPECT_TRUE(r.Model.FollowUps.empty()) << other;
        EXPECT_FALSE(r.Show.Turn) << other;
    }
}

// Angle and attachment of every text of the drawing, in drawing order.
std::vector<TTextAlignment> TextAlignments(const std::vector<TRecordedConstruction>& aDrawing) {
    std::vector<TTextAlignment> result;
    for (const auto& c : aDrawing)
        for (const auto& e : c.Entities)
            if (const auto* t = dynamic_cast<const TText_*>(e.Entity))
                result.push_back({t->Flag71(), t->Angle()});
    return result;
}

TEST_F(DesignViews, TurningThePlanTurnsItsTexts) {
    AddResult(rkPZWErforderlich);
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    plan.SetGrafikDetail(gdResult);
    plan.ReBuildAll();
    const auto upright = TextAlignments(Record());
    ASSERT_FALSE(upright.empty());
    plan.Rotate90(gr180);
    EXPECT_EQ(plan.Rotation(), gr180);
    // Half a turn: attachment 1 becomes 9, the angle grows by 180 degrees; a rebuild of the
    // turned plan keeps them so.
    for (int pass = 0; pass < 2; ++pass) {
        const auto turned = TextAlignments(Record());
        ASSERT_EQ(turned.size(), upright.size());
        for (std::size_t i = 0; i < upright.size(); ++i) {
            EXPECT_EQ(turned[i].Attachment, 10 - upright[i].Attachment) << i;
            EXPECT_NEAR(turned[i].Angle, upright[i].Angle + 180, 1e-9) << i;
        }
        plan.ReBuildAll();
    }
    // Back to upright.
    plan.Rotate90(gr0);
    const auto back = TextAlignments(Record());
    for (std::size_t i = 0; i < upright.size(); ++i) EXPECT_NEAR(back[i].Angle, upright[i].Angle, 1e-9);
}

}  // namespace
}  // namespace pzw::testing

namespace pzw::testing {
namespace {

class Drawing3D : public DrawingTest {};

TEST_F(Drawing3D, ColumnOnASteelHeadPlateStartsAtTheSoffit) {
    auto p = MakePosition(bvEC2, 400, 400, 200);
    p->FBeton->FEinbindetiefe.SetValueAndUnit(50, lu_mm, true);
    auto member = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
    for (const bool head : {false, true}) {
        FDocument.New(true);
        p->FStahlpilz->FIsChecked = head;
        p->FStahlpilz->FPilzauflagerung = paPlatte;
        member->BuildStuetze_3D(*p, DF);
        const auto drawing = Record();
        const auto& e = Find(drawing, "St\xC3\xBCtze")[0]->Entities;
        // Body, top outline, four edges, bottom outline; with the head its embedded body.
        ASSERT_EQ(e.size(), head ? 8u : 7u);
        const auto* body = dynamic_cast<const TLWPolyline_*>(e[0].Entity);
        ASSERT_NE(body, nullptr);
        // Without the head the column reaches the embedment (5 cm) and goes 30 cm below it.
        EXPECT_NEAR(body->Flag38(), head ? 0 : 5, 1e-9);
        EXPECT_NEAR(body->Thickness(), head ? -30 : -35, 1e-9);
        EXPECT_EQ(e[6].LineType, 1);
        if (head) {
            const auto* steel = dynamic_cast<const TLWPolyline_*>(e[7].Entity);
            EXPECT_NEAR(steel->Thickness(), 5, 1e-9);
        }
    }
}

TEST_F(Drawing3D, StringsAreNumberedOnAndOpeningsPickableOnlyInTheDesign) {
    auto p = MakePosition(bvEC2, 400, 400, 200);
    p->FBeton->FAussparungen.NewRect({-700, 500, 0}, 250, 200);
    TCustomSchienenstrangList& list = *p->FResultList->Add(std::make_unique<TResultEC2>())->Stranglist();
    for (const double angle : {0.0, 90.0}) {
        TSchienenstrang& s = *list.NewStrang(leaAngular);
        s.FAngle = angle;
        TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
        rail.FStart = 300;
        rail.FLength = 400;
        rail.FWidth.SetValueAndUnit(30, lu_mm, true);
        rail.FHeight.SetValueAndUnit(10, lu_mm, true);
    }
    auto result = TCustomAnbauteil::Make(btMassivDecke, stEckig, true);
    result->BuildAnker_3D(*p, DF, {}, list, 0);
    result->BuildAnker_3D(*p, DF, {}, list, 2);
    result->BuildAussparungen_3D(*p, DF);
    auto drawing = Record();
    std::vector<std::string> labels;
    for (const auto& c : drawing)
        for (const auto& e : c.Entities)
            if (e.Kind == "text") labels.push_back(e.Text.substr(e.Text.rfind(';') + 1));
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4"}));
    const auto strings = Find(drawing, "Schienenstrang1");
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0]->SortOrder, 539);
    EXPECT_EQ(strings[0]->Data, list[1]);
    EXPECT_FALSE(Find(drawing, "Aussparung")[0]->ShellFang);
    FDocument.New(true);
    TCustomAnbauteil::Make(btMassivDecke, stEckig, false)->BuildAussparungen_3D(*p, DF);
    drawing = Record();
    EXPECT_TRUE(Find(drawing, "Aussparung")[0]->ShellFang);
}

}  // namespace
}  // namespace pzw::testing

namespace pzw::testing {
namespace {

// The zoom of the plan to the detail being edited, as worked from the rule of each detail.
TEST(DesignViewRules, ThePlanZoomsToTheEditedDetail) {
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    const struct {
        std::vector<TStuetzeRandType> Raender;
        TStuetzentyp Typ;
        TGrafikDetail Detail;
        std::vector<int> Groups, Constructions;
        double Faktor;
    } cases[] = {
        {{srtRechts}, stEckig, gdStuetze, {409}, {545}, 0.7},
        {{srtRechts, srtOben}, stEckig, gdBeton, {403}, {569}, 0.9},
        {{srtLinks}, stEckig, gdBewehrung, {}, {545}, 0.6},
        {{srtUnten}, stRund, gdBelastung, {}, {545, 502}, 0.6},
        {{srtRechts}, stEckig, gdResult, {}, {538, 573}, 1},
        {{srtRechts}, stEckig, gdAussparungen, {}, {}, 1},
        {{srtRechts}, stEckig, gdStahlpilz, {}, {}, 1},
        {{}, stEckig, gdStuetze, {}, {}, 0.75},
        {{}, stEckig, gdBeton, {}, {}, 0.5},
        {{}, stEckig, gdBewehrung, {}, {}, 0.4},
        {{}, stEckig, gdBelastung, {}, {}, 0.75},
        {{}, stEckig, gdResult, {}, {538, 573}, 1},
        {{}, stWandEnde, gdStuetze, {}, {}, 1},
        {{}, stWandEcke, gdResult, {}, {}, 1},
    };
    for (const auto& c : cases) {
        p->FStuetze->FRaender = {};
        for (const TStuetzeRandType r : c.Raender) p->FStuetze->FRaender.Include(r);
        p->FStuetze->FTyp = c.Typ;
        const TDetailZoom zoom = PlanDetailZoom(*p, c.Detail);
        const std::string at = std::to_string(c.Detail) + "/" + std::to_string(c.Raender.size());
        EXPECT_EQ(zoom.Groups, c.Groups) << at;
        EXPECT_EQ(zoom.Constructions, c.Constructions) << at;
        EXPECT_DOUBLE_EQ(zoom.Faktor, c.Faktor) << at;
    }
}

// The punching-load sketch: the neighbours by column type and edge, the drawing of a position,
// its text height and its turn.
class PunchingLoadSketch : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        fPosition = MakePosition(bvEC2, 400, 400, 200);
        TCustomLoad& load = *fPosition->FLoad;
        load.FLLinks.SetValueAndUnit(6000, lu_mm, true);
        load.FLRechts.SetValueAndUnit(5000, lu_mm, true);
        load.FLOben.SetValueAndUnit(4000, lu_mm, true);
        load.FLUnten.SetValueAndUnit(7500, lu_mm, true);
    }
    TCurrentPositionSource Source() {
        return [this] { return fPosition.get(); };
    }
    std::vector<int> SortOrders() const {
        std::vector<int> orders;
        for (const auto& c : Record()) orders.push_back(c.SortOrder);
        return orders;
    }
    std::unique_ptr<TPZWPosition> fPosition;
};

TEST_F(PunchingLoadSketch, NeighboursWhereTheSlabGoesOn) {
    const struct {
        TStuetzentyp Typ;
        std::vector<TStuetzeRandType> Raender;
        std::vector<TNachbarStuetzeType> Sides;
    } cases[] = {
        {stEckig, {}, {nstLinks, nstRechts, nstOben, nstUnten}},
        {stRund, {srtRechts, srtOben}, {nstLinks, nstUnten}},
        {stOval, {srtLinks}, {nstRechts, nstOben, nstUnten}},
        {stWandEnde, {}, {nstLinks, nstRechts, nstUnten}},
        {stWandEcke, {}, {nstLinks, nstUnten}},
        {stWandEinseitig, {}, {}},
    };
    for (const auto& c : cases) {
        fPosition->FStuetze->FTyp = c.Typ;
        fPosition->FStuetze->FRaender = {};
        for (const TStuetzeRandType r : c.Raender) fPosition->FStuetze->FRaender.Include(r);
        EXPECT_EQ(SketchNachbarn(*fPosition), c.Sides) << c.Typ;
    }
}

TEST_F(PunchingLoadSketch, ColumnAreaNeighboursAndSpans) {
    TGrafikDurchstanzlast sketch(FDocument, Source());
    sketch.Build();
    const std::vector<int> orders = SortOrders();
    // The load area, then per neighbour its outline and axes, then the four span chains.
    for (const int order : {523, 514, 515, 516, 517, 518})
        EXPECT_NE(std::find(orders.begin(), orders.end(), order), orders.end()) << order;
    EXPECT_EQ(std::count(orders.begin(), orders.end(), 518), 4);
    // Each side twice: the neighbour's outline and its span chain.
    for (const int order : {514, 515, 516, 517})
        EXPECT_EQ(std::count(orders.begin(), orders.end(), order), 2);
    // A column at the right edge has no right neighbour.
    fPosition->FStuetze->FRaender = {srtRechts};
    sketch.Build();
    const std::vector<int> edge = SortOrders();
    EXPECT_EQ(std::count(edge.begin(), edge.end(), 515), 0);
    EXPECT_EQ(std::count(edge.begin(), edge.end(), 518), 3);
}

TEST_F(PunchingLoadSketch, TextsGrowWithTheLongestSpan) {
    TGrafikDurchstanzlast sketch(FDocument, Source());
    EXPECT_DOUBLE_EQ(sketch.GetMassTextHeight(), 35 * 7.5 * 1.5);
    for (TLengthValue* span : {&fPosition->FLoad->FLLinks, &fPosition->FLoad->FLRechts,
                               &fPosition->FLoad->FLOben, &fPosition->FLoad->FLUnten})
        span->SetValueAndUnit(1000, lu_mm, true);
    // at least two metres
    EXPECT_DOUBLE_EQ(sketch.GetMassTextHeight(), 35 * 2 * 1.5);
}

TEST_F(PunchingLoadSketch, TurnsWithThePlan) {
    TGrafikDurchstanzlast sketch(FDocument, Source());
    sketch.UpdateGrafik();
    const auto upright = TextAlignments(Record());
    ASSERT_FALSE(upright.empty());
    fPosition->FGrafikRotation = gr90;
    sketch.UpdateGrafik();
    EXPECT_EQ(sketch.Rotation(), gr90);
    const auto turned = TextAlignments(Record());
    ASSERT_EQ(turned.size(), upright.size());
    // A quarter turn: attachment 2 (top centre) becomes 6, 4 becomes 2.
    static constexpr int kQuarter[] = {3, 6, 9, 2, 5, 8, 1, 4, 7};
    for (std::size_t i = 0; i < upright.size(); ++i) {
        EXPECT_EQ(turned[i].Attachment, kQuarter[upright[i].Attachment - 1]) << i;
        EXPECT_NEAR(turned[i].Angle, upright[i].Angle + 90, 1e-9) << i;
    }
}

// At every turn the sketch's texts read left to right on screen, as its camera shows them: along
// the screen's x axis, or upwards along a vertical line.
TEST_F(PunchingLoadSketch, TextsReadLeftToRightOnScreenAtEveryTurn) {
    FDocument.Initialize();
    FDocument.CADView()->Resize(400, 300);
    TGrafikDurchstanzlast sketch(FDocument, Source());
    for (const TGrafikRotation90 turn : {gr0, gr90, gr180, gr270, gr0}) {
        fPosition->FGrafikRotation = turn;
        sketch.UpdateGrafik();
        int texts = 0;
        for (const auto& c : Record())
            for (const auto& e : c.Entities)
                if (const auto* t = dynamic_cast<const TText_*>(e.Entity)) {
                    ++texts;
                    const double screen = ScreenReadingAngle(*FDocument.CADView(), *t);
                    EXPECT_TRUE(ReadsAlongTheScreen(screen))
                        << turn << " " << e.Text << " reads at " << screen << " degrees on screen";
                }
        EXPECT_GT(texts, 0) << turn;
    }
}

}  // namespace
}  // namespace pzw::testing

namespace pzw::testing {
namespace {

// A quarter turn of the 3D view turns its texts towards the viewer at once: each text lies in the
// plane facing the turned view, as the realignment after a build leaves it.
TEST_F(DesignViews, AQuarterTurnOfThe3DViewTurnsItsTextsTowardsTheViewer) {
    FDocument.Initialize();
    FDocument.CADView()->Resize(400, 300);
    TVelnorGrafik_3D view3D(FDocument, Source());
    view3D.ReBuildAll();
    // The view as the 3D tab shows it: tilted towards the viewer, so that a turn about the
    // drawing's z axis changes the side the texts must face.
    view3D.ResetView();
    view3D.NewConstruction("Beschriftung", "Text", 1, false);
    view3D.AddText("A", {100, 200, 0}, {0, 0, 1}, 7, 30, 0);
    view3D.AfterBuild();
    const auto texts = [&] { return TextsOf(FDocument); };
    ASSERT_FALSE(texts().empty());
    const TPoint3D before = TextFacing(FDocument.CADView()->CurrentOCS()).Normal;
    for (const TGrafikRotation90 turn : {gr90, gr180, gr270, gr0}) {
        view3D.Rotate90(turn);
        const TTextFacing facing = TextFacing(FDocument.CADView()->CurrentOCS());
        if (turn != gr0) {
            EXPECT_GT(facing.Normal.Subtract(before).VectorLength(), 0.1) << turn;
        }
        for (const TMText_* t : texts()) {
            EXPECT_NEAR(t->Extrusion().Subtract(facing.Normal).VectorLength(), 0, 1e-9) << turn;
            EXPECT_NEAR(t->Angle(), facing.Angle, 1e-9) << turn;
        }
    }
}

// Showing the position's turn builds the drawing once, for the turn: the 3D view turns, and every
// text the builders drew faces the turned view; the section does not turn and is only built anew.
TEST_F(DesignViews, ShowingATurnBuildsTheDrawingOnceForIt) {
    FDocument.Initialize();
    FDocument.CADView()->Resize(400, 300);
    TVelnorGrafik_3D view3D(FDocument, Source());
    int builds = 0;
    view3D.RebuildCounter = &builds;
    // the concrete's dimension chains carry texts
    view3D.SetGrafikDetail(gdBeton);
    view3D.ReBuildAll();
    view3D.ResetView();
    const auto texts = [&] { return TextsOf(FDocument); };
    ASSERT_FALSE(texts().empty());
    for (const TGrafikRotation90 turn : {gr90, gr180, gr270, gr0}) {
        builds = 0;
        view3D.ShowTurn(turn);
        EXPECT_EQ(builds, 1) << turn;
        EXPECT_EQ(view3D.Rotation(), turn);
        const TTextFacing facing = TextFacing(FDocument.CADView()->CurrentOCS());
        for (const TMText_* t : texts()) {
            EXPECT_NEAR(t->Extrusion().Subtract(facing.Normal).VectorLength(), 0, 1e-9) << turn;
            EXPECT_NEAR(t->Angle(), facing.Angle, 1e-9) << turn;
        }
    }
    view3D.RebuildCounter = nullptr;

    TVelnorGrafik_2D_Schnitt section(FDocument, Source());
    section.RebuildCounter = &builds;
    builds = 0;
    section.ShowTurn(gr180);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(section.Rotation(), gr0);
}

// The zoom bounds: the plan and section zoom in only while the scene scale is below 10 and out
// only while it is above 0.01, the 3D view between 50 and 0.2. A step of 0.1 multiplies the scale
// by 1.1 in and by 0.9 out: from 9.5 one step in gives 10.45, which stops the next; from 0.0105 one
// step out gives 0.00945 (single precision, as the camera keeps it).
TEST_F(DesignViews, ZoomStepsStopAtTheBoundsOfTheView) {
    FDocument.Initialize();
    FDocument.CADView()->Resize(400, 300);
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    TVelnorGrafik_3D view3D(FDocument, Source());
    struct TCase {
        TVelnorCustomGrafik* View;
        bool In;
        float Start, AfterOne, AfterTwo;
    };
    const TCase cases[] = {
        {&plan, true, 9.5f, 10.45f, 10.45f},  {&plan, false, 0.0105f, 0.00945f, 0.00945f},
        {&view3D, true, 49.f, 53.9f, 53.9f},  {&view3D, false, 0.21f, 0.189f, 0.189f},
        {&plan, true, 0.5f, 0.55f, 0.605f},   {&plan, false, 12.f, 10.8f, 9.72f},
        {&view3D, true, 12.f, 13.2f, 14.52f}, {&view3D, false, 1.f, 0.9f, 0.81f},
    };
    TCADCamera& camera = FDocument.CADView()->ClientAreaCamera;
    for (const TCase& c : cases) {
        camera.SceneScale = c.Start;
        for (const float expected : {c.AfterOne, c.AfterTwo}) {
            c.In ? c.View->ZoomIn(0.1) : c.View->ZoomOut(0.1);
            EXPECT_NEAR(camera.SceneScale, expected, 1e-6 * expected) << c.Start << (c.In ? " in" : " out");
        }
    }
}

}  // namespace
}  // namespace pzw::testing
