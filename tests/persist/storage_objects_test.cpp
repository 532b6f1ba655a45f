// Saving and loading objects through the entry points of the backends.
#include <gtest/gtest.h>

#include <filesystem>

#include "persist/binary_backend.h"
#include "persist/json_backends.h"
#include "persist/persist.h"
#include "storage_temp_dir.h"

namespace pzw::storage_test {

namespace fs = std::filesystem;

// Covers a string, an integer, a double and a list of doubles. The defaults of the numbers differ
// from the sample, so a field that was not loaded is noticed.
class TProbe : public TObject {
    PZW_PERSIST_CLASS(TProbe)
  public:
    std::string FName;
    std::int32_t FCount = 0;
    double FRatio = 0;
    std::vector<double> FValues;
};
// The strings given here are the stored names: the JSON test looks for the key "FName" in the
// text.
PZW_PERSIST_REGISTER(TProbe, TObject, "StorageTest.TProbe") {
    c.Field("FName", &TProbe::FName);
    c.Field("FCount", &TProbe::FCount);
    c.Field("FRatio", &TProbe::FRatio);
    c.Field("FValues", &TProbe::FValues);
}

namespace {

const TPersistInstanceOptions cOptions = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);
// Compact output matters to the JSON test, which searches for key and value with no space around
// the colon.
constexpr TPersistSaveOptions cPlain{pscUncompressed, psoCompact};
constexpr TPersistSaveOptions cPacked{pscCompressed, psoCompact};

// The values are picked to be easy to lose: a two-byte UTF-8 character, 0.1, which has no exact
// binary form and needs enough digits in text, and -1e20, which exceeds a 64-bit integer.
TProbe Sample() {
    TProbe probe;
    probe.FName = "St\xC3\xBCtze";
    probe.FCount = 3;
    probe.FRatio = 0.1;
    probe.FValues = {1, 2.5, -1e20};
    return probe;
}

// A probe whose fields differ from the sample everywhere, to see what a load changed.
TProbe Untouched() {
    TProbe probe;
    probe.FName = "old";
    probe.FCount = -7;
    probe.FRatio = 9;
    probe.FValues = {42};
    return probe;
}

// Doubles are compared exactly, without tolerance, because a round trip has to give back the same
// value.
void ExpectSample(const TProbe& aProbe) {
    EXPECT_EQ(aProbe.FName, "St\xC3\xBCtze");
    EXPECT_EQ(aProbe.FCount, 3);
    EXPECT_EQ(aProbe.FRatio, 0.1);
    EXPECT_EQ(aProbe.FValues, (std::vector<double>{1, 2.5, -1e20}));
}

// Repeats values set in Untouched(), so the two have to be changed together.
void ExpectUntouched(const TProbe& aProbe) {
    EXPECT_EQ(aProbe.FName, "old");
    EXPECT_EQ(aProbe.FCount, -7);
    EXPECT_EQ(aProbe.FValues, std::vector<double>{42});
}

TEST(StorageObjects, BytesInBothFormsAndBase64) {
    TProbe source = Sample();
    for (const TPersistSaveOptions options : {cPlain, cPacked}) {
        const TBytes bytes = TPersist_Binary::Object_SaveToBytes(source, cOptions, options);
        // Guards the next check, which would read past the end of a shorter result.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 4),
                  options.Compression == pscCompressed
                      ? TBytes(cBinaryHeaderCompressed.begin(), cBinaryHeaderCompressed.end())
                      : TBytes(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end()));
        TProbe target;
        ASSERT_TRUE(TPersist_Binary::Object_LoadFromBytes(bytes, target, cOptions));
        ExpectSample(target);

        const std::string text = TPersist_Binary::Object_SaveToBase64String(source, cOptions, options);
        EXPECT_EQ(text.find("data:"), std::string::npos);
        TProbe fromText;
        // Saving gives bare Base64, while loading also accepts a data URI prefix in front of it.
        ASSERT_TRUE(TPersist_Binary::Object_LoadFromBase64String("data:;base64," + text, fromText, cOptions));
        ExpectSample(fromText);
    }
}

TEST(StorageObjects, JsonStringsOfBothBackends) {
    TProbe source = Sample();
    const std::string text = TPersist_Json::Object_SaveToJsonString(source, cOptions, cPlain);
    EXPECT_NE(text.find("\"FName\":\"St\xC3\xBCtze\""), std::string::npos) << text;
    // Both readers get the same text, written by TPersist_Json, so this also shows that the
    // backends agree on the format.
    for (const bool dws : {false, true}) {
        TProbe target;
        ASSERT_TRUE(dws ? TPersist_Json_Dws::Object_LoadFromJsonString(text, target, cOptions)
                        : TPersist_Json::Object_LoadFromJsonString(text, target, cOptions));
        ExpectSample(target);
    }
    TProbe target = Untouched();
    // The same truncated text makes one backend return false and the other throw. Callers that
    // switch backends have to handle both.
    EXPECT_FALSE(TPersist_Json::Object_LoadFromJsonString("{\"FName\":", target, cOptions));
    EXPECT_THROW(TPersist_Json_Dws::Object_LoadFromJsonString("{\"FName\":", target, cOptions),
                 EJsonParseError);
    // This is well-formed JSON, but its root is an array, from which no object can be loaded.
    EXPECT_FALSE(TPersist_Json::Object_LoadFromJsonString("[1]", target, cOptions));
    ExpectUntouched(target);
}

TEST(StorageObjects, PositionedStreamsAreWrittenAndReadAtTheirPosition) {
    TProbe source = Sample();
    TPersistMemoryStream stream(TBytes{0xAA, 0xBB});
    stream.SetPosition(2);
    TPersist_Binary::Object_SaveToStream(source, &stream, cOptions, cPlain);
    // Goes back to where the save began. From position 0 the loader would meet AA BB instead of
    // the header.
    stream.SetPosition(2);
    TProbe target;
    ASSERT_TRUE(TPersist_Binary::Object_LoadFromStream(&stream, target, cOptions));
    ExpectSample(target);
}

TEST(StorageObjects, FailedReadsLeaveTheObjectUntouched) {
    TProbe source = Sample();
    TBytes packedJson;
    {
        TPersistMemoryStream stream;
        TPersist_Json::Object_SaveToStream(source, &stream, cOptions, cPacked);
        packedJson = stream.Bytes();
    }
    // Flips one bit close to the end, so the data starts out intact. The load has to notice the
    // damage before it assigns a field.
    packedJson[packedJson.size() - 3] ^= 0x40;
    TProbe target = Untouched();
    TPersistMemoryStream damaged(packedJson);
    EXPECT_FALSE(TPersist_Json::Object_LoadFromStream(&damaged, target, cOptions));
    ExpectUntouched(target);

    TBytes binary = TPersist_Binary::Object_SaveToBytes(source, cOptions, cPlain);
    TBytes unknownTag = binary;
    // The header takes bytes 0 to 3, which puts the root tag at index 4.
    unknownTag[4] = 0x09;  // root tag
    EXPECT_FALSE(TPersist_Binary::Object_LoadFromBytes(unknownTag, target, cOptions));
    // Only the tail is missing, so the earlier fields are still readable. They must not reach the
    // target before the whole input has been read. Unlike the wrong root tag, this is reported by
    // an exception.
    binary.resize(binary.size() - 3);
    EXPECT_THROW(TPersist_Binary::Object_LoadFromBytes(binary, target, cOptions), EPersistReadError);
    TBytes packedBinary = TPersist_Binary::Object_SaveToBytes(source, cOptions, cPacked);
    // Damage inside the packed data throws here, whereas the JSON backend returned false for it.
    packedBinary[packedBinary.size() / 2] ^= 0x10;
    EXPECT_THROW(TPersist_Binary::Object_LoadFromBytes(packedBinary, target, cOptions),
                 EPersistDecompressError);
    // The same target went through all the failed binary loads, so one check covers them.
    ExpectUntouched(target);
}

class StorageObjectFiles : public TStorageTempDirTest {};

TEST_F(StorageObjectFiles, ProjectFileRoundTripAndMissingFile) {
    TProbe source = Sample();
    const fs::path file = fDir / "new" / "folder" / "p.pzwc";
    TPersist_Json::Object_SaveToFile(source, file, cOptions, cPacked);
    EXPECT_TRUE(TPersist_Json::IsCompressed(file));
    TProbe target;
    ASSERT_TRUE(TPersist_Json::Object_LoadFromFile(file, target, cOptions));
    ExpectSample(target);

    TProbe untouched = Untouched();
    EXPECT_FALSE(TPersist_Json::Object_LoadFromFile(fDir / "none.pzwc", untouched, cOptions));
    EXPECT_FALSE(TPersist_Binary::Object_LoadFromFile(fDir / "none.bin", untouched, cOptions));
    ExpectUntouched(untouched);
}

TEST_F(StorageObjectFiles, RefusedSaveKeepsThePreviousFile) {
    TProbe source = Sample();
    const fs::path file = fDir / "p.pzwc";
    TPersist_Json::Object_SaveToFile(source, file, cOptions, cPacked);
    // The binary backend serves as a plain byte reader here; the file itself holds compressed
    // JSON.
    const TBytes before = TPersist_Binary::LoadBytesFromFile(file);
    // Differs from the saved object, so a save that went through by mistake would change the bytes
    // of the file.
    TProbe other = Untouched();
    EXPECT_THROW(TPersist_Json::Object_SaveToFile(other, file, cOptions,
                                                  {pscCompressed, static_cast<TPersistSaveOutput>(2)}),
                 std::invalid_argument);
    EXPECT_EQ(TPersist_Binary::LoadBytesFromFile(file), before);
}

}  // namespace
}  // namespace pzw::storage_test
