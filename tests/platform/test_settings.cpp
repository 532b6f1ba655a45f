// The INI settings store and the typed access on top of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "command_output.h"
#include "missing_tool.h"
#include "persist/storage_temp_dir.h"
#include "platform/ini_settings.h"
#include "platform/registry_helper.h"

namespace pzw {
namespace {

using TRW = TIniSettings::TAccess;
constexpr std::string_view kKey = "Software\\Velnor\\PZW\\EU\\Options";

class SettingsTest : public TStorageTempDirTest {
  protected:
    // Just a path: no file exists until a test writes text or a store saves a value.
    std::filesystem::path File() const { return fDir / "settings.ini"; }
    void WriteText(const std::string& aText) {
        // ASecretFileIsReadableByItsOwnerOnly removes the whole folder between its cases, so it
        // may have to be made again.
        std::filesystem::create_directories(fDir);
        std::ofstream(File(), std::ios::binary) << aText;
    }
    // Binary, so the comparison sees the bytes as they are on disk. A missing file reads as an
    // empty text.
    std::string ReadText() const {
        std::ifstream in(File(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(SettingsTest, EveryTypeReadsBackWhatWasWrittenAfterTheFileIsReadAgain) {
    // Gathers what an INI line could lose or misread: blanks at both ends, a tab, a real line
    // break, the signs = ; [ ] and #, and a backslash followed by n, which must not come back as a
    // line break.
    const std::string text = "  Büro\tZürich = 3;\n[x] #1 \\n \\ end ";
    const TBytesValue bytes{0x00, 0x7f, 0xff, 0x10};
    {
        // The writer lives in its own block, so it is gone before the file is opened again and the
        // values below can come from nowhere but the disk.
        TIniSettings s(File(), TRW::ReadWrite);
        ASSERT_TRUE(TRegistryHelper::SetBoolean(s, kKey, "B", true));
        ASSERT_TRUE(TRegistryHelper::SetInteger(s, kKey, "IMin", std::numeric_limits<std::int32_t>::min()));
        ASSERT_TRUE(TRegistryHelper::SetCardinal(s, kKey, "C", 4294967295u));
        ASSERT_TRUE(TRegistryHelper::SetDouble(s, kKey, "D", 0.1));
        // The smallest positive double. It is compared exactly, as is 0.1, so the written digits
        // have to identify the number fully; a fixed number of decimals would turn this one into
        // 0.
        ASSERT_TRUE(TRegistryHelper::SetDouble(s, kKey, "Tiny", 4.9406564584124654e-324));
        ASSERT_TRUE(TRegistryHelper::SetString(s, kKey, "S", text));
        ASSERT_TRUE(TRegistryHelper::SetDateTime(s, kKey, "DT", 45000.75));
        ASSERT_TRUE(TRegistryHelper::SetDate(s, kKey, "Date", 45000.0));
        ASSERT_TRUE(TRegistryHelper::SetBytes(s, kKey, "Bytes", bytes));
    }
    const TIniSettings s(File(), TRW::ReadOnly);
    EXPECT_TRUE(s.LoadError().empty());
    EXPECT_TRUE(TRegistryHelper::GetBooleanOrDefault(s, kKey, "B", false));
    // Written as a difference because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(TRegistryHelper::GetIntegerOrDefault(s, kKey, "IMin", 0), -2147483647 - 1);
    EXPECT_EQ(TRegistryHelper::GetCardinalOrDefault(s, kKey, "C", 0), 4294967295u);
    EXPECT_EQ(TRegistryHelper::GetDoubleOrDefault(s, kKey, "D", 0), 0.1);
    EXPECT_EQ(TRegistryHelper::GetDoubleOrDefault(s, kKey, "Tiny", 0), 4.9406564584124654e-324);
    EXPECT_EQ(TRegistryHelper::GetStringOrDefault(s, kKey, "S", ""), text);
    EXPECT_EQ(TRegistryHelper::GetDateTimeOrDefault(s, kKey, "DT", 0), 45000.75);
    EXPECT_EQ(TRegistryHelper::GetDateOrDefault(s, kKey, "Date", 0), 45000.0);
    EXPECT_EQ(TRegistryHelper::GetBytesOrDefault(s, kKey, "Bytes", {}), bytes);
    EXPECT_EQ(TRegistryHelper::GetValueOrDefault<std::string>(s, kKey, "S", ""), text);
}

TEST_F(SettingsTest, KeysAndNamesCompareWithoutRegardToCase) {
    TIniSettings s(File(), TRW::ReadWrite);
    ASSERT_TRUE(TRegistryHelper::SetInteger(s, "Software\\Velnor\\PZW", "InputWidth", 420));
    EXPECT_EQ(TRegistryHelper::GetIntegerOrDefault(s, "SOFTWARE\\velnor\\pzw", "inputWIDTH", 0), 420);
    // All three spellings differ from the first write, yet this has to replace 420 and not add a
    // second value.
    ASSERT_TRUE(TRegistryHelper::SetInteger(s, "software\\VELNOR\\pzw", "INPUTWIDTH", 500));
    EXPECT_EQ(TRegistryHelper::GetIntegerOrDefault(s, "Software\\Velnor\\PZW", "InputWidth", 0), 500);
    // One section and one value: the spelling of the first write stays.
    const std::string content = ReadText();
    EXPECT_NE(content.find("[Software\\Velnor\\PZW]\nInputWidth=500\n"), std::string::npos) << content;
    // No value was written directly under this key; it exists because a key below it does.
    EXPECT_TRUE(TRegistryHelper::KeyExists(s, "software\\velnor"));
}

TEST_F(SettingsTest, MissingKeysAndValuesLeaveTheArgumentAndGiveTheDefault) {
    TIniSettings s(File(), TRW::ReadWrite);
    ASSERT_TRUE(TRegistryHelper::SetInteger(s, kKey, "Verlegeart", 3));
    // Starts as true so that a failed read that set it to false would be noticed.
    bool flag = true;
    EXPECT_FALSE(TRegistryHelper::GetBoolean(s, kKey, "Zwischenelemente", flag));
    EXPECT_TRUE(flag);
    // Asked with both defaults, so a fixed answer of either kind would fail one of the two lines.
    EXPECT_FALSE(TRegistryHelper::GetBooleanOrDefault(s, kKey, "Zwischenelemente", false));
    EXPECT_TRUE(TRegistryHelper::GetBooleanOrDefault(s, kKey, "Zwischenelemente", true));
    EXPECT_TRUE(TRegistryHelper::GetBooleanOrDefault(s, "Software\\Nobody", "Zwischenelemente", true));
}

TEST_F(SettingsTest, DeletingAnswersAsTheRegistryDoes) {
    TIniSettings s(File(), TRW::ReadWrite);
    ASSERT_TRUE(TRegistryHelper::SetInteger(s, "A\\B", "V", 1));
    ASSERT_TRUE(TRegistryHelper::SetInteger(s, "A\\B\\C", "W", 2));
    struct TCase {
        const char* What;
        bool (*Call)(ISettings&);
        bool Expected;
    };
    // The cases share one store and run in this order. Deleting what is not there succeeds for a
    // key, and for a value whose key exists, but fails for a value whose key is missing. The last
    // case spells the key in small letters and has to remove A\B\C as well.
    const TCase cases[] = {
        {"missing key", [](ISettings& r) { return TRegistryHelper::DeleteKey(r, "X\\Y"); }, true},
        {"value of a missing key", [](ISettings& r) { return TRegistryHelper::DeleteValue(r, "X\\Y", "V"); },
         false},
        {"missing value of a key", [](ISettings& r) { return TRegistryHelper::DeleteValue(r, "A\\B", "Z"); },
         true},
        {"existing value", [](ISettings& r) { return TRegistryHelper::DeleteValue(r, "A\\B", "V"); }, true},
        {"existing key", [](ISettings& r) { return TRegistryHelper::DeleteKey(r, "a\\b"); }, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Call(s), c.Expected) << c.What;
    EXPECT_FALSE(TRegistryHelper::KeyExists(s, "A\\B"));
    EXPECT_FALSE(TRegistryHelper::KeyExists(s, "A\\B\\C"));  // with the key below it
    // A second store reads the file, which shows that the deletion reached the disk and not just
    // the memory of the first.
    const TIniSettings reread(File(), TRW::ReadOnly);
    EXPECT_FALSE(TRegistryHelper::ValueExists(reread, "A\\B\\C", "W"));
}

TEST_F(SettingsTest, GarbageAndValuesOutOfTheTypesRangeReadAsMissingAndTheRestIsKept) {
    // Each line goes wrong in its own way: no equals sign, no name, a number of twenty digits, a
    // word for a number, control bytes, a letter that is no hex digit, a very long value, a header
    // without its bracket. The good values between them, XPBeton and Grafik, must still be read.
    WriteText(
        "this line is garbage\n"
        "=no name\n"
        "[Software\\Velnor\\PZW]\n"
        "InputWidth=99999999999999999999\n"
        "Bemessung=two\n"
        "XPBeton=1\n"
        "\x01\x02\xff binary junk\n"
        "Grafik= 1\n"
        "Cardinal=-1\n"
        "Bytes=0g\n"
        "Huge=" +
        std::string(200000, '7') +
        "\n"
        "[broken section\n"
        "Orphan=1\n");
    const TIniSettings s(File(), TRW::ReadOnly);
    // Bad lines are no load error; that is kept for a file that cannot be taken in at all, as in
    // AFileTooLargeIsLeftAloneAndNotOverwritten.
    EXPECT_TRUE(s.LoadError().empty());
    // Holds 350 so that the failed read of InputWidth can be seen to leave it alone.
    std::int32_t value = 350;
    EXPECT_FALSE(TRegistryHelper::GetInteger(s, "Software\\Velnor\\PZW", "InputWidth", value));
    EXPECT_EQ(value, 350);
    EXPECT_FALSE(TRegistryHelper::GetInteger(s, "Software\\Velnor\\PZW", "Bemessung", value));
    EXPECT_FALSE(TRegistryHelper::GetInteger(s, "Software\\Velnor\\PZW", "Huge", value));
    EXPECT_TRUE(TRegistryHelper::GetBooleanOrDefault(s, "Software\\Velnor\\PZW", "XPBeton", false));
    EXPECT_EQ(TRegistryHelper::GetIntegerOrDefault(s, "Software\\Velnor\\PZW", "Grafik", 0), 1);
    // A 32-bit integer written by a signed writer reads as the same bits.
    EXPECT_EQ(TRegistryHelper::GetCardinalOrDefault(s, "Software\\Velnor\\PZW", "Cardinal", 0), 4294967295u);
    TBytesValue bytes{1};
    EXPECT_FALSE(TRegistryHelper::GetBytes(s, "Software\\Velnor\\PZW", "Bytes", bytes));
    EXPECT_FALSE(TRegistryHelper::KeyExists(s, "broken section"));
}

TEST_F(SettingsTest, AFileTooLargeIsLeftAloneAndNotOverwritten) {
    // The value alone fills the permitted size, and the header, name and line breaks put the file
    // seven bytes over it.
    const std::string big = "[K]\nV=" + std::string(TIniSettings::MaxFileSize, 'x') + "\n";
    WriteText(big);
    TIniSettings s(File(), TRW::ReadWrite);
    EXPECT_NE(s.LoadError().find("larger"), std::string::npos) << s.LoadError();
    // The store holds nothing of the file, so saving now would replace the user's data with this
    // one value. The write has to fail instead.
    EXPECT_FALSE(TRegistryHelper::SetInteger(s, "K", "W", 1));
    EXPECT_EQ(ReadText(), big);
}

TEST_F(SettingsTest, AReadOnlyStoreRefusesWrites) {
    TIniSettings s(File(), TRW::ReadOnly);
    EXPECT_FALSE(TRegistryHelper::SetInteger(s, kKey, "V", 1));
    // A refused write must not leave an empty file behind either.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SettingsTest, ASecretFileIsReadableByItsOwnerOnly) {
    struct TCase {
        TIniSettings::TPrivacy Privacy;
        bool Exists;
        unsigned Expected;
    };
    // The third case matters most: a file that others could already read has to be narrowed to
    // 0600 when a secret goes into it, not just created that way.
    const TCase cases[] = {{TIniSettings::TPrivacy::Shared, false, 0644},
                           {TIniSettings::TPrivacy::Secret, false, 0600},
                           {TIniSettings::TPrivacy::Secret, true, 0600}};
    for (const auto& c : cases) {
        // Removes the folder too, so in the cases without a file the store has to create both.
        std::filesystem::remove_all(fDir);
        if (c.Exists) {
            WriteText("[K]\nV=1\n");
            ::chmod(File().c_str(), 0644);
        }
        TIniSettings s(File(), TRW::ReadWrite, c.Privacy);
        ASSERT_TRUE(TRegistryHelper::SetString(s, "K", "Password", "secret"));
        struct stat info {};
        ASSERT_EQ(::stat(File().c_str(), &info), 0);
        // The mask drops the file type, which st_mode holds alongside the permissions.
        EXPECT_EQ(info.st_mode & 0777, c.Expected);
        // The rewrite has to keep what the file held before: V is still 1 where it existed and
        // falls to the default 0 elsewhere.
        EXPECT_EQ(TRegistryHelper::GetIntegerOrDefault(s, "K", "V", 0), c.Exists ? 1 : 0);
    }
}

TEST_F(SettingsTest, NumbersAreWrittenWithAPointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the returned pointer may refer to storage that the next setlocale call
    // changes.
    const std::string saved = old ? old : "C";
    // The name of the German locale differs between systems, so a second spelling is tried before
    // giving up.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        PZW_MISSING_TOOL("no German locale installed");
    {
        TIniSettings s(File(), TRW::ReadWrite);
        ASSERT_TRUE(TRegistryHelper::SetDouble(s, kKey, "Ankerdurchmesser", 12.5));
    }
    const TIniSettings s(File(), TRW::ReadOnly);
    // Also read under the German locale, where the decimal sign is a comma: a reader that follows
    // the locale would stop at the point and give 12.
    const double value = TRegistryHelper::GetDoubleOrDefault(s, kKey, "Ankerdurchmesser", 0);
    // The locale holds for the whole process, so it is put back before the checks and later tests
    // do not run with a comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(ReadText().find("Ankerdurchmesser=12.5\n"), std::string::npos);
    EXPECT_EQ(value, 12.5);
}

// Python's configparser is an independent reader of the same format.
TEST_F(SettingsTest, PythonsConfigparserReadsTheWrittenFile) {
    {
        TIniSettings s(File(), TRW::ReadWrite);
        ASSERT_TRUE(TRegistryHelper::SetInteger(s, "Software\\Velnor\\PZW", "Bemessung", 1));
        ASSERT_TRUE(TRegistryHelper::SetDouble(s, kKey, "Ankerdurchmesser", 14.5));
        // The semicolon could be taken for the start of a comment and the percent sign for a
        // placeholder; the script turns interpolation off so that it arrives as written.
        ASSERT_TRUE(TRegistryHelper::SetString(s, kKey, "Firma1", "Ingenieurbüro Müller & Partner; 100%"));
        ASSERT_TRUE(TRegistryHelper::SetBoolean(s, kKey, "Zwischenelemente", true));
    }
    // Backslashes are escaped twice, for C++ and for Python, so four here mean one in the section
    // name. The option names are in small letters because configparser lowers them, whereas
    // section names keep their case.
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.read(sys.argv[1],encoding='utf-8')\n"
        "o=c['Software\\\\Velnor\\\\PZW\\\\EU\\\\Options']\n"
        "print(c['Software\\\\Velnor\\\\PZW']['bemessung'])\n"
        "print(float(o['ankerdurchmesser']))\n"
        "print(o['firma1'])\n"
        "print(o.getboolean('zwischenelemente'))\n";
    const auto scriptFile = fDir / "read.py";
    // The temporary stream closes here, so the script is complete before python3 starts.
    std::ofstream(scriptFile) << script;
    const std::string command = "command -p python3 " + scriptFile.string() + " " + File().string();
    const testing::TCommandRun run = testing::RunShell(command);
    const std::string& output = run.Output;
    // Stops here with the output as the message, since a Python error says more than the
    // difference in the next line would.
    ASSERT_EQ(run.ExitCode, 0) << output;
    EXPECT_EQ(output, "1\n14.5\nIngenieurbüro Müller & Partner; 100%\nTrue\n");
}

}  // namespace
}  // namespace pzw
