// Diagnostic and validation options: exceptions and their exact messages.

#include <gtest/gtest.h>

#include "persist/persist.h"
#include "persist/persist_lists.h"

namespace pzw::persist_test_diag {

// The three members differ only in how they are registered: one with an alias, one plain and one
// exempt from validation. The tests below tell them apart by that.
class TBox : public TObject {
    PZW_PERSIST_CLASS(TBox)
  public:
    double FWidth = 0;
    double FDepth = 0;
    double FNote = 0;
};
PZW_PERSIST_REGISTER(TBox, TObject, "Geo.TBox") {
    // The alias is the key in the data, while error messages still lead with the member name, as
    // in "FWidth alias width".
    c.Field("FWidth", &TBox::FWidth, Persist("width"));
    c.Field("FDepth", &TBox::FDepth);
    c.Field("FNote", &TBox::FNote, DoNotValidate());
}

class TKeyed : public TObject {
    PZW_PERSIST_CLASS(TKeyed)
  public:
    std::int32_t FA = 0;
};
PZW_PERSIST_REGISTER(TKeyed, TObject, "Geo.TKeyed") {
    // The list has three entries, x, the empty key and y. Data under these keys may stay unused
    // without raising EUnusedData.
    c.Attributes(DoNotValidateKeys("x,,y"));
    c.Field("FA", &TKeyed::FA);
}

// The raw pointer is the member type the engine can't save. FId stands beside it to show that the
// other members are still written.
class TRaw : public TObject {
    PZW_PERSIST_CLASS(TRaw)
  public:
    TRaw* FBack = nullptr;
    std::int32_t FId = 1;
};
PZW_PERSIST_REGISTER(TRaw, TObject, "Geo.TRaw") {
    c.Field("FBack", &TRaw::FBack);
    c.Field("FId", &TRaw::FId);
}

class TPlainList : public TList<std::int32_t> {
    PZW_PERSIST_CLASS(TPlainList)
};
// The empty body matters: the class carries no list attribute, which is what the list marking test
// needs.
PZW_PERSIST_REGISTER(TPlainList, TList<std::int32_t>, "Geo.TPlainList") {}

namespace {

const TPersistInstanceOptions cUsual = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);

// E is named by the caller and F is deduced. An exception of another type is not caught here and
// fails the test, and an action that throws nothing yields a text that matches no expected
// message.
template <class E, class F>
std::string MessageOf(F aAction) {
    try {
        aAction();
    } catch (const E& e) {
        return e.what();
    }
    return "<no exception>";
}

}  // namespace

TEST(PersistDiag, MissingRequiredMemberWithAlias) {
    TPersist engine;
    engine.Options().NameConversion = pncPascalCase_CamelCase;
    engine.Options().Validation_AllFieldsOrPropsRequired = true;
    // The load below is a static call that isn't given the engine. Among its arguments only root,
    // created here, is tied to the engine whose options are being tested.
    auto* root = engine.CreateRootObject();
    // With this name conversion FDepth is looked up as fDepth, so it counts as present and FWidth
    // is the member reported.
    root->Add_Number("fDepth", 1);
    TBox box;
    EXPECT_EQ(MessageOf<EMissingDataForFieldOrProp>(
                  [&] { TPersist::Object_LoadFromPersistObject(root, box, cUsual); }),
              "xPersistence: Required field or prop is missing or of wrong type\r\n"
              "Class: Geo.TBox\r\n"
              "Field or property: FWidth alias width\r\n"
              "Current path: Geo.TBox: FWidth");
    // A member marked DoNotValidate may be missing.
    root->Add_Number("width", 2);
    TPersist::Object_LoadFromPersistObject(root, box, cUsual);
    EXPECT_EQ(box.FWidth, 2);
}

TEST(PersistDiag, UnusedDataListsTheKeys) {
    TPersist engine;
    engine.Options().Validation_NoUnusedData = true;
    auto* root = engine.CreateRootObject();
    // The alias makes this key belong to FWidth, so only a and b are left over. The absent FDepth
    // does no harm, as required members are not checked here.
    root->Add_Number("width", 1);
    root->Add_Number("a", 1);
    root->Add_Number("b", 1);
    TBox box;
    EXPECT_EQ(MessageOf<EUnusedData>([&] { TPersist::Object_LoadFromPersistObject(root, box, cUsual); }),
              "xPersistence: Unused data\r\nKeys: a, b\r\nClass: Geo.TBox\r\nCurrent path: Geo.TBox");
}

TEST(PersistDiag, DoNotValidateKeysSplitsAtEveryComma) {
    const DoNotValidateKeys keys("a,,b");
    EXPECT_EQ(keys.Keys(), (std::vector<std::string>{"a", "", "b"}));
    TPersist engine;
    engine.Options().Validation_NoUnusedData = true;
    auto* root = engine.CreateRootObject();
    // FA is the member itself, and the other three keys are the ones TKeyed exempts, the empty one
    // included.
    for (const char* k : {"FA", "x", "", "y"}) root->Add_Number(k, 1);
    TKeyed keyed;
    EXPECT_NO_THROW(TPersist::Object_LoadFromPersistObject(root, keyed, cUsual));
    // Added to the same root, z is the only key that is neither a member nor exempt, so it alone
    // causes the exception.
    root->Add_Number("z", 1);
    EXPECT_THROW(TPersist::Object_LoadFromPersistObject(root, keyed, cUsual), EUnusedData);
}

TEST(PersistDiag, PathPrinting) {
    TPersist engine;
    EXPECT_EQ(engine.Path_Print(), "");
    engine.Path_Init("Geo.TBox");
    EXPECT_EQ(engine.Path_Print(), "\r\nCurrent path: Geo.TBox");
    // The path already has its root, so this second call changes nothing and the output still
    // starts with Geo.TBox.
    engine.Path_Init("Other.TIgnored");
    engine.Path_Push("FItems");
    // An integer is printed as an index in brackets with no dot before it. The first name after
    // the class follows a colon, later names follow a dot.
    engine.Path_Push(2);
    engine.Path_Push("FName");
    EXPECT_EQ(engine.Path_Print(), "\r\nCurrent path: Geo.TBox: FItems[2].FName");
}

TEST(PersistDiag, ConversionMessages) {
    struct Case {
        const char* expected;
        std::function<void(TPersist&)> act;
    };
    const Case cases[] = {
        {"TPersist.ToInt64Direct: null could not be converted to Int64",
         [](TPersist& p) {
             std::int32_t v;
             TPersistValue_Null n(&p);
             p.TryToValue(&n, v);
         }},
        {"TPersist.ToFloatDirect: null could not be converted to Double",
         [](TPersist& p) {
             double v;
             TPersistValue_Null n(&p);
             p.TryToValue(&n, v);
         }},
        {"TPersist.ToEnumerationDirect: Invalid value 99 for TPersistSaveCompressedStub",
         [](TPersist& p) {
             enum E { e0, e1, e2 };
             // The enum has the values 0 to 2, so 99 is out of range. The message gives the type
             // name without its "Geo." prefix.
             const TPersistType t = MakeEnumType<E>("Geo.TPersistSaveCompressedStub", {"e0", "e1", "e2"});
             TPersistValue_Number n(&p);
             n.SetValue(99);
             E v = e0;
             p.TryToValue(&n, t, nullptr, &v);
         }},
        {"TPersist.TUtils.String_ToDouble: String could not be converted to float (1,5)",
         [](TPersist& p) {
             p.Options().AllowLoadFromUntyped = true;
             double v;
             TPersistValue_String s(&p);
             // A decimal comma is not accepted, and the message repeats the rejected text in
             // parentheses.
             s.SetValue("1,5");
             p.TryToValue(&s, v);
         }},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps an option set inside one action, such as
        // AllowLoadFromUntyped, from reaching the next.
        TPersist engine;
        engine.Options().Diag_NumberConvertError = true;
        engine.Options().Diag_EnumConvertError = true;
        EXPECT_EQ(MessageOf<EConvertError>([&] { c.act(engine); }), c.expected);
    }
}

TEST(PersistDiag, ConvertErrorOfAMemberNamesClassAndKey) {
    TPersist engine;
    engine.Options().Diag_NumberConvertError = true;
    auto* root = engine.CreateRootObject();
    root->Add_Null("width");
    TBox box;
    // The prefix names the key from the data, width, whereas the path line names the member,
    // FWidth.
    EXPECT_EQ(MessageOf<EConvertError>([&] { TPersist::Object_LoadFromPersistObject(root, box, cUsual); }),
              "Geo.TBox.width: TPersist.ToFloatDirect: null could not be converted to Double\r\n"
              "Current path: Geo.TBox: FWidth");
}

TEST(PersistDiag, UnsupportedMemberType) {
    TRaw raw;
    // With default options the unsupported member is left out silently. FBack is null here, so it
    // is the declared type that decides and not the value.
    TPersist quiet;
    auto* root = quiet.CreateRootObject();
    TPersist::Object_SaveToPersistObject(raw, root, cUsual);
    EXPECT_FALSE(root->HasKey("FBack"));
    EXPECT_TRUE(root->HasKey("FId"));

    TPersist engine;
    engine.Options().Diag_UnhandledFieldOrPropType = true;
    EXPECT_EQ(MessageOf<EUnhandledFieldOrPropType>(
                  [&] { TPersist::Object_SaveToPersistObject(raw, engine.CreateRootObject(), cUsual); }),
              "xPersistence: Unsupported type Pointer in TPersist.FromValue\r\n"
              "Field or property: FBack\r\nCurrent path: Geo.TRaw: FBack");
}

TEST(PersistDiag, ListMarkingAndTypeNotFound) {
    TPersist engine;
    // The first option demands the mark on list classes, the second turns its absence into an
    // exception. The list can stay empty, since the class is at fault and not an element.
    engine.Options().AutoList_RequireAttributes = true;
    engine.Options().Diag_ListTypeError = true;
    TPlainList list;
    EXPECT_EQ(MessageOf<EListTypeError>(
                  [&] { TPersist::Object_SaveToPersistObject(list, engine.CreateRootObject(), cUsual); }),
              "xPersistence: Missing [PersistList]\r\nClass: Geo.TPlainList\r\nCurrent path: Geo.TPlainList");

    TPersist typed;
    typed.Options().Diag_TypeNotFound = true;
    auto* node = typed.CreateRootObject();
    node->Add_String("@Type", "Geo.TGone");
    // The type is looked up by the name stored under "@Type", which is not registered. The message
    // has no path line, as this loader is called directly and not through an object load.
    EXPECT_EQ(MessageOf<ETypeNotFound>([&] { typed.Load_TypeAsClass(*node, &TBox::StaticClass()); }),
              "xPersistence: Type not found Geo.TGone");
}

TEST(PersistDiag, DefaultOptionsNeverRaiseOnBadData) {
    TPersist engine;
    auto* root = engine.CreateRootObject();
    // Each entry is wrong in its own way: null or text for a number, an array for a number, an
    // unknown type name and a key without a member.
    root->Add_Null("width");
    root->Add_String("FDepth", "wide");
    root->Add_Array("FNote")->Add_Object();
    root->Add_String("@Type", "Nowhere.TNothing");
    root->Add_Boolean("extra", true);
    TBox box;
    // The value differs from the default of 0, so a failed conversion that overwrote the member
    // with zero would be noticed.
    box.FDepth = 4;
    EXPECT_NO_THROW(TPersist::Object_LoadFromPersistObject(root, box, cUsual));
    EXPECT_EQ(box.FDepth, 4);
}

}  // namespace pzw::persist_test_diag

namespace pzw::persist_test_diag {

class TMadeByBase : public TObject {
    PZW_PERSIST_CLASS(TMadeByBase)
  public:
    // The int parameter leaves the class without a default constructor, so instances come only
    // from the registered factory.
    explicit TMadeByBase(int) {}
};
PZW_PERSIST_REGISTER(TMadeByBase, TObject, "Geo.TMadeByBase") {
    c.Factory([] { return std::unique_ptr<TObject>(new TMadeByBase(0)); });
    // The first name is the class whose constructor is used, the second the class that was
    // expected to supply it. Both reappear in the message, and a difference between them matters
    // only once the option is on.
    c.InheritedConstructor("TObject", "TMadeByBase");
}

class TNoFactory : public TObject {
    PZW_PERSIST_CLASS(TNoFactory)
  public:
    explicit TNoFactory(int) {}
};
// Neither a factory nor a default constructor exists, so CreateInstance has no way to build this
// class.
PZW_PERSIST_REGISTER(TNoFactory, TObject, "Geo.TNoFactory") {}

TEST(PersistDiag, ConstructorDiagnostics) {
    TPersist engine;
    EXPECT_NE(engine.CreateInstance(&TMadeByBase::StaticClass()), nullptr);
    engine.Options().Diag_SuspiciousConstructorChain = true;
    EXPECT_EQ(
        MessageOf<ESuspiciousConstructorChain>([&] { engine.CreateInstance(&TMadeByBase::StaticClass()); }),
        "xPersistence: Suspicious constructor used for Geo.TMadeByBase.\r\n"
        "Used constructor from TObject instead of TMadeByBase");
    // No factory at all: nothing, or an error with its option.
    TPersist other;
    // TRaw registers no factory either, but it can be default-constructed, and that is enough.
    EXPECT_EQ(other.CreateInstance(&TRaw::StaticClass())->ClassType().Name(), "TRaw");
    EXPECT_EQ(other.CreateInstance(nullptr), nullptr);
    EXPECT_EQ(other.CreateInstance(&TNoFactory::StaticClass()), nullptr);
    other.Options().Diag_NoDefaultConstructor = true;
    EXPECT_EQ(MessageOf<ENoDefaultConstructor>([&] { other.CreateInstance(&TNoFactory::StaticClass()); }),
              "xPersistence: No default constructor found for Geo.TNoFactory");
}

TEST(PersistDiag, LoopGuardCountsVisits) {
    TPersist engine;
    TBox box;
    // These calls run with the option off and must not use up the limit, because the next loop
    // makes the full cMaxVisits calls without an exception.
    for (int i = 0; i < TPersist::cMaxVisits; ++i)
        engine.Diag_InfiniteLoopCheckAndWarn(box, nullptr, nullptr);
    engine.Options().Diag_InfiniteLoop = true;
    for (int i = 0; i < TPersist::cMaxVisits; ++i)
        engine.Diag_InfiniteLoopCheckAndWarn(box, nullptr, nullptr);
    // The limit itself is still allowed, and the visit after it throws. With null for the other
    // two arguments the message names only the class.
    EXPECT_EQ(MessageOf<EInfiniteLoop>([&] { engine.Diag_InfiniteLoopCheckAndWarn(box, nullptr, nullptr); }),
              "xPersistence: Infinite loop\r\nClass: Geo.TBox");
    // After the reset the same object may be visited again, so the count starts over.
    engine.Diag_InfiniteLoopReset();
    EXPECT_NO_THROW(engine.Diag_InfiniteLoopCheckAndWarn(box, nullptr, nullptr));
}

}  // namespace pzw::persist_test_diag
