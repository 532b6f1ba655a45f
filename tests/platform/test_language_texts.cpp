// The language-text service: the language table, the files and the fallback rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "persist/storage_temp_dir.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "platform/registry_helper.h"

namespace pzw {
namespace {

// One row of expected values for a language. The rows repeat the published numbers instead of
// asking the code for them, so a wrong entry in the program's own table shows up as a difference.
struct TLanguageRow {
    TLanguageSelect Language;
    // Without ".txt", which the tests append. Several languages share a file: lsDE_DE and lsDE_AT
    // both name LanguageDEU.
    const char* File;
    // The number kept in the user's settings. It differs in every row, since the language has to
    // be found again from it at the next start.
    int StoredCode;
    // The id reported to callers, which need not be unique: lsEN_hk is stored as 100000 but
    // reports 9, just as lsEN_GB does.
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
    // The base class goes first because Folder() and the settings file build on its fDir. The
    // settings file itself appears with the first write, which
    // ChoosingTheCurrentLanguageAgainChangesNothing relies on.
    void SetUp() override {
        TStorageTempDirTest::SetUp();
        std::filesystem::create_directories(Folder());
        FUser = std::make_unique<TIniSettings>(fDir / "user.ini", TIniSettings::TAccess::ReadWrite);
    }
    void TearDown() override {
        // The instance made by InitLanguageResources is global and would outlive the test. A later
        // test in the same process that expects no instance, such as
        // WithoutAnyFileEveryRequestGivesItsFallback, would then find this one.
        FreeLanguageResources();
        TStorageTempDirTest::TearDown();
    }
    // Ends in a slash because file names are appended to it directly, here and in the expected
    // paths.
    std::string Folder() const { return (fDir / "lang").string() + "/"; }
    void WriteFile(const std::string& aName, const std::string& aText) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a reader opens the file. Binary mode keeps "\r\n" as written.
        std::ofstream(Folder() + aName, std::ios::binary) << aText;
    }
    // One file for every language, each naming itself in text 1.
    void WriteEveryLanguage() {
        // Rows that share a file write the same text to it again, which changes nothing.
        for (const auto& row : kRows)
            WriteFile(std::string(row.File) + ".txt", std::string("1=") + row.File + "\n");
    }
    // Reads the user's settings afresh at each call. No value at all gives nullopt, so "nothing
    // stored" is not confused with a stored 0.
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

// Checks two ways from a number to a language, which disagree on 3076: at the start it gives
// lsZH_hk, but switching by it gives lsZH_CN. The numbers 7 and 1031 both mean German, and the
// unknown -1 ends there too.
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
        // Begins with a language other than the expected one, since otherwise the check would pass
        // even if SetLanguageID did nothing.
        TGetResources r(c.Switched == lsEN_AU ? lsEN_US : lsEN_AU, Folder(), FUser.get());
        r.SetLanguageID(c.Code);
        EXPECT_EQ(r.Languageselect(), c.Switched) << c.Code;
    }
    // lsEN_hk keeps its own code but reports the British language id.
    TGetResources hk(lsEN_hk, Folder(), FUser.get());
    EXPECT_EQ(hk.GetLanguageID(), 9);
    // Stores the code of the current language without a switch. The result has to be 100000 and
    // not the 9 just reported, or the next start would open lsEN_GB.
    hk.ActualizeLanguageRegistry();
    EXPECT_EQ(StoredLanguage(), 100000);
}

TEST_F(LanguageTextsTest, ChoosingTheCurrentLanguageAgainChangesNothing) {
    WriteEveryLanguage();
    TGetResources r(lsFR_CH, Folder(), FUser.get());
    r.SetLanguageselect(lsFR_CH);
    EXPECT_FALSE(StoredLanguage().has_value());
    // Looks for the file as well as the value: even a write that left the value out would have
    // created it.
    EXPECT_FALSE(std::filesystem::exists(fDir / "user.ini"));
}

TEST_F(LanguageTextsTest, AValueOutsideTheEnumerationTakesTheSwissGermanFileAndGermanIds) {
    // Five past the count matches no enumerator. The answer is a mixture: the file of lsDE_CH, but
    // the ids 7 and 1031 of lsDE_DE, where the row of lsDE_CH has 2055.
    const TLanguageInfo& info = LanguageInfo(static_cast<TLanguageSelect>(kLanguageCount + 5));
    EXPECT_EQ(info.File, "LanguageCHE.txt");
    EXPECT_EQ(info.StoredCode, 7);
    EXPECT_EQ(info.LanguageID, 7);
    EXPECT_EQ(info.LCID, 1031);
}

TEST_F(LanguageTextsTest, AMissingLanguageFallsBackToGermanWithoutStoringIt) {
    WriteFile("LanguageDEU.txt", "1=Deutsch\n");
    // The object itself changes to lsDE_DE, so later questions about its language describe the
    // texts it really gives. The user's choice is not overwritten, so Finnish can come back once
    // its file exists.
    TGetResources r(lsFI, Folder(), FUser.get());
    EXPECT_EQ(r.Errorstate(), esdefaultfile);
    EXPECT_EQ(r.Languageselect(), lsDE_DE);
    EXPECT_EQ(r.GetRes(1, ""), "Deutsch");
    EXPECT_FALSE(StoredLanguage().has_value());
}

// English variants without a file of their own read the English one and stay what they are; other
// languages without a file still fall back to German.
TEST_F(LanguageTextsTest, AnEnglishVariantWithoutItsOwnFileReadsTheEnglishOne) {
    WriteFile("LanguageDEU.txt", "1=Deutsch\n");
    WriteFile("LanguageGBR.txt", "1=English\n");
    // The ids tell the two fallbacks apart. lsEN_CA reads the English file but keeps its 4105,
    // whereas lsFR_CA becomes German altogether and reports 1031.
    const struct {
        TLanguageSelect Language;
        const char* File;
        const char* Text;
        int LCID;
    } cases[] = {
        {lsEN_US, "LanguageGBR.txt", "English", 1033}, {lsEN_CA, "LanguageGBR.txt", "English", 4105},
        {lsEN_AU, "LanguageGBR.txt", "English", 3081}, {lsEN_hk, "LanguageGBR.txt", "English", 2057},
        {lsFR_CA, "LanguageDEU.txt", "Deutsch", 1031}, {lsDE_CH, "LanguageDEU.txt", "Deutsch", 1031},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File + std::string(" for ") + std::to_string(int(c.Language)));
        TGetResources r(c.Language, Folder(), FUser.get());
        EXPECT_EQ(r.FileName(), Folder() + c.File);
        EXPECT_EQ(r.GetRes(1, ""), c.Text);
        EXPECT_EQ(r.GetLCID(), c.LCID);
        // Compared through string_view because == on two char pointers would compare addresses,
        // not letters.
        const bool english = std::string_view(c.Text) == "English";
        // Reading the English file counts as a normal start for a variant, so no error state is
        // set; just the change to German is reported as esdefaultfile.
        EXPECT_EQ(r.Errorstate(), english ? esnoerror : esdefaultfile);
        EXPECT_EQ(r.Languageselect(), english ? c.Language : lsDE_DE);
    }
    // A variant's own file wins over the English one.
    WriteFile("LanguageUSA.txt", "1=American\n");
    // A new object is needed to see the new file; the temporary reads it when it is made.
    EXPECT_EQ(TGetResources(lsEN_US, Folder(), FUser.get()).GetRes(1, ""), "American");
}

TEST_F(LanguageTextsTest, WithoutAnyFileEveryRequestGivesItsFallback) {
    // The folder exists but is empty, so the German fallback finds nothing either and the state is
    // esnofile. Requests still work and hand back the caller's text, even an empty one.
    TGetResources r(lsEN_GB, Folder(), FUser.get());
    EXPECT_EQ(r.Errorstate(), esnofile);
    EXPECT_EQ(r.GetRes(400064, "Flat slab"), "Flat slab");
    EXPECT_EQ(r.GetRes(400064, ""), "");
    // Without the program's instance the global lookup answers the fallback too.
    EXPECT_EQ(GetRes(400064, "x"), "x");
}

TEST_F(LanguageTextsTest, EmptyAndQuestionMarkTextsGiveWayToAFallback) {
    // The file mixes good and bad lines. Id 4 has a second equals sign, so the id ends at the
    // first one; its "\\n" becomes a line break, its double backslash a single one, and the
    // carriage return at the end is dropped. Of the two lines for id 3 the first counts.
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
    // Lines that are no text, such as the one with id x5, are passed over without spoiling the
    // state of the whole file.
    ASSERT_EQ(r.Errorstate(), esnoerror);
    // A text of "?" or nothing gives way just when the caller has something better: id 1 answers
    // "fb" with that fallback but "?" with an empty one. An unknown id such as 99 gives the
    // fallback as it is.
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
    // With a text in place of an id there is nothing to look up, so the literal itself wins over
    // the fallback.
    EXPECT_EQ(TGetResources::GetRes("literal", "fb"), "literal");
    EXPECT_EQ(GetResLiteral("literal", "fb"), "literal");
}

// The last used language is sought in the user's settings under the given key, then in the
// machine's, and is 7 if neither has one. The machine's value is found under kMakerKey even when
// kProgramKey is asked for, which is why 9 appears before the user has a value.
TEST_F(LanguageTextsTest, SetupAndLastUsedLanguageComeFromTheSettings) {
    TIniSettings machine(fDir / "machine.ini", TIniSettings::TAccess::ReadWrite);
    EXPECT_EQ(TGetResources::GetAppSetupLanguage(machine), 7);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(*FUser, machine, kProgramKey), 7);
    TRegistryHelper::SetInteger(machine, kMakerKey, "LanguageID", 9);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(*FUser, machine, kProgramKey), 9);
    TRegistryHelper::SetInteger(*FUser, kProgramKey, "LanguageID", 3079);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(*FUser, machine, kProgramKey), 3079);
    // The user's 3079 lies under kProgramKey, so asking with kMakerKey passes it by and reaches
    // the machine's 9.
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(*FUser, machine, kMakerKey), 9);
}

// ---- the shipped texts against the code ----

struct TTextIdUse {
    std::int32_t Id;
    std::string Where;  // file:line
};

// The ranges the program's text ids lie in. Any whole decimal literal of the code in one of them
// counts as a text id; a number of another meaning in these ranges is written with a digit
// separator (400'000) to tell it apart.
constexpr std::pair<std::int64_t, std::int64_t> kTextIdRanges[] = {
    {11000, 11999}, {300000, 499999}, {20000000, 20999999}};

// Both ends of a range belong to it: 499999 is a text id, 500000 is not.
bool InTextIdRange(std::int64_t aValue) {
    for (const auto& [low, high] : kTextIdRanges)
        if (aValue >= low && aValue <= high) return true;
    return false;
}

bool IsWordChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, and bytes of UTF-8 text
    // are negative where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The text ids one C++ source names: its whole decimal literals in a text-id range, outside
// comments, string and character literals.
void CollectTextIds(const std::string& aCode, const std::string& aFile, std::vector<TTextIdUse>& aUses) {
    const std::size_t n = aCode.size();
    std::size_t i = 0;
    int line = 1;
    // The one way to move i: it counts the line breaks it passes, so line stays right across block
    // comments and raw strings. An end beyond the text, npos included, is cut to n, so callers may
    // pass the result of find unchecked.
    auto advanceTo = [&](std::size_t aEnd) {
        aEnd = std::min(aEnd, n);
        line += static_cast<int>(std::count(aCode.begin() + static_cast<std::ptrdiff_t>(i),
                                            aCode.begin() + static_cast<std::ptrdiff_t>(aEnd), '\n'));
        i = aEnd;
    };
    // Past the literal that opens at i with aQuote, backslash escapes honoured.
    auto skipQuoted = [&](char aQuote) {
        std::size_t j = i + 1;
        while (j < n && aCode[j] != aQuote && aCode[j] != '\n') j += aCode[j] == '\\' ? 2 : 1;
        advanceTo(j + 1);
    };
    while (i < n) {
        const char c = aCode[i];
        if (aCode.compare(i, 2, "//") == 0) {
            // Stops on the line break itself, which the next pass then counts.
            advanceTo(aCode.find('\n', i));
        } else if (aCode.compare(i, 2, "/*") == 0) {
            const std::size_t end = aCode.find("*/", i + 2);
            advanceTo(end == std::string::npos ? n : end + 2);
        } else if (c == '"' || c == '\'') {
            skipQuoted(c);
        } else if (IsWordChar(c)) {
            // Takes the whole word before judging it, so that v400004 and 0x400001 are not
            // mistaken for the digits within them.
            std::size_t j = i;
            // A number runs on through digit separators and the dot and exponent of a fraction.
            const bool number = std::isdigit(static_cast<unsigned char>(c)) != 0;
            while (j < n) {
                const char d = aCode[j];
                // A sign belongs to the number just after an exponent letter: 1e+400005 is one
                // word, but in 1+400005 the second number stands alone. Reading the character
                // before j is possible because the first character of the word is never a sign.
                const bool sign = (d == '+' || d == '-') && (aCode[j - 1] == 'e' || aCode[j - 1] == 'E');
                if (!IsWordChar(d) && !(number && (d == '\'' || d == '.' || sign))) break;
                ++j;
            }
            const std::string_view word(aCode.data() + i, j - i);
            // Has to come before the ordinary quote rule, because a raw string may hold quotes and
            // backslashes that mean nothing. The word before the quote may carry a prefix, as in
            // u8R, so just its last letter is checked.
            if (j < n && aCode[j] == '"' && word.ends_with('R')) {  // raw string R"delim(...)delim"
                const std::size_t open = aCode.find('(', j);
                // The closing mark is built from the delimiter: for R"x( it is )x", so a plain )"
                // inside the text does not end it.
                const std::string close = ")" + aCode.substr(j + 1, open - j - 1) + "\"";
                const std::size_t end = open == std::string::npos ? n : aCode.find(close, open);
                advanceTo(end == std::string::npos ? n : end + close.size());
                continue;
            }
            // Nine digits always fit the 64-bit value, and the largest id has eight. A separator,
            // dot, suffix or exponent is part of the word and fails the digit check, so 400'000
            // and 400002.0 drop out here.
            if (word.size() <= 9 && std::all_of(word.begin(), word.end(), [](char d) {
                    return std::isdigit(static_cast<unsigned char>(d)) != 0;
                })) {
                std::int64_t value = 0;
                std::from_chars(word.data(), word.data() + word.size(), value);
                if (InTextIdRange(value))
                    aUses.push_back({static_cast<std::int32_t>(value), aFile + ":" + std::to_string(line)});
            }
            advanceTo(j);
        } else {
            advanceTo(i + 1);
        }
    }
}

std::vector<TTextIdUse> TextIdsOfTheCode(const std::filesystem::path& aRoot) {
    std::vector<TTextIdUse> uses;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(aRoot)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The path is taken relative to the parent of the root, so a reported place starts with
        // the root folder's own name, with forward slashes on every platform.
        CollectTextIds(code, entry.path().lexically_relative(aRoot.parent_path()).generic_string(), uses);
    }
    return uses;
}

TEST(TextIdScan, FindsTheIdsOfCallsTablesAndConstantsButNotOtherNumbers) {
    std::vector<TTextIdUse> uses;
    // The numbers from 400994 to 400999 stand in comments and quotes and must not be found. Of the
    // plain ones, 200000 and 4000050 lie between the ranges, while 300001 in the last line shows
    // that the line count survived the block comment and the raw string.
    CollectTextIds(R"code(GetRes(400326, "");
return TextOf(v, {{a, 20000117},
{b, 400205}});
enum { ctxX = 11001 };
// text 400999 in a comment
/* 400998
 400997 */ const char* s = "400996 \" 400995";
auto r = R"x(400994)")x"; char q = '4';
int a = 400'000, b = 0x400001, c = 400002.0, d = 1e400003, e = v400004, f = 4000050, g = 1e+400005;
int h = 200000; int k = 300001;
)code",
                   "f.cpp", uses);
    std::vector<std::string> found;
    for (const auto& u : uses) found.push_back(std::to_string(u.Id) + "@" + u.Where);
    EXPECT_EQ(found, (std::vector<std::string>{"400326@f.cpp:1", "20000117@f.cpp:2", "400205@f.cpp:3",
                                               "11001@f.cpp:4", "300001@f.cpp:10"}));
}

// Every text id the code names has a text in German and in English.
TEST(ShippedLanguageTexts, GermanAndEnglishHoldEveryIdTheCodeUses) {
    const std::vector<TTextIdUse> uses = TextIdsOfTheCode(PZW_SOURCE_CODE_DIR);
    // An empty list would let the loops below pass without checking anything, for instance after a
    // wrong source path.
    ASSERT_FALSE(uses.empty()) << "no text id found under " << PZW_SOURCE_CODE_DIR;
    for (const TLanguageSelect language : {lsDE_DE, lsEN_GB}) {
        // Null settings will do because the object is made directly, which stores no language.
        TGetResources r(language, PZW_SOURCE_LANGUAGE_DIR, nullptr);
        ASSERT_EQ(r.Errorstate(), esnoerror) << r.FileName();
        // Made anew for each language, so a missing id is reported once per language at its first
        // place, not once for every use.
        std::set<std::int32_t> reported;
        for (const TTextIdUse& use : uses) {
            const std::string text = r.GetRes(use.Id, "");
            // A text of "?" is an unfinished entry and counts as missing. The empty fallback lets
            // both cases through to this check.
            if (!text.empty() && text != "?") continue;
            if (!reported.insert(use.Id).second) continue;
            ADD_FAILURE() << "text " << use.Id << " (used in " << use.Where << ") is missing from "
                          << std::filesystem::path(r.FileName()).filename().string()
                          << "; add it to data/lang, or write a number that is no text id with a digit "
                             "separator (400'000)";
        }
    }
    TGetResources de(lsDE_DE, PZW_SOURCE_LANGUAGE_DIR, nullptr);
    TGetResources en(lsEN_GB, PZW_SOURCE_LANGUAGE_DIR, nullptr);
    EXPECT_EQ(de.GetRes(400073, ""), "Rundstütze");
    EXPECT_EQ(en.GetRes(400073, ""), "Circular column");
}

// The text of a result without rail arrangement (20000045) tells the engineer at a wall what to
// enter: the extent l_S of the side that needs studs.
TEST(ShippedLanguageTexts, NoRailArrangementAsksForTheExtentOfTheWallSide) {
    for (const TLanguageSelect language : {lsDE_DE, lsEN_GB}) {
        TGetResources r(language, PZW_SOURCE_LANGUAGE_DIR, nullptr);
        ASSERT_EQ(r.Errorstate(), esnoerror) << r.FileName();
        const std::string text = r.GetRes(20000045, "");
        EXPECT_NE(text.find("l_S"), std::string::npos) << r.FileName() << ": " << text;
    }
}

}  // namespace
}  // namespace pzw

// The reader keeps the first text of an id, so a second line with the same id would silently never
// be shown: every shipped file names each id once.
TEST(ShippedLanguageTexts, EveryFileNamesEachIdOnce) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PZW_SOURCE_LANGUAGE_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        std::ifstream in(entry.path());
        std::map<std::string, int> firstLine;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::size_t eq = line.find('=');
            // The eq == 0 part is needed because all_of is true for an empty range, so a line that
            // starts with the equals sign would pass as an id.
            if (eq == std::string::npos || eq == 0 ||
                !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(eq),
                             [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
                continue;
            // emplace leaves an existing entry alone, so on a repeated id the iterator still holds
            // the line of the first one for the message.
            const auto [it, fresh] = firstLine.emplace(line.substr(0, eq), number);
            EXPECT_TRUE(fresh) << entry.path().filename().string() << ": id " << it->first << " on line "
                               << number << " was already given on line " << it->second;
        }
    }
    // Without this, a folder with no language files would pass as free of repeated ids.
    EXPECT_GT(files, 0) << "no language file under " << PZW_SOURCE_LANGUAGE_DIR;
}
