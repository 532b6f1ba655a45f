// The JSON values, parser and printer of the older persistence.
#include <gtest/gtest.h>

#include <string>

#include "persist/old_json_printer.h"
#include "persist/old_json_value.h"

namespace pzw::xPersistence {
namespace {

// {"name":"a/b","list":[1,true],"empty":{}}
TJSONValuePtr WorkedObject() {
    // Each child is complete before AddPair hands it to its parent. The list is passed on with
    // std::move, so its elements must go in first. The slash in the string is there because it
    // prints escaped in both layouts.
    TJSONValuePtr root = TJSONValue::NewObject();
    root->AddPair("name", TJSONValue::NewString("a/b"));
    TJSONValuePtr list = TJSONValue::NewArray();
    list->AddElement(TJSONValue::NewNumber("1"));
    list->AddElement(TJSONValue::NewBoolean(true));
    root->AddPair("list", std::move(list));
    root->AddPair("empty", TJSONValue::NewObject());
    return root;
}

TEST(OldJsonPrinter, PrettyLayoutIndentsByTwoBlanksWithCrLfAndNoFinalBreak) {
    const TJSONValuePtr root = WorkedObject();
    // An element's indent is two blanks per level, so the list items, two levels down, get four. A
    // name is set off by a blank on both sides of the colon, and an empty object stays on its line
    // as {}.
    EXPECT_EQ(FormatJson(root.get(), true),
              "{\r\n"
              "  \"name\" : \"a\\/b\",\r\n"
              "  \"list\" : [\r\n"
              "    1,\r\n"
              "    true\r\n"
              "  ],\r\n"
              "  \"empty\" : {}\r\n"
              "}");
}

TEST(OldJsonPrinter, CompactLayoutHasNoWhitespace) {
    const TJSONValuePtr root = WorkedObject();
    EXPECT_EQ(FormatJson(root.get(), false), R"({"name":"a\/b","list":[1,true],"empty":{}})");
}

TEST(OldJsonPrinter, EmptyContainersAndNoValue) {
    const TJSONValuePtr object = TJSONValue::NewObject();
    const TJSONValuePtr array = TJSONValue::NewArray();
    for (const bool pretty : {false, true}) {
        EXPECT_EQ(FormatJson(object.get(), pretty), "{}");
        EXPECT_EQ(FormatJson(array.get(), pretty), "[]");
        EXPECT_EQ(FormatJson(nullptr, pretty), "");
    }
    // The printers are also called without FormatJson here, since a null root has to give empty
    // text from them too.
    EXPECT_EQ(TJsonPrettyPrinter(nullptr).ToString(), "");
    EXPECT_EQ(TJsonCompactPrinter(nullptr).ToString(), "");
}

TEST(OldJsonPrinter, NumbersBareStringsQuotedNamesEscaped) {
    TJSONValuePtr root = TJSONValue::NewObject();
    // The same characters go in once as a number and once as a string, so only the kind of value
    // can decide on the quotes.
    root->AddPair("n", TJSONValue::NewNumber("12.5"));
    root->AddPair("s", TJSONValue::NewString("12.5"));
    // Names take the same escapes as strings: the slash and the quote each gain a backslash.
    root->AddPair("a/\"b", TJSONValue::NewNull());
    root->AddPair("f", TJSONValue::NewBoolean(false));
    EXPECT_EQ(FormatJson(root.get(), false), R"({"n":12.5,"s":"12.5","a\/\"b":null,"f":false})");
}

TEST(OldJsonPrinter, EscapesTable) {
    const struct {
        std::string Text;
        std::string Escaped;
    } cases[] = {
        {"C:\\Projekte\\", "C:\\\\Projekte\\\\"},
        {"\\\"", "\\\\\\\""},  // backslash and quote: two backslashes, a third and the quote
        {"a/b", "a\\/b"},
        {"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
        {std::string("\x01", 1), std::string("\x01", 1)},              // other control characters stay
        {"St\xC3\xBCtze \xE2\x82\xAC", "St\xC3\xBCtze \xE2\x82\xAC"},  // non-ASCII stays
    };
    // A failed row prints its unescaped text, and the loop goes on to the remaining rows.
    for (const auto& c : cases) EXPECT_EQ(EscapeJsonString(c.Text), c.Escaped) << c.Text;
}

TEST(OldJsonPrinter, PrintingLeavesTheTreeAsItWas) {
    const TJSONValuePtr root = WorkedObject();
    const std::string first = FormatJson(root.get(), true);
    EXPECT_EQ(FormatJson(root.get(), true), first);
    // Still name, list and empty: printing neither consumes nor adds pairs.
    EXPECT_EQ(root->Count(), 3u);
}

TEST(OldJsonValue, ObjectKeepsDuplicateNamesAndFindsTheFirst) {
    const TJSONValuePtr root = ParseJSONValue(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Count(), 3u);
    // Find stops at the first "a" and gives 1. The second one is reachable only by its zero-based
    // index, here Pair(2), which holds 3.
    EXPECT_EQ(root->Find("a")->Value(), "1");
    EXPECT_EQ(root->Pair(2).Value->Value(), "3");
    EXPECT_EQ(root->Find("A"), nullptr);  // names are compared exactly
    EXPECT_EQ(FormatJson(root.get(), false), R"({"a":1,"b":2,"a":3})");
}

TEST(OldJsonValue, EmptyNameOrAbsentValueIsNotAdded) {
    TJSONValuePtr root = TJSONValue::NewObject();
    // Either defect alone is enough: this pair has a valid value but no name, the next a valid
    // name but no value. Both are dropped without an exception.
    root->AddPair("", TJSONValue::NewNull());
    root->AddPair("x", nullptr);
    EXPECT_EQ(root->Count(), 0u);
}

TEST(OldJsonParser, ReadsWhatThePrinterWrites) {
    TJSONValuePtr root = WorkedObject();
    // The literal has eight bytes, so a length of 9 takes in its terminating zero as well. The
    // string therefore ends in a NUL byte, which has to survive the round trip like the other
    // control characters.
    root->AddPair("raw", TJSONValue::NewString(std::string("\x01\\\"\r\n/\xC3\xA4", 9)));
    // This is 2^64 - 1, too large for a signed 64-bit integer and not exact as a double, so it
    // survives only if no conversion takes place.
    root->AddPair("big", TJSONValue::NewNumber("18446744073709551615"));
    for (const bool pretty : {false, true}) {
        const std::string text = FormatJson(root.get(), pretty);
        const TJSONValuePtr back = ParseJSONValue(text);
        ASSERT_TRUE(back) << text;
        // Comparing the second print with the first checks structure, order and escapes at once,
        // without walking the trees.
        EXPECT_EQ(FormatJson(back.get(), pretty), text);
        EXPECT_EQ(back->Find("big")->Value(), "18446744073709551615");  // a number keeps its text
    }
}

TEST(OldJsonParser, EscapesAndSurrogates) {
    const TJSONValuePtr v = ParseJSONValue(R"(["\u00e4\/\ud83d\ude00\n", "\ud800x"])");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Element(0)->Value(), "\xC3\xA4/\xF0\x9F\x98\x80\n");
    // The three bytes are U+FFFD, the replacement character. The x after the surrogate is kept.
    EXPECT_EQ(v->Element(1)->Value(), "\xEF\xBF\xBDx");  // a lone surrogate
}

TEST(OldJsonParser, RejectsMalformedText) {
    // The rows cover text that ends too early, loose syntax such as [1,] or [01], and anything
    // left over after a complete value, as in {} {}.
    const char* cases[] = {
        "",        "{",     "{\"a\":}", "{\"a\" 1}", "[1,]",    "[01]",  "{'a':1}", "tru",
        "1.",      "-",     "1e",       "\"abc",     "\"\\x\"", "{} {}", "[1] x",   "\"\\u12\"",
        "{\"a\"}", "\xC3(", "{1:2}",    "nul",       "[1 2]",   ".5",
    };
    for (const char* c : cases) EXPECT_EQ(ParseJSONValue(c), nullptr) << c;
}

TEST(OldJsonParser, BoundsTheNestingDepth) {
    // Exactly cJSONMaxDepth nested arrays still parse, and one more pair of brackets gives null
    // although the text is well formed.
    const std::string deep(cJSONMaxDepth, '[');
    const std::string closing(cJSONMaxDepth, ']');
    EXPECT_NE(ParseJSONValue(deep + closing), nullptr);
    EXPECT_EQ(ParseJSONValue("[" + deep + closing + "]"), nullptr);
    // Unclosed brackets would be rejected anyway. What counts here is that the parser returns at
    // all on such deep input.
    EXPECT_EQ(ParseJSONValue(std::string(100000, '[')), nullptr);
}

}  // namespace
}  // namespace pzw::xPersistence
