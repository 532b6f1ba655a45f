// The RTF document builder and the result text items: the words the builder writes, its group
// and paragraph bookkeeping, the markup of the result lines, and documents read back by a real
// RTF reader (unrtf).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "missing_tool.h"
#include "pages/ergebnis_rtf_items.h"
#include "pages/rtf_builder.h"
#include "pages/rtf_reader.h"
#include "units/format_settings.h"
#include "unrtf_reader.h"

namespace pzw {
namespace {

// The document header with the colour entries aColors.
std::string Header(const std::string& aColors) {
    // The font table puts Arial at index 0 and Times New Roman at 1, which is why _Serif writes
    // \f1. The lone ";" after \colortbl is entry 0, so the first colour in aColors gets index 1.
    // Each entry passed in must bring its own ";" and line break.
    return "{\\rtf1\\ansi\\ansicpg1252\\deflang1033\\deff0\r\n"
           "{\\fonttbl\r\n"
           "{\\f0\\fswiss Arial;}\r\n"
           "{\\f1\\froman Times New Roman;}\r\n"
           "}\r\n"
           "{\\colortbl;\r\n" +
           aColors +
           "}\r\n"
           "\\fs16\r\n";
}
// The header leaves the document group open. A test therefore adds the expected body and a final
// "}".
const std::string kHeader = Header("");
// The header with the colours of the result texts (black, red).
const std::string kResultHeader = Header("\\red0\\green0\\blue0;\r\n\\red255\\green0\\blue0;\r\n");

// Runs the number format of a test and puts the program's back.
class TDecimalSeparator {
  public:
    // The whole settings object is copied in the initializer, before the body changes the
    // separator, so the copy holds the earlier value.
    explicit TDecimalSeparator(const char* aSeparator) : fSaved(FormatSettings()) {
        FormatSettings().DecimalSeparator = aSeparator;
    }
    // Restoring in the destructor also covers a test that leaves early through a fatal ASSERT.
    // Without it, later tests would run with this test's separator.
    ~TDecimalSeparator() { FormatSettings() = fSaved; }

  private:
    TFormatSettings fSaved;
};

TEST(RtfBuilder, EmptyDocumentIsHeaderAndClosingBrace) {
    TRtfBuilder rtf;
    EXPECT_EQ(rtf.ToString(), kHeader + "}");
}

TEST(RtfBuilder, BlockStaysOpenUntilEndBlock) {
    TRtfBuilder rtf;
    rtf.Bold_Block().S("x").EndBlock();
    EXPECT_EQ(rtf.ToString(), kHeader + "{\\b x}}");
}

TEST(RtfBuilder, TextOperationsWriteTheirWords) {
    // This must stand before the case table, because the table's strings are built when the array
    // is initialized and the _F cases need the comma by then.
    TDecimalSeparator comma(",");
    TRtfBuilder rtf;
    struct TCase {
        std::string Actual;
        std::string Expected;
    };
    const TCase cases[] = {
        {rtf._Bold("a"), "{\\b a}"},
        {rtf._Italic("a"), "{\\i a}"},
        {rtf._Underline("a", ulDouble), "{\\uldb a}"},
        {rtf._Underline("a", ulWave), "{\\ulwave a}"},
        {rtf._Strike("a", true), "{\\strikedl a}"},
        {rtf._Strike("a", false), "{\\strike a}"},
        {rtf._Caps("a"), "{\\caps a}"},
        {rtf._SmallCaps("a"), "{\\scaps a}"},
        {rtf._Sub("Ed"), "{\\sub\\dn6 Ed}"},
        {rtf._Sup("2"), "{\\super\\up6 2}"},
        {rtf._Serif("a"), "{\\f1 a}"},
        {rtf._FontSize("a", 10.5), "{\\fs21 a}"},
        {rtf._FontSize("a", 12), "{\\fs24 a}"},
        {rtf._FontColor("a", 2), "{\\cf2 a}"},
        {rtf._BackgroundColor("a", 1), "{\\cb1 a}"},
        {rtf._Highlight("a", 3), "{\\highlight3 a}"},
        {rtf._Justify("a", juCenter), "\\qc{a}"},
        {rtf._Link("here", "http://x"),
         "{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt{{\\ul here}}}}"},
        {rtf._F(2.345, 2), "2,35"},
        {rtf._F(-1.5, 0), "-2"},
        {rtf._S("\xC3\xA9"), "\\uc1\\u233?"},
        {rtf._S("a\r\nb"), "a\\line\r\nb"},
        {rtf._S("\xE2\x89\xA4"), "\\uc1\\u8804?"},
        // outside the basic plane: two UTF-16 code units
        {rtf._S("\xF0\x9F\x98\x80"), "\\uc1\\u55357?\\uc1\\u56832?"},
        // braces and backslashes pass as they are
        {rtf._S("{\\b}"), "{\\b}"},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Actual, c.Expected);
}

TEST(RtfBuilder, ColourTableResolvesSystemColours) {
    TRtfBuilder rtf;
    // red, the window colour (system colour 5), and a value with an unknown high byte
    rtf.New({TColor{0x0000FF}, TColor{static_cast<std::int32_t>(0xFF000005u)}, TColor{0x030000FF}});
    // TColor keeps red in the lowest byte, so 0x0000FF becomes \red255. The high byte 0xFF marks a
    // system colour whose index is in the low byte, here 5, which resolves to white. The high byte
    // 0x03 falls back to black. The closing brace in the searched text proves that no fourth entry
    // follows.
    const std::string text = rtf.ToString();
    EXPECT_NE(text.find("{\\colortbl;\r\n\\red255\\green0\\blue0;\r\n\\red255\\green255\\blue255;\r\n"
                        "\\red0\\green0\\blue0;\r\n}"),
              std::string::npos)
        << text;
}

TEST(RtfBuilder, UnitConversions) {
    // An inch has 1440 twips and 25.4 mm, so 10 mm is 566.93 twips, rounded to 567.
    EXPECT_EQ(TRtfBuilder::MmToTwips(10), 567);
    EXPECT_EQ(TRtfBuilder::PointsToTwips(12), 240);
    EXPECT_EQ(TRtfBuilder::InchToTwips(1), 1440);
    // One line counts as 240 twips, so 1.5 lines give 360.
    EXPECT_EQ(TRtfBuilder::LineSpacingToTwips(1.5), 360);
    // 0.5 pt = 10 twips exactly; 0.025 pt = 0.5 twips goes to the even 0
    EXPECT_EQ(TRtfBuilder::PointsToTwips(0.025), 0);
}

TEST(RtfBuilder, SecondParagraphEndsTheFirst) {
    TRtfBuilder rtf;
    // The argument true writes \pard, which resets the paragraph formatting; the false further
    // down leaves it out.
    rtf.StartParagraph(true).LeftIndent(100).Justify(juRight);
    // The leading space ends the control word before it. S adds no delimiter itself, so without
    // the space \qr and "a" would run together as \qra.
    rtf.S(" a");
    rtf.StartParagraph(false).TabStop(2000, taRight, tlDot);
    // In the expected text the tab's alignment and leader come before \tx, because in RTF \tx
    // completes the tab stop they describe.
    rtf.S(" b");
    EXPECT_EQ(rtf.ToString(),
              kHeader + "\r\n{\\pard\r\n\\li100\\qr a\r\n\\par}\r\n\r\n{\r\n\\tqr\\tldot\\tx2000 b" +
                  "\r\n\\par}\r\n}");
}

TEST(RtfBuilder, ToStringClosesParagraphThenBlocksThenDocument) {
    TRtfBuilder rtf;
    rtf.StartParagraph();
    rtf.Bold_Block().Italic_Block().S("x");
    // The paragraph's own group counts as a block, so the paragraph, bold and italic make three.
    EXPECT_EQ(rtf.OpenBlocks(), 3);
    EXPECT_EQ(rtf.ToString(), kHeader + "\r\n{\\pard\r\n{\\b {\\i x\r\n\\par}\r\n}}}");
    // closed once: a second call appends nothing
    EXPECT_EQ(rtf.ToString(), kHeader + "\r\n{\\pard\r\n{\\b {\\i x\r\n\\par}\r\n}}}");
    rtf.New();
    EXPECT_EQ(rtf.ToString(), kHeader + "}");
}

// ---- result text items ----------------------------------------------------------------------

TEST(ResultTextItems, BoldItemWithSubscriptUnderCommaLocale) {
    TDecimalSeparator comma(",");
    TErgebnisRTFItemList list;
    list.AddItem("V_Ed = 230.0 kN", clBlack, fsBold, 12);
    list.AddItem("V_Ed = 230.0 kN", clRed, fsNone, 9);
    // Black is entry 1 of the colour table and red entry 2, hence \cf2. The black item gets no
    // colour group at all. The line break sits inside the size group, and two more breaks close
    // the list.
    EXPECT_EQ(list.GetRTF(), kResultHeader +
                                 "{\\b {\\fs24 V{\\sub\\dn6 Ed} = 230,0 kN\\line\r\n}}"
                                 "{\\cf2 {\\fs18 V{\\sub\\dn6 Ed} = 230,0 kN\\line\r\n}}"
                                 "\\line\r\n\\line\r\n}");
}

TEST(ResultTextItems, EmptyListHoldsTheTwoClosingLineBreaks) {
    TErgebnisRTFItemList list;
    EXPECT_EQ(list.GetRTF(), kResultHeader + "\\line\r\n\\line\r\n}");
}

// The body of one 9-point item in the default colour.
std::string Body(const std::string& aText, TColor aColor = clBlack, TFontStyles aStyles = fsNone) {
    TErgebnisRTFItemList list;
    list.AddItem(aText, aColor, aStyles, 9);
    const std::string rtf = list.GetRTF();
    const std::string tail = "\\line\r\n\\line\r\n}";
    // The cut goes by length alone and does not compare the header or tail. Both are checked in
    // full by the two tests above.
    return rtf.substr(kResultHeader.size(), rtf.size() - kResultHeader.size() - tail.size());
}

TEST(ResultTextItems, Markup) {
    TDecimalSeparator comma(",");
    struct TCase {
        const char* Text;
        std::string Expected;
    };
    // A subscript runs until a space, ")", ":", a line break or the next marker; a comma or "*"
    // does not end it. In "x_a*b" the whole "a·b" is therefore lowered, while in "x^2_i" the "_"
    // closes the raised 2. In "1.2.3" the middle digit serves both separators.
    const TCase cases[] = {
        {"", "{\\fs18 \\line\r\n}"},
        {"x_a*b", "{\\fs18 x{\\sub\\dn6 a\\uc1\\u183?b}\\line\r\n}"},
        {"2*3 <= 7", "{\\fs18 2\\uc1\\u183?3 \\uc1\\u8804? 7\\line\r\n}"},
        {"A_s,erf = 12.57 cm\xC2\xB2", "{\\fs18 A{\\sub\\dn6 s,erf} = 12,57 cm\\uc1\\u178?\\line\r\n}"},
        {"x^2_i", "{\\fs18 x{\\super\\up6 2}{\\sub\\dn6 i}\\line\r\n}"},
        {"(V_Ed)", "{\\fs18 (V{\\sub\\dn6 Ed})\\line\r\n}"},
        {"a_", "{\\fs18 a{\\sub\\dn6 }\\line\r\n}"},
        {"V_Rd,max: 1.5", "{\\fs18 V{\\sub\\dn6 Rd,max}: 1,5\\line\r\n}"},
        // a separator needs a digit on both sides
        {".5 and 5. and 1.2.3", "{\\fs18 .5 and 5. and 1,2,3\\line\r\n}"},
        {"a_b\r\nc", "{\\fs18 a{\\sub\\dn6 b}\\line\r\nc\\line\r\n}"},
    };
    for (const TCase& c : cases) EXPECT_EQ(Body(c.Text), c.Expected) << c.Text;
}

TEST(ResultTextItems, PointLocaleTurnsCommasBetweenDigitsIntoPoints) {
    TDecimalSeparator point(".");
    // Only the comma has to change here, since 1.2 already has the separator in force.
    EXPECT_EQ(NormalizeResultText("1,5 >= 1.2"), "1.5 \u2265 1.2");
}

TEST(ResultTextItems, OnlyRedChangesTheColourAndStrikeOutIsIgnored) {
    EXPECT_EQ(Body("a", clMaroon), "{\\fs18 a\\line\r\n}");
    EXPECT_EQ(Body("a", clWindowText), "{\\fs18 a\\line\r\n}");
    // The styles are given in the order bold, italic, underline, strike-out. Groups nest with the
    // colour outermost and the size innermost.
    EXPECT_EQ(Body("a", clBlack, TFontStyles{true, false, true, true}), "{\\b {\\ul {\\fs18 a\\line\r\n}}}");
    EXPECT_EQ(Body("a", clRed, TFontStyles{false, true, false, false}), "{\\cf2 {\\i {\\fs18 a\\line\r\n}}}");
}

TEST(ResultTextItems, FindFirstMatchIsOneBased) {
    EXPECT_EQ(FindFirstMatch("ab_c", "_^"), 3u);
    // Without a match the result is one past the end, 3 + 1 = 4.
    EXPECT_EQ(FindFirstMatch("abc", "_^"), 4u);
    // The text has no space, yet position 2 is reported: with the third argument true, the "²"
    // itself stops the search.
    EXPECT_EQ(FindFirstMatch("m\xC2\xB2", " ", true), 2u);
}

// ---- a real reader ----------------------------------------------------------------------------

TEST(ResultTextItems, UnrtfReadsTheDocument) {
    TDecimalSeparator point(".");
    TErgebnisRTFItemList list;
    // The point in "v_Rd.c" is not between digits, so it stays part of the subscript.
    list.AddItem("v_d = 0.81 N/mm\xC2\xB2 <= v_Rd.c = 0.95 N/mm\xC2\xB2", clBlack, fsNone, 9);
    list.AddItem("2 x Rail-3/10/125-440 (70/150/150/70)", clWindowText, fsBold, 12);
    // The literal is split because "e" is a hex digit and would otherwise be read as part of \x9F.
    list.AddItem(
        "Gr\xC3\xB6\xC3\x9F"
        "e",
        clRed, fsNone, 9);
    const std::string text = test::ReadWithUnrtf(list.GetRTF(), "pzw_result_items");
    // An empty text is taken to mean that the tool is absent.
    if (text.empty()) PZW_MISSING_TOOL("unrtf is not installed");
    for (const char* line : {"vd = 0.81 N/mm\xC2\xB2 \xE2\x89\xA4 vRd.c = 0.95 N/mm\xC2\xB2\n",
                             "2 x Rail-3/10/125-440 (70/150/150/70)\n",
                             "Gr\xC3\xB6\xC3\x9F"
                             "e\n"})
        EXPECT_NE(text.find(test::AsUnrtfText(line)), std::string::npos) << text;
    // our own reader finds the same lines
    const std::string ours = ParseRtf(list.GetRTF()).PlainText();
    // Our reader returns UTF-8 directly, so these lines are compared without AsUnrtfText.
    for (const char* line : {"vd = 0.81 N/mm\xC2\xB2 \xE2\x89\xA4 vRd.c = 0.95 N/mm\xC2\xB2\n",
                             "2 x Rail-3/10/125-440 (70/150/150/70)\n",
                             "Gr\xC3\xB6\xC3\x9F"
                             "e\n"})
        EXPECT_NE(ours.find(line), std::string::npos) << ours;
}

TEST(RtfReader, RunsKeepTheirFormats) {
    TDecimalSeparator point(".");
    TErgebnisRTFItemList list;
    list.AddItem("V_Ed = 1.5 kN", clRed, fsBold, 12);
    list.AddItem("x^2", clBlack, TFontStyles{false, true, true, false}, 9);
    const TRtfDocumentText text = ParseRtf(list.GetRTF());
    // Each item ends in one line break, and the list's two closing breaks add the last two.
    EXPECT_EQ(text.PlainText(), "VEd = 1.5 kN\nx2\n\n\n");
    // This has to be fatal, because the checks below index up to Runs[4].
    ASSERT_GE(text.Runs.size(), 5u);
    const TRtfRun& v = text.Runs[0];
    EXPECT_EQ(v.Text, "V");
    EXPECT_TRUE(v.Format.Bold);
    EXPECT_EQ(v.Format.SizeHalfPoints, 24);
    // The reader reports colours with red in the highest byte, the reverse of TColor.
    EXPECT_EQ(v.Format.Color, 0xFF0000);
    EXPECT_EQ(text.Runs[1].Text, "Ed");
    EXPECT_EQ(text.Runs[1].Format.Script, -1);
    // the second line: italic, underlined, 9 pt, default colour, the 2 raised
    const TRtfRun& x = text.Runs[3];
    EXPECT_EQ(x.Text, "x");
    EXPECT_TRUE(x.Format.Italic && x.Format.Underline && !x.Format.Bold);
    EXPECT_EQ(x.Format.SizeHalfPoints, 18);
    // -1 means that no colour was set, as black items carry no \cf.
    EXPECT_EQ(x.Format.Color, -1);
    EXPECT_EQ(text.Runs[4].Format.Script, 1);
}

TEST(RtfReader, SkipsDestinationsAndBoundsNesting) {
    EXPECT_EQ(ParseRtf("{\\rtf1{\\*\\generator x;}{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt{here}}} "
                       "a\\'e9\\u8804?b}")
                  .PlainText(),
              "here a\xC3\xA9\xE2\x89\xA4"
              "b");
    // far deeper than the bound: read flat, no failure
    const std::string deep = std::string(10000, '{') + "x" + std::string(10000, '}');
    EXPECT_EQ(ParseRtf(deep).PlainText(), "x");
    // cut off in the middle
    EXPECT_EQ(ParseRtf("{\\rtf1 ab\\").PlainText(), "ab");
}

}  // namespace
}  // namespace pzw
