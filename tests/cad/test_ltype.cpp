// Line types: the standard table, the explosion of straight runs and paths into dashes, dots
// and gap texts, the state it restores, and the export of the patterns.
#include <gtest/gtest.h>

#include <sstream>

#include "cad/document.h"
#include "cad/text.h"
#include "fake_exchange.h"

namespace pzw {
namespace {

// An entity whose explosion geometry is given directly (paths of arcs, circles, polylines).
class TPathEntity : public TCAD_Entity {
  public:
    // The base class needs a type number, and the explosion geometry is the only part of this
    // entity that the tests vary.
    TPathEntity() : TCAD_Entity(12) {}
    TLTypeGeometry Geometry;
    // Hands out a copy of Geometry at the time of the call, so a test may still change the matrix
    // or the thickness edge after the entity has joined its list, as long as it does so before the
    // explosion.
    TLTypeGeometry LTypeGeometry() const override { return Geometry; }
    // The clone starts with empty geometry; the paths are not carried over.
    std::unique_ptr<TCAD_Entity> Clone() const override { return std::make_unique<TPathEntity>(); }
};

// Prints z only when it is not zero, which keeps flat expectations short. The stream's default of
// six significant digits also hides rounding noise, so a sum such as 0.1 + 0.2 reads 0.3.
std::string P(const TPoint3D& p) {
    std::ostringstream s;
    s << p.x << "," << p.y;
    if (p.z != 0) s << "," << p.z;
    return s.str();
}

// The pieces as "line a-b", "point p" and "text 'x' at p".
std::vector<std::string> Pieces(const TCAD_EntityList& aList) {
    std::vector<std::string> out;
    // Keeps the list's order, so the expectations also fix the sequence in which pieces are made.
    // An entity that is neither line, text nor point leaves no string; tests that need the exact
    // number of entities ask the list itself.
    for (int i = 0; i < aList.Count(); ++i) {
        const TCAD_Entity* e = aList.GetItem(i);
        if (auto* l = dynamic_cast<const TLine_*>(e)) out.push_back("line " + P(l->FP1) + "-" + P(l->FP2));
        // Text is asked for before point, so a piece that passed both casts would be reported
        // once, as text.
        if (auto* t = dynamic_cast<const TText_*>(e))
            out.push_back("text '" + t->TextStr() + "' at " + P(t->P1()));
        else if (auto* p = dynamic_cast<const TPoint_*>(e))
            out.push_back("point " + P(p->Fp1));
    }
    return out;
}

struct LineTypes : ::testing::Test {
    TCAD_Document doc;
    std::vector<std::string> messages;
    void SetUp() override {
        doc.New(true);
        // Set after New, so only messages raised by the test's own steps are collected.
        doc.OnMessage = [this](TCadMessageKind, const std::string& t) {
            messages.push_back(t);
            return false;
        };
    }
    TCAD_EntityList& List() { return *doc.CurrentConstruction->Entities(); }
    // The list takes ownership of the line; the returned reference lets a test set further
    // properties before exploding it.
    TLine_& Line(TPoint3D a, TPoint3D b, double aScale) {
        auto line = std::make_unique<TLine_>();
        line->FP1 = a;
        line->FP2 = b;
        line->SetLineTypeScale(aScale);
        return *static_cast<TLine_*>(List().AddEntity(std::move(line)));
    }
    // Each inner list is one path of its own, and the pattern starts anew for each. The kind must
    // be set to gkPaths so that the points are taken as paths.
    TPathEntity& Path(std::vector<TPointList> aPaths) {
        auto e = std::make_unique<TPathEntity>();
        e->Geometry.Kind = TLTypeGeometry::gkPaths;
        e->Geometry.Paths = std::move(aPaths);
        return *static_cast<TPathEntity*>(List().AddEntity(std::move(e)));
    }
    // Runs the named line type over the entity, with the entity's own piece list as the target,
    // and returns that list as text. The name must be in the table, since the lookup result is
    // used without a check. The list type is tested with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::vector<std::string> Explode(const std::string& aLineType, TCAD_Entity& aEntity) {
        doc.LTypes.GetLType_ByName(aLineType)->GetLTypePoints(aEntity, &aEntity.PrepareLTypeElist());
        EXPECT_EQ(aEntity.LTypeElist()->ListType(), eltLinetype);
        return Pieces(*aEntity.LTypeElist());
    }
};

using Strings = std::vector<std::string>;

TEST_F(LineTypes, StandardTable) {
    struct Row {
        const char* Name;
        const char* Description;
        // The pattern length is the sum of the dash lengths without their signs: 5 + 5 + 0 + 5 =
        // 15 for the dash-dotted line.
        double Pattern;
        // A positive value is a drawn dash, a negative one a gap and zero a dot.
        std::vector<double> Dashes;
    };
    const Row rows[] = {
        {"Continuous", "Solid __________", 0, {}},
        {"Dashed line", "Dashed line - - - - - ", 10, {5, -5}},
        {"Dotted line", "Dotted line . . . . . . .", 5, {-5, 0}},
        {"Dash-dotted line", "Dash-dotted line - . - . - . - ", 15, {5, -5, 0, -5}},
        {"Dash-dot-dotted line", "Dash-dot-dotted line - . . - . .", 20, {5, -5, 0, -5, 0, -5}},
    };
    ASSERT_EQ(doc.LTypes.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const TCAD_LType& lt = doc.LTypes.Items(i);
        EXPECT_EQ(lt.Name(), rows[i].Name);
        // In a fresh table the ID equals the position, which other tests here rely on when they
        // use 1 for the dashed line.
        EXPECT_EQ(lt.ID(), i);
        EXPECT_EQ(lt.Description, rows[i].Description);
        EXPECT_EQ(lt.Linestyle().PatternLength, rows[i].Pattern);
        EXPECT_EQ(lt.Linestyle().Flag73, rows[i].Dashes.size());
        EXPECT_EQ(lt.Linestyle().dashlength, rows[i].Dashes);
        // There is one complex element per dash entry, even though these patterns carry no texts.
        EXPECT_EQ(lt.Linestyle().complexelement.Count(), static_cast<int>(rows[i].Dashes.size()));
    }
    EXPECT_EQ(doc.CurrentLType, &doc.LTypes.Items(0));
    EXPECT_EQ(doc.LTypes.GetLType_ByName("Dashed line"), &doc.LTypes.Items(1));
    EXPECT_EQ(doc.LTypes.GetLType_ByHandle("3"), &doc.LTypes.Items(1));
    EXPECT_EQ(doc.LTypes.UniObjectID(), -3);
}

// Entry 0 is refused as such, entry 2 only because it has just been made current. Both refusals
// give the same message, while the unused entry 1 goes without one and leaves four.
TEST_F(LineTypes, ContinuousAndTheCurrentLineTypeCannotBeDeleted) {
    EXPECT_FALSE(doc.LTypes.Delete(0));
    doc.CurrentLType = &doc.LTypes.Items(2);
    EXPECT_FALSE(doc.LTypes.Delete(2));
    EXPECT_EQ(messages, (Strings{"Can not delete LType", "Can not delete LType"}));
    EXPECT_TRUE(doc.LTypes.Delete(1));
    EXPECT_EQ(doc.LTypes.Count(), 4);
}

struct StraightCase {
    const char* LineType;
    double Scale;
    Strings Expected;
};

TEST_F(LineTypes, StraightRunsOfTwelveUnits) {
    const StraightCase cases[] = {
        {"Dashed line", 1, {"line 0,0-5,0", "line 10,0-12,0"}},
        // 12 x 0.002 = 0.024 is not above 10 x 0.002 = 0.02 ... only from S = 0.002 downwards.
        {"Dashed line", 0.002, {"line 0,0-12,0"}},
        {"Dotted line", 1, {"point 5,0", "point 10,0"}},
        {"Dash-dotted line", 1, {"line 0,0-5,0", "point 10,0"}},
        {"Dash-dot-dotted line", 0.5, {"line 0,0-2.5,0", "point 5,0", "point 7.5,0", "line 10,0-12,0"}},
        {"Continuous", 1, {"line 0,0-12,0"}},
    };
    // The scale multiplies every entry. For the dash-dot-dotted line at 0.5 the steps are 2.5: a
    // dash to 2.5, a gap to 5, a dot, a gap to 7.5, a dot, a gap to 10, and a last dash that would
    // reach 12.5 but is cut at 12.
    for (const auto& c : cases) {
        TLine_& line = Line({0, 0, 0}, {12, 0, 0}, c.Scale);
        EXPECT_EQ(Explode(c.LineType, line), c.Expected) << c.LineType << " at " << c.Scale;
    }
}

TEST_F(LineTypes, AScaleOf0004IsStillCut) {
    // 12 x 0.002 = 0.024 > 10 x 0.004 = 0.04 is false: dashes of 0.02 with gaps of 0.02.
    TLine_& line = Line({0, 0, 0}, {12, 0, 0}, 0.004);
    const Strings pieces = Explode("Dashed line", line);
    // One pattern is 0.02 + 0.02 = 0.04 long, so 12 units hold 300 dashes. The lower bound leaves
    // room for a leftover piece caused by rounding at the end.
    ASSERT_GE(pieces.size(), 300u);
    EXPECT_EQ(pieces[0], "line 0,0-0.02,0");
    EXPECT_EQ(pieces[1], "line 0.04,0-0.06,0");
    const TCAD_EntityList& list = *line.LTypeElist();
    for (int i = 0; i < list.Count(); ++i) {
        const auto* l = dynamic_cast<const TLine_*>(list.GetItem(i));
        ASSERT_NE(l, nullptr);
        // The dash length gets a tolerance because positions add up rounding errors; the line's
        // end below gets none, since no piece may pass it.
        EXPECT_LE((l->FP2 - l->FP1).VectorLength(), 0.02 + 1e-9);
        EXPECT_LE(l->FP2.x, 12.0);
    }
}

// The factors multiply to 0.5 x 2 = 1, so the pieces are those of scale 1.
TEST_F(LineTypes, GlobalScaleMultipliesTheEntityScale) {
    doc.Globals.SetLTScale(0.5);
    TLine_& line = Line({0, 0, 0}, {12, 0, 0}, 2);
    EXPECT_EQ(Explode("Dashed line", line), (Strings{"line 0,0-5,0", "line 10,0-12,0"}));
}

// Ends 1e-11 apart count as the same point. The piece list still exists, it is just empty.
TEST_F(LineTypes, CoincidingEndsGiveNoPieces) {
    TLine_& line = Line({1, 1, 0}, {1 + 1e-11, 1, 0}, 1);
    EXPECT_TRUE(Explode("Dashed line", line).empty());
}

TEST_F(LineTypes, PiecesTakeWidthVisibilityAndTheEntitysLayer) {
    TCAD_Layer* layer = doc.Layers.NewLayer("Achsen");
    TLine_& line = Line({0, 0, 0}, {12, 0, 0}, 1);
    line.SetLayerID(layer->ID());
    line.SetLineWidth(3);
    line.SetVisibility(false);
    line.SetColIndex(5);
    Explode("Dash-dotted line", line);
    const TCAD_EntityList& pieces = *line.LTypeElist();
    // Twelve units of this pattern hold one dash from 0 to 5 and one dot at 10, so both kinds of
    // piece are checked in the loop.
    ASSERT_EQ(pieces.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TCAD_Entity& p = *pieces.GetItem(i);
        EXPECT_EQ(p.LineWidth(), 3);  // the dot of a line too
        EXPECT_FALSE(p.Visibility());
        EXPECT_EQ(p.LayerID(), layer->ID());
        EXPECT_EQ(p.LineTypeID(), 0);  // pieces are solid
        EXPECT_EQ(p.ColIndex(), 5);
        // The scale is already in the length of the pieces and must not be applied a second time.
        EXPECT_EQ(p.LineTypeScale(), 1);
    }
    EXPECT_EQ(doc.CurrentLayer, &doc.Layers.Items(0));
    EXPECT_EQ(doc.CurrentLType, &doc.LTypes.Items(0));
    EXPECT_EQ(doc.CurrentColIndex, 5);  // stays the entity's colour
}

TEST_F(LineTypes, FailedExplosionRestoresLineTypeAndLayer) {
    TCAD_Layer* current = doc.Layers.NewLayer("Current");
    // The current layer and line type differ from the defaults, so falling back to the defaults
    // instead of restoring the earlier values would fail the test.
    doc.CurrentLayer = current;
    doc.CurrentLType = &doc.LTypes.Items(3);
    TLine_& line = Line({0, 0, 0}, {12, 0, 0}, 1);
    line.SetLayerID(99);  // no such layer
    EXPECT_THROW(Explode("Dashed line", line), std::out_of_range);
    EXPECT_EQ(doc.CurrentLayer, current);
    EXPECT_EQ(doc.CurrentLType, &doc.LTypes.Items(3));
}

TEST_F(LineTypes, PatternThatDoesNotAdvanceEnds) {
    TCAD_LType* lt = doc.LTypes.NewLType("Broken");
    lt->Linestyle().PatternLength = 10;
    lt->Linestyle().Flag73 = 2;
    // Two zero entries never move the position forward, so the end of the line is never reached;
    // the explosion has to stop by its own limit.
    lt->Linestyle().dashlength = {0, 0};
    TLine_& line = Line({0, 0, 0}, {12, 0, 0}, 1);
    const Strings pieces = Explode("Broken", line);
    EXPECT_FALSE(pieces.empty());
    EXPECT_LE(pieces.size(), 501u * 3);
}

TEST_F(LineTypes, ADashIsCarriedAcrossPathSegments) {
    // Segments of 3 and 9: the first dash covers the 3 and the first 2 of the next segment;
    // the dash index advances only when the dash is complete.
    TPathEntity& e = Path({{{0, 0, 0}, {3, 0, 0}, {3, 9, 0}}});
    // After the dash ends at y = 2 the gap of 5 runs to y = 7, and the next dash, due to end at
    // 12, is cut at the path's end at 9.
    EXPECT_EQ(Explode("Dashed line", e), (Strings{"line 0,0-3,0", "line 3,0-3,2", "line 3,7-3,9"}));
}

TEST_F(LineTypes, EveryPathStartsWithTheFirstDash) {
    // The first path uses only 3 of its dash. The second does not take up the remaining 2 but
    // begins with a full dash of 5, and its gap then runs past the end at 8.
    TPathEntity& e = Path({{{0, 0, 0}, {3, 0, 0}}, {{0, 5, 0}, {8, 5, 0}}});
    EXPECT_EQ(Explode("Dashed line", e), (Strings{"line 0,0-3,0", "line 0,5-5,5"}));
}

TEST_F(LineTypes, PathPointsAreMappedToTheWorld) {
    TPathEntity& e = Path({{{0, 0, 0}, {12, 0, 0}}});
    // The shift of 100 applies to the finished positions: the pieces 0 to 5 and 10 to 12 come out
    // at 100 to 105 and 110 to 112.
    e.Geometry.OCS_WCS = TMatrixUtils::TranslateMatrix(TPoint3D{100, 0, 0});
    EXPECT_EQ(Explode("Dashed line", e), (Strings{"line 100,0-105,0", "line 110,0-112,0"}));
}

TEST_F(LineTypes, ThicknessEdgesStandAtTheEndsOfTheBottomPieces) {
    // The bottom and the top outline are separate paths. The edges follow after all path pieces,
    // one at each end of a bottom piece (x = 0, 5, 10 and 12); the top pieces add none of their
    // own.
    TPathEntity& e = Path({{{0, 0, 0}, {12, 0, 0}}, {{0, 0, 3}, {12, 0, 3}}});
    e.Geometry.ThicknessEdge = TPoint3D{0, 0, 3};
    EXPECT_EQ(Explode("Dashed line", e),
              (Strings{"line 0,0-5,0", "line 10,0-12,0", "line 0,0,3-5,0,3", "line 10,0,3-12,0,3",
                       "line 0,0-0,0,3", "line 5,0-5,0,3", "line 10,0-10,0,3", "line 12,0-12,0,3"}));
}

TEST_F(LineTypes, GapTextsAreRotatedScaledAndPlacedAfterTheGap) {
    TCAD_Style* style = doc.Styles.NewStyle("LT");
    style->SetHandle("2F");
    style->FHeight = 2.5;
    TCAD_LType* lt = doc.LTypes.NewLType("Gas");
    lt->Linestyle().PatternLength = 15;
    lt->Linestyle().Flag73 = 2;
    lt->Linestyle().dashlength = {10, -5};
    // Elements pair with dash entries by position: this untouched one belongs to the dash of 10,
    // the next one to the gap of -5.
    lt->Linestyle().complexelement.NewItem();
    TComplexLineType& el = lt->Linestyle().complexelement.NewItem();
    el.Flag74 = 2;
    el.Flag9 = "GAS";
    el.Flag44 = 0.5;
    el.Flag45 = -1;
    el.Flag46 = 2;
    // Names the text style by its handle, which must match the one set above; the style's height
    // of 2.5 is the base for the text height.
    el.Flag340 = "2F";
    // A line along +y: the text turns by 90 degrees, the offset (0.5, -1) with it to (1, 0.5).
    // The second gap ends exactly at the line's end, so the next dash begins there and is cut to
    // nothing.
    TLine_& line = Line({0, 0, 0}, {0, 30, 0}, 1);
    EXPECT_EQ(Explode("Gas", line),
              (Strings{"line 0,0-0,10", "text 'GAS' at 1,15.5", "line 0,15-0,25", "line 0,30-0,30"}));
    const auto* text = dynamic_cast<const TText_*>(line.LTypeElist()->GetItem(1));
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->Angle(), 90);
    // Flag46 enlarges the text only; the offset (0.5, -1) is turned but not doubled.
    EXPECT_DOUBLE_EQ(text->TextHeight(), 2.5 * 2);
    EXPECT_EQ(text->TextStyle(), "");  // the last gap has no room left beyond it: no text there
}

TEST_F(LineTypes, LineTypeUse) {
    TLine_& line = Line({0, 0, 0}, {1, 0, 0}, 1);
    line.SetLineTypeID(1);
    EXPECT_TRUE(doc.LTypes.Items(1).IsLTypeUsed());
    EXPECT_FALSE(doc.LTypes.Items(2).IsLTypeUsed());
    TCAD_LType plain("Plain", &doc.LTypes);
    // No entity uses ID 3 here, so the answer comes from the missing handle and the low ID alone.
    plain.SetID(3);  // no handle and an ID below 5
    EXPECT_TRUE(plain.IsLTypeUsed());
}

TEST_F(LineTypes, PatternsWrittenToTheExchangeDrawing) {
    test::TFakeExchange x;
    test::TFakeLineTypes types(x);
    // The continuous line type writes nothing at all, so the log below starts with the dashed one.
    doc.LTypes.Items(0).SaveToDXF(types);
    EXPECT_TRUE(x.Log.empty());
    doc.LTypes.Items(1).SaveToDXF(types);
    const std::string n = "LineType[Dashed line]";
    // Four calls describe the line type, then each dash entry gets six in a fixed order: length,
    // text, scale, shape number, rotation and offset.
    EXPECT_EQ(
        x.Log,
        (Strings{"LineTypes.Add(Dashed line)", n + ".SetDescription(Dashed line - - - - - )",
                 n + ".SetPatternLength(10)", n + ".SetNumDashes(2)", n + ".SetDashLengthAt(0,5)",
                 n + ".SetTextAt(0,'')", n + ".SetShapeScaleAt(0,0)", n + ".SetShapeNumberAt(0,0)",
                 n + ".SetShapeRotationAt(0,0)", n + ".SetShapeOffsetAt(0,0,0)", n + ".SetDashLengthAt(1,-5)",
                 n + ".SetTextAt(1,'')", n + ".SetShapeScaleAt(1,0)", n + ".SetShapeNumberAt(1,0)",
                 n + ".SetShapeRotationAt(1,0)", n + ".SetShapeOffsetAt(1,0,0)"}));
    test::TFakeExchange failing;
    failing.FailAt = 4;
    test::TFakeLineTypes broken(failing);
    // A failure inside the exchange must reach the caller of the table's export rather than be
    // swallowed.
    EXPECT_THROW(doc.LTypes.SaveToDXF(broken), TCadExchangeError);
}

}  // namespace
}  // namespace pzw
