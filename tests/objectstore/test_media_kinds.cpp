/*
 * Checks how link, image and stream properties compare, take over values and read back, in the
 * full and the short form. A property is made by its list's NewItem and cast to the concrete type;
 * RoundTrip writes the whole list and reads it into a fresh one. Records of older versions are
 * spelled out as bytes, because fields that a version lacks must come back with default values.
 * The list loaders start behind the start tag, so the hand-made streams leave it out and RoundTrip
 * skips it.
 */
#include "objectstore/media_kinds.h"
#include "objectstore/universal_list.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using MediaKindTest = StoreTest;

// Writes the items of a list as version SaveVersion and reads them back as ReadVersion.
template <class List>
std::unique_ptr<List> RoundTrip(const List& L, int SaveVersion, int ReadVersion) {
    TByteStream s;
    L.SaveTo_MemoryStream(s, SaveVersion);
    s.SetPosition(1);  // past the list's start tag
    auto back = std::make_unique<List>(nullptr);
    back->LoadFrom_MemoryStream(s, static_cast<std::int16_t>(ReadVersion));
    return back;
}

TEST_F(MediaKindTest, ShortLinksCompareByCaptionOrByTarget) {
    struct Case {
        std::uint8_t typ;
        const char *a, *b;
        std::int32_t idA, idB;
        int expected;
    };
    // Types 1 and 5 compare the captions, type 2 the document IDs. "Wand" and "Stütze" with ID 4
    // on both sides are therefore equal for type 2, and "A" and "A" with IDs 4 and 5 are equal for
    // type 1.
    for (Case c : {Case{2, "Wand", "Stütze", 4, 4, 0}, Case{2, "Wand", "Wand", 4, 5, -1},
                   Case{1, "A", "A", 4, 5, 0}, Case{5, "A", "B", 4, 4, -1}, Case{1, "B", "A", 4, 4, 1}}) {
        TPropertyList_Short list(nullptr);
        auto* a = dynamic_cast<TPr_Link_Short*>(list.NewItem(nullptr, TPropertyKind::pkLink));
        auto* b = dynamic_cast<TPr_Link_Short*>(list.NewItem(nullptr, TPropertyKind::pkLink));
        ASSERT_NE(b, nullptr);
        a->SetLinkTyp(c.typ);
        a->SetValue_Link(c.a);
        a->SetDocumentID(c.idA);
        b->SetLinkTyp(c.typ);
        b->SetValue_Link(c.b);
        b->SetDocumentID(c.idB);
        EXPECT_EQ(a->CompareValue(b), c.expected) << int(c.typ) << c.a << c.b;
    }
}

TEST_F(MediaKindTest, LinkRoundTripAndOlderVersions) {
    TPropertyList list(nullptr);
    auto* link = dynamic_cast<TPr_Link*>(list.NewItem(1, "L", TPropertyKind::pkLink));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->PropertyKind(), TPropertyKind::pkLink);
    // Type 1 is the default of a new link, and a version 5 record, which stores no type, ends up
    // with it as well.
    EXPECT_EQ(link->LinkTyp(), 1);
    link->SetValue_Link("Bericht");
    link->SetLinkTyp(3);
    link->SetDocumentID(8);
    link->SetDocumentID2(9);
    auto back = RoundTrip(list, 17, 17);
    auto* l = dynamic_cast<TPr_Link*>(back->Get(0));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Value_Link(), "Bericht");
    EXPECT_EQ(l->LinkTyp(), 3);
    EXPECT_EQ(l->DocumentID(), 8);
    EXPECT_EQ(l->DocumentID2(), 9);

    // short link records as versions 5 and 6 wrote them: common part with one status byte,
    // the caption "L" in one byte per character, then the link fields the version had
    const auto common =
        BytesOf({1, 0, 0, 0, 0x0B, 17, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x4C});
    struct Case {
        int version;
        std::vector<std::uint8_t> linkFields;
        std::uint8_t typ;
        std::int32_t id;
    };
    // In version 6 the byte 3 is the type and 8, 0, 0, 0 the document ID. Neither version stores
    // DocumentID2, so it stays 0.
    for (const Case& c : {Case{5, {}, 1, 0}, Case{6, BytesOf({3, 8, 0, 0, 0}), 3, 8}}) {
        auto bytes = common;
        bytes.insert(bytes.end(), c.linkFields.begin(), c.linkFields.end());
        bytes.push_back(0x0A);
        TByteStream s(bytes);
        TPropertyList_Short shortList(nullptr);
        shortList.LoadFrom_MemoryStream(s, static_cast<std::int16_t>(c.version));
        auto* sl = dynamic_cast<TPr_Link_Short*>(shortList.Get(0));
        ASSERT_NE(sl, nullptr) << c.version;
        EXPECT_EQ(sl->Value_Link(), "L");
        EXPECT_EQ(sl->LinkTyp(), c.typ) << c.version;
        EXPECT_EQ(sl->DocumentID(), c.id) << c.version;
        EXPECT_EQ(sl->DocumentID2(), 0) << c.version;
        // The loader must use up the record exactly. One that skipped a field of this version
        // would leave bytes behind.
        EXPECT_EQ(s.Remaining(), 0u) << c.version;
    }
}

TEST_F(MediaKindTest, LinkTakesValuesOnlyFromLinks) {
    TPropertyList list(nullptr);
    auto* link = dynamic_cast<TPr_Link*>(list.NewItem(1, "L", TPropertyKind::pkLink));
    auto* text = dynamic_cast<TPr_Text*>(list.NewItem(2, "T", TPropertyKind::pkText));
    text->SetValue_Text("x");
    // The source has to be a link as well; a text is refused with false, not converted into a
    // caption.
    EXPECT_FALSE(link->AssignValue(text));
    auto* other = dynamic_cast<TPr_Link*>(list.NewItem(3, "O", TPropertyKind::pkLink));
    other->SetValue_Link("Ziel");
    other->SetDocumentID(12);
    // Clears any changed mark set so far, so that the last check shows the effect of AssignValue
    // alone: it replaces caption and ID without marking the link as changed.
    link->ResetStatus(false, false);
    EXPECT_TRUE(link->AssignValue(other));
    EXPECT_EQ(link->Value_Link(), "Ziel");
    EXPECT_EQ(link->DocumentID(), 12);
    EXPECT_FALSE(link->Status_Changed());
}

TEST_F(MediaKindTest, ImageBlocks) {
    TPropertyList list(nullptr);
    auto* image = dynamic_cast<TPr_Image*>(list.NewItem(1, "I", TPropertyKind::pkImage));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Value_Image(), nullptr);
    TByteStream s;
    image->GetValue_ImageAsStream(s);
    EXPECT_EQ(s.Bytes(), BytesOf({0xFF, 0xFF, 0xFF, 0xFF}));  // no picture: size -1, no kind byte
    auto back = RoundTrip(list, 17, 17);
    // The size -1 must read back as no picture at all, not as a picture without data.
    EXPECT_EQ(dynamic_cast<TPr_Image*>(back->Get(0))->Value_Image(), nullptr);

    // a version 10 record (one status byte, no source table) ends after the format
    TByteStream v10(BytesOf(
        {1,    0,    0,    0,    0x07, 18, 1,    0, 0,   0, 0, 0, 0, 0, 0, 0,
         0,    0,    0,    0,    0,    0,  0,                                     // common
         0,    0,    1,    0,    0,    0,  0x49, 0, 0,   0, 0, 0, 0, 0, 0, 0x08,  // sort order, name, end
         0xFF, 0xFF, 0xFF, 0xFF, 7,    0,  0,    0, 0x06}));                      // no picture, format 7
    TPropertyList old(nullptr);
    old.LoadFrom_MemoryStream(v10, 10);
    auto* oldImage = dynamic_cast<TPr_Image*>(old.Get(0));
    ASSERT_NE(oldImage, nullptr);
    EXPECT_EQ(oldImage->Name(), "I");
    EXPECT_EQ(oldImage->FormatDef(), 7);
    // The record holds no limits for the size, so 35 and 45 are the values the property falls back
    // to.
    EXPECT_EQ(oldImage->MaxWidth(), 35);
    EXPECT_EQ(oldImage->MaxHeight(), 45);
    EXPECT_EQ(v10.Remaining(), 0u);

    // A block is the data size, the data and one kind byte that the size does not count: size 3,
    // data 1, 2, 3, then kind 4.
    TByteStream block(BytesOf({3, 0, 0, 0, 1, 2, 3, 4}));
    EXPECT_TRUE(image->SetValue_ImageAsStream(block));
    EXPECT_EQ(image->Value_Image()->Kind, 4);
    // Announces 9 data bytes but holds 2. The failed call also removes the picture set just
    // before, so a caller who needs the old one has to keep it beforehand.
    TByteStream cutBlock(BytesOf({9, 0, 0, 0, 1, 2}));
    EXPECT_FALSE(image->SetValue_ImageAsStream(cutBlock));
    EXPECT_EQ(image->Value_Image(), nullptr);
}

TEST_F(MediaKindTest, EmptyStreamsReadBackByForm) {
    TPropertyList full(nullptr);
    TPropertyList_Short shortList(nullptr);
    TByteStream empty;
    dynamic_cast<TPr_Stream*>(full.NewItem(1, "S", TPropertyKind::pkStream))->SetValue_Stream(&empty);
    dynamic_cast<TPr_Stream_Short*>(shortList.NewItem(nullptr, TPropertyKind::pkStream))
        ->SetValue_Stream(&empty);
    // The two forms differ on purpose in these checks: the full one brings back a stream of size
    // 0, the short one null. Code that reads short streams has to expect null even where a stream
    // was set.
    auto fullBack = RoundTrip(full, 17, 17);
    auto shortBack = RoundTrip(shortList, 17, 17);
    ASSERT_NE(dynamic_cast<TPr_Stream*>(fullBack->Get(0))->Value_Stream(), nullptr);
    EXPECT_EQ(dynamic_cast<TPr_Stream*>(fullBack->Get(0))->Value_Stream()->Size(), 0u);
    EXPECT_EQ(dynamic_cast<TPr_Stream_Short*>(shortBack->Get(0))->Value_Stream(), nullptr);
}

TEST_F(MediaKindTest, StreamAssignMovesInExtendedMode) {
    for (bool extended : {false, true}) {
        TUniversalList list(nullptr);
        // The mode is set on the list that owns the source. The target sits in a property list
        // created without an owner, so the assignment has to take the mode from the source's side.
        list.SetExtendedStreamAssignMode(extended);
        TUniversalObject* owner = list.NewItem(1, 0, 0, "o");
        auto* src =
            dynamic_cast<TPr_Stream*>(owner->PreparePropertyList()->NewItem(1, "S", TPropertyKind::pkStream));
        TByteStream bytes(BytesOf({1, 2, 3}));
        src->SetValue_Stream(&bytes);
        TPropertyList other(nullptr);
        auto* dst = dynamic_cast<TPr_Stream*>(other.NewItem(2, "D", TPropertyKind::pkStream));
        dst->Assign(*src);
        ASSERT_NE(dst->Value_Stream(), nullptr);
        EXPECT_EQ(dst->Value_Stream()->Bytes(), BytesOf({1, 2, 3}));
        if (extended) {
            // Moved: the source gives up its stream, so after the assignment just the target holds
            // the bytes.
            EXPECT_EQ(src->Value_Stream(), nullptr);
        } else {
            // Copied: both sides hold equal bytes in two separate stream objects.
            ASSERT_NE(src->Value_Stream(), nullptr);
            EXPECT_NE(src->Value_Stream(), dst->Value_Stream());
        }
    }
}

}  // namespace
}  // namespace pzw::testing
