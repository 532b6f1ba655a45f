// The plan of a slab on a column as the drawing generator builds it, read back from the CAD
// document: column, axes, perimeters and result sections, dimension chains, moment arrows, rails,
// openings, influence area and labels. Lengths in the drawing are centimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cad/hatch.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "parameter/model/schienenstrang.h"

namespace pzw::testing {
namespace {

class DrawingPlan : public DrawingTest {
  protected:
    // A current European result with section radii at 1.5 d, 3.5 d and 4.5 d (d = 200 mm).
    static TCustomResultEU& AddResult(TPZWPosition& aPosition) {
        TCustomResultEU* result = aPosition.FResultList->Add(std::make_unique<TResultEC2>());
        result->FResultKind = rkPZWErforderlich;
        result->FBereichC = 300;
        result->FBereichD = 700;
        result->FBereichAussen = 900;
        aPosition.FResultList->SetCurrentResult(result);
        return *result;
    }
    // A string at aAngle from aM with rails of these lengths end to end, one stud 50 mm into
    // each rail.
    static TSchienenstrang& AddString(TCustomSchienenstrangList& aList, const TPoint3D& aM, double aAngle,
                                      std::initializer_list<double> aRails) {
        TSchienenstrang& s = *aList.NewStrang(leaAngular);
        s.FM = aM;
        s.FAngle = aAngle;
        double start = 0;
        for (const double length : aRails) {
            TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
            rail.FStart = start;
            rail.FLength = length;
            rail.FWidth.SetValueAndUnit(30, lu_mm, true);
            rail.AnkerList().NewAnker()->FPosition = 50;
            start += length;
        }
        return s;
    }
    std::unique_ptr<TCustomAnbauteil> Member(bool aErgebnis = false) const {
        return TCustomAnbauteil::Make(btMassivDecke, stEckig, aErgebnis);
    }
};

void ExpectPoint(const TPoint3D& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

std::vector<const TRecordedEntity*> OfKind(const TRecordedConstruction& c, const std::string& aKind) {
    std::vector<const TRecordedEntity*> out;
    for (const auto& e : c.Entities)
        if (e.Kind == aKind) out.push_back(&e);
    return out;
}

// The clamping moments of the position's load (kNm; in the display unit of a US load).
void SetMoments(TPZWPosition& aPosition, double aMx, double aMy) {
    if (auto* eu = dynamic_cast<TLoadEU*>(aPosition.FLoad.get())) {
        eu->FMdx = aMx;
        eu->FMdy = aMy;
    } else if (auto* us = dynamic_cast<TLoadUS*>(aPosition.FLoad.get())) {
        us->FM_ux.SetValueInGlobalUnit(aMx, true);
        us->FM_uy.SetValueInGlobalUnit(aMy, true);
    }
}

std::string Plain(const std::string& aText) {
    return aText.substr(std::string(kGrafikTextFormat).size());
}

TEST_F(DrawingPlan, CornerColumnAxesStopAtTheEdges) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    pos->FStuetze->FRaender = {srtOben, srtLinks};
    Member()->BuildSystemachsen_2DDraufsicht(*pos, DF);
    const auto drawing = Record();
    const auto axes = Find(drawing, "St\xC3\xBCtze Systemachsen");
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_EQ(axes[0]->SortOrder, 538);
    const auto lines = OfKind(*axes[0], "line");
    ASSERT_EQ(lines.size(), 2u);
    // 400 mm beyond the support at the edges; the half axis 200 + 6 d = 1400 mm plus 400 elsewhere.
    ExpectPoint(lines[0]->Points[0], -40, 0);
    ExpectPoint(lines[0]->Points[1], 180, 0);
    ExpectPoint(lines[1]->Points[0], 0, 40);
    ExpectPoint(lines[1]->Points[1], 0, -180);
    for (const auto* l : lines) {
        EXPECT_EQ(l->Layer, "Hilfslinien");
        EXPECT_EQ(l->LineType, 3);
        EXPECT_EQ(l->Colour, 256);
    }
    const auto texts = OfKind(*axes[0], "text");
    ASSERT_EQ(texts.size(), 8u);
    // Text height 1.5 x 35 mm = 52.5 mm.
    EXPECT_EQ(Plain(texts[0]->Text), "0\xC2\xB0");
    ExpectPoint(texts[0]->Points[0], 180, 5.25);
    EXPECT_EQ(Plain(texts[3]->Text), "-x");
    ExpectPoint(texts[3]->Points[0], -40, -5.25);
    EXPECT_EQ(Plain(texts[6]->Text), "270\xC2\xB0");
    ExpectPoint(texts[6]->Points[0], 5.25, -180);
}

TEST_F(DrawingPlan, AxesOfASketchWithoutLayersTakeColour132) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    DF.SetLayer = nullptr;
    const TCAD_Layer* before = FDocument.CurrentLayer;
    Member()->BuildSystemachsen_2DDraufsicht(*pos, DF);
    EXPECT_EQ(FDocument.CurrentLayer, before);
    const auto drawing = Record();
    EXPECT_EQ(OfKind(*Find(drawing, "St\xC3\xBCtze Systemachsen")[0], "line")[0]->Colour, 132);
}

TEST_F(DrawingPlan, ColumnOutlineByColumnType) {
    const auto pos = MakePosition(bvEC2, 400, 300, 200);
    Member()->BuildStuetze_2DDraufsicht(*pos, DF);
    auto drawing = Record();
    const auto* column = Find(drawing, "St\xC3\xBCtze")[0];
    EXPECT_EQ(column->SortOrder, 545);
    ASSERT_EQ(column->Entities.size(), 1u);
    EXPECT_EQ(column->Entities[0].Kind, "poly");
    EXPECT_EQ(column->Entities[0].Layer, "Raender");
    EXPECT_EQ(column->Entities[0].LineWidth, 3);
    EXPECT_EQ(column->Entities[0].Points.size(), 4u);
    pos->FStahlpilz->FIsChecked = true;
    pos->FStahlpilz->FPilzauflagerung = paPlatte;
    Member()->BuildStuetze_2DDraufsicht(*pos, DF);
    drawing = Record();
    EXPECT_EQ(Find(drawing, "St\xC3\xBCtze")[1]->Entities[0].Layer, "Stahlpilz");
}

TEST_F(DrawingPlan, RectangularColumnChains) {
    const auto pos = MakePosition(bvEC2, 400, 300, 200);
    Member()->BuildMassketten_Stuetze_2DDraufsicht(*pos, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    std::vector<std::string> names;
    for (const auto& c : drawing)
        if (c.Group == "Massketten" && c.Name != "Standard") names.push_back(c.Name);
    const std::string s = "Masskette St\xC3\xBCtze ";
    EXPECT_EQ(names, (std::vector<std::string>{s + "a", s + "b", s + "Rand a", s + "Rand b", s + "c"}));
    const auto* a = Find(drawing, s + "a")[0];
    EXPECT_EQ(a->SortOrder, 524);
    EXPECT_TRUE(a->ShellFang);
    const auto aTexts = OfKind(*a, "text");
    ASSERT_EQ(aTexts.size(), 1u);
    EXPECT_EQ(Plain(aTexts[0]->Text), "400");
    EXPECT_EQ(dynamic_cast<const TText_*>(aTexts[0]->Entity)->Flag71(), 2);
    EXPECT_EQ(aTexts[0]->Colour, 256);
    // The dimension line 125 mm below the lower face.
    const auto aLines = OfKind(*a, "line");
    ExpectPoint(aLines[2]->Points[0], -20, -27.5);
    ExpectPoint(aLines[2]->Points[1], 20, -27.5);
    const auto* b = Find(drawing, s + "b")[0];
    EXPECT_EQ(Plain(OfKind(*b, "text")[0]->Text), "300");
    ExpectPoint(OfKind(*b, "line")[2]->Points[0], 32.5, 15);
    EXPECT_TRUE(Find(drawing, s + "Rand a")[0]->Entities.empty());
    EXPECT_TRUE(Find(drawing, s + "Rand b")[0]->Entities.empty());
    EXPECT_TRUE(Find(drawing, s + "c")[0]->Entities.empty());
}

TEST_F(DrawingPlan, RoundColumnChainRunsThroughTheCentre) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    pos->FStuetze->FTyp = stRund;
    Member()->BuildMassketten_Stuetze_2DDraufsicht(*pos, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto aLines = OfKind(*Find(drawing, "Masskette St\xC3\xBCtze a")[0], "line");
    ASSERT_GE(aLines.size(), 3u);
    ExpectPoint(aLines[0]->Points[0], -20, 0);
    // Offset 325 mm: the dimension line 125 mm outside the circle.
    ExpectPoint(aLines[2]->Points[0], -20, -32.5);
    EXPECT_TRUE(Find(drawing, "Masskette St\xC3\xBCtze b")[0]->Entities.empty());
}

TEST_F(DrawingPlan, ColumnAtTheRightEdgeMeasuresItsEdgeDistance) {
    const auto pos = MakePosition(bvEC2, 400, 300, 200);
    pos->FStuetze->FRaender = {srtRechts};
    pos->FStuetze->FRandA.SetValueAndUnit(150, lu_mm, true);
    Member()->BuildMassketten_Stuetze_2DDraufsicht(*pos, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto bLines = OfKind(*Find(drawing, "Masskette St\xC3\xBCtze b")[0], "line");
    ExpectPoint(bLines[2]->Points[0], -32.5, 15);  // at the left face, direction -x
    const auto* rand = Find(drawing, "Masskette St\xC3\xBCtze Rand a")[0];
    EXPECT_EQ(Plain(OfKind(*rand, "text")[0]->Text), "150");
    const auto randLines = OfKind(*rand, "line");
    ExpectPoint(randLines[0]->Points[0], 35, -15);  // P1 at the slab edge
    ExpectPoint(randLines[1]->Points[0], 20, -15);  // P2 at the right face
}

TEST_F(DrawingPlan, RailSpacingChainsDropDuplicatesAndShortSides) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    TCustomResultEU& result = AddResult(*pos);
    for (const double x : {-200.0, 200.0, 600.0, 600.0, 1000.0})
        AddString(*result.Stranglist(), {x, 0, 0}, 90, {});
    Member(true)->BuildMassketten_Ergebnis_2DDraufsicht(*pos, DF, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto* chains = Find(drawing, "Massketten Schienen Abst\xC3\xA4nde")[0];
    EXPECT_EQ(chains->SortOrder, 0);
    const auto texts = OfKind(*chains, "text");
    ASSERT_EQ(texts.size(), 3u);
    for (const auto* t : texts) {
        EXPECT_EQ(Plain(t->Text), "400");
        EXPECT_EQ(dynamic_cast<const TText_*>(t->Entity)->Flag71(), 8);
    }
    EXPECT_EQ(OfKind(*chains, "line").size(), 15u);
    // The top chain at the half axis: 200 mm + 300 mm beyond the (empty) standard string.
    ExpectPoint(OfKind(*chains, "line")[0]->Points[0], -20, 50);
}

// Strings close together along a side (an edge column's half-orthogonal layout): the chain
// still reads every spacing, and no two of its texts cover each other.
TEST_F(DrawingPlan, RailSpacingTextsOfCloseStringsDoNotOverlap) {
    struct TCase {
        std::vector<double> X;       // the strings' places along the top side (mm)
        std::vector<std::string> T;  // the chain's texts in order
    };
    for (const TCase& c :
         {TCase{{-150, 50, 150}, {"50", "200", "100", "50"}},
          TCase{{-180, -160, -140, 140, 160, 180}, {"20", "20", "20", "280", "20", "20", "20"}},
          TCase{{-100, 100}, {"100", "200", "100"}}}) {
        SCOPED_TRACE(c.T.size());
        FDocument.New(true);
        const auto pos = MakePosition(bvEC2, 400, 400, 200);
        TCustomResultEU& result = AddResult(*pos);
        for (const double x : c.X) AddString(*result.Stranglist(), {x, 0, 0}, 90, {});
        Member(true)->BuildMassketten_Ergebnis_2DDraufsicht(*pos, DF, FHost.MassketteFunc());
        const auto drawing = Record();
        const auto* chains = Find(drawing, "Massketten Schienen Abst\xC3\xA4nde")[0];
        const auto texts = OfKind(*chains, "text");
        std::vector<std::string> read;
        for (const auto* t : texts) read.push_back(Plain(t->Text));
        EXPECT_EQ(read, c.T);
        // The texts' boxes as the document measures them.
        std::vector<std::pair<TPoint3D, TPoint3D>> boxes;
        for (const auto* t : texts) {
            auto* text = const_cast<TMText_*>(dynamic_cast<const TMText_*>(t->Entity));
            ASSERT_NE(text, nullptr);
            text->ForceRebuildExtents();
            const TPoint3D lo = text->MinExtent(), hi = text->MaxExtent();
            ASSERT_LT(lo.x, hi.x);
            ASSERT_LT(lo.y, hi.y);
            boxes.emplace_back(lo, hi);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const auto& [a0, a1] = boxes[i];
                const auto& [b0, b1] = boxes[j];
                EXPECT_FALSE(a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y)
                    << read[i] << " at " << a0.x << ".." << a1.x << " x " << a0.y << ".." << a1.y
                    << " covers " << read[j] << " at " << b0.x << ".." << b1.x << " x " << b0.y << ".."
                    << b1.y;
            }
        // Each text stays beyond its segment's line, on the outer side (above the top chain).
        for (const auto& [lo, hi] : boxes) EXPECT_GT(lo.y, 0);
    }
}

TEST_F(DrawingPlan, MomentArrowsFollowTheColumnSize) {
    struct TCase {
        TBemessungsvorschriftPZW code;
        const char *x, *y;
    };
    for (const TCase c : {TCase{bvEC2, "MEd,x", "MEd,y"}, TCase{bvSIA262_2013, "Mx", "My"},
                          TCase{bvCSAA23_3_04_SI, "Mux", "Muy"}}) {
        FDocument.New(true);
        const auto pos = MakePosition(c.code, 400, 300, 200);
        SetMoments(*pos, 50, 30);
        Member()->BuildMomentenpfeile_2DDraufsicht(*pos, DF);
        const auto drawing = Record();
        const auto* x = Find(drawing, "MomentenpfeilX")[0];
        const auto* y = Find(drawing, "MomentenpfeilY")[0];
        EXPECT_EQ(x->SortOrder, 571);
        EXPECT_EQ(y->SortOrder, 572);
        const auto xArrows = OfKind(*x, "arrow");
        ASSERT_EQ(xArrows.size(), 2u);
        EXPECT_DOUBLE_EQ(xArrows[0]->Size, 24);  // 240 mm
        EXPECT_DOUBLE_EQ(xArrows[1]->Size, 29);  // after the first head of 50 mm
        EXPECT_EQ(xArrows[0]->Colour, 242);
        const auto xText = OfKind(*x, "text");
        ASSERT_EQ(xText.size(), 1u);
        EXPECT_EQ(Plain(xText[0]->Text), c.x);
        ExpectPoint(xText[0]->Points[0], 34, 0);  // 340 mm
        EXPECT_EQ(dynamic_cast<const TText_*>(xText[0]->Entity)->Flag71(), 4);
        const auto yArrows = OfKind(*y, "arrow");
        EXPECT_DOUBLE_EQ(yArrows[0]->Size, 18);
        EXPECT_EQ(yArrows[0]->Colour, 92);
        const auto yText = OfKind(*y, "text");
        EXPECT_EQ(Plain(yText[0]->Text), c.y);
        EXPECT_EQ(dynamic_cast<const TText_*>(yText[0]->Entity)->Flag71(), 8);
        // The arrow points along y: its insertion point is given in the object coordinates of
        // (0, 1, 0); the label at 280 mm.
        ExpectPoint(yText[0]->Points[0], 0, 28);
    }
}

// A moment of 0 acts about no axis: its arrow pair and its label are left out, the other stays.
TEST_F(DrawingPlan, MomentArrowsOnlyForMomentsThatAct) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        double Mx, My;
        bool ArrowX, ArrowY;
    };
    for (const TCase c :
         {TCase{bvEC2, 0, 0, false, false}, TCase{bvEC2, 25, 0, true, false},
          TCase{bvEC2, 0, -25, false, true}, TCase{bvSIA262_2013, 10, 20, true, true},
          TCase{bvACI318_11_US, 0, 0, false, false}, TCase{bvACI318_11_US, 40, 0, true, false},
          TCase{bvCSAA23_3_04_SI, 0, 40, false, true}}) {
        SCOPED_TRACE(std::to_string(c.Code) + " M_x " + std::to_string(c.Mx) + " M_y " +
                     std::to_string(c.My));
        FDocument.New(true);
        const auto pos = MakePosition(c.Code, 400, 300, 200);
        SetMoments(*pos, c.Mx, c.My);
        Member()->BuildMomentenpfeile_2DDraufsicht(*pos, DF);
        const auto drawing = Record();
        EXPECT_EQ(Find(drawing, "MomentenpfeilX").size(), c.ArrowX ? 1u : 0u);
        EXPECT_EQ(Find(drawing, "MomentenpfeilY").size(), c.ArrowY ? 1u : 0u);
    }
}

TEST_F(DrawingPlan, RailsAndStudsOfTheStrings) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    TCustomResultEU& result = AddResult(*pos);
    TCustomSchienenstrangList& list = *result.Stranglist();
    AddString(list, {200, 0, 0}, 0, {300, 200});
    TSchienenstrang& second = AddString(list, {0, 200, 0}, 90, {400});
    second.FValid = false;
    Member(true)->BuildAnker_2DDraufsicht(*pos, DF, list, 3);
    const auto drawing = Record();
    const auto* s0 = Find(drawing, "Schienenstrang 0")[0];
    EXPECT_EQ(s0->SortOrder, 539);
    EXPECT_TRUE(s0->ShellFang);
    EXPECT_EQ(s0->Data, list[0]);
    const auto texts = OfKind(*s0, "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Plain(texts[0]->Text), "4");
    // 75 mm beyond the last rail, on the x axis of the column: set above the axis by a quarter of
    // the text height (1.5 x 35 mm / 4 = 13.125 mm), standing on its bottom centre, so that the
    // axis's dashes do not run through the digits.
    ExpectPoint(texts[0]->Points[0], 20 + 50 + 7.5, 1.3125);
    EXPECT_EQ(dynamic_cast<const TMText_*>(texts[0]->Entity)->Flag71(), 8);
    // Two rails: outline and axis each; one stud each, a point without catalogue circle.
    const auto polys = OfKind(*s0, "poly");
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0]->Layer, "Schienen");
    ExpectPoint(polys[0]->Points[0], 20, 1.5);
    ExpectPoint(polys[0]->Points[2], 50, -1.5);
    const auto axes = OfKind(*s0, "line");
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[1]->LineType, 3);
    EXPECT_DOUBLE_EQ(axes[1]->Entity->LineTypeScale(), 0.4);
    const auto studs = OfKind(*s0, "point");
    ASSERT_EQ(studs.size(), 2u);
    EXPECT_EQ(studs[1]->Layer, "Anker");
    EXPECT_NEAR(studs[1]->Points[0].x, 55, 1e-9);
    EXPECT_NEAR(studs[1]->Points[0].z, 0.1, 1e-9);
    EXPECT_TRUE(OfKind(*s0, "circle").empty());
    for (const auto& e : s0->Entities) EXPECT_FALSE(e.Entity->Choosed());
    const auto* s1 = Find(drawing, "Schienenstrang 1")[0];
    EXPECT_EQ(Plain(OfKind(*s1, "text")[0]->Text), "5");
    // on the y axis: right of it, standing on its middle left
    ExpectPoint(OfKind(*s1, "text")[0]->Points[0], 1.3125, 20 + 40 + 7.5);
    EXPECT_EQ(dynamic_cast<const TMText_*>(OfKind(*s1, "text")[0]->Entity)->Flag71(), 4);
    for (const auto& e : s1->Entities) EXPECT_TRUE(e.Entity->Choosed());
}

TEST_F(DrawingPlan, NoStringsNoConstruction) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    TCustomResultEU& result = AddResult(*pos);
    Member(true)->BuildAnker_2DDraufsicht(*pos, DF, *result.Stranglist(), 0);
    Member(true)->BuildHilfslinien_2DDraufsicht(*pos, DF);
    EXPECT_TRUE(Find(Record(), "Schienenstrang 0").empty());
    EXPECT_TRUE(Find(Record(),
                     "Mittelpunkte der Einflussfl\xC3\xA4"
                     "chen")
                    .empty());
    AddString(*result.Stranglist(), {200, 0, 0}, 0, {});
    Member(true)->BuildAnker_2DDraufsicht(*pos, DF, *result.Stranglist(), 0);
    EXPECT_TRUE(Find(Record(), "Schienenstrang 0")[0]->Entities.empty());
}

TEST_F(DrawingPlan, RailAxisCentreOfAColumnIsTheOrigin) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    pos->CalcSchnitte(TStahlpilzInfo{});
    AddString(*AddResult(*pos).Stranglist(), {200, 0, 0}, 0, {300});
    Member(true)->BuildHilfslinien_2DDraufsicht(*pos, DF);
    const auto drawing = Record();
    const auto* c = Find(drawing,
                         "Mittelpunkte der Einflussfl\xC3\xA4"
                         "chen")[0];
    EXPECT_EQ(c->SortOrder, 540);
    ASSERT_EQ(c->Entities.size(), 1u);
    ExpectPoint(c->Entities[0].Points[0], 0, 0);
}

TEST_F(DrawingPlan, ResultSectionsInOrder) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    AddResult(*pos);
    Member(true)->BuildSchnitt_Ergebnis(*pos, DF);
    const auto drawing = Record();
    std::vector<std::string> names;
    std::vector<bool> filled;
    for (const auto& c : drawing)
        if (c.Group == "Statik" && c.Name != "Standard")
            names.push_back(c.Name), filled.push_back(!c.Entities.empty());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Ergebnis Schnitt C", "Ergebnis Schnitt C", "Ergebnis Schnitt D",
                                        "Ergebnis Schnitt au\xC3\x9F"
                                        "en"}));
    EXPECT_EQ(filled, (std::vector<bool>{false, true, true, true}));
    // Section C, dashed, lies 300 mm from the column faces: its straight pieces at x = 20 cm
    // reach y = 20 + 30 cm on the round corner's far side.
    const auto* c = Find(drawing, "Ergebnis Schnitt C")[1];
    EXPECT_EQ(c->Entities[0].LineType, 1);
    EXPECT_EQ(Find(drawing,
                   "Ergebnis Schnitt au\xC3\x9F"
                   "en")[0]
                  ->Entities[0]
                  .LineType,
              0);
    double reach = 0;
    for (const auto& e : c->Entities)
        for (const TPoint3D& p : e.Points) reach = std::max(reach, p.x);
    EXPECT_NEAR(reach, 50, 1e-6);
}

TEST_F(DrawingPlan, UsResultSectionsMarkTheirDecisivePoints) {
    const auto pos = MakePosition(bvACI318_11_SI, 400, 400, 200);
    TResultUS* result = pos->FResultListUS->Add(std::make_unique<TResultUS>());
    result->FResultKind = rkPZWErforderlich;
    result->FInnerCriticalSection->Fx.SetValueAndUnit(300, lu_mm, true);
    result->FInnerCriticalSection->Fy.SetValueAndUnit(0, lu_mm, true);
    result->FOuterCriticalSection->Fx.SetValueAndUnit(900, lu_mm, true);
    result->FOuterCriticalSection->Fy.SetValueAndUnit(0, lu_mm, true);
    for (const double angle : {0.0, 90.0, 180.0, 270.0})
        AddString(*result->Stranglist(), TPoint3D{200, 0, 0}.Rotate({}, {0, 0, 1}, angle), angle, {500});
    pos->FResultListUS->SetCurrentResult(result);
    Member(true)->BuildSchnitt_Ergebnis(*pos, DF);
    const auto drawing = Record();
    std::vector<std::string> names;
    std::vector<bool> filled;
    for (const auto& c : drawing)
        if (c.Group == "Statik" && c.Name != "Standard")
            names.push_back(c.Name), filled.push_back(!c.Entities.empty());
    EXPECT_EQ(names, (std::vector<std::string>{"Decisive point", "Ergebnis Schnitt C", "Ergebnis Schnitt C",
                                               "Ergebnis Schnitt D", "Decisive point",
                                               "Ergebnis Schnitt au\xC3\x9F"
                                               "en"}));
    EXPECT_EQ(filled, (std::vector<bool>{true, true, false, false, true, true}));
    const auto points = Find(drawing, "Decisive point");
    EXPECT_EQ(points[0]->SortOrder, 570);
    ASSERT_EQ(points[1]->Entities.size(), 2u);
    EXPECT_EQ(points[1]->Entities[0].Kind, "point");
    ExpectPoint(points[1]->Entities[0].Points[0], 90, 0);
    EXPECT_EQ(points[1]->Entities[1].Kind, "circle");
    EXPECT_DOUBLE_EQ(points[1]->Entities[1].Size, 1.2);  // 12 mm
    EXPECT_EQ(Find(drawing, "Ergebnis Schnitt C")[0]->Entities[0].LineType, 1);
    EXPECT_EQ(Find(drawing,
                   "Ergebnis Schnitt au\xC3\x9F"
                   "en")[0]
                  ->Entities[0]
                  .LineType,
              0);
}

TEST_F(DrawingPlan, OpeningChainsRightOfAndAboveTheColumn) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    TAussparung& gap = *pos->FBeton->FAussparungen.NewRect({700, 600, 0}, 200, 100);
    Member()->BuildMassketten_Aussparung_2DDraufsicht(*pos, DF, gap, FHost.MassketteFunc());
    const auto drawing = Record();
    const auto* chains = Find(drawing, "Aussparung Massketten")[0];
    EXPECT_EQ(chains->SortOrder, 513);
    EXPECT_EQ(chains->Data, &gap);
    const auto texts = OfKind(*chains, "text");
    std::vector<std::string> values;
    for (const auto* t : texts) values.push_back(Plain(t->Text));
    // Width and height, then the distances in x (column face 200 to opening 600) and in y
    // (200 to 550).
    EXPECT_EQ(values, (std::vector<std::string>{"200", "100", "400", "350"}));
    const auto lines = OfKind(*chains, "line");
    ASSERT_EQ(lines.size(), 28u);
    // The x distance runs from the column's top right corner to the opening's upper left corner,
    // 125 mm above the higher of the two.
    ExpectPoint(lines[14]->Points[0], 20, 20);
    ExpectPoint(lines[16]->Points[0], 20, 65 + 12.5);
    ExpectPoint(lines[16]->Points[1], 60, 65 + 12.5);
}

TEST_F(DrawingPlan, NoOpeningsNoOpeningLines) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    pos->CalcSchnitte(TStahlpilzInfo{});
    Member()->BuildAussparungenLinien(*pos, DF);
    Member()->BuildAussparungen_2DDraufsicht(*pos, DF, FDocument);
    EXPECT_TRUE(Find(Record(), "Aussparungslinien").empty());
    EXPECT_TRUE(Find(Record(), "Aussparung").empty());
}

// A rectangular opening 600 x 300 about (900, 0): its outline, and its shading a band along the
// left edge 100 wide (600 / 6) and along the bottom edge 50 high (300 / 6), solid in the layer's
// colour; with the drawing turned by 180 degrees the band is turned about the opening's centre
// (to the right and top edges), the outline stays.
TEST_F(DrawingPlan, AnOpeningIsShadedAlongTwoOfItsEdges) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    pos->FBeton->FAussparungen.NewRect({900, 0, 0}, 600, 300);
    const struct {
        TGrafikRotation90 rotation;
        std::vector<TPoint3D> band;  // cm
    } cases[] = {
        {gr0, {{60, 15, 0}, {60, -15, 0}, {120, -15, 0}, {120, -10, 0}, {70, -10, 0}, {70, 15, 0}}},
        {gr180, {{120, -15, 0}, {120, 15, 0}, {60, 15, 0}, {60, 10, 0}, {110, 10, 0}, {110, -15, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotation));
        FDocument.New(true);
        pos->FGrafikRotation = c.rotation;
        Member()->BuildAussparungen_2DDraufsicht(*pos, DF, FDocument);
        const auto opening = EntitiesOf(Record(), "Aussparung");
        ASSERT_EQ(opening.size(), 2u);
        EXPECT_EQ(opening[0].Kind, "poly");
        ExpectPoint(opening[0].Points[0], 60, 15);
        ASSERT_EQ(opening[1].Kind, "hatch");
        const auto& hatch = dynamic_cast<const THatch_&>(*opening[1].Entity);
        EXPECT_TRUE(hatch.SolidFill());
        EXPECT_EQ(opening[1].Colour, 256);
        // The hatch's contour closes on its first point.
        ASSERT_EQ(opening[1].Points.size(), c.band.size() + 1);
        ExpectPoint(opening[1].Points.back(), c.band[0].x, c.band[0].y);
        for (std::size_t i = 0; i < c.band.size(); ++i) {
            EXPECT_NEAR(opening[1].Points[i].x, c.band[i].x, 1e-9) << i;
            EXPECT_NEAR(opening[1].Points[i].y, c.band[i].y, 1e-9) << i;
        }
    }
}

TEST_F(DrawingPlan, OpeningLinesTouchTheOpeningFromTheColumnCentre) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    pos->FBeton->FAussparungen.NewRect({800, 0, 0}, 200, 200);
    pos->CalcSchnitte(TStahlpilzInfo{});
    Member()->BuildAussparungen_2DDraufsicht(*pos, DF, FDocument);
    Member()->BuildAussparungenLinien(*pos, DF);
    const auto drawing = Record();
    const auto* gap = Find(drawing, "Aussparung")[0];
    EXPECT_EQ(gap->SortOrder, 510);
    EXPECT_TRUE(gap->ShellFang);
    EXPECT_EQ(gap->Data, &pos->FBeton->FAussparungen[0]);
    ASSERT_EQ(gap->Entities.size(), 2u);
    EXPECT_EQ(gap->Entities[0].Kind, "poly");
    EXPECT_EQ(gap->Entities[1].Kind, "hatch");
    EXPECT_TRUE(dynamic_cast<const THatch_*>(gap->Entities[1].Entity)->SolidFill());
    const auto* lines = Find(drawing, "Aussparungslinien")[0];
    EXPECT_EQ(lines->SortOrder, 512);
    ASSERT_EQ(lines->Entities.size(), 2u);
    for (const auto& l : lines->Entities) {
        EXPECT_EQ(l.Layer, "Hilfslinien");
        ExpectPoint(l.Points[0], 0, 0);
        // Beyond the opening, out to the perimeter at 6 d (120 cm and more from the faces).
        EXPECT_GT(l.Points[1].x, 90);
    }
    // One line on each side of the opening, mirror images.
    EXPECT_NEAR(lines->Entities[0].Points[1].y, -lines->Entities[1].Points[1].y, 1e-6);
    EXPECT_GT(std::abs(lines->Entities[0].Points[1].y), 0.1);
    // In the result drawing the opening is not caught as a whole.
    Member(true)->BuildAussparungen_2DDraufsicht(*pos, DF, FDocument);
    EXPECT_FALSE(Find(Record(), "Aussparung")[1]->ShellFang);
}

TEST_F(DrawingPlan, InfluenceAreaIsCrossHatched) {
    const auto pos = MakePosition(bvEC2, 1200, 300, 200);
    Member()->BuildEinflussflaeche_2DDraufsicht(*pos, DF, FDocument);
    const auto drawing = Record();
    const auto* area = Find(drawing, "Einflussflaeche")[0];
    EXPECT_EQ(area->SortOrder, 501);
    ASSERT_EQ(area->Entities.size(), 1u);
    const auto* hatch = dynamic_cast<const THatch_*>(area->Entities[0].Entity);
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(area->Entities[0].Layer, "Statik");
    // The two end strips of the long column, one boundary each.
    EXPECT_EQ(hatch->PathListArray().size(), 2u);
    EXPECT_EQ(hatch->Name(), "_USER");
    ASSERT_EQ(hatch->PatternLineData().size(), 2u);
    for (const auto& line : hatch->PatternLineData()) {
        const double length = std::hypot(line.PatternLineOffset.x, line.PatternLineOffset.y);
        EXPECT_NEAR(length, 3.175, 1e-12);
        // At right angles to the lines.
        EXPECT_NEAR(line.PatternLineOffset.x * std::cos(line.PatternLineAngle) +
                        line.PatternLineOffset.y * std::sin(line.PatternLineAngle),
                    0, 1e-12);
    }
}

TEST_F(DrawingPlan, RailLabelIsEmptyOutsideEurope) {
    const auto pos = MakePosition(bvACI318_11_SI, 400, 400, 200);
    Member(true)->BuildBeschriftung_2DDraufsicht(*pos, DF);
    const auto drawing = Record();
    const auto* label = Find(drawing, "Schienenname")[0];
    EXPECT_EQ(label->SortOrder, 573);
    EXPECT_TRUE(label->Entities.empty());
}

}  // namespace
}  // namespace pzw::testing
