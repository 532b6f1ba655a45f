// The message formatter. Expected texts are those of Python's printf-style formatting
// ("%.2f" % 2.675 gives "2.67", "%.0f" % 2.5 gives "2", "%.0f" % 3.5 gives "4").
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "app/plausibility_format.h"
#include "missing_tool.h"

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
