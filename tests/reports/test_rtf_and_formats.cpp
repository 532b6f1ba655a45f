/*
 * Pins the exact RTF text that the builders and number formatters produce, then checks that the
 * parser turns such fragments back into paragraphs and runs. Small pieces come first, then
 * complete documents that wrap them in a header, then the formatters that build on both, and last
 * the way back through ParseCell and CellPlainText. Decimal signs come from the process-wide
 * FormatSettings, so tests that print decimals install a guard before they format.
 */
#include <gtest/gtest.h>

#include <string>

#include "reports/report_format.h"
#include "reports/rtf.h"
#include "reports/rtf_fragment.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

// Stops after the font table with the outer group still open, so an expected document is this
// text, then size and font, then the body and one closing brace.
const std::string kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
    "MetaPro-Normal;}}";

// Restores the process-wide number format.
class TDecimalSeparatorGuard {
  public:
    // The initialiser copies the settings before the body overwrites them. The thousand separator
    // takes the other sign, so the two never coincide.
    explicit TDecimalSeparatorGuard(const std::string& aSeparator) : fSaved(FormatSettings()) {
        FormatSettings().DecimalSeparator = aSeparator;
        FormatSettings().ThousandSeparator = aSeparator == "," ? "." : ",";
    }
    ~TDecimalSeparatorGuard() { FormatSettings() = fSaved; }

  private:
    TFormatSettings fSaved;
};

TEST(Rtf, PiecesAreTheExactGroups) {
    struct Case {
        std::string Actual;
        const char* Expected;
    };
    // Pieces carry no header. In the colour table the empty entry before the first semicolon is
    // index 0, black is 1 and the requested colour 2, hence \cf2 before the text and \cf1 to
    // return to black.
    const Case cases[] = {
        {TRTF::Bold("x"), "{\\b x}"},
        {TRTF::Italic("x"), "{\\i x}"},
        {TRTF::Sub("x"), "{\\sub\\dn5 x}"},
        {TRTF::Super("x"), "{\\super\\up3 x}"},
        {TRTF::SubSuper("i", "2"), "{\\sub\\dn5 i}{\\super\\up3 2}"},
        {TRTF::SuperSub("2", "i"), "{\\super\\up3 2}{\\sub\\dn5 i}"},
        {TRTF::Right("x"), "\\qr{x}"},
        {TRTF::Center("x"), "\\qc{x}"},
        {TRTF::ColorText("x", 255, 0, 10),
         "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue10;}\\cf2 x\\cf1 "},
        {TRTF::Tab(), "\\tab "},
        {TRTF::LineBreak(), "\\par "},
        {TRTF::Point(), " \xC2\xB7 "},
        {TRTF::Right(TRTF::Sub("x")), "\\qr{{\\sub\\dn5 x}}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected);
}

TEST(Rtf, HeaderFollowsTheLanguage) {
    TRTF rtf;
    EXPECT_EQ(rtf.Language(), ltNone);
    EXPECT_EQ(rtf.Header(), kHeader + "\\fs20\\f0 ");
    EXPECT_EQ(rtf.Text("a"), kHeader + "\\fs20\\f0 a}");
    rtf.SetLanguage(ltChn);
    EXPECT_EQ(rtf.Header(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset134 "
              "SimSun;}}\\fs20\\f0 ");
}

TEST(Rtf, UnicodeTextRaisesExponentsAndEscapes) {
    const TRTF rtf;
    struct Case {
        const char* Text;
        int Size;
        std::string Body;
    };
    const Case cases[] = {
        {"m\xC2\xB2", 20, "m{\\super\\up3 2}"},  // m²
        {"m\xC2\xB3", 13, "m{\\super\\up3 3}"},  // m³
        {"\xC3\xA4", 16, "\\uc1\\u228?"},        // ä
        {"\xE2\x82\xAC", 20, "\\uc1\\u8364?"},   // €
        {"\xEF\xBF\xBD", 20, "\\uc1\\u65533?"},  // U+FFFD
        {"a\r\nb", 20, "a\\par b"},
        {"a\nb", 20, "a\nb"},  // a lone line feed stays
        {"x^4 x^2 x^3", 18, "x{\\super\\up3 4} x^2 x^3"},
        {"{\\b V}{\\sub\\dn5 Ed}", 20, "{\\b V}{\\sub\\dn5 Ed}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtf.UnicodeText(c.Text, c.Size),
                  kHeader + "\\fs" + std::to_string(c.Size) + "\\f0 " + c.Body + "}")
            << c.Text;
}

TEST(Rtf, DeltaSymbolIsOneFragment) {
    // The worked example of the formula lines: base ΔV, subscript Ed.
    const TRTF rtf;
    // The \x94 escape ends at V because V is no hexadecimal digit; a letter from A to F would be
    // read into it. U+0394 is 916 in decimal.
    EXPECT_EQ(rtf.UnicodeText("\xCE\x94V" + TRTF::Sub("Ed"), 20),
              kHeader + "\\fs20\\f0 \\uc1\\u916?V{\\sub\\dn5 Ed}}");
}

TEST(ReportFormats, IntegersAndUnits) {
    EXPECT_EQ(TReportFormatters::FormatIntUnit(5, ""), "5");
    EXPECT_EQ(TReportFormatters::FormatIntUnit(5, "mm"), "5 mm");
    EXPECT_EQ(TReportFormatters::FormatInt(-12, false), "-12");
    EXPECT_EQ(TReportFormatters::FormatInt(7, true), kHeader + "\\fs20\\f0 \\qr{7}}");
}

TEST(ReportFormats, FloatsUseTheProgramsDecimalSeparator) {
    {
        const TDecimalSeparatorGuard guard(".");
        EXPECT_EQ(TReportFormatters::FormatFloat("%.2f", false, 2.5), "2.50");
        EXPECT_EQ(TReportFormatters::FormatFloat("%.2f", true, 2.5), kHeader + "\\fs20\\f0 \\qr{2.50}}");
        EXPECT_EQ(TReportFormatters::FormatFloatUnit("N/mm\xC2\xB2", "%.2f", 1234.567),
                  "1234.57 N/mm\xC2\xB2");
        EXPECT_EQ(TReportFormatters::FormatFloatUnit("mm", "%.0f", 239.6), "240 mm");
        EXPECT_EQ(TReportFormatters::FormatFloatUnit("", "%.4f", -0.5), "-0.5000");
        // The %d pattern cuts the fraction off, so 17.9 gives 17, whereas %.0f above rounds 239.6
        // to 240.
        EXPECT_EQ(FormatNumberPattern("%d", 17.9), "17");
        EXPECT_EQ(FormatNumberPattern("%.1f %%", 12.26), "12.3 %");
    }
    {
        const TDecimalSeparatorGuard guard(",");
        EXPECT_EQ(TReportFormatters::FormatFloat("%.2f", false, 2.5), "2,50");
        EXPECT_EQ(TReportFormatters::FormatFloat("%.2f", false, 12345.678), "12345,68");  // no grouping
    }
    EXPECT_THROW(FormatNumberPattern("%s", 1), std::invalid_argument);
    EXPECT_THROW(FormatNumberPattern("%.2", 1), std::invalid_argument);
}

TEST(ReportFormats, UtilisationOfExactlyOneIsFulfilled) {
    const TDecimalSeparatorGuard guard(".");
    struct Case {
        double Ratio;
        const char* Expression;
        const char* Status;
    };
    // ≤ is U+2264, ⁄ U+2044: \u8804? and \u8260?.
    const Case cases[] = {
        {1.0, "150.0 \\uc1\\u8260? 150.0 = 1.00 \\uc1\\u8804? 1", "ok"},
        {0.5, "150.0 \\uc1\\u8260? 150.0 = 0.50 \\uc1\\u8804? 1", "ok"},
        {1.004, "150.0 \\uc1\\u8260? 150.0 = 1.00 > 1", "failed"},  // judged unrounded
    };
    // The ratio comes from the argument and isn't recomputed from the two texts: the second case
    // prints 150.0 over 150.0 and still 0.50.
    for (const auto& c : cases) {
        const TUtilisationLine line =
            MakeUtilisationLine("v", "w", "150.0", "150.0", c.Ratio, "ok", "failed");
        EXPECT_EQ(line.Expression, kHeader + "\\fs20\\f0 " + c.Expression + "}") << c.Ratio;
        EXPECT_EQ(line.Status, kHeader + "\\fs20\\f0 \\qr{" + c.Status + "}}") << c.Ratio;
        EXPECT_EQ(line.Symbol, kHeader + "\\fs20\\f0 v \\uc1\\u8260? w}");
    }
}

TEST(RtfFragment, ReadsTheFragmentsBack) {
    const TRTF rtf;
    const auto paragraphs =
        ParseCell(rtf.UnicodeText(TRTF::Right("\xCE\x94V" + TRTF::Sub("Ed") + " m\xC2\xB2"), 16));
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paragraphs[0].Align, TRichAlign::Right);
    // A new run starts where the formatting changes: ΔV, the lowered Ed, the space with m, and the
    // raised 2 that ² was turned into. That is why the plain text ends in m2.
    ASSERT_EQ(paragraphs[0].Runs.size(), 4u);
    EXPECT_EQ(paragraphs[0].Runs[0].Text, "\xCE\x94V");
    EXPECT_EQ(paragraphs[0].Runs[0].SizeHalfPoints, 16);
    EXPECT_EQ(paragraphs[0].Runs[1].Text, "Ed");
    EXPECT_EQ(paragraphs[0].Runs[1].Script, TRichScript::Sub);
    EXPECT_EQ(paragraphs[0].Runs[2].Text, " m");
    EXPECT_EQ(paragraphs[0].Runs[3].Script, TRichScript::Super);
    EXPECT_EQ(paragraphs[0].PlainText(), "\xCE\x94VEd m2");
}

TEST(RtfFragment, ColoursBoldLinesAndPlainCells) {
    const TRTF rtf;
    const auto paragraphs = ParseCell(rtf.UnicodeText(
        TRTF::Bold("a") + TRTF::LineBreak() + TRTF::ColorText("r", 200, 10, 20) + "\xE2\x82\xAC", 20));
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_TRUE(paragraphs[0].Runs[0].Bold);
    ASSERT_EQ(paragraphs[1].Runs.size(), 2u);
    // Red sits in the highest byte: 200, 10, 20 are C8, 0A, 14. The \cf1 that ends the coloured
    // piece brings the euro sign back to 0, black.
    EXPECT_EQ(paragraphs[1].Runs[0].Color, 0xC80A14u);
    EXPECT_EQ(paragraphs[1].Runs[1].Color, 0u);
    EXPECT_EQ(paragraphs[1].Runs[1].Text, "\xE2\x82\xAC");
    EXPECT_EQ(CellPlainText("x\r\ny"), "x\ny");
    // The hex escape for byte E4 comes back as the two UTF-8 bytes of ä, and the escaped backslash
    // and braces come back as plain characters.
    EXPECT_EQ(CellPlainText("{\\rtf1 \\'e4\\\\\\{\\}}"), "\xC3\xA4\\{}");
    // Deeper than the bound: the text stays, nothing overflows.
    EXPECT_EQ(CellPlainText("{\\rtf1 " + std::string(200, '{') + "x" + std::string(200, '}') + "}"), "x");
}

}  // namespace
}  // namespace pzw
