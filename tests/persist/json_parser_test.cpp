#include "persist/json_parser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

namespace pzw {
namespace {

TEST(JsonParser, ObjectKeepsPairsInTextOrderWithTheirKinds) {
    const TJsonValue v = ParseJson(
        "\xEF\xBB\xBF { \"b\" : [1, -2.5e1, true, false, null], \"a\":{}, "
        "\"s\":\"x\\u00e9\\ud83d\\ude00\\n\\/\" }");
    ASSERT_TRUE(v.IsObject());
    ASSERT_EQ(v.Names, (std::vector<std::string>{"b", "a", "s"}));
    const TJsonValue& list = v.Elements[0];
    ASSERT_EQ(list.Kind, TJsonKind::jkArray);
    ASSERT_EQ(list.Elements.size(), 5u);
    EXPECT_EQ(list.Elements[0].Number, 1);
    EXPECT_EQ(list.Elements[1].Number, -25);
    EXPECT_EQ(list.Elements[2].Kind, TJsonKind::jkTrue);
    EXPECT_EQ(list.Elements[3].Kind, TJsonKind::jkFalse);
    EXPECT_EQ(list.Elements[4].Kind, TJsonKind::jkNull);
    EXPECT_EQ(v.Elements[1].Kind, TJsonKind::jkObject);
    EXPECT_EQ(v.Elements[2].Text, "x\xC3\xA9\xF0\x9F\x98\x80\n/");
}

TEST(JsonParser, AcceptsRawControlCharactersInStrings) {
    // The system writes line breaks of Base64 text and control characters unescaped.
    const TJsonValue v = ParseJson(std::string("{\"d\":\"AB\r\nCD\x01\"}"));
    EXPECT_EQ(v.Elements[0].Text, std::string("AB\r\nCD\x01"));
}

TEST(JsonParser, DuplicateNames) {
    const TJsonValue kept = ParseJson(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(kept.Names, (std::vector<std::string>{"a", "b", "a"}));
    TJsonParseOptions overwrite;
    overwrite.OverwriteDuplicates = true;
    const TJsonValue replaced = ParseJson(R"({"a":1,"b":2,"a":3})", overwrite);
    EXPECT_EQ(replaced.Names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(replaced.Elements[0].Number, 3);
}

TEST(JsonParser, Numbers) {
    EXPECT_EQ(ParseJson("1E20").Number, 1e20);
    EXPECT_EQ(ParseJson("0.1").Number, 0.1);
    // Below the smallest float64 is zero, above the largest an error, whatever the digits.
    EXPECT_EQ(ParseJson("1e-400").Number, 0.0);
    EXPECT_EQ(ParseJson("0.000" + std::string(400, '0') + "1").Number, 0.0);
    EXPECT_EQ(ParseJson("1" + std::string(400, '0') + "e-390").Number, 1e10);
    EXPECT_EQ(ParseJson("1" + std::string(400, '0') + "e-800").Number, 0.0);
    EXPECT_THROW(ParseJson("1e400"), EJsonParseError);
    EXPECT_THROW(ParseJson("0.001e99999999999999999999"), EJsonParseError);
    EXPECT_THROW(ParseJson("-1" + std::string(400, '0')), EJsonParseError);
}

TEST(JsonParser, NumbersReadAsTheStandardLibraryReadsThem) {
    // Short mantissas with small powers of ten take a quicker way than long ones: both must give
    // the correctly rounded double of the text, bit for bit.
    const char* cases[] = {"0",
                           "-0",
                           "0.1",
                           "-2.5",
                           "1234.5678",
                           "123456789012345",
                           "1234567890123456",
                           "9007199254740993",
                           "0.000123456789012345",
                           "0.30000000000000004",
                           "1e22",
                           "1e23",
                           "123456789012345e-22",
                           "123456789012345e-23",
                           "4.35e-10",
                           "7.0E+15",
                           "1.7976931348623157e308",
                           "5e-324",
                           "2.2250738585072011e-308"};
    for (const char* text : cases) {
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        const double parsed = ParseJson(text).Number;
        EXPECT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << text;
    }
}

TEST(JsonParser, MalformedTextRaises) {
    const char* cases[] = {"",   "{",    "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "[1 2]",   "01",          "1.",
                           "-",  "tru",  "\"abc",   "{} x",     "{'a':1}",    "\"\\x\"", "\"\\u12G4\"", "NaN",
                           "+1", "[1,]", "\xC3",    "\"\xFF\""};
    for (const char* text : cases) EXPECT_THROW(ParseJson(text), EJsonParseError) << text;
}

TEST(JsonParser, NestingIsBounded) {
    TJsonParseOptions options;
    options.MaxDepth = 10;
    EXPECT_NO_THROW(ParseJson(std::string(10, '[') + std::string(10, ']'), options));
    EXPECT_THROW(ParseJson(std::string(11, '[') + std::string(11, ']'), options), EJsonParseError);
    // The default bound holds for a deep text without exhausting the stack.
    EXPECT_THROW(ParseJson(std::string(100000, '[')), EJsonParseError);
}

}  // namespace
}  // namespace pzw
