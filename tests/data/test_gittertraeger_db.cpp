// The lattice girder catalogue and its file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "command_output.h"
#include "data/gittertraeger_db.h"
#include "persist/persist_types.h"
#include "persist/storage_files.h"
#include "persist/storage_temp_dir.h"
#include "persist/storage_zlib.h"

namespace pzw {
namespace {

// Checks the lattice girder catalogue: two lists, MGTList and SGTList, stored as JSON, which
// export compresses with zlib behind four leading bytes. Tests build items with AddItem or write
// plain JSON with WriteText, then load, import or open the file in another TGittertraegerDB, so
// the data passes through a real file; PythonRead serves as a second reader. IsDefault steers the
// flow: export leaves out factory types, and opening marks the types by the file they came from.
// Open has to come before SaveUserCatalogue, since it names the user file.
class GittertraegerDBTest : public TStorageTempDirTest {
  protected:
    std::filesystem::path File(const std::string& aName) const { return fDir / aName; }
    // Creates missing folders and replaces earlier content, which the test of broken files needs
    // because it reuses one name. Binary mode keeps the bytes as given, and the temporary stream
    // is closed when the statement ends.
    void WriteText(const std::filesystem::path& aFile, const std::string& aText) {
        std::filesystem::create_directories(aFile.parent_path());
        std::ofstream(aFile, std::ios::binary) << aText;
    }
    // Derives the height as twice the width, so 90 gives 180. The list takes ownership; the
    // returned pointer is only for looking at or changing the item while the list holds it.
    static TGittertraegerDBItem* AddItem(TGittertraegerDBList& aList, const std::string& aName, double aE,
                                         bool aIsDefault = false) {
        auto item = std::make_unique<TGittertraegerDBItem>();
        item->Name = aName;
        item->Traegerbreite = aE;
        item->Traegerhoehe = 2 * aE;
        item->AbstandDiagonalen = 200;
        item->IsDefault = aIsDefault;
        return aList.Add(std::move(item));
    }
    // Keeps the list order, so comparing the names also checks where an item was inserted.
    static std::vector<std::string> Names(const TGittertraegerDBList& aList) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < aList.Count(); ++i) names.push_back(aList.Items(i)->Name);
        return names;
    }
};

// Python's zlib and json read the file: one line per girder from an independent reader.
std::vector<std::string> PythonRead(const std::filesystem::path& aFile) {
    // The path stands in single quotes and so must not contain one. Error output is merged into
    // the lines, so a failing script shows its message in the comparison.
    const std::string command =
        "command -p python3 " PZW_TEST_SOURCE_DIR "/read_girder_catalogue.py '" + aFile.string() + "' 2>&1";
    return testing::OutputLines(testing::RunShell(command));
}

TEST_F(GittertraegerDBTest, ANewItemIsAUserTypeWithAFreshGuidAndZeroValues) {
    const TGittertraegerDBItem a;
    const TGittertraegerDBItem b;
    EXPECT_FALSE(a.IsDefault);
    EXPECT_TRUE(a.Name.empty());
    EXPECT_EQ(a.Traegerbreite, 0.0);
    EXPECT_EQ(a.fyd(), 0.0);
    EXPECT_FALSE(a.GUID.IsEmpty());
    EXPECT_NE(a.GUID, b.GUID);
    const std::string text = GUIDToString(a.GUID);
    // 32 hex digits, 4 hyphens and 2 braces make 38. Index 15 follows the opening brace, 8 digits,
    // a hyphen, 4 digits and a hyphen, and so is the first digit of the third group, which holds
    // the version.
    EXPECT_EQ(text.size(), 38u);
    EXPECT_EQ(text[15], '4');  // version 4
}

TEST_F(GittertraegerDBTest, ExportWritesTheEnvelopeWithUserTypesOnlyAndPythonReadsIt) {
    TGittertraegerDB db;
    AddItem(db.MGTList, "factory", 80, true);
    TGittertraegerDBItem* mine = AddItem(db.MGTList, "Mine 1", 90);
    TGittertraegerDBItem* shear = AddItem(db.SGTList, "Schub ä", 100);
    // Neither folder exists yet, so the export has to create both.
    const auto file = File("sub/folder/VPZWUserGT.db");
    db.ExportDB(file);

    const auto bytes = ReadFileBytes(file);
    ASSERT_TRUE(bytes);
    // Guards the byte checks and subspan(4) below, which need at least four bytes.
    ASSERT_GE(bytes->size(), 4u);
    EXPECT_EQ((*bytes)[0], 0xDC);
    EXPECT_EQ((*bytes)[1], 0x7F);
    EXPECT_EQ((*bytes)[2], 0x41);
    EXPECT_EQ((*bytes)[3], 0x02);
    const TBytes text = ZlibDecompress(std::span(*bytes).subspan(4));
    const std::string json(text.begin(), text.end());
    // A find at position 0 tests the start of the text: MGT comes first, and GUID is the first
    // member of an item.
    EXPECT_EQ(json.rfind("{\"MGT\":[{\"GUID\":\"", 0), 0u) << json;
    EXPECT_NE(json.find("\"alpha\":0,\"fyd\":0}"), std::string::npos) << json;

    // The factory item is missing here because export skips default types. The values are width,
    // height and diagonal spacing, for example 90, 180 and 200; the name with an umlaut checks
    // that non-ASCII text survives.
    const std::vector<std::string> expected{
        "MGT|" + GUIDToString(mine->GUID) + "|Mine 1|90|180|200|0",
        "SGT|" + GUIDToString(shear->GUID) + "|Schub ä|100|200|200|0",
    };
    EXPECT_EQ(PythonRead(file), expected);
}

TEST_F(GittertraegerDBTest, ExportOfFactoryTypesOnlyWritesTwoEmptyArrays) {
    TGittertraegerDB db;
    AddItem(db.MGTList, "factory", 80, true);
    AddItem(db.SGTList, "factory", 80, true);
    // Both arrays are written even when empty, because an import refuses a file that lacks one of
    // them.
    EXPECT_EQ(db.ExportText(), "{\"MGT\":[],\"SGT\":[]}");
}

TEST_F(GittertraegerDBTest, LoadReadsBothArraysInFileOrderWithDefaultsForMissingMembers) {
    // SGT stands before MGT on purpose, so the reader must not depend on their order. "wide" as a
    // width has the wrong type, and 7 is an element that is no object.
    WriteText(
        File("f.db"),
        R"({"SGT":[{"Name":"S1","e":"wide","h":120},7,{"GUID":"{00000000-0000-0000-0000-00000000000A}"}],)"
        R"("MGT":[{"GUID":"{11111111-2222-3333-4444-555555555555}","Name":"M1","DUG":5,"DOG":8,"DDS":6,)"
        R"("e":80,"h":160,"b":200,"fyk":500,"Widerstand":3.5,"alpha":60.5,"fyd":99,"other":1}]})");
    TGittertraegerDB db;
    // An entry from before the load; the count of 1 below shows that loading replaces the list and
    // does not add to it.
    AddItem(db.MGTList, "old", 1);
    ASSERT_TRUE(db.LoadFromDB(File("f.db"), true));
    ASSERT_EQ(db.MGTList.Count(), 1u);
    const TGittertraegerDBItem& m = *db.MGTList.Items(0);
    EXPECT_EQ(GUIDToString(m.GUID), "{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(m.Name, "M1");
    EXPECT_EQ(m.DurchmesserUntergurt, 5);
    EXPECT_EQ(m.DurchmesserObergurt, 8);
    EXPECT_EQ(m.DurchmesserDiagonalstab, 6);
    EXPECT_EQ(m.Traegerbreite, 80);
    EXPECT_EQ(m.Traegerhoehe, 160);
    EXPECT_EQ(m.AbstandDiagonalen, 200);
    EXPECT_EQ(m.DiagonalstabStreckgrenze, 500);
    EXPECT_EQ(m.Widerstand, 3.5);
    EXPECT_EQ(m.Neigungswinkel, 60.5);
    // The file says 99, but this value is not taken from it.
    EXPECT_EQ(m.fyd(), 0.0);
    EXPECT_TRUE(m.IsDefault);
    // Non-objects are skipped; a value of the wrong type counts as missing.
    ASSERT_EQ(db.SGTList.Count(), 2u);
    // A missing GUID ends up empty, and the fresh one that a new item gets on construction does
    // not remain.
    EXPECT_TRUE(db.SGTList.Items(0)->GUID.IsEmpty());
    EXPECT_EQ(db.SGTList.Items(0)->Traegerbreite, 0.0);
    EXPECT_EQ(db.SGTList.Items(0)->Traegerhoehe, 120.0);
    EXPECT_EQ(db.SGTList.Items(1)->Name, "");
}

TEST_F(GittertraegerDBTest, ImportMergesByGuidAndTwiceAddsNothing) {
    TGittertraegerDB source;
    AddItem(source.MGTList, "M-a", 80);
    AddItem(source.SGTList, "S-a", 90);
    TGittertraegerDBItem* lateShear = AddItem(source.SGTList, "S-b", 95);
    source.ExportDB(File("u.db"));

    TGittertraegerDB db;
    AddItem(db.MGTList, "factory", 70, true);
    // A factory type with the GUID of the second shear element is updated and becomes a user type.
    TGittertraegerDBItem* factoryShear = AddItem(db.SGTList, "factory S", 70, true);
    // Sharing the GUID makes the import treat the two as the same type, although their names and
    // sizes differ.
    factoryShear->GUID = lateShear->GUID;
    ASSERT_TRUE(db.ImportDB(File("u.db")));
    // The second import finds every GUID already present, so it updates in place and the lists
    // keep their length.
    ASSERT_TRUE(db.ImportDB(File("u.db")));
    EXPECT_EQ(Names(db.MGTList), (std::vector<std::string>{"factory", "M-a"}));
    // "S-b" took over the place of the factory item, and "S-a" was appended, which is why the
    // order differs from the source.
    EXPECT_EQ(Names(db.SGTList), (std::vector<std::string>{"S-b", "S-a"}));
    EXPECT_FALSE(factoryShear->IsDefault);
    EXPECT_EQ(factoryShear->Traegerbreite, 95);
    EXPECT_EQ(factoryShear->GUID, lateShear->GUID);
}

TEST_F(GittertraegerDBTest, ImportOfElementsWithoutGuidUpdatesTheFirstOfThem) {
    WriteText(File("n.db"), R"({"MGT":[],"SGT":[{"Name":"one"},{"Name":"two"}]})");
    TGittertraegerDB db;
    ASSERT_TRUE(db.ImportDB(File("n.db")));
    EXPECT_TRUE(db.MGTList.Count() == 0);
    // "one" is added with an empty GUID. "two" has an empty GUID as well, matches that entry and
    // overwrites it, so one item is left.
    ASSERT_EQ(Names(db.SGTList), (std::vector<std::string>{"two"}));
    EXPECT_TRUE(db.SGTList.Items(0)->GUID.IsEmpty());
}

TEST_F(GittertraegerDBTest, ABrokenOrForeignFileIsRefusedWithAMessageAndChangesNothing) {
    // The first case has a usable MGT array, yet its item must not be added: a file is checked as
    // a whole before anything is merged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"missing SGT", R"({"MGT":[{"Name":"x"}]})"},
        {"SGT not an array", R"({"MGT":[],"SGT":{}})"},
        {"no JSON", "SQLite format 3\0"},
        {"top level array", "[1,2]"},
        {"truncated", R"({"MGT":[],"SGT":[)"},
    };
    for (const auto& [label, text] : cases) {
        WriteText(File("bad.db"), text);
        TGittertraegerDB db;
        std::vector<std::string> messages;
        db.OnMessage = [&](const std::string& aText) { messages.push_back(aText); };
        AddItem(db.MGTList, "kept", 80);
        EXPECT_FALSE(db.ImportDB(File("bad.db"))) << label;
        // Exactly one message per refused file, however the reading failed.
        EXPECT_EQ(messages.size(), 1u) << label;
        EXPECT_EQ(Names(db.MGTList), std::vector<std::string>{"kept"}) << label;
        EXPECT_EQ(db.SGTList.Count(), 0u) << label;
    }
    TGittertraegerDB db;
    EXPECT_FALSE(db.ImportDB(File("does-not-exist.db")));
}

TEST_F(GittertraegerDBTest, OpeningCombinesFactoryAndUserFilesAndSavingWritesUserTypesBack) {
    TGittertraegerDB factory;
    // Added without the default flag, because export would otherwise leave the item out. It is
    // Open that marks it as a factory type, from the file it came from.
    AddItem(factory.MGTList, "F1", 80);
    AddItem(factory.SGTList, "FS1", 90);
    factory.ExportDB(File("VPZWGT.db"));
    TGittertraegerDB user;
    AddItem(user.MGTList, "U1", 85);
    AddItem(user.MGTList, "U2", 86);
    user.ExportDB(File("user/VPZWUserGT.db"));

    TGittertraegerDB db;
    db.Open(File("VPZWGT.db"), File("user/VPZWUserGT.db"));
    EXPECT_EQ(Names(db.MGTList), (std::vector<std::string>{"F1", "U1", "U2"}));
    EXPECT_TRUE(db.MGTList.Items(0)->IsDefault);
    EXPECT_FALSE(db.MGTList.Items(1)->IsDefault);
    // Deleting a user type and saving removes it from the user file.
    db.DeleteMGT(db.MGTList.Items(1));
    // Saving writes back only user types. If F1 went into the user file as well, it would no
    // longer be kept apart as a factory type.
    ASSERT_TRUE(db.SaveUserCatalogue());
    // A second object reads the files anew, so the result shows what is on disk and not what the
    // first one holds in memory.
    TGittertraegerDB again;
    again.Open(File("VPZWGT.db"), File("user/VPZWUserGT.db"));
    EXPECT_EQ(Names(again.MGTList), (std::vector<std::string>{"F1", "U2"}));
    EXPECT_EQ(Names(again.SGTList), (std::vector<std::string>{"FS1"}));
}

TEST_F(GittertraegerDBTest, ARefusedUserFileIsNeverOverwritten) {
    const std::string foreign = "not a girder catalogue";
    WriteText(File("VPZWUserGT.db"), foreign);
    TGittertraegerDB db;
    int messages = 0;
    db.OnMessage = [&](const std::string&) { ++messages; };
    // The factory file does not exist, which gives no message; the single one counted below comes
    // from the user file.
    db.Open(File("no-factory.db"), File("VPZWUserGT.db"));
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(db.UserFileRefused());
    AddItem(db.MGTList, "new", 80);
    // The refusal is remembered, so saving fails even though there is a new user type to store,
    // and the foreign bytes stay as they were.
    EXPECT_FALSE(db.SaveUserCatalogue());
    std::ifstream in(File("VPZWUserGT.db"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), foreign);
}

TEST_F(GittertraegerDBTest, TheShippedCatalogueHoldsOurSampleTypesAndPythonReadsIt) {
    const std::filesystem::path shipped = PZW_TEST_SHARE_DIR "/data/VPZWGT.db";
    TGittertraegerDB db;
    ASSERT_TRUE(db.LoadFromDB(shipped, true));
    EXPECT_GT(db.MGTList.Count(), 0u);
    EXPECT_GT(db.SGTList.Count(), 0u);
    const std::vector<std::string> lines = PythonRead(shipped);
    EXPECT_EQ(lines.size(), db.MGTList.Count() + db.SGTList.Count());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("MGT|{", 0), 0u) << lines.front();
    // "MGT|" takes 4 characters, the GUID 38 and the next bar 1, so the name starts at index 43.
    EXPECT_EQ(lines.front().substr(43, db.MGTList.Items(0)->Name.size()), db.MGTList.Items(0)->Name);
}

}  // namespace
}  // namespace pzw
