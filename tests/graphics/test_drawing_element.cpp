// The element slab's drawings: the precast plate edge, the girder body, the assembly and shear
// girders in plan and 3D and the joint-width chain of the section, read back from the document.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "parameter/model/elementdecke.h"

namespace pzw::testing {
namespace {

class DrawingElement : public DrawingTest {
  protected:
    // An interior 400 x 400 column in a 250 mm element slab with a 40 mm joint.
    std::unique_ptr<TPZWPosition> ElementSlab(TAusrichtung aAusrichtung = stax) {
        auto p = MakePosition(bvEC2, 400, 400, 200);
        p->FBeton->FBauteilposition = btElementDecke;
        p->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
        p->FBeton->FFugenbreite.SetValueAndUnit(40, lu_mm, true);
        p->FElementdecke->Initialize();
        p->FElementdecke->FAusrichtung = aAusrichtung;
        return p;
    }
    std::unique_ptr<TCustomAnbauteil> fMember = TCustomAnbauteil::Make(btElementDecke, stEckig, false);
    // Records each dimension segment it is asked for.
    std::vector<std::pair<TPoint3D, TPoint3D>> fChains;
    TAddMasskettePZWFunc Chains() {
        return [this](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D&, int, TMassTextAnchorMode,
                      double, double) {
            fChains.emplace_back(p1, p2);
            return p2;
        };
    }
};

TEST(RotatePointZ, AQuarterTurnTakesTheXAxisToTheYAxis) {
    const TPoint3D p = RotatePointZ({1, 0, 0}, 90);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    EXPECT_EQ(p.z, 0);
    TPointList list{{1, 0, 5}, {0, 2, 0}};
    RotatePointListZ(list, 180);
    EXPECT_NEAR(list[0].x, -1, 1e-12);
    EXPECT_NEAR(list[0].z, 5, 1e-12);
    EXPECT_NEAR(list[1].y, -2, 1e-12);
}

TEST_F(DrawingElement, ShearGirdersLieHalfASpacingBesideTheAxis) {
    const auto p = ElementSlab();
    TGittertraeger& g = *p->FElementdecke->FSchubgittertraeger;
    g.FAbstandGittertraeger = 600;
    g.FAbstandDiagonalen = 200;
    fMember->BuildSchubgittertraeger_2DDraufsicht(*p, DF, Chains());
    const auto drawing = Record();
    const auto found = Find(drawing, "Schubgittertraeger");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->SortOrder, 554);
    // The centre lines of the panels (the lines along x, in cm) lie at +-300 and +-900 mm.
    std::set<long> lines;
    for (const auto& e : found[0]->Entities)
        if (e.Kind == "line" && std::abs(e.Points[0].y - e.Points[1].y) < 1e-9)
            lines.insert(std::lround(e.Points[0].y * 10));
    EXPECT_TRUE(lines.count(300) && lines.count(-300)) << lines.size();
    EXPECT_TRUE(lines.count(900) && lines.count(-900));
    EXPECT_FALSE(lines.count(0));
    for (long y : lines) EXPECT_EQ((std::abs(y) - 300) % 600, 0) << y;
    // One spacing dimension from -e/2 to e/2 (the chain function takes display units, mm).
    ASSERT_EQ(fChains.size(), 1u);
    EXPECT_NEAR(fChains[0].first.y, -300, 1e-9);
    EXPECT_NEAR(fChains[0].second.y, 300, 1e-9);
}

TEST_F(DrawingElement, AssemblyGirderPanelsStopAtTheControlAreaAndTheSlabEdge) {
    const auto p = ElementSlab();
    fMember->BuildMontagegittertraeger_2DDraufsicht(*p, DF, Chains());
    const auto drawing = Record();
    const auto found = Find(drawing, "Montagegittertraeger");
    ASSERT_EQ(found.size(), 1u);
    ASSERT_FALSE(found[0]->Entities.empty());
    // No panel enters the column with its joint: |x| >= 200 + 40 mm on the line through the axis.
    int lines = 0;
    for (const auto& e : found[0]->Entities) {
        if (e.Kind == "text") {
            EXPECT_TRUE(e.Text.ends_with(";625")) << e.Text;
            continue;
        }
        ++lines;
        ASSERT_EQ(e.Kind, "line");
        EXPECT_EQ(e.Layer, "Montagegittertraeger");
        EXPECT_NEAR(e.Points[0].z, -0.1, 1e-9);
        if (std::abs(e.Points[0].y) < 4 && std::abs(e.Points[1].y) < 4) {
            EXPECT_GE(std::min(std::abs(e.Points[0].x), std::abs(e.Points[1].x)), 24 - 1e-9);
        }
    }
    EXPECT_EQ(lines % 5, 0);
}

TEST_F(DrawingElement, GirderLinesIn3DAreDashDottedAtGirderHeight) {
    const auto p = ElementSlab(stay);
    fMember->BuildMontagegittertraeger_3D(*p, DF);
    const auto drawing = Record();
    const auto& lines = Find(drawing, "Montagegittertraeger")[0]->Entities;
    ASSERT_FALSE(lines.empty());
    for (const auto& e : lines) {
        EXPECT_EQ(e.LineType, 3);
        EXPECT_NEAR(e.Points[0].z, 20, 1e-9);             // h = 200 mm
        EXPECT_NEAR(e.Points[0].x, e.Points[1].x, 1e-9);  // lines x = constant
    }
}

TEST_F(DrawingElement, AnUnknownOrientationDrawsOnlyTheConstruction) {
    const auto p = ElementSlab();
    p->FElementdecke->FAusrichtung = static_cast<TAusrichtung>(7);
    fMember->BuildMontagegittertraeger_2DDraufsicht(*p, DF, Chains());
    const auto drawing = Record();
    ASSERT_EQ(Find(drawing, "Montagegittertraeger").size(), 1u);
    EXPECT_TRUE(Find(drawing, "Montagegittertraeger")[0]->Entities.empty());
}

TEST_F(DrawingElement, GirderBodyHasThreeChordsAndTwoBentDiagonals) {
    // Width 80, height 160, diagonal spacing 200, bars 5 / 8 / 6 mm; a piece of two spacings.
    // A 6 mm bar bends with the radius 4 r = 12 mm.
    constexpr double kCm = 0.1, kR = 12;
    const struct {
        TGittertraegerType typ;
        double minRun, maxRun;  // run along the girder of the first straight leg
    } cases[] = {{gttSchub, 0, kR}, {gttMontage, 100 - kR, 100 + kR}};
    for (const auto& c : cases) {
        FDocument.New(true);
        TGittertraeger g;
        g.FTyp = c.typ;
        g.FDurchmesserUntergurt = 5;
        g.FDurchmesserObergurt = 8;
        g.FDurchmesserDiagonalstab = 6;
        g.FTraegerbreite = 80;
        g.FTraegerhoehe = 160;
        g.FAbstandDiagonalen = 200;
        DF.NewCon("Beton", "Sketch", 1, false);
        fMember->DrawGittertraeger(nullptr, DF, &g, {-200, 40, -80}, 400, 0);
        fMember->DrawGittertraeger(nullptr, DF, nullptr, {}, 400, 0);
        const auto drawing = Record();
        const auto& bars = Find(drawing, "Sketch")[0]->Entities;
        // 3 straight chords; each diagonal has 5 nodes: 4 straight legs and 3 bends.
        ASSERT_EQ(bars.size(), 3u + 2 * 7u);
        EXPECT_EQ(bars[0].Layer, "Raender");
        const double radii[] = {2.5, 2.5, 4, 3};
        for (int i = 0; i < 4; ++i) {
            const auto* body = dynamic_cast<const TCircle_*>(bars[i].Entity);
            ASSERT_NE(body, nullptr) << i;
            EXPECT_NEAR(body->Radius() / kCm, radii[i], 1e-9) << i;
            if (i < 3) {
                EXPECT_NEAR(body->Thickness() / kCm, 400, 1e-4) << i;
            }
        }
        int bends = 0;
        for (std::size_t i = 3; i < bars.size(); ++i)
            if (dynamic_cast<const TCircle_*>(bars[i].Entity) == nullptr) ++bends;
        EXPECT_EQ(bends, 6);
        // The first leg starts on the first node and runs to its bend: up at once on a shear
        // girder, over half a spacing on an assembly girder.
        const auto* leg = dynamic_cast<const TCircle_*>(bars[3].Entity);
        const TPoint3D n = leg->Extrusion();
        const TPoint3D a = leg->P1().Scale(1 / kCm).FromOcsToWcs(n);
        const TPoint3D b = a.Add(n.Scale(leg->Thickness() / kCm));
        EXPECT_NEAR(a.x, -200, 1e-4);
        EXPECT_NEAR(a.z, -80, 1e-4);
        EXPECT_GE(std::abs(b.x - a.x), c.minRun - 1e-6);
        EXPECT_LE(std::abs(b.x - a.x), c.maxRun + 1e-6);
        EXPECT_GT(b.z - a.z, 100);
    }
}

TEST_F(DrawingElement, PlateEdgeOfARectangularColumnIsTheJointAroundIt) {
    const auto p = ElementSlab();
    fMember->BuildElementplatte_2DDraufsicht(*p, DF);
    const auto drawing = Record();
    const auto& edge = Find(drawing, "Platte")[0]->Entities;
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].Layer, "Elementplatte");
    ASSERT_EQ(edge[0].Points.size(), 5u);
    EXPECT_NEAR(edge[0].Points[0].x, -24, 1e-9);
    EXPECT_NEAR(edge[0].Points[0].y, 24, 1e-9);
    EXPECT_NEAR(edge[0].Points[2].x, 24, 1e-9);
    EXPECT_NEAR(edge[0].Points[2].y, -24, 1e-9);
}

TEST_F(DrawingElement, PlateEdgeAtAWallCornerIsAnOpenL) {
    const auto p = ElementSlab();
    p->FStuetze->FTyp = stWandEcke;
    p->FStuetze->FC.SetValueAndUnit(300, lu_mm, true);
    fMember->BuildElementplatte_2DDraufsicht(*p, DF);
    const auto drawing = Record();
    const auto& edge = Find(drawing, "Platte")[0]->Entities;
    ASSERT_EQ(edge[0].Points.size(), 3u);
    EXPECT_NEAR(edge[0].Points[0].x, -19, 1e-9);  // -(150 + 40) mm
    EXPECT_NEAR(edge[0].Points[0].y, 15, 1e-9);
    EXPECT_NEAR(edge[0].Points[2].x, 15, 1e-9);
}

TEST_F(DrawingElement, SectionChainsAddTheJointWidthOnlyWhenThereIsAJoint) {
    for (const double joint : {40.0, 0.0}) {
        FDocument.New(true);
        auto p = ElementSlab();
        p->FBeton->FFugenbreite.SetValueAndUnit(joint, lu_mm, true);
        fChains.clear();
        fMember->BuildMassketten_Beton_2DSchnitt(*p, DF, Chains());
        const auto drawing = Record();
        const auto found = Find(drawing, "Masskette Beton Fugenbreite f");
        if (joint == 0) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->SortOrder, 529);
        // From the column face (200 mm) to 240 mm on the slab top (250 mm).
        EXPECT_NEAR(fChains.back().first.x, 200, 1e-9);
        EXPECT_NEAR(fChains.back().second.x, 240, 1e-9);
        EXPECT_NEAR(fChains.back().first.y, 250, 1e-9);
        // The text (beside it the line run on to it, as "40" does not fit between the ticks).
        const TRecordedEntity& text = found[0]->Entities.back();
        ASSERT_EQ(text.Kind, "text");
        EXPECT_TRUE(text.Text.ends_with(";40")) << text.Text;
    }
}

TEST_F(DrawingElement, SectionPlateIsAHatchedStripFromTheJoint) {
    const auto p = ElementSlab();
    DF.NewCon("Beton", "Section", 1, false);
    fMember->BuildElementplatte_2DSchnitt(*p, DF, FDocument);
    const auto drawing = Record();
    const auto& hatch = Find(drawing, "Section")[0]->Entities;
    ASSERT_EQ(hatch.size(), 1u);
    EXPECT_EQ(hatch[0].Kind, "hatch");
    ASSERT_GE(hatch[0].Points.size(), 4u);
    EXPECT_NEAR(hatch[0].Points[0].x, 24, 1e-9);
    EXPECT_NEAR(hatch[0].Points[2].y, 5, 1e-9);
}

}  // namespace
}  // namespace pzw::testing
