// The steel shear head of a result drawing as the generator builds it, read back from the CAD
// document: the frame and webs in plan, the chains of the result plan and of the detail plan.
// Lengths in the drawing are centimetres (display unit millimetres, scale 0.1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "view_drawing.h"

namespace pzw::testing {
namespace {

class DrawingStahlpilz : public DrawingTest {
  protected:
    // An EC2 column 400 x 400 with a head lx x ly of channels 80 mm wide, the web spacing set
    // to 300 mm by the user and a sound head result of aTyp with webs 20 mm thick.
    std::unique_ptr<TPZWPosition> MakeHead(TVSPType aTyp, double lx = 900, double ly = 700) {
        auto p = MakePosition(bvEC2, 400, 400, 200);
        TStahlpilz& pilz = *p->FStahlpilz;
        pilz.FIsChecked = true;
        pilz.Setxy(TLengthRecord(lx, lu_mm), TLengthRecord(ly, lu_mm));
        pilz.FUProfil->Fgw_b = 80;
        pilz.SetStegabstand(TLengthRecord(300, lu_mm));
        auto* result = p->FResultList->Add(std::make_unique<TResultEC2>());
        result->FResultKind = rkPZWErforderlich;
        TCustomStahlpilzResult& head = *result->GetStahlPilzResult();
        head.FIsVorhanden = true;
        head.FStahlPilzResultKind = srkOK;
        head.FVSPType = aTyp;
        head.FStegdickeX = 20;
        head.FStegdickeY = 20;
        p->FResultList->SetCurrentResult(result);
        return p;
    }
    // The constructions drawn, without those every new document holds.
    std::vector<TRecordedConstruction> Drawn() const {
        auto drawing = Record();
        std::erase_if(drawing, [](const TRecordedConstruction& c) { return c.Name == "Standard"; });
        return drawing;
    }
    std::unique_ptr<TCustomAnbauteil> Member(bool aErgebnis = true) const {
        return TCustomAnbauteil::Make(btMassivDecke, stEckig, aErgebnis);
    }
    // The chain constructions of that name: (text, offset of the dimension line from the head
    // edge in mm) with the edge at aEdge (cm) along the axis aAxis (0 x, 1 y).
    struct TChain {
        std::string Text;
        double Offset;
    };
    std::vector<TChain> Chains(const std::string& aName, int aAxis, double aEdge) const {
        std::vector<TChain> out;
        const auto drawing = Record();
        for (const auto* c : Find(drawing, aName)) {
            std::string text;
            for (const auto& e : c->Entities)
                if (e.Kind == "text") text = e.Text.substr(e.Text.rfind(';') + 1);  // without the font
            // the third line of a chain is the dimension line
            const TPoint3D& a = c->Entities.at(2).Points.at(0);
            const double v = aAxis == 0 ? a.x : a.y;
            out.push_back({text, std::round(std::abs(v - aEdge) * 10)});
        }
        return out;
    }
};

TEST_F(DrawingStahlpilz, TwoWebHeadDetailChains) {
    auto p = MakeHead(vsp2);
    Member()->BuildMassketten_2DDraufsichtStahlpilz(*p, DF, FHost.MassketteFunc());
    // below the head (its lower edge at -35 cm)
    const auto l = Chains("l", 1, -35), l1 = Chains("l1", 1, -35), l2 = Chains("l2", 1, -35);
    const auto asx = Chains("asx", 1, -35), l3 = Chains("l3", 1, -35);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Text, "900");
    EXPECT_EQ(l[0].Offset, 500);
    ASSERT_EQ(l1.size(), 1u);
    EXPECT_EQ(l1[0].Text, "820");
    EXPECT_EQ(l1[0].Offset, 375);
    ASSERT_EQ(l2.size(), 1u);
    EXPECT_EQ(l2[0].Text, "740");
    EXPECT_EQ(l2[0].Offset, 250);
    ASSERT_EQ(asx.size(), 1u);
    EXPECT_EQ(asx[0].Text, "300");
    EXPECT_EQ(asx[0].Offset, 125);
    // 450 - 80 - 150 - 20 on each side, the right one with its unit
    ASSERT_EQ(l3.size(), 2u);
    EXPECT_EQ(l3[0].Text, "200");
    EXPECT_EQ(l3[1].Text, "200 mm");
    // above: one web thickness over each web
    const auto tx = Chains("tx", 1, 35);
    ASSERT_EQ(tx.size(), 2u);
    for (const auto& c : tx) {
        EXPECT_EQ(c.Text, "20");
        EXPECT_EQ(c.Offset, 125);
    }
    // at the right (edge at 45 cm): b, b1, b2 and the two b4 around the single web in y
    EXPECT_EQ(Chains("b", 0, 45).at(0).Text, "700");
    EXPECT_EQ(Chains("b", 0, 45).at(0).Offset, 500);
    EXPECT_EQ(Chains("b1", 0, 45).at(0).Text, "620");
    EXPECT_EQ(Chains("b2", 0, 45).at(0).Text, "540");
    const auto b4 = Chains("b4", 0, 45);
    ASSERT_EQ(b4.size(), 2u);
    EXPECT_EQ(b4[0].Text, "260");  // 350 - 80 - 10
    EXPECT_EQ(Chains("ty", 0, -45).size(), 1u);
    EXPECT_TRUE(Chains("asy", 0, 45).empty());
    EXPECT_EQ(Chains("c1", 1, 35).at(0).Text, "80");
}

TEST_F(DrawingStahlpilz, WebRowsFollowTheHeadType) {
    struct TCase {
        TVSPType Typ;
        std::size_t tx, ty, asx, asy, l3, b4;
    };
    for (const TCase& c :
         {TCase{vsp1, 1, 1, 0, 0, 2, 2}, TCase{vsp2, 2, 1, 1, 0, 2, 2}, TCase{vsp4, 2, 2, 1, 1, 2, 2}}) {
        FDocument.New(true);
        auto p = MakeHead(c.Typ, 900, 900);
        Member()->BuildMassketten_2DDraufsichtStahlpilz(*p, DF, FHost.MassketteFunc());
        const auto drawing = Record();
        SCOPED_TRACE(static_cast<int>(c.Typ));
        EXPECT_EQ(Find(drawing, "tx").size(), c.tx);
        EXPECT_EQ(Find(drawing, "ty").size(), c.ty);
        EXPECT_EQ(Find(drawing, "asx").size(), c.asx);
        EXPECT_EQ(Find(drawing, "asy").size(), c.asy);
        EXPECT_EQ(Find(drawing, "l3").size(), c.l3);
        EXPECT_EQ(Find(drawing, "b4").size(), c.b4);
        EXPECT_EQ(Find(drawing, "c1").size(), 1u);
    }
}

TEST_F(DrawingStahlpilz, NothingWithoutAResultDrawingOrWithARefusedHead) {
    auto p = MakeHead(vsp2);
    Member(false)->BuildMassketten_2DDraufsichtStahlpilz(*p, DF, FHost.MassketteFunc());
    Member(false)->BuildStahlpilz_2DDraufsicht(*p, DF);
    EXPECT_TRUE(Drawn().empty());
    for (const TVSPType typ : {vspAuto, vsp3}) {
        auto q = MakeHead(typ);
        Member()->BuildMassketten_Stahlpilz_2DDraufsicht(*q, DF, FHost.MassketteFunc());
        Member()->BuildStahlpilz_2DDraufsicht(*q, DF);
        EXPECT_TRUE(Drawn().empty());
    }
    // a head result that failed
    auto r = MakeHead(vsp2);
    r->FResultList->CurrentResult()->GetStahlPilzResult()->FStahlPilzResultKind = srkNichtVorhanden;
    Member()->BuildStahlpilz_2DDraufsicht(*r, DF);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(FDocument.Layers.GetLayer_ByName("Massketten"), nullptr);
}

TEST_F(DrawingStahlpilz, ResultPlanChainsStandFurtherOutWithTwoWebs) {
    auto p = MakeHead(vsp2);
    Member()->BuildMassketten_Stahlpilz_2DDraufsicht(*p, DF, FHost.MassketteFunc());
    const auto x = Chains("Masskette St\xC3\xBCtze x", 1, 35);
    const auto asx = Chains("Masskette St\xC3\xBCtze asx", 1, 35);
    const auto y = Chains("Masskette St\xC3\xBCtze y", 0, 45);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0].Text, "900");
    EXPECT_EQ(x[0].Offset, 250);
    ASSERT_EQ(asx.size(), 1u);
    EXPECT_EQ(asx[0].Text, "300");
    EXPECT_EQ(asx[0].Offset, 125);
    ASSERT_EQ(y.size(), 1u);
    EXPECT_EQ(y[0].Offset, 125);  // one web in y
    EXPECT_TRUE(Find(Record(), "Masskette St\xC3\xBCtze asy").empty());
    for (const auto& c : Record()) EXPECT_TRUE(c.ShellFang) << c.Name;
}

TEST_F(DrawingStahlpilz, PlanFrameWebsAndFlatPlates) {
    struct TCase {
        TVSPType Typ;
        bool Flachblech;
        std::size_t Polys, Dashed;
    };
    // four sides, then one polyline per web and per plate under a web
    for (const TCase& c : {TCase{vsp1, false, 6, 4}, TCase{vsp2, false, 7, 4}, TCase{vsp2, true, 10, 4},
                           TCase{vsp4, false, 8, 4}}) {
        FDocument.New(true);
        auto p = MakeHead(c.Typ);
        p->FStahlpilz->FIsFlachblech = c.Flachblech;
        Member()->BuildStahlpilz_2DDraufsicht(*p, DF);
        const auto drawing = Drawn();
        ASSERT_EQ(drawing.size(), 1u);
        EXPECT_EQ(drawing[0].Name, "Stahlpilz");
        EXPECT_EQ(drawing[0].SortOrder, 561);
        std::size_t polys = 0, dashed = 0;
        for (const auto& e : drawing[0].Entities) {
            EXPECT_EQ(e.Layer, "Stahlpilz");
            if (e.Kind == "poly") ++polys;
            if (e.Kind == "line" && e.LineType == 1) ++dashed;
        }
        EXPECT_EQ(polys, c.Polys) << static_cast<int>(c.Typ);
        EXPECT_EQ(dashed, c.Dashed);
    }
}

TEST_F(DrawingStahlpilz, TwoWebsSitAtHalfTheSpacingBesideTheAxis) {
    auto p = MakeHead(vsp2);
    Member()->BuildStahlpilz_2DDraufsicht(*p, DF);
    const auto drawing = Drawn();
    ASSERT_EQ(drawing.size(), 1u);
    // the fifth polyline is the left web in x: its inner face at -asx / 2 = -15 cm
    std::vector<const TRecordedEntity*> polys;
    for (const auto& e : drawing[0].Entities)
        if (e.Kind == "poly") polys.push_back(&e);
    ASSERT_GE(polys.size(), 5u);
    double maxX = -1e9, minX = 1e9;
    for (const TPoint3D& q : polys[4]->Points) {
        maxX = std::max(maxX, q.x);
        minX = std::min(minX, q.x);
    }
    EXPECT_NEAR(maxX, -15, 1e-9);
    EXPECT_NEAR(minX, -17, 1e-9);
}

TEST_F(DrawingStahlpilz, ColumnSlabWebsStandOnTheEmbeddingDepth) {
    // A square head 900 mm of channels 80 wide and 100 high, two webs in x 300 apart and one in
    // y, all 20 thick; the column is embedded 50 mm.
    auto p = MakeHead(vsp2, 900, 900);
    p->FBeton->FEinbindetiefe.SetValueAndUnit(50, lu_mm, true);
    p->FStahlpilz->FUProfil->Fgw_h = 100;
    p->FStahlpilz->FIsFlachblech = false;
    const auto bounds = [](const std::vector<TPoint3D>& aPoints) {
        TPoint3D lo{1e9, 1e9, 0}, hi{-1e9, -1e9, 0};
        for (const TPoint3D& q : aPoints) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), 0};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), 0};
        }
        return std::pair{lo, hi};
    };

    Member()->BuildStahlpilz_2D_Schnitt(*p, DF);
    std::vector<TRecordedEntity> webs;
    for (const auto& e : EntitiesOf(Record(), "Stahlpilz"))
        if (e.Kind == "poly" && e.LineType == 1) webs.push_back(e);
    // Only the web right of the axis, centred at 150 mm, from e = 50 up by the profile height.
    ASSERT_EQ(webs.size(), 1u);
    const auto [lo, hi] = bounds(webs[0].Points);
    EXPECT_NEAR(lo.x, 14, 1e-9);
    EXPECT_NEAR(hi.x, 16, 1e-9);
    EXPECT_NEAR(lo.y, 5, 1e-9);
    EXPECT_NEAR(hi.y, 15, 1e-9);
    EXPECT_NEAR(Poly(webs[0]).LineTypeScale(), 0.09, 1e-12);

    FDocument.New(true);
    Member()->BuildStahlpilz_3D(*p, DF);
    const TSteelWebs standing = SteelWebs(Record());
    const auto& inX = standing.InX;
    const auto& inY = standing.InY;
    // Each web spans the head less both flanges: from 450 - 80 = 370 mm back by 740 mm.
    ASSERT_EQ(inX.size(), 2u);
    ASSERT_EQ(inY.size(), 1u);
    for (const TLWPolyline_* web : {inX[0], inX[1], inY[0]}) {
        EXPECT_DOUBLE_EQ(web->Flag38(), 37);
        EXPECT_DOUBLE_EQ(web->Thickness(), -74);
        std::vector<TPoint3D> points;
        for (int i = 0; i < web->VertexList().Count(); ++i) points.push_back(web->VertexList().Items(i).FP);
        const auto [low, high] = bounds(points);
        EXPECT_NEAR(low.y, 5, 1e-9);
        EXPECT_NEAR(high.y, 15, 1e-9);
    }
    std::vector<TPoint3D> first, second;
    for (int i = 0; i < inX[0]->VertexList().Count(); ++i) first.push_back(inX[0]->VertexList().Items(i).FP);
    for (int i = 0; i < inX[1]->VertexList().Count(); ++i) second.push_back(inX[1]->VertexList().Items(i).FP);
    EXPECT_NEAR((bounds(first).first.x + bounds(first).second.x) / 2, 15, 1e-9);
    EXPECT_NEAR((bounds(second).first.x + bounds(second).second.x) / 2, -15, 1e-9);

    // The design drawing shows the head without webs.
    FDocument.New(true);
    Member(false)->BuildStahlpilz_3D(*p, DF);
    for (const auto& e : EntitiesOf(Record(), "Stahlpilz")) EXPECT_NE(e.Entity->PrivateBrush(), "Steel");
}

TEST_F(DrawingStahlpilz, DetailPlanDrawsHeadAndChains) {
    auto p = MakeHead(vsp4, 900, 900);
    BuildViewStahlpilzPlan(*p, FDocument);
    const auto drawing = Record();
    EXPECT_EQ(Find(drawing, "Stahlpilz").size(), 1u);
    EXPECT_EQ(Find(drawing, "l").size(), 1u);
    EXPECT_EQ(Find(drawing, "asy").size(), 1u);
}

}  // namespace
}  // namespace pzw::testing
