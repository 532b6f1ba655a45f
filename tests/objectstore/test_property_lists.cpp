/*
 * Checks the full, short and row lists of properties: storing and loading across format versions,
 * creating, sorting, searching, merging and linking to definitions. TRecord builds old records
 * field by field, while current ones come from SaveTo_MemoryStream. Lists own their items, so the
 * raw pointers kept here serve to compare identity and order. Load and factory errors go to
 * Messages or are thrown, as ShowErrorsAsMessages in the shared settings decides, so an empty
 * Messages is part of many checks. The last cases load damaged streams and an unknown server
 * answer.
 */
#include "objectstore/property_list.h"

#include <memory>
#include <vector>

#include "objectstore/property_kinds.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using PropertyListTest = StoreTest;

// Little-endian record builder for hand-made old records.
struct TRecord {
    TByteStream s;
    TRecord& u8(int v) {
        s.WriteU8(static_cast<std::uint8_t>(v));
        return *this;
    }
    TRecord& i16(int v) {
        s.WriteI16(static_cast<std::int16_t>(v));
        return *this;
    }
    TRecord& i32(std::int32_t v) {
        s.WriteI32(v);
        return *this;
    }
    TRecord& f64(double v) {
        s.WriteF64(v);
        return *this;
    }
    TRecord& ansi(const std::string& t) {
        // Old texts are an int32 byte count followed by one byte per character, without a
        // terminator.
        i32(static_cast<std::int32_t>(t.size()));
        s.WriteBytes(t.data(), t.size());
        return *this;
    }
    TByteStream Done() {
        // Rewinds the stream and moves it out, so a builder yields one stream and is used up
        // afterwards.
        s.SetPosition(0);
        return std::move(s);
    }
};

TEST_F(PropertyListTest, RecordSizesOfFullAndShortProperties) {
    TPropertyList full(nullptr);
    auto* b = static_cast<TPr_Boolean*>(full.NewItem(-1, "Ab", TPropertyKind::pkBoolean));
    TByteStream fs;
    b->SaveTo_MemoryStream(fs, 17);
    // 46 fixed bytes, two bytes for each of the two name characters and one for the boolean value
    // make 51.
    EXPECT_EQ(fs.Size(), 46u + 2 * 2 + 1);
    EXPECT_EQ(fs.Bytes()[0], 0x07);
    EXPECT_EQ(fs.Bytes()[fs.Size() - 2], 0x08);  // the end tag comes before the value

    TPropertyList_Short shorts(nullptr);
    auto* t = static_cast<TPr_Text_Short*>(shorts.NewItem(nullptr, TPropertyKind::pkText));
    t->SetValue_Text("x");
    TByteStream ss;
    t->SaveTo_MemoryStream(ss, 17);
    // A short record has no name and a smaller fixed part: 23 bytes and 8 for the text value make
    // 31. Its start tag 0x0B differs from the 0x07 of full records.
    EXPECT_EQ(ss.Size(), 23u + 4 + 2 + 2);
    EXPECT_EQ(ss.Bytes()[0], 0x0B);
}

TEST_F(PropertyListTest, ListRoundTripKeepsEverything) {
    TPropertyList list(nullptr);
    auto* t = static_cast<TPr_Text*>(list.NewItem(-1, "Länge", TPropertyKind::pkText));
    // Nearly every field gets a value of its own, so that two fields swapped between saving and
    // loading would show up.
    t->SetValue_Text("Stütze C1");
    t->SetPropSortOrder(3);
    t->SetExternFormatID(11);
    t->SetPropSecurityValue(12);
    t->SetSourceConditionPropID(-7);
    t->SetPropertyStatus_AsInteger(0x55);
    t->SetPropServerInfo(TServerInfo::siWarning);
    t->SetLastUpdate(45000.5);
    t->SetUpdateNr(9);
    t->SetPropStatus(0x1234);
    t->SetPropSourceIDex(2, 77);
    auto* d = static_cast<TPr_Double*>(list.NewItem(-2, "Dicke", TPropertyKind::pkDouble));
    d->SetAllValuesWithDouble(0.25, 0.1, 1.0);
    d->SetUnitDefID(-3);
    auto* g = list.NewCADConstruction(42, 7);
    // A second construction ID makes sure that the whole list is stored and not just the first
    // entry.
    g->ConstructionIDList().NewItem(43);

    TByteStream s;
    list.SaveTo_MemoryStream(s, 17);
    s.SetPosition(0);
    // The caller reads the list tag; LoadFrom_MemoryStream starts behind it, at the count.
    ASSERT_EQ(s.ReadU8(), 0x05);
    TPropertyList back(nullptr);
    back.LoadFrom_MemoryStream(s, 17);
    // Loading errors would end up here and not as exceptions, so this has to be checked before the
    // items.
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(back.Count(), 3);
    auto* t2 = dynamic_cast<TPr_Text*>(back[0]);
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->Name(), "Länge");
    EXPECT_EQ(t2->Value_Text(), "Stütze C1");
    EXPECT_EQ(t2->ID(), -1);
    EXPECT_EQ(t2->StatusDef(), t->StatusDef());
    EXPECT_EQ(t2->PropSortOrder(), 3);
    EXPECT_EQ(t2->ExternFormatID(), 11);
    EXPECT_EQ(t2->PropSecurityValue(), 12);
    EXPECT_EQ(t2->SourceConditionPropID(), -7);
    EXPECT_EQ(t2->PropertyStatus_AsInteger(), 0x55);
    EXPECT_EQ(t2->PropServerInfo(), TServerInfo::siWarning);
    EXPECT_EQ(t2->LastUpdate(), 45000.5);
    EXPECT_EQ(t2->UpdateNr(), 9);
    EXPECT_EQ(t2->PropStatus(), 0x1234);
    EXPECT_EQ(t2->PropSourceIDex(2), 77);
    auto* d2 = dynamic_cast<TPr_Double*>(back[1]);
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(d2->Value_Double(), 0.25);
    EXPECT_EQ(d2->MinValue(), 0.1);
    EXPECT_EQ(d2->UnitDefID(), -3);
    auto* g2 = dynamic_cast<TPr_GraphicLink*>(back[2]);
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->ZeichnungsID(), 7);
    EXPECT_TRUE(g2->ConstructionIDList().CompareList(g->ConstructionIDList()));
}

TEST_F(PropertyListTest, OldFullRecordVersions) {
    // version 10: PropStatus one byte, no condition or property status
    TRecord v10;
    // Kind 16 is the boolean. Behind it come ID 5, status 8, server answer 0, the date, update
    // number 2, PropStatus 0x81 and sort order 6. The name is in single-byte characters and must
    // come back as UTF-8.
    v10.i32(1)
        .u8(0x07)
        .u8(16)
        .i32(5)
        .u8(8)
        .u8(0)
        .f64(40000.0)
        .i16(2)
        .u8(0x81)
        .i16(6)
        .ansi("H\xF6he")
        .i32(1)
        .i32(2);
    // The value byte follows the record's end tag 0x08, and 0x06 ends the list.
    v10.u8(0x08).u8(1).u8(0x06);
    for (auto [version, rec] : {std::pair{10, v10.Done()}}) {
        TByteStream s = std::move(rec);
        TPropertyList list(nullptr);
        list.LoadFrom_MemoryStream(s, static_cast<std::int16_t>(version));
        EXPECT_TRUE(Messages.empty());
        ASSERT_EQ(list.Count(), 1);
        auto* b = dynamic_cast<TPr_Boolean*>(list[0]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->PropStatus(), 0x81);
        EXPECT_EQ(b->Name(), "Höhe");
        EXPECT_EQ(b->LastUpdate(), 40000.0);
        EXPECT_TRUE(b->Value_Boolean());
    }

    // before version 3: no dates, no update number, no sort order
    TRecord v2;
    // The name follows directly after status and server answer. Missing fields get fixed values:
    // the date becomes 36526.0, which is 01.01.2000, and the numbers become 0.
    v2.i32(1).u8(0x07).u8(16).i32(5).u8(0).u8(0).ansi("A").i32(0).i32(0).u8(0x08).u8(0).u8(0x06);
    TByteStream s3 = v2.Done();
    TPropertyList l3(nullptr);
    l3.LoadFrom_MemoryStream(s3, 2);
    ASSERT_EQ(l3.Count(), 1);
    EXPECT_EQ(l3[0]->LastUpdate(), 36526.0);
    EXPECT_EQ(l3[0]->UpdateNr(), 0);
    EXPECT_EQ(l3[0]->PropStatus(), 0);
}

TEST_F(PropertyListTest, OldSourceReferenceAndSecurityBlock) {
    struct Case {
        int version;
        bool hasArt;
        bool hasQuery;
        int securityEntry;
    };
    // The source reference grew with the versions: 12 has ID and second ID, 13 adds a byte for the
    // object kind, 14 adds the query number. Each case writes just the fields of its version.
    for (Case c : {Case{12, false, false, 13}, Case{13, true, false, 13}, Case{14, true, true, 13}}) {
        TRecord r;
        r.i32(1)
            .u8(0x07)
            .u8(16)
            .i32(5)
            .u8(0)
            .u8(0)
            .f64(36526.0)
            .i16(0)
            .i32(0)
            .i16(0)
            .ansi("A")
            .i32(0)
            .i32(0)
            .i32(0)
            .i32(0);
        r.i32(321).u8(4);
        if (c.hasArt) r.u8(9);
        if (c.hasQuery) r.i32(654);
        // Tag 20 opens a block that is no longer used: a count and then entries of 13 bytes. The
        // filler 0xEE has to be skipped by exact length, here 26 bytes, or the end tag would not
        // be found.
        r.u8(20).i32(2);  // old security block of two entries
        for (int e = 0; e < 2 * c.securityEntry; ++e) r.u8(0xEE);
        r.u8(0x08).u8(1).u8(0x06);
        TByteStream s = r.Done();
        TPropertyList list(nullptr);
        list.LoadFrom_MemoryStream(s, static_cast<std::int16_t>(c.version));
        ASSERT_EQ(list.Count(), 1) << c.version;
        EXPECT_EQ(list[0]->PropSourceIDex(1), 321);
        EXPECT_EQ(list[0]->PropSourceID2ex(1), 4);
        EXPECT_EQ(list[0]->PropSourceObjectArtex(1), c.hasArt ? 9 : 0);
        EXPECT_EQ(list[0]->QueryCommandex(1), c.hasQuery ? 654 : 0);
        // The true value and the empty rest show that the reader came out of the skipped block at
        // the right byte.
        EXPECT_TRUE(static_cast<TPr_Boolean*>(list[0])->Value_Boolean());
        EXPECT_EQ(s.Remaining(), 0u);
    }
    // the old block has 9-byte entries up to version 7
    TRecord r7;
    r7.i32(1).u8(0x07).u8(16).i32(5).u8(0).u8(0).f64(36526.0).i16(0).u8(0).i16(0).ansi("A").i32(0).i32(0);
    // One entry of 9 bytes instead of 13. A reader with the later size would run 4 bytes too far,
    // over the end tag, the value and the list end.
    r7.u8(20).i32(1);
    for (int e = 0; e < 9; ++e) r7.u8(0xEE);
    r7.u8(0x08).u8(0).u8(0x06);
    TByteStream s7 = r7.Done();
    TPropertyList l7(nullptr);
    l7.LoadFrom_MemoryStream(s7, 7);
    EXPECT_EQ(l7.Count(), 1);
    EXPECT_EQ(s7.Remaining(), 0u);
}

TEST_F(PropertyListTest, RejectedAndSkippedKindCodes) {
    // These codes stop the load: the list stays empty and a single general message is left.
    for (int code : {24, 25}) {
        TRecord r;
        r.i32(1).u8(0x07).u8(code).i32(1).u8(0).u8(0).f64(0).i16(0).i32(0).u8(0x06);
        TByteStream s = r.Done();
        TPropertyList list(nullptr);
        list.LoadFrom_MemoryStream(s, 17);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(LastMessage(),
                  "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.");
    }
    // code 26: an old formula record is skipped and the next record loads; the stored count is wrong
    TPropertyList src(nullptr);
    src.NewItem(-1, "B", TPropertyKind::pkBoolean);
    TByteStream good;
    src[0]->SaveTo_MemoryStream(good, 17);
    TRecord r;
    // The count 99 is far from the truth; the end tag 0x06 decides where the list ends, not the
    // count.
    r.i32(99)
        .u8(0x07)
        .u8(26)
        .i32(1)
        .u8(0)
        .u8(0)
        .f64(0)
        .i16(0)
        .i32(0)
        .u8(0)
        .i16(0)
        .i32(1)
        .i32('F')
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(0)
        .u8(0x08);
    // The value part of the formula lies behind its end tag and has to be skipped as well.
    r.i32(1).i32(2).i32(0).u8(0);
    r.s.WriteBytes(good.Bytes().data(), good.Size());
    r.u8(0x06);
    TByteStream s = r.Done();
    TPropertyList list(nullptr);
    // Clears what the two rejected codes above have left behind.
    Messages.clear();
    list.LoadFrom_MemoryStream(s, 17);
    EXPECT_TRUE(Messages.empty()) << LastMessage();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->Name(), "B");

    // From here on errors are thrown. The record breaks off after the ID, and the list that still
    // held B from the load before is empty afterwards.
    UniListSettings().ShowErrorsAsMessages = false;
    TRecord cut;
    cut.i32(1).u8(0x07).u8(16).i32(1);
    TByteStream cs = cut.Done();
    EXPECT_THROW(list.LoadFrom_MemoryStream(cs, 17), EUniListReadError);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PropertyListTest, FactoryRefusals) {
    TPropertyList list(nullptr);
    // Wide strings are refused with null and a message, whereas the three kinds below give null
    // silently. Callers therefore have to test the pointer and cannot rely on a message.
    EXPECT_EQ(list.NewItem(1, "W", TPropertyKind::pkWideString), nullptr);
    EXPECT_EQ(LastMessage(),
              "Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!\r\nBeim Erzeugen einer "
              "Eigenschaft vom "
              "Typ pkWideString ist ein Fehler aufgetreten.");
    Messages.clear();
    for (auto k : {TPropertyKind::pkNuroUser, TPropertyKind::pkMultiBit, TPropertyKind::pkTableFormel})
        EXPECT_EQ(list.NewItem(1, "X", k), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(Messages.empty());

    // Error properties ignore the ID and name they are given and get the fixed 999 and Fehler.
    auto* e = list.NewItem(5, "Egal", TPropertyKind::pkError);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ID(), 999);
    EXPECT_EQ(e->Name(), "Fehler");

    TPropertyList_Short shorts(nullptr);
    // The short list has no class for errors, so the same kind that works above is refused here.
    EXPECT_EQ(shorts.NewItem(nullptr, TPropertyKind::pkError), nullptr);
    EXPECT_EQ(LastMessage(),
              "Die angeforderte Eigenschaftsart wird nicht unterstützt.\r\nBeim Erzeugen eines "
              "Eigenschaftswertes vom Typ "
              "pkError ist ein Fehler aufgetreten.");
    UniListSettings().ShowErrorsAsMessages = false;
    EXPECT_THROW(list.NewItem(1, "W", TPropertyKind::pkWideString), EUniListError);
}

TEST_F(PropertyListTest, CapacityGrowsByFourThenEight) {
    TPropertyList list(nullptr);
    std::vector<std::pair<int, int>> seen;
    for (int i = 1; i <= 17; ++i) {
        list.NewItem(-i, "P", TPropertyKind::pkBoolean);
        // Looks at the capacity just when an item no longer fits: it grows in steps of 4 up to 16
        // and then by 8, so the 17th item leads to 24.
        if (i == 1 || i == 5 || i == 9 || i == 13 || i == 17) seen.push_back({i, list.Capacity()});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 4}, {5, 8}, {9, 12}, {13, 16}, {17, 24}}));
    list.Clear();
    // Clearing falls back to the first step of 4 and not to 0.
    EXPECT_EQ(list.Capacity(), 4);
}

TEST_F(PropertyListTest, IdsAndUniqueNames) {
    TPropertyList list(nullptr);
    // A free negative start is returned as it is.
    EXPECT_EQ(list.FindNextFreeID(-10), -10);
    list.NewItem(-1, "Breite", TPropertyKind::pkText);
    list.NewItem(-2, "Breite1", TPropertyKind::pkText);
    // A positive start still leads to a negative ID: -1 and -2 are taken, so -3 is next.
    EXPECT_EQ(list.FindNextFreeID(5), -3);
    // Case does not count when names are compared. Breite and Breite1 are taken, so 2 is the first
    // free number, and the spelling of the request is kept.
    EXPECT_EQ(list.FindName_AlsEindeutig("BREITE"), "BREITE2");
    EXPECT_EQ(list.FindName_AlsEindeutig(""), "");
    EXPECT_EQ(list.FindName_AlsEindeutig("Höhe"), "Höhe");

    TPropertyList umlaut(nullptr);
    umlaut.NewItem(-1, "LÄNGE", TPropertyKind::pkText);
    EXPECT_EQ(umlaut.FindName_AlsEindeutig("Länge"), "Länge");  // only ASCII letters are folded
    // Here the umlaut has the same case as in the stored name and only ASCII letters differ, so
    // the item at index 0 is found.
    EXPECT_EQ(umlaut.Remove_ByName("lÄnge"), 0);
}

TEST_F(PropertyListTest, Sorting) {
    TPropertyList list(nullptr);
    // The items go in as 3, 1, 2, so neither sort can pass by leaving the list as it is.
    for (int so : {3, 1, 2})
        list.NewItem(-so, "P" + std::to_string(so), TPropertyKind::pkText)
            ->SetPropSortOrder(static_cast<std::int16_t>(so));
    list.SortOrderSort();
    EXPECT_EQ(list[0]->PropSortOrder(), 1);
    EXPECT_EQ(list[2]->PropSortOrder(), 3);
    // False sorts downwards.
    list.AlphaSort_ByPropertyNames(false);
    EXPECT_EQ(list[0]->Name(), "P3");

    TPropertyList same(nullptr);
    auto* a = same.NewItem(-1, "X", TPropertyKind::pkText);
    auto* b = same.NewItem(-2, "X", TPropertyKind::pkText);
    // Equal names keep their order of insertion; the sort has to be stable.
    same.AlphaSort_ByPropertyNames(true);
    EXPECT_EQ(same[0], a);
    EXPECT_EQ(same[1], b);
}

TEST_F(PropertyListTest, ConditionSortMovesConditionsForwardAndStopsOnCircles) {
    TPropertyList list(nullptr);
    auto* a = list.NewItem(-1, "A", TPropertyKind::pkText);
    auto* b = list.NewItem(-2, "B", TPropertyKind::pkText);
    auto* c = list.NewItem(-5, "C", TPropertyKind::pkBoolean);
    // A depends on C, which stands last. C moves in front of A, and B, which has no part in this,
    // stays behind A.
    a->SetSourceConditionPropID(-5);
    list.ConditionSort();
    EXPECT_EQ(list[0], c);
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(list[2], b);

    TPropertyList positive(nullptr);
    auto* p = positive.NewItem(-1, "A", TPropertyKind::pkText);
    positive.NewItem(5, "C", TPropertyKind::pkBoolean);
    // A condition with a positive ID is not moved, so the dependent property stays in front.
    p->SetSourceConditionPropID(5);
    positive.ConditionSort();
    EXPECT_EQ(positive[0], p);

    TPropertyList circle(nullptr);
    auto* x = circle.NewItem(-1, "X", TPropertyKind::pkText);
    auto* y = circle.NewItem(-2, "Y", TPropertyKind::pkText);
    auto* z = circle.NewItem(-3, "Z", TPropertyKind::pkText);
    // X and Y name each other as condition. No order can satisfy both, so the sort has to end by
    // itself, and only the number of items is checked.
    x->SetSourceConditionPropID(-2);
    y->SetSourceConditionPropID(-1);
    z->SetSourceConditionPropID(0);
    circle.ConditionSort();  // returns
    EXPECT_EQ(circle.Count(), 3);
}

// A condition kind for the visibility tests: its value decides.
class TTestCondition : public TPropertyObject {
  public:
    TTestCondition(std::int32_t ID_, bool v)
        : TPropertyObject(ID_, "Bedingung", nullptr, TPropertyKind::pkCondition), Value(v) {}
    std::optional<bool> ConditionValue() const override { return Value; }
    bool Value;
};

TEST_F(PropertyListTest, VisibilityByConditionFollowsTheChainAndStopsOnCircles) {
    TPropertyList list(nullptr);
    auto* shown = list.NewItem(-1, "Wert", TPropertyKind::pkText);
    auto* c1 = list.Add(std::make_unique<TTestCondition>(-10, true));
    auto* c2 = list.Add(std::make_unique<TTestCondition>(-11, false));
    // The property hangs on c1, and c1 itself on c2. c1 is true, but the false value of c2 one
    // step further hides the property.
    shown->SetSourceConditionPropID(-10);
    c1->SetSourceConditionPropID(-11);
    EXPECT_FALSE(list.IsPropertyToView_ByCondition(0, false));
    // With the second argument set, the same chain does not hide the property.
    EXPECT_TRUE(list.IsPropertyToView_ByCondition(0, true));
    static_cast<TTestCondition*>(c2)->Value = true;
    c2->SetSourceConditionPropID(-10);  // c2 points back to c1: a circle
    // Every condition in the circle is true, so the walk has to stop at c1, already visited, and
    // report visible.
    EXPECT_TRUE(list.IsPropertyToView_ByCondition(0, false));
    c2->SetSourceConditionPropID(-99);  // no such property
    // A condition that cannot be found does not hide anything.
    EXPECT_TRUE(list.IsPropertyToView_ByCondition(0, false));
}

TEST_F(PropertyListTest, ChangeSearchCopiesAndErrors) {
    TPropertyList list(nullptr);
    auto* a = list.NewItem(-1, "A", TPropertyKind::pkText);
    auto* b = list.NewItem(-2, "B", TPropertyKind::pkText);
    b->ResetStatus(false, false);
    // New properties start with the New mark. Only b was reset, so a is the hit.
    EXPECT_TRUE(list.HasListChanges(TSearchTyp::stPropertyNew));
    a->ResetStatus(false, false);
    EXPECT_FALSE(list.HasListChanges(TSearchTyp::stPropertyAllChanging));
    // stAll accepts unmarked properties too, which is why it finds something where the search for
    // changes no longer does.
    EXPECT_TRUE(list.HasListChanges(TSearchTyp::stAll));
    a->SetStatus_Deleted(true);
    TPropertyList changes(nullptr);
    list.GetListWithChanges(changes, TSearchTyp::stPropertyToDelete);
    ASSERT_EQ(changes.Count(), 1);
    // The copy points back to its original, so a caller can get from a found change to the real
    // property.
    EXPECT_EQ(changes[0]->SourceProperty(), a);

    // Into the list itself: the copies are not searched again.
    TPropertyList_Short shorts(nullptr);
    auto* v = shorts.NewItem(nullptr, TPropertyKind::pkText);
    shorts.GetListWithChanges(shorts, TSearchTyp::stAll);
    ASSERT_EQ(shorts.Count(), 2);
    EXPECT_EQ(shorts[1]->SourceProperty(), v);

    // Without a target list the duplicate belongs to nobody: it has no parent, is not in the
    // source's list and must be deleted by the caller.
    auto* dup = a->DuplicateProperty(nullptr, false);
    EXPECT_EQ(dup->ParentObject(), nullptr);
    EXPECT_EQ(list.IndexOfProperty(dup), -1);
    delete dup;
    // With a target list the duplicate is appended there and belongs to that list, so it must not
    // be deleted here.
    auto* dup2 = a->DuplicateProperty(&changes, false);
    EXPECT_EQ(changes[changes.Count() - 1], dup2);

    auto* e1 = list.NewError(1, 0, "s", 1, 1, "E1", "");
    auto* e2 = list.NewError(2, 0, "s", 1, 2, "E2", "");
    TPropertyList errors(nullptr);
    list.Move_AllErrors_ToErrorList(&errors);
    ASSERT_EQ(errors.Count(), 2);
    // The error objects themselves are moved, not copied, and arrive in reverse order: e2 comes
    // before e1.
    EXPECT_EQ(errors[0], e2);
    EXPECT_EQ(errors[1], e1);
    EXPECT_EQ(list.CountOfAllErrorProps(), 0);
}

TEST_F(PropertyListTest, AddOrUpdateKeepsTheItemAndClearsItsMarks) {
    TPropertyList list(nullptr);
    auto* present = static_cast<TPr_Text*>(list.NewItem(7, "A", TPropertyKind::pkText));
    TPropertyList news(nullptr);
    static_cast<TPr_Text*>(news.NewItem(7, "A", TPropertyKind::pkText))->SetValue_Text("neu");
    // The item is matched by its ID 7 and takes over the new value. The object stays the same, so
    // pointers held elsewhere remain valid.
    list.UpdateWithOtherList(news);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], present);
    EXPECT_EQ(present->Value_Text(), "neu");
    // The New mark from creating it and the Changed mark from the new value are both gone after
    // the update.
    EXPECT_FALSE(present->Status_Changed());
    EXPECT_FALSE(present->Status_New());
}

TEST_F(PropertyListTest, ShortRecordsOfOldVersions) {
    struct Case {
        int version;
        bool extra;
    };
    for (Case c : {Case{3, true}, Case{14, true}, Case{13, false}}) {
        TRecord r;
        r.i32(1).u8(0x0B).u8(16).i32(8).u8(0).u8(0).f64(40000.0).i16(0);
        if (c.version > 3) r.u8(0);  // PropStatus byte of versions 4 to 10 / int32 from 11
        if (c.version >= 11) {
            // Steps back over the byte just written, so that the int32 takes its place: four bytes
            // in all and not five.
            r.s.SetPosition(r.s.Position() - 1);
            r.i32(0);
        }
        // The same int32 means different things: in version 3 it is the PropStatus, in version 14
        // the query result of the source reference. Version 13 has no such field.
        if (c.extra) r.i32(1234);
        // Short records have no end tag: the value follows the last field directly, and 0x0A ends
        // the list.
        r.u8(1).u8(0x0A);
        TByteStream s = r.Done();
        TPropertyList_Short shorts(nullptr);
        shorts.LoadFrom_MemoryStream(s, static_cast<std::int16_t>(c.version));
        ASSERT_EQ(shorts.Count(), 1) << c.version << " " << LastMessage();
        EXPECT_EQ(shorts[0]->ID(), 8);
        if (c.version == 3) {
            EXPECT_EQ(shorts[0]->PropStatus(), 1234);
        } else if (c.version == 14) {
            EXPECT_EQ(shorts[0]->QueryResultex(1), 1234);
        }
        EXPECT_TRUE(static_cast<TPr_Boolean_Short*>(shorts[0])->Value_Boolean());
    }
    // a kind whose class is not there (here the error record, which has no short form)
    TRecord noClass;
    noClass.i32(1).u8(0x0B).u8(22).u8(0x0A);
    TByteStream ns = noClass.Done();
    TPropertyList_Short none(nullptr);
    // Clears entries of the loop above, so that the message below belongs to this load.
    Messages.clear();
    none.LoadFrom_MemoryStream(ns, 17);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(LastMessage(),
              "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.");

    TRecord bad;
    // Code 25 is refused as in the full list, but the message names the short list.
    bad.i32(1).u8(0x0B).u8(25).u8(0x0A);
    TByteStream s = bad.Done();
    TPropertyList_Short shorts(nullptr);
    shorts.LoadFrom_MemoryStream(s, 17);
    EXPECT_EQ(shorts.Count(), 0);
    EXPECT_EQ(LastMessage(),
              "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.");
}

TEST_F(PropertyListTest, RowsOfOldVersionsAndRoundTrip) {
    TRowPropertyList_Short row(nullptr, nullptr);
    row.SetRowID(4);
    row.SetRowHeight(20);
    row.SetPropSortOrder(2);
    row.NewItem(nullptr, TPropertyKind::pkByte);
    TByteStream s;
    row.SaveTo_MemoryStream(s, 17);
    // Skips the start tag of the row, which the loader expects to be consumed.
    s.SetPosition(1);
    TRowPropertyList_Short back(nullptr, nullptr);
    back.LoadFrom_MemoryStream(s, 17);
    EXPECT_EQ(back.RowID(), 4);
    EXPECT_EQ(back.RowHeight(), 20);
    EXPECT_EQ(back.PropSortOrder(), 2);
    EXPECT_EQ(back.Count(), 1);

    TRecord v4;
    // No items, then the end tag, and only behind it the row's own fields: sort order 6, row ID 11
    // and an int32. Version 4 stores no status, so the row comes back as new and changed, with the
    // same substitute date as old properties.
    v4.i32(0).u8(0x0A).i16(6).i32(11).i32(-1);
    TByteStream s4 = v4.Done();
    TRowPropertyList_Short old(nullptr, nullptr);
    old.LoadFrom_MemoryStream(s4, 4);
    EXPECT_TRUE(old.Status_New());
    EXPECT_TRUE(old.Status_Changed());
    EXPECT_EQ(old.PropServerInfo(), TServerInfo::siNone);
    EXPECT_EQ(old.LastUpdate(), 36526.0);
    EXPECT_EQ(old.PropSortOrder(), 6);
    EXPECT_EQ(old.RowID(), 11);
}

TEST_F(PropertyListTest, ShortListInsertExchangeAndCompare) {
    TPropertyList_Short a(nullptr), b(nullptr);
    // Two empty lists do not count as equal.
    EXPECT_FALSE(a.CompareListValues(&b));
    static_cast<TPr_Text_Short*>(a.NewItem(nullptr, TPropertyKind::pkText))->SetValue_Text("x");
    static_cast<TPr_Text_Short*>(b.NewItem(nullptr, TPropertyKind::pkText))->SetValue_Text("x");
    EXPECT_TRUE(a.CompareListValues(&b));
    auto owned = std::make_unique<TPr_Boolean_Short>(nullptr, nullptr, TPropertyKind::pkBoolean);
    TPr_Boolean_Short* extra = owned.get();
    // Inserting at Count appends. One position further is refused, and the list keeps its two
    // items.
    EXPECT_TRUE(a.Insert(std::move(owned), a.Count()));
    EXPECT_FALSE(a.Insert(std::make_unique<TPr_Boolean_Short>(nullptr, nullptr, TPropertyKind::pkBoolean),
                          a.Count() + 1));
    EXPECT_EQ(a.Count(), 2);
    EXPECT_TRUE(a.Exchange(0, 1));
    EXPECT_EQ(a[0], extra);
    // Only the text x matches; the boolean in the list does not count.
    EXPECT_EQ(a.CountOfExistingValues(*b[0]), 1);
}

TEST_F(PropertyListTest, ReferenzUpdateLinksAndAsksBeforeDeleting) {
    TPropertyList defs(nullptr);
    auto* def17 = defs.NewItem(17, "A", TPropertyKind::pkText);
    defs.NewItem(18, "B", TPropertyKind::pkByte);

    TPropertyList_Short values(nullptr);
    // Linked to its definition but with the wrong ID -3, which the update replaces by the
    // definition's 17.
    auto* linked = values.NewItem(def17, TPropertyKind::pkText);
    linked->SetID(-3);
    auto* free1 = values.NewItem(nullptr, TPropertyKind::pkText);
    free1->SetID(50);
    auto* free2 = values.NewItem(nullptr, TPropertyKind::pkText);
    free2->SetID(18);  // the definition is of another kind
    auto* last = values.NewItem(nullptr, TPropertyKind::pkByte);
    last->SetID(18);

    // Values without a definition are looked up by ID. 50 has none, and the text value with 18
    // meets a byte definition; both are asked about and then deleted. The byte value with 18 fits
    // and gets linked.
    values.ReferenzUpdate(&defs);
    EXPECT_EQ(linked->ID(), 17);
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_NE(Messages[0].Text.find("PropID: 50"), std::string::npos);
    EXPECT_EQ(Messages[0].DlgType, mtConfirmation);
    EXPECT_NE(Messages[1].Text.find("abweichenden Eigenschaftstyp (pkByte)"), std::string::npos);
    ASSERT_EQ(values.Count(), 2);
    EXPECT_EQ(values[0], linked);
    EXPECT_EQ(values[1], last);
    EXPECT_EQ(last->SourceProperty(), defs[1]);

    // Without user messages nobody can be asked, so the value 77 has no definition but stays in
    // the list.
    UniListSettings().ShowUserMessages = false;
    values.NewItem(nullptr, TPropertyKind::pkText)->SetID(77);
    Messages.clear();
    values.ReferenzUpdate(&defs);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(values.Count(), 3);
}

TEST_F(PropertyListTest, ReplacingPropertyIdsMarksChanged) {
    TPropertyList_Short values(nullptr);
    auto* v = values.NewItem(nullptr, TPropertyKind::pkText);
    v->SetID(5);
    // Clears the marks from creating and SetID, so that the Changed mark below comes from the
    // replacement.
    v->ResetStatus(false, false);
    EXPECT_TRUE(values.FindAndReplacePropertyID(5, 9, false));
    EXPECT_EQ(v->ID(), 9);
    EXPECT_TRUE(v->Status_Changed());
}

TEST_F(PropertyListTest, SortedDrawingLinksByPriority) {
    TPropertyList_Short values(nullptr);
    auto* g1 = static_cast<TPr_GraphicLink_Short*>(values.NewItem(nullptr, TPropertyKind::pkGraphicLink));
    values.NewItem(nullptr, TPropertyKind::pkText);
    auto* g2 = static_cast<TPr_GraphicLink_Short*>(values.NewItem(nullptr, TPropertyKind::pkGraphicLink));
    auto* g3 = static_cast<TPr_GraphicLink_Short*>(values.NewItem(nullptr, TPropertyKind::pkGraphicLink));
    g1->SetPriority(5);
    g2->SetPriority(1);
    g3->SetPriority(5);
    const std::vector<TPr_GraphicLink_Short*> sorted = values.GetSortedCADConstructionList();
    // The text is left out, lower priorities come first, and g1 and g3 with the same 5 keep their
    // list order.
    EXPECT_EQ(sorted, (std::vector<TPr_GraphicLink_Short*>{g2, g1, g3}));
    EXPECT_TRUE(TPropertyList_Short(nullptr).GetSortedCADConstructionList().empty());
}

}  // namespace
}  // namespace pzw::testing

namespace pzw::testing {
namespace {

// Every cut and every single-byte change of a valid list stream either loads or reports; none
// may crash or throw while the store shows its errors.
TEST_F(PropertyListTest, DamagedListStreamsLoadOrReport) {
    TPropertyList list(nullptr);
    // Text, money, a graphic link and a source reference bring value parts and optional fields of
    // different length into the stream.
    static_cast<TPr_Text*>(list.NewItem(-1, "Name", TPropertyKind::pkText))->SetValue_Text("Wert");
    list.NewItem(-2, "Zahl", TPropertyKind::pkMoney);
    list.NewCADConstruction(4, 5);
    list[0]->SetPropSourceIDex(1, 3);
    TByteStream good;
    list.SaveTo_MemoryStream(good, 17);
    const std::vector<std::uint8_t>& bytes = good.Bytes();
    // The cuts run from an empty stream to one that lacks only its last byte. The first byte is
    // left off each time because the loader expects the list tag to be consumed.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        TByteStream s(std::vector<std::uint8_t>(bytes.begin() + 1, bytes.begin() + static_cast<long>(cut)));
        TPropertyList back(nullptr);
        EXPECT_NO_THROW(back.LoadFrom_MemoryStream(s, 17)) << cut;
    }
    for (std::size_t at = 1; at < bytes.size(); ++at) {
        for (std::uint8_t v : {std::uint8_t(0x00), std::uint8_t(0x7F), std::uint8_t(0xFF)}) {
            std::vector<std::uint8_t> changed(bytes.begin() + 1, bytes.end());
            // at counts in the full stream, while changed starts one byte later, hence the minus
            // one.
            changed[at - 1] = v;
            TByteStream s(changed);
            TPropertyList back(nullptr);
            EXPECT_NO_THROW(back.LoadFrom_MemoryStream(s, 17)) << at;
            // A changed byte may turn data into further records, but their number must stay bound
            // to the length of the stream and not to a damaged count.
            EXPECT_LE(back.Count(), 3 + static_cast<int>(changed.size()));
        }
    }
}

TEST_F(PropertyListTest, ServerAnswerWithoutOrdinalMatchesNoSet) {
    // A stored answer byte beyond the known answers stands for none of them, whatever its low bits.
    TPropertyList_Short shorts(nullptr);
    shorts.NewItem(nullptr, TPropertyKind::pkBoolean);
    TByteStream s;
    shorts.SaveTo_MemoryStream(s, 17);
    std::vector<std::uint8_t> bytes(s.Bytes().begin() + 1, s.Bytes().end());
    const std::size_t answerAt = 4 + 1 + 1 + 4 + 1;  // count, start tag, kind, ID, status
    // Makes sure that the computed offset 11 really hits the answer before it is overwritten.
    ASSERT_EQ(bytes[answerAt], 0);
    // The low five bits of 32 + n equal n, so a bit shift that looked only at them would take this
    // byte for siOverWriteNewerVersion.
    bytes[answerAt] = 32 + static_cast<int>(TServerInfo::siOverWriteNewerVersion);
    TByteStream in(bytes);
    TPropertyList_Short back(nullptr);
    back.LoadFrom_MemoryStream(in, 17);
    ASSERT_EQ(back.Count(), 1);
    const TServerInfos all = ~TServerInfos(0);
    // Even the set with all bits on must not match, because the stored byte is no member of any
    // set.
    EXPECT_FALSE(back[0]->HasPropertyServerInfo(all));
    EXPECT_FALSE(back.HasListServerInfo(ServerInfoBit(TServerInfo::siOverWriteNewerVersion)));
}

}  // namespace
}  // namespace pzw::testing
