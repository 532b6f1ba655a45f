/*
 * Checks how persist trees are written as JSON text and read back, in compact, pretty and
 * zlib-compressed form. Most tests build a tree in one engine, save it to a string or a memory
 * stream, compare the result with literal text or bytes, then load it again and compare the
 * compact reprint, which serves as the measure of equality between trees. The second half sets the
 * two readers against each other: they differ in how they report malformed text and in where a
 * repeated name ends up. The last tests damage saved files with a repeatable random sequence and
 * let Python read a compressed file.
 */
#include "persist/json_backends.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "command_output.h"
#include "missing_tool.h"
#include "persist/storage_zlib.h"
#include "storage_temp_dir.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

constexpr TPersistSaveOptions cCompact{pscUncompressed, psoCompact};
constexpr TPersistSaveOptions cPretty{pscUncompressed, psoPrettyPrint};
// The compressed form still needs a text layout: the compact text is what gets compressed, so
// decompressing the body must give the compact print.
constexpr TPersistSaveOptions cJsonPacked{pscCompressed, psoCompact};

std::string AsText(const TBytes& aBytes) {
    return std::string(aBytes.begin(), aBytes.end());
}
TBytes AsBytes(std::string_view aText) {
    return TBytes(aText.begin(), aText.end());
}

// Saves through the stream path, so the result holds the four marker bytes when compressed;
// PersistObject_SaveToJsonString gives the bare text and has no such envelope.
TBytes SaveJson(const TPersistValue_Object* aRoot, TPersistSaveOptions aOptions) {
    TPersistMemoryStream stream;
    TPersist_Json::PersistObject_SaveToStream(aRoot, &stream, aOptions);
    return stream.Bytes();
}

// Adds one value of each kind in a fixed order, and the order of the adds is the order of the
// text. A change here must be carried into both expected texts below and into the Python output at
// the end. The nodes belong to aPersist, so the engine must outlive the returned pointer.
TPersistValue_Object* BuildJsonExample(TPersist& aPersist) {
    TPersistValue_Object* root = aPersist.CreateRootObject();
    root->Add_String("Name", "St\xC3\xBCtze");
    root->Add_Number("Count", 3);
    root->Add_Number("Ratio", 0.1);
    TPersistValue_Array* flags = root->Add_Array("Flags");
    flags->Add_Boolean(true);
    flags->Add_Null();
    root->Add_Object("Empty");
    root->Add_Binary("Data", TBytes{1, 2, 3});
    return root;
}

// The bytes 1, 2, 3 are 000000 010000 001000 000011 in groups of six bits, which Base64 writes as
// AQID. The ü stays as its two UTF-8 bytes and is not escaped.
const std::string cWorkedCompact =
    "{\"Name\":\"St\xC3\xBCtze\",\"Count\":3,\"Ratio\":0.1,\"Flags\":[true,null],\"Empty\":{},"
    "\"Data\":\"data:;base64,AQID\"}";

// The pretty layout uses CR LF, two spaces per level and a space on both sides of the colon. An
// empty object stays on its line as {}, and no line break follows the last brace.
const std::string cWorkedPretty =
    "{\r\n"
    "  \"Name\" : \"St\xC3\xBCtze\",\r\n"
    "  \"Count\" : 3,\r\n"
    "  \"Ratio\" : 0.1,\r\n"
    "  \"Flags\" : [\r\n"
    "    true,\r\n"
    "    null\r\n"
    "  ],\r\n"
    "  \"Empty\" : {},\r\n"
    "  \"Data\" : \"data:;base64,AQID\"\r\n"
    "}";

TEST(JsonForm, WorkedExampleCompactPrettyAndCompressed) {
    TPersist persist;
    TPersistValue_Object* root = BuildJsonExample(persist);
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), cWorkedCompact);
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cPretty), cWorkedPretty);
    EXPECT_EQ(AsText(SaveJson(root, cPretty)), cWorkedPretty);

    const TBytes packed = SaveJson(root, cJsonPacked);
    // Guards the iterator arithmetic on the next line, which reads six bytes.
    ASSERT_GT(packed.size(), 6u);
    // Four marker bytes come first, then 78 9C, the usual start of a zlib stream at its default
    // level. The zlib data therefore begins at offset 4, which is why the marker is cut off before
    // decompressing.
    EXPECT_EQ(TBytes(packed.begin(), packed.begin() + 6), (TBytes{0xDC, 0x7F, 0x41, 0x02, 0x78, 0x9C}));
    EXPECT_EQ(AsText(ZlibDecompress(std::span(packed).subspan(4))), cWorkedCompact);

    // Both forms read back to the same tree.
    for (const TBytes& bytes : {packed, SaveJson(root, cPretty)}) {
        // The same load call takes both forms and tells them apart by the marker, so the caller
        // passes no options.
        TPersistMemoryStream stream(bytes);
        TPersist reader;
        TPersistValue_Object* loaded = nullptr;
        ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromStream(&stream, &reader, loaded));
        EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(loaded, cCompact), cWorkedCompact);
    }
}

TEST(JsonForm, EmptyRoot) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    // An object without pairs gets no inner line breaks even in the pretty layout.
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cPretty), "{}");
    EXPECT_EQ(SaveJson(root, cCompact), (TBytes{0x7B, 0x7D}));
    const TBytes packed = SaveJson(root, cJsonPacked);
    EXPECT_EQ(TBytes(packed.begin(), packed.begin() + 4), (TBytes{0xDC, 0x7F, 0x41, 0x02}));
    EXPECT_EQ(ZlibDecompress(std::span(packed).subspan(4)), (TBytes{0x7B, 0x7D}));
}

TEST(JsonForm, StringsKeysAndBinaryText) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    // The value is a backslash, the letter n, two control bytes, é and an emoji. The expected text
    // doubles the backslash but holds 01 and 1F as raw bytes, and the reader must take them back
    // unchanged.
    root->Add_String("k\"\\", "\\n\x01\x1F\xC3\xA9\xF0\x9F\x98\x80");
    // 57 bytes make 57 / 3 * 4 = 76 Base64 characters, exactly one full line, and the line break
    // is written even though nothing follows. With 58 bytes the last one goes to a second line as
    // AA==, which is not full and gets no break.
    root->Add_Binary("b57", TBytes(57, 0));
    root->Add_Binary("b58", TBytes(58, 0));
    const std::string text = TPersist_Json::PersistObject_SaveToJsonString(root, cCompact);
    const std::string line(76, 'A');
    EXPECT_EQ(text,
              "{\"k\\\"\\\\\":\"\\\\n\x01\x1F\xC3\xA9\xF0\x9F\x98\x80\","
              "\"b57\":\"data:;base64," +
                  line + "\r\n\",\"b58\":\"data:;base64," + line + "\r\nAA==\"}");
    TPersist reader;
    TPersistValue_Object* loaded = nullptr;
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromJsonString(text, &reader, loaded));
    EXPECT_EQ(loaded->Get_String("k\"\\")->Value(), root->Get_String("k\"\\")->Value());
    EXPECT_EQ(loaded->Get_Binary("b57")->Value(), TBytes(57, 0));
    EXPECT_EQ(loaded->Get_Binary("b58")->Value(), TBytes(58, 0));
}

// A text of several hundred KiB (a long binary value among many short pairs, in nested arrays),
// built beside the tree by the JSON grammar, prints whole and the same on a second print.
TEST(JsonForm, LongTextsPrintWholeAndRepeatably) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    std::string compact = "{";
    std::string pretty = "{\r\n";
    for (int i = 0; i < 3000; ++i) {
        const std::string key = "key" + std::to_string(i);
        TPersistValue_Array* row = root->Add_Array(key);
        row->Add_Number(i);
        row->Add_String("value " + std::to_string(i));
        // The last row, i = 2999, has no comma after it; the blob below can write its comma
        // unconditionally because rows still follow it.
        const std::string separator = i + 1 < 3000 ? "," : "";
        compact +=
            "\"" + key + "\":[" + std::to_string(i) + ",\"value " + std::to_string(i) + "\"]" + separator;
        pretty += "  \"" + key + "\" : [\r\n    " + std::to_string(i) + ",\r\n    \"value " +
                  std::to_string(i) + "\"\r\n  ]" + separator + "\r\n";
        // Placed in the middle so that short pairs are printed both before and after the long
        // value. Its 205,200 bytes become 3,600 lines of 78 characters, 280,800 in all.
        if (i == 1500) {
            // 3,600 x 57 zero bytes: 3,600 Base64 lines of 76 'A', each with its line break.
            root->Add_Binary("blob", TBytes(3600 * 57, 0));
            std::string blob = "\"data:;base64,";
            for (int line = 0; line < 3600; ++line) blob += std::string(76, 'A') + "\r\n";
            blob += "\"";
            compact += "\"blob\":" + blob + ",";
            pretty += "  \"blob\" : " + blob + ",\r\n";
        }
    }
    compact += "}";
    pretty += "}";
    // The second round would show anything the first print left behind in the tree or the writer.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), compact);
        EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cPretty), pretty);
    }
}

// Text that is not well-formed UTF-8 (a value built from raw bytes, a lone surrogate) is written
// with U+FFFD in place of each bad byte, so the saved document still reads back.
TEST(JsonForm, IllFormedUtf8IsWrittenAsReplacementCharacters) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    // The literal is split because a hex escape takes all hex digits after it: written in one
    // piece, the b would become part of \xFF. ED A0 80 encodes the surrogate D800, which UTF-8
    // does not allow, so its three bytes give three replacement characters.
    root->Add_String("s",
                     "a\xFF"
                     "b\xED\xA0\x80");
    root->Add_String("k\xC3", "\xC3\xA9");
    const std::string text = TPersist_Json::PersistObject_SaveToJsonString(root, cCompact);
    EXPECT_EQ(text,
              "{\"s\":\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\","
              "\"k\xEF\xBF\xBD\":\"\xC3\xA9\"}");
    TPersist reader;
    TPersistValue_Object* loaded = nullptr;
    TPersistMemoryStream stream(SaveJson(root, cJsonPacked));
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromStream(&stream, &reader, loaded));
    // The replacement characters are themselves well-formed, so a second save changes nothing
    // more.
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(loaded, cCompact), text);
}

TEST(JsonForm, SortObjectKeysMetaOrdersNaturally) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    for (const char* key : {"b10", "B2", "a"}) root->Add_Number(key, 1);
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), R"({"b10":1,"B2":1,"a":1})");
    // The order is asked for by a meta entry on the object, not by the save options. Letters
    // compare without regard to case and digits as a number, so B2 comes before b10; byte order
    // would give B2, a, b10.
    root->Meta_Add(cMetaSortObjectKeys, "");
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), R"({"a":1,"B2":1,"b10":1})");
}

TEST(JsonForm, UnreadableSaveOptionsAreRefused) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    TPersistMemoryStream stream;
    // Each option set has one bad member and one good one, so a throw can be put down to the bad
    // member.
    const TPersistSaveOptions badText{pscUncompressed, static_cast<TPersistSaveOutput>(2)};
    const TPersistSaveOptions badCompression{static_cast<TPersistSaveCompressed>(2), psoCompact};
    EXPECT_THROW(TPersist_Json::PersistObject_SaveToJsonString(root, badText), std::invalid_argument);
    EXPECT_THROW(TPersist_Json::PersistObject_SaveToStream(root, &stream, badText), std::invalid_argument);
    EXPECT_THROW(TPersist_Json::PersistObject_SaveToStream(root, &stream, badCompression),
                 std::invalid_argument);
    // The options must be checked before the first write: not even the marker may reach the
    // stream.
    EXPECT_EQ(stream.GetSize(), 0u);
}

TEST(JsonForm, IsCompressedConsumesOrPutsBack) {
    TPersistMemoryStream marked(TBytes{0xDC, 0x7F, 0x41, 0x02});
    // With true the position is put back after the look, with false a found marker is consumed.
    // The peek has to come first, since the second call leaves the position at 4.
    EXPECT_TRUE(TPersist_Json::IsCompressed(&marked, true));
    EXPECT_EQ(marked.GetPosition(), 0u);
    EXPECT_TRUE(TPersist_Json::IsCompressed(&marked, false));
    EXPECT_EQ(marked.GetPosition(), 4u);
    // Three of the four marker bytes are not a marker, and the position returns to the start.
    TPersistMemoryStream shortStream(TBytes{0xDC, 0x7F, 0x41});
    EXPECT_FALSE(TPersist_Json::IsCompressed(&shortStream, true));
    EXPECT_EQ(shortStream.GetPosition(), 0u);
    EXPECT_FALSE(TPersist_Json::IsCompressed(nullptr, true));
}

TEST(JsonForm, PlainTextIsReadFromTheStartCompressedFromThePosition) {
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    TPersistMemoryStream plain(AsBytes(R"({"a":"0123456789"})"));
    // Position 10 lies on the digit 4 inside the value. A read from there would not see an object,
    // so the load has to go back to the start for plain text.
    plain.SetPosition(10);
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromStream(&plain, &persist, root));
    EXPECT_EQ(root->Get_String("a")->Value(), "0123456789");

    TPersistMemoryStream packed(TBytes{0xEE, 0xEE});
    packed.SetPosition(2);
    TPersist_Json::PersistObject_SaveToStream(BuildJsonExample(persist), &packed, cJsonPacked);
    // Saving leaves the position behind the written bytes. The load must start at the marker at
    // offset 2, because the two EE bytes before it are neither marker nor JSON.
    packed.SetPosition(2);
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromStream(&packed, &persist, root));
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), cWorkedCompact);
}

TEST(JsonBackends, ReadingTable) {
    struct TCase {
        const char* Text;
        const char* Expected;  // compact reprint, or nullptr when nothing loads
    };
    // A repeated name keeps the later value at the later place: a, b, a gives b, a. A root that is
    // no object, malformed text and ill-formed UTF-8 all give false without an exception; reading
    // refuses the byte FF that writing would replace.
    const TCase cases[] = {
        {R"({"a":1,"a":2})", R"({"a":2})"},
        {R"({"a":1,"b":2,"a":3})", R"({"b":2,"a":3})"},
        {"{}", "{}"},
        {R"({"x":1E20})", R"({"x":1E20})"},
        {R"({"d":"data:;base64,AQID"})", R"({"d":"data:;base64,AQID"})"},
        {"[1,2]", nullptr},
        {"\"text\"", nullptr},
        {"", nullptr},
        {"{\"a\":", nullptr},
        {"{\"a\":\"\xFF\"}", nullptr},
    };
    for (const TCase& c : cases) {
        TPersist persist;
        TPersistValue_Object* root = nullptr;
        const bool loaded = TPersist_Json::PersistObject_LoadFromJsonString(c.Text, &persist, root);
        EXPECT_EQ(loaded, c.Expected != nullptr) << c.Text;
        if (loaded && c.Expected) {
            EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), c.Expected) << c.Text;
        }
    }
}

TEST(JsonBackends, DataUriPreambleMakesBinaryNodes) {
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    // The preamble counts only at the very start of the string and in this exact case: "Data:" and
    // a leading space leave ordinary strings. The getters return null for a node of another kind
    // or a missing name.
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromJsonString(
        R"({"d":"data:;base64,AQID","s":"Data:;base64,AQID","l":[" data:;base64,AQID","data:;base64,AQID"]})",
        &persist, root));
    ASSERT_NE(root->Get_Binary("d"), nullptr);
    EXPECT_EQ(root->Get_Binary("d")->Value(), (TBytes{1, 2, 3}));
    EXPECT_NE(root->Get_String("s"), nullptr);
    EXPECT_NE(root->Get_Array("l")->Get_String(0), nullptr);
    EXPECT_NE(root->Get_Array("l")->Get_Binary(1), nullptr);
    EXPECT_EQ(root->Get_Number("x"), nullptr);
}

TEST(JsonBackends, DwsRaisesOnMalformedTextAndOverwritesDuplicates) {
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    // Here malformed text throws, where TPersist_Json returns false for the same text. Well-formed
    // text with another root, and empty text, give false in both.
    EXPECT_THROW(TPersist_Json_Dws::PersistObject_LoadFromJsonString("{\"a\":", &persist, root),
                 EJsonParseError);
    EXPECT_FALSE(TPersist_Json_Dws::PersistObject_LoadFromJsonString("[1,2]", &persist, root));
    EXPECT_FALSE(TPersist_Json_Dws::PersistObject_LoadFromJsonString("", &persist, root));
    ASSERT_TRUE(
        TPersist_Json_Dws::PersistObject_LoadFromJsonString(R"({"a":1,"b":2,"a":3})", &persist, root));
    // The later value replaces the earlier one in place, so a stays first with 3.
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), R"({"a":3,"b":2})");
}

// Objects of more than a few pairs find repeated names another way than small ones; the outcome is
// the same: later value at the later position, or (Dws) at the first position.
TEST(JsonBackends, RepeatedNamesInAnObjectWithManyPairs) {
    // Eighteen names a to r with the values 0 to 17, then d and a once more with strings, so a
    // value left from the first occurrence would show as a number.
    std::string text = "{";
    for (char key = 'a'; key <= 'r'; ++key)
        text += std::string("\"") + key + "\":" + std::to_string(key - 'a') + ",";
    text += R"("d":"x","a":"y"})";
    const std::string later = R"({"b":1,"c":2,"e":4,"f":5,"g":6,"h":7,"i":8,"j":9,"k":10,"l":11,"m":12,)"
                              R"("n":13,"o":14,"p":15,"q":16,"r":17,"d":"x","a":"y"})";
    const std::string first = R"({"a":"y","b":1,"c":2,"d":"x","e":4,"f":5,"g":6,"h":7,"i":8,"j":9,"k":10,)"
                              R"("l":11,"m":12,"n":13,"o":14,"p":15,"q":16,"r":17})";
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromJsonString(text, &persist, root));
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), later);
    EXPECT_EQ(root->Get_String("d")->Value(), "x");
    ASSERT_TRUE(TPersist_Json_Dws::PersistObject_LoadFromJsonString(text, &persist, root));
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(root, cCompact), first);
    EXPECT_EQ(root->Get_Number("r")->Value(), 17);
}

TEST(JsonBackends, DamagedCompressedBodyDoesNotLoadAndRaisesNothing) {
    TPersist persist;
    TBytes packed = SaveJson(BuildJsonExample(persist), cJsonPacked);
    // XOR with a nonzero value is certain to change the byte, and the middle of the file lies in
    // the zlib body, behind the marker.
    packed[packed.size() / 2] ^= 0x55;
    for (const bool dws : {false, true}) {
        TPersistMemoryStream stream(packed);
        TPersistValue_Object* root = nullptr;
        const bool loaded = dws ? TPersist_Json_Dws::PersistObject_LoadFromStream(&stream, &persist, root)
                                : TPersist_Json::PersistObject_LoadFromStream(&stream, &persist, root);
        // Both readers report a damaged body by false and leave the root null, including the one
        // that throws on malformed text.
        EXPECT_FALSE(loaded);
        EXPECT_EQ(root, nullptr);
    }
}

// Random truncations and byte changes of valid files: nothing crashes, a truncated file never
// loads, and a changed compressed file never loads as anything but the original values.
TEST(JsonBackends, DamagedFilesNeverLoadAsChangedValues) {
    TPersist persist;
    TPersistValue_Object* source = BuildJsonExample(persist);
    TPersistValue_Array* values = source->Add_Array("values");
    for (int i = 0; i < 60; ++i) values->Add_Number(i / 7.0);
    const TBytes plain = SaveJson(source, cPretty);
    const TBytes packed = SaveJson(source, cJsonPacked);
    const std::string expected = TPersist_Json::PersistObject_SaveToJsonString(source, cCompact);

    // No exception is caught here, so a reader that throws on damaged input fails the test.
    auto load = [](const TBytes& aBytes) -> std::optional<std::string> {
        TPersist reader;
        TPersistValue_Object* root = nullptr;
        TPersistMemoryStream stream(aBytes);
        if (!TPersist_Json::PersistObject_LoadFromStream(&stream, &reader, root)) return std::nullopt;
        return TPersist_Json::PersistObject_SaveToJsonString(root, cCompact);
    };
    for (const TBytes* valid : {&plain, &packed}) {
        // Cuts run from 0 to size - 1. The pretty text ends with its closing brace, so even the
        // longest cut leaves an unfinished object.
        for (std::size_t cut = 0; cut < valid->size(); ++cut)
            EXPECT_FALSE(load(TBytes(valid->begin(), valid->begin() + cut))) << "cut at " << cut;
    }
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced. The
    // shift drops the low bits, which have short periods in a generator of this kind.
    std::uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        TBytes damaged = packed;
        const std::size_t at = next() % damaged.size();
        // The mask is 1 to 255, never 0, so the byte does change.
        damaged[at] ^= static_cast<std::uint8_t>(1 + next() % 255);
        // A load is allowed when the changed bits carry no data; the tree must then print as the
        // original.
        if (const auto loaded = load(damaged)) {
            EXPECT_EQ(*loaded, expected) << "changed byte " << at;
        }
        // Plain text has no checksum: a changed digit, such as 3 to 4, is still valid JSON, so the
        // result is not compared.
        TBytes plainDamaged = plain;
        plainDamaged[next() % plainDamaged.size()] ^= static_cast<std::uint8_t>(1 + next() % 255);
        load(plainDamaged);  // may load changed values, must not crash
    }
}

// Python's zlib and json modules read our compressed file: an independent check of the envelope,
// the zlib stream and the JSON text.
class JsonPythonReader : public TStorageTempDirTest {};

TEST_F(JsonPythonReader, ReadsTheCompressedFile) {
    // The probe imports both modules, not just the interpreter; command -p looks in the system's
    // default path instead of the caller's.
    if (std::system("command -p python3 -c 'import zlib, json' >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("python3 is not available");
    const fs::path dir = fDir;
    fs::create_directories(dir);
    TPersist persist;
    TPersistValue_Object* root = BuildJsonExample(persist);
    // Python shows this as 1000000000000000.0, a float, which its json module produces only when
    // the text has a point or an exponent; Count comes back as the integer 3.
    root->Add_Number("Big", 1e15);
    root->Add_Number("Small", 1.5e-7);
    // Python's reader refuses raw control characters in strings, so the tab must have been written
    // as an escape.
    root->Add_String("Esc", "a\"b\\c\td");
    TPersist_Json::PersistObject_SaveToFile(root, dir / "p.pzwc", cJsonPacked);
    {
        // The inner block closes the stream, and so flushes the script to disk, before Python is
        // started.
        std::ofstream script(dir / "check.py");
        script << "import json, sys, zlib\n"
                  "data = open(sys.argv[1], 'rb').read()\n"
                  "assert data[:4] == bytes([0xDC, 0x7F, 0x41, 0x02]), data[:4]\n"
                  "obj = json.loads(zlib.decompress(data[4:]).decode('utf-8'))\n"
                  "print(json.dumps(obj, sort_keys=True, ensure_ascii=True), end='')\n";
    }
    // Standard error joins the output, so a failed assertion in the script shows up in the test's
    // message.
    const std::string command =
        "command -p python3 '" + (dir / "check.py").string() + "' '" + (dir / "p.pzwc").string() + "' 2>&1";
    const testing::TCommandRun run = testing::RunShell(command);
    const std::string& output = run.Output;
    EXPECT_EQ(run.ExitCode, 0) << output;
    EXPECT_EQ(
        output,
        R"({"Big": 1000000000000000.0, "Count": 3, "Data": "data:;base64,AQID", "Empty": {}, "Esc": "a\"b\\c\td", )"
        R"("Flags": [true, null], "Name": "St\u00fctze", "Ratio": 0.1, "Small": 1.5e-07})");
}

}  // namespace
}  // namespace pzw
