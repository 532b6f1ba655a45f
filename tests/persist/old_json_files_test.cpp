// Whole objects of the older JSON persistence through text, streams and files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "command_output.h"
#include "missing_tool.h"
#include "persist/old_json_files.h"
#include "persist/old_json_printer.h"
#include "persist/persist_exceptions.h"
#include "persist/persist_graphics.h"
#include "persist/persist_lists.h"
#include "persist/persist_types.h"
#include "persist/storage_files.h"
#include "persist/storage_zlib.h"
#include "storage_temp_dir.h"

namespace pzw::xPersistence {
namespace {

namespace fs = std::filesystem;

// The recent-files list of the main window, as the list will describe itself.
class TRecentFile : public TObject {
    // The macro goes with the PZW_PERSIST_REGISTER block below, which gives the stored name and
    // the members that are written. A member added to the class alone does not reach the text.
    PZW_PERSIST_CLASS(TRecentFile)
  public:
    TRecentFile() = default;
    TRecentFile(std::string aFileName, bool aSticky) : fFileName(std::move(aFileName)), fSticky(aSticky) {}
    std::string fFileName;
    bool fSticky = false;
};

// Both lists exist from construction on. The default instance options do not create absent
// objects, so a load fills these two; a null list would stay null.
class TRecentFiles : public TObject {
    PZW_PERSIST_CLASS(TRecentFiles)
  public:
    // Registered with DoNotPersist, so it appears in none of the expected texts, and a load leaves
    // it at 10.
    std::int32_t fMaxItems = 10;
    std::unique_ptr<TObjectList<TRecentFile>> fFiles = std::make_unique<TObjectList<TRecentFile>>();
    std::unique_ptr<TObjectList<TRecentFile>> fFolders = std::make_unique<TObjectList<TRecentFile>>();
};

// A richer entry and list: dates, GUIDs and an image beside the entries.
class TStampedFile : public TRecentFile {
    // A derived entry kept in a list of TRecentFile. It can come back as this class only through
    // the "@Type" written beside it.
    PZW_PERSIST_CLASS(TStampedFile)
  public:
    TDateTime fOpened;
    TGUID fId;
};

class TRichRecentFiles : public TRecentFiles {
    PZW_PERSIST_CLASS(TRichRecentFiles)
  public:
    TDateTime fSaved;
    // Created up front like the lists, so that a load has an image object to put the bytes into.
    std::unique_ptr<TBitmap> fIcon = std::make_unique<TBitmap>();
};

// The quoted name is what "@Type" holds in saved text, so it is part of the file format: the
// expected strings below change with it.
PZW_PERSIST_REGISTER(TRecentFile, TObject, "xRecentFiles.TRecentFile") {
    c.Field("fFileName", &TRecentFile::fFileName);
    c.Field("fSticky", &TRecentFile::fSticky);
}
PZW_PERSIST_REGISTER(TRecentFiles, TObject, "xRecentFiles.TRecentFiles") {
    c.Field("fMaxItems", &TRecentFiles::fMaxItems, DoNotPersist());
    // With this marking a load empties the list before adding the stored entries, as the "stale"
    // entry in a later test shows.
    c.Field("fFiles", &TRecentFiles::fFiles, PersistObjectList(true));
    c.Field("fFolders", &TRecentFiles::fFolders, PersistObjectList(true));
}
// Only the class's own members are named here. Those of TRecentFile come in through the base class
// and are written after them.
PZW_PERSIST_REGISTER(TStampedFile, TRecentFile, "OldJsonFilesTest.TStampedFile") {
    c.Field("fOpened", &TStampedFile::fOpened);
    c.Field("fId", &TStampedFile::fId);
}
PZW_PERSIST_REGISTER(TRichRecentFiles, TRecentFiles, "OldJsonFilesTest.TRichRecentFiles") {
    c.Field("fSaved", &TRichRecentFiles::fSaved);
    c.Field("fIcon", &TRichRecentFiles::fIcon);
}

// Serves as the comparison of two objects: equal text counts as equal content. Members that are
// not persisted, such as fMaxItems, are outside this comparison.
std::string Compact(TObject& aObject) {
    return TPersistUtils::Object_ToJson(aObject, DefaultInstanceOptions, {pscUncompressed, psoCompact},
                                        pibObject);
}

// One path with backslashes and one with slashes, as the printer escapes both: a backslash is
// doubled and a slash becomes \/. The unique_ptr members rule out copying, so the list leaves by
// move or elision.
TRecentFiles OneOfEach() {
    TRecentFiles list;
    list.fFiles->Add(std::make_unique<TRecentFile>("C:\\Projekte\\Platte.pzw", true));
    list.fFolders->Add(std::make_unique<TRecentFile>("/home/ing/", false));
    return list;
}

// Gathers the values that are hard to store: a UTF-8 umlaut, quotes inside a name, a time with
// milliseconds, a GUID, a derived entry beside a plain one and image bytes that include zero. Each
// call builds an equal object, which the damage test relies on.
TRichRecentFiles RichSample() {
    TRichRecentFiles list;
    auto stamped = std::make_unique<TStampedFile>();
    stamped->fFileName = "/home/ing/D\xC3\xA4mmung.pzw";
    // The whole part counts days from 1899-12-30. The fraction times 86400 gives 49530.25 seconds,
    // which is 13 hours (46800), 45 minutes (2700) and 30.25 seconds.
    stamped->fOpened = TDateTime{45351.5732667824074074};  // 2024-02-29 13:45:30.250
    // Written as {01234567-89AB-CDEF-0123-456789ABCDEF}: the first two of the eight bytes form the
    // fourth group and the other six the last one.
    stamped->fId = TGUID{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    list.fFiles->Add(std::move(stamped));
    list.fFiles->Add(std::make_unique<TRecentFile>("/home/ing/Decke \"B\".pzw", true));
    list.fFolders->Add(std::make_unique<TRecentFile>("/home/ing/", false));
    // No fraction of a day, so this TDateTime is written as "2024-02-29" without a time.
    list.fSaved = TDateTime{45351};
    // In Base64 the first three bytes give "Qk0A" and the fourth gives "/w==". The slash also puts
    // the printer's escaping to work on image data.
    list.fIcon->Data = {0x42, 0x4D, 0x00, 0xFF};
    return list;
}

// Takes the envelope of a compressed file apart: four marker bytes, then a zlib stream holding the
// JSON text. The checks are EXPECT because gtest's ASSERT macros need a function that returns
// void.
std::string DecompressedText(const TBytes& aFile) {
    EXPECT_GT(aFile.size(), 4u);
    EXPECT_TRUE(std::equal(CompressedMarker.begin(), CompressedMarker.end(), aFile.begin()));
    const TBytes body = ZlibDecompress(std::span(aFile).subspan(4));
    return std::string(body.begin(), body.end());
}

class OldJsonFiles : public TStorageTempDirTest {};

// Empty lists are still written, each as an object with an empty "@Items". DefaultSaveOptions
// compresses, so the text has to be unpacked before it can be compared.
TEST_F(OldJsonFiles, EmptyRecentFilesListSavesTheWorkedText) {
    TRecentFiles list;
    const fs::path file = fDir / "PZW.recent.files";
    TPersistUtils::Object_SaveToFile(list, file, DefaultInstanceOptions, DefaultSaveOptions, pibObject);
    EXPECT_EQ(DecompressedText(*ReadFileBytes(file)), R"({"fFiles":{"@Items":[]},"fFolders":{"@Items":[]}})");
}

TEST_F(OldJsonFiles, RecentFilesTextWithOneFileAndOneFolder) {
    TRecentFiles list = OneOfEach();
    const fs::path file = fDir / "deeper" / "folder" / "PZW.recent.files";  // missing folders are made
    TPersistUtils::Object_SaveToFile(list, file, DefaultInstanceOptions, DefaultSaveOptions, pibObject);
    // Raw strings, so the backslashes are the stored characters themselves: the path is saved as
    // C:\\Projekte\\Platte.pzw and the folder as \/home\/ing\/.
    EXPECT_EQ(
        DecompressedText(*ReadFileBytes(file)),
        R"({"fFiles":{"@Items":[{"@Type":"xRecentFiles.TRecentFile","fFileName":"C:\\Projekte\\Platte.pzw",)"
        R"("fSticky":true}]},"fFolders":{"@Items":[{"@Type":"xRecentFiles.TRecentFile",)"
        R"("fFileName":"\/home\/ing\/","fSticky":false}]}})");
    TRecentFiles back;
    // If the load appended instead of replacing, this entry would make the count two and stand at
    // index 0.
    back.fFiles->Add(std::make_unique<TRecentFile>("stale", false));
    ASSERT_TRUE(TPersistUtils::Object_LoadFromFile(file, back, DefaultInstanceOptions, pibObject));
    ASSERT_EQ(back.fFiles->Count(), 1u);  // the lists are cleared before loading
    EXPECT_EQ((*back.fFiles)[0]->fFileName, "C:\\Projekte\\Platte.pzw");
    EXPECT_TRUE((*back.fFiles)[0]->fSticky);
    ASSERT_EQ(back.fFolders->Count(), 1u);
    EXPECT_EQ((*back.fFolders)[0]->fFileName, "/home/ing/");
}

// Fixes the layout character by character: two spaces per level, a space on both sides of the
// colon, CR LF line ends, an empty array kept on one line and no break after the last brace. The
// compression option has no effect here, as Object_ToJson returns plain text.
TEST_F(OldJsonFiles, PrettyTextHasThePrinterLayout) {
    TRecentFiles list;
    list.fFiles->Add(std::make_unique<TRecentFile>("a/b", true));
    EXPECT_EQ(TPersistUtils::Object_ToJson(list, DefaultInstanceOptions, {pscCompressed, psoPrettyPrint},
                                           pibObject),
              "{\r\n"
              "  \"fFiles\" : {\r\n"
              "    \"@Items\" : [\r\n"
              "      {\r\n"
              "        \"@Type\" : \"xRecentFiles.TRecentFile\",\r\n"
              "        \"fFileName\" : \"a\\/b\",\r\n"
              "        \"fSticky\" : true\r\n"
              "      }\r\n"
              "    ]\r\n"
              "  },\r\n"
              "  \"fFolders\" : {\r\n"
              "    \"@Items\" : []\r\n"
              "  }\r\n"
              "}");
    // The cast value 2 selects neither the compact nor the pretty layout, and the result is empty
    // text instead of a default layout.
    EXPECT_EQ(TPersistUtils::Object_ToJson(list, DefaultInstanceOptions,
                                           {pscCompressed, static_cast<TPersistSaveOutput>(2)}, pibObject),
              "");
}

// Without "@Type" an entry takes the item type of the list, TRecentFile. The string "junk" is no
// object and is passed over, so three elements give two entries. Keys that are absent leave the
// constructor's values, and an empty object is accepted for fFolders.
TEST_F(OldJsonFiles, EntriesWithoutTypeStillLoad) {
    TRecentFiles list;
    ASSERT_TRUE(TPersistUtils::Object_LoadFromJson(
        R"({"fFiles":{"@Items":[{"fFileName":"x.pzw"},"junk",{"fSticky":true}]},"fFolders":{}})", list,
        DefaultInstanceOptions, pibObject));
    ASSERT_EQ(list.fFiles->Count(), 2u);
    EXPECT_EQ((*list.fFiles)[0]->fFileName, "x.pzw");
    EXPECT_FALSE((*list.fFiles)[0]->fSticky);
    EXPECT_EQ((*list.fFiles)[1]->fFileName, "");
    EXPECT_TRUE((*list.fFiles)[1]->fSticky);
}

// The last argument says what the root is. With pibList or pibObjectList the list itself is the
// root, and its items stand under "@Items" just as they do for a list member.
TEST_F(OldJsonFiles, RootAsListOrObjectList) {
    TList<std::int32_t> numbers;
    numbers.Add(3);
    numbers.Add(1);
    const std::string text =
        TPersistUtils::Object_ToJson(numbers, DefaultInstanceOptions, {pscUncompressed, psoCompact}, pibList);
    EXPECT_EQ(text, R"({"@Items":[3,1]})");
    TList<std::int32_t> backNumbers;
    // Present so that the comparison also proves the clearing: the result must be 3, 1 and not 9,
    // 3, 1.
    backNumbers.Add(9);
    ASSERT_TRUE(TPersistUtils::Object_LoadFromJson(text, backNumbers, DefaultInstanceOptions, pibList));
    EXPECT_EQ(backNumbers.FItems, numbers.FItems);

    TObjectList<TRecentFile> files;
    files.Add(std::make_unique<TRecentFile>("f", false));
    const std::string filesText = TPersistUtils::Object_ToJson(files, DefaultInstanceOptions,
                                                               {pscUncompressed, psoCompact}, pibObjectList);
    EXPECT_EQ(filesText,
              R"({"@Items":[{"@Type":"xRecentFiles.TRecentFile","fFileName":"f","fSticky":false}]})");
    TObjectList<TRecentFile> backFiles;
    ASSERT_TRUE(
        TPersistUtils::Object_LoadFromJson(filesText, backFiles, DefaultInstanceOptions, pibObjectList));
    ASSERT_EQ(backFiles.Count(), 1u);
    EXPECT_EQ(backFiles[0]->fFileName, "f");
}

// The compact text made at the start is the reference for each route: file, stream and text. The
// four searches first pin the form of the values, since two equally wrong texts would also compare
// equal.
TEST_F(OldJsonFiles, RoundTripThroughFileStreamAndTextIsIdentical) {
    TRichRecentFiles list = RichSample();
    const std::string text = Compact(list);
    EXPECT_NE(text.find(R"("@Type":"OldJsonFilesTest.TStampedFile")"), std::string::npos);
    EXPECT_NE(text.find(R"("fOpened":"2024-02-29 13:45:30:250")"), std::string::npos);
    EXPECT_NE(text.find(R"("fId":"{01234567-89AB-CDEF-0123-456789ABCDEF}")"), std::string::npos);
    EXPECT_NE(text.find(R"("fIcon":{"ImageData":"Qk0A\/w=="})"), std::string::npos);

    // Two combinations are enough to use both values of each option: compressed with compact, and
    // uncompressed with pretty print.
    for (const TPersistSaveOptions options : {TPersistSaveOptions{pscCompressed, psoCompact},
                                              TPersistSaveOptions{pscUncompressed, psoPrettyPrint}}) {
        // The second pass writes to the same name, so the plain file also has to replace the
        // compressed one completely.
        const fs::path file = fDir / "rich.files";
        TPersistUtils::Object_SaveToFile(list, file, DefaultInstanceOptions, options, pibObject);
        TRichRecentFiles fromFile;
        ASSERT_TRUE(TPersistUtils::Object_LoadFromFile(file, fromFile, DefaultInstanceOptions, pibObject));
        EXPECT_EQ(Compact(fromFile), text);
        // Saving the loaded object again must give the same bytes, which covers the compression
        // and the layout as well as the values.
        TPersistUtils::Object_SaveToFile(fromFile, fDir / "again.files", DefaultInstanceOptions, options,
                                         pibObject);
        EXPECT_EQ(*ReadFileBytes(fDir / "again.files"), *ReadFileBytes(file));

        TPersistMemoryStream stream;
        TPersistUtils::Object_SaveToStream(list, &stream, DefaultInstanceOptions, options, pibObject);
        EXPECT_EQ(stream.Bytes(), *ReadFileBytes(file));
        // The load has to begin at the marker or the opening brace, so the position goes back to
        // the first byte after writing.
        stream.SetPosition(0);
        TRichRecentFiles fromStream;
        ASSERT_TRUE(
            TPersistUtils::Object_LoadFromStream(&stream, fromStream, DefaultInstanceOptions, pibObject));
        EXPECT_EQ(Compact(fromStream), text);
    }
    TRichRecentFiles fromText;
    ASSERT_TRUE(TPersistUtils::Object_LoadFromJson(text, fromText, DefaultInstanceOptions, pibObject));
    EXPECT_EQ(Compact(fromText), text);
    // The cast succeeds only if "@Type" brought back the derived class. An entry created as plain
    // TRecentFile would give null here and lose fOpened and fId.
    const auto* stamped = dynamic_cast<const TStampedFile*>((*fromText.fFiles)[0]);
    ASSERT_NE(stamped, nullptr);
    EXPECT_EQ(stamped->fId, dynamic_cast<const TStampedFile*>((*list.fFiles)[0])->fId);
    EXPECT_EQ(fromText.fIcon->Data, list.fIcon->Data);
}

// The same list is saved in both forms. Loading needs no option for this: the reader finds out
// which form it has, and LoadJsonString gives the same text for either.
TEST_F(OldJsonFiles, PlainAndCompressedFilesLoadAlike) {
    TRecentFiles list = OneOfEach();
    TPersistUtils::Object_SaveToFile(list, fDir / "packed", DefaultInstanceOptions, DefaultSaveOptions,
                                     pibObject);
    TPersistUtils::Object_SaveToFile(list, fDir / "plain", DefaultInstanceOptions,
                                     {pscUncompressed, psoCompact}, pibObject);
    EXPECT_TRUE(TPersistUtils::IsCompressed(fDir / "packed"));
    EXPECT_FALSE(TPersistUtils::IsCompressed(fDir / "plain"));
    EXPECT_EQ(TPersistUtils::LoadJsonString(fDir / "packed"), TPersistUtils::LoadJsonString(fDir / "plain"));
    TRecentFiles a, b;
    ASSERT_TRUE(TPersistUtils::Object_LoadFromFile(fDir / "packed", a, DefaultInstanceOptions, pibObject));
    ASSERT_TRUE(TPersistUtils::Object_LoadFromFile(fDir / "plain", b, DefaultInstanceOptions, pibObject));
    EXPECT_EQ(Compact(a), Compact(b));
}

// The one list is the target of all the cases, so a load that changed it before failing would show
// up in the comparison with the text taken beforehand.
TEST_F(OldJsonFiles, UnreadableContentIsRejectedAndTheObjectStays) {
    TRecentFiles list = OneOfEach();
    TPersistMemoryStream packed;
    TPersistUtils::Object_SaveToStream(list, &packed, DefaultInstanceOptions, DefaultSaveOptions, pibObject);
    TBytes cut = packed.Bytes();
    // A zlib stream ends with a four-byte checksum, so removing six bytes takes that and the last
    // two bytes of the compressed data.
    cut.resize(cut.size() - 6);  // the zlib body ends early
    const auto bytes = [](std::string_view aText) { return TBytes(aText.begin(), aText.end()); };
    const struct {
        const char* Name;
        // The array and the scalar are valid JSON but are refused because the root has to be an
        // object. In the UTF-8 case C3 announces a two-byte character, and the parenthesis after
        // it is no continuation byte.
        TBytes Content;
    } cases[] = {
        {"marker only", TBytes(CompressedMarker.begin(), CompressedMarker.end())},
        {"empty", TBytes()},
        {"array", bytes("[1,2]")},
        {"scalar", bytes("\"text\"")},
        {"not json", bytes("fFiles")},
        {"invalid UTF-8", bytes("{\"fFiles\":\"\xC3(\"}")},
        {"cut zlib body", cut},
        {"marker and plain text",
         [&] {
             // The marker commits the reader to zlib. The "{}" behind it would load as a plain
             // file, but here it must not be tried as text.
             TBytes b(CompressedMarker.begin(), CompressedMarker.end());
             const TBytes json = bytes("{}");
             b.insert(b.end(), json.begin(), json.end());
             return b;
         }()},
    };
    const std::string before = Compact(list);
    for (const auto& c : cases) {
        const fs::path file = fDir / "bad";
        WriteFileReplacing(file, c.Content);
        EXPECT_FALSE(TPersistUtils::Object_LoadFromFile(file, list, DefaultInstanceOptions, pibObject))
            << c.Name;
        TJSONValuePtr json;
        EXPECT_FALSE(TPersistUtils::Json_LoadFromFile(file, json)) << c.Name;
        EXPECT_EQ(Compact(list), before) << c.Name;
    }
}

TEST_F(OldJsonFiles, MissingFilesAnswerFalse) {
    TRecentFiles list;
    const fs::path missing = fDir / "none";
    EXPECT_FALSE(TPersistUtils::Object_LoadFromFile(missing, list, DefaultInstanceOptions, pibObject));
    TJSONValuePtr json;
    EXPECT_FALSE(TPersistUtils::Json_LoadFromFile(missing, json));
    EXPECT_FALSE(TPersistUtils::IsCompressed(missing));
    // This function returns the text itself, so a missing file shows as an empty string instead of
    // false.
    EXPECT_EQ(TPersistUtils::LoadJsonString(missing), "");
}

TEST_F(OldJsonFiles, SavingReplacesTheFileWhole) {
    const fs::path file = fDir / "PZW.recent.files";
    // An ofstream does not create folders, so the directory has to be there before the next line.
    // If it exists already, the call does nothing.
    fs::create_directories(fDir);
    // 4096 characters are far more than the 49 of the new JSON, so writing over the start alone
    // would leave a tail of x and fail the comparison. The unnamed stream closes at the end of the
    // statement, before the save begins.
    std::ofstream(file) << std::string(4096, 'x');
    TRecentFiles list;
    TPersistUtils::Object_SaveToFile(list, file, DefaultInstanceOptions, {pscUncompressed, psoCompact},
                                     pibObject);
    EXPECT_EQ(TPersistUtils::LoadJsonString(file), R"({"fFiles":{"@Items":[]},"fFolders":{"@Items":[]}})");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(fDir)) ++entries;
    EXPECT_EQ(entries, 1u);  // no temporary file is left behind
}

TEST_F(OldJsonFiles, JsonObjectsThroughStreamsAndEngines) {
    TJSONValuePtr source = TPersistUtils::TryParseJsonObject(R"({"a":[1,{"b":null}]})");
    ASSERT_TRUE(source);
    EXPECT_EQ(TPersistUtils::TryParseJsonObject("[1]"), nullptr);
    TPersistMemoryStream stream;
    TPersistUtils::Json_SaveToStream(source.get(), &stream,
                                     {static_cast<TPersistSaveCompressed>(2), psoCompact});
    EXPECT_EQ(stream.GetSize(), 0u);  // an unknown compression writes nothing
    // A null value writes nothing either. Both calls must leave the stream empty, because the next
    // save is read back from position 0.
    TPersistUtils::Json_SaveToStream(static_cast<const TJSONValue*>(nullptr), &stream, DefaultSaveOptions);
    EXPECT_EQ(stream.GetSize(), 0u);
    TPersistUtils::Json_SaveToStream(source.get(), &stream, DefaultSaveOptions);
    stream.SetPosition(0);
    // The check must leave the position at 0, or a load that follows would begin behind the
    // marker.
    EXPECT_TRUE(TPersistUtils::IsCompressed(stream, true));
    EXPECT_EQ(stream.GetPosition(), 0u);
    TJsonPersist persist;
    TJsonObjectProxy* proxy = nullptr;
    // Without an engine there is nothing to provide the proxy, so the answer is false. The stream
    // is rewound before the second attempt.
    EXPECT_FALSE(TPersistUtils::Json_LoadFromStream(&stream, nullptr, proxy));
    stream.SetPosition(0);
    // The proxy belongs to the engine, so persist has to outlive its use in the lines below.
    ASSERT_TRUE(TPersistUtils::Json_LoadFromStream(&stream, &persist, proxy));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(FormatJson(proxy->JsonObject(), false), R"({"a":[1,{"b":null}]})");
}

TEST_F(OldJsonFiles, StreamsAsBase64Text) {
    TPersistMemoryStream source(TBytes{0x42, 0x4D, 0x00, 0xFF});
    source.SetPosition(3);  // the whole stream counts, from its start
    // The slash has no backslash here: the escaping seen in the other tests comes from the JSON
    // printer, not from the Base64 encoder.
    EXPECT_EQ(TPersistUtils::Stream_SaveToBase64String(&source), "Qk0A/w==");
    EXPECT_EQ(TPersistUtils::Stream_SaveToBase64String(nullptr), "");
    TPersistMemoryStream target(TBytes{0x01});
    target.SetPosition(1);
    // The line break inside the text is skipped, and the four decoded bytes go in at the current
    // position, behind the 0x01 already there.
    EXPECT_TRUE(TPersistUtils::Stream_LoadFromBase64String("Qk0A\r\n/w==", &target));
    EXPECT_EQ(target.Bytes(), (TBytes{0x01, 0x42, 0x4D, 0x00, 0xFF}));
    EXPECT_FALSE(TPersistUtils::Stream_LoadFromBase64String("Qk0A/w==", nullptr));
    // 57 bytes fill one line of 76 characters (57 / 3 * 4). The 58th byte comes after a CR LF as
    // one padded group of four, so the total is 82.
    TPersistMemoryStream bytes58(TBytes(58, 0xFF));
    const std::string text = TPersistUtils::Stream_SaveToBase64String(&bytes58);
    EXPECT_EQ(text.size(), 76u + 2u + 4u);
    EXPECT_EQ(text.substr(76, 2), "\r\n");
}

// Every truncation and many byte flips of a saved file fail cleanly: the load answers false and
// leaves the object as it was, or it reads values of the same form.
TEST_F(OldJsonFiles, DamagedFilesFailCleanly) {
    TRichRecentFiles original = RichSample();
    const std::string expected = Compact(original);
    for (const TPersistSaveOptions options :
         {TPersistSaveOptions{pscCompressed, psoCompact}, TPersistSaveOptions{pscUncompressed, psoCompact}}) {
        TPersistMemoryStream saved;
        TPersistUtils::Object_SaveToStream(original, &saved, DefaultInstanceOptions, options, pibObject);
        const TBytes good = saved.Bytes();
        // Runs from the empty stream up to one byte short of the whole. Even the loss of the last
        // byte has to be noticed, be it the closing brace or the end of the checksum.
        for (std::size_t length = 0; length < good.size(); ++length) {
            TRichRecentFiles target = RichSample();
            TPersistMemoryStream cut(
                TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
            EXPECT_FALSE(
                TPersistUtils::Object_LoadFromStream(&cut, target, DefaultInstanceOptions, pibObject))
                << length;
            EXPECT_EQ(Compact(target), expected);
        }
        for (std::size_t at = 0; at < good.size(); ++at) {
            // The masks change the lowest bit, the letter case of ASCII, the top bit, which turns
            // ASCII into invalid or non-ASCII bytes, and finally all eight bits.
            for (const std::uint8_t mask : {0x01, 0x20, 0x80, 0xFF}) {
                TBytes damaged = good;
                damaged[at] ^= mask;
                TPersistMemoryStream stream(damaged);
                TRichRecentFiles target = RichSample();
                // Means that the target may have been written to. The handler sets it as well,
                // because a conversion error can come after some members have already been read.
                bool loaded = false;
                try {
                    loaded = TPersistUtils::Object_LoadFromStream(&stream, target, DefaultInstanceOptions,
                                                                  pibObject);
                } catch (const EConvertError&) {
                    loaded = true;  // a changed value that does not convert (plain text only)
                    EXPECT_EQ(options.Compression, pscUncompressed) << at;
                }
                // The checksum of the compressed body lets no changed content through.
                if (options.Compression == pscCompressed || !loaded) {
                    // The target starts equal to the saved object. A compressed load that still
                    // succeeds must therefore leave the same text as one that is refused, and a
                    // changed value would be seen in both cases.
                    EXPECT_EQ(Compact(target), expected) << at;
                }
            }
        }
    }
}

// Python's zlib and json read the file: an independent check of envelope, stream and JSON text.
class OldJsonPythonReader : public TStorageTempDirTest {};

TEST_F(OldJsonPythonReader, ReadsTheSavedRecentFilesFile) {
    // The probe imports both modules, so a Python without zlib or json counts as missing too. The
    // -p option makes the shell search its default path.
    if (std::system("command -p python3 -c 'import zlib, json' >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("python3 is not available");
    TRichRecentFiles list = RichSample();
    const fs::path file = fDir / "PZW.recent.files";
    TPersistUtils::Object_SaveToFile(list, file, DefaultInstanceOptions, DefaultSaveOptions, pibObject);
    {
        // The inner block closes the script file, and so flushes it, before Python is started on
        // it.
        std::ofstream script(fDir / "check.py");
        // The marker is spelled out here instead of being taken from CompressedMarker, so a change
        // of that constant is noticed as a change of the file format.
        script << "import json, sys, zlib\n"
                  "data = open(sys.argv[1], 'rb').read()\n"
                  "assert data[:4] == bytes([0xDC, 0x7F, 0x41, 0x02]), data[:4]\n"
                  "obj = json.loads(zlib.decompress(data[4:]).decode('utf-8'))\n"
                  "print(json.dumps(obj, ensure_ascii=True), end='')\n";
    }
    // Error output is merged into the captured text, so a Python traceback appears in the failure
    // message. The quotes keep paths with spaces whole.
    const std::string command =
        "command -p python3 '" + (fDir / "check.py").string() + "' '" + file.string() + "' 2>&1";
    const testing::TCommandRun run = testing::RunShell(command);
    const std::string& output = run.Output;
    EXPECT_EQ(run.ExitCode, 0) << output;
    EXPECT_EQ(
        output,
        // The class's own members first, then those of its base class.
        R"({"fSaved": "2024-02-29", "fIcon": {"ImageData": "Qk0A/w=="}, )"
        R"("fFiles": {"@Items": [{"@Type": "OldJsonFilesTest.TStampedFile", "fOpened": "2024-02-29 13:45:30:250", )"
        R"("fId": "{01234567-89AB-CDEF-0123-456789ABCDEF}", "fFileName": "/home/ing/D\u00e4mmung.pzw", )"
        R"("fSticky": false}, {"@Type": "xRecentFiles.TRecentFile", "fFileName": "/home/ing/Decke \"B\".pzw", )"
        R"("fSticky": true}]}, "fFolders": {"@Items": [{"@Type": "xRecentFiles.TRecentFile", )"
        R"("fFileName": "/home/ing/", "fSticky": false}]}})");
}

}  // namespace
}  // namespace pzw::xPersistence
