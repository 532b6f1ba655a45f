// The language-text service: the language table, the files and the fallback rules.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "persist/storage_temp_dir.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "platform/registry_helper.h"

namespace pzw {
namespace {

struct TLanguageRow {
    TLanguageSelect Language;
    const char* File;
    int StoredCode;
    int LanguageID;
    int LCID;
};

// The language table as published for the program.
const TLanguageRow kRows[] = {
    {lsDE_DE, "LanguageDEU", 7, 7, 1031},          {lsEN_GB, "LanguageGBR", 9, 9, 2057},
    {lsFR_FR, "LanguageFRA", 12, 12, 1036},        {lsIT_IT, "LanguageITA", 16, 16, 1040},
    {lsPL, "LanguagePOL", 21, 21, 1045},           {lsCS, "LanguageCZE", 5, 5, 1029},
    {lsZH_CN, "LanguageCHN", 4, 4, 2052},          {lsDE_CH, "LanguageCHE", 2055, 2055, 2055},
    {lsEN_US, "LanguageUSA", 1033, 1033, 1033},    {lsDA, "LanguageDNK", 1030, 1030, 1030},
    {lsNL_NL, "LanguageNLD", 1043, 1043, 1043},    {lsES_ES, "LanguageESP", 1034, 1034, 3082},
    {lsFR_CH, "LanguageFRA", 4108, 4108, 4108},    {lsIT_CH, "LanguageITA", 2064, 2064, 2064},
    {lsRO, "LanguageROU", 1048, 1048, 1048},       {lsEN_CA, "Language_EN_CA", 4105, 4105, 4105},
    {lsFR_CA, "Language_FR_CA", 3084, 3084, 3084}, {lsDE_AT, "LanguageDEU", 3079, 3079, 3079},
    {lsZH_hk, "LanguageCHN", 3076, 4, 3076},       {lsEN_hk, "LanguageGBR", 100000, 9, 2057},
    {lsFI, "Language_Fi", 1035, 1035, 1035},       {lsKO, "Language_Ko", 1042, 1042, 1042},
    {lsEN_AU, "LanguageGBR", 3081, 3081, 3081},
};

class LanguageTextsTest : public TStorageTempDirTest {
  protected:
    void SetUp() override {
        TStorageTempDirTest::SetUp();
        std::filesystem::create_directories(Folder());
        FUser = std::make_unique<TIniSettings>(fDir / "user.ini", TIniSettings::TAccess::ReadWrite);
    }
    void TearDown() override {
        FreeLanguageResources();
        TStorageTempDirTest::TearDown();
    }
    std::string Folder() const { return (fDir / "lang").string() + "/"; }
    void WriteFile(const std::string& aName, const std::string& aText) {
        std::ofstream(Folder() + aName, std::ios::binary) << aText;
    }
    // One file for every language, each naming itself in text 1.
    void WriteEveryLanguage() {
        for (const auto& row : kRows)
            WriteFile(std::string(row.File) + ".txt", std::string("1=") + row.File + "\n");
    }
    std::optional<std::int32_t> StoredLanguage() const {
        std::int32_t id = 0;
        if (!TRegistryHelper::GetInteger(*FUser, kMakerKey, "LanguageID", id)) return std::nullopt;
        return id;
    }
    std::unique_ptr<TIniSettings> FUser;
};

TEST_F(LanguageTextsTest, EveryLanguageReadsItsFileStoresItsCodeAndReportsItsIds) {
    WriteEveryLanguage();
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.File + std::string(" ") + std::to_string(row.StoredCode));
        // Made directly: no code is stored.
        TGetResources direct(row.Language, Folder(), FUser.get());
        EXPECT_EQ(direct.Errorstate(), esnoerror);
        EXPECT_EQ(direct.FileName(), Folder() + row.File + ".txt");
        EXPECT_EQ(direct.GetRes(1, ""), row.File);
        EXPECT_EQ(direct.GetLanguageID(), row.LanguageID);
        EXPECT_EQ(direct.GetLCID(), row.LCID);

        // Switched to: the code is stored, and the stored code starts the same language again.
        TGetResources switched(row.Language == lsKO ? lsFI : lsKO, Folder(), FUser.get());
        switched.SetLanguageselect(row.Language);
        EXPECT_EQ(StoredLanguage(), row.StoredCode);
        InitLanguageResources(*StoredLanguage(), Folder(), FUser.get());
        EXPECT_EQ(LanguageResources()->Languageselect(), row.Language);
    }
}

TEST_F(LanguageTextsTest, StartLanguageByCodeAndSwitchByCode) {
    WriteEveryLanguage();
    const struct {
        int Code;
        TLanguageSelect Start;
        TLanguageSelect Switched;
    } cases[] = {
        {4, lsZH_CN, lsZH_CN},      {5, lsCS, lsCS},          {9, lsEN_GB, lsEN_GB},
        {12, lsFR_FR, lsFR_FR},     {16, lsIT_IT, lsIT_IT},   {21, lsPL, lsPL},
        {1030, lsDA, lsDA},         {1033, lsEN_US, lsEN_US}, {1034, lsES_ES, lsES_ES},
        {1035, lsFI, lsFI},         {1042, lsKO, lsKO},       {1043, lsNL_NL, lsNL_NL},
        {1048, lsRO, lsRO},         {2055, lsDE_CH, lsDE_CH}, {2064, lsIT_CH, lsIT_CH},
        {3076, lsZH_hk, lsZH_CN},   {3079, lsDE_AT, lsDE_AT}, {3081, lsEN_AU, lsEN_AU},
        {3084, lsFR_CA, lsFR_CA},   {4105, lsEN_CA, lsEN_CA}, {4108, lsFR_CH, lsFR_CH},
        {100000, lsEN_hk, lsEN_hk}, {7, lsDE_DE, lsDE_DE},    {1031, lsDE_DE, lsDE_DE},
        {-1, lsDE_DE, lsDE_DE},
    };
    for (const auto& c : cases) {
        InitLanguageResources(c.Code, Folder(), FUser.get());
        EXPECT_EQ(LanguageResources()->Languageselect(), c.Start) << c.Code;
        TGetResources r(c.Switched == lsEN_AU ? lsEN_US : lsEN_AU, Folder(), FUser.get());
        r.SetLanguageID(c.Code);
        EXPECT_EQ(r.Languageselect(), c.Switched) << c.Code;
    }
    // lsEN_hk keeps its own code but reports the British language id.
    TGetResources hk(lsEN_hk, Folder(), FUser.get());
    EXPECT_EQ(hk.GetLanguageID(), 9);
    hk.ActualizeLanguageRegistry();
    EXPECT_EQ(StoredLanguage(), 100000);
}

TEST_F(LanguageTextsTest, ChoosingTheCurrentLanguageAgainChangesNothing) {
    WriteEveryLanguage();
    TGetResources r(lsFR_CH, Folder(), FUser.get());
    r.SetLanguageselect(lsFR_CH);
    EXPECT_FALSE(StoredLanguage().has_value());
    EXPECT_FALSE(std::filesystem::exists(fDir / "user.ini"));
}

TEST_F(LanguageTextsTest, AValueOutsideTheEnumerationTakesTheSwissGermanFileAndGermanIds) {
    const TLanguageInfo& info = LanguageInfo(static_cast<TLanguageSelect>(kLanguageCount + 5));
    EXPECT_EQ(info.File, "LanguageCHE.txt");
    EXPECT_EQ(info.StoredCode, 7);
    EXPECT_EQ(info.LanguageID, 7);
    EXPECT_EQ(info.LCID, 1031);
}

TEST_F(LanguageTextsTest, AMissingLanguageFallsBackToGermanWithoutStoringIt) {
    WriteFile("LanguageDEU.txt", "1=Deutsch\n");
    TGetResources r(lsFI, Folder(), FUser.get());
    EXPECT_EQ(r.Errorstate(), esdefaultfile);
    EXPECT_EQ(r.Languageselect(), lsDE_DE);
    EXPECT_EQ(r.GetRes(1, ""), "Deutsch");
    EXPECT_FALSE(StoredLanguage().has_value());
}

TEST_F(LanguageTextsTest, WithoutAnyFileEveryRequestGivesItsFallback) {
    TGetResources r(lsEN_GB, Folder(), FUser.get());
    EXPECT_EQ(r.Errorstate(), esnofile);
    EXPECT_EQ(r.GetRes(400064, "Flat slab"), "Flat slab");
    EXPECT_EQ(r.GetRes(400064, ""), "");
    // Without the program's instance the global lookup answers the fallback too.
    EXPECT_EQ(GetRes(400064, "x"), "x");
}

TEST_F(LanguageTextsTest, EmptyAndQuestionMarkTextsGiveWayToAFallback) {
    WriteFile("LanguageGBR.txt",
              "# comment\n"
              "1=?\n"
              "2=\n"
              "3=Text\n"
              "4=Two\\nlines \\\\ and = sign\r\n"
              "not a text line\n"
              "3=second definition\n"
              "x5=bad id\n");
    TGetResources r(lsEN_GB, Folder(), FUser.get());
    ASSERT_EQ(r.Errorstate(), esnoerror);
    const struct {
        int Id;
        const char* Fallback;
        const char* Expected;
    } cases[] = {
        {1, "fb", "fb"},  {1, "", "?"},      {2, "fb", "fb"},
        {2, "", ""},      {3, "fb", "Text"}, {4, "", "Two\nlines \\ and = sign"},
        {99, "fb", "fb"}, {99, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.GetRes(c.Id, c.Fallback), c.Expected) << c.Id << " " << c.Fallback;
    EXPECT_EQ(TGetResources::GetRes("literal", "fb"), "literal");
    EXPECT_EQ(GetResLiteral("literal", "fb"), "literal");
}

TEST_F(LanguageTextsTest, SetupAndLastUsedLanguageComeFromTheSettings) {
    TIniSettings machine(fDir / "machine.ini", TIniSettings::TAccess::ReadWrite);
    EXPECT_EQ(TGetResources::GetAppSetupLanguage(machine), 7);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(*FUser, machine, kProgramKey), 7);
    TRegistryHelper::SetInteger(machine, kMakerKey, "LanguageID", 9);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(*FUser, machine, kProgramKey), 9);
    TRegistryHelper::SetInteger(*FUser, kProgramKey, "LanguageID", 3079);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(*FUser, machine, kProgramKey), 3079);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(*FUser, machine, kMakerKey), 9);
}

// The ids the display texts of the parameter model and the catalogues ask for; both shipped
// languages must have a text for each.
TEST(ShippedLanguageTexts, GermanAndEnglishHoldEveryIdInUse) {
    const int ids[] = {20000322, 400064,   400065,   400066,   400404,   20000240, 400205,   400206,
                       400204,   20000053, 20000054, 20000235, 20000364, 20000365, 20000366, 20000367,
                       20000117, 20000121, 20000118, 20000119, 20000120, 20000306, 400161,   400162,
                       400163,   400164,   400165,   20000369, 20000370, 20000371, 20000058, 400072,
                       400073,   400074,   400075,   400076,   20000237, 20000238, 20000158};
    for (const TLanguageSelect language : {lsDE_DE, lsEN_GB}) {
        TGetResources r(language, PZW_SOURCE_LANGUAGE_DIR, nullptr);
        ASSERT_EQ(r.Errorstate(), esnoerror);
        for (const int id : ids) {
            const std::string text = r.GetRes(id, "");
            EXPECT_FALSE(text.empty() || text == "?") << "language " << int(language) << " id " << id;
        }
    }
    TGetResources de(lsDE_DE, PZW_SOURCE_LANGUAGE_DIR, nullptr);
    TGetResources en(lsEN_GB, PZW_SOURCE_LANGUAGE_DIR, nullptr);
    EXPECT_EQ(de.GetRes(400073, ""), "Rundstütze");
    EXPECT_EQ(en.GetRes(400073, ""), "Circular column");
}

}  // namespace
}  // namespace pzw
