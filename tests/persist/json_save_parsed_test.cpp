// Writing parsed JSON objects and turning value trees into parsed objects.
#include <gtest/gtest.h>

#include <optional>

#include "persist/json_backends.h"
#include "persist/persist.h"
#include "storage_temp_dir.h"

namespace pzw::json_save_test {

class TPoint : public TObject {
    PZW_PERSIST_CLASS(TPoint)
  public:
    std::string FName;
    double FX = 0;
};
// Binds each stored name to a member. Only members listed here take part in the round trip below.
PZW_PERSIST_REGISTER(TPoint, TObject, "JsonSaveTest.TPoint") {
    c.Field("FName", &TPoint::FName);
    c.Field("FX", &TPoint::FX);
}

namespace {

constexpr TPersistSaveOptions cCompact{pscUncompressed, psoCompact};
constexpr TPersistSaveOptions cPretty{pscUncompressed, psoPrettyPrint};
constexpr TPersistSaveOptions cPacked{pscCompressed, psoCompact};

// A failed load is reported by a non-fatal EXPECT, and the caller goes on with a default
// TJsonValue, so later checks of the same test can fail as a consequence.
TJsonValue Parse(std::string_view aText) {
    std::optional<TJsonValue> parsed;
    EXPECT_TRUE(TPersist_Json::Json_LoadFromString(aText, parsed)) << aText;
    return parsed.value_or(TJsonValue{});
}

TEST(JsonSaveParsed, PrintsPairsInStoredOrder) {
    // The names are in no sorted order, so getting the same text back shows that saving leaves the
    // pairs where the parser put them.
    const std::string text = R"({"b10":1,"a":[true,false,null,"x\"y"],"B2":{},"n":-0.5,"e":[]})";
    const TJsonValue parsed = Parse(text);
    EXPECT_EQ(TPersist_Json::Json_SaveToString(&parsed, cCompact), text);
    EXPECT_EQ(TPersist_Json_Dws::Json_SaveToString(&parsed, cCompact), text);
    const TJsonValue nested = Parse(R"({"a":[1,{"b":null}],"c":{}})");
    // Each level indents by two spaces and lines end in CRLF. An empty object stays on one line as
    // {}, and no line break follows the last brace.
    EXPECT_EQ(
        TPersist_Json::Json_SaveToString(&nested, cPretty),
        "{\r\n  \"a\" : [\r\n    1,\r\n    {\r\n      \"b\" : null\r\n    }\r\n  ],\r\n  \"c\" : {}\r\n}");
    EXPECT_EQ(TPersist_Json::Json_SaveToString(nullptr, cCompact), "");
    // An output value cast from 2 must be refused, not treated as one of the two layouts used
    // above.
    const TPersistSaveOptions badText{pscUncompressed, static_cast<TPersistSaveOutput>(2)};
    EXPECT_THROW(TPersist_Json::Json_SaveToString(&parsed, badText), std::invalid_argument);
}

TEST(JsonSaveParsed, ValueTreeToParsedObjectAndBack) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    root->Add_Number("item10", 1);
    root->Add_Boolean("Item2", true);
    root->Add_Binary("item1", TBytes{1, 2, 3});
    TPersistValue_Array* list = root->Add_Array("list");
    list->Add_Null();
    list->Add_String("s");
    list->Add_Object()->Add_Number("k", 2.5);
    // This mark on the root makes the save sort its keys, ignoring case and comparing digits as
    // numbers: item1, Item2, item10. A plain byte comparison would put Item2 first and item10
    // directly after item1.
    root->Meta_Add(cMetaSortObjectKeys, "");

    TJsonValue target;
    TPersist_Json::PersistObject_SaveToJsonObject(root, &target);
    ASSERT_TRUE(target.IsObject());
    EXPECT_EQ(target.Names, (std::vector<std::string>{"item1", "Item2", "item10", "list"}));
    // Binary nodes become text with a data prefix and Base64: the bytes 1, 2, 3 split into the
    // 6-bit groups 0, 16, 8, 3, which are A, Q, I, D.
    EXPECT_EQ(target.Elements[0].Text, "data:;base64,AQID");
    EXPECT_EQ(TPersist_Json::Json_SaveToString(&target, cCompact),
              R"({"item1":"data:;base64,AQID","Item2":true,"item10":1,"list":[null,"s",{"k":2.5}]})");

    // Back into a value tree: the binary text becomes a binary node again.
    TPersist reader;
    TPersistValue_Object* loaded = reader.CreateRootObject();
    TPersist_Json::PersistObject_LoadFromJsonObject(target, loaded);
    EXPECT_EQ(loaded->Get_Binary("item1")->Value(), (TBytes{1, 2, 3}));
    EXPECT_EQ(loaded->Get_Array("list")->Count(), 3);

    TJsonValue array;
    TPersist_Json::PersistArray_SaveToJsonArray(list, &array);
    EXPECT_EQ(array.Kind, TJsonKind::jkArray);
    EXPECT_EQ(array.Elements.size(), 3u);
    EXPECT_EQ(TPersist_Json::CreateJsonBoolean(false).Kind, TJsonKind::jkFalse);
}

TEST(JsonSaveParsed, ObjectIntoParsedObject) {
    TPoint point;
    point.FName = "P1";
    point.FX = 12.5;
    TJsonValue target;
    TPersist_Json::Object_SaveToJsonObject(
        point, &target, TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault));
    // Starts with an empty name and FX 0, so the values checked below can only come from the load.
    TPoint back;
    ASSERT_TRUE(TPersist_Json::Object_LoadFromJsonObject(
        target, back, TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault)));
    EXPECT_EQ(back.FName, "P1");
    EXPECT_EQ(back.FX, 12.5);
}

class JsonSaveParsedFiles : public TStorageTempDirTest {};

TEST_F(JsonSaveParsedFiles, StreamAndFileRoundTrip) {
    const TJsonValue parsed = Parse(R"({"z":"\u00fc","a":[1,2]})");
    for (const TPersistSaveOptions options : {cCompact, cPretty, cPacked}) {
        TPersistMemoryStream stream;
        TPersist_Json::Json_SaveToStream(&parsed, &stream, options);
        stream.SetPosition(0);
        // The check must leave the position at 0, because the load below reads the same stream
        // without another rewind.
        EXPECT_EQ(TPersist_Json::IsCompressed(&stream, true), options.Compression == pscCompressed);
        EXPECT_EQ(stream.GetPosition(), 0u);
        std::optional<TJsonValue> back;
        ASSERT_TRUE(TPersist_Json::Json_LoadFromStream(&stream, back));
        EXPECT_EQ(TPersist_Json::Json_SaveToString(&*back, cCompact), R"({"z":"ü","a":[1,2]})");
    }
    // Neither folder exists yet, so the save has to create both.
    const auto file = fDir / "missing" / "folder" / "cat.json";
    TPersist_Json::Json_SaveToFile(&parsed, file, cPacked);
    std::optional<TJsonValue> back;
    ASSERT_TRUE(TPersist_Json_Dws::Json_LoadFromFile(file, back));
    EXPECT_EQ(back->Names, parsed.Names);
    // A null value is refused here, whereas Json_SaveToString returns an empty text for it.
    EXPECT_THROW(TPersist_Json::Json_SaveToFile(nullptr, file, cPacked), std::invalid_argument);
    EXPECT_TRUE(TPersist_Json::Json_LoadFromFile(file, back));  // the refused save kept the file
}

}  // namespace
}  // namespace pzw::json_save_test
