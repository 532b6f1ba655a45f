/*
 * Exercises the store's basic helpers: version and index checks, binary string, stream and picture
 * fields, range and access tests, name patterns and German text forms. Most tests call one free
 * function and compare its result, the bytes left in a TByteStream or the recorded message. A
 * refusal either shows a message or throws, depending on flags in UniListSettings() or on a
 * TStoreErrorsRaised guard. Where a test changes those settings, the steps after the change run
 * under them, so statement order matters.
 */
#include "objectstore/store_base.h"

#include <thread>

#include "objectstore/store_fields.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using StoreBaseTest = StoreTest;

TEST_F(StoreBaseTest, SaveVersionRules) {
    struct Case {
        int in;
        bool ok;
        int out;
    };
    // no reader takes a version above 17, so none is written
    for (Case c : {Case{0, true, 17}, Case{14, false, 14}, Case{15, true, 15}, Case{17, true, 17},
                   Case{18, false, 18}, Case{-1, false, -1}}) {
        // CheckSaveVersion works on the variable itself: 0 is replaced by 17, while a refused
        // version such as 14 stays as it was.
        int v = c.in;
        EXPECT_EQ(CheckSaveVersion(v), c.ok) << c.in;
        EXPECT_EQ(v, c.out) << c.in;
    }
    // The text quotes -1 because that case ends the table; a refused case added after it would
    // change the last message.
    EXPECT_EQ(
        LastMessage(),
        "Die angegebene Version -1, unter der die Liste gespeichert werden soll, wird nicht unterstützt.");
    UniListSettings().ShowErrorsAsMessages = false;
    int v = 3;
    EXPECT_THROW(CheckSaveVersion(v), EUniListWriteError);
}

// The raising mode is the guard's thread's own: a thread without a guard still shows its
// refusals, and the mode comes back when the guard ends.
TEST_F(StoreBaseTest, ErrorsRaisedOnlyOnTheGuardsThreadAndOnlyWhileItLives) {
    {
        // The guard makes the refusal throw although ShowErrorsAsMessages is left alone.
        const TStoreErrorsRaised raised;
        EXPECT_FALSE(StoreShowsErrors());
        int v = -1;
        EXPECT_THROW(CheckSaveVersion(v), EUniListWriteError);
        bool otherShows = false;
        std::thread other([&otherShows] { otherShows = StoreShowsErrors(); });
        // The join has to come before otherShows is read, since the other thread writes it.
        other.join();
        EXPECT_TRUE(otherShows);
        { const TStoreErrorsRaised nested; }
        EXPECT_FALSE(StoreShowsErrors());  // the nested guard restored the outer one's mode
    }
    EXPECT_TRUE(StoreShowsErrors());
    // The throw inside the block recorded no message, so the count of 1 below belongs to the shown
    // refusal alone.
    EXPECT_TRUE(Messages.empty());
    int v = -1;
    EXPECT_FALSE(CheckSaveVersion(v));
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(StoreBaseTest, IndexCheckOfAnEmptyListShowsOrRaises) {
    // The second argument is the highest valid index, not the count, so an empty list passes -1
    // and even index 0 is refused.
    EXPECT_FALSE(CheckListIndex(0, -1));
    EXPECT_EQ(
        LastMessage(),
        "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 0, Maximal möglicher Wert: -1");
    EXPECT_EQ(Messages.back().DlgType, mtError);
    EXPECT_EQ(Messages.back().Buttons, mbOK);
    UniListSettings().ShowIndexErrorsAsMessages = false;
    EXPECT_THROW(CheckListIndex(3, 2), EUniListIndexError);
    EXPECT_TRUE(CheckListIndex(2, 2));
}

TEST_F(StoreBaseTest, StringFieldBytesByVersion) {
    struct Case {
        std::string text;
        int version;
        std::vector<std::uint8_t> bytes;
    };
    // The count is a little-endian 32-bit number of characters or UTF-16 units, not bytes: the
    // surrogate pair has count 2 but four bytes. Version 17 writes two bytes per unit, version 16
    // a single byte per character, with the euro sign as 0x80.
    const Case cases[] = {
        {"Ä", 17, BytesOf({1, 0, 0, 0, 0xC4, 0})},
        {"Ä", 16, BytesOf({1, 0, 0, 0, 0xC4})},
        {"€", 16, BytesOf({1, 0, 0, 0, 0x80})},
        {"\xF0\x9F\x98\x80", 17, BytesOf({2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE})},  // a surrogate pair: 2 units
        {"", 17, BytesOf({0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        TByteStream s;
        WriteStringField(s, c.text, c.version);
        EXPECT_EQ(s.Bytes(), c.bytes) << c.text << " v" << c.version;
        s.SetPosition(0);
        // A non-empty start value shows that reading the empty string really overwrites the
        // target.
        std::string back = "x";
        ReadStringField(s, back, c.version);
        EXPECT_EQ(back, c.text);
    }
}

TEST_F(StoreBaseTest, StringFieldWithNegativeCountIsEmptyAndOverlongCountFails) {
    TByteStream neg(BytesOf({0xFF, 0xFF, 0xFF, 0xFF}));
    std::string t = "old";
    ReadStringField(neg, t, 17);
    EXPECT_EQ(t, "");
    // The count bytes give 0x40000000 units, but only two bytes follow, so the read must throw
    // instead of returning a shortened text.
    TByteStream lying(BytesOf({0x00, 0x00, 0x00, 0x40, 0x41, 0x00}));
    EXPECT_THROW(ReadStringField(lying, t, 17), EStreamReadError);
}

TEST_F(StoreBaseTest, StreamAndPictureBlocks) {
    // A length of -1 stands for no stream at all, and the target stays null.
    TByteStream none(BytesOf({0xFF, 0xFF, 0xFF, 0xFF}));
    std::unique_ptr<TByteStream> target;
    EXPECT_EQ(ReadStreamBlock(none, target), -1);
    EXPECT_EQ(target, nullptr);

    TByteStream s;
    TByteStream payload(BytesOf({1, 2, 3}));
    WriteStreamBlock(s, &payload);
    // Writing leaves the position behind the block, so it must be rewound before reading.
    s.SetPosition(0);
    EXPECT_EQ(ReadStreamBlock(s, target), 3);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Bytes(), payload.Bytes());
    EXPECT_EQ(target->Position(), 0u);

    // a graphic of another class (kind 10) is written but does not come back
    TByteStream pic;
    // The kind byte comes after the picture data: length 4, four data bytes, then 10.
    WritePictureBlock(pic, TStorePicture{10, BytesOf({0x89, 'P', 'N', 'G'})});
    EXPECT_EQ(pic.Bytes(), BytesOf({4, 0, 0, 0, 0x89, 'P', 'N', 'G', 10}));
    pic.SetPosition(0);
    // The preset picture shows that the reader clears its target when it drops a graphic.
    std::optional<TStorePicture> back = TStorePicture{1, {1}};
    ReadPictureBlock(pic, back);
    EXPECT_FALSE(back.has_value());
    // The dropped graphic is still consumed in full, kind byte included, so a following field
    // would be read from the right place.
    EXPECT_EQ(pic.Remaining(), 0u);
}

TEST_F(StoreBaseTest, KindNamesAndLengths) {
    EXPECT_EQ(PropertyKindName(0), "pkText");
    // The kind numbers have gaps, and a number without a name gives an empty string.
    EXPECT_EQ(PropertyKindName(26), "");
    EXPECT_EQ(PropertyKindName(32), "");
    EXPECT_EQ(PropertyKindName(130), "pkChar10");
    EXPECT_EQ(PropertyKindName(30), "pkMultiList");
    EXPECT_EQ(CharNLength(1), 5);
    EXPECT_EQ(CharNLength(7), 100);
    EXPECT_EQ(CharNLength(0), 0);
}

TEST_F(StoreBaseTest, AccessAndStatusBits) {
    EXPECT_TRUE(HasAccess(TAccessKind::akExecute, 1 << 7));
    EXPECT_FALSE(HasAccess(TAccessKind::akRead, 0));
    UniListSettings().GlobalAccessLevel = TAccessKind::akRead;
    // The global level overrules the item's bits: akWrite is refused even with all eight set,
    // while akExecute still passes.
    EXPECT_FALSE(HasAccess(TAccessKind::akWrite, 0xFF));
    EXPECT_TRUE(HasAccess(TAccessKind::akExecute, 0xFF));

    std::uint8_t b = 0;
    SetStatusBit_Byte(b, 3, true);
    EXPECT_EQ(b, 8);
    SetStatusBit_Byte(b, 9, true);  // a byte has no bit 9
    EXPECT_EQ(b, 8);
    EXPECT_FALSE(GetStatusBit_Byte(0xFF, 9));
    std::int32_t i = 0;
    // 33 modulo 32 is 1, so bit 1 is set and the value becomes 2.
    SetStatusBit_Integer(i, 33, true);  // taken modulo 32
    EXPECT_EQ(i, 2);
}

TEST_F(StoreBaseTest, RangesAndComparisons) {
    // The limits are not symmetric: the same magnitude is refused as a negative value and accepted
    // as a positive one.
    EXPECT_FALSE(IsSingleRange(-3.35e38));
    EXPECT_TRUE(IsSingleRange(3.35e38));
    EXPECT_TRUE(IsByteRange(255));
    EXPECT_FALSE(IsSmallIntRange(32768));
    // Differences up to some point between 5e-16 and 2e-15 count as equal.
    EXPECT_EQ(CompareDoubles(0, 5e-16), 0);
    EXPECT_EQ(CompareDoubles(0, 2e-15), -1);
    double t = EncodeDate(2020, 1, 1) + EncodeTime(10, 20, 30, 999);
    // A copy is needed because the first function also drops the date, while the second keeps it.
    // Both cut the 999 milliseconds instead of rounding up to second 31.
    double tt = t;
    TruncateTimeToSeconds(tt);
    EXPECT_DOUBLE_EQ(tt, EncodeTime(10, 20, 30, 0));
    TruncateDateTimeToSeconds(t);
    EXPECT_DOUBLE_EQ(t, EncodeDate(2020, 1, 1) + EncodeTime(10, 20, 30, 0));
}

TEST_F(StoreBaseTest, MinAndMaxChecksShowTheirWarnings) {
    // The limit comes before the value, and a value equal to the limit passes. The first argument
    // picks the message's form: 0 prints numbers with three decimals, 1 prints dates.
    EXPECT_TRUE(CheckMinValue(0, 1, 1));
    EXPECT_FALSE(CheckMaxValue(0, 100, 200));
    EXPECT_EQ(LastMessage(),
              "Der neue Wert (200,000) ist größer als der maximal zulässige Wert von 100,000. Der Wert wird "
              "nicht übernommen.");
    EXPECT_EQ(Messages.back().DlgType, mtWarning);
    EXPECT_FALSE(CheckMinValue(1, EncodeDate(1753, 1, 1), EncodeDate(1752, 12, 31)));
    EXPECT_EQ(LastMessage(),
              "Der neue Wert (31.12.1752) ist kleiner als der minimal erforderliche Wert von 01.01.1753. Der "
              "Wert wird nicht übernommen.");
    UniListSettings().ShowUserMessages = false;
    Messages.clear();
    // Switching messages off silences the warning only; the value is still refused.
    EXPECT_FALSE(CheckMinValue(0, 1, 0));
    EXPECT_TRUE(Messages.empty());
}

struct PatternCase {
    int status;
    const char* name;
    const char* pattern;
    bool match;
};

TEST_F(StoreBaseTest, NamePatterns) {
    constexpr int kCase = 1 << 1, kWhole = 1 << 2, kWild = 1 << 3;
    // Without the whole-name bit a match anywhere in the name is enough. The question mark and the
    // patterns "*" and "*.*" work even without bit 3.
    const PatternCase cases[] = {
        {kWild, "abXcd", "ab*cd", true},
        {kWild, "abcd", "ab*cd", false},  // "*" stands for at least one character
        {0, "abXcd", "ab*cd", false},     // without bit 3 the star is a plain character
        {0, "Breite", "rei", true},       // containment, the name lower-cased
        {kCase, "Breite", "bre", false},
        {0, "Breite", "b?eite", true},
        {0, "anything", "*", true},
        {0, "anything", "*.*", true},
        {kWhole, "breite", "breite", true},
        {kWhole, "breiten", "breite", false},
        {kWhole | kWild, "abXcd", "ab*cd", true},
        {kWhole | kWild, "abXcdY", "ab*cd", false},
        {kWhole | kWild, "abXcdYef", "ab*cd*ef", true},
        {kWild, "abXcdYef", "ab*cd*ef", true},
        {kWild, "abcdef", "ab*cd*ef", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesNamePattern(c.status, c.name, c.pattern), c.match)
            << c.name << " / " << c.pattern << " / " << c.status;
}

TEST_F(StoreBaseTest, TextForms) {
    EXPECT_EQ(BooleanToText(true), "Ja");
    EXPECT_EQ(FormatGeneral(1.2345), "1,2345");
    // Small values switch to exponent form between 0.00001 and 0.000001.
    EXPECT_EQ(FormatGeneral(0.00001), "0,00001");
    EXPECT_EQ(FormatGeneral(0.000001), "1E-6");
    EXPECT_EQ(FormatGeneral(1e15), "1E15");
    EXPECT_EQ(FormatGeneral(-200), "-200");
    EXPECT_EQ(FormatDateTimeText(EncodeDate(2024, 2, 29)), "29.02.2024");
    // 0.75 of a day is 18 hours; a value without a day fraction prints the date alone.
    EXPECT_EQ(FormatDateTimeText(EncodeDate(2024, 2, 29) + 0.75), "29.02.2024 18:00:00");
}

}  // namespace
}  // namespace pzw::testing
