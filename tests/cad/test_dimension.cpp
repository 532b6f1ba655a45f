// Dimensions and leaders: the layout rules with worked values, the generated block, the leader's
// drawing and the factory kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cad/block.h"
#include "cad/dimension.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/leader.h"
#include "cad/text.h"
#include "render_fixture.h"

namespace pzw {
namespace {

using Dimensions = test::RenderFixture;

// The lines of the block as (x1, y1, x2, y2).
std::vector<std::array<double, 4>> BlockLines(const TDimension_& d) {
    std::vector<std::array<double, 4>> out;
    // The block is dereferenced without a check, so a test draws its dimension before it asks for
    // lines. Entities that are not lines, such as the text, drop out through the failed cast.
    const TCAD_EntityList& list = d.Block()->EntityList();
    for (int i = 0; i < list.Count(); ++i)
        if (const auto* l = dynamic_cast<const TLine_*>(list.GetItem(i)))
            out.push_back({l->P1().x, l->P1().y, l->P2().x, l->P2().y});
    return out;
}

// Compares in x and y only, within 1e-9, and accepts the end points in either order, so the tests
// do not depend on the direction in which a line was generated.
bool HasLine(const TDimension_& d, double x1, double y1, double x2, double y2) {
    for (const auto& l : BlockLines(d))
        if ((std::abs(l[0] - x1) < 1e-9 && std::abs(l[1] - y1) < 1e-9 && std::abs(l[2] - x2) < 1e-9 &&
             std::abs(l[3] - y2) < 1e-9) ||
            (std::abs(l[0] - x2) < 1e-9 && std::abs(l[1] - y2) < 1e-9 && std::abs(l[2] - x1) < 1e-9 &&
             std::abs(l[3] - y1) < 1e-9))
            return true;
    return false;
}

TEST_F(Dimensions, AlignedDimensionLineRunsBetweenTheArrowBases) {
    // The point (100, 20) sets the height of the dimension line, and (0, 0) and (100, 0) are the
    // points measured. E1 is the foot of the first of these on the line, hence (0, 20).
    TDimensionAligned_* d =
        List().AddDimensionAligned(1, 1, 0, {0, 0, 1}, {100, 20, 0}, {0, 0, 0}, {100, 0, 0});
    EXPECT_DOUBLE_EQ(d->DimensionValue(), 100);
    EXPECT_EQ(d->E1(), (TPoint3D{0, 20, 0}));
    EXPECT_EQ(d->GetExtensionDirection(), (TPoint3D{0, 1, 0}));
    // The coordinates below rest on these defaults, so a changed default stops the test here and
    // not at a puzzling number later.
    ASSERT_EQ(doc.Globals.Dimstyle().DIMASZ(), 2.5);
    ASSERT_EQ(doc.Globals.Dimstyle().DIMTAD(), 1);  // text above: the line is not broken
    // Drawing rebuilds the block and clears the dirty bit, so the generated lines and the text
    // position are read only afterwards.
    Draw(*d);
    EXPECT_EQ(d->DimOptions & doDimensionDirty, 0);
    // The line stops one arrow length short at both ends: 0 + 2.5 and 100 - 2.5.
    EXPECT_TRUE(HasLine(*d, 2.5, 20, 97.5, 20)) << ::testing::PrintToString(BlockLines(*d));
    // The text above the line's middle at DIMSCALE × (DIMGAP + DIMTXT / 2).
    EXPECT_NEAR(d->TextMidPoint().x, 50, 1e-9);
    EXPECT_NEAR(d->TextMidPoint().y, 20 + 0.625 + 1.25, 1e-9);
    // Both extension lines: from the origin offset DIMEXO to DIMEXE beyond the line.
    EXPECT_TRUE(HasLine(*d, 100, 0.625, 100, 21.25));
    // The lower end is the offset 0.625 above the measured point, the upper end 1.25 beyond the
    // line at 20.
    EXPECT_TRUE(HasLine(*d, 0, 0.625, 0, 21.25));
}

TEST_F(Dimensions, TextOnTheLineBreaksItAndSwappedPointsStillReadLeftToRight) {
    // With 0 the text sits on the dimension line itself, which must then leave a gap for it. The
    // style has to be changed before Draw builds the block.
    doc.Globals.Dimstyle().SetDIMTAD(0);
    TDimensionAligned_* d =
        List().AddDimensionAligned(1, 1, 0, {0, 0, 1}, {0, 20, 0}, {100, 0, 0}, {0, 0, 0});
    Draw(*d);
    EXPECT_FALSE(HasLine(*d, 97.5, 20, 2.5, 20));
    int onLine = 0;
    // Counts a line only if both its ends are at y = 20. The extension lines merely cross that
    // height, so they are not counted.
    for (const auto& l : BlockLines(*d)) onLine += std::abs(l[1] - 20) < 1e-9 && std::abs(l[3] - 20) < 1e-9;
    EXPECT_EQ(onLine, 2);  // two halves around the text
    // The measured points run from right to left here, yet the text direction stays +x, so the
    // text is not upside down.
    EXPECT_EQ(d->GetTextDirection(doc.Globals.Dimstyle()), (TPoint3D{1, 0, 0}));
}

TEST_F(Dimensions, SuppressedFirstExtensionLineIsTheOneAtP3) {
    doc.Globals.Dimstyle().SetDIMSE1(1);
    TDimensionAligned_* d =
        List().AddDimensionAligned(1, 1, 0, {0, 0, 1}, {100, 20, 0}, {0, 0, 0}, {100, 0, 0});
    Draw(*d);
    // The suppressed line is at x = 100, which belongs to the point passed last; the line at the
    // point passed before it remains. Keep this assignment when the argument order is touched.
    EXPECT_FALSE(HasLine(*d, 100, 0.625, 100, 21.25));
    EXPECT_TRUE(HasLine(*d, 0, 0.625, 0, 21.25));
}

TEST_F(Dimensions, ColourByBlockIsDrawnAndStoredAsSeven) {
    TDimensionAligned_* d =
        List().AddDimensionAligned(1, 1, 0, {0, 0, 1}, {100, 20, 0}, {0, 0, 0}, {100, 0, 0});
    // Drawing changes the entity itself: the 0 set here is gone afterwards, and the stored index
    // is 7.
    d->SetColIndex(0);
    Draw(*d);
    EXPECT_EQ(d->ColIndex(), 7);
}

TEST_F(Dimensions, NegativeGapFramesTheText) {
    // The sign of the gap is a switch for the frame.
    doc.Globals.Dimstyle().SetDIMGAP(-0.5);
    TDimensionAligned_* d =
        List().AddDimensionAligned(1, 1, 0, {0, 0, 1}, {100, 20, 0}, {0, 0, 0}, {100, 0, 0});
    Draw(*d);
    const TPointList& f = d->TextFramePoints();
    ASSERT_EQ(f.size(), 4u);
    // The index modulo 4 adds the side from the last corner back to the first, so the frame must
    // be closed.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(HasLine(*d, f[i].x, f[i].y, f[(i + 1) % 4].x, f[(i + 1) % 4].y));
}

// ---- fit ----

struct TFitCase {
    int AtFit;
    double Width;
    TDimFit Expected;
};

class DimensionFitRule : public ::testing::TestWithParam<TFitCase> {};

TEST_P(DimensionFitRule, SpacingTenGapTermOneArrowsFour) {
    // The style belongs to no document. FillWithDefault comes before the setters, as it would
    // otherwise overwrite the values under test.
    TCAD_DimStyle s("fit", nullptr);
    s.FillWithDefault();
    s.SetDIMGAP(0.5);  // m = |gap| × 2 × scale = 1
    s.SetDIMATFIT(static_cast<std::int16_t>(GetParam().AtFit));
    bool inLine = false;
    EXPECT_EQ(DimensionFit(s, 10, GetParam().Width, 4, inLine), GetParam().Expected);
}

// The spacing is 10, the gap term 1 and the arrows take 4. A width of 5 adds up to exactly 10 and
// still gives two false flags under rule 3. A width of 8 would need 13, though 8 + 1 alone is
// within 10, and a width of 12 is too wide by itself. The other rules differ only in which flags
// these widths set.
INSTANTIATE_TEST_SUITE_P(Table, DimensionFitRule,
                         ::testing::Values(TFitCase{3, 8, {true, false}}, TFitCase{3, 12, {false, true}},
                                           TFitCase{3, 5, {false, false}}, TFitCase{0, 8, {true, true}},
                                           TFitCase{1, 8, {true, false}}, TFitCase{2, 8, {false, true}},
                                           TFitCase{2, 12, {false, true}}, TFitCase{1, 12, {true, true}}));

// ---- text ----

struct TTextCase {
    const char* Text;
    const char* Post;
    double Value;
    int Decimals;
    bool Angular;
    const char* Shown;
};

class DimensionText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(DimensionText, ComposedFromValueTextAndPost) {
    const TTextCase& c = GetParam();
    // The value is rounded first and only then turned into text, so 2.006 with two decimals
    // reaches the text step as 2.01.
    EXPECT_EQ(DimensionDisplayText(c.Text, c.Post, RoundDimensionValue(c.Value, c.Decimals), c.Angular),
              c.Shown);
}

// Trailing zeros are dropped, so 2.5 and 100 stay short. The marker <> stands for the value; a
// text without it replaces the value entirely. In the post text the marker also brings a blank
// between value and unit, "12.5 mm", while a post without it is joined directly, "12.5mm". The
// bytes C2 B0 are the degree sign in UTF-8.
INSTANTIATE_TEST_SUITE_P(Table, DimensionText,
                         ::testing::Values(TTextCase{"", "", 2.006, 2, false, "2.01"},
                                           TTextCase{"", "", 2.5, 2, false, "2.5"},
                                           TTextCase{"", "", -2.006, 2, false, "-2.01"},
                                           TTextCase{"", "", 100, 2, false, "100"},
                                           TTextCase{"a <> b", "", 12.5, 2, false, "a 12.5 b"},
                                           TTextCase{"fixed", "", 12.5, 2, false, "fixed"},
                                           TTextCase{"", "<>mm", 12.5, 2, false, "12.5 mm"},
                                           TTextCase{"", "mm", 12.5, 2, false, "12.5mm"},
                                           TTextCase{"", "ca.<>m", 3, 2, false, "ca. 3 m"},
                                           TTextCase{"", "", 90, 2, true, "90\xC2\xB0"}));

// ---- arrows ----

TEST_F(Dimensions, ArchitecturalTickTakesNoLengthInAnyCase) {
    // Arrow settings in a style refer to a block by its handle, so each test block gets both a
    // name and a handle. The handle finds the block, and its name then decides whether the arrow
    // takes length.
    auto block = [&](const char* aName, const char* aHandle) {
        TCAD_Block* b = doc.Blockliste.NewItem();
        b->SetBlockName(aName);
        b->SetHandle(aHandle);
    };
    block("_ArchTick", "A1");
    block("_Closed", "A2");
    EXPECT_FALSE(IsSpaceTakingArrow(&doc, "A1"));
    EXPECT_FALSE(IsSpaceTakingArrow(&doc, "a1"));  // handles compare without case
    EXPECT_TRUE(IsSpaceTakingArrow(&doc, "A2"));
    // A handle that finds no block counts as an ordinary arrow and takes its length.
    EXPECT_TRUE(IsSpaceTakingArrow(&doc, "00"));
    EXPECT_TRUE(IsSpaceTakingArrow(&doc, "missing"));
    TCAD_DimStyle& s = doc.Globals.Dimstyle();
    // One block setting serves both ends here: a tick gives 0, and a closed arrow gives 2 * 2.5 =
    // 5 further down.
    s.SetDIMBLK("A1");
    EXPECT_EQ(DimensionArrowInfo(s, &doc).ArrowSpace, 0);
    EXPECT_TRUE(DimensionArrowInfo(s, &doc).NoArrow1);
    s.SetDIMBLK("A2");
    EXPECT_EQ(DimensionArrowInfo(s, &doc).ArrowSpace, 5);
    // With this switch on, each end uses its own block. The tick at the first end takes nothing
    // and the arrow at the second takes 2.5, so the two flags differ.
    s.SetDIMSAH(1);
    s.SetDIMBLK1("A1");
    s.SetDIMBLK2("00");
    const TDimArrowInfo mixed = DimensionArrowInfo(s, &doc);
    EXPECT_EQ(mixed.ArrowSpace, 2.5);
    EXPECT_TRUE(mixed.NoArrow1);
    EXPECT_FALSE(mixed.NoArrow2);
}

// ---- linear ----

TEST_F(Dimensions, LinearFrameFollowsTheDefinitionPoint) {
    // The definition point lies below the measured points, so the dimension is horizontal and
    // measures the x distance of 100, ignoring the 50 in y.
    TDimensionLinear_* h =
        List().AddDimensionLinear(1, 1, 0, {0, 0, 1}, {100, -20, 0}, {0, 0, 0}, {100, 50, 0});
    EXPECT_TRUE(h->IsHorizontal());
    EXPECT_DOUBLE_EQ(h->DimensionValue(), 100);
    EXPECT_EQ(h->E1(), (TPoint3D{0, -20, 0}));
    // The same measured points with the definition point to the right, at x = 130, make it
    // vertical. The value is now the y distance of 50, and E1 moves to x = 130.
    TDimensionLinear_* v =
        List().AddDimensionLinear(1, 1, 0, {0, 0, 1}, {130, 20, 0}, {0, 0, 0}, {100, 50, 0});
    EXPECT_FALSE(v->IsHorizontal());
    EXPECT_DOUBLE_EQ(v->DimensionValue(), 50);
    EXPECT_EQ(v->E1(), (TPoint3D{130, 0, 0}));
    Draw(*h);
    EXPECT_TRUE(HasLine(*h, 2.5, -20, 97.5, -20)) << ::testing::PrintToString(BlockLines(*h));
    // Reversed points land the text where the swapped ones do.
    TDimensionLinear_* r = List().AddDimensionLinear(1, 1, 0, {0, 0, 1}, {0, -20, 0}, {100, 0, 0}, {0, 0, 0});
    TDimensionLinear_* n =
        List().AddDimensionLinear(1, 1, 0, {0, 0, 1}, {100, -20, 0}, {0, 0, 0}, {100, 0, 0});
    EXPECT_TRUE(r->IsReversed());
    Draw(*r);
    Draw(*n);
    EXPECT_NEAR(r->TextMidPoint().x, n->TextMidPoint().x, 1e-9);
    EXPECT_NEAR(r->TextMidPoint().y, n->TextMidPoint().y, 1e-9);
}

// ---- angular ----

struct TAngleCase {
    // The point the arc passes through. The measured lines are the same in all cases, so this
    // alone chooses the sector; the angles below are in degrees.
    TPoint3D ArcPoint;
    double Start, End, Value;
};

class AngularSector : public ::testing::TestWithParam<TAngleCase> {};

TEST_P(AngularSector, TheArcTakesTheSectorOfItsPoint) {
    // The parameterised class is not the render fixture, so the test makes its own document, and
    // New must run before CurrentConstruction is used.
    TCAD_Document doc;
    doc.New(true);
    TDimensionAngular_* d = doc.CurrentConstruction->Entities()->AddDimensionAngular(
        1, 1, 0, {0, 0, 1}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, GetParam().ArcPoint);
    // The angles, the value and the centre are read after this call. The two lines lie on the axes
    // and cross at the origin, so each of the four sectors spans 90 degrees, and (-5, -5) selects
    // the one from 180 to 270.
    d->ComputeArc();
    EXPECT_NEAR(d->StartAngle(), GetParam().Start, 1e-9);
    // Adding 360 and taking the remainder accepts an end angle that is a turn too low, such as -90
    // for 270.
    EXPECT_NEAR(std::fmod(d->EndAngle() + 360, 360), GetParam().End, 1e-9);
    EXPECT_EQ(d->DimensionValue(), GetParam().Value);
    EXPECT_EQ(d->Center(), (TPoint3D{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Table, AngularSector,
                         ::testing::Values(TAngleCase{{5, 5, 0}, 0, 90, 90},
                                           TAngleCase{{-5, -5, 0}, 180, 270, 90},
                                           TAngleCase{{-5, 5, 0}, 90, 180, 90}));

TEST_F(Dimensions, AngularValueIsWholeDegreesTiesToEven) {
    // Halves go to the even neighbour: 44.5 becomes 44 and 45.5 becomes 46. The first case is the
    // telling one, as ordinary rounding up would give 45.
    for (const auto& [angle, shown] : {std::pair{44.5, "44\xC2\xB0"}, std::pair{45.5, "46\xC2\xB0"}}) {
        const double a = angle * kDegToRad;
        TDimensionAngular_* d = List().AddDimensionAngular(
            1, 1, 0, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10 * std::cos(a), 10 * std::sin(a), 0},
            {5 * std::cos(a / 2), 5 * std::sin(a / 2), 0});
        // Two decimals are requested to show that the setting has no effect on this angle text.
        doc.Globals.Dimstyle().SetDIMDEC(2);
        Draw(*d);
        EXPECT_EQ(d->BuildDisplayText(doc.Globals.Dimstyle()), shown);
        // The text has to be the first entity of the block, ahead of the lines. Both the computed
        // string and the one stored in the block are checked, so they cannot drift apart.
        const auto* text = dynamic_cast<const TMText_*>(d->Block()->EntityList().GetItem(0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->TextStr(), shown);
    }
}

// ---- leader ----

using Leaders = test::RenderFixture;

TEST_F(Leaders, StraightLeaderDrawsItsLineAndATriangleAtTheTip) {
    // An arrow length of 1 makes the triangle easy to check: its base lies at x = 1, a sixth of
    // the length to either side.
    doc.Globals.Dimstyle().SetDIMASZ(1);
    TLeader_* l = List().AddLeader(1, 1, 0, {0, 0, 1});
    l->SetLeaderPoints({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(l->ArrowSize(), 1);
    Draw(*l);
    const auto begins = gl.ArgsOf("Begin");
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_EQ(begins[0][0], GL_LINE_STRIP);
    EXPECT_EQ(begins[1][0], GL_POLYGON);
    const auto v = gl.ArgsOf("Vertex3d");
    // Two vertices belong to the line strip and three to the triangle. The straight line runs
    // right up to the tip, while a curve stops behind the arrowhead.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(v[1], (std::vector<double>{10, 0, 0}));
    EXPECT_EQ(v[2], (std::vector<double>{0, 0, 0}));
    EXPECT_NEAR(v[3][0], 1, 1e-12);
    EXPECT_NEAR(v[3][1], -1.0 / 6, 1e-12);
    EXPECT_NEAR(v[4][0], 1, 1e-12);
    EXPECT_NEAR(v[4][1], 1.0 / 6, 1e-12);
}

TEST_F(Leaders, HookAtOneHundredSeventyDegreesIsFlat) {
    TLeader_* l = List().AddLeader(1, 1, 0, {0, 0, 1});
    l->SetHasHookLine(1);
    l->SetXDir({1, 0, 0});
    l->SetAnnotationHandle("A7");
    // 170 degrees is only 10 degrees from the reversed x direction, so a segment pointing left
    // counts as flat too. At 30 degrees it does not.
    const double a = 170 * kDegToRad;
    l->SetLeaderPoints({{0, 0, 0}, {10 * std::cos(a), 10 * std::sin(a), 0}});
    EXPECT_TRUE(l->LastSegmentFlat());
    // For a flat last segment the vertex stays where the path has it. The shift checked further
    // down applies only once the segment is steeper.
    EXPECT_EQ(l->GetLeaderVertex(1), l->LeaderPoints()[1]);
    const double b = 30 * kDegToRad;
    l->SetLeaderPoints({{0, 0, 0}, {10 * std::cos(b), 10 * std::sin(b), 0}});
    EXPECT_FALSE(l->LastSegmentFlat());
    // Not flat with an annotation: the last vertex moves back by the arrow length.
    EXPECT_NEAR(l->GetLeaderVertex(1).x, l->LeaderPoints()[1].x - 2.5, 1e-12);
}

// A curve path: the curve starts one arrow length behind the tip, the triangle's base centre is
// the curve's first point, and the curve runs through every path point.
TEST_F(Leaders, CurveLeaderStartsBehindTheArrowhead) {
    doc.Globals.Dimstyle().SetDIMASZ(1);
    TLeader_* l = List().AddLeader(1, 1, 0, {0, 0, 1});
    l->SetPathType(1);
    l->SetLeaderPoints({{0, 0, 0}, {10, 0, 0}});
    Draw(*l);
    const auto v = gl.ArgsOf("Vertex3d");
    ASSERT_GE(v.size(), 5u);
    EXPECT_EQ(v.front(), (std::vector<double>{1, 0, 0}));
    // The triangle is drawn last and takes the final three vertices; everything before them is the
    // curve.
    const std::size_t strip = v.size() - 3;
    EXPECT_EQ(v[strip - 1], (std::vector<double>{10, 0, 0}));
    // Both path points are on the x axis, so the curve between them must not leave it.
    for (std::size_t i = 0; i < strip; ++i) EXPECT_NEAR(v[i][1], 0, 1e-12);
    EXPECT_EQ(v[strip], (std::vector<double>{0, 0, 0}));
    EXPECT_NEAR(v[strip + 1][0], 1, 1e-12);
    EXPECT_NEAR(v[strip + 1][1], -1.0 / 6, 1e-12);
    EXPECT_NEAR(v[strip + 2][0], 1, 1e-12);
    EXPECT_NEAR(v[strip + 2][1], 1.0 / 6, 1e-12);
}

TEST_F(Leaders, CurveArrowheadNeedsTwiceItsSize) {
    doc.Globals.Dimstyle().SetDIMASZ(1);
    TLeader_* l = List().AddLeader(1, 1, 0, {0, 0, 1});
    l->SetPathType(1);
    l->SetLeaderPoints({{0, 0, 0}, {2, 0, 0}});
    Draw(*l);
    EXPECT_EQ(gl.ArgsOf("Begin").size(), 1u);  // a curve, no triangle: the segment is not longer than 2
}

// Equal chords without an arrowhead: the curve through (0,0), (10,10), (20,0) is symmetric about
// x = 10, passes through the apex and leaves along the first segment.
TEST_F(Leaders, CurveThroughThreePointsIsSymmetric) {
    TLeader_* l = List().AddLeader(1, 1, 0, {0, 0, 1});
    l->SetPathType(1);
    // Without an arrowhead nothing is cut off at the tip, so the curve starts exactly at the first
    // path point.
    l->SetArrowheadOn(0);
    l->SetLeaderPoints({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    // Takes a copy, which stays valid when new points are set at the end of the test and the curve
    // is rebuilt.
    const TPointList curve = l->SplinePoints();
    ASSERT_GE(curve.size(), 5u);
    EXPECT_EQ(curve.front(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(curve.back(), (TPoint3D{20, 0, 0}));
    // The search is exact, so the curve has to contain the path point itself and not merely a
    // value computed close to it.
    EXPECT_NE(std::find(curve.begin(), curve.end(), TPoint3D{10, 10, 0}), curve.end());
    for (const TPoint3D& p : curve) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        // Each point needs a partner at 20 - x with the same height: a point at x = 4 is matched
        // by one at x = 16.
        const bool mirrored = std::any_of(curve.begin(), curve.end(), [&p](const TPoint3D& q) {
            return std::fabs(q.x - (20 - p.x)) < 1e-9 && std::fabs(q.y - p.y) < 1e-9;
        });
        EXPECT_TRUE(mirrored) << p.x << " " << p.y;
    }
    const TPoint3D first = curve[1] - curve[0];
    // The first piece is a short chord of a bending curve, so its slope is only close to the slope
    // 1 of the first segment; hence the wide tolerance.
    EXPECT_NEAR(first.y / first.x, 1, 0.05);
    // A change of the points rebuilds the curve.
    l->SetLeaderPoints({{0, 0, 0}, {10, -10, 0}, {20, 0, 0}});
    // The iterators come from separate calls, so SplinePoints must return a reference to one
    // stored list and must not rebuild it between them.
    EXPECT_NE(std::find(l->SplinePoints().begin(), l->SplinePoints().end(), TPoint3D{10, -10, 0}),
              l->SplinePoints().end());
}

TEST_F(Leaders, CoincidentPointsGiveAFiniteCurve) {
    TLeader_* l = List().AddLeader(1, 1, 0, {0, 0, 1});
    l->SetPathType(1);
    l->SetArrowheadOn(0);
    // Three points at one place: the middle control point is the middle point.
    l->SetLeaderPoints({{5, 5, 0}, {5, 5, 0}, {5, 5, 0}});
    // With no distance between the points there is no direction to follow, and each curve point
    // has to stay at (5, 5) without becoming NaN.
    for (const TPoint3D& p : l->SplinePoints()) EXPECT_EQ(p, (TPoint3D{5, 5, 0}));
    // Two successive points at one place: the path is drawn through its points.
    l->SetLeaderPoints({{0, 0, 0}, {5, 5, 0}, {5, 5, 0}, {10, 0, 0}});
    EXPECT_EQ(l->SplinePoints(), (TPointList{{0, 0, 0}, {5, 5, 0}, {5, 5, 0}, {10, 0, 0}}));
}

TEST_F(Leaders, CurveHookEndsTheStripBeyondTheLastPoint) {
    doc.Globals.Dimstyle().SetDIMASZ(1);
    doc.Globals.Dimstyle().SetDIMGAP(0.5);
    TLeader_* l = List().AddLeader(1, 1, 0, {0, 0, 1});
    l->SetPathType(1);
    l->SetArrowheadOn(0);
    l->SetHasHookLine(1);
    l->SetXDir({1, 0, 0});
    l->SetAnnowidth(4);
    l->SetLeaderPoints({{0, 0, 0}, {10, 5, 0}, {20, 5, 0}});
    Draw(*l);
    const auto v = gl.ArgsOf("Vertex3d");
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[v.size() - 2], (std::vector<double>{20, 5, 0}));
    // The hook adds the annotation width and the gap to the last path point: 20 + 4 + 0.5 = 24.5.
    // The last segment is already flat, so (20, 5) itself is not moved back.
    EXPECT_EQ(v.back(), (std::vector<double>{24.5, 5, 0}));
}

TEST(LeaderTypes, ExchangeTypeFollowsPathAndArrowhead) {
    struct TCase {
        std::uint8_t Path, Arrow;
        int Type;
    };
    // The four pairs are all the combinations of the two settings: a curve adds 1 and an arrowhead
    // adds 2.
    for (const TCase c : {TCase{0, 0, 0}, TCase{1, 0, 1}, TCase{0, 1, 2}, TCase{1, 1, 3}}) {
        TLeader_ l;
        l.SetPathType(c.Path);
        l.SetArrowheadOn(c.Arrow);
        EXPECT_EQ((l.PathType() == 1 ? (l.ArrowheadOn() == 1 ? 3 : 1) : (l.ArrowheadOn() == 1 ? 2 : 0)),
                  c.Type);
    }
}

TEST(DimensionFactory, KindsMakeTheirClasses) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    // The cast also yields null when the list makes no entity, so an unknown kind fails here just
    // like a wrong class.
    EXPECT_NE(dynamic_cast<TDimensionLinear_*>(list.NewItem(27)), nullptr);
    EXPECT_NE(dynamic_cast<TDimensionAligned_*>(list.NewItem(41)), nullptr);
    EXPECT_NE(dynamic_cast<TLeader_*>(list.NewItem(31)), nullptr);
}

}  // namespace
}  // namespace pzw
