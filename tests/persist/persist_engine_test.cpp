// Writing and reading objects through the engine: every member kind, the fixed text forms and
// the safe handling of hostile data.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include "persist/binary_backend.h"
#include "persist/binary_form.h"
#include "persist/binary_object_reader.h"
#include "persist/binary_object_writer.h"
#include "persist/json_backends.h"
#include "persist/json_object_writer.h"
#include "persist/persist.h"
#include "persist/persist_arena.h"
#include "persist/persist_graphics.h"
#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"
#include "persist_dump.h"

namespace pzw::persist_test {

enum TFruit { frApple, frBanana, frCherry };
PZW_PERSIST_DECLARE_TYPE(TFruit);
PZW_PERSIST_ENUM(TFruit, "Test.TFruit", "frApple", "frBanana", "frCherry")

struct TPoint2 {
    double X = 0;
    double Y = 0;
    std::int32_t Tag = 0;
    friend bool operator==(const TPoint2&, const TPoint2&) = default;
};
PZW_PERSIST_DECLARE_TYPE(TPoint2);
PZW_PERSIST_RECORD(TPoint2, "Test.TPoint2") {
    r.Field("X", &TPoint2::X);
    r.Field("Y", &TPoint2::Y);
    r.Field("Tag", &TPoint2::Tag);
}

class TPart : public TObject {
    PZW_PERSIST_CLASS(TPart)
  public:
    std::string FName;
    std::int32_t FCount = 0;
};
PZW_PERSIST_REGISTER(TPart, TObject, "Test.TPart") {
    c.Field("FName", &TPart::FName);
    c.Field("FCount", &TPart::FCount);
}

class TSpecialPart : public TPart {
    PZW_PERSIST_CLASS(TSpecialPart)
  public:
    double FExtra = 0;
};
PZW_PERSIST_REGISTER(TSpecialPart, TPart, "Test.TSpecialPart") {
    c.Field("FExtra", &TSpecialPart::FExtra);
}

// Registered, but no part: must never be created where a part is declared.
class TIntruder : public TObject {
    PZW_PERSIST_CLASS(TIntruder)
  public:
    std::int32_t FPayload = 0;
};
PZW_PERSIST_REGISTER(TIntruder, TObject, "Test.TIntruder") {
    c.Field("FPayload", &TIntruder::FPayload);
}

class TPartList : public TObjectList<TPart> {
    PZW_PERSIST_CLASS(TPartList)
};
PZW_PERSIST_REGISTER(TPartList, TObjectList<TPart>, "Test.TPartList") {
    c.Attributes(PersistObjectList(true, false));
}

class TAllKinds : public TObject {
    PZW_PERSIST_CLASS(TAllKinds)
  public:
    bool FBool = false;
    std::int8_t FInt8 = 0;
    std::uint8_t FUInt8 = 0;
    std::int16_t FInt16 = 0;
    std::uint16_t FUInt16 = 0;
    std::int32_t FInt32 = 0;
    std::uint32_t FUInt32 = 0;
    std::int64_t FInt64 = 0;
    std::uint64_t FUInt64 = 0;
    float FSingle = 0;
    double FDouble = 0;
    long double FExtended = 0;
    char FChar = ' ';
    char16_t FWideChar = u' ';
    std::string FText;
    TFruit FFruit = frApple;
    TSet<TFruit> FFruits;
    TColor FColor;
    TDate FDate;
    TTime FTime;
    TDateTime FStamp;
    TPoint2 FPoint;
    std::array<std::int32_t, 3> FStatic{};
    std::vector<double> FDynamic;
    std::vector<TPoint2> FPoints;
    TGUID FGuid;
    std::unique_ptr<TPart> FPart;
    std::unique_ptr<TList<double>> FValues = std::make_unique<TList<double>>();
    std::unique_ptr<TPartList> FParts = std::make_unique<TPartList>();
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
};
PZW_PERSIST_REGISTER(TAllKinds, TObject, "Test.TAllKinds") {
    c.Field("FBool", &TAllKinds::FBool);
    c.Field("FInt8", &TAllKinds::FInt8);
    c.Field("FUInt8", &TAllKinds::FUInt8);
    c.Field("FInt16", &TAllKinds::FInt16);
    c.Field("FUInt16", &TAllKinds::FUInt16);
    c.Field("FInt32", &TAllKinds::FInt32);
    c.Field("FUInt32", &TAllKinds::FUInt32);
    c.Field("FInt64", &TAllKinds::FInt64);
    c.Field("FUInt64", &TAllKinds::FUInt64);
    c.Field("FSingle", &TAllKinds::FSingle);
    c.Field("FDouble", &TAllKinds::FDouble);
    c.Field("FExtended", &TAllKinds::FExtended);
    c.Field("FChar", &TAllKinds::FChar);
    c.Field("FWideChar", &TAllKinds::FWideChar);
    c.Field("FText", &TAllKinds::FText);
    c.Field("FFruit", &TAllKinds::FFruit);
    c.Field("FFruits", &TAllKinds::FFruits);
    c.Field("FColor", &TAllKinds::FColor);
    c.Field("FDate", &TAllKinds::FDate);
    c.Field("FTime", &TAllKinds::FTime);
    c.Field("FStamp", &TAllKinds::FStamp);
    c.Field("FPoint", &TAllKinds::FPoint);
    c.Field("FStatic", &TAllKinds::FStatic);
    c.Field("FDynamic", &TAllKinds::FDynamic);
    c.Field("FPoints", &TAllKinds::FPoints);
    c.Field("FGuid", &TAllKinds::FGuid);
    c.Field("FPart", &TAllKinds::FPart, PersistInstance(picCreateIfNil));
    c.Field("FValues", &TAllKinds::FValues, PersistList(true, false));
    c.Field("FParts", &TAllKinds::FParts);
    c.Field("FPicture", &TAllKinds::FPicture);
}

// A small holder for single-member cases.
class THolder : public TObject {
    PZW_PERSIST_CLASS(THolder)
  public:
    std::int32_t FInt = 7;
    double FFloat = 7;
    TFruit FFruit = frBanana;
    TSet<TFruit> FFruits{frCherry};
    TColor FColor;
    std::string FText = "keep";
    TPoint2 FPoint{1, 2, 3};
    std::unique_ptr<TPart> FPart;
};
PZW_PERSIST_REGISTER(THolder, TObject, "Test.THolder") {
    c.Field("FInt", &THolder::FInt);
    c.Field("FFloat", &THolder::FFloat);
    c.Field("FFruit", &THolder::FFruit);
    c.Field("FFruits", &THolder::FFruits);
    c.Field("FColor", &THolder::FColor);
    c.Field("FText", &THolder::FText);
    c.Field("FPoint", &THolder::FPoint);
    c.Field("FPart", &THolder::FPart, PersistInstance(picCreateIfNil));
}

// A chain of nested objects, each created from the data.
class TChain : public TObject {
    PZW_PERSIST_CLASS(TChain)
  public:
    std::unique_ptr<TChain> FNext;
};
PZW_PERSIST_REGISTER(TChain, TObject, "Test.TChain") {
    c.Field("FNext", &TChain::FNext);
}

// A measure stored by its interceptor as {"Amount": number, "Where": point, "Note": text}; it
// hands its pairs over to writers that store as they go.
struct TMeasure {
    double Amount = 0;
    TPoint2 Where;
};
PZW_PERSIST_DECLARE_TYPE(TMeasure);
PZW_PERSIST_RECORD(TMeasure, "Test.TMeasure") {
    r.Field("Amount", &TMeasure::Amount);
    r.Field("Where", &TMeasure::Where);
}

class TMeasureInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        const auto& m = *static_cast<const TMeasure*>(aRecord);
        auto node = Persist().MakeNode<TPersistValue_Object>();
        node->Add_PersistValue(Persist().GetConvertedName("Amount"), Persist().FromValue(m.Amount));
        node->Add_PersistValue(Persist().GetConvertedName("Where"), Persist().FromValue(m.Where));
        node->Add_PersistValue(Persist().GetConvertedName("Note"), Persist().FromValue(std::string("kN")));
        return node;
    }
    bool PairsOfRecord(const void* aRecord, const TPersistType&, const TPersistMember*,
                       TPersistPairSink& aSink) override {
        const auto& m = *static_cast<const TMeasure*>(aRecord);
        const std::string note = "kN";
        aSink.Pair(Persist().GetConvertedName("Amount"), &m.Amount, TypeOf<double>());
        aSink.Pair(Persist().GetConvertedName("Where"), &m.Where, TypeOf<TPoint2>());
        aSink.Pair(Persist().GetConvertedName("Note"), &note, TypeOf<std::string>());
        return true;
    }
    void ToRecord(const TPersistValue*, const TPersistType&, const TPersistMember*, void*) override {}
};

// A gauge stored by its interceptor as {"Reading": number, "Kind": fruit, "Valid": boolean}; it
// hands its pairs over and gives their form to writers that keep it.
struct TGauge {
    double Reading = 0;
    TFruit Kind = frApple;
    bool Valid = false;
};
PZW_PERSIST_DECLARE_TYPE(TGauge);
PZW_PERSIST_RECORD(TGauge, "Test.TGauge") {
    r.Field("Reading", &TGauge::Reading);
    r.Field("Kind", &TGauge::Kind);
    r.Field("Valid", &TGauge::Valid);
}

class TGaugeInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        const auto& g = *static_cast<const TGauge*>(aRecord);
        auto node = Persist().MakeNode<TPersistValue_Object>();
        node->Add_PersistValue(Persist().GetConvertedName("Reading"), Persist().FromValue(g.Reading));
        node->Add_PersistValue(Persist().GetConvertedName("Kind"), Persist().FromValue(g.Kind));
        node->Add_PersistValue(Persist().GetConvertedName("Valid"), Persist().FromValue(g.Valid));
        return node;
    }
    bool PairsOfRecord(const void* aRecord, const TPersistType&, const TPersistMember*,
                       TPersistPairSink& aSink) override {
        const auto& g = *static_cast<const TGauge*>(aRecord);
        aSink.Pair(Persist().GetConvertedName("Reading"), &g.Reading, TypeOf<double>());
        aSink.Pair(Persist().GetConvertedName("Kind"), &g.Kind, TypeOf<TFruit>());
        aSink.Pair(Persist().GetConvertedName("Valid"), &g.Valid, TypeOf<bool>());
        return true;
    }
    const TRecordPairsShape* PairsShape(const TPersistType&, const TPersistMember*) override {
        static const TRecordPairsShape shape{
            {{"Reading", &TypeOf<double>(), offsetof(TGauge, Reading)},
             {"Kind", &TypeOf<TFruit>(), offsetof(TGauge, Kind)},
             {"Valid", &TypeOf<bool>(), offsetof(TGauge, Valid)}},
            sizeof(TGauge),
            [](const void* aRecord, void* aStorage) { std::memcpy(aStorage, aRecord, sizeof(TGauge)); }};
        return &shape;
    }
    void ToRecord(const TPersistValue*, const TPersistType&, const TPersistMember*, void*) override {}
};

// A gauge as its reading alone (no pairs, no form of them).
class TGaugeReadingInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        return Persist().FromValue(static_cast<const TGauge*>(aRecord)->Reading);
    }
    void ToRecord(const TPersistValue*, const TPersistType&, const TPersistMember*, void*) override {}
};

// An enumeration with a name too long to be kept whole with the small stored pieces.
enum TLongNamed { lnShort, lnANameMuchLongerThanTheShortPiecesOfTheStoredForm };
PZW_PERSIST_DECLARE_TYPE(TLongNamed);
PZW_PERSIST_ENUM(TLongNamed, "Test.TLongNamed", "lnShort",
                 "lnANameMuchLongerThanTheShortPiecesOfTheStoredForm")

// Gauges whose stored form depends on the engine's options, taken by their interceptor, and one
// (FPlain) left to the registries; enumerations with long and short names.
class TGauged : public TObject {
    PZW_PERSIST_CLASS(TGauged)
  public:
    TGauge FShaped{1.5, frCherry, true};
    TGauge FNaN{std::nan(""), static_cast<TFruit>(7), false};
    TGauge FUp{std::numeric_limits<double>::infinity(), frBanana, true};
    TGauge FDown{-std::numeric_limits<double>::infinity(), frApple, false};
    TGauge FPlain{2.5, frBanana, true};
    TGauge FPlainNaN{std::nan(""), static_cast<TFruit>(7), false};
    TLongNamed FLong = lnANameMuchLongerThanTheShortPiecesOfTheStoredForm;
    TLongNamed FShort = lnShort;
};
PZW_PERSIST_REGISTER(TGauged, TObject, "Test.TGauged") {
    for (auto [name, field] : {std::pair{"FShaped", &TGauged::FShaped}, std::pair{"FNaN", &TGauged::FNaN},
                               std::pair{"FUp", &TGauged::FUp}, std::pair{"FDown", &TGauged::FDown}})
        c.Field(name, field, PersistInterceptorAttribute(RecordInterceptorClass<TGaugeInterceptor>()));
    c.Field("FPlain", &TGauged::FPlain);
    c.Field("FPlainNaN", &TGauged::FPlainNaN);
    c.Field("FLong", &TGauged::FLong);
    c.Field("FShort", &TGauged::FShort);
}

// A chain of links, each with a gauge left to the registries before the next link.
class TGaugedChain : public TObject {
    PZW_PERSIST_CLASS(TGaugedChain)
  public:
    TGauge FGauge{1, frCherry, true};
    std::unique_ptr<TGaugedChain> FNext;
};
PZW_PERSIST_REGISTER(TGaugedChain, TObject, "Test.TGaugedChain") {
    c.Field("FGauge", &TGaugedChain::FGauge);
    c.Field("FNext", &TGaugedChain::FNext);
}

// Fields beside properties (read through functions).
class TWithProperties : public TObject {
    PZW_PERSIST_CLASS(TWithProperties)
  public:
    double Width() const { return fWidth; }
    void SetWidth(double a) { fWidth = a; }
    std::string Title() const { return fTitle; }
    void SetTitle(std::string a) { fTitle = std::move(a); }
    TSet<TFruit> Fruits() const { return {frApple, frCherry}; }
    std::int32_t FCount = 3;
    bool FOn = true;

  private:
    double fWidth = 2.5;
    std::string fTitle = "t";
};
PZW_PERSIST_REGISTER(TWithProperties, TObject, "Test.TWithProperties") {
    c.Field("FCount", &TWithProperties::FCount);
    c.Property("Width", &TWithProperties::Width, &TWithProperties::SetWidth);
    c.Field("FOn", &TWithProperties::FOn);
    c.Property("Title", &TWithProperties::Title, &TWithProperties::SetTitle);
    c.ReadOnlyProperty("Fruits", &TWithProperties::Fruits);
}

// Values whose stored form depends on the engine's options.
class TOptionBound : public TObject {
    PZW_PERSIST_CLASS(TOptionBound)
  public:
    double FNaN = std::nan("");
    double FUp = std::numeric_limits<double>::infinity();
    double FDown = -std::numeric_limits<double>::infinity();
    TFruit FFruit = frCherry;
    TFruit FNoFruit = static_cast<TFruit>(7);
    TMeasure FMeasure{2.5, {1, 2, 3}};
    std::unique_ptr<TList<TPoint2>> FPoints = std::make_unique<TList<TPoint2>>();
    std::unique_ptr<TList<std::string>> FNames = std::make_unique<TList<std::string>>();
    std::unique_ptr<TList<double>> FReadings = std::make_unique<TList<double>>();
};
PZW_PERSIST_REGISTER(TOptionBound, TObject, "Test.TOptionBound") {
    c.Field("FNaN", &TOptionBound::FNaN);
    c.Field("FUp", &TOptionBound::FUp);
    c.Field("FDown", &TOptionBound::FDown);
    c.Field("FFruit", &TOptionBound::FFruit);
    c.Field("FNoFruit", &TOptionBound::FNoFruit);
    c.Field("FMeasure", &TOptionBound::FMeasure,
            PersistInterceptorAttribute(RecordInterceptorClass<TMeasureInterceptor>()));
    c.Field("FPoints", &TOptionBound::FPoints, PersistList(true, false));
    c.Field("FNames", &TOptionBound::FNames, PersistList(true, false));
    c.Field("FReadings", &TOptionBound::FReadings, PersistList(true, false));
}

namespace {

const TPersistInstanceOptions cUsual = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);

std::string Save(TObject& aObject, TPersistInstanceOptions aOptions = cUsual, TPersist* aEngine = nullptr) {
    TPersist own;
    TPersist& engine = aEngine ? *aEngine : own;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(aObject, root, aOptions);
    return Dump(root);
}

TAllKinds FilledAllKinds() {
    TAllKinds a;
    a.FBool = true;
    a.FInt8 = -8;
    a.FUInt8 = 200;
    a.FInt16 = -1600;
    a.FUInt16 = 60000;
    a.FInt32 = -2000000000;
    a.FUInt32 = 4000000000u;
    a.FInt64 = -(std::int64_t{1} << 50);
    a.FUInt64 = std::uint64_t{1} << 52;
    a.FSingle = 1.5f;
    a.FDouble = 0.1;
    a.FExtended = 2.25L;
    a.FChar = 'x';
    a.FWideChar = u'\u00e4';
    a.FText = "Stütze \"A\"";
    a.FFruit = frCherry;
    a.FFruits = {frApple, frCherry};
    a.FColor = TColor{0x00336699};
    a.FDate = TDate{44736};          // 2022-06-24
    a.FTime = TTime{0.5};            // 12:00
    a.FStamp = TDateTime{44736.75};  // 2022-06-24 18:00
    a.FPoint = {1.25, -2.5, 9};
    a.FStatic = {1, 2, 3};
    a.FDynamic = {0.5, 1e300, -0.0};
    a.FPoints = {{1, 2, 3}, {4, 5, 6}};
    a.FGuid = StringToGUID("{F2F6FB00-B470-4BBE-BE50-F772277E31D6}");
    a.FPart = std::make_unique<TSpecialPart>();
    a.FPart->FName = "head";
    static_cast<TSpecialPart&>(*a.FPart).FExtra = 3.5;
    a.FValues->Add(1.5);
    a.FValues->Add(2);
    auto p = std::make_unique<TPart>();
    p->FName = "rail";
    p->FCount = 4;
    a.FParts->Add(std::move(p));
    a.FParts->Add(std::make_unique<TSpecialPart>());
    auto bmp = std::make_unique<TBitmap>();
    bmp->Data = {1, 2, 3};
    a.FPicture->Graphic = std::move(bmp);
    return a;
}

}  // namespace

// The compact JSON text of a tree, and the text written straight from aObject by an engine that
// aConfigure sets up, its nodes in its arena as the saves have them.
std::string TreeJson(const TPersistValue_Object& aRoot) {
    return TPersist_Json::PersistObject_SaveToJsonString(&aRoot, {pscUncompressed, psoCompact});
}

std::string StraightJson(TObject& aObject, TPersistInstanceOptions aOptions,
                         const std::function<void(TPersist&)>& aConfigure) {
    TPersist engine;
    if (aConfigure) aConfigure(engine);
    engine.SetNodesInArena(true);
    std::string text;
    TJsonObjectWriter::Append(engine, aObject, aOptions, text);
    return text;
}

TEST(PersistWrite, EveryMemberKindInDeclaredOrder) {
    TAllKinds a = FilledAllKinds();
    EXPECT_EQ(Save(a),
              "{\"FBool\":true,\"FInt8\":-8,\"FUInt8\":200,\"FInt16\":-1600,\"FUInt16\":60000,"
              "\"FInt32\":-2000000000,\"FUInt32\":4000000000,\"FInt64\":-1125899906842624,"
              "\"FUInt64\":4503599627370496,\"FSingle\":1.5,\"FDouble\":0.1,\"FExtended\":2.25,"
              "\"FChar\":\"x\",\"FWideChar\":\"\u00e4\",\"FText\":\"Stütze \"A\"\",\"FFruit\":\"frCherry\","
              "\"FFruits\":\"[frApple,frCherry]\",\"FColor\":\"#996633\",\"FDate\":\"2022-06-24\","
              "\"FTime\":\"12:00:00.000\",\"FStamp\":\"2022-06-24 18:00:00.000\","
              "\"FPoint\":{\"X\":1.25,\"Y\":-2.5,\"Tag\":9},\"FStatic\":[1,2,3],\"FDynamic\":[0.5,1e+300,-0],"
              "\"FPoints\":[{\"X\":1,\"Y\":2,\"Tag\":3},{\"X\":4,\"Y\":5,\"Tag\":6}],"
              "\"FGuid\":\"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}\","
              "\"FPart\":{\"FExtra\":3.5,\"FName\":\"head\",\"FCount\":0},"
              "\"FValues\":{\"@Items\":[1.5,2]},"
              "\"FParts\":{\"@Items\":[{\"FName\":\"rail\",\"FCount\":4,\"@Type\":\"Test.TPart\"},"
              "{\"FExtra\":0,\"FName\":\"\",\"FCount\":0,\"@Type\":\"Test.TSpecialPart\"}]},"
              "\"FPicture\":{\"ImageData\":<b:3>}}");
}

// An engine that builds its tree in its arena (as the saves do) builds the tree it builds on the
// heap; the tree goes away as a whole unless some node below holds memory of its own (the
// picture's bytes do).
TEST(PersistWrite, TreeBuiltInTheArenaIsTheHeapTree) {
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TObject>()> Make;
        bool MustDestroy;
    };
    const TCase cases[] = {
        {"every kind", [] { return std::make_unique<TAllKinds>(FilledAllKinds()); }, true},
        {"holder", [] { return std::make_unique<THolder>(); }, false},
        {"chain",
         [] {
             auto c = std::make_unique<TChain>();
             c->FNext = std::make_unique<TChain>();
             return c;
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TObject> object = c.Make();
        TPersist heap;
        const std::string expected = Save(*object, cUsual, &heap);
        TPersist arena;
        arena.SetNodesInArena(true);
        EXPECT_EQ(Save(*object, cUsual, &arena), expected);
        EXPECT_GT(arena.Arena().ReservedBytes(), 0u);
        EXPECT_EQ(arena.Arena().MustDestroyNodes(), c.MustDestroy);
    }
}

// The ways of naming types and choosing members the forms written straight from an object are
// compared under, and the objects: every member kind, interceptors of records and instances,
// lists as members and as the root.
const TPersistInstanceOptions cWalkOptions[] = {
    cUsual,
    TPersistInstanceOptions::Create(pidFields, pinIncludedNestedInstances, picCreateIfNil, pitAlwaysSaveType),
    TPersistInstanceOptions::Create(pidFields, pinIncludedNestedInstances, picCreateIfNil, pitNeverSaveType),
    TPersistInstanceOptions::Create(pidDeclaredFields, pinExcludeNestedInstances, picNeverCreate,
                                    pitSaveTypeInObjectList),
    TPersistInstanceOptions::Create(pidNone, pinIncludedNestedInstances, picNeverCreate, pitAlwaysSaveType),
    TPersistInstanceOptions::Create(pidProperties, pinIncludedNestedInstances, picNeverCreate,
                                    pitSaveTypeInObjectList),
};

std::vector<std::pair<const char*, std::unique_ptr<TObject>>> WalkObjects() {
    std::vector<std::pair<const char*, std::unique_ptr<TObject>>> objects;
    objects.emplace_back("every kind", std::make_unique<TAllKinds>(FilledAllKinds()));
    objects.emplace_back("empty", std::make_unique<TAllKinds>());
    objects.emplace_back("holder", std::make_unique<THolder>());
    objects.emplace_back("properties", std::make_unique<TWithProperties>());
    auto chain = std::make_unique<TChain>();
    chain->FNext = std::make_unique<TChain>();
    objects.emplace_back("chain", std::move(chain));
    auto parts = std::make_unique<TPartList>();
    parts->Add(std::make_unique<TSpecialPart>());
    parts->Add(nullptr);
    parts->Add(std::make_unique<TPart>());
    objects.emplace_back("list as the root", std::move(parts));
    return objects;
}

// The binary form written straight from an object is, byte for byte, the form of the tree the
// engine makes of it.
TEST(PersistWrite, BinaryFormWrittenWithoutTheTreeIsTheTreesForm) {
    for (const auto& [name, object] : WalkObjects()) {
        for (std::size_t k = 0; k < std::size(cWalkOptions); ++k) {
            SCOPED_TRACE(std::string(name) + ", options " + std::to_string(k));
            TPersist engine;
            TPersistValue_Object* root = engine.CreateRootObject();
            TPersist::Object_SaveToPersistObject(*object, root, cWalkOptions[k]);
            TPersistMemoryStream tree;
            TPersist_Binary::PersistObject_SaveToStream(root, &tree, {pscUncompressed, psoCompact});
            EXPECT_EQ(
                TPersist_Binary::Object_SaveToBytes(*object, cWalkOptions[k], {pscUncompressed, psoCompact}),
                tree.Bytes());
        }
    }
}

// An object read straight from the binary form holds what the walk of the form's tree puts into
// it; where the reader gives way (false), the caller reads the tree instead. The plain objects are
// read straight.
TEST(PersistRead, BinaryFormReadWithoutTheTreeIsTheTreesRead) {
    int straight = 0;
    for (const auto& [name, object] : WalkObjects()) {
        for (std::size_t k = 0; k < std::size(cWalkOptions); ++k) {
            SCOPED_TRACE(std::string(name) + ", options " + std::to_string(k));
            const TPersistInstanceOptions options = cWalkOptions[k];
            const TBytes bytes =
                TPersist_Binary::Object_SaveToBytes(*object, options, {pscUncompressed, psoCompact});
            const std::unique_ptr<TObject> direct = object->ClassType().CreateInstance();
            TPersist engine;
            if (!TBinaryObjectReader(engine, bytes).LoadRootValues(*direct, options)) continue;
            ++straight;
            const std::unique_ptr<TObject> tree = object->ClassType().CreateInstance();
            TPersist treeEngine;
            TPersistValue_Object* root = nullptr;
            ASSERT_TRUE(TPersist_Binary::PersistObject_LoadFromBytes(bytes, &treeEngine, root));
            treeEngine.Load_InstanceValues(*root, *tree, options, true);
            EXPECT_EQ(Save(*direct, options), Save(*tree, options));
            EXPECT_EQ(Save(*direct, options), Save(*object, options));
        }
    }
    EXPECT_GE(straight, 12);
}

// The forms the reader gives way to: compressed bodies, diagnostics or validation asked for, and
// bodies that are not the plain form written for the class.
TEST(PersistRead, BinaryFormReadWithoutTheTreeGivesWayToOtherForms) {
    TChain chain;
    chain.FNext = std::make_unique<TChain>();
    const TBytes plain = TPersist_Binary::Object_SaveToBytes(chain, cUsual, {pscUncompressed, psoCompact});
    {
        TPersist engine;
        TChain target;
        target.FNext = std::make_unique<TChain>();
        ASSERT_TRUE(TBinaryObjectReader(engine, plain).LoadRootValues(target, cUsual));
    }
    const auto refused = [](std::span<const std::uint8_t> aBytes,
                            const std::function<void(TPersist&)>& aSetUp) {
        TPersist engine;
        if (aSetUp) aSetUp(engine);
        TChain target;
        target.FNext = std::make_unique<TChain>();
        return !TBinaryObjectReader(engine, aBytes).LoadRootValues(target, cUsual);
    };
    EXPECT_TRUE(refused(TPersist_Binary::Object_SaveToBytes(chain, cUsual, {pscCompressed, psoCompact}), {}));
    EXPECT_TRUE(refused(plain, [](TPersist& e) { e.Options().Validation_NoUnusedData = true; }));
    EXPECT_TRUE(refused(plain, [](TPersist& e) { e.Options().Diag_TypeNotFound = true; }));
    EXPECT_TRUE(refused(std::span<const std::uint8_t>(plain.data(), plain.size() - 1), {}));
    TBytes extra = plain;
    extra.push_back(0);
    EXPECT_FALSE(refused(extra, {}));  // bytes behind the root object are not read by either
    // The inner object's count raised: a pair more than there is.
    TBytes counted = plain;
    const std::size_t inner = counted.size() - 14;  // 01, count, key length, "FNext", 07
    ASSERT_EQ(counted[inner - 1], btObject);
    counted[inner] = 2;
    EXPECT_TRUE(refused(counted, {}));
}

// So is the compact JSON text, as a string and in a stream (plain and compressed), of either
// JSON backend; the pretty text still comes from the tree.
TEST(PersistWrite, JsonTextWrittenWithoutTheTreeIsTheTreesText) {
    for (const auto& [name, object] : WalkObjects()) {
        for (std::size_t k = 0; k < std::size(cWalkOptions); ++k) {
            SCOPED_TRACE(std::string(name) + ", options " + std::to_string(k));
            TPersist engine;
            TPersistValue_Object* root = engine.CreateRootObject();
            TPersist::Object_SaveToPersistObject(*object, root, cWalkOptions[k]);
            for (const TPersistSaveOptions save : {TPersistSaveOptions{pscUncompressed, psoCompact},
                                                   TPersistSaveOptions{pscCompressed, psoCompact},
                                                   TPersistSaveOptions{pscUncompressed, psoPrettyPrint}}) {
                const std::string tree = TPersist_Json::PersistObject_SaveToJsonString(root, save);
                EXPECT_EQ(TPersist_Json::Object_SaveToJsonString(*object, cWalkOptions[k], save), tree);
                EXPECT_EQ(TPersist_Json_Dws::Object_SaveToJsonString(*object, cWalkOptions[k], save), tree);
                TPersistMemoryStream treeStream;
                TPersist_Json::PersistObject_SaveToStream(root, &treeStream, save);
                TPersistMemoryStream direct;
                TPersist_Json::Object_SaveToStream(*object, &direct, cWalkOptions[k], save);
                EXPECT_EQ(direct.Bytes(), treeStream.Bytes());
            }
        }
    }
}

// The same under the engine options that change stored values and keys: non-finite numbers as
// text or null, enumerations as names or ordinals, camel-case keys; with records handed over by
// their interceptor and lists of records and texts.
TEST(PersistWrite, BinaryFormWrittenWithoutTheTreeFollowsTheEngineOptions) {
    TOptionBound object;
    object.FPoints->Add({4, 5, 6});
    object.FPoints->Add({7, 8, 9});
    object.FNames->Add("a");
    object.FNames->Add("Ä");
    for (const double reading : {1.5, std::nan(""), std::numeric_limits<double>::infinity(), -0.0,
                                 -std::numeric_limits<double>::infinity(), 1e300})
        object.FReadings->Add(reading);
    TAllKinds kinds = FilledAllKinds();
    for (const int variant : {0, 1, 2, 3}) {
        for (TObject* source : {static_cast<TObject*>(&object), static_cast<TObject*>(&kinds)}) {
            SCOPED_TRACE("variant " + std::to_string(variant));
            auto configure = [variant](TPersist& aEngine) {
                aEngine.SetNodesInArena(true);
                aEngine.Options().PersistNanAsString = variant % 2 == 1;
                aEngine.Options().PersistInfinityAsString = variant % 2 == 1;
                aEngine.Options().PersistEnumAsString = variant < 2;
                if (variant >= 2) aEngine.Options().NameConversion = pncPascalCase_CamelCase;
            };
            TPersist treeEngine;
            configure(treeEngine);
            TPersistValue_Object* root = treeEngine.CreateRootObject();
            TPersist::Object_SaveToPersistObject(*source, root, cUsual);
            TBytes tree;
            TBinaryWriter::Append(*root, tree);
            TPersist straightEngine;
            configure(straightEngine);
            TBytes straight;
            TBinaryObjectWriter::Append(straightEngine, *source, cUsual, straight);
            EXPECT_EQ(straight, tree);
            EXPECT_EQ(StraightJson(*source, cUsual, configure), TreeJson(*root));
        }
    }
    // The interceptor's pairs are what the tree holds.
    TPersist engine;
    TPersistValue_Object* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(object, root, cUsual);
    EXPECT_EQ(Dump(root->Get_Value("FMeasure")),
              "{\"Amount\":2.5,\"Where\":{\"X\":1,\"Y\":2,\"Tag\":3},\"Note\":\"kN\"}");
}

// A point stored as a text with a label its interceptor keeps in a root node of its engine, made
// at the first point of a save: a node that lives on with the engine while the writer lets values
// go. (An interceptor is made for each record; the node is found again through sLabels.)
class TLabelledPointInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        if (!sLabels) {
            sLabels = Persist().CreateRootObject();
            // Long and without repeats: a text written over it would show.
            std::string label = "point";
            for (int i = 0; i < 60; ++i) label += " " + std::to_string(i * i);
            sLabels->Add_String("Label", label + ", tagged ");
        }
        const auto& label = static_cast<const TPersistValue_String&>(*sLabels->Get_Value("Label"));
        return Persist().FromString(std::string(label.Value()) +
                                    std::to_string(static_cast<const TPoint2*>(aRecord)->Tag));
    }
    void ToRecord(const TPersistValue*, const TPersistType&, const TPersistMember*, void*) override {}

    // The label node of the current save; null before its first point.
    static inline TPersistValue_Object* sLabels = nullptr;
};

// The direct JSON writer gives the arena memory of each value it wrote back for the next one: a
// long list of records keeps its engine's arena within a block, and a node an interceptor keeps
// in its engine (a root node) is not given back.
TEST(PersistWrite, JsonTextWrittenWithoutTheTreeReusesTheMemoryOfWrittenValues) {
    TOptionBound object;
    for (int i = 0; i < 20000; ++i) object.FPoints->Add({0.5 * i, 2, i});
    for (const bool labelled : {false, true}) {
        SCOPED_TRACE(labelled ? "labelled points" : "points");
        struct TGlobalGone {
            ~TGlobalGone() { TPersist::Unregister_Global_RecordInterceptor(TypeOf<TPoint2>()); }
        } globalGone;
        if (labelled)
            TPersist::Register_Global_RecordInterceptor(TypeOf<TPoint2>(),
                                                        RecordInterceptorClass<TLabelledPointInterceptor>());
        TPersist treeEngine;
        TPersistValue_Object* root = treeEngine.CreateRootObject();
        TLabelledPointInterceptor::sLabels = nullptr;
        TPersist::Object_SaveToPersistObject(object, root, cUsual);
        TPersist engine;
        engine.SetNodesInArena(true);
        std::string text;
        TLabelledPointInterceptor::sLabels = nullptr;
        TJsonObjectWriter::Append(engine, object, cUsual, text);
        TLabelledPointInterceptor::sLabels = nullptr;
        EXPECT_EQ(text, TreeJson(*root));
        EXPECT_LE(engine.Arena().ReservedBytes(), TPersistArena::cBlockBytes);
    }
}

// The items of a list written on threads join to the text of one thread, also where a thread's
// items outgrow its first text and it goes on in further ones: 96 parts of a mebibyte of name each
// (a text of a thread holds a few dozen mebibytes), some of them special parts (another class),
// on two and three threads.
TEST(PersistWrite, ListItemsWrittenOnThreadsGiveTheTextOfOneThread) {
    TPartList parts;
    for (int i = 0; i < 96; ++i) {
        auto part = i % 5 == 0 ? std::make_unique<TSpecialPart>() : std::make_unique<TPart>();
        part->FName = std::string(std::size_t{1} << 20, static_cast<char>('a' + i % 26));
        part->FName[static_cast<std::size_t>(i)] = '"';
        part->FCount = i;
        parts.Add(std::move(part));
    }
    const auto written = [&](std::size_t aThreads) {
        TPersist engine;
        engine.SetNodesInArena(true);
        std::string text;
        TJsonObjectWriter::Append(engine, parts, cUsual, text, aThreads);
        return text;
    };
    const std::string one = written(1);
    ASSERT_GT(one.size(), std::size_t{96} << 20);
    for (const std::size_t threads : {2, 3}) {
        SCOPED_TRACE(threads);
        EXPECT_TRUE(written(threads) == one);
    }
}

// Interceptors registered only for the cases below: a point as the sum of its parts, a part as its
// name alone.
class TPointSumInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        const auto& p = *static_cast<const TPoint2*>(aRecord);
        return Persist().FromValue(p.X + p.Y + p.Tag);
    }
    void ToRecord(const TPersistValue*, const TPersistType&, const TPersistMember*, void*) override {}
};

class TPartNameInterceptor : public TInstanceInterceptor {
  public:
    using TInstanceInterceptor::TInstanceInterceptor;
    void Persist_InstanceValues(TPersistValue_Object& aParent, const std::string* aName, TObject& aInstance,
                                const TPersistMember*, const TPersistInstanceOptions&) override {
        aParent.Add_String(aName ? *aName : "Name", static_cast<TPart&>(aInstance).FName);
    }
    void Load_InstanceValues(TPersistValue_Object&, const std::string*, TObject&, const TPersistMember*,
                             const TPersistInstanceOptions&) override {}
};

// What the direct writer keeps of classes, records and options from one save to the next (on the
// same thread) gives way to an interceptor registered after a save, globally or in the engine, to
// its removal, and to other engine options: each save is still the tree's form.
TEST(PersistWrite, BinaryFormWrittenWithoutTheTreeFollowsLaterRegistrationsAndOptions) {
    THolder holder;
    holder.FPart = std::make_unique<TSpecialPart>();
    holder.FPart->FName = "p1";
    TPartList parts;
    parts.Add(std::make_unique<TPart>());
    parts.Add(std::make_unique<TSpecialPart>());
    const auto typed =
        MergePersistInstanceOptions(cUsual, TPersistInstanceOptions::Create(pitAlwaysSaveType));

    struct TStep {
        const char* Name;
        std::function<void(TPersist&)> Configure;  // each engine of the step
        std::function<void()> Global;              // before the step (registrations)
    };
    const std::vector<TStep> steps = {
        {"plain", {}, {}},
        {"global record interceptor",
         {},
         [] {
             TPersist::Register_Global_RecordInterceptor(TypeOf<TPoint2>(),
                                                         RecordInterceptorClass<TPointSumInterceptor>());
         }},
        {"global instance interceptor too",
         {},
         [] {
             TPersist::Register_Global_InstanceInterceptor(TSpecialPart::StaticClass(),
                                                           InstanceInterceptorClass<TPartNameInterceptor>());
         }},
        {"both removed",
         {},
         [] {
             TPersist::Unregister_Global_RecordInterceptor(TypeOf<TPoint2>());
             TPersist::Unregister_Global_InstanceInterceptor(TSpecialPart::StaticClass());
         }},
        {"engine's record interceptor",
         [](TPersist& e) {
             e.Register_RecordInterceptor(TypeOf<TPoint2>(), RecordInterceptorClass<TPointSumInterceptor>());
         },
         {}},
        {"engine's instance interceptor",
         [](TPersist& e) {
             e.Register_InstanceInterceptor(TSpecialPart::StaticClass(),
                                            InstanceInterceptorClass<TPartNameInterceptor>());
         },
         {}},
        {"plain again", {}, {}},
        {"other type key", [](TPersist& e) { e.Options().NameTypeString = "$type"; }, {}},
        {"other items key", [](TPersist& e) { e.Options().NameItemsArray = "$items"; }, {}},
        {"camel-case keys", [](TPersist& e) { e.Options().NameConversion = pncPascalCase_CamelCase; }, {}},
        {"plain at last", {}, {}},
    };
    struct TGlobalsGone {
        ~TGlobalsGone() {
            TPersist::Unregister_Global_RecordInterceptor(TypeOf<TPoint2>());
            TPersist::Unregister_Global_InstanceInterceptor(TSpecialPart::StaticClass());
        }
    } globalsGone;
    std::vector<std::vector<TBytes>> trees;  // by step, by object
    for (const TStep& step : steps) {
        if (step.Global) step.Global();
        trees.emplace_back();
        for (const auto& [object, options] :
             {std::pair<TObject*, TPersistInstanceOptions>{&holder, typed},
              std::pair<TObject*, TPersistInstanceOptions>{&parts, typed},
              std::pair<TObject*, TPersistInstanceOptions>{&holder, cUsual}}) {
            SCOPED_TRACE(step.Name);
            TPersist treeEngine;
            if (step.Configure) step.Configure(treeEngine);
            TPersistValue_Object* root = treeEngine.CreateRootObject();
            TPersist::Object_SaveToPersistObject(*object, root, options);
            TBytes tree;
            TBinaryWriter::Append(*root, tree);
            // Twice, the second save with what the first one kept.
            for (int save = 0; save < 2; ++save) {
                TPersist straightEngine;
                if (step.Configure) step.Configure(straightEngine);
                TBytes straight;
                TBinaryObjectWriter::Append(straightEngine, *object, options, straight);
                EXPECT_EQ(straight, tree);
                EXPECT_EQ(StraightJson(*object, options, step.Configure), TreeJson(*root));
            }
            trees.back().push_back(std::move(tree));
        }
    }
    // Which steps changed the form of the holder and of the list.
    const std::vector<std::pair<bool, bool>> changed = {
        {false, false}, {true, false}, {true, true},  {false, false}, {true, false}, {true, true},
        {false, false}, {true, true},  {false, true}, {true, true},   {false, false}};
    ASSERT_EQ(trees.size(), changed.size());
    for (std::size_t i = 0; i < trees.size(); ++i) {
        EXPECT_EQ(trees[i][0] != trees[0][0], changed[i].first) << steps[i].Name;
        EXPECT_EQ(trees[i][1] != trees[0][1], changed[i].second) << steps[i].Name;
    }
}

// Records whose interceptor gives the form of their pairs are written from it as the pairs it
// hands over are, under the engine options that change stored values and keys, on the first
// save and on the next with what the first one kept; and as the registries say after a
// registration between two saves (the member's own interceptor still first).
TEST(PersistWrite, BinaryFormWrittenWithoutTheTreeFollowsTheFormOfRecordPairs) {
    TGauged gauged;
    struct TStep {
        const char* Name;
        std::function<void(TPersist&)> Configure;  // each engine of the step
        std::function<void()> Global;              // before the step (registrations)
        const char* Plain;                         // FPlain as the tree holds it
    };
    const std::vector<TStep> steps = {
        {"plain", {}, {}, "{\"Reading\":2.5,\"Kind\":\"frBanana\",\"Valid\":true}"},
        {"texts for non-finite numbers",
         [](TPersist& e) {
             e.Options().PersistNanAsString = true;
             e.Options().PersistInfinityAsString = true;
         },
         {},
         "{\"Reading\":2.5,\"Kind\":\"frBanana\",\"Valid\":true}"},
        {"ordinals",
         [](TPersist& e) { e.Options().PersistEnumAsString = false; },
         {},
         "{\"Reading\":2.5,\"Kind\":1,\"Valid\":true}"},
        {"camel-case keys",
         [](TPersist& e) { e.Options().NameConversion = pncPascalCase_CamelCase; },
         {},
         "{\"reading\":2.5,\"kind\":\"frBanana\",\"valid\":true}"},
        {"global gauge interceptor",
         {},
         [] {
             TPersist::Register_Global_RecordInterceptor(TypeOf<TGauge>(),
                                                         RecordInterceptorClass<TGaugeInterceptor>());
         },
         "{\"Reading\":2.5,\"Kind\":\"frBanana\",\"Valid\":true}"},
        {"global reading interceptor in its place",
         {},
         [] {
             TPersist::Register_Global_RecordInterceptor(TypeOf<TGauge>(),
                                                         RecordInterceptorClass<TGaugeReadingInterceptor>());
         },
         "2.5"},
        {"engine's gauge interceptor over it",
         [](TPersist& e) {
             e.Register_RecordInterceptor(TypeOf<TGauge>(), RecordInterceptorClass<TGaugeInterceptor>());
         },
         {},
         "{\"Reading\":2.5,\"Kind\":\"frBanana\",\"Valid\":true}"},
        {"removed",
         {},
         [] { TPersist::Unregister_Global_RecordInterceptor(TypeOf<TGauge>()); },
         "{\"Reading\":2.5,\"Kind\":\"frBanana\",\"Valid\":true}"},
    };
    struct TGlobalsGone {
        ~TGlobalsGone() { TPersist::Unregister_Global_RecordInterceptor(TypeOf<TGauge>()); }
    } globalsGone;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.Global) step.Global();
        TPersist treeEngine;
        if (step.Configure) step.Configure(treeEngine);
        TPersistValue_Object* root = treeEngine.CreateRootObject();
        TPersist::Object_SaveToPersistObject(gauged, root, cUsual);
        EXPECT_EQ(Dump(root->Get_Value(treeEngine.GetConvertedName("FPlain"))), step.Plain);
        TBytes tree;
        TBinaryWriter::Append(*root, tree);
        // Twice, the second save with what the first one kept.
        for (int save = 0; save < 2; ++save) {
            TPersist straightEngine;
            if (step.Configure) step.Configure(straightEngine);
            TBytes straight;
            TBinaryObjectWriter::Append(straightEngine, gauged, cUsual, straight);
            EXPECT_EQ(straight, tree);
            EXPECT_EQ(StraightJson(gauged, cUsual, step.Configure), TreeJson(*root));
        }
    }
}

// A record counts one level of nesting when written as it goes as it does in the tree: a chain
// whose last gauge lies one level too deep is refused by both ways, one level less is written.
TEST(PersistWrite, BinaryFormWrittenWithoutTheTreeRefusesRecordsNestedTooDeep) {
    for (const int links :
         {TPersist::cMaxNestingDepth - 1, TPersist::cMaxNestingDepth, TPersist::cMaxNestingDepth + 1}) {
        SCOPED_TRACE(std::to_string(links) + " links below the root");
        TGaugedChain chain;
        TGaugedChain* last = &chain;
        for (int i = 0; i < links; ++i) {
            last->FNext = std::make_unique<TGaugedChain>();
            last = last->FNext.get();
        }
        TPersist treeEngine;
        TPersistValue_Object* root = treeEngine.CreateRootObject();
        bool refused = false;
        TBytes tree;
        try {
            TPersist::Object_SaveToPersistObject(chain, root, cUsual);
            TBinaryWriter::Append(*root, tree);
        } catch (const ENestingTooDeep&) {
            refused = true;
        }
        EXPECT_EQ(refused, links >= TPersist::cMaxNestingDepth);
        // Twice, the second save with what the first one kept.
        for (int save = 0; save < 2; ++save) {
            TPersist straightEngine;
            TBytes straight;
            if (refused) {
                EXPECT_THROW(TBinaryObjectWriter::Append(straightEngine, chain, cUsual, straight),
                             ENestingTooDeep);
                EXPECT_THROW(StraightJson(chain, cUsual, {}), ENestingTooDeep);
                continue;
            }
            TBinaryObjectWriter::Append(straightEngine, chain, cUsual, straight);
            EXPECT_EQ(straight, tree);
            EXPECT_EQ(StraightJson(chain, cUsual, {}), TreeJson(*root));
        }
    }
}

// A part of a class without a description of its own: no way of saving may take it for a TPart.
class TUndescribedPart : public TPart {};

// The direct writer keeps what it found of a list item or a nested instance for the next one of
// the same dynamic type: items whose class changes within a list, a nested instance whose class
// changes from one save to the next, a class without a description of its own (refused by both
// ways) and an interceptor registered between two saves of the same objects.
TEST(PersistWrite, BinaryFormWrittenWithoutTheTreeFollowsTheClassOfEachInstance) {
    TPartList mixed;
    for (const int kind : {0, 0, 1, 1, 0, 2, 1, 0}) {
        if (kind == 2) {
            mixed.Add(nullptr);
            continue;
        }
        auto part = kind == 0 ? std::make_unique<TPart>() : std::make_unique<TSpecialPart>();
        part->FName = "p" + std::to_string(mixed.Count());
        mixed.Add(std::move(part));
    }
    TPartList undescribedLater;
    undescribedLater.Add(std::make_unique<TPart>());
    undescribedLater.Add(std::make_unique<TUndescribedPart>());
    // Holders saved one after the other: the part under the same member changes its class.
    std::vector<std::unique_ptr<THolder>> holders;
    for (const int kind : {0, 1, 2, 1, 0, 3}) {
        auto& holder = holders.emplace_back(std::make_unique<THolder>());
        if (kind == 0) holder->FPart = std::make_unique<TPart>();
        if (kind == 1) holder->FPart = std::make_unique<TSpecialPart>();
        if (kind == 3) holder->FPart = std::make_unique<TUndescribedPart>();
        if (holder->FPart) holder->FPart->FName = "h" + std::to_string(holders.size());
    }
    // The holder of a special part first and last: the first save after a registration follows
    // a save of the same instances.
    std::vector<TObject*> objects{holders[1].get(), &mixed, &undescribedLater};
    for (const auto& holder : holders) objects.push_back(holder.get());
    objects.push_back(holders[1].get());

    // The walk's options, and right after the usual ones the declared fields with the nested
    // instances: the same part under other options.
    std::vector<TPersistInstanceOptions> walkOptions(std::begin(cWalkOptions), std::end(cWalkOptions));
    walkOptions.insert(walkOptions.begin() + 1,
                       TPersistInstanceOptions::Create(pidDeclaredFields, pinIncludedNestedInstances,
                                                       picNeverCreate, pitSaveTypeInObjectList));

    struct TGlobalsGone {
        ~TGlobalsGone() { TPersist::Unregister_Global_InstanceInterceptor(TSpecialPart::StaticClass()); }
    } globalsGone;
    for (std::size_t k = 0; k < walkOptions.size(); ++k) {
        for (const int round : {0, 1, 2}) {
            // Round 1 with the special parts taken by an interceptor registered after round 0.
            if (round == 1)
                TPersist::Register_Global_InstanceInterceptor(
                    TSpecialPart::StaticClass(), InstanceInterceptorClass<TPartNameInterceptor>());
            if (round == 2) TPersist::Unregister_Global_InstanceInterceptor(TSpecialPart::StaticClass());
            for (std::size_t o = 0; o < objects.size(); ++o) {
                SCOPED_TRACE("options " + std::to_string(k) + ", round " + std::to_string(round) +
                             ", object " + std::to_string(o));
                TObject& object = *objects[o];
                TPersist treeEngine;
                TPersistValue_Object* root = treeEngine.CreateRootObject();
                bool refused = false;
                TBytes tree;
                try {
                    TPersist::Object_SaveToPersistObject(object, root, walkOptions[k]);
                    TBinaryWriter::Append(*root, tree);
                } catch (const EPersistRegistration&) {
                    refused = true;
                }
                TPersist straightEngine;
                TBytes straight;
                if (refused) {
                    EXPECT_THROW(
                        TBinaryObjectWriter::Append(straightEngine, object, walkOptions[k], straight),
                        EPersistRegistration);
                    EXPECT_THROW(StraightJson(object, walkOptions[k], {}), EPersistRegistration);
                    continue;
                }
                TBinaryObjectWriter::Append(straightEngine, object, walkOptions[k], straight);
                EXPECT_EQ(straight, tree);
                EXPECT_EQ(StraightJson(object, walkOptions[k], {}), TreeJson(*root));
            }
        }
    }
}

// A list of parts with values of its own: the marked one is written beside the items.
class TLabelledPartList : public TObjectList<TPart> {
    PZW_PERSIST_CLASS(TLabelledPartList)
  public:
    std::string FLabel = "labelled";
    std::int32_t FUnmarked = 5;
};
PZW_PERSIST_REGISTER(TLabelledPartList, TObjectList<TPart>, "Test.TLabelledPartList") {
    c.Attributes(PersistObjectList(true, false));
    c.Field("FLabel", &TLabelledPartList::FLabel, Persist());
    c.Field("FUnmarked", &TLabelledPartList::FUnmarked);
}

// Groups of parts and of groups below them: lists under members of list items, some levels deep,
// one of them walked with other instance options.
class TGroup;
class TGroupList : public TObjectList<TGroup> {
    PZW_PERSIST_CLASS(TGroupList)
};
class TGroup : public TObject {
    PZW_PERSIST_CLASS(TGroup)
  public:
    std::string FName;
    std::unique_ptr<TPartList> FParts = std::make_unique<TPartList>();
    std::unique_ptr<TGroupList> FGroups = std::make_unique<TGroupList>();
    std::unique_ptr<TGroupList> FDeclared = std::make_unique<TGroupList>();
};
// With an object list taken as a list of values (written without items), which the check of
// list kinds refuses some levels down.
class TSpecialGroup : public TGroup {
    PZW_PERSIST_CLASS(TSpecialGroup)
  public:
    double FWeight = 0.5;
    std::unique_ptr<TPartList> FLoose = std::make_unique<TPartList>();
};
PZW_PERSIST_REGISTER(TGroupList, TObjectList<TGroup>, "Test.TGroupList") {
    c.Attributes(PersistObjectList(true, false));
}
PZW_PERSIST_REGISTER(TGroup, TObject, "Test.TGroup") {
    c.Field("FName", &TGroup::FName);
    c.Field("FParts", &TGroup::FParts);
    c.Field("FGroups", &TGroup::FGroups);
    c.Field("FDeclared", &TGroup::FDeclared, PersistInstance(pidDeclaredFields));
}
PZW_PERSIST_REGISTER(TSpecialGroup, TGroup, "Test.TSpecialGroup") {
    c.Field("FWeight", &TSpecialGroup::FWeight);
    c.Field("FLoose", &TSpecialGroup::FLoose, PersistList(true, false));
}

// Readings without an attribute of their own: a list by their ancestry, an instance where lists
// need attributes; a list of them.
class TReadings : public TList<double> {
    PZW_PERSIST_CLASS(TReadings)
};
PZW_PERSIST_REGISTER(TReadings, TList<double>, "Test.TReadings") {}
class TSeries : public TObjectList<TReadings> {
    PZW_PERSIST_CLASS(TSeries)
};
PZW_PERSIST_REGISTER(TSeries, TObjectList<TReadings>, "Test.TSeries") {
    c.Attributes(PersistObjectList(true, false));
}

// Lists under class members in every form the list handlings give them: nested groups, compact,
// with marked values, an object list taken as a list of values (written without items), lists of
// texts and numbers, a list of lists, a missing list.
class TAssembly : public TObject {
    PZW_PERSIST_CLASS(TAssembly)
  public:
    std::unique_ptr<TGroupList> FGroups = std::make_unique<TGroupList>();
    std::unique_ptr<TPartList> FCompact = std::make_unique<TPartList>();
    std::unique_ptr<TLabelledPartList> FLabelled = std::make_unique<TLabelledPartList>();
    std::unique_ptr<TPartList> FAsValues = std::make_unique<TPartList>();
    std::unique_ptr<TList<std::string>> FNames = std::make_unique<TList<std::string>>();
    std::unique_ptr<TList<double>> FReadings = std::make_unique<TList<double>>();
    std::unique_ptr<TSeries> FSeries = std::make_unique<TSeries>();
    std::unique_ptr<TPartList> FMissing;
};
PZW_PERSIST_REGISTER(TAssembly, TObject, "Test.TAssembly") {
    c.Field("FGroups", &TAssembly::FGroups);
    c.Field("FCompact", &TAssembly::FCompact, PersistObjectList(true, true));
    c.Field("FLabelled", &TAssembly::FLabelled);
    c.Field("FAsValues", &TAssembly::FAsValues, PersistList(true, false));
    c.Field("FNames", &TAssembly::FNames);
    c.Field("FReadings", &TAssembly::FReadings, PersistList(true, true));
    c.Field("FSeries", &TAssembly::FSeries);
    c.Field("FMissing", &TAssembly::FMissing);
}

// Parts of the kinds given (0 a part, 1 a special part, 2 none) appended to aList.
template <class L>
void AddParts(L& aList, std::initializer_list<int> aKinds) {
    for (const int kind : aKinds) {
        if (kind == 2) {
            aList.Add(nullptr);
            continue;
        }
        auto part = kind == 0 ? std::make_unique<TPart>() : std::make_unique<TSpecialPart>();
        part->FName = "p" + std::to_string(aList.Count());
        part->FCount = static_cast<std::int32_t>(aList.Count());
        aList.Add(std::move(part));
    }
}

TAssembly FilledAssembly() {
    TAssembly a;
    // Groups whose parts change their class from one group to the next, groups of groups of
    // either class below them, an empty group.
    for (int g = 0; g < 4; ++g) {
        auto group = g % 2 == 0 ? std::make_unique<TGroup>() : std::make_unique<TSpecialGroup>();
        group->FName = "g" + std::to_string(g);
        if (g == 0) AddParts(*group->FParts, {0, 0, 1});
        if (g == 1) AddParts(*group->FParts, {1, 2, 1});
        if (g == 2) AddParts(*group->FParts, {0});
        if (g < 3) {
            for (int k = 0; k < 2; ++k) {
                auto inner =
                    (g + k) % 2 == 0 ? std::make_unique<TSpecialGroup>() : std::make_unique<TGroup>();
                inner->FName = group->FName + "." + std::to_string(k);
                AddParts(*inner->FParts, {k, 1 - k});
                auto declared = std::make_unique<TSpecialGroup>();
                AddParts(*declared->FParts, {1, 0});
                inner->FDeclared->Add(std::move(declared));
                group->FGroups->Add(std::move(inner));
            }
        }
        a.FGroups->Add(std::move(group));
    }
    a.FGroups->Add(nullptr);
    AddParts(*a.FCompact, {0, 1, 2, 0});
    AddParts(*a.FLabelled, {1, 0});
    AddParts(*a.FAsValues, {0});
    a.FNames->Add("a");
    a.FNames->Add("b");
    a.FReadings->Add(1.5);
    a.FReadings->Add(std::nan(""));
    for (const double reading : {2.0, 3.0}) {
        auto readings = std::make_unique<TReadings>();
        readings->Add(reading);
        a.FSeries->Add(std::move(readings));
    }
    return a;
}

// The direct writer writes a list under a class member (and the items of its object lists, with
// what it found of the items under the same member before) as the tree holds it: under every
// walk option, under engine options that change how lists are taken, checked and keyed, and with
// an interceptor of the engine's own (nothing kept then); an error is the tree's error.
TEST(PersistWrite, BinaryFormWrittenWithoutTheTreeFollowsEachListUnderAMember) {
    TAssembly assembly = FilledAssembly();
    struct TCase {
        const char* Name;
        std::function<void(TPersist&)> Configure;
    };
    const TCase cases[] = {
        {"plain", {}},
        {"list kinds checked", [](TPersist& e) { e.Options().Diag_ListTypeError = true; }},
        {"loops checked", [](TPersist& e) { e.Options().Diag_InfiniteLoop = true; }},
        {"lists compact by default", [](TPersist& e) { e.Options().AutoList_Compact = true; }},
        {"lists only with attributes", [](TPersist& e) { e.Options().AutoList_RequireAttributes = true; }},
        {"other type and items keys",
         [](TPersist& e) {
             e.Options().NameTypeString = "$type";
             e.Options().NameItemsArray = "$items";
         }},
        {"camel-case keys", [](TPersist& e) { e.Options().NameConversion = pncPascalCase_CamelCase; }},
        {"engine's instance interceptor",
         [](TPersist& e) {
             e.Register_InstanceInterceptor(TSpecialPart::StaticClass(),
                                            InstanceInterceptorClass<TPartNameInterceptor>());
         }},
    };
    for (const TCase& c : cases) {
        for (std::size_t k = 0; k < std::size(cWalkOptions); ++k) {
            SCOPED_TRACE(std::string(c.Name) + ", options " + std::to_string(k));
            TPersist treeEngine;
            if (c.Configure) c.Configure(treeEngine);
            TPersistValue_Object* root = treeEngine.CreateRootObject();
            TBytes tree;
            std::string treeError;
            try {
                TPersist::Object_SaveToPersistObject(assembly, root, cWalkOptions[k]);
                TBinaryWriter::Append(*root, tree);
            } catch (const EPersistenceError& e) {
                treeError = e.what();
            }
            // Twice, the second save with what the first one kept.
            for (int save = 0; save < 2; ++save) {
                TPersist straightEngine;
                if (c.Configure) c.Configure(straightEngine);
                straightEngine.SetNodesInArena(true);
                TBytes straight;
                std::string straightError;
                try {
                    TBinaryObjectWriter::Append(straightEngine, assembly, cWalkOptions[k], straight);
                } catch (const EPersistenceError& e) {
                    straightError = e.what();
                }
                EXPECT_EQ(straightError, treeError);
                if (treeError.empty()) {
                    EXPECT_EQ(straight, tree);
                }
            }
        }
    }
}

// The direct writer's memory grows while it writes the values of an instance (a thread's first
// body starts without memory): long lists of groups and parts, texts of several lengths, in a
// fresh thread; the bytes are the tree's.
TEST(PersistWrite, BinaryFormWrittenWithoutTheTreeGrowsItsMemoryAsItGoes) {
    TAssembly assembly;
    for (int g = 0; g < 40; ++g) {
        auto group = g % 3 == 0 ? std::make_unique<TSpecialGroup>() : std::make_unique<TGroup>();
        group->FName = std::string(static_cast<std::size_t>(g % 7) * 9, 'g');
        for (int p = 0; p < 100; ++p) {
            auto part = p % 4 == 0 ? std::make_unique<TSpecialPart>() : std::make_unique<TPart>();
            part->FName = std::string(static_cast<std::size_t>((g + p) % 11) * 5, 'p');
            part->FCount = g * 100 + p;
            group->FParts->Add(std::move(part));
        }
        assembly.FGroups->Add(std::move(group));
    }
    TPersist treeEngine;
    TPersistValue_Object* root = treeEngine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(assembly, root, cUsual);
    TBytes tree;
    TBinaryWriter::Append(*root, tree);
    ASSERT_GT(tree.size(), std::size_t{4} << 16);  // past the first memory and two growths
    TBytes straight;
    std::thread([&] {
        TPersist straightEngine;
        straightEngine.SetNodesInArena(true);
        TBinaryObjectWriter::Append(straightEngine, assembly, cUsual, straight);
    }).join();
    EXPECT_EQ(straight, tree);
}

TEST(PersistRoundTrip, EveryMemberKindReadsBackEqual) {
    TAllKinds a = FilledAllKinds();
    TPersist engine;
    auto* root = engine.CreateRootObject();
    // The nested part is of a derived class: its type travels with it.
    const auto options =
        MergePersistInstanceOptions(cUsual, TPersistInstanceOptions::Create(pitAlwaysSaveType));
    TPersist::Object_SaveToPersistObject(a, root, options);

    TAllKinds b;
    ASSERT_TRUE(TPersist::Object_LoadFromPersistObject(root, b, options));
    EXPECT_EQ(b.FBool, a.FBool);
    EXPECT_EQ(b.FInt8, a.FInt8);
    EXPECT_EQ(b.FUInt8, a.FUInt8);
    EXPECT_EQ(b.FInt16, a.FInt16);
    EXPECT_EQ(b.FUInt16, a.FUInt16);
    EXPECT_EQ(b.FInt32, a.FInt32);
    EXPECT_EQ(b.FUInt32, a.FUInt32);
    EXPECT_EQ(b.FInt64, a.FInt64);
    EXPECT_EQ(b.FUInt64, a.FUInt64);
    EXPECT_EQ(b.FSingle, a.FSingle);
    EXPECT_EQ(b.FDouble, a.FDouble);
    EXPECT_EQ(b.FExtended, a.FExtended);
    EXPECT_EQ(b.FChar, a.FChar);
    EXPECT_EQ(b.FWideChar, a.FWideChar);
    EXPECT_EQ(b.FText, a.FText);
    EXPECT_EQ(b.FFruit, a.FFruit);
    EXPECT_EQ(b.FFruits, a.FFruits);
    EXPECT_EQ(b.FColor, a.FColor);
    EXPECT_EQ(b.FDate, a.FDate);
    EXPECT_EQ(b.FTime, a.FTime);
    EXPECT_EQ(b.FStamp, a.FStamp);
    EXPECT_EQ(b.FPoint, a.FPoint);
    EXPECT_EQ(b.FStatic, a.FStatic);
    EXPECT_EQ(b.FDynamic, a.FDynamic);
    EXPECT_TRUE(std::signbit(b.FDynamic[2]));
    EXPECT_EQ(b.FPoints, a.FPoints);
    EXPECT_EQ(b.FGuid, a.FGuid);
    ASSERT_NE(b.FPart, nullptr);
    ASSERT_NE(dynamic_cast<TSpecialPart*>(b.FPart.get()), nullptr);
    EXPECT_EQ(static_cast<TSpecialPart&>(*b.FPart).FExtra, 3.5);
    EXPECT_EQ(b.FPart->FName, "head");
    EXPECT_EQ(b.FValues->FItems, a.FValues->FItems);
    ASSERT_EQ(b.FParts->Count(), 2u);
    EXPECT_EQ((*b.FParts)[0]->FName, "rail");
    EXPECT_EQ((*b.FParts)[0]->FCount, 4);
    EXPECT_NE(dynamic_cast<TSpecialPart*>((*b.FParts)[1]), nullptr);
    ASSERT_NE(b.FPicture->Graphic, nullptr);
    EXPECT_EQ(static_cast<TBitmap&>(*b.FPicture->Graphic).Data, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(PersistWrite, ColourIsTextButIntegerIsNumber) {
    THolder h;
    h.FColor = TColor{0x0000FF};  // pure red
    h.FInt = 0x0000FF;
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(h, root, cUsual);
    EXPECT_EQ(Dump(root->Get_Value("FColor")), "\"#FF0000\"");
    EXPECT_EQ(Dump(root->Get_Value("FInt")), "255");
    // A system colour resolves to its RGB value (button face).
    EXPECT_EQ(Dump(engine.FromValue(TColor{static_cast<std::int32_t>(0xFF00000F)}).get()), "\"#F0F0F0\"");
    for (const char* bad : {"#FF00", "#GG0000", "FF00001", "##FF0000"})
        EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
}

TEST(PersistWrite, NonFiniteFloats) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        bool asText;
        const char* dump;
    };
    const Case cases[] = {{std::nan(""), false, "null"}, {inf, false, "null"},
                          {-inf, false, "null"},         {std::nan(""), true, "\"NaN\""},
                          {inf, true, "\"Infinity\""},   {-inf, true, "\"-Infinity\""}};
    for (const auto& c : cases) {
        TPersist engine;
        engine.Options().PersistNanAsString = c.asText;
        engine.Options().PersistInfinityAsString = c.asText;
        EXPECT_EQ(Dump(engine.FromValue(c.value).get()), c.dump) << c.value;
    }
}

TEST(PersistWrite, EnumerationsSetsAndNames) {
    TPersist engine;
    EXPECT_EQ(Dump(engine.FromValue(frBanana).get()), "\"frBanana\"");
    EXPECT_EQ(Dump(engine.FromValue(TSet<TFruit>{}).get()), "\"[]\"");
    engine.Options().PersistSetAsArray = true;
    EXPECT_EQ(Dump(engine.FromValue(TSet<TFruit>{frApple, frBanana}).get()), "[\"frApple\",\"frBanana\"]");
    engine.Options().PersistEnumAsString = false;
    EXPECT_EQ(Dump(engine.FromValue(frCherry).get()), "2");
    EXPECT_EQ(Dump(engine.FromValue(true).get()), "true");
    // A byte array is an array of numbers, not a binary node.
    EXPECT_EQ(Dump(engine.FromValue(std::vector<std::uint8_t>{1, 2}).get()), "[1,2]");
}

// A character is stored as the text of its code: a byte as the code point of the same value.
TEST(PersistRoundTrip, CharactersAreTextOfTheirCode) {
    TPersist engine;
    struct NarrowCase {
        char value;
        const char* text;
    };
    for (const NarrowCase& c :
         {NarrowCase{'x', "x"}, NarrowCase{'\xE4', "\xC3\xA4"}, NarrowCase{'\x80', "\xC2\x80"}}) {
        const TPersistValuePtr node = engine.FromValue(c.value);
        ASSERT_EQ(node->Kind(), TPersistValueKind::String);
        EXPECT_EQ(static_cast<const TPersistValue_String&>(*node).Value(), c.text);
        char back = 0;
        ASSERT_TRUE(engine.TryToValue(node.get(), back)) << c.text;
        EXPECT_EQ(back, c.value);
    }
    for (const char16_t value : {u'x', u'\u00E4', u'\u20AC', u'\uFFFD'}) {
        const TPersistValuePtr node = engine.FromValue(value);
        char16_t back = 0;
        ASSERT_TRUE(engine.TryToValue(node.get(), back));
        EXPECT_EQ(back, value);
    }
    // An unpaired surrogate has no UTF-8 form: it is written as U+FFFD.
    const TPersistValuePtr lone = engine.FromValue(char16_t{0xD800});
    EXPECT_EQ(static_cast<const TPersistValue_String&>(*lone).Value(), "\xEF\xBF\xBD");
    // The text must be exactly one well-formed character.
    TPersistValue_String text(&engine);
    for (const char* bad : {"", "ab", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF0\x9F\x98\x80"}) {
        text.SetValue(bad);
        char16_t back = u'k';
        EXPECT_FALSE(engine.TryToValue(&text, back)) << bad;
        EXPECT_EQ(back, u'k');
    }
}

TEST(PersistWrite, NestedObjectsNullOrLeftOut) {
    THolder h;
    EXPECT_NE(Save(h).find("\"FPart\":null"), std::string::npos);
    const auto excluded = TPersistInstanceOptions::Create(pidFields, pinExcludeNestedInstances,
                                                          picNeverCreate, pitNeverSaveType);
    EXPECT_EQ(Save(h, excluded).find("FPart"), std::string::npos);
    // Nothing at all for pidNone.
    EXPECT_EQ(Save(h, TPersistInstanceOptions::Create(pidNone, pinUnchanged, picUnchanged, pitUnchanged)),
              "{}");
    // The type key comes first when always asked for.
    const auto always =
        MergePersistInstanceOptions(cUsual, TPersistInstanceOptions::Create(pitAlwaysSaveType));
    EXPECT_EQ(Save(h, always).rfind("{\"@Type\":\"Test.THolder\",\"FInt\"", 0), 0u);
}

// Own fields come before the ancestors'; a declared-fields walk stops after the own ones, on
// writing and on reading alike.
TEST(PersistRoundTrip, FieldsOrDeclaredFieldsOnly) {
    struct Case {
        TPersistInstanceData data;
        const char* text;
        bool readsOwn, readsInherited;
    };
    const Case cases[] = {{pidFields, R"({"FExtra":1.5,"FName":"n","FCount":3})", true, true},
                          {pidDeclaredFields, R"({"FExtra":1.5})", true, false},
                          {pidNone, "{}", false, false}};
    TSpecialPart part;
    part.FName = "n";
    part.FCount = 3;
    part.FExtra = 1.5;
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(part, root, cUsual);
    for (const Case& c : cases) {
        const auto options = TPersistInstanceOptions::Create(c.data, pinIncludedNestedInstances,
                                                             picNeverCreate, pitNeverSaveType);
        EXPECT_EQ(Save(part, options), c.text) << c.text;
        TSpecialPart back;
        ASSERT_TRUE(TPersist::Object_LoadFromPersistObject(root, back, options));
        EXPECT_EQ(back.FExtra, c.readsOwn ? 1.5 : 0.0) << c.text;
        EXPECT_EQ(back.FName, c.readsInherited ? "n" : "") << c.text;
        EXPECT_EQ(back.FCount, c.readsInherited ? 3 : 0) << c.text;
    }
}

TEST(PersistWrite, NameConversionAndVerbatimKeys) {
    TPersist engine;
    engine.Options().NameConversion = pncPascalCase_CamelCase;
    THolder h;
    const std::string text = Save(h, cUsual, &engine);
    EXPECT_EQ(text.rfind("{\"fInt\":7,\"fFloat\":7", 0), 0u);
    EXPECT_EQ(TPersist::GetConvertedName("FWidth", pncPascalCase_CamelCase), "fWidth");
    EXPECT_EQ(TPersist::GetConvertedName("width", pncPascalCase_CamelCase), "width");
    EXPECT_EQ(TPersist::GetConvertedName("", pncPascalCase_CamelCase), "");
}

TEST(PersistRead, PlainMemberConversions) {
    struct Case {
        const char* name;
        std::function<void(TPersistValue_Object&)> data;
        std::function<void(TPersist&)> options;
        std::function<void(const THolder&)> check;
    };
    const auto none = [](TPersist&) {};
    const Case cases[] = {
        {"2.9 truncates", [](auto& o) { o.Add_Number("FInt", 2.9); }, none,
         [](auto& h) { EXPECT_EQ(h.FInt, 2); }},
        {"-2.9 truncates", [](auto& o) { o.Add_Number("FInt", -2.9); }, none,
         [](auto& h) { EXPECT_EQ(h.FInt, -2); }},
        {"null integer", [](auto& o) { o.Add_Null("FInt"); }, none, [](auto& h) { EXPECT_EQ(h.FInt, 0); }},
        {"null float", [](auto& o) { o.Add_Null("FFloat"); }, none,
         [](auto& h) { EXPECT_TRUE(std::isnan(h.FFloat)); }},
        {"text integer refused", [](auto& o) { o.Add_String("FInt", "12"); }, none,
         [](auto& h) { EXPECT_EQ(h.FInt, 7); }},
        {"text integer untyped", [](auto& o) { o.Add_String("FInt", "12.7"); },
         [](TPersist& p) { p.Options().AllowLoadFromUntyped = true; },
         [](auto& h) { EXPECT_EQ(h.FInt, 12); }},
        {"bad text untyped", [](auto& o) { o.Add_String("FInt", "abc"); },
         [](TPersist& p) { p.Options().AllowLoadFromUntyped = true; }, [](auto& h) { EXPECT_EQ(h.FInt, 7); }},
        {"-Infinity", [](auto& o) { o.Add_String("FFloat", "-Infinity"); },
         [](TPersist& p) { p.Options().PersistInfinityAsString = true; },
         [](auto& h) { EXPECT_EQ(h.FFloat, -std::numeric_limits<double>::infinity()); }},
        {"number is no text", [](auto& o) { o.Add_Number("FText", 5); }, none,
         [](auto& h) { EXPECT_EQ(h.FText, "keep"); }},
        {"enum by name any case", [](auto& o) { o.Add_String("FFruit", "FRAPPLE"); }, none,
         [](auto& h) { EXPECT_EQ(h.FFruit, frApple); }},
        {"enum ordinal in range", [](auto& o) { o.Add_Number("FFruit", 2); }, none,
         [](auto& h) { EXPECT_EQ(h.FFruit, frCherry); }},
        {"enum ordinal 99 fails", [](auto& o) { o.Add_Number("FFruit", 99); }, none,
         [](auto& h) { EXPECT_EQ(h.FFruit, frBanana); }},
        {"enum unknown name fails", [](auto& o) { o.Add_String("FFruit", "frDurian"); }, none,
         [](auto& h) { EXPECT_EQ(h.FFruit, frBanana); }},
        {"set without brackets", [](auto& o) { o.Add_String("FFruits", "frApple,frBanana"); }, none,
         [](auto& h) {
             EXPECT_EQ(h.FFruits, (TSet<TFruit>{frApple, frBanana}));
         }},
        {"set blank after comma dropped", [](auto& o) { o.Add_String("FFruits", "[frApple, frBanana]"); },
         none, [](auto& h) { EXPECT_EQ(h.FFruits, (TSet<TFruit>{frApple})); }},
        {"empty set text", [](auto& o) { o.Add_String("FFruits", ""); }, none,
         [](auto& h) { EXPECT_TRUE(h.FFruits.Empty()); }},
        {"colour text", [](auto& o) { o.Add_String("FColor", "#FF0000"); }, none,
         [](auto& h) { EXPECT_EQ(h.FColor.Value, 0xFF); }},
        {"colour digits", [](auto& o) { o.Add_String("FColor", "0000FF"); }, none,
         [](auto& h) { EXPECT_EQ(h.FColor.Value, 0xFF0000); }},
        {"record replaced whole", [](auto& o) { o.Add_Object("FPoint")->Add_Number("X", 5); }, none,
         [](auto& h) {
             EXPECT_EQ(h.FPoint, (TPoint2{5, 0, 0}));
         }},
        {"unknown keys ignored", [](auto& o) { o.Add_Number("Nope", 1); }, none,
         [](auto& h) { EXPECT_EQ(h.FInt, 7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPersist engine;
        c.options(engine);
        auto* root = engine.CreateRootObject();
        c.data(*root);
        THolder h;
        ASSERT_TRUE(TPersist::Object_LoadFromPersistObject(root, h, cUsual));
        c.check(h);
    }
}

// A number beyond the largest float (3.4028234663852886e38) is no float: the conversion fails and
// the member keeps its value (it became infinity), and with the number diagnostics on the engine
// raises; what rounds to the largest float (below 3.4028235677973366e38) is the largest.
TEST(PersistRead, AFloatBeyondItsRangeIsRefused) {
    const TPersistType& single = TPersistTypeOf<float>::Get();
    TPersist engine;
    auto* root = engine.CreateRootObject();
    root->Add_Number("over", 1e39);
    root->Add_Number("under", -3.4028236e38);
    root->Add_Number("rounds", 3.40282346638529e+38);
    for (const char* key : {"over", "under"}) {
        SCOPED_TRACE(key);
        float value = 1.5f;
        EXPECT_FALSE(engine.TryToValue(root->Get_Value(key), single, nullptr, &value));
        EXPECT_EQ(value, 1.5f);
    }
    float value = 1.5f;
    EXPECT_TRUE(engine.TryToValue(root->Get_Value("rounds"), single, nullptr, &value));
    EXPECT_EQ(value, 3.4028234663852886e38f);
    engine.Options().Diag_NumberConvertError = true;
    EXPECT_THROW(engine.TryToValue(root->Get_Value("over"), single, nullptr, &value), EConvertError);
}

// An engine reads record after record of two types, one inside the other, each by its own
// fields, in whichever order the pairs come.
TEST(PersistRead, RecordsOfSeveralTypesInTurn) {
    TPersist engine;
    const auto fillPoint = [](TPersistValue_Object* aNode, double aX, double aY, int aTag) {
        aNode->Add_Number("X", aX);
        aNode->Add_Number("Y", aY);
        aNode->Add_Number("Tag", aTag);
        return aNode;
    };
    const auto point = [&](double aX, double aY, int aTag) {
        return fillPoint(engine.CreateRootObject(), aX, aY, aTag);
    };
    const auto measure = [&](double aAmount, TPoint2 aWhere, bool aWhereFirst) {
        auto* node = engine.CreateRootObject();
        if (aWhereFirst) fillPoint(node->Add_Object("Where"), aWhere.X, aWhere.Y, aWhere.Tag);
        node->Add_Number("Amount", aAmount);
        if (!aWhereFirst) fillPoint(node->Add_Object("Where"), aWhere.X, aWhere.Y, aWhere.Tag);
        return node;
    };
    TMeasure m;
    ASSERT_TRUE(engine.TryToValue(measure(2.5, {1, 2, 3}, false), m));
    EXPECT_EQ(m.Amount, 2.5);
    EXPECT_EQ(m.Where, (TPoint2{1, 2, 3}));
    TPoint2 p;
    ASSERT_TRUE(engine.TryToValue(point(4, 5, 6), p));
    EXPECT_EQ(p, (TPoint2{4, 5, 6}));
    ASSERT_TRUE(engine.TryToValue(measure(7.5, {8, 9, 10}, true), m));
    EXPECT_EQ(m.Amount, 7.5);
    EXPECT_EQ(m.Where, (TPoint2{8, 9, 10}));
}

TEST(PersistRead, SetMemberBeyondThirtyTwoIsDropped) {
    enum TWide { w0, w40 = 40 };
    TPersistType wideEnum = MakeEnumType<TWide>("Test.TWide", std::vector<std::string>(41, "x"));
    wideEnum.EnumNames[0] = "w0";
    wideEnum.EnumNames[40] = "w40";
    const TPersistType setType =
        persist_detail::MakeOrdinalType<std::uint64_t>(TTypeKind::Set, "TWideSet", "Test.TWideSet");
    TPersistType wideSet = setType;
    wideSet.ElementType = &wideEnum;
    TPersist engine;
    auto* root = engine.CreateRootObject();
    root->Add_String("s", "[w0,w40]");
    std::uint64_t bits = 0;
    ASSERT_TRUE(engine.TryToValue(root->Get_Value("s"), wideSet, nullptr, &bits));
    EXPECT_EQ(bits, 1u);
    engine.Options().Diag_EnumConvertError = true;
    try {
        engine.TryToValue(root->Get_Value("s"), wideSet, nullptr, &bits);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(),
                     "TPersist.ToSetInternal: Value 40 for TWideSet is >= 32, not supported in sets");
    }
}

TEST(PersistRead, NestedObjectCreationFollowsOptions) {
    TPersist engine;
    auto* root = engine.CreateRootObject();
    root->Add_Object("FPart")->Add_String("FName", "lid");
    {
        // The member's attribute asks for creation.
        THolder h;
        TPersist::Object_LoadFromPersistObject(root, h, cUsual);
        ASSERT_NE(h.FPart, nullptr);
        EXPECT_EQ(h.FPart->FName, "lid");
    }
    {
        // Without it a nil member stays nil and its data are ignored.
        TChain k;
        auto* r2 = engine.CreateRootObject();
        r2->Add_Object("FNext")->Add_Object("FNext");
        TPersist::Object_LoadFromPersistObject(r2, k, cUsual);
        EXPECT_EQ(k.FNext, nullptr);
    }
}

TEST(PersistRead, StoredTypeNameChoosesOnlyFittingRegisteredClasses) {
    struct Case {
        const char* type;
        const char* expectClass;  // null: member stays nil
    };
    const Case cases[] = {
        {"Test.TSpecialPart", "Test.TSpecialPart"},
        {"Test.TGone", "Test.TPart"},  // unknown: the declared class
        {"", "Test.TPart"},
        {"Test.TIntruder", nullptr},  // registered but no part: refused
        {"Test.THolder", nullptr},
        {"System.TObject", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TPersist engine;
        auto* root = engine.CreateRootObject();
        auto* part = root->Add_Object("FPart");
        part->Add_String("@Type", c.type);
        part->Add_Number("FPayload", 666);
        THolder h;
        TPersist::Object_LoadFromPersistObject(root, h, cUsual);
        if (!c.expectClass) {
            EXPECT_EQ(h.FPart, nullptr);
        } else {
            ASSERT_NE(h.FPart, nullptr);
            EXPECT_EQ(h.FPart->ClassType().QualifiedName(), c.expectClass);
        }
    }
}

TEST(PersistRead, TypeMappingFindsRenamedClass) {
    TPersist engine;
    engine.Register_TypeMapping("Old.TSpecial", "Test.TSpecialPart");
    engine.Register_TypeMapping("Test.TPART", "test.tpart");  // same ignoring case: ignored
    EXPECT_EQ(engine.GetMappedTypeName("Test.TPART"), "Test.TPART");
    auto* root = engine.CreateRootObject();
    root->Add_Object("FPart")->Add_String("@Type", "Old.TSpecial");
    THolder h;
    TPersist::Object_LoadFromPersistObject(root, h, cUsual);
    ASSERT_NE(h.FPart, nullptr);
    EXPECT_EQ(h.FPart->ClassType().Name(), "TSpecialPart");
}

namespace {

// Reads every point as (-1, -1, -1); writes nothing of it.
class TPointMarkInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const void*, const TPersistType&, const TPersistMember*) override {
        return Persist().FromNull();
    }
    void ToRecord(const TPersistValue*, const TPersistType&, const TPersistMember*, void* aTarget) override {
        *static_cast<TPoint2*>(aTarget) = {-1, -1, -1};
    }
};

// Reads every part as named "intercepted".
class TPartMarkInterceptor : public TInstanceInterceptor {
  public:
    using TInstanceInterceptor::TInstanceInterceptor;
    void Persist_InstanceValues(TPersistValue_Object&, const std::string*, TObject&, const TPersistMember*,
                                const TPersistInstanceOptions&) override {}
    void Load_InstanceValues(TPersistValue_Object&, const std::string*, TObject& aInstance,
                             const TPersistMember*, const TPersistInstanceOptions&) override {
        static_cast<TPart&>(aInstance).FName = "intercepted";
    }
};

}  // namespace

// Read by the next test only, so that its first load is the first of the class.
class TRegistryProbe : public TObject {
    PZW_PERSIST_CLASS(TRegistryProbe)
  public:
    TPoint2 FPoint;
    std::unique_ptr<TPart> FPart;
};
PZW_PERSIST_REGISTER(TRegistryProbe, TObject, "Test.TRegistryProbe") {
    c.Field("FPoint", &TRegistryProbe::FPoint);
    c.Field("FPart", &TRegistryProbe::FPart, PersistInstance(picCreateIfNil));
}

// What one load found in the registries must not outlive a change of them, nor pass from an
// engine with registrations of its own to one without: the cases run in order, each with a new
// engine, on one thread.
TEST(PersistRead, RegistrationsAfterALoadCountOnTheNextLoad) {
    struct Case {
        const char* name;
        std::function<void()> global;  // before the load
        std::function<void(TPersist&)> own;
        std::function<void()> undo;  // after the load
        TPoint2 point;
        const char* partClass;
        const char* partName;
    };
    const auto nothing = [] {};
    const auto noOwn = [](TPersist&) {};
    const TPoint2 stored{5, 6, 7};
    const TPoint2 marked{-1, -1, -1};
    const Case cases[] = {
        {"global record interceptor",
         [] {
             TPersist::Register_Global_RecordInterceptor(TypeOf<TPoint2>(),
                                                         RecordInterceptorClass<TPointMarkInterceptor>());
         },
         noOwn, [] { TPersist::Unregister_Global_RecordInterceptor(TypeOf<TPoint2>()); }, marked,
         "Test.TPart", "lid"},
        {"global record interceptor gone", nothing, noOwn, nothing, stored, "Test.TPart", "lid"},
        {"plain", nothing, noOwn, nothing, stored, "Test.TPart", "lid"},
        {"engine record interceptor", nothing,
         [](TPersist& p) {
             p.Register_RecordInterceptor(TypeOf<TPoint2>(), RecordInterceptorClass<TPointMarkInterceptor>());
         },
         nothing, marked, "Test.TPart", "lid"},
        {"next engine without it", nothing, noOwn, nothing, stored, "Test.TPart", "lid"},
        {"global instance interceptor",
         [] {
             TPersist::Register_Global_InstanceInterceptor(TPart::StaticClass(),
                                                           InstanceInterceptorClass<TPartMarkInterceptor>());
         },
         noOwn, [] { TPersist::Unregister_Global_InstanceInterceptor(TPart::StaticClass()); }, stored,
         "Test.TPart", "intercepted"},
        {"global instance interceptor gone", nothing, noOwn, nothing, stored, "Test.TPart", "lid"},
        {"engine instance interceptor", nothing,
         [](TPersist& p) {
             p.Register_InstanceInterceptor(TPart::StaticClass(),
                                            InstanceInterceptorClass<TPartMarkInterceptor>());
         },
         nothing, stored, "Test.TPart", "intercepted"},
        {"next engine without it", nothing, noOwn, nothing, stored, "Test.TPart", "lid"},
        {"engine type mapping", nothing,
         [](TPersist& p) { p.Register_TypeMapping("Old.TSpecial", "Test.TSpecialPart"); }, nothing, stored,
         "Test.TSpecialPart", "lid"},
        {"next engine without it", nothing, noOwn, nothing, stored, "Test.TPart", "lid"},
        {"global type mapping",
         [] { TPersist::Register_Global_TypeMapping("Old.TSpecial", "Test.TSpecialPart"); }, noOwn,
         [] { TPersist::Unregister_Global_TypeMapping("Old.TSpecial"); }, stored, "Test.TSpecialPart", "lid"},
        {"global type mapping gone", nothing, noOwn, nothing, stored, "Test.TPart", "lid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.global();
        TPersist engine;
        c.own(engine);
        auto* root = engine.CreateRootObject();
        auto* point = root->Add_Object("FPoint");
        point->Add_Number("X", 5);
        point->Add_Number("Y", 6);
        point->Add_Number("Tag", 7);
        auto* part = root->Add_Object("FPart");
        part->Add_String("FName", "lid");
        part->Add_String("@Type", "Old.TSpecial");
        TRegistryProbe h;
        TPersist::Object_LoadFromPersistObject(root, h, cUsual);
        c.undo();
        EXPECT_EQ(h.FPoint, c.point);
        ASSERT_NE(h.FPart, nullptr);
        EXPECT_EQ(h.FPart->ClassType().QualifiedName(), c.partClass);
        EXPECT_EQ(h.FPart->FName, c.partName);
    }
}

// An engine keeps the class it found a stored type name as last; a registration between two
// loads of that engine counts on the second. The cases run in order on one engine.
TEST(PersistRead, OneEngineFindsTypeNamesAnewAfterARegistration) {
    struct Case {
        const char* name;
        std::function<void(TPersist&)> before;
        const char* partClass;
    };
    const Case cases[] = {
        {"global type mapping",
         [](TPersist&) { TPersist::Register_Global_TypeMapping("Old.TSpecial", "Test.TSpecialPart"); },
         "Test.TSpecialPart"},
        {"global type mapping gone",
         [](TPersist&) { TPersist::Unregister_Global_TypeMapping("Old.TSpecial"); }, "Test.TPart"},
        {"engine type mapping",
         [](TPersist& p) { p.Register_TypeMapping("Old.TSpecial", "Test.TSpecialPart"); },
         "Test.TSpecialPart"},
        {"engine type mapping gone", [](TPersist& p) { p.Unregister_TypeMapping("Old.TSpecial"); },
         "Test.TPart"},
    };
    TPersist engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(engine);
        auto* root = engine.CreateRootObject();
        auto* part = root->Add_Object("FPart");
        part->Add_String("FName", "lid");
        part->Add_String("@Type", "Old.TSpecial");
        THolder h;
        TPersist::Object_LoadFromPersistObject(root, h, cUsual);
        ASSERT_NE(h.FPart, nullptr);
        EXPECT_EQ(h.FPart->ClassType().QualifiedName(), c.partClass);
        EXPECT_EQ(h.FPart->FName, "lid");
    }
}

// One thread reads the same class under each name conversion and instance-data option, and
// again, in turn; a tree written under one name conversion has no keys for the other.
TEST(PersistRoundTrip, SameClassUnderSeveralOptionSetsInTurn) {
    struct Case {
        TPersistNameConversion conversion;
        TPersistInstanceData data;
        double extra;
        const char* name;
        std::int32_t count;
    };
    const Case cases[] = {{pncNone, pidFields, 1.5, "n", 3},
                          {pncPascalCase_CamelCase, pidFields, 1.5, "n", 3},
                          {pncNone, pidDeclaredFields, 1.5, "", 0},
                          {pncPascalCase_CamelCase, pidDeclaredFields, 1.5, "", 0}};
    TSpecialPart part;
    part.FName = "n";
    part.FCount = 3;
    part.FExtra = 1.5;
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(round) + " " + std::to_string(c.conversion) + " " +
                         std::to_string(c.data));
            const auto options = TPersistInstanceOptions::Create(c.data, pinIncludedNestedInstances,
                                                                 picNeverCreate, pitNeverSaveType);
            TPersist writer;
            writer.Options().NameConversion = c.conversion;
            auto* root = writer.CreateRootObject();
            TPersist::Object_SaveToPersistObject(part, root, cUsual);
            TSpecialPart back;
            ASSERT_TRUE(TPersist::Object_LoadFromPersistObject(root, back, options));
            EXPECT_EQ(back.FExtra, c.extra);
            EXPECT_EQ(back.FName, c.name);
            EXPECT_EQ(back.FCount, c.count);
            TSpecialPart other;
            writer.Options().NameConversion = c.conversion == pncNone ? pncPascalCase_CamelCase : pncNone;
            ASSERT_TRUE(TPersist::Object_LoadFromPersistObject(root, other, options));
            EXPECT_EQ(other.FExtra, 0.0);
            EXPECT_EQ(other.FName, "");
            EXPECT_EQ(other.FCount, 0);
        }
}

// Names of enumerations read in any order and case: the first name alike counts.
TEST(PersistRead, EnumerationNamesInAnyOrderAndCase) {
    struct Case {
        const char* text;
        TFruit fruit;
    };
    const Case members[] = {{"frCherry", frCherry}, {"frApple", frApple}, {"FRCHERRY", frCherry},
                            {"frBanana", frBanana}, {"FRAPPLE", frApple}, {"frbanana", frBanana}};
    for (const Case& c : members) {
        SCOPED_TRACE(c.text);
        TPersist engine;
        auto* root = engine.CreateRootObject();
        root->Add_String("FFruit", c.text);
        THolder h;
        h.FFruit = static_cast<TFruit>(-1);
        TPersist::Object_LoadFromPersistObject(root, h, cUsual);
        EXPECT_EQ(h.FFruit, c.fruit);
    }
    enum TShade { shRed, shRED, shred, shBlue };
    const TPersistType shades = MakeEnumType<TShade>("Test.TShade", {"Red", "RED", "red", "Blue"});
    const std::pair<const char*, int> texts[] = {
        {"red", 0}, {"RED", 0}, {"rEd", 0}, {"bLuE", 3}, {"Green", -1}};
    for (const auto& [text, ordinal] : texts) {
        SCOPED_TRACE(text);
        TPersist engine;
        TPersistValue_String node(&engine);
        node.SetValue(text);
        TShade v = shBlue;
        EXPECT_EQ(engine.TryToValue(&node, shades, nullptr, &v), ordinal >= 0);
        EXPECT_EQ(static_cast<int>(v), ordinal >= 0 ? ordinal : static_cast<int>(shBlue));
    }
}

TEST(PersistRead, DeepNestingIsRefused) {
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersistValue_Object* node = root;
    for (int i = 0; i < 1000; ++i) node = node->Add_Object("FNext");
    TChain chain;
    const auto createIfNil =
        MergePersistInstanceOptions(cUsual, TPersistInstanceOptions::Create(picCreateIfNil));
    EXPECT_THROW(TPersist::Object_LoadFromPersistObject(root, chain, createIfNil), ENestingTooDeep);

    // A modest depth reads fine.
    TPersist small;
    auto* r2 = small.CreateRootObject();
    node = r2;
    for (int i = 0; i < 20; ++i) node = node->Add_Object("FNext");
    TChain c2;
    TPersist::Object_LoadFromPersistObject(r2, c2, createIfNil);
    int depth = 0;
    for (const TChain* c = &c2; c->FNext; c = c->FNext.get()) ++depth;
    EXPECT_EQ(depth, 20);
}

TEST(PersistRead, ArraysTakeTheirLengthFromTheNodes) {
    TPersist engine;
    auto* arr = engine.CreateRootArray();
    for (int i = 0; i < 5; ++i) arr->Add_Number(i);
    arr->Add_String("x");
    std::vector<std::int32_t> dyn{9, 9};
    ASSERT_TRUE(engine.TryToValue(arr, dyn));
    EXPECT_EQ(dyn, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 0}));
    std::array<std::int32_t, 3> fixed{7, 7, 7};
    ASSERT_TRUE(engine.TryToValue(arr, fixed));
    EXPECT_EQ(fixed, (std::array<std::int32_t, 3>{0, 1, 2}));
    auto* shortArr = engine.CreateRootArray();
    shortArr->Add_Number(5);
    ASSERT_TRUE(engine.TryToValue(shortArr, fixed));
    EXPECT_EQ(fixed, (std::array<std::int32_t, 3>{5, 0, 0}));
}

TEST(PersistValueConversions, TypedGettersThroughTheEngine) {
    TPersist engine;
    auto* root = engine.CreateRootObject();
    root->AddValue("guid", StringToGUID("{F2F6FB00-B470-4BBE-BE50-F772277E31D6}"));
    root->AddValue("n", 42);
    root->AddValue("fruit", frCherry);
    EXPECT_EQ(GUIDToString(root->GetValueOrDefault<TGUID>("guid")), "{F2F6FB00-B470-4BBE-BE50-F772277E31D6}");
    EXPECT_EQ(root->GetValueOrDefault<std::int32_t>("n"), 42);
    EXPECT_EQ(root->GetValueOrDefault<TFruit>("fruit"), frCherry);
    EXPECT_EQ(root->GetValueOrDefault<std::int32_t>("absent"), 0);
    EXPECT_EQ(root->GetValueOrDefault<std::string>("absent"), "");
    EXPECT_EQ(root->GetValueOrDefault<std::int32_t>("absent", 5), 5);
    std::string s = "x";
    EXPECT_TRUE(root->GetValue("n", s));  // present, but a number is no text
    EXPECT_EQ(s, "");
    EXPECT_EQ(root->GetAllValues<std::int32_t>().size(), 1u);
    // The zero GUID is written as null and read back as zero.
    root->AddValue("empty", TGUID{});
    EXPECT_EQ(Dump(root->Get_Value("empty")), "null");
    EXPECT_TRUE(root->GetValueOrDefault<TGUID>("empty").IsEmpty());
    root->Add_String("bad", "F2F6FB00");
    EXPECT_THROW(root->GetValueOrDefault<TGUID>("bad"), EConvertError);
}

}  // namespace pzw::persist_test
