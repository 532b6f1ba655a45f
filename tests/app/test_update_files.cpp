// The files shared with the update program: versions, helper operations, the meta manifest,
// the update and proxy settings and the interval rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/update_config.h"
#include "app/update_files.h"
#include "app_fixture.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// Checks the update helpers on fixed values, then the settings, proxy and manifest classes on real
// files in a temporary folder. The UpdateFiles fixture builds a TUpdateConfig from two ini files
// and directories of its own, so nothing outside that folder is written. The file tests save a
// record, load it into a new object and compare. They then put damaged text in the file with
// WriteAll and use ReadAll to show that a refused load leaves the bytes unchanged.
std::string ReadAll(const fs::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Parent folders are created first because an ofstream doesn't create them. Existing content is
// replaced, and the stream is closed on return, so the file can be read at once.
void WriteAll(const fs::path& aFile, const std::string& aText) {
    fs::create_directories(aFile.parent_path());
    std::ofstream(aFile, std::ios::binary) << aText;
}

struct TVersionCase {
    const char* Text;
    TFileVersion Expected;
};

TEST(FileVersion, TextIsReadPartByPart) {
    // A part that isn't a clean number counts as 0, even "2 " with its trailing blank, and the
    // parts after it are still read. Missing parts are 0, a fifth part is ignored and a minus sign
    // is kept.
    const TVersionCase cases[] = {
        {"4.2", {4, 2, 0, 0}},  {"1.x.3.4.5", {1, 0, 3, 4}},
        {"", {0, 0, 0, 0}},     {"10.20.30.40", {10, 20, 30, 40}},
        {"7..9", {7, 0, 9, 0}}, {"-1.2 .3.4", {-1, 0, 3, 4}},
    };
    for (const TVersionCase& c : cases) EXPECT_EQ(TFileVersion::Create(c.Text), c.Expected) << c.Text;
    EXPECT_EQ(TFileVersion::Create(1, 2, 3, 4).AsString(), "1.2.3.4");
    // A version of zeros only is the empty version, the same as the one read from an empty text.
    EXPECT_TRUE(TFileVersion::Create("0.0").IsEmpty());
    // The first differing part decides: 3 is less than 4 in the third place, so the larger fourth
    // part no longer matters.
    EXPECT_EQ(TUpdateUtils::CompareFileVersion({1, 2, 3, 4}, {1, 2, 4, 0}), -1);
    EXPECT_EQ(TUpdateUtils::CompareFileVersion({2, 0, 0, 0}, {1, 9, 9, 9}), 1);
    EXPECT_EQ(TUpdateUtils::CompareFileVersion({1, 2, 3, 4}, {1, 2, 3, 4}), 0);
}

TEST(UpdateUtils, FileSizeTexts) {
    const TFormatSettings format;  // "." and ","
    // 1536 / 1024 = 1.5. Scaled sizes show three significant digits, hence 1.50, 20.0 and 500 in
    // these cases. The first argument adds the exact byte count.
    EXPECT_EQ(TUpdateUtils::FormatFileSize(true, 1536, format), "1.50 KB (1,536 Bytes)");
    // Below 1024 there is no larger unit to convert to, so the count stands alone with its
    // thousands separator.
    EXPECT_EQ(TUpdateUtils::FormatFileSize(false, 1023, format), "1,023 Bytes");
    EXPECT_EQ(TUpdateUtils::FormatFileSize(false, 20 * 1024, format), "20.0 KB");
    EXPECT_EQ(TUpdateUtils::FormatFileSize(false, 500 * 1024, format), "500 KB");
    EXPECT_EQ(TUpdateUtils::FormatFileSize(false, 10 * 1024 * 1024, format), "10.0 MB");
    // The ll suffix makes the product 64 bits wide; 5 GB don't fit a 32-bit int. The 7 extra bytes
    // vanish in the rounded value and show only in the exact one.
    EXPECT_EQ(TUpdateUtils::FormatFileSize(true, 5ll * 1024 * 1024 * 1024 + 7, format),
              "5.00 GB (5,368,709,127 Bytes)");
    const TFormatSettings german{",", "."};
    EXPECT_EQ(TUpdateUtils::FormatFileSize(true, 1536, german), "1,50 KB (1.536 Bytes)");
}

TEST(UpdateUtils, AddressesAndPaths) {
    EXPECT_EQ(TUpdateUtils::GetUrl("updates.example.com/update/channels", "meta.json", true),
              "http://updates.example.com/update/channels/meta.json");
    EXPECT_EQ(TUpdateUtils::GetUrl("https://updates.example.com/", "feed", false),
              "https://updates.example.com/feed/");
    // An empty address stays empty and doesn't become a bare scheme or slash, so callers can still
    // recognise it as unset.
    EXPECT_EQ(TUpdateUtils::CorrectUrl("", true), "");
    EXPECT_EQ(TUpdateUtils::CorrectUrl("a/", false), "a");
    EXPECT_TRUE(TUpdateUtils::IsAbsoluteUrl("https://x/y"));
    // The scheme has to stand at the very start and must not be empty, which rules out both this
    // text and "://x".
    EXPECT_FALSE(TUpdateUtils::IsAbsoluteUrl("x/https://y"));
    EXPECT_FALSE(TUpdateUtils::IsAbsoluteUrl("://x"));
    EXPECT_TRUE(TUpdateUtils::IsRelativeUrlFromRoot("/a"));
    EXPECT_EQ(TUpdateUtils::GetDirectoryName("/a/b/c/"), "c");
    // The base counts as a folder, not as a file in one: ".." removes "dir" and leaves /base. A
    // path that is already absolute ignores the base.
    EXPECT_EQ(TUpdateUtils::MakePathAbsolute("/base/dir", "../x/y.json"), "/base/x/y.json");
    EXPECT_EQ(TUpdateUtils::MakePathAbsolute("/base", "/abs.json"), "/abs.json");
    EXPECT_EQ(TUpdateUtils::MakePathRelative("/base", "/base/m/x.json"), "m/x.json");
    // Dates are day counts from 30 December 1899, with the time of day as the fraction: .5 is
    // noon. A whole number is printed as a date without a time.
    EXPECT_EQ(TUpdateUtils::DateTimeToStr(45000.5), "2023-03-15 12:00:00");
    EXPECT_EQ(TUpdateUtils::DateTimeToStr(45000), "2023-03-15");
    const std::string url = TUpdateUtils::GetUrlWithCacheBusting("https://u/meta.json");
    // The appended part is checked by its form only, 32 lower-case hexadecimal digits.
    EXPECT_TRUE(std::regex_match(url, std::regex(R"(https://u/meta\.json\?[0-9a-f]{32})"))) << url;
    // "Zürich €" in UTF-16 (little endian), from Python's codec.
    const std::vector<std::uint8_t> utf16{0x5a, 0x00, 0xfc, 0x00, 0x72, 0x00, 0x69, 0x00, 0x63,
                                          0x00, 0x68, 0x00, 0x20, 0x00, 0xac, 0x20, 0x41};
    // The buffer holds 17 bytes. Eight pairs give the eight characters, and the last byte, having
    // no partner, is left out.
    EXPECT_EQ(TUpdateUtils::GetStringFromBuffer(utf16), "Zürich €");
    // An empty buffer reads as false and isn't an error.
    EXPECT_FALSE(TUpdateUtils::GetBoolFromBuffer({}));
    EXPECT_TRUE(TUpdateUtils::GetBoolFromBuffer({1}));
}

TEST(UpdateUtils, RunningProgramIsFoundInTheProcessList) {
    // The link leads to this test's own program file, the one program certain to be running now.
    EXPECT_TRUE(TUpdateUtils::IsAppRunning(fs::read_symlink("/proc/self/exe").string()));
    EXPECT_FALSE(TUpdateUtils::IsAppRunning("/no/such/program"));
}

TEST(UpdateInterval, CalendarDaysWeeksAndMonths) {
    const double day = 46000;  // any day
    // 23:59 on the first day. The next value is 00:01 on the following day, only two minutes
    // later, and the daily check is still due because the date has changed.
    const double lateLastNight = day + (23 * 60 + 59) / 1440.0;
    const double justAfterMidnight = day + 1 + 1 / 1440.0;
    EXPECT_TRUE(UpdateIntervalExpired(icDaily, lateLastNight, justAfterMidnight));
    // 0.98 of a day has passed, but on the same date, so the daily check isn't due.
    EXPECT_FALSE(UpdateIntervalExpired(icDaily, day + 0.01, day + 0.99));
    EXPECT_TRUE(UpdateIntervalExpired(icDaily, 0, day));
    // Weeks are counted as seven full days since the last check, not as calendar weeks: 6.99 days
    // are too few and 7 are enough.
    EXPECT_FALSE(UpdateIntervalExpired(icWeekly, day, day + 6.99));
    EXPECT_TRUE(UpdateIntervalExpired(icWeekly, day, day + 7));
    // A month is a fixed length here, 365.25 / 12 = 30.4375 days, and the limit itself already
    // counts as expired.
    EXPECT_FALSE(UpdateIntervalExpired(icMonthly, day, day + 30.4));
    EXPECT_TRUE(UpdateIntervalExpired(icMonthly, day, day + 30.4375));
    EXPECT_TRUE(UpdateIntervalExpired(icAlways, day, day));
}

// A configuration whose update folders lie in a temporary folder.
class UpdateFiles : public TTempFolderTest {
  protected:
    // The base class goes first because every path below builds on its temporary folder. The
    // config directory is created at the end, once Init has made its path available.
    void SetUp() override {
        TTempFolderTest::SetUp();
        fMachine = std::make_unique<TIniSettings>(fDir / "machine.ini", TIniSettings::TAccess::ReadWrite);
        fUser = std::make_unique<TIniSettings>(fDir / "user.ini", TIniSettings::TAccess::ReadWrite);
        TUpdateEnvironment environment;
        environment.Machine = fMachine.get();
        environment.User = fUser.get();
        environment.CommonFilesDir = (fDir / "lib").string();
        environment.ProgramDataDir = (fDir / "data").string();
        fConfig = std::make_unique<TUpdateConfig>(environment);
        fConfig->Init();
        fs::create_directories(fConfig->Paths().UpdateConfigDir);
    }
    // The name is appended without a separator, so UpdateConfigDir has to end with a slash.
    fs::path ConfigFile(const std::string& aName) const { return fConfig->Paths().UpdateConfigDir + aName; }

    // The environment passes these two settings on as raw pointers. Members are destroyed in
    // reverse order, so fConfig, declared last, goes before the objects it was given.
    std::unique_ptr<TIniSettings> fMachine;
    std::unique_ptr<TIniSettings> fUser;
    std::unique_ptr<TUpdateConfig> fConfig;
};

TEST_F(UpdateFiles, SettingsRoundTripAndDamagedFilesAreRefusedUntouched) {
    TUpdateSettings settings;
    // The result tells whether a file was read, not whether the object is usable: after false it
    // holds the defaults.
    EXPECT_FALSE(settings.Load(*fConfig));  // no file: the defaults
    EXPECT_EQ(settings, fConfig->DefaultSettings());
    EXPECT_EQ(settings.AllowCheckForUpdates, acAutoOnSystemStart);
    EXPECT_TRUE(settings.AutoUpdateEnabled());
    settings.AllowCheckForUpdates = acAutoOnProgramStart;
    settings.IntervalCheckForUpdates = icMonthly;
    settings.TrayVisible = tvNever;
    ASSERT_TRUE(TUpdateSettings::Save(*fConfig, settings));
    // Enumeration values are stored by name, so reordering the enumeration wouldn't change the
    // meaning of existing files.
    EXPECT_NE(ReadAll(ConfigFile("update.settings.json")).find("\"icMonthly\""), std::string::npos);
    TUpdateSettings read;
    EXPECT_TRUE(read.Load(*fConfig));
    EXPECT_EQ(read, settings);
    EXPECT_TRUE(read.ClientStartOnProgramLaunchRequired());

    // An unknown name, a number in place of a name, a text cut off in the middle, and valid JSON
    // that isn't an object.
    for (const std::string& damaged :
         {std::string("{\"AllowCheckForUpdates\":\"acSometimes\"}"), std::string("{\"TrayVisible\":3}"),
          std::string("{\"AllowDownload\":"), std::string("[1,2]")}) {
        WriteAll(ConfigFile("update.settings.json"), damaged);
        TUpdateSettings loaded;
        // Set beforehand to show that a failed load doesn't keep old field values but resets the
        // object to the defaults.
        loaded.AllowDownload = adOnRequest;
        EXPECT_FALSE(loaded.Load(*fConfig)) << damaged;
        EXPECT_EQ(loaded, fConfig->DefaultSettings()) << damaged;
        EXPECT_EQ(ReadAll(ConfigFile("update.settings.json")), damaged);
    }
}

TEST_F(UpdateFiles, ProxyFileRoundTripKeepsItsStringsEnciphered) {
    TProxySettings proxy;
    proxy.Manual = true;
    proxy.Manual_Address = "proxy.example.com";
    proxy.Manual_Port = 3128;
    proxy.Manual_Auth = true;
    // The umlaut takes two bytes in UTF-8, so the round trip also covers text outside ASCII.
    proxy.Manual_Username = "müller";
    proxy.Manual_Password = "s3cret & more";
    proxy.Auto_Address = "";
    proxy.Auto_Port = 8080;
    ASSERT_TRUE(TUpdateSettings::SaveProxySettings(*fConfig, proxy));
    const fs::path file = ConfigFile("update.proxy.json");
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The mask removes the file type bits. What remains must let only the owner read and write.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const std::string text = ReadAll(file);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.find("proxy.example"), std::string::npos);
    for (const char* key : {"Manual_Address", "Manual_Username", "Manual_Password"}) {
        // The pattern expects a blank on both sides of the colon, as the JSON writer puts it. A
        // change to the writer's layout would fail here although the values are right.
        const std::regex field(std::string("\"") + key + R"(\" : \"([^\"]*)\")");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(text, match, field)) << key;
        // Each field must be a non-empty run of upper-case hexadecimal pairs, which is how the
        // enciphered bytes are stored.
        EXPECT_TRUE(std::regex_match(match[1].str(), std::regex("([0-9A-F]{2})+")))
            << key << ": " << match[1];
    }
    EXPECT_EQ(TUpdateSettings::LoadProxySettings(*fConfig), proxy);

    // Another key reads other texts, and damaged hexadecimal text never fails.
    const TProxyCipherKey other = *ProxyCipherKeyFromText("0123456789abcdef");
    TProxySettings wrongKey;
    // Loading with a different key still reports success, and only the texts come out different.
    // The return value says nothing about the key.
    EXPECT_TRUE(wrongKey.Load(file, other));
    EXPECT_NE(wrongKey.Manual_Password, proxy.Manual_Password);
    EXPECT_EQ(DecipherProxyField(EncipherProxyField("abc", other), other), "abc");
    // Characters that aren't hexadecimal digits don't stop the deciphering; some text still comes
    // back.
    EXPECT_FALSE(DecipherProxyField("zz1", other).empty());
    EXPECT_EQ(DecipherProxyField("A", other), "");  // a single trailing character is ignored
    // A key text of the wrong length gives no key, so the optional has to be tested before use.
    // The 16-character text above is accepted.
    EXPECT_FALSE(ProxyCipherKeyFromText("short"));

    // A damaged file gives the reset record and stays as it is.
    WriteAll(file, "{\"Manual\": \"yes\"}");
    // "yes" is a string where a boolean belongs. The whole record then falls back to its initial
    // state.
    EXPECT_EQ(TUpdateSettings::LoadProxySettings(*fConfig), TProxySettings{});
    EXPECT_EQ(ReadAll(file), "{\"Manual\": \"yes\"}");
}

TEST(ProxySettings, ServerTextIsLowerCaseWithoutSchemeWithPort) {
    TProxySettings proxy;
    proxy.Manual_Address = "  HTTP://Proxy.Example.COM:8080 ";
    proxy.Manual_Port = 3128;
    // Surrounding blanks and the scheme are removed, whatever its case, the rest is put in lower
    // case, and Manual_Port follows after a colon.
    EXPECT_EQ(proxy.GetManualProxyServer(), "proxy.example.com:8080:3128");
    proxy.Auto_Address = "https://auto.example";
    // Auto_Port wasn't set, so no port is appended.
    EXPECT_EQ(proxy.GetAutoProxyServer(), "auto.example");
}

// The second channel leaves out most fields, has a null version and an empty module list, and is
// still valid. The empty type of the Client module matters for its description.
constexpr const char* kMetaJson = R"({
  "name": "Velnor",
  "channels": [
    {"name": "Stable", "subpath": "stable", "type": "release", "timestamp": "2026-11-30",
     "version": "3.1.4.15", "eula-version": 2,
     "modules": [{"name": "PZW", "type": "optional", "manifest": "pzw/manifest.json"},
                 {"name": "Client", "type": "", "manifest": "client/manifest.json"}]},
    {"name": "Beta", "version": null, "eula-version": 3, "modules": []}
  ]
})";

TEST_F(UpdateFiles, MetaManifestLoadsSavesAndRefusesDamagedFiles) {
    TUpdateMetaManifest manifest;
    ASSERT_TRUE(manifest.LoadFromJsonString(kMetaJson));
    EXPECT_EQ(manifest.fName, "Velnor");
    ASSERT_EQ(manifest.fChannelList.Count(), 2u);
    const TUpdateChannel& stable = manifest.fChannelList.Items(0);
    EXPECT_EQ(stable.fVersion, (TFileVersion{3, 1, 4, 15}));
    EXPECT_EQ(stable.fEulaVersion, 2);
    EXPECT_EQ(
        stable.GetDescription(),
        "Stable (SubPath: stable, Type: release, Timestamp: 2026-11-30, Version: 3.1.4.15, EulaVersion: 2)");
    // An empty field is left out of the description together with its label, here the type.
    EXPECT_EQ(stable.fModuleList.Items(1).GetDescription(), "Client (Manifest: client/manifest.json)");
    // The name is found regardless of case, and the result points to the element in the list, not
    // to a copy.
    EXPECT_EQ(manifest.fChannelList.GetByName("beta"), &manifest.fChannelList.Items(1));
    EXPECT_TRUE(manifest.fChannelList.Items(1).fVersion.IsEmpty());
    EXPECT_THROW(manifest.fChannelList.Items(2), std::out_of_range);

    const fs::path file = fDir / "meta.json";
    ASSERT_TRUE(manifest.SaveToFile(file));
    TUpdateMetaManifest reread;
    ASSERT_TRUE(reread.LoadFromFile(file));
    // The two manifests are compared through their JSON text, which covers whatever is saved
    // without naming each field.
    EXPECT_EQ(reread.SaveToJsonString(), manifest.SaveToJsonString());
    TUpdateMetaManifest copy;
    // Assign copies the channels and modules as well: the path changes made to the copy below must
    // not reach the original, which the last of these checks confirms.
    copy.Assign(manifest);
    copy.MakePathsAbsolute("/srv/feed");
    EXPECT_EQ(copy.fChannelList.Items(0).fModuleList.Items(0).fManifestFile, "/srv/feed/pzw/manifest.json");
    // Only the file name remains, so the relative folder "pzw" is lost along with the base added
    // before.
    copy.DropPaths();
    EXPECT_EQ(copy.fChannelList.Items(0).fModuleList.Items(0).fManifestFile, "manifest.json");
    EXPECT_EQ(manifest.fChannelList.Items(0).fModuleList.Items(0).fManifestFile, "pzw/manifest.json");

    // No channels, a channel without modules, malformed text, too large: refused, file untouched.
    EXPECT_FALSE(TUpdateMetaManifest().LoadFromJsonString(R"({"name": "x"})"));
    // The "modules" key has to be present, though its list may be empty, as in the Beta channel
    // above.
    EXPECT_FALSE(TUpdateMetaManifest().LoadFromJsonString(R"({"channels": [{"name": "x"}]})"));
    EXPECT_FALSE(TUpdateMetaManifest().LoadFromJsonString(R"({"channels": [{"name": 5, "modules": []}]})"));
    // The cut falls inside the channel list, so the brackets are never closed.
    const std::string damaged = std::string(kMetaJson).substr(0, 120);
    WriteAll(file, damaged);
    EXPECT_FALSE(TUpdateMetaManifest().LoadFromFile(file));
    EXPECT_EQ(ReadAll(file), damaged);
    // One byte more than the size limit.
    WriteAll(file, std::string(TUpdateMetaManifest::kMaxFileSize + 1, ' '));
    EXPECT_FALSE(TUpdateMetaManifest().LoadFromFile(file));
}

TEST(Feature, ReadsItsActionsAndCopies) {
    TFeature feature;
    ASSERT_TRUE(feature.LoadFromJsonString(
        R"({"name": "RQL", "modules": ["rql"], "setup": [{"type": "DeleteFile", "target": "[RQLDir]old.dll"}],
            "cleanup": [{"type": "DeleteRegistryKey", "target": "Software\\Velnor\\RQL"}]})"));
    ASSERT_EQ(feature.fSetupActions.Count(), 1u);
    // The placeholder in square brackets stays in the target as written; reading an action doesn't
    // replace it.
    EXPECT_EQ(feature.fSetupActions.Items(0).GetLogString(), "Type = DeleteFile, Target = [RQLDir]old.dll");
    // A value outside the enumeration gets a fallback text, so writing a log line can't fail on
    // it.
    EXPECT_EQ(TSetupAction::SetupActionTypeToString(static_cast<TSetupActionType>(9)), "Unknown");
    TFeature copy;
    copy.fModules = {"base"};
    copy.Assign(feature);
    // Assign appends the modules to those already there and doesn't replace them: "base" stays in
    // front of "rql".
    EXPECT_EQ(copy.fModules, (std::vector<std::string>{"base", "rql"}));
    EXPECT_EQ(copy.fCleanupActions.Items(0).fType, TSetupActionType::DeleteRegistryKey);
    // One action of an unknown type makes the whole feature unreadable; the action isn't skipped.
    EXPECT_FALSE(TFeature().LoadFromJsonString(R"({"setup": [{"type": "FormatDisk"}]})"));
}

}  // namespace
}  // namespace pzw::test
