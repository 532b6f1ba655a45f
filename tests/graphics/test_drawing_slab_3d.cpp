// The slab on a column in 3D, read back from the document: the material each body takes by name
// (column, slab faces, steel head, studs), the openings' bodies, and the dimension chains of the
// column, the openings and the slab thickness. Lengths in the drawing are centimetres.
#include <gtest/gtest.h>

#include "cad/faces.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "parameter/fake_catalogue.h"
#include "parameter/model/schienenstrang.h"

namespace pzw::testing {
namespace {

const std::string kStud = "{11111111-0000-0000-0000-000000000014}";

class DrawingSlab3D : public DrawingTest {
  protected:
    // A 400 x 400 column in a 250 mm slab (d = 210 mm), no reinforcement entered, no embedment.
    std::unique_ptr<TPZWPosition> Slab() {
        auto p = MakePosition(bvEC2, 400, 400, 210);
        p->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
        p->FBeton->FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
        p->FBewehrung->FStabbewehrung = false;
        p->FBewehrung->FMattenbewehrung = false;
        return p;
    }
    std::unique_ptr<TCustomAnbauteil> Member(bool aErgebnis = false) const {
        return TCustomAnbauteil::Make(btMassivDecke, stEckig, aErgebnis);
    }
};

std::string Plain(const std::string& aText) {
    return aText.substr(aText.rfind(';') + 1);
}

std::vector<const TRecordedEntity*> OfKind(const std::vector<TRecordedEntity>& aEntities,
                                           const std::string& aKind) {
    std::vector<const TRecordedEntity*> out;
    for (const auto& e : aEntities)
        if (e.Kind == aKind) out.push_back(&e);
    return out;
}

void ExpectPoint(const TPoint3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

TEST_F(DrawingSlab3D, EveryBodyTakesItsMaterialByName) {
    auto p = Slab();
    auto member = Member();
    member->BuildStuetze_3D(*p, DF);
    member->BuildPlatte_3D(*p, DF);
    auto drawing = Record();
    // The column: its body of concrete "Stuetze", outlines and edges without a material.
    const auto column = EntitiesOf(drawing, "St\xC3\xBCtze");
    ASSERT_FALSE(column.empty());
    EXPECT_EQ(column[0].Entity->PrivateBrush(), "Stuetze");
    EXPECT_EQ(column[0].Entity->VXFlag(), 7);
    for (std::size_t i = 1; i < column.size(); ++i) EXPECT_EQ(column[i].Entity->PrivateBrush(), "") << i;
    // The slab: each side face "Betonkante", the top and bottom faces "Beton", outlines and edges
    // none.
    const auto slab = EntitiesOf(drawing, "Platte");
    int sides = 0, faces = 0;
    for (const auto& e : slab) {
        if (e.Kind == "solid") {
            ++sides;
            EXPECT_EQ(e.Entity->PrivateBrush(), "Betonkante");
        } else if (e.Entity->VXFlag() == 3) {
            ++faces;
            EXPECT_EQ(e.Entity->PrivateBrush(), "Beton");
        } else {
            EXPECT_EQ(e.Entity->PrivateBrush(), "");
        }
    }
    EXPECT_EQ(faces, 2);
    EXPECT_GE(sides, 4);
    // The steel head on the plate: the part of the support inside the slab is of "Steel".
    FDocument.New(true);
    p->FStahlpilz->FIsChecked = true;
    p->FStahlpilz->FPilzauflagerung = paPlatte;
    p->FBeton->FEinbindetiefe.SetValueAndUnit(50, lu_mm, true);
    member->BuildStuetze_3D(*p, DF);
    drawing = Record();
    const auto head = EntitiesOf(drawing, "St\xC3\xBCtze");
    EXPECT_EQ(head.front().Entity->PrivateBrush(), "Stuetze");
    EXPECT_EQ(head.back().Entity->PrivateBrush(), "Steel");
}

TEST_F(DrawingSlab3D, AnOpeningIsABodyOfColour30ThroughTheSlab) {
    auto p = Slab();
    p->FBeton->FEinbindetiefe.SetValueAndUnit(50, lu_mm, true);
    p->FBeton->FAussparungen.NewRect({700, 600, 0}, 200, 100);
    Member()->BuildAussparungen_3D(*p, DF);
    const auto opening = EntitiesOf(Record(), "Aussparung");
    ASSERT_EQ(opening.size(), 2u);
    // The body from the soffit up by h - E = 200 mm, colour 30, its sides banded; the edge in 7.
    const auto& body = Poly(opening[0]);
    EXPECT_EQ(opening[0].Colour, 30);
    EXPECT_EQ(body.VXFlag(), 4);
    EXPECT_NEAR(body.Thickness(), 20, 1e-9);
    EXPECT_NEAR(body.Flag38(), 0, 1e-9);
    EXPECT_EQ(opening[0].Layer, "Aussparungen");
    EXPECT_EQ(opening[1].Colour, 7);
    EXPECT_EQ(opening[1].LineWidth, 2);
}

TEST_F(DrawingSlab3D, StudBodiesAreOfSteelAndTheirShellsPlain) {
    TFakeCatalogue catalogue;
    catalogue.AddAnchorEU(kStud, 14, 42);
    auto p = Slab();
    TCustomSchienenstrangList& list = *p->FResultList->Add(std::make_unique<TResultEC2>())->Stranglist();
    TSchienenstrang& s = *list.NewStrang(leaAngular);
    TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
    rail.FStart = 250;
    rail.FLength = 400;
    rail.FAnkertyp = kStud;
    rail.FWidth.SetValueAndUnit(30, lu_mm, true);
    rail.FHeight.SetValueAndUnit(5, lu_mm, true);
    for (const double at : {50.0, 250.0}) {
        TAnker& stud = *rail.AnkerList().NewAnker();
        stud.FPosition = at;
        stud.FHeight = 180;
    }
    Member(true)->BuildAnker_3D(*p, DF, FHost.Stud3DFunc(), list, 0);
    const auto studs = OfKind(EntitiesOf(Record(), "Alle Anker von Strang 0"), "mesh");
    // Two bodies per stud: the smaller one of steel, the outer shell unlit without a material.
    ASSERT_EQ(studs.size(), 4u);
    for (std::size_t i = 0; i < studs.size(); i += 2) {
        EXPECT_EQ(studs[i]->Entity->PrivateBrush(), "Steel");
        EXPECT_EQ(studs[i + 1]->Entity->PrivateBrush(), "");
        EXPECT_EQ(studs[i + 1]->Entity->VXFlag(), 0);
    }
}

// The column chains in 3D at the soffit (z = 0), as in plan: a below the column 125 mm from its
// lower face, b right of it 125 mm from its right face, both with the text 400.
TEST_F(DrawingSlab3D, ColumnChainsLieAtTheSoffit) {
    auto p = Slab();
    Member()->BuildMassketten_Stuetze_3D(*p, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    const std::string s = "Masskette St\xC3\xBCtze ";
    const auto a = EntitiesOf(drawing, s + "a");
    const auto b = EntitiesOf(drawing, s + "b");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(Find(drawing, s + "a")[0]->SortOrder, 524);
    EXPECT_EQ(Find(drawing, s + "b")[0]->SortOrder, 525);
    // The chain's lines: the two extension lines, then the dimension line.
    const auto aLines = OfKind(a, "line");
    ASSERT_GE(aLines.size(), 3u);
    ExpectPoint(aLines[0]->Points[0], -20, -20, 0);
    ExpectPoint(aLines[2]->Points[0], -20, -32.5, 0);
    ExpectPoint(aLines[2]->Points[1], 20, -32.5, 0);
    const auto bLines = OfKind(b, "line");
    ExpectPoint(bLines[2]->Points[0], 32.5, 20, 0);
    ExpectPoint(bLines[2]->Points[1], 32.5, -20, 0);
    for (const auto* chain : {&a, &b}) {
        const auto texts = OfKind(*chain, "text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(Plain(texts[0]->Text), "400");
        EXPECT_EQ(texts[0]->Colour, 256);
        EXPECT_EQ(texts[0]->Layer, "Massketten");
        for (const auto& e : *chain)
            for (const TPoint3D& q : e.Points) EXPECT_NEAR(q.z, 0, 1e-9);
    }
    EXPECT_EQ(dynamic_cast<const TText_&>(*OfKind(a, "text")[0]->Entity).Flag71(), 2);
    EXPECT_EQ(dynamic_cast<const TText_&>(*OfKind(b, "text")[0]->Entity).Flag71(), 4);
    EXPECT_TRUE(EntitiesOf(drawing, s + "Rand a").empty());
    EXPECT_TRUE(EntitiesOf(drawing, s + "Rand b").empty());
}

// The thickness chain on the slab's front face: the slab reaches S = 6 d + a / 2 + 300 = 1760 mm
// from the axis (its cut sides drawn ragged up to 45 mm further out at the left and right), so
// the chain stands at y = -1760 and at a fifth of the width in from the left, x = 0.8 Left +
// 0.2 Right between -1092 and -1047 mm, from the soffit up by h = 250, offset 125 and 150 mm
// towards the viewer (-y), colour 144, with the text "250" attached at its top centre.
TEST_F(DrawingSlab3D, ThicknessChainAtAFifthOfTheFrontFace) {
    auto p = Slab();
    Member()->BuildMassketten_Beton_3D(*p, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto chain = Find(drawing, "Masskette Beton Plattendicke h");
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0]->SortOrder, 530);
    EXPECT_TRUE(chain[0]->ShellFang);
    const auto lines = OfKind(chain[0]->Entities, "line");
    ASSERT_GE(lines.size(), 3u);
    const TPoint3D P1 = lines[0]->Points[0], A = lines[0]->Points[1];
    const TPoint3D P2 = lines[1]->Points[0], B = lines[1]->Points[1];
    EXPECT_GE(P1.x, -109.2);
    EXPECT_LE(P1.x, -104.7);
    ExpectPoint(P1, P1.x, -176, 0);
    ExpectPoint(P2, P1.x, -176, 25);
    ExpectPoint(A, P1.x, -188.5, 0);
    ExpectPoint(B, P1.x, -191, 25);
    EXPECT_EQ(lines[0]->Colour, 144);
    const auto texts = OfKind(chain[0]->Entities, "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Plain(texts[0]->Text), "250");
    EXPECT_EQ(texts[0]->Colour, 256);
    EXPECT_EQ(dynamic_cast<const TText_&>(*texts[0]->Entity).Flag71(), 2);
    // At the middle of the dimension line, 10 mm further out.
    ExpectPoint(texts[0]->Points[0].FromOcsToWcs(texts[0]->Entity->Extrusion()), P1.x, -190.75, 12.5);
}

// The chains of an opening right of and above the column, in 3D at the soffit: its size 200 x 100
// and its distances from the column faces, 400 in x (200 to 600) and 350 in y (200 to 550).
TEST_F(DrawingSlab3D, OpeningChainsLieAtTheSoffit) {
    auto p = Slab();
    TAussparung& gap = *p->FBeton->FAussparungen.NewRect({700, 600, 0}, 200, 100);
    Member()->BuildMassketten_Aussparung_3D(*p, DF, gap, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto chains = Find(drawing, "Aussparung Massketten");
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0]->SortOrder, 513);
    EXPECT_EQ(chains[0]->Data, &gap);
    std::vector<std::string> values;
    for (const auto* t : OfKind(chains[0]->Entities, "text")) values.push_back(Plain(t->Text));
    EXPECT_EQ(values, (std::vector<std::string>{"200", "100", "400", "350"}));
    const auto lines = OfKind(chains[0]->Entities, "line");
    ASSERT_EQ(lines.size(), 28u);
    // The x distance from the column's top right corner to the opening's upper left corner,
    // 125 mm above the higher of the two, all at z = 0.
    ExpectPoint(lines[14]->Points[0], 20, 20, 0);
    ExpectPoint(lines[16]->Points[0], 20, 65 + 12.5, 0);
    ExpectPoint(lines[16]->Points[1], 60, 65 + 12.5, 0);
    for (const auto* l : lines) EXPECT_NEAR(l->Points[1].z, 0, 1e-9);
}

}  // namespace
}  // namespace pzw::testing
