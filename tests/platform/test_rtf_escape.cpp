#include <gtest/gtest.h>

#include <string>

#include "platform/rtf_escape.h"

namespace pzw {
namespace {

struct EscapeCase {
    const char* Input;
    const char* Expected;
};

// Code unit values from the Unicode tables (UTF-16: U+1F600 is the pair D83D DE00).
TEST(RtfEscape, WritesEveryCodeUnitAbove127AsUnsignedDecimal) {
    const EscapeCase cases[] = {
        {"abc", "abc"},
        {"\xC3\xA4", "\\uc1\\u228?"},                          // ä
        {"\xE2\x82\xAC", "\\uc1\\u8364?"},                     // €
        {"\xEF\xBF\xBD", "\\uc1\\u65533?"},                    // U+FFFD, above 32767
        {"\xF0\x9F\x98\x80", "\\uc1\\u55357?\\uc1\\u56832?"},  // U+1F600 as a surrogate pair
        {"{\\b x}", "{\\b x}"},                                // control words pass
        {"a\xFF"
         "b",
         "a\\uc1\\u65533?b"},                          // a stray byte
        {"\xC3", "\\uc1\\u65533?"},                    // truncated sequence
        {"\xC0\x80", "\\uc1\\u65533?\\uc1\\u65533?"},  // overlong form
    };
    for (const auto& c : cases) EXPECT_EQ(rtf::EscapeNonAscii(c.Input), c.Expected) << c.Input;
}

TEST(RtfEscape, PlainTextEscapesTheRtfSpecialCharacters) {
    EXPECT_EQ(rtf::EscapePlainText("a{b}\\c \xC3\xB6"), "a\\{b\\}\\\\c \\uc1\\u246?");
}

}  // namespace
}  // namespace pzw
