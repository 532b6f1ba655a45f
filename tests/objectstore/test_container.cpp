/*
 * Checks the stored byte form of an object list and how a load ends when the bytes are old,
 * foreign, cut or damaged. Each test builds a list or a byte vector, sends it through the save and
 * load calls and compares bytes, codes, messages or the state of the list. An empty list takes 33
 * bytes, and several tests patch, cut or extend that form, so its offsets matter: version at 10,
 * list start tag at 12, object count at 28, first record or end tag at 32. A refused load has to
 * leave the list empty and in state lsReady.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "container_samples.h"
#include "objectstore/universal_list.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using ContainerTest = StoreTest;

// The success check is an EXPECT, so a failed save marks the test as failed but still returns
// whatever the stream holds, and the caller's own checks run on that.
std::vector<std::uint8_t> Saved(TUniversalList& L, int Version = 17, bool Pack = false) {
    TByteStream s;
    EXPECT_TRUE(L.SaveTo_ExternMemoryStream(s, Pack, "", Version));
    return s.Bytes();
}

// Header of an unpacked container without password, then the list section with the given
// object records.
std::vector<std::uint8_t> Container(int Version, std::vector<std::uint8_t> Records) {
    // The object count in the last four bytes is fixed at 1, so Records must hold exactly one
    // complete record, from its 0x03 to its 0x04. The version is split low byte first: 17 gives
    // 0x11, 0x00. The list's end tag is added here and must not be part of Records.
    auto b = BytesOf({0x01,
                      0x45,
                      0xAD,
                      0xF4,
                      0x4E,
                      0,
                      0,
                      0,
                      0,
                      0,
                      Version & 0xFF,
                      Version >> 8,
                      0x01,
                      0,
                      0,
                      0,
                      0,
                      0xC0,
                      0xD5,
                      0xE1,
                      0x40,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      1,
                      0,
                      0,
                      0});
    b.insert(b.end(), Records.begin(), Records.end());
    b.push_back(0x02);
    return b;
}

// Reference form; the tests patch copies of it. Bytes 0 to 11 are the header, bytes 12 to 32 the
// list section from its start tag 0x01 to its end tag 0x02.
const std::vector<std::uint8_t> kEmptyList = BytesOf(
    {0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
     0xC0, 0xD5, 0xE1, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02});

// The header has to carry the version actually used, not the one asked for, so a list saved with 0
// is read back as version 17.
TEST_F(ContainerTest, EmptyListIs33Bytes) {
    TUniversalList list(nullptr);
    EXPECT_EQ(Saved(list), kEmptyList);
    EXPECT_EQ(Saved(list, 0), kEmptyList);  // version 0 stands for 17
}

TEST_F(ContainerTest, RecordOfAnObjectNamedA) {
    TUniversalList list(nullptr);
    list.NewItem(5, 1, 7, "A");
    const auto b = Saved(list);
    // The record goes in before the end tag: it fills offsets 32 to 88, and the 0x02 moves from 32
    // to 89.
    ASSERT_EQ(b.size(), 33u + 57u);
    EXPECT_EQ(b[28], 1);  // the object count of the list
    const std::vector<std::uint8_t> record(b.begin() + 32, b.begin() + 89);
    // Version 17 stores a name as a 32-bit character count followed by two bytes per character, so
    // the count for "A" is 1, not 2.
    EXPECT_EQ(record, BytesOf({0x03, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00,              // tag, name "A"
                               0x05, 0x00, 0x00, 0x00, 0x01, 0x07, 0x00, 0x00, 0x00,  // ID, ID2, TypID
                               0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                               0,    0,  // sort order, object status, pictures
                               0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40, 0x00, 0x00,  // date, number
                               0,    0,    0,    0,    0,    0,    0,    0,  // security, assignment number
                               0x08, 0x00, 0x00, 0x00,                       // status: changed
                               0,    0,    0,    0,    0,    0,    0x04}));  // parent IDs, server answer, end
    EXPECT_EQ(b.back(), 0x02);
}

// Saving refuses version 14, although loading still reads much older forms (see
// OlderRecordLayouts). The two ranges are separate and have to be kept apart when a version is
// added.
TEST_F(ContainerTest, SaveVersions) {
    TUniversalList list(nullptr);
    list.NewItem(1, 0, 0, "Ä");
    TByteStream s;
    EXPECT_FALSE(list.SaveTo_ExternMemoryStream(s, false, "", 14));
    EXPECT_EQ(
        LastMessage(),
        "Die angegebene Version 14, unter der die Liste gespeichert werden soll, wird nicht unterstützt.");
    EXPECT_FALSE(list.SaveTo_ExternMemoryStream(s, false, "", 18));
    const auto v16 = Saved(list, 16);
    EXPECT_EQ(v16[10], 16);
    // Offset 32 is the record tag, so the name starts at 33. Version 16 writes one byte per
    // character: the count 1, then 0xC4 for "Ä".
    EXPECT_EQ(std::vector<std::uint8_t>(v16.begin() + 33, v16.begin() + 38), BytesOf({1, 0, 0, 0, 0xC4}));
}

// The records are joined from shared parts, so the cases differ just in the fields a version added
// or widened. A field read too many or too few shifts what follows, which is why ImageIndex and
// UpdateNr, stored behind the optional fields, are checked too.
TEST_F(ContainerTest, OlderRecordLayouts) {
    struct Case {
        int version;
        std::vector<std::uint8_t> record;
        std::int32_t sortOrder, objectStatus, statusDef;
    };
    const auto head = BytesOf({0x03, 1, 0, 0, 0, 0x41, 5, 0, 0, 0, 1, 7, 0, 0, 0});
    // The first two bytes become ImageIndex 2, and the 1 behind the eight date bytes becomes
    // UpdateNr 1.
    const auto middle =
        BytesOf({2, 0, 3, 0, 0, 0, 0, 0, 0xC0, 0xD5, 0xE1, 0x40, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto tail = BytesOf({0, 0, 0, 0, 0, 0, 0x04});
    auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // Fields that a version lacks must come out as 0. The four status bytes of version 15 are read
    // low byte first: 0x48 + 1 * 0x10000 = 0x10048.
    const Case cases[] = {
        // version 8: sort order, no object status, one status byte
        {8, join({head, BytesOf({4, 0, 0, 0}), middle, BytesOf({0x48}), tail}), 4, 0, 0x48},
        // version 2: neither sort order nor object status
        {2, join({head, middle, BytesOf({0x48}), tail}), 0, 0, 0x48},
        // version 15: both, and a status int32
        {15, join({head, BytesOf({4, 0, 0, 0, 9, 0, 0, 0}), middle, BytesOf({0x48, 0, 1, 0}), tail}), 4, 9,
         0x10048},
    };
    for (const Case& c : cases) {
        TUniversalList list(nullptr);
        ASSERT_EQ(list.LoadFrom_OleVariant(Container(c.version, c.record), ""), ulLoaded) << c.version;
        ASSERT_EQ(list.Count(), 1) << c.version;
        const TUniversalObject* o = list.Get(0);
        EXPECT_EQ(o->Name(), "A");
        EXPECT_EQ(o->ID(), 5);
        EXPECT_EQ(o->TypID(), 7);
        EXPECT_EQ(o->ImageIndex(), 2);
        EXPECT_EQ(o->UpdateNr(), 1);
        EXPECT_EQ(o->SortOrder(), c.sortOrder) << c.version;
        EXPECT_EQ(o->ObjectStatus_AsInteger(), c.objectStatus) << c.version;
        EXPECT_EQ(o->StatusDef(), c.statusDef) << c.version;
    }
}

TEST_F(ContainerTest, RefusedHeadersAndVersions) {
    struct Case {
        int offset, value, code;
        const char* message;
    };
    // Each case changes one byte of a valid container, so the code belongs to that byte alone.
    // Versions 18 and 1 sit right outside the readable range: 17 is the highest, and 2 still loads
    // in OlderRecordLayouts.
    const Case cases[] = {
        {2, 0x00, ulWrongMagic, "Diese Datei ist keine gültige UniversalListe !"},
        {5, 0x01, ulPasswordRefused, "Das angegebene Passwort ist falsch!"},
        {10, 18, ulVersionTooNew,
         "Die zu öffnende UniList-Datei (Version: 18) hat ein nicht bekanntes Format (MaxVersion: 17).\r\n"
         "Die Datei wird nicht eingelesen."},
        {10, 1, ulVersionTooOld,
         "Die zu öffnende UniList-Datei (Version: 1) hat ein älteres Format als benötigt wird (Version: "
         "17).\r\n"
         "Die Datei wird nicht eingelesen."},
        {12, 0x03, ulNoListStart, "Die zu öffnende Datei ist keine gültige Uniliste!"},
    };
    for (const Case& c : cases) {
        TUniversalList list(nullptr);
        // With an object in the list beforehand, a count of 0 afterwards shows that a refused load
        // drops the old content instead of keeping it.
        list.NewItem(1, 0, 0, "old");
        auto b = kEmptyList;
        b[static_cast<std::size_t>(c.offset)] = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(list.LoadFrom_OleVariant(b, ""), c.code) << c.offset;
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.ListStatus(), TUniListStatus::lsReady);
        EXPECT_EQ(list.LoadFrom_OleVariant(kEmptyList, ""), ulLoaded);  // the next load goes through
    }
}

TEST_F(ContainerTest, FileLoadAnswersFailureForARefusedVersionOrCutBody) {
    // The process ID in the folder name keeps test processes that run at the same time from
    // deleting each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("pzw_container_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& b) {
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before its path goes to a load call.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        return (dir / name).string();
    };
    auto v18 = kEmptyList;
    v18[10] = 18;
    TUniversalList list(nullptr);
    int version = 0;
    // The version comes back through the argument even though the load fails, so a caller can tell
    // which version was refused.
    EXPECT_FALSE(list.LoadFrom_FileEx(write("v18.uni", v18), "", version, false));
    EXPECT_EQ(version, 18);
    TUniversalList sample(nullptr);
    FillRichSample(sample);
    auto cut = Saved(sample);
    // Half of the sample still has its whole header, so the failure arises in the body.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(list.LoadFrom_File(write("cut.uni", cut), "", false));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_NE(LastMessage().find("Die Daten wurden nicht ordnungsgemäß geladen."), std::string::npos);

    // The folder "sub" does not exist yet, so SaveTo_File has to create it. Afterwards the list
    // keeps the path as its FileName.
    ASSERT_TRUE(sample.SaveTo_File((dir / "sub" / "ok.uni").string(), true, "", true, 0));
    EXPECT_EQ(sample.FileName(), (dir / "sub" / "ok.uni").string());
    EXPECT_TRUE(list.LoadFrom_File((dir / "sub" / "ok.uni").string(), "", false));
    EXPECT_EQ(list.CountOfAllObjects(), sample.CountOfAllObjects());
    EXPECT_FALSE(list.LoadFrom_File((dir / "missing.uni").string(), "", false));
    EXPECT_EQ(LastMessage(), "Die Datei >" + (dir / "missing.uni").string() + "< wurde nicht gefunden!");
    std::filesystem::remove_all(dir);
}

TEST_F(ContainerTest, ErrorsRaisedWhenMessagesAreOff) {
    // With this setting off, a failure reaches the caller as an exception whose type names the
    // cause, instead of as a return code with a message.
    UniListSettings().ShowErrorsAsMessages = false;
    auto v18 = kEmptyList;
    v18[10] = 18;
    TUniversalList list(nullptr);
    EXPECT_THROW(list.LoadFrom_OleVariant(v18, ""), EUniListVersionError);
    auto cut = kEmptyList;
    // Drops just the end tag 0x02. All bytes before it are well formed, yet a list that is not
    // closed must not count as loaded.
    cut.pop_back();
    EXPECT_THROW(list.LoadFrom_OleVariant(cut, ""), EUniListReadError);
    // The state has to be set back when the load is left by an exception too.
    EXPECT_EQ(list.ListStatus(), TUniListStatus::lsReady);
}

TEST_F(ContainerTest, EncipheringIsRefused) {
    TUniversalList list(nullptr);
    TByteStream s;
    // With a password the save must fail rather than write the list in plain form.
    EXPECT_FALSE(list.SaveTo_ExternMemoryStream(s, false, "geheim", 17));
    // rfind with start position 0 can match only at the very beginning, so this checks a prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(LastMessage().rfind("Die Daten der Universalliste wurden nicht ordnungsgemäß in den externen "
                                  "MemoryStream gespeichert.\r\nBeim Entschlüsseln bzw. Entpacken",
                                  0),
              0u);
    // No header may be left behind that could pass for the start of a container.
    EXPECT_EQ(s.Size(), 0u);
}

TEST_F(ContainerTest, TrailingBytesAreIgnored) {
    auto b = kEmptyList;
    // The extra bytes begin with 0x03, the tag of an object record, so a loader that read on
    // behind the end tag would take them for an object.
    b.insert(b.end(), {0x03, 0xFF, 0x00, 0x7A});
    TUniversalList list(nullptr);
    EXPECT_EQ(list.LoadFrom_OleVariant(b, ""), ulLoaded);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ContainerTest, EmptyChildListIsWrittenInsideTheRecord) {
    TUniversalList list(nullptr);
    list.NewItem(5, 1, 7, "A")->PrepareChildList();
    const auto b = Saved(list);
    ASSERT_GE(b.size(), 33u + 57u + 20u);
    // Without a child list the record's end tag 0x04 stands at 88. The child section of 21 bytes
    // goes in before it, at 88 to 108, and pushes the tag to 109. It has the same form as bytes 12
    // to 32 of kEmptyList.
    const std::vector<std::uint8_t> section(b.begin() + 88, b.begin() + 109);
    EXPECT_EQ(section,
              BytesOf({0x01, 0, 0, 0, 0, 0xC0, 0xD5, 0xE1, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02}));
    EXPECT_EQ(b[109], 0x04);
    TUniversalList back(nullptr);
    ASSERT_EQ(back.LoadFrom_OleVariant(b, ""), ulLoaded);
    // An empty child list must come back as a list without objects, not as null, or the next save
    // would lose the section.
    ASSERT_NE(back.Get(0)->ChildList(), nullptr);
    EXPECT_EQ(back.Get(0)->ChildList()->Count(), 0);
}

TEST_F(ContainerTest, WriteReadWriteIsByteIdentical) {
    TUniversalList list(nullptr);
    FillRichSample(list);
    for (bool pack : {false, true}) {
        const auto first = Saved(list, 17, pack);
        TUniversalList back(nullptr);
        ASSERT_EQ(back.LoadFrom_OleVariant(first, ""), ulLoaded) << pack;
        // A field that the reader drops or alters shows up here even if no check below names it.
        // For the packed form this also requires that packing gives the same bytes for the same
        // input.
        EXPECT_EQ(Saved(back, 17, pack), first) << pack;
        // The checks from here on catch what the byte comparison cannot: a value already lost in
        // the first save would be missing from both byte vectors.
        EXPECT_EQ(back.CountOfAllObjects(), 4);
        EXPECT_EQ(back.ZuordnungNr(), 77);
        const TUniversalObject* typ = back.Get(0);
        EXPECT_EQ(typ->Props()->Count(), 22);
        auto* multi = dynamic_cast<const TPr_MultiList*>(typ->Props()->Get(19));
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(multi->Value_UniList()->Get(0)->Name(), "innen");
        EXPECT_EQ(multi->Value_IntegerDoubleList()->Get(0).DblValue, 0.75);
        auto* image = dynamic_cast<const TPr_Image*>(typ->Props()->Get(12));
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->Value_Image(), nullptr);
        EXPECT_EQ(image->Value_Image()->Data, PatternBytes(300));
        EXPECT_EQ(image->Value_Image()->Kind, 1);
        EXPECT_EQ(dynamic_cast<const TPr_GraphicLink*>(typ->Props()->Get(15))->ConstructionIDList().Get(1),
                  -8);
        EXPECT_EQ(typ->Props()->Get(6)->PropSourceIDex(2), 31);
        EXPECT_EQ(typ->Refs()->Count(), 1);
        auto* rows = dynamic_cast<const TPr_Table_Short*>(typ->ChildList()->Get(0)->GetShortProperty(6));
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->RowCount(), 2);
        EXPECT_EQ(rows->GetRow(1)->RowID(), -2);
        TByteStream* stream = nullptr;
        EXPECT_NE(typ->ChildList()->Get(0)->GetShortProperty_Stream(3, stream), nullptr);
        EXPECT_EQ(stream, nullptr);  // a short stream without bytes reads back without a stream
    }
}

TEST_F(ContainerTest, NestingDeeperThanTheBoundFails) {
    for (auto [depth, code] :
         {std::pair{kMaxStoredListDepth, ulLoaded}, std::pair{kMaxStoredListDepth + 1, ulBodyFailed}}) {
        TUniversalList list(nullptr);
        TUniversalList* into = &list;
        // Each step adds one object and moves on to its child list, so the outer list ends up with
        // depth levels below it. Saving works for both depths; the bound takes effect on loading.
        for (int i = 0; i < depth; ++i) into = into->NewItem(i + 1, 0, 0, "n")->PrepareChildList();
        TUniversalList back(nullptr);
        EXPECT_EQ(back.LoadFrom_OleVariant(Saved(list), ""), code) << depth;
    }
}

// A number table inside a stored property that names 1,660,970,240 columns and no rows: its size
// (8 bytes per cell) is beyond the stored form's 32-bit counts, so the container is refused, and a
// table of that many columns held in memory works out its size without overflow.
TEST_F(ContainerTest, ATableOfMoreColumnsThanTheStoredFormHoldsIsRefused) {
    TUniversalList list(nullptr);
    TPropertyList* props = list.NewItem(-2, 1, 100, "Platte")->PreparePropertyList();
    auto* multi = dynamic_cast<TPr_MultiList*>(props->NewItem(1, "Lagen", TPropertyKind::pkMultilist));
    ASSERT_NE(multi, nullptr);
    multi->PrepareIntegerList2D(3);
    const auto good = Saved(list);
    // The table: tag 0x16, 3 columns, the sorted and duplicates flags, 0 rows.
    std::size_t at = 0;
    // The table is found by its bytes, as its offset depends on what is stored before it. The
    // window of 11 bytes covers tag, column count, flags and row count; the flags at i + 5 and i +
    // 6 are not compared. 0 can stand for "not found", because a hit gives at least 1.
    for (std::size_t i = 0; i + 11 <= good.size(); ++i)
        if (good[i] == 0x16 && good[i + 1] == 3 && good[i + 2] == 0 && good[i + 3] == 0 && good[i + 4] == 0 &&
            good[i + 7] == 0 && good[i + 8] == 0 && good[i + 9] == 0 && good[i + 10] == 0)
            at = i + 1;
    ASSERT_NE(at, 0u);
    {
        // The unpatched container must load, so that the refusal below is due to the column count
        // alone.
        TUniversalList back(nullptr);
        ASSERT_EQ(back.LoadFrom_OleVariant(good, ""), ulLoaded);
    }
    constexpr std::int32_t kColumns = 1'660'970'240;
    auto bad = good;
    for (int k = 0; k < 4; ++k) bad[at + k] = static_cast<std::uint8_t>(kColumns >> (8 * k));
    TUniversalList back(nullptr);
    EXPECT_NE(back.LoadFrom_OleVariant(bad, ""), ulLoaded);
    EXPECT_EQ(back.Count(), 0);
    EXPECT_EQ(back.ListStatus(), TUniListStatus::lsReady);

    EXPECT_EQ(TIntegerList2D(kColumns).GetSaveSize(), 8);
    // A row is stored as a list of its own with 5 bytes for tag and count, and its size must fit a
    // signed 32-bit integer. That allows 536,870,910 columns of 4 bytes or 268,435,455 of 8 bytes.
    EXPECT_EQ(TIntegerList2D::kMaxColumns, (0x7FFFFFFF - 5) / 4);
    EXPECT_EQ(TDoubleList2D::kMaxColumns, (0x7FFFFFFF - 5) / 8);
}

TEST_F(ContainerTest, DamagedContainersFailCleanly) {
    TUniversalList list(nullptr);
    FillRichSample(list);
    for (bool pack : {false, true}) {
        const auto good = Saved(list, 17, pack);
        // the stored form may end in up to 5 zero bytes after the outer end tag, which a packed
        // form keeps in its last few bytes
        std::size_t end = good.size();
        if (pack)
            end -= 8;
        else
            while (good[end - 1] == 0) --end;
        // Runs from the empty prefix up to the one that lacks just the last counted byte, which in
        // the unpacked form is the outer end tag. No prefix may load or leave objects behind.
        for (std::size_t n = 0; n < end; ++n) {
            TUniversalList back(nullptr);
            int code = ulLoaded;
            try {
                code =
                    back.LoadFrom_OleVariant(std::vector<std::uint8_t>(good.begin(), good.begin() + n), "");
            } catch (const EUniListError&) {
                code = ulBodyFailed;  // an unpacking failure goes on to the caller
            }
            EXPECT_NE(code, ulLoaded) << "cut at " << n << (pack ? " packed" : "");
            EXPECT_EQ(back.Count(), 0);
        }
        // The fixed seed makes a failing round repeatable.
        std::mt19937 rng(11);
        for (int round = 0; round < 2000; ++round) {
            auto bad = good;
            // Flips one to three bits. Since C++17 the right side of an assignment is evaluated
            // first, so the bit is drawn before the position and the sequence does not depend on
            // the compiler.
            for (int k = 0, flips = 1 + round % 3; k < flips; ++k)
                bad[rng() % bad.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            TUniversalList back(nullptr);
            try {
                // The code is ignored: a flip inside a number can still give a readable list, and
                // two flips can hit the same bit and cancel out. What counts is that no other kind
                // of exception escapes and that the state returns to lsReady.
                back.LoadFrom_OleVariant(bad, "");
            } catch (const EUniListError&) {
            }
            EXPECT_EQ(back.ListStatus(), TUniListStatus::lsReady);
        }
    }
}

}  // namespace
}  // namespace pzw::testing
