// The older JSON persistence: value conversion, member walk, lists, type names, interceptors.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "persist/old_json_persist.h"
#include "persist/old_json_printer.h"
#include "persist/persist_exceptions.h"
#include "persist/persist_graphics.h"
#include "persist/persist_lists.h"
#include "persist/persist_types.h"

namespace pzw::xPersistence {

// The ordinals matter besides the names: a stored number is read as an ordinal, so 1 is Green,
// while 7 lies past the end and reads as Red.
enum class TShade : std::uint8_t { Red, Green, Blue };
PZW_PERSIST_DECLARE_TYPE(TShade);
// The names stand in the order of the enumerators. They are the form that is written, and reading
// them ignores case.
PZW_PERSIST_ENUM(TShade, "OldJsonTest.TShade", "shRed", "shGreen", "shBlue")

struct TSpan {
    std::int32_t FFrom = 0;
    double FTo = 0;
    std::string FSkip;
};
PZW_PERSIST_DECLARE_TYPE(TSpan);
// A record is written as a nested object of its fields. FSkip is left out on writing and comes
// back empty, because reading starts from an empty record.
PZW_PERSIST_RECORD(TSpan, "OldJsonTest.TSpan") {
    r.Field("FFrom", &TSpan::FFrom);
    r.Field("FTo", &TSpan::FTo);
    r.Field("FSkip", &TSpan::FSkip, DoNotPersist());
}

namespace {

// Holds one member for each kind of value, so a single object covers the whole conversion. fStamp
// and fMidnight share a type but are written differently, with and without a time, as fId and
// fNoId are, one as text and one as null.
class TValues : public TObject {
    PZW_PERSIST_CLASS(TValues)
  public:
    std::uint8_t fByte = 0;
    std::int32_t fInt = 0;
    std::int64_t fBig = 0;
    std::uint64_t fHuge = 0;
    bool fFlag = false;
    double fRatio = 0;
    std::string fText;
    char fChar = 0;
    TShade fShade = TShade::Red;
    TSet<TShade> fShades;
    TDate fDay;
    TDateTime fStamp;
    TDateTime fMidnight;
    TTime fTime;
    TGUID fId;
    TGUID fNoId;
    std::array<std::int32_t, 3> fTriple{};
    std::vector<double> fList;
    TSpan fSpan;
};

// The item type for the tests of objects and lists. TSpecialItem derives from it and fits where an
// item is expected; TOther does not.
class TItem : public TObject {
    PZW_PERSIST_CLASS(TItem)
  public:
    std::string fName;
    std::int32_t fCount = 0;
};

class TSpecialItem : public TItem {
    PZW_PERSIST_CLASS(TSpecialItem)
  public:
    bool fExtra = false;
};

// Shares the member name fCount with TItem but not the class, so it serves as a type that exists
// and still does not fit.
class TOther : public TObject {
    PZW_PERSIST_CLASS(TOther)
  public:
    std::int32_t fCount = 0;
};

class THolder : public TObject {
    PZW_PERSIST_CLASS(THolder)
  public:
    // Null at first, unlike the two lists, so the tests can see whether a load creates the object.
    std::unique_ptr<TItem> fItem;
    std::unique_ptr<TObjectList<TItem>> fItems = std::make_unique<TObjectList<TItem>>();
    std::unique_ptr<TList<std::int32_t>> fNumbers = std::make_unique<TList<std::int32_t>>();
    std::int32_t fHidden = 0;
    std::int32_t fNewerHidden = 0;
    std::int32_t fRenamed = 0;
};

// The property is computed from the stored field: 21 reads as 42, and setting 10 stores 5. This
// shows which of the two a walk went through.
class TWithProperty : public TObject {
    PZW_PERSIST_CLASS(TWithProperty)
  public:
    std::int32_t fStored = 0;
    std::int32_t GetDouble() const { return fStored * 2; }
    void SetDouble(std::int32_t aValue) { fStored = aValue / 2; }
};

// A chain of nodes, as deep as the data makes it.
class TNode : public TObject {
    PZW_PERSIST_CLASS(TNode)
  public:
    std::int32_t fLevel = 0;
    // Each node owns the next, so writing or reading a chain nests one level deeper per node.
    std::unique_ptr<TNode> fNext;
};

class TSingleHolder : public TObject {
    PZW_PERSIST_CLASS(TSingleHolder)
  public:
    float FSingle = 0;
};

PZW_PERSIST_REGISTER(TSingleHolder, TObject, "OldJsonTest.TSingleHolder") {
    c.Field("FSingle", &TSingleHolder::FSingle);
}
PZW_PERSIST_REGISTER(TNode, TObject, "OldJsonTest.TNode") {
    c.Field("fLevel", &TNode::fLevel);
    c.Field("fNext", &TNode::fNext);
}
// The order of these lines is the order of the keys in the written text, so moving one changes the
// expected string.
PZW_PERSIST_REGISTER(TValues, TObject, "OldJsonTest.TValues") {
    c.Field("fByte", &TValues::fByte);
    c.Field("fInt", &TValues::fInt);
    c.Field("fBig", &TValues::fBig);
    c.Field("fHuge", &TValues::fHuge);
    c.Field("fFlag", &TValues::fFlag);
    c.Field("fRatio", &TValues::fRatio);
    c.Field("fText", &TValues::fText);
    c.Field("fChar", &TValues::fChar);
    c.Field("fShade", &TValues::fShade);
    c.Field("fShades", &TValues::fShades);
    c.Field("fDay", &TValues::fDay);
    c.Field("fStamp", &TValues::fStamp);
    c.Field("fMidnight", &TValues::fMidnight);
    c.Field("fTime", &TValues::fTime);
    c.Field("fId", &TValues::fId);
    c.Field("fNoId", &TValues::fNoId);
    c.Field("fTriple", &TValues::fTriple);
    c.Field("fList", &TValues::fList);
    c.Field("fSpan", &TValues::fSpan);
}
PZW_PERSIST_REGISTER(TItem, TObject, "OldJsonTest.TItem") {
    c.Field("fName", &TItem::fName);
    c.Field("fCount", &TItem::fCount);
}
PZW_PERSIST_REGISTER(TSpecialItem, TItem, "OldJsonTest.TSpecialItem") {
    c.Field("fExtra", &TSpecialItem::fExtra);
}
PZW_PERSIST_REGISTER(TOther, TObject, "OldJsonTest.TOther") {
    c.Field("fCount", &TOther::fCount);
}
PZW_PERSIST_REGISTER(THolder, TObject, "OldJsonTest.THolder") {
    c.Field("fItem", &THolder::fItem);
    c.Field("fItems", &THolder::fItems, PersistObjectList(true));
    c.Field("fNumbers", &THolder::fNumbers, PersistList(true));
    // The older persistence's own attribute, which it obeys: the member is neither written nor
    // read.
    c.Field("fHidden", &THolder::fHidden, DoNotPersist());
    // The attribute of the same name from the outer pzw namespace. The older persistence does not
    // know it, so this member is stored like an ordinary one.
    c.Field("fNewerHidden", &THolder::fNewerHidden, ::pzw::DoNotPersist());
    // The key in the text is "renamed" for writing and reading alike; a key "fRenamed" is not
    // matched.
    c.Field("fRenamed", &THolder::fRenamed, Persist("renamed"));
}
PZW_PERSIST_REGISTER(TWithProperty, TObject, "OldJsonTest.TWithProperty") {
    c.Field("fStored", &TWithProperty::fStored);
    // Reached only when the options ask for pidProperties; the walks over fields use fStored
    // instead.
    c.Property("Double", &TWithProperty::GetDouble, &TWithProperty::SetDouble);
}

const TGUID cGuid{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

// Days from 1899-12-30 to 2024-02-29 and 13:45:30.250 as a fraction of a day (Python's datetime).
constexpr double cLeapDay = 45351;
// 49530.25 seconds divided by the 86400 of a day.
constexpr double cAfternoon = 0.5732667824074074;

// Each call has an engine of its own, so nothing registered on another one takes effect. The root
// proxy and its tree belong to that engine, and therefore the text is made before the function
// returns.
std::string Write(TObject& aObject, const TPersistInstanceOptions& aOptions = DefaultInstanceOptions) {
    TJsonPersist persist;
    TJsonObjectProxy* root = persist.CreateRootObject();
    root->AddInstanceValues(aObject, aOptions);
    return FormatJson(root->JsonObject(), false);
}

// Returns void because of the ASSERT. Conversion errors pass through to the caller, and several
// tests expect them. The parsed tree is declared before the engine that refers to it, so it is
// destroyed after it.
void Read(const std::string& aText, TObject& aObject,
          const TPersistInstanceOptions& aOptions = DefaultInstanceOptions) {
    TJSONValuePtr json = ParseJSONValue(aText);
    ASSERT_TRUE(json) << aText;
    TJsonPersist persist;
    persist.SetRootObject(json.get())->SetInstanceValues(aObject, aOptions);
}

// Except for fNoId, the members differ from what an empty object holds. A value that was not read,
// or was reset, can be told from one that was.
TValues FilledValues() {
    TValues v;
    v.fByte = 200;
    v.fInt = -7;
    // The magnitude is 2^53 + 1. A detour through double would round it to 9007199254740992.
    v.fBig = -9007199254740993;  // not a double
    v.fHuge = std::numeric_limits<std::uint64_t>::max();
    v.fFlag = true;
    v.fRatio = 0.1;
    v.fText = "C:\\Pl\xC3\xA4ne/a";
    v.fChar = 'x';
    v.fShade = TShade::Blue;
    v.fShades = {TShade::Red, TShade::Blue};
    v.fDay = TDate{cLeapDay};
    v.fStamp = TDateTime{cLeapDay + cAfternoon};
    v.fMidnight = TDateTime{cLeapDay};
    v.fTime = TTime{0.5};
    v.fId = cGuid;
    v.fTriple = {1, 2, 3};
    // NaN has no JSON form, which makes this element a null in the written array.
    v.fList = {0.5, std::nan("")};
    v.fSpan = TSpan{3, 2.5, "skip"};
    return v;
}

TEST(OldJsonPersist, DefaultOptionsHaveTheirStoredBytes) {
    std::uint8_t instance[4];
    std::memcpy(instance, &DefaultInstanceOptions, sizeof(instance));
    // The bytes are joined with the lowest first, so 0x02000101 means 1, 1, 0 and 2 in the order
    // of the members. The test fixes both the values of the enumerators and their place in memory.
    EXPECT_EQ(instance[0] | instance[1] << 8 | instance[2] << 16 | instance[3] << 24, 0x02000101);
    EXPECT_EQ(TPersistInstanceOptions::Create(pidFields, pinIncludedNestedInstances, picNeverCreate,
                                              pitSaveTypeInObjectList),
              DefaultInstanceOptions);
    std::uint8_t save[2];
    std::memcpy(save, &DefaultSaveOptions, sizeof(save));
    EXPECT_EQ(save[0], pscCompressed);
    EXPECT_EQ(save[1], psoCompact);
}

TEST(OldJsonPersist, WritesEveryKindOfValueAsItsJsonForm) {
    TValues v = FilledValues();
    EXPECT_EQ(
        Write(v),
        R"({"fByte":200,"fInt":-7,"fBig":-9007199254740993,"fHuge":18446744073709551615,"fFlag":true,)"
        R"("fRatio":0.1,"fText":"C:\\Pläne\/a","fChar":"x","fShade":"shBlue","fShades":"[shRed,shBlue]",)"
        R"("fDay":"2024-02-29","fStamp":"2024-02-29 13:45:30:250","fMidnight":"2024-02-29","fTime":0.5,)"
        R"("fId":"{01234567-89AB-CDEF-0123-456789ABCDEF}","fNoId":null,"fTriple":[1,2,3],)"
        R"("fList":[0.5,null],"fSpan":{"FFrom":3,"FTo":2.5}})");
}

TEST(OldJsonPersist, ReadsBackWhatItWrote) {
    TValues v = FilledValues();
    TValues back;
    back.fNoId = cGuid;  // null reads as the empty GUID
    Read(Write(v), back);
    EXPECT_EQ(back.fByte, 200);
    EXPECT_EQ(back.fInt, -7);
    EXPECT_EQ(back.fBig, -9007199254740993);
    EXPECT_EQ(back.fHuge, std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(back.fFlag);
    EXPECT_EQ(back.fRatio, 0.1);
    EXPECT_EQ(back.fText, v.fText);
    EXPECT_EQ(back.fChar, 'x');
    EXPECT_EQ(back.fShade, TShade::Blue);
    EXPECT_EQ(back.fShades, v.fShades);
    EXPECT_EQ(back.fDay.Value, cLeapDay);
    // The text carries whole milliseconds, and one of them is about 1.2e-8 of a day. The tolerance
    // is a tenth of that, so an error of one millisecond would fail.
    EXPECT_NEAR(back.fStamp.Value, cLeapDay + cAfternoon, 1e-9);
    EXPECT_EQ(back.fMidnight.Value, cLeapDay);  // midnight: the date alone, read back unchanged
    EXPECT_EQ(back.fTime.Value, 0.5);
    EXPECT_EQ(back.fId, cGuid);
    EXPECT_TRUE(back.fNoId.IsEmpty());
    EXPECT_EQ(back.fTriple, v.fTriple);
    ASSERT_EQ(back.fList.size(), 2u);
    EXPECT_EQ(back.fList[1], 0);  // NaN was written as null and reads as 0
    EXPECT_EQ(back.fSpan.FFrom, 3);
    EXPECT_EQ(back.fSpan.FTo, 2.5);
    EXPECT_EQ(back.fSpan.FSkip, "");
}

// Up to 15 significant digits are written. Fixed notation holds for 999999999999999, with its 15
// digits, while 1e15 would need 16 and becomes 1E15. Negative zero loses its sign, and values that
// are not finite become null.
TEST(OldJsonPersist, FloatNumberText) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-2, "-2"},
        {0.1 + 0.2, "0.3"},  // 15 significant digits
        {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},
        {1e15, "1E15"},
        {999999999999999, "999999999999999"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.00001, "0.00001"},  // fixed notation down to 0.00001
        {-0.000015, "-0.000015"},
        {0.0001, "0.0001"},
        {9.9e-6, "9.9E-6"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        TJSONValuePtr array = TJSONValue::NewArray();
        array->AddElement(NewFloatNumber(c.Value));
        EXPECT_EQ(FormatJson(array.get(), false), std::string("[") + c.Text + "]") << c.Value;
    }
}

// A value of the wrong JSON kind is no error; the member is reset. The object starts filled, so a
// result of 0 or false proves that the old value was overwritten and not merely skipped.
TEST(OldJsonPersist, ReadsValuesOfTheWrongKindAsTheEmptyValue) {
    const struct {
        const char* Json;
        // A plain function pointer is enough, because the lambdas capture nothing.
        void (*Check)(const TValues&);
    } cases[] = {
        {R"({"fFlag":"true"})", [](const TValues& v) { EXPECT_FALSE(v.fFlag); }},
        {R"({"fFlag":1})", [](const TValues& v) { EXPECT_FALSE(v.fFlag); }},
        {R"({"fInt":"12"})", [](const TValues& v) { EXPECT_EQ(v.fInt, 0); }},
        {R"({"fRatio":null})", [](const TValues& v) { EXPECT_EQ(v.fRatio, 0); }},
        {R"({"fRatio":"1.5"})", [](const TValues& v) { EXPECT_EQ(v.fRatio, 0); }},
        {R"({"fText":12.50})", [](const TValues& v) { EXPECT_EQ(v.fText, "12.50"); }},  // a number's text
        {R"({"fText":true})", [](const TValues& v) { EXPECT_EQ(v.fText, ""); }},
        {R"({"fShade":"SHGREEN"})", [](const TValues& v) { EXPECT_EQ(v.fShade, TShade::Green); }},
        {R"({"fShade":1})", [](const TValues& v) { EXPECT_EQ(v.fShade, TShade::Green); }},
        {R"({"fShade":7})", [](const TValues& v) { EXPECT_EQ(v.fShade, TShade::Red); }},
        {R"({"fShade":"shPurple"})", [](const TValues& v) { EXPECT_EQ(v.fShade, TShade::Red); }},
        {R"({"fShades":"[shRed,x,shBlue]"})",
         [](const TValues& v) {
             // The unknown name x is dropped and the names around it still count.
             EXPECT_EQ(v.fShades, (TSet<TShade>{TShade::Red, TShade::Blue}));
         }},
        {R"({"fShades":"shGreen"})",
         [](const TValues& v) { EXPECT_EQ(v.fShades, TSet<TShade>{TShade::Green}); }},
        {R"({"fShades":"[]"})", [](const TValues& v) { EXPECT_TRUE(v.fShades.Empty()); }},
        {R"({"fDay":45351})", [](const TValues& v) { EXPECT_EQ(v.fDay.Value, cLeapDay); }},
        {R"({"fDay":"1899-12-29"})", [](const TValues& v) { EXPECT_EQ(v.fDay.Value, -1); }},
        {R"({"fDay":"0001-01-01"})", [](const TValues& v) { EXPECT_EQ(v.fDay.Value, -693593); }},
        {R"({"fDay":"2023-02-29"})", [](const TValues& v) { EXPECT_EQ(v.fDay.Value, 0); }},
        {R"({"fStamp":"2024-02-29 13:45:30:250"})",
         [](const TValues& v) { EXPECT_NEAR(v.fStamp.Value, cLeapDay + cAfternoon, 1e-9); }},
        {R"({"fId":null})", [](const TValues& v) { EXPECT_TRUE(v.fId.IsEmpty()); }},
        {R"({"fList":"x"})", [](const TValues& v) { EXPECT_TRUE(v.fList.empty()); }},
        {R"({"fSpan":[1]})", [](const TValues& v) { EXPECT_EQ(v.fSpan.FFrom, 0); }},
        {R"({"fSpan":{"FTo":4}})",
         [](const TValues& v) {
             EXPECT_EQ(v.fSpan.FFrom, 0);  // the record starts empty
             EXPECT_EQ(v.fSpan.FTo, 4);
         }},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so no result carries over into the next.
        TValues v = FilledValues();
        Read(c.Json, v);
        SCOPED_TRACE(c.Json);
        c.Check(v);
    }
}

// The counterpart of the test above: the kind is right but the value does not fit. 1e3 is refused
// for an integer although it equals 1000, 300 and -1 lie outside a byte, and the array of three
// does not accept two elements.
TEST(OldJsonPersist, ConversionErrorsPropagateAndKeepTheMember) {
    const char* cases[] = {
        R"({"fInt":1.5})",  R"({"fInt":1e3})",      R"({"fInt":99999999999})",
        R"({"fByte":300})", R"({"fByte":-1})",      R"({"fBig":99999999999999999999})",
        R"({"fHuge":-1})",  R"({"fTriple":[1,2]})", R"({"fId":"not a guid"})",
    };
    for (const char* c : cases) {
        TValues v = FilledValues();
        EXPECT_THROW(Read(c, v), EConvertError) << c;
        // All four members are checked for each case, so an error raised for one must not have
        // disturbed the others either.
        EXPECT_EQ(v.fInt, -7);
        EXPECT_EQ(v.fByte, 200);
        EXPECT_EQ(v.fTriple, (std::array<std::int32_t, 3>{1, 2, 3}));
        EXPECT_EQ(v.fId, cGuid);
    }
}

// A number beyond the largest float (3.4028234663852886e38) is no float: it is refused as an
// integer beyond its type is, and the member keeps its value (it became infinity, was written as
// null and read back as 0). A number that rounds to the largest float is that float: the 15 digits
// written of it, and anything below the halfway point to 2^128, 3.4028235677973366e38.
TEST(OldJsonPersist, AFloatBeyondItsRangeIsRefusedAndWhatRoundsToTheLargestIsTheLargest) {
    // This is 2^128 - 2^104. The halfway point decides the close cases: 3.4028236e38 lies above it
    // and is refused, while 3.4028235e38 lies below it and rounds to this value.
    const float largest = 3.4028234663852886e38f;
    // Value is what the member must hold afterwards. For a refused number that is the 1.5 it had
    // before.
    const struct {
        const char* Json;
        bool Refused;
        float Value;
    } cases[] = {
        {R"({"FSingle":1e39})", true, 1.5f},
        {R"({"FSingle":-1e39})", true, 1.5f},
        {R"({"FSingle":3.4028236e38})", true, 1.5f},
        {R"({"FSingle":3.40282346638529e+38})", false, largest},
        {R"({"FSingle":3.4028235e38})", false, largest},
        {R"({"FSingle":-3.4028235e38})", false, -largest},
        {R"({"FSingle":0.1})", false, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        TSingleHolder v;
        v.FSingle = 1.5f;
        if (c.Refused) {
            try {
                Read(c.Json, v);
                // Reached only when Read returned normally, which would mean that the number was
                // accepted.
                ADD_FAILURE() << "no error";
            } catch (const EConvertError& e) {
                EXPECT_NE(std::string(e.what()).find("out of the range of Single"), std::string::npos)
                    << e.what();
            }
        } else {
            Read(c.Json, v);
        }
        EXPECT_EQ(v.FSingle, c.Value);
        // What is read is written so that it reads back the same.
        TSingleHolder back;
        // The 15 digits written may round to slightly more than the largest float, so the reader
        // has to take its own output back.
        Read(Write(v), back);
        EXPECT_EQ(back.FSingle, c.Value);
    }
}

// Neither spelling matches fInt. Keys without a member are passed over without an error, and a
// member without a key keeps its value, unlike one whose key holds a value of the wrong kind.
TEST(OldJsonPersist, KeysAreCaseSensitiveAndMissingKeysLeaveMembers) {
    TValues v = FilledValues();
    Read(R"({"FINT":5,"fint":6})", v);
    EXPECT_EQ(v.fInt, -7);
}

TEST(OldJsonPersist, AttributesOfTheNewerPersistenceAreNotSeen) {
    THolder h;
    h.fHidden = 1;
    h.fNewerHidden = 2;
    h.fRenamed = 3;
    EXPECT_EQ(
        Write(h),
        R"({"fItem":null,"fItems":{"@Items":[]},"fNumbers":{"@Items":[]},"fNewerHidden":2,"renamed":3})");
    THolder back;
    // Both names of the renamed member are offered with different numbers. The 7 in the result
    // shows that only the stored name was used.
    Read(R"({"fHidden":9,"fNewerHidden":8,"renamed":7,"fRenamed":6})", back);
    EXPECT_EQ(back.fHidden, 0);
    EXPECT_EQ(back.fNewerHidden, 8);
    EXPECT_EQ(back.fRenamed, 7);
}

TEST(OldJsonPersist, ListsAndObjectListsAreWrittenUnderItems) {
    THolder h;
    // Held through a pointer to TItem. The members of the real class are written, its own fExtra
    // first, but without "@Type", because the default options save the type only inside object
    // lists.
    h.fItem = std::make_unique<TSpecialItem>();
    h.fItem->fName = "a";
    auto special = std::make_unique<TSpecialItem>();
    special->fName = "s";
    special->fExtra = true;
    h.fItems->Add(std::move(special));
    // Three entries are added and two are written: the null one leaves no trace in the array.
    h.fItems->Add(nullptr);  // an object list holds objects only
    h.fItems->Add(std::make_unique<TItem>());
    h.fNumbers->Add(4);
    h.fNumbers->Add(-5);
    EXPECT_EQ(
        Write(h),
        R"({"fItem":{"fExtra":false,"fName":"a","fCount":0},)"
        R"("fItems":{"@Items":[{"@Type":"OldJsonTest.TSpecialItem","fExtra":true,"fName":"s","fCount":0},)"
        R"({"@Type":"OldJsonTest.TItem","fName":"","fCount":0}]},)"
        R"("fNumbers":{"@Items":[4,-5]},"fNewerHidden":0,"renamed":0})");
}

TEST(OldJsonPersist, InstanceOptionsSteerTypeNamesNestingAndMembers) {
    THolder h;
    h.fItem = std::make_unique<TItem>();
    // Now a single nested object carries its type name as well, not just the elements of object
    // lists.
    const TPersistInstanceOptions always{pidFields, pinIncludedNestedInstances, picNeverCreate,
                                         pitAlwaysSaveType};
    EXPECT_EQ(Write(h, always),
              R"({"fItem":{"@Type":"OldJsonTest.TItem","fName":"","fCount":0},"fItems":{"@Items":[]},)"
              R"("fNumbers":{"@Items":[]},"fNewerHidden":0,"renamed":0})");
    // Excluding nested instances takes out the object and both lists, so only the plain members
    // are left.
    const TPersistInstanceOptions flat{pidFields, pinExcludeNestedInstances, picNeverCreate,
                                       pitNeverSaveType};
    EXPECT_EQ(Write(h, flat), R"({"fNewerHidden":0,"renamed":0})");
    TSpecialItem s;
    // Restricts the walk to the members of the object's own class; fName and fCount of the base
    // are missing from the text.
    const TPersistInstanceOptions declared{pidDeclaredFields, pinIncludedNestedInstances, picNeverCreate,
                                           pitNeverSaveType};
    EXPECT_EQ(Write(s, declared), R"({"fExtra":false})");
    TWithProperty p;
    p.fStored = 21;
    const TPersistInstanceOptions properties{pidProperties, pinIncludedNestedInstances, picNeverCreate,
                                             pitNeverSaveType};
    EXPECT_EQ(Write(p, properties), R"({"Double":42})");
    // A walk over properties ignores the key fStored. The 10 goes through the setter and is halved
    // to 5.
    Read(R"({"Double":10,"fStored":99})", p, properties);
    EXPECT_EQ(p.fStored, 5);
}

// A null in the text creates nothing even when creation is asked for. For a single member, both an
// unknown type name and a known one that does not derive from TItem lead to the declared class,
// and the values are read into that.
TEST(OldJsonPersist, AbsentObjectIsCreatedOnlyWhenAskedAndOnlyOfAFittingType) {
    const TPersistInstanceOptions create{pidFields, pinIncludedNestedInstances, picCreateIfNil,
                                         pitSaveTypeInObjectList};
    const struct {
        const char* Json;
        TPersistInstanceOptions Options;
        const char* Class;  // null: no object
    } cases[] = {
        {R"({"fItem":{"fName":"n"}})", DefaultInstanceOptions, nullptr},
        {R"({"fItem":null})", create, nullptr},
        {R"({"fItem":{"fName":"n"}})", create, "OldJsonTest.TItem"},
        {R"({"fItem":{"@Type":"OldJsonTest.TSpecialItem","fName":"n"}})", create, "OldJsonTest.TSpecialItem"},
        {R"({"fItem":{"@Type":"OldJsonTest.TOther","fName":"n"}})", create, "OldJsonTest.TItem"},
        {R"({"fItem":{"@Type":"Nowhere.TThing","fName":"n"}})", create, "OldJsonTest.TItem"},
    };
    for (const auto& c : cases) {
        THolder h;
        Read(c.Json, h, c.Options);
        if (!c.Class) {
            EXPECT_EQ(h.fItem, nullptr) << c.Json;
            continue;
        }
        ASSERT_NE(h.fItem, nullptr) << c.Json;
        EXPECT_EQ(h.fItem->ClassType().QualifiedName(), c.Class) << c.Json;
        EXPECT_EQ(h.fItem->fName, "n");
    }
}

// Five elements give three entries. The number is skipped, and so is TOther, a known class that
// does not fit. The unknown name falls back to the item type. This differs from a single member,
// where the class that does not fit falls back too.
TEST(OldJsonPersist, ObjectListElementsTakeTheirTypeOrTheItemType) {
    THolder h;
    h.fItems->Add(std::make_unique<TItem>());
    Read(R"({"fItems":{"@Items":[{"fName":"plain"},7,{"@Type":"OldJsonTest.TSpecialItem","fExtra":true},)"
         R"({"@Type":"OldJsonTest.TOther","fCount":1},{"@Type":"Nowhere.TThing","fName":"unknown"}]}})",
         h);
    ASSERT_EQ(h.fItems->Count(), 3u);
    EXPECT_EQ((*h.fItems)[0]->ClassType().QualifiedName(), "OldJsonTest.TItem");
    EXPECT_EQ((*h.fItems)[0]->fName, "plain");
    ASSERT_NE(dynamic_cast<TSpecialItem*>((*h.fItems)[1]), nullptr);
    EXPECT_TRUE(dynamic_cast<TSpecialItem*>((*h.fItems)[1])->fExtra);
    EXPECT_EQ((*h.fItems)[2]->fName, "unknown");
    // A member marked as an object list is never read as a list of values.
    Read(R"({"fItems":{"@Items":[1,2]},"fNumbers":{"@Items":[3,"x",4]}})", h);
    EXPECT_EQ(h.fItems->Count(), 0u);
    // In a list of values the wrong kind keeps its place as an empty value, so "x" becomes 0
    // between 3 and 4, whereas an object list drops such an element.
    EXPECT_EQ(h.fNumbers->FItems, (std::vector<std::int32_t>{3, 0, 4}));
}

// The "@Items" value is a string, so there is nothing to read in either call. With false the list
// keeps its 1; with true it is emptied all the same.
TEST(OldJsonPersist, ListContentStaysWhenItemsAreMissing) {
    THolder h;
    h.fNumbers->Add(1);
    TJSONValuePtr json = ParseJSONValue(R"({"@Items":"none"})");
    TJsonPersist persist;
    persist.SetRootObject(json.get())->SetListInstanceValues(*h.fNumbers, false);
    EXPECT_EQ(h.fNumbers->FItems, std::vector<std::int32_t>{1});
    persist.SetRootObject(json.get())->SetListInstanceValues(*h.fNumbers, true);
    EXPECT_TRUE(h.fNumbers->FItems.empty());
}

TEST(OldJsonPersist, TypeMappingsRenameStoredTypes) {
    TJsonPersist persist;
    persist.Register_TypeMapping("Old.TThing", "OldJsonTest.TSpecialItem");
    persist.Register_TypeMapping("OldJsonTest.TItem", "oldjsontest.titem");  // same name: ignored
    // A mapping from an empty name is ignored, as the unchanged answer for "" shows below.
    persist.Register_TypeMapping("", "OldJsonTest.TItem");
    EXPECT_EQ(persist.MapTypeName("Old.TThing"), "OldJsonTest.TSpecialItem");
    EXPECT_EQ(persist.MapTypeName("OldJsonTest.TItem"), "OldJsonTest.TItem");
    EXPECT_EQ(persist.MapTypeName(""), "");
    // The unit-wide table is asked after the engine's own, so it decides only for names that the
    // engine does not map.
    Register_Global_TypeMapping("Old.TThing", "OldJsonTest.TItem");
    Register_Global_TypeMapping("Old.TOtherThing", "OldJsonTest.TItem");
    EXPECT_EQ(persist.MapTypeName("Old.TThing"), "OldJsonTest.TSpecialItem");  // the engine's first
    EXPECT_EQ(persist.MapTypeName("Old.TOtherThing"), "OldJsonTest.TItem");
    // The table outlives this test. Entries left in it would rename types for other tests in the
    // same program.
    Unregister_Global_TypeMapping("Old.TThing");
    Unregister_Global_TypeMapping("Old.TOtherThing");
    TJsonPersist fresh;
    EXPECT_EQ(fresh.MapTypeName("Old.TOtherThing"), "Old.TOtherThing");

    TJSONValuePtr json = ParseJSONValue(R"({"@Items":[{"@Type":"Old.TThing","fExtra":true}]})");
    TObjectList<TItem> list;
    // The mapping also works inside a load: the stored name is unknown, yet the element becomes a
    // TSpecialItem and not the item type.
    persist.SetRootObject(json.get())->SetObjectListInstanceValues(list, DefaultInstanceOptions, true);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_NE(dynamic_cast<TSpecialItem*>(list[0]), nullptr);
}

// Writes a span as "from..to" and reads it back.
class TSpanInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    // The record arrives untyped, so the cast holds only while the interceptor is used for TSpan.
    // FTo is cut to a whole number, which turns 4.0 into "4".
    TJSONValuePtr RecordToJson(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        const auto& s = *static_cast<const TSpan*>(aRecord);
        return TJSONValue::NewString(std::to_string(s.FFrom) + ".." +
                                     std::to_string(static_cast<int>(s.FTo)));
    }
    void JsonToRecord(const TJSONValue& aSource, const TPersistType&, const TPersistMember*,
                      void* aTarget) override {
        auto& s = *static_cast<TSpan*>(aTarget);
        // stoi stops at the first character that is no digit, so "1..4" gives 1. The next line
        // starts two characters after the position of the dots and reads the 4.
        s.FFrom = std::stoi(aSource.Value());
        s.FTo = std::stoi(aSource.Value().substr(aSource.Value().find("..") + 2));
    }
};

// Leaves every record out.
class TDropInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    // A null result leaves the key out altogether; it does not write a JSON null.
    TJSONValuePtr RecordToJson(const void*, const TPersistType&, const TPersistMember*) override {
        return nullptr;
    }
    void JsonToRecord(const TJSONValue&, const TPersistType&, const TPersistMember*, void*) override {}
};

TEST(OldJsonPersist, RecordInterceptorsOfTheEngineComeBeforeTheUnitWideOnes) {
    TSpan span{1, 4, ""};
    Register_Global_RecordInterceptor(TypeOf<TSpan>(), RecordInterceptorClass<TDropInterceptor>());
    Register_Global_RecordInterceptor(TypeOf<TSpan>(), nullptr);  // an absent interceptor changes nothing
    {
        TJsonPersist persist;
        TJsonObjectProxy* root = persist.CreateRootObject();
        // Only the unit-wide interceptor applies at this point, so "a" is dropped. The engine's
        // own is registered after this line and decides for "b".
        root->AddValue("a", span);
        persist.Register_RecordInterceptor(TypeOf<TSpan>(), RecordInterceptorClass<TSpanInterceptor>());
        root->AddValue("b", span);
        EXPECT_EQ(FormatJson(root->JsonObject(), false), R"({"b":"1..4"})");
        TSpan back;
        EXPECT_TRUE(root->GetValue("b", back));
        EXPECT_EQ(back.FFrom, 1);
        EXPECT_EQ(back.FTo, 4);
        // The key was not written, so the read answers false.
        EXPECT_FALSE(root->GetValue("a", back));
    }
    // Taking the interceptor away brings back the plain object form, which the new engine then
    // writes.
    Unregister_Global_RecordInterceptor(TypeOf<TSpan>());
    TJsonPersist persist;
    TJsonObjectProxy* root = persist.CreateRootObject();
    root->AddValue("c", span);
    EXPECT_EQ(FormatJson(root->JsonObject(), false), R"({"c":{"FFrom":1,"FTo":4}})");
}

class TSpans : public TObject {
    PZW_PERSIST_CLASS(TSpans)
  public:
    TSpan fMarked{1, 2, ""};
    TSpan fPlain{3, 4, ""};
    std::unique_ptr<TItem> fItem = std::make_unique<TSpecialItem>();
};
PZW_PERSIST_REGISTER(TSpans, TObject, "OldJsonTest.TSpans") {
    // Two members share one record type and only this one names an interceptor, so the test can
    // tell the member's choice from the one made for the type.
    c.Field("fMarked", &TSpans::fMarked, PersistInterceptor(RecordInterceptorClass<TSpanInterceptor>()));
    c.Field("fPlain", &TSpans::fPlain);
    c.Field("fItem", &TSpans::fItem);
}

// Writes an item as its name alone and reads the name back.
class TItemNameInterceptor : public TInstanceInterceptor {
  public:
    using TInstanceInterceptor::TInstanceInterceptor;
    // Takes over the whole value: the members of the item are not walked, and the parent gets a
    // string instead of an object.
    void AddInstanceValue(TJsonObjectProxy* aParent, const std::string& aName, TObject* aInstance,
                          const TPersistMember*, const TPersistInstanceOptions&) override {
        aParent->AddString(aName, static_cast<TItem*>(aInstance)->fName);
    }
    // Changes the existing item in place. The cast relies on the interceptor being registered for
    // TItem, whose derived classes it serves as well.
    void SetInstanceValue(TJsonObjectProxy* aParent, const std::string& aName, TObject* aInstance,
                          const TPersistMember*, const TPersistInstanceOptions&) override {
        static_cast<TItem*>(aInstance)->fName = aParent->GetString(aName);
    }
};

TEST(OldJsonPersist, InterceptorsOfTheMemberComeFirstThenOfTheClassChain) {
    TSpans spans;
    spans.fItem->fName = "n";
    Register_Global_RecordInterceptor(TypeOf<TSpan>(), RecordInterceptorClass<TDropInterceptor>());
    TJsonPersist persist;
    // The unit-wide interceptor of TItem serves the derived TSpecialItem, the engine's comes first.
    Register_Global_InstanceInterceptor(TItem::StaticClass(),
                                        InstanceInterceptorClass<TItemNameInterceptor>());
    TJsonObjectProxy* root = persist.CreateRootObject();
    root->AddInstanceValues(spans, DefaultInstanceOptions);
    // fPlain falls to the unit-wide interceptor that drops records. fMarked has one of its own,
    // which comes first, so it is written.
    EXPECT_EQ(FormatJson(root->JsonObject(), false), R"({"fMarked":"1..2","fItem":"n"})");
    Unregister_Global_RecordInterceptor(TypeOf<TSpan>());
    Unregister_Global_InstanceInterceptor(TItem::StaticClass());

    TSpans back;
    // The default of this member is already the expected 1 and 2. Without the reset, a read that
    // did nothing would pass.
    back.fMarked = {};
    back.fItem->fName = "old";
    // The unit-wide registration has just been removed, so the engine's own has to turn the string
    // "n" back into the name.
    persist.Register_InstanceInterceptor(TItem::StaticClass(),
                                         InstanceInterceptorClass<TItemNameInterceptor>());
    persist.SetRootObject(root->JsonObject())->SetInstanceValues(back, DefaultInstanceOptions);
    EXPECT_EQ(back.fMarked.FFrom, 1);
    EXPECT_EQ(back.fMarked.FTo, 2);
    EXPECT_EQ(back.fItem->fName, "n");
    persist.Unregister_InstanceInterceptor(TItem::StaticClass());
    // The search is made for the derived class, so it covers the whole chain up to TItem and finds
    // nothing any more.
    EXPECT_EQ(persist.FindInstanceInterceptor(TSpecialItem::StaticClass(), nullptr), nullptr);
}

TEST(OldJsonPersist, ImagesAreWrittenAsBase64ImageData) {
    TBitmap bitmap;
    bitmap.Data = {0x42, 0x4D, 0x00, 0xFF};
    TJsonPersist persist;
    TJsonObjectProxy* root = persist.CreateRootObject();
    TImageInterceptor interceptor(&persist);
    // Called directly, without a walk over an object, so there is no member to pass and null
    // stands for it.
    interceptor.AddInstanceValue(root, "fImage", &bitmap, nullptr, DefaultInstanceOptions);
    EXPECT_EQ(FormatJson(root->JsonObject(), false), R"({"fImage":{"ImageData":"Qk0A\/w=="}})");
    TPicture picture;
    // Data written from a TBitmap is read into a TPicture, and the picture must then hold a
    // TBitmap with the same bytes.
    interceptor.SetInstanceValue(root, "fImage", &picture, nullptr, DefaultInstanceOptions);
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TBitmap*>(picture.Graphic.get())->Data, bitmap.Data);
}

TEST(OldJsonPersist, Base64TextBreaksLinesAfter76Characters) {
    auto bytes = [](std::size_t aCount) {
        std::vector<std::uint8_t> b(aCount);
        for (std::size_t i = 0; i < aCount; ++i) b[i] = static_cast<std::uint8_t>(i);
        return b;
    };
    // Python: base64.b64encode(bytes(range(58)))
    const std::string line = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4";
    // Byte 57 alone gives "OQ==". The 57 bytes before it, 0 to 56, fill the first line exactly.
    EXPECT_EQ(EncodeBase64Text(bytes(58)), line + "\r\nOQ==");
    // A full line without padding is followed by a break even when nothing comes after it.
    EXPECT_EQ(EncodeBase64Text(bytes(57)), line + "\r\n");
    // 56 bytes are 18 whole groups and two bytes over, so the line has 76 characters as well but
    // ends in one "=".
    const std::string padded = EncodeBase64Text(bytes(56));
    EXPECT_EQ(padded.size(), 76u);  // a last group with padding is not followed by a break
    EXPECT_EQ(padded.back(), '=');
    EXPECT_EQ(EncodeBase64Text({}), "");
}

TEST(OldJsonPersist, NestingIsBoundedBothWays) {
    const TPersistInstanceOptions create{pidFields, pinIncludedNestedInstances, picCreateIfNil,
                                         pitNeverSaveType};
    // Builds aLength nodes counting the root, which keeps level 0. The nodes are owned from the
    // root, and last merely points at the current end.
    auto chain = [](int aLength) {
        TNode root;
        TNode* last = &root;
        for (int i = 1; i < aLength; ++i) {
            last->fNext = std::make_unique<TNode>();
            last = last->fNext.get();
            last->fLevel = i;
        }
        return root;
    };
    auto length = [](const TNode& aRoot) {
        int n = 1;
        for (const TNode* p = aRoot.fNext.get(); p; p = p->fNext.get()) ++n;
        return n;
    };
    TNode shallow = chain(200);
    const std::string text = Write(shallow, create);
    TNode back;
    // The new root has no next node, so picCreateIfNil is needed to make each of the other 199
    // while reading.
    Read(text, back, create);
    EXPECT_EQ(length(back), 200);

    // With 200 levels allowed and 300 refused, the limit lies between the two; the test does not
    // fix its exact value.
    TNode deep = chain(300);
    EXPECT_THROW(Write(deep, create), ENestingTooDeep);
    std::string deepText;
    // Opens 300 objects, puts null in the innermost and closes them all. The parser accepts this
    // depth, so the exception comes from the walk over the members.
    for (int i = 0; i < 300; ++i) deepText += R"({"fLevel":1,"fNext":)";
    deepText += "null" + std::string(300, '}');
    TNode target;
    EXPECT_THROW(Read(deepText, target, create), ENestingTooDeep);
    // The guard is released on the way out: the engine serves the next walk.
    TJsonPersist persist;
    TJSONValuePtr json = ParseJSONValue(deepText);
    EXPECT_THROW(persist.SetRootObject(json.get())->SetInstanceValues(target, create), ENestingTooDeep);
    TNode fresh;
    // The root is two levels further down in the same tree. A nesting count left over from the
    // failed walk would make this one throw too.
    EXPECT_NO_THROW(persist.SetRootObject(json->Find("fNext")->Find("fNext"))->SetInstanceValues(fresh, {}));
}

TEST(OldJsonPersist, ProxiesReadTypedValuesAndPairs) {
    // "n" and "x" hold the same digits as text and as a number, which separates reading by kind
    // from conversion.
    TJSONValuePtr json = ParseJSONValue(R"({"n":"12","x":12,"o":{"a":1},"l":[1,"2",{"b":2},{"c":3}]})");
    TJsonPersist persist;
    TJsonObjectProxy* root = persist.SetRootObject(json.get());
    EXPECT_EQ(root->GetString("n"), "12");
    EXPECT_EQ(root->GetString("x"), "12");
    // An object has no text of its own, so the default is returned although the key is present.
    EXPECT_EQ(root->GetStringOrDefault("o", "none"), "none");
    EXPECT_EQ(root->GetValueOrDefault<std::int32_t>("x", 5), 12);
    EXPECT_EQ(root->GetValueOrDefault<std::int32_t>("n", 5), 0);  // present, wrong kind
    EXPECT_EQ(root->GetValueOrDefault<std::int32_t>("missing", 5), 5);
    EXPECT_NE(root->GetObject("o"), nullptr);
    EXPECT_EQ(root->GetObject("l"), nullptr);
    EXPECT_EQ(root->GetArray("o"), nullptr);
    // Pairs are numbered from 0, so 2 is "o". Index 4 is one past the last of the four and gives a
    // pair with a null value.
    EXPECT_EQ(root->GetJsonPair(2).first, "o");
    EXPECT_EQ(root->GetJsonPair(4).second, nullptr);
    TJsonArrayProxy* list = root->GetArray("l");
    ASSERT_NE(list, nullptr);
    // Only the two objects among the four elements are returned; the number and the string are
    // passed over.
    EXPECT_EQ(list->GetObjects().size(), 2u);
    EXPECT_EQ(list->GetValueOrDefault<std::string>(1), "2");
    EXPECT_EQ(list->GetValueOrDefault<std::int32_t>(9, -1), -1);
    std::size_t count = 0;
    // Iteration covers the elements of each kind, unlike GetObjects, and hands out no null
    // pointers.
    for (TJSONValue* v : *list) count += v != nullptr;
    EXPECT_EQ(count, 4u);
    // The root has no "@Type", so the class passed in is the answer.
    EXPECT_EQ(root->GetTypeAsClass(&TItem::StaticClass()), &TItem::StaticClass());
    persist.Flush();  // the proxies are gone, the caller's tree stays
    EXPECT_EQ(json->Count(), 4u);
}

}  // namespace
}  // namespace pzw::xPersistence
