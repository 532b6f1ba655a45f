// The message formatter. Expected texts are those of Python's printf-style formatting
// ("%.2f" % 2.675 gives "2.67", "%.0f" % 2.5 gives "2", "%.0f" % 3.5 gives "4").
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "app/plausibility_format.h"
#include "missing_tool.h"
#include "units/format_settings.h"

namespace pzw::plausi {
namespace {

TEST(PlausibilityFormatTest, ConversionsInOrder) {
    const struct {
        const char* Format;
        std::initializer_list<TFormatArg> Args;
        const char* Expected;
    } cases[] = {
        {"%s (%.2f %s > %.2f %s)",
         {std::string("h"), 200.0, std::string("mm"), 180.0, std::string("mm")},
         "h (200.00 mm > 180.00 mm)"},
        {"%.2f", {2.675}, "2.67"},
        {"%.0f|%.0f|%.0f", {2.5, 3.5, -0.4}, "2|4|-0"},
        {"%.1f * %.2f", {2.5, 180.0}, "2.5 * 180.00"},
        {"%f", {1.5}, "1.500000"},
        {"%0f", {1.5}, "1.500000"},
        {"100 %% of %s", {std::string("x")}, "100 % of x"},
        // A conversion without its argument, or with one of the wrong kind, stays as it is.
        {"%s and %s", {std::string("a")}, "a and %s"},
        {"%.2f", {std::string("a")}, "%.2f"},
        {"trailing %", {}, "trailing %"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.Format, c.Args), c.Expected) << c.Format;
}

TEST(PlausibilityFormatTest, NumbersDoNotFollowTheCLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    // Under the German number format (a decimal comma) the text must not change.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) PZW_MISSING_TOOL("no German locale installed");
    EXPECT_EQ(Format("%.2f", {1234.5}), "1234.50");
    EXPECT_EQ(FormatFixed(0.125, 2), "0.12");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// The number format of the program (set from the language) gives the decimal separator.
TEST(PlausibilityFormatTest, NumbersTakeTheProgramsDecimalSeparator) {
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = TFormatSettings{",", "."};
    EXPECT_EQ(Format("%s (%.2f mm > %.1f * %.2f = %.2f mm)", {std::string("u"), 1000.0, 2.5, 350.0, 875.0}),
              "u (1000,00 mm > 2,5 * 350,00 = 875,00 mm)");
    EXPECT_EQ(FormatFixed(1234.5, 0), "1234");
    FormatSettings() = saved;
    EXPECT_EQ(Format("%.2f", {1.755}), "1.75");
}

// The message list's rich text: symbols with their indices as the result page sets them, the
// multiplication dot and the comparison signs; words with an underscore stay as they are.
TEST(PlausibilityFormatTest, MessageRichTextSetsSymbolsAsOnThePage) {
    const struct {
        const char* Message;
        const char* Rich;
    } cases[] = {
        {"v_d = 1,76 N/mm\u00B2 > v_Rd.c.max = 1,46 N/mm\u00B2",
         "v<sub>d</sub> = 1,76 N/mm\u00B2 &gt; v<sub>Rd.c.max</sub> = 1,46 N/mm\u00B2"},
        {"u (1000,00 mm > 2,5 * 350,00 = 875,00 mm)", "u (1000,00 mm &gt; 2,5 \u00B7 350,00 = 875,00 mm)"},
        {"V_Ed / V_Rd.max = 1,20 > 1", "V<sub>Ed</sub> / V<sub>Rd.max</sub> = 1,20 &gt; 1"},
        {"(A_s,x = 2 cm\u00B2)", "(A<sub>s,x</sub> = 2 cm\u00B2)"},
        {"a <= b >= c", "a \u2264 b \u2265 c"},
        {"\u03C6v_n,max = 2 MPa", "\u03C6v<sub>n,max</sub> = 2 MPa"},
        {"x^2 & y", "x<sup>2</sup> &amp; y"},
        {"libpzw_calc.so is missing: pzw_calc_api_1", "libpzw_calc.so is missing: pzw_calc_api_1"},
        {"a trailing _", "a trailing _"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageRichText(c.Message), c.Rich) << c.Message;
        // A message that reads the same as rich text has nothing to set.
        EXPECT_EQ(HasMessageMarkup(c.Message), std::string(c.Message) != c.Rich) << c.Message;
    }
}

TEST(PlausibilityFormatTest, NonFiniteNumbers) {
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2), "INF");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NAN");
}

TEST(PlausibilityFormatTest, StringsOnly) {
    EXPECT_EQ(FormatStrings("%s (%s > %s) 50%%", {"u", "2 m", "1 m"}), "u (2 m > 1 m) 50%");
    EXPECT_EQ(FormatStrings("%s %s", {"only"}), "only %s");
}

}  // namespace
}  // namespace pzw::plausi
