// Lists of values and lists of objects: written as item arrays, read back as a whole.

#include <gtest/gtest.h>

#include "persist/persist.h"
#include "persist/persist_lists.h"
#include "persist_dump.h"

namespace pzw::persist_test_lists {

using persist_test::Dump;

class TRail : public TObject {
    PZW_PERSIST_CLASS(TRail)
  public:
    std::int32_t FStuds = 0;
};
PZW_PERSIST_REGISTER(TRail, TObject, "Lists.TRail") {
    c.Field("FStuds", &TRail::FStuds);
}

// Has a field that TRail lacks, so a list of rails restores it fully only if the item is created
// from its stored type name.
class TLongRail : public TRail {
    PZW_PERSIST_CLASS(TLongRail)
  public:
    double FLength = 0;
};
PZW_PERSIST_REGISTER(TLongRail, TRail, "Lists.TLongRail") {
    c.Field("FLength", &TLongRail::FLength);
}

// Derived from a rail but without a way to construct it from stored data.
class TFixedRail : public TRail {
    PZW_PERSIST_CLASS(TFixedRail)
  public:
    // Declaring this constructor takes away the default one, and with it the way to create the
    // class from stored data.
    explicit TFixedRail(int aStuds) { FStuds = aStuds; }
};
PZW_PERSIST_REGISTER(TFixedRail, TRail, "Lists.TFixedRail") {}

// A list class without any attribute, and one with its own marked member.
class TRailList : public TObjectList<TRail> {
    PZW_PERSIST_CLASS(TRailList)
  public:
    std::string FCaption;
};
PZW_PERSIST_REGISTER(TRailList, TObjectList<TRail>, "Lists.TRailList") {
    // Written beside "@Items" in the object of the list. A bare array would have no place for it.
    c.Field("FCaption", &TRailList::FCaption, Persist());
}

// Covers three ways to store a list: loose, compact, and without an attribute, where the engine's
// options decide. The lists exist from the start because the usual options never create objects on
// loading.
class THolder : public TObject {
    PZW_PERSIST_CLASS(THolder)
  public:
    std::unique_ptr<TList<double>> FLoose = std::make_unique<TList<double>>();
    std::unique_ptr<TList<double>> FCompact = std::make_unique<TList<double>>();
    std::unique_ptr<TRailList> FRails = std::make_unique<TRailList>();
};
PZW_PERSIST_REGISTER(THolder, TObject, "Lists.THolder") {
    // The second argument chooses the compact form: false gives {"@Items":[1.5,2]}, true gives
    // just [1.5,2].
    c.Field("FLoose", &THolder::FLoose, PersistList(true, false));
    c.Field("FCompact", &THolder::FCompact, PersistList(true, true));
    c.Field("FRails", &THolder::FRails);
}

// A plain class under members with list attributes: the list handlings take it all the same.
class TListMarkedHolder : public TObject {
    PZW_PERSIST_CLASS(TListMarkedHolder)
  public:
    std::unique_ptr<TRail> FAsList = std::make_unique<TRail>();
    std::unique_ptr<TRail> FAsObjectList = std::make_unique<TRail>();
    std::unique_ptr<TRail> FPlain = std::make_unique<TRail>();
};
PZW_PERSIST_REGISTER(TListMarkedHolder, TObject, "Lists.TListMarkedHolder") {
    c.Field("FAsList", &TListMarkedHolder::FAsList, PersistList(true, false));
    c.Field("FAsObjectList", &TListMarkedHolder::FAsObjectList, PersistObjectList(true, false));
    c.Field("FPlain", &TListMarkedHolder::FPlain);
}

namespace {

// With these options "@Type" goes to the items of object lists, while an object held by an
// ordinary member, such as FPlain, is written without it.
const TPersistInstanceOptions cUsual = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);

std::unique_ptr<TRail> Rail(int aStuds) {
    auto r = std::make_unique<TRail>();
    r->FStuds = aStuds;
    return r;
}

// A null item is reported as -1, so an empty slot left in a loaded list would make the comparison
// fail instead of going unnoticed or crashing the test.
std::vector<int> StudsOf(const TRailList& aList) {
    std::vector<int> r;
    for (const auto& item : aList.FItems) r.push_back(item ? item->FStuds : -1);
    return r;
}

}  // namespace

TEST(PersistLists, DoubleListLooseAndCompact) {
    THolder h;
    h.FLoose->Add(1.5);
    h.FLoose->Add(2);
    // Fills the item vector directly, with the same result as the two Add calls above.
    h.FCompact->FItems = {1.5, 2};
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(h, root, cUsual);
    EXPECT_EQ(Dump(root->Get_Value("FLoose")), "{\"@Items\":[1.5,2]}");
    EXPECT_EQ(Dump(root->Get_Value("FCompact")), "[1.5,2]");

    THolder back;
    back.FLoose->Add(99);  // emptied before reading
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FLoose->FItems, (std::vector<double>{1.5, 2}));
    EXPECT_EQ(back.FCompact->FItems, (std::vector<double>{1.5, 2}));
}

// The type name stands after the members of an item, and a derived item writes its own field
// before the inherited one. The item has to exist before its members can be read, so loading must
// find "@Type" by its key, wherever it stands.
TEST(PersistLists, ObjectListWritesTypeAfterMembersAndCreatesFromIt) {
    THolder h;
    h.FRails->FCaption = "north";
    h.FRails->Add(Rail(3));
    auto longRail = std::make_unique<TLongRail>();
    longRail->FStuds = 5;
    longRail->FLength = 1.25;
    h.FRails->Add(std::move(longRail));
    // A plain rail after the long one shows that the type name of one item has no effect on the
    // next.
    h.FRails->Add(Rail(7));
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(h, root, cUsual);
    EXPECT_EQ(Dump(root->Get_Value("FRails")),
              "{\"@Items\":[{\"FStuds\":3,\"@Type\":\"Lists.TRail\"},"
              "{\"FLength\":1.25,\"FStuds\":5,\"@Type\":\"Lists.TLongRail\"},"
              "{\"FStuds\":7,\"@Type\":\"Lists.TRail\"}],\"FCaption\":\"north\"}");

    THolder back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(StudsOf(*back.FRails), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(back.FRails->FCaption, "north");
    // Only an object really created as TLongRail passes this, and the cast on the next line
    // depends on it.
    ASSERT_NE(dynamic_cast<TLongRail*>((*back.FRails)[1]), nullptr);
    EXPECT_EQ(static_cast<TLongRail*>((*back.FRails)[1])->FLength, 1.25);
}

// Of five stored items, the first has no type name and becomes a TRail, the next three are
// dropped, and the last falls back to TRail, which leaves 1 and 4. An unknown type name thus costs
// nothing but the derived class, whereas a known name that cannot be used costs the whole item.
TEST(PersistLists, UnreadableItemsAreSkippedInOrder) {
    TPersist engine;
    auto* root = engine.CreateRootObject();
    // Built by hand, because saving a list of rails would not produce items such as a number or a
    // THolder.
    auto* items = root->Add_Object("FRails")->Add_Array("@Items");
    items->Add_Object()->Add_Number("FStuds", 1);
    items->Add_Object()->Add_String("@Type", "Lists.TFixedRail");  // no way to create it
    items->Add_Number(17);                                         // not an object
    auto* hostile = items->Add_Object();
    hostile->Add_String("@Type", "Lists.THolder");  // registered, but no rail
    auto* gone = items->Add_Object();
    gone->Add_String("@Type", "Lists.TGone");  // unknown: the item type
    gone->Add_Number("FStuds", 4);
    THolder back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(StudsOf(*back.FRails), (std::vector<int>{1, 4}));
}

// Such a list does not survive a round trip unchanged. Three items are written, with null holding
// the place of the middle one, but two are read back, and the last rail moves from index 2 to
// index 1.
TEST(PersistLists, NilItemIsWrittenAsNullAndDroppedOnReading) {
    THolder h;
    h.FRails->Add(Rail(1));
    h.FRails->Add(nullptr);
    h.FRails->Add(Rail(2));
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(h, root, cUsual);
    EXPECT_EQ(Dump(root->Get_Object("FRails")->Get_Value("@Items")),
              "[{\"FStuds\":1,\"@Type\":\"Lists.TRail\"},null,{\"FStuds\":2,\"@Type\":\"Lists.TRail\"}]");
    THolder back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(StudsOf(*back.FRails), (std::vector<int>{1, 2}));
}

// The root is an object and cannot turn into a bare array, so the compact form stores each item
// under its index as the key. Reading has to recognise these keys as list items.
TEST(PersistLists, CompactRootListReadsBack) {
    TPersist engine;
    engine.Options().AutoList_Compact = true;
    TList<std::int32_t> list;
    list.FItems = {4, 5, 6};
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(list, root, cUsual);
    EXPECT_EQ(Dump(root), "{\"0\":4,\"1\":5,\"2\":6}");
    std::string tag;
    // The odd spelling is the key actually in use; it has to match the code that sets it letter
    // for letter.
    EXPECT_TRUE(root->Meta_TryGetValue("XmlObjectKeyOverrideTageName", tag));
    EXPECT_EQ(tag, "item");
    TList<std::int32_t> back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FItems, list.FItems);
}

// For a list saved as the root, "@Items" stands in the root object itself, next to the list's own
// members. An empty caption is written too.
TEST(PersistLists, RootListLoose) {
    TRailList list;
    list.Add(Rail(8));
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(list, root, cUsual);
    EXPECT_EQ(Dump(root), "{\"@Items\":[{\"FStuds\":8,\"@Type\":\"Lists.TRail\"}],\"FCaption\":\"\"}");
    TRailList back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(StudsOf(back), (std::vector<int>{8}));
}

// The keys are added as 10, 2, 1 and must be read as 1, 2, 10. Insertion order would give 3, 2, 1
// and plain text order 1, 3, 2, so the expected 1, 2, 3 fits only the natural order.
TEST(PersistLists, UntypedObjectLoadsInNaturalKeyOrder) {
    TPersist engine;
    engine.Options().AllowLoadFromUntyped = true;
    auto* root = engine.CreateRootObject();
    // The compact member is normally stored as an array; here an object takes its place, which is
    // what the option above is for.
    auto* loose = root->Add_Object("FCompact");
    loose->Add_Number("10", 3);
    loose->Add_Number("2", 2);
    loose->Add_Number("1", 1);
    THolder back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FCompact->FItems, (std::vector<double>{1, 2, 3}));
}

TEST(PersistLists, AttributeLessListsFollowTheOptions) {
    THolder h;
    h.FRails->Add(Rail(2));
    {
        TPersist engine;
        auto* root = engine.CreateRootObject();
        TPersist::Object_SaveToPersistObject(h, root, cUsual);
        EXPECT_TRUE(root->Get_Object("FRails")->HasKey("@Items"));
    }
    {
        // Treated as a plain object when attributes are required: its items are not walked.
        TPersist engine;
        engine.Options().AutoList_RequireAttributes = true;
        auto* root = engine.CreateRootObject();
        TPersist::Object_SaveToPersistObject(h, root, cUsual);
        EXPECT_EQ(Dump(root->Get_Value("FRails")), "{\"FCaption\":\"\"}");
        // The same list that was silently written as a plain object is now refused. The option
        // only decides whether the mismatch is reported.
        engine.Options().Diag_ListTypeError = true;
        EXPECT_THROW(TPersist::Object_SaveToPersistObject(h, engine.CreateRootObject(), cUsual),
                     EListTypeError);
    }
}

// Without list access the instance is written as an empty list and its members are not read;
// with the list check on, reading refuses it.
TEST(PersistLists, ListAttributeOfAMemberTakesAPlainInstance) {
    TListMarkedHolder h;
    h.FAsList->FStuds = 1;
    h.FAsObjectList->FStuds = 2;
    h.FPlain->FStuds = 3;
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(h, root, cUsual);
    EXPECT_EQ(Dump(root),
              "{\"FAsList\":{\"@Items\":[]},\"FAsObjectList\":{\"@Items\":[]},"
              "\"FPlain\":{\"FStuds\":3}}");

    // Stored the way a plain object would be, without "@Items". The two members with list
    // attributes therefore stay at 0, while the plain one reads its 5.
    auto* stored = engine.CreateRootObject();
    for (const char* key : {"FAsList", "FAsObjectList", "FPlain"})
        stored->Add_Object(key)->Add_Number("FStuds", 5);
    TListMarkedHolder back;
    TPersist::Object_LoadFromPersistObject(stored, back, cUsual);
    EXPECT_EQ(back.FAsList->FStuds, 0);
    EXPECT_EQ(back.FAsObjectList->FStuds, 0);
    EXPECT_EQ(back.FPlain->FStuds, 5);

    engine.Options().Diag_ListTypeError = true;
    TListMarkedHolder refused;
    EXPECT_THROW(TPersist::Object_LoadFromPersistObject(stored, refused, cUsual), EListTypeError);
}

// An attribute is found only under its own class: the one for object lists is not returned when
// the one for lists is asked for, nor the other way round. The class checks are exclusive in the
// same way, so code that accepts both kinds has to ask for both. Null is not a list.
TEST(PersistLists, AttributeMatchesItsExactClass) {
    const TAttributeList objectListOnly = MakeAttributes(PersistObjectList(true, false));
    EXPECT_EQ(GetAttribute<PersistList>(&objectListOnly), nullptr);
    EXPECT_NE(GetAttribute<PersistObjectList>(&objectListOnly), nullptr);
    const TAttributeList listOnly = MakeAttributes(PersistList(true, false));
    EXPECT_EQ(GetAttribute<PersistObjectList>(&listOnly), nullptr);
    EXPECT_FALSE(TPersist::IsList(nullptr));
    TRailList rails;
    TList<double> values;
    EXPECT_TRUE(TPersist::IsObjectList(&rails));
    EXPECT_FALSE(TPersist::IsList(&rails));
    EXPECT_TRUE(TPersist::IsList(&values));
    EXPECT_FALSE(TPersist::IsObjectList(&values));
}

}  // namespace pzw::persist_test_lists
