#include "persist/json_parser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "persist/persist.h"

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

// ---- one array handed over element by element ----

struct TSinkRun {
    std::vector<std::string> Taken;  // kind letter and index of each element handed over
    TJsonArraySink Sink;
    std::size_t Count = 0;  // of the elements under "I"
};

// Parses aText with the sink on "P" / "I"; each element handed over is noted with its kind and
// index (an object by its member "k").
std::unique_ptr<TSinkRun> ParseWithSink(std::string_view aText, TPersistValue_Object& aRoot) {
    auto run = std::make_unique<TSinkRun>();
    TSinkRun& r = *run;
    r.Sink.OuterKey = "P";
    r.Sink.InnerKey = "I";
    r.Sink.Take = [&r](TPersistValue& aElement, std::size_t aIndex) {
        std::string note;
        if (auto* o = PersistValueAs<TPersistValue_Object>(&aElement))
            note = "o" + std::to_string(o->GetValueOrDefault<int>("k"));
        else if (auto* n = PersistValueAs<TPersistValue_Number>(&aElement))
            note = "n" + std::to_string(static_cast<int>(n->Value()));
        else if (auto* t = PersistValueAs<TPersistValue_String>(&aElement))
            note = "s" + std::string(t->Value());
        else
            note = "a";
        r.Taken.push_back(note + "@" + std::to_string(aIndex));
    };
    EXPECT_TRUE(ParseJsonIntoObject(aText, aRoot, {}, "I", r.Count, r.Sink));
    return run;
}

TEST(JsonParserSink, ElementsOfTheArrayAreHandedOverInOrderAndTheArrayStaysEmpty) {
    TPersist engine;
    TPersistValue_Object& root = *engine.CreateRootObject();
    const auto run =
        ParseWithSink(R"({"a":1,"P":{"x":2,"I":[{"k":7},2,"s",[3]],"y":{"I":[5]}},"I":[9]})", root);
    EXPECT_EQ(run->Taken, (std::vector<std::string>{"o7@0", "n2@1", "ss@2", "a@3"}));
    EXPECT_EQ(run->Sink.OuterKeys, 1u);
    EXPECT_EQ(run->Sink.InnerKeys, 1u);
    EXPECT_EQ(run->Sink.Arrays, 1u);
    // The handed-over elements count as the tree would hold them, beside the two arrays kept.
    EXPECT_EQ(run->Count, 6u);
    // Only the array at that place is handed over: the others stay in the tree as they are.
    const TPersistValue_Object* p = root.Get_Object("P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetValueOrDefault<int>("x"), 2);
    ASSERT_NE(p->Get_Array("I"), nullptr);
    EXPECT_EQ(p->Get_Array("I")->Count(), 0);
    EXPECT_EQ(p->Get_Object("y")->Get_Array("I")->Count(), 1);
    EXPECT_EQ(root.Get_Array("I")->Count(), 1);
    EXPECT_EQ(root.GetValueOrDefault<int>("a"), 1);
}

TEST(JsonParserSink, RepeatedNamesAreCountedAndEveryArrayIsHandedOver) {
    struct TCase {
        const char* Text;
        std::vector<std::string> Taken;
        std::size_t OuterKeys, InnerKeys, Arrays;
    };
    const TCase cases[] = {
        {R"({"P":{"I":[1],"I":[2]},"P":{"I":[3,4]}})", {"n1@0", "n2@0", "n3@0", "n4@1"}, 2, 3, 3},
        // Another kind under either name is kept in the tree and not handed over.
        {R"({"P":{"I":{"k":1}},"P":[{"I":[1]}]})", {}, 2, 1, 0},
        {R"({"Q":{"I":[1]},"P":{"J":[1]}})", {}, 1, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TPersist engine;
        const auto run = ParseWithSink(c.Text, *engine.CreateRootObject());
        EXPECT_EQ(run->Taken, c.Taken);
        EXPECT_EQ(run->Sink.OuterKeys, c.OuterKeys);
        EXPECT_EQ(run->Sink.InnerKeys, c.InnerKeys);
        EXPECT_EQ(run->Sink.Arrays, c.Arrays);
    }
}

// Malformed text raises the same error at the same place whether or not elements are handed
// over, inside an element or after it.
TEST(JsonParserSink, MalformedTextRaisesAsWithoutTheSink) {
    const char* cases[] = {
        R"({"P":{"I":[{"k":1},{"k":}]}})",
        R"({"P":{"I":[{"k":1} {"k":2}]}})",
        R"({"P":{"I":[1,]}})",
        R"({"P":{"I":[1]},})",
        R"({"P":{"I":[tru]}})",
        R"({"P":{"I":[[[[1]]]]}})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        TJsonParseOptions options;
        options.MaxDepth = 5;
        std::string plain;
        try {
            TPersist engine;
            ParseJsonIntoObject(text, *engine.CreateRootObject(), options);
        } catch (const EJsonParseError& e) {
            plain = e.what();
        }
        ASSERT_FALSE(plain.empty());
        TPersist engine;
        TJsonArraySink sink{"P", "I", [](TPersistValue&, std::size_t) {}};
        std::size_t count = 0;
        try {
            ParseJsonIntoObject(text, *engine.CreateRootObject(), options, "I", count, sink);
            ADD_FAILURE() << "no error";
        } catch (const EJsonParseError& e) {
            EXPECT_EQ(std::string(e.what()), plain);
        }
    }
}

// Each element is made in the memory of the one before: many elements handed over keep the
// engine's arena within a block or two, where the whole tree takes many.
TEST(JsonParserSink, AnElementIsMadeInTheMemoryOfTheOneBefore) {
    std::string text = R"({"P":{"I":[)";
    const std::string element =
        R"({"name of the element":")" + std::string(200, 'x') + R"(","values":[1,2,3,4,5,6,7,8]},)";
    while (text.size() < 8 * TPersistArena::cBlockBytes) text += element;
    text.back() = ']';
    text += "}}";
    std::size_t taken = 0;
    TPersist engine;
    TJsonArraySink sink{"P", "I", [&taken](TPersistValue&, std::size_t) { ++taken; }};
    std::size_t count = 0;
    ASSERT_TRUE(ParseJsonIntoObject(text, *engine.CreateRootObject(), {}, "I", count, sink));
    EXPECT_EQ(taken, count);
    EXPECT_GT(taken, 20000u);
    EXPECT_LE(engine.Arena().ReservedBytes(), 2 * TPersistArena::cBlockBytes);
    TPersist whole;
    ASSERT_TRUE(ParseJsonIntoObject(text, *whole.CreateRootObject()));
    EXPECT_GT(whole.Arena().ReservedBytes(), 8 * TPersistArena::cBlockBytes);
}

}  // namespace
}  // namespace pzw
