// The formula markup: what the parser makes of a text, and how each operator is measured and
// drawn, with fixed metrics (recording_canvas.h). Every expected number is worked by hand from
// the layout rules with those metrics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/formel_baum.h"
#include "pages/formel_parser.h"
#include "recording_canvas.h"

namespace pzw {
namespace {

using test::TRecordingCanvas;
using Ops = std::vector<std::string>;

// ---- the parser ---------------------------------------------------------------------------

struct TParseCase {
    const char* Formel;
    const char* Operator;
    const char* Left;
    const char* Right;
};

class FormelParse : public ::testing::TestWithParam<TParseCase> {};

TEST_P(FormelParse, SplitsOneLevel) {
    const TParseCase& c = GetParam();
    const TFormelTags tags;
    TFormelParser parser;
    parser.Start(FormelFromUtf8(c.Formel), tags);
    EXPECT_EQ(FormelToUtf8(parser.fOperator), c.Operator);
    EXPECT_EQ(FormelToUtf8(parser.fLeft), c.Left);
    EXPECT_EQ(FormelToUtf8(parser.fRight), c.Right);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, FormelParse,
    ::testing::Values(TParseCase{"{v}_{Ed}", "_", "v", "Ed"},
                      TParseCase{"{{g}_{d}}+{{q}_{d}}", "+", "{g}_{d}", "{q}_{d}"},
                      TParseCase{"{h}_{ }", "_", "h", " "}, TParseCase{"{\u03C1}_{x}", "_", "\u03C1", "x"},
                      TParseCase{"{n}nroot{a}", "nroot", "n", "a"}, TParseCase{"sqrt{x}", "sqrt", "x", ""},
                      TParseCase{"Min({a}", "Min(", "a", ""}, TParseCase{"+-{x}", "+-", "x", ""},
                      TParseCase{"h", "h", "", ""},
                      // a lone group stays text with its braces; its operand is still split off
                      TParseCase{"{x}", "{x}", "x", ""},
                      // a prefix that is no keyword makes the whole text a leaf
                      TParseCase{"abc{x}", "abc{x}", "", ""},
                      // keywords are found in any letter case and kept as typed
                      TParseCase{"SQRT{x}", "SQRT", "x", ""}, TParseCase{"to{x}", "to", "x", ""},
                      // text after the right group joins the operator
                      TParseCase{"{a}+{b}c", "+c", "a", "b"},
                      // two groups without operator
                      TParseCase{"{a}{b}", "{a}{b}", "a", ""}, TParseCase{"", "", "", ""},
                      // an unterminated group: the last character is never taken
                      TParseCase{"{ab", "{ab", "a", ""}));

TEST(FormelTree, ChildrenAreFormulasThemselves) {
    TFormelBaum tree;
    tree.Init("{{g}_{d}}+{{q}_{d}}", TFormelFont{"Tahoma", 10}, 0, 0, false, 0.6, 0.6);
    const TFormelKnoten* root = tree.Wurzel();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->OperatorUtf8(), "+");
    ASSERT_NE(root->Left(), nullptr);
    ASSERT_NE(root->Right(), nullptr);
    EXPECT_EQ(root->Left()->OperatorUtf8(), "_");
    EXPECT_EQ(root->Left()->Left()->OperatorUtf8(), "g");
    EXPECT_EQ(root->Left()->Right()->OperatorUtf8(), "d");
    EXPECT_EQ(root->Right()->Left()->OperatorUtf8(), "q");
}

TEST(FormelTags, LookUpIgnoresLetterCase) {
    const TFormelTags tags;
    EXPECT_EQ(tags.Items().size(), 22u);
    EXPECT_TRUE(tags.Contains(U"SQRT"));
    EXPECT_TRUE(tags.Contains(U"min("));
    EXPECT_FALSE(tags.Contains(U"binom"));
    EXPECT_FALSE(tags.Contains(U"abc"));
}

// ---- measuring and drawing ----------------------------------------------------------------

struct TLayoutCase {
    const char* Name;
    const char* Formel;
    int FontSize;
    int Width;
    int Height;
    Ops Drawn;
    bool Greek = false;
};

class FormelLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(FormelLayout, SizeAndDrawing) {
    const TLayoutCase& c = GetParam();
    TFormelBaum tree;
    TRecordingCanvas canvas;
    const TFormelFont font{"Tahoma", c.FontSize};
    tree.Init(c.Formel, font, 0, 0, c.Greek, 0.6, 0.6);
    const TFormelExtent size = tree.GetGroesse(canvas);
    EXPECT_EQ(size.Width, c.Width);
    EXPECT_EQ(size.Height, c.Height);
    canvas.Ops.clear();
    tree.DrawBaum(canvas, font, false, true);
    EXPECT_EQ(canvas.Ops, c.Drawn);
}

// Metrics at font size fs: a character fs / 2 wide, a line fs + fs / 2 high.
INSTANTIATE_TEST_SUITE_P(
    Rules, FormelLayout,
    ::testing::Values(
        // subscript measured at Trunc(0.6 * 12) = 7: "Ed" 6 x 10; height 18 + Trunc(0.4 * 10);
        // base moved down by Trunc(18 * 0.6 / 5) = 2, index at 2 + 18 - Trunc(0.8 * 10)
        TLayoutCase{"Subscript", "{v}_{Ed}", 12, 12, 22, {"T 0,2 12 v", "T 6,12 7 Ed"}},
        // superscript at 6: "2" 3 x 9; base moved down by 9 div 5
        TLayoutCase{"Superscript", "{x}^{2}", 10, 8, 18, {"T 0,1 10 x", "T 5,0 6 2"}},
        // index under the exponent: the node keeps the superscript's size
        TLayoutCase{
            "SubscriptOfSuperscript", "{{x}^{2}}_{i}", 10, 8, 18, {"T 0,1 10 x", "T 5,0 6 2", "T 5,9 6 i"}},
        // equal widths, no fraction inside: bar as wide as the operands, denominator one pen
        // width below it
        TLayoutCase{"FractionEqual",
                    "{ab}over{cd}",
                    10,
                    10,
                    30,
                    {"T 0,0 10 ab", "M 0,15", "L 10,15", "T 0,16 10 cd"}},
        // numerator narrower: centred over the bar
        TLayoutCase{"FractionNarrowTop",
                    "{a}over{bcd}",
                    10,
                    15,
                    30,
                    {"T 5,0 10 a", "M 0,15", "L 15,15", "T 0,16 10 bcd"}},
        // numerator wider and lower than half the node (15 < 33 div 2): moved down by 1, so the
        // bar lies at 16 = 33 div 2
        TLayoutCase{"FractionWideTop",
                    "{abcd}over{{x}^{y}}",
                    10,
                    20,
                    33,
                    {"T 0,1 10 abcd", "M 0,16", "L 20,16", "T 6,17 10 x", "T 11,16 6 y"}},
        // brackets at 12: strokes 12 div 6 = 2 wide, serifs Trunc(12 / 2.25) = 5 long, inset
        // 12 div 8 = 1, gaps 6 on each side
        TLayoutCase{"SquareBrackets",
                    "[{x}",
                    12,
                    18,
                    18,
                    {"F 0,1 2,18", "F 0,1 5,3", "F 0,16 5,18", "T 6,0 12 x", "F 16,1 18,18", "F 13,1 18,3",
                     "F 13,16 18,18"}},
        TLayoutCase{"Plus", "{a}+{b}", 10, 25, 15, {"T 0,0 10 a", "T 5,0 10  + ", "T 20,0 10 b"}},
        // the lower operand centred, the sign centred by the keyword's height
        TLayoutCase{"EqualsWithIndex",
                    "{{a}_{i}}={b}",
                    10,
                    28,
                    18,
                    {"T 0,1 10 a", "T 5,9 6 i", "T 8,1 10  = ", "T 23,1 10 b"}},
        TLayoutCase{"SlashSign", "{a}/{b}", 10, 25, 15, {"T 0,0 10 a", "T 5,0 10  / ", "T 20,0 10 b"}},
        TLayoutCase{
            "SlashWord", "{a}slash{b}", 10, 45, 15, {"T 0,0 10 a", "T 5,0 10  slash ", "T 40,0 10 b"}},
        TLayoutCase{"CentreDot", "{a}.{b}", 10, 25, 15, {"T 0,0 10 a", "T 5,0 10  \u00B7 ", "T 20,0 10 b"}},
        TLayoutCase{"Comma", "{a},{b}", 10, 20, 15, {"T 0,0 10 a", "T 5,0 10 , ", "T 15,0 10 b"}},
        TLayoutCase{"PlusMinus", "+-{x}", 10, 10, 15, {"T 0,0 10 \u00B1", "T 5,0 10 x"}},
        TLayoutCase{"MinusPlus", "-+{x}", 10, 10, 15, {"T 0,0 10 \u00B1", "T 5,0 10 x"}},
        TLayoutCase{"SignMinus", "-{x}", 10, 10, 15, {"T 0,0 10 -", "T 5,0 10 x"}},
        TLayoutCase{"Parentheses", "({x}", 10, 15, 15, {"T 0,0 10 (", "T 5,0 10 x", "T 10,0 10 )"}},
        TLayoutCase{"Max", "Max({x}", 10, 30, 15, {"T 0,0 10 Max(", "T 20,0 10 x", "T 25,0 10 )"}},
        // bars of 5 around x; 15 + 15 div 10 high
        TLayoutCase{"Abs", "abs{x}", 10, 15, 16, {"T 0,0 10 |", "T 5,0 10 x", "T 10,0 10 |"}},
        // sigma at Trunc(1.5 * 10) = 15: 7 x 22; the operand centred on it
        TLayoutCase{"Sum", "sum{x}", 10, 12, 22, {"T 0,0 15 \u03A3", "T 7,4 10 x"}},
        // radical at 20: a = Trunc(0.2 * 20) = 4, c = 10 div 3 = 3, v = 3; pen 20 div 20 = 1
        TLayoutCase{"SquareRoot",
                    "sqrt{ab}",
                    20,
                    27,
                    33,
                    {"G 1", "M 0,15", "L 1,15", "L 2,33", "L 4,3", "L 27,3", "P 1", "T 7,3 20 ab"}},
        // index at Trunc(12 * 2 / 3) = 8: "n" 4 x 12; radicand 12 x 18; node 30 high,
        // Round(1.2) + 12 + 4 wide; w = 6 div 2, c = 6 div 3, top Trunc(1.8)
        TLayoutCase{
            "NthRoot",
            "{n}nroot{ab}",
            12,
            17,
            30,
            {"T 0,9 8 n", "G 0", "M 0,21", "L 4,21", "L 5,30", "L 6,1", "L 20,1", "P 1", "T 8,1 12 ab"}},
        TLayoutCase{"Binom", "{x}binom{y}", 12, 4, 24, {"T 0,0 8 x", "T 0,12 8 y"}},
        // a binomial on the right: the left operand centred on its upper half
        TLayoutCase{"AddBinom", "{a}add{{x}binom{y}}", 12, 10, 24, {"T 0,3 12 a", "T 6,0 8 x", "T 6,12 8 y"}},
        // the sign's top at the top of the lower operand
        TLayoutCase{"Parallel",
                    "{a}parallel{{b}_{c}}",
                    10,
                    18,
                    18,
                    {"T 0,1 10 a", "T 5,1 10 \u2225", "T 10,1 10 b", "T 15,9 6 c"}},
        // Greek letters in the symbol font: one pixel wider per letter here
        TLayoutCase{"Greek", "{\u03C1}_{x}", 12, 10, 22, {"T 0,2 12 \u03C1 [symbol]", "T 7,12 7 x"}, true},
        TLayoutCase{"GreekOff", "{\u03C1}_{x}", 12, 9, 22, {"T 0,2 12 \u03C1", "T 6,12 7 x"}},
        // markup that fits no rule is shown as text
        TLayoutCase{"LoneGroup", "{x}", 10, 15, 15, {"T 0,0 10 {x}"}},
        TLayoutCase{"OtherCaseKeyword", "SQRT{x}", 10, 20, 15, {"T 0,0 10 SQRT"}},
        TLayoutCase{"TextAfterGroup", "{a}+{b}c", 10, 10, 15, {"T 0,0 10 +c"}},
        TLayoutCase{"KeywordWithoutRule", "to{x}", 10, 10, 15, {"T 0,0 10 to"}},
        TLayoutCase{"Unterminated", "{ab", 10, 15, 15, {"T 0,0 10 {ab"}},
        // a keyword alone is measured as text but draws nothing
        TLayoutCase{"LonePlus", "+", 10, 5, 15, {}}, TLayoutCase{"LoneOver", "over", 10, 20, 15, {}},
        TLayoutCase{"Empty", "", 10, 0, 15, {}}),
    [](const ::testing::TestParamInfo<TLayoutCase>& aInfo) { return std::string(aInfo.param.Name); });

TEST(FormelDraw, SizeRectsOutlineEveryNode) {
    TFormelBaum tree;
    TRecordingCanvas canvas;
    const TFormelFont font{"Tahoma", 10};
    tree.Init("{a}+{b}", font, 2, 3, false, 0.6, 0.6);
    tree.GetGroesse(canvas);
    canvas.Ops.clear();
    tree.DrawBaum(canvas, font, true, true);
    EXPECT_EQ(canvas.Ops, (Ops{"R 2,3 27,18", "R 2,3 7,18", "T 2,3 10 a", "T 7,3 10  + ", "R 22,3 27,18",
                               "T 22,3 10 b"}));
}

TEST(FormelDraw, DisabledIsEngraved) {
    TFormelBaum tree;
    TRecordingCanvas canvas;
    const TFormelFont font{"Tahoma", 10};
    tree.Init("h", font, 4, 5, false, 0.6, 0.6);
    tree.GetGroesse(canvas);
    canvas.Ops.clear();
    tree.DrawBaum(canvas, font, false, false, 0xFFFFFF, 0x808080);
    EXPECT_EQ(canvas.Ops, (Ops{"T 5,6 10 h #16777215", "T 4,5 10 h #8421504"}));
}

TEST(FormelDraw, SubscriptFactorOfTheTree) {
    // 0.9 as the girder dialogs use it: index at Trunc(0.9 * 10) = 9, 4 x 13
    TFormelBaum tree;
    TRecordingCanvas canvas;
    tree.Init("{b}_{w}", TFormelFont{"Tahoma", 10}, 0, 0, false, 0.9, 0.9);
    const TFormelExtent size = tree.GetGroesse(canvas);
    EXPECT_EQ(size.Width, 9);
    EXPECT_EQ(size.Height, 15 + 5);
    EXPECT_EQ(tree.Wurzel()->Right()->FontSize(), 9);
}

// ---- placement in the label ---------------------------------------------------------------

TEST(FormelPlacement, StartPointByAlignment) {
    using A = TFormelAlignment;
    using V = TFormelVerticalAlignment;
    // a 100 x 30 label, a 20 x 10 formula: t = 33, u = 10
    EXPECT_EQ(FormelStartPoint(A::taLeftJustify, V::taAlignTop, 100, 30, 20, 10), (TFormelPoint{0, 0}));
    EXPECT_EQ(FormelStartPoint(A::taRightJustify, V::taAlignBottom, 100, 30, 20, 10), (TFormelPoint{79, 19}));
    EXPECT_EQ(FormelStartPoint(A::taCenter, V::taVerticalCenter, 100, 30, 20, 10), (TFormelPoint{38, 10}));
}

struct TFitCase {
    int W, H, LabelW, LabelH, Size, Expected;
};

class FormelFit : public ::testing::TestWithParam<TFitCase> {};

TEST_P(FormelFit, ScalesOnlyBeyondTheThresholds) {
    const TFitCase& c = GetParam();
    EXPECT_EQ(FitFormelFontSize(c.W, c.H, c.LabelW, c.LabelH, c.Size), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Scaled, FormelFit,
                         ::testing::Values(
                             // fits at 30 high: 8 * 30 div 20
                             TFitCase{40, 20, 100, 30, 8, 12},
                             // would grow by 5 %: stays
                             TFitCase{40, 20, 42, 21, 8, 8},
                             // would shrink by 1 pixel: stays
                             TFitCase{40, 20, 40, 19, 8, 8},
                             // shrinks by 2 pixels: 8 * 18 div 20
                             TFitCase{40, 20, 40, 18, 8, 7},
                             // taller than wide: the label's height, then its width limits
                             TFitCase{10, 20, 8, 40, 8, 6},
                             // size 0 becomes 1
                             TFitCase{40, 20, 100, 30, 0, 1},
                             // nothing measured: stays
                             TFitCase{0, 20, 100, 30, 8, 8}));

}  // namespace
}  // namespace pzw
