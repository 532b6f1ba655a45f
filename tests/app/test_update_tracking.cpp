// The update configuration and the hand-off to the update program: settings values, the last
// application, optional modules, the start and end notices and the Update command.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <thread>

#include "app/update_config.h"
#include "app/update_tracking.h"
#include "app_fixture.h"
#include "platform/registry_helper.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// Stands in for the real process launch. It creates no process and reports success each time, so a
// test can only tell from Calls whether, and with which arguments, the code under test tried to
// start something.
struct TRecordingStarter final : IProgramStarter {
    struct TCall {
        std::string Program;
        std::vector<std::string> Arguments;
    };
    std::vector<TCall> Calls;
    bool StartDetached(const std::string& aProgram, const std::vector<std::string>& aArguments) override {
        Calls.push_back({aProgram, aArguments});
        return true;
    }
    // One entry per recorded call, in call order. A call without arguments yields an empty string
    // instead of being skipped, so the length of the result equals the number of starts.
    std::vector<std::string> FirstArguments() const {
        std::vector<std::string> out;
        for (const TCall& call : Calls) out.push_back(call.Arguments.empty() ? "" : call.Arguments.front());
        return out;
    }
};

void WriteFile(const fs::path& aFile, const std::string& aText,
               fs::perms aPerms = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(aFile.parent_path());
    // A folder only its owner may write, whatever the umask.
    fs::permissions(aFile.parent_path(), fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The stream is a temporary and closes at the end of this statement, so the text is completely
    // on disk before the permissions below are set. Those replace the whole mode, which makes the
    // result independent of the umask.
    std::ofstream(aFile, std::ios::binary) << aText;
    fs::permissions(aFile, aPerms);
}

// Mode 0755: owner_all gives 0700, the two group bits 0050 and the two other bits 0005. Nobody but
// the owner can write, which is the mode the trust checks accept.
constexpr fs::perms kProgramPerms = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;

// Whether aFolder and every folder above it belong to root or to this user and only their owner
// may write them: where a program the configuration starts can lie. The build folder passes
// unless the checkout lies below a folder others may write (such as /tmp); the home folder then.
bool OnlyOwnersWriteUpTo(const fs::path& aFolder) {
    std::error_code ec;
    // Resolves symbolic links first, so that the walk upwards by parent_path passes through the
    // real folders and not through those of a link. A folder that does not exist sets ec and
    // counts as not passing, without an exception.
    fs::path folder = fs::canonical(aFolder, ec);
    if (ec) return false;
    for (;;) {
        // The folder is checked before the test for the root, so the root itself is checked as
        // well: /home/u/build takes four rounds, for build, u, home and /. The mask is 0022, so
        // 0755 passes and 01777 fails; the sticky bit makes no difference.
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || (info.st_uid != 0 && info.st_uid != ::geteuid()) ||
            (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return false;
        if (folder == folder.root_path()) return true;
        folder = folder.parent_path();
    }
}

// A new folder for programs the configuration may start: below the test's build folder
// (PZW_TEST_STUB_DIR), or below the home folder or the user's runtime folder where the build
// folder does not pass; never below the system's temporary folder, which anybody may write.
fs::path TrustedTestFolder() {
    std::random_device random;
    // The random number keeps test processes that run at the same time from sharing one folder.
    const std::string name = "pzw-update-" + std::to_string(random());
    std::string tried;
    for (const char* variable : {"PZW_TEST_STUB_DIR", "HOME", "XDG_RUNTIME_DIR"}) {
        const char* base = std::getenv(variable);
        // The first base that passes wins, in the order of the list. An unset or empty variable is
        // passed over; every rejected one is added to the text of the failure message.
        if (base && *base && OnlyOwnersWriteUpTo(base)) return fs::path(base) / name;
        tried += std::string(" ") + variable + "=" + (base ? base : "(unset)");
    }
    // ADD_FAILURE records the failure but does not leave the function, so a path still has to be
    // returned.
    ADD_FAILURE() << "no folder for the trusted programs: others may write a folder above each of" << tried;
    return fs::path("/nonexistent") / name;
}

// Fixture that runs a real TUpdateConfig on two INI files, a clock the test sets and a starter
// that only records. SetUp must open both settings before MakeConfig, which passes their addresses
// on. A test changes the surroundings through SetMachine, WriteFile and fNow, then asks fConfig
// what it makes of them.
class UpdateConfig : public TTempFolderTest {
  protected:
    void SetUp() override {
        TTempFolderTest::SetUp();
        // The folder of the base fixture is given up once its SetUp has run, because the trust
        // checks look at every folder up to the root. Whatever the tests write below fDir then
        // lies in a place that can pass them.
        fs::remove_all(fDir);
        fDir = TrustedTestFolder();
        fs::create_directories(fDir);
        // Set explicitly because create_directories follows the umask: with a umask of 002 the
        // folder would get 0775, and its group write bit alone would make each program below it
        // untrusted.
        fs::permissions(fDir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fMachine = std::make_unique<TIniSettings>(fDir / "machine.ini", TIniSettings::TAccess::ReadWrite);
        fUser = std::make_unique<TIniSettings>(fDir / "user.ini", TIniSettings::TAccess::ReadWrite);
        fConfig = MakeConfig();
    }
    // Builds a configuration on the fixture's current settings objects and initialises it. The
    // environment holds raw pointers to fMachine, fUser and fStarter, so a configuration must not
    // be used after one of these is replaced. Tests call this again when they need a configuration
    // whose Init sees values written since SetUp.
    std::unique_ptr<TUpdateConfig> MakeConfig() {
        TUpdateEnvironment environment;
        environment.Machine = fMachine.get();
        environment.User = fUser.get();
        environment.CommonFilesDir = (fDir / "lib").string();
        environment.ProgramDataDir = (fDir / "data").string();
        environment.WindowsDir = "/etc";
        environment.SystemDir = "/usr/bin";
        // The clock reads fNow through the captured fixture at each call, so a test moves time by
        // changing fNow and needs no new configuration.
        environment.Now = [this] { return fNow; };
        environment.Starter = &fStarter;
        auto config = std::make_unique<TUpdateConfig>(environment);
        config->Init();
        return config;
    }
    // The update program as an executable only its owner may change.
    fs::path InstallUpdateProgram(fs::perms aPerms = kProgramPerms) {
        // Has to be the path File_UpdateClient() derives from CommonFilesDir, which
        // ValuesFoldersAndTokens checks; otherwise the notices and the Update command would not
        // find the program.
        const fs::path program = fDir / "lib" / "Velnor" / "Update" / "VelnorUpdate";
        WriteFile(program, "#!/bin/sh\n", aPerms);
        return program;
    }
    void SetMachine(const char* aKey, const char* aName, const std::string& aValue) {
        ASSERT_TRUE(fMachine->WriteValue(aKey, aName, aValue));
    }

    // Time in days, with the time of day as the fraction: 46000.5 is 2025-12-09 at 12:00. One
    // minute is 1.0 / 1440.
    double fNow = 46000.5;
    TRecordingStarter fStarter;
    std::unique_ptr<TIniSettings> fMachine;
    std::unique_ptr<TIniSettings> fUser;
    // Declared last and so destroyed first, while the settings, the starter and the clock it
    // points to still exist.
    std::unique_ptr<TUpdateConfig> fConfig;
};

TEST_F(UpdateConfig, LastApplicationIsKeptForThirtyWholeMinutes) {
    fConfig->RememberLastApp("PZW");
    fNow += 30.0 / 1440;
    EXPECT_EQ(fConfig->GetLastApp(), "PZW");
    // Now 31 minutes after RememberLastApp. The step is a whole minute because sums of fractions
    // near 46000 are rounded, so a test just past 30 minutes could fall on either side.
    fNow += 1.0 / 1440;
    EXPECT_EQ(fConfig->GetLastApp(), "");
    fConfig->ForgetLastApp();
    // Looks into the user's settings directly: GetLastApp already answers with an empty text for
    // an entry that is too old, so it could not show that the entry is gone.
    EXPECT_FALSE(fUser->ValueExists("Software\\Velnor\\Update", "LastAppName"));
}

// Settings files with a time far beyond any date: the machine-wide one with the last update
// check at 1e308, the user's with the last application's time at -1e308 or 1e308. Each file is
// framed as the two settings files: a zero byte, the length of the machine-wide file in two bytes
// (little-endian), that file, then the user's file.
TEST_F(UpdateConfig, TimesFarBeyondAnyDateReadAsTheNearestEndOrAsTooOld) {
    struct TCase {
        const char* File;
        const char* LastCheckText;
    };
    for (const TCase& c : {TCase{"last_app_time_minus_1e308.bin", "2025-12-09"},
                           TCase{"last_update_check_1e308.bin", "9999-12-31 23:59:59"}}) {
        std::ifstream in(fs::path(PZW_APP_CRAFTED_DIR) / c.File, std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GE(file.size(), 3u) << c.File;
        ASSERT_EQ(file[0], '\0') << c.File;
        // The casts to unsigned char matter where char is signed, since a byte from 0x80 on would
        // otherwise become negative. Example: the bytes 0x2C 0x01 give 44 + 256 = 300, so the
        // machine-wide file is bytes 3 to 302 and the user's file starts at 303.
        const std::size_t machineSize =
            static_cast<unsigned char>(file[1]) | (std::size_t{static_cast<unsigned char>(file[2])} << 8);
        // Keeps both substr calls below within the file; a start position beyond the end would
        // throw and hide which file was damaged.
        ASSERT_LE(3 + machineSize, file.size()) << c.File;
        // The settings objects are released before their files are rewritten and opened again
        // afterwards, so that the values come from the new bytes. Until MakeConfig has run,
        // fConfig still points to the released objects, so nothing may call it in between.
        fMachine.reset();
        fUser.reset();
        std::ofstream(fDir / "machine.ini", std::ios::binary) << file.substr(3, machineSize);
        std::ofstream(fDir / "user.ini", std::ios::binary) << file.substr(3 + machineSize);
        fMachine = std::make_unique<TIniSettings>(fDir / "machine.ini", TIniSettings::TAccess::ReadWrite);
        fUser = std::make_unique<TIniSettings>(fDir / "user.ini", TIniSettings::TAccess::ReadWrite);
        fConfig = MakeConfig();
        // The last application was not seen within the last 30 minutes: nothing is restarted.
        EXPECT_EQ(fConfig->GetLastApp(), "") << c.File;
        const fs::path install = fDir / "pzw";
        WriteFile(install / "PZWCalculation", "#!/bin/sh\n", kProgramPerms);
        SetMachine("Software\\Velnor\\PZW", "InstallDir", install.string());
        // The starter is shared by both cases: the start recorded at the end of the first one
        // would otherwise make the check for no start fail in the second.
        fStarter.Calls.clear();
        fConfig->Hook_InstallDoneShown();
        EXPECT_TRUE(fStarter.Calls.empty()) << c.File;
        // A time within the 30 minutes does restart it (the hook can start what it finds).
        fConfig->RememberLastApp("PZW");
        fConfig->Hook_InstallDoneShown();
        EXPECT_EQ(fStarter.Calls.size(), 1u) << c.File;
        EXPECT_EQ(TUpdateUtils::DateTimeToStr(fConfig->LastUpdateCheck()), c.LastCheckText) << c.File;
    }
}

// The text of a date-time outside the years 1 to 9999 is that of the nearest end; one that is no
// number is day 0. (Days counted from 1899-12-30: Python's date(1899, 12, 30) + timedelta(n).)
TEST(UpdateUtils, DateTimesBeyondTheCalendarReadAsItsEnds) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A whole day is written without a time, so 2958465.0 gives only the date, while larger values
    // give the last second of that day. The fraction .25 is a quarter of a day, 06:00:00. NaN has
    // its own row because it compares false with both ends, so a range check alone would not catch
    // it.
    const std::pair<double, const char*> cases[] = {
        {1e308, "9999-12-31 23:59:59"},
        {inf, "9999-12-31 23:59:59"},
        {2958465.0, "9999-12-31"},
        {-1e308, "0001-01-01"},
        {-inf, "0001-01-01"},
        {-693593.0, "0001-01-01"},
        {nan, "1899-12-30"},
        {46000.25, "2025-12-09 06:00:00"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(TUpdateUtils::DateTimeToStr(value), text) << value;
}

TEST_F(UpdateConfig, OptionalModuleFollowsTheInstalledProgram) {
    const fs::path install = fDir / "pzw";
    fs::create_directories(install);
    SetMachine("Software\\Velnor\\PZW", "InstallDir", install.string());
    TUpdateModule pzw{"PZW", "optional", "pzw.json"};
    TUpdateModule plain{"Client", "", "client.json"};
    // The install folder is known and exists but holds no program yet, so the optional module is
    // left out, while the module without that mark is updated regardless. Once the file is written
    // the same configuration answers true, so the file is looked up at the time of the call.
    EXPECT_FALSE(fConfig->ShouldUpdateModule(nullptr, nullptr, &pzw));
    EXPECT_TRUE(fConfig->ShouldUpdateModule(nullptr, nullptr, &plain));
    WriteFile(install / "PZWCalculation", "", kProgramPerms);
    EXPECT_TRUE(fConfig->ShouldUpdateModule(nullptr, nullptr, &pzw));
    EXPECT_EQ(fConfig->File_App_Pzw(), (install / "PZWCalculation").string());
    // Uses a new configuration because the one from SetUp was initialised before InstallDir was
    // written. Its path has the closing slash added.
    EXPECT_EQ(MakeConfig()->Paths().InstallDir, install.string() + "/");
}

TEST_F(UpdateConfig, ValuesFoldersAndTokens) {
    // Nothing accepted reads as -1, below the default version 0, so it can be told apart from an
    // accepted version 0.
    EXPECT_EQ(fConfig->AcceptedEulaVersion(), -1);
    EXPECT_EQ(fConfig->EulaVersion(), 0);
    fConfig->SetAcceptedEulaVersion(3);
    EXPECT_EQ(fConfig->AcceptedEulaVersion(), 3);
    fConfig->SetUpdateVersion({1, 2, 3, 4});
    // The second call moves the first value to UpdateVersionPrev; the timestamps below behave the
    // same way.
    fConfig->SetUpdateVersion({2, 0, 0, 1});
    EXPECT_EQ(fConfig->UpdateVersion(), (TFileVersion{2, 0, 0, 1}));
    EXPECT_EQ(fConfig->UpdateVersionPrev(), (TFileVersion{1, 2, 3, 4}));
    fConfig->SetUpdateTimestamp("a");
    fConfig->SetUpdateTimestamp("b");
    EXPECT_EQ(fConfig->UpdateTimestampPrev(), "a");
    EXPECT_EQ(fConfig->ResolveSpecialDir("[windir]"), "/etc/");
    EXPECT_EQ(fConfig->ResolveSpecialDir("[WinSysDir]"), "/usr/bin/");
    // An unknown token gives an empty text, not the token itself, whereas known ones give a folder
    // with a closing slash.
    EXPECT_EQ(fConfig->ResolveSpecialDir("[Elsewhere]"), "");
    EXPECT_EQ(fConfig->Paths().UpdateConfigDir, (fDir / "data" / "Velnor" / "Update").string() + "/");
    EXPECT_EQ(fConfig->Paths().UpdateDownloadDir,
              (fDir / "lib" / "Velnor" / "Update" / "Download").string() + "/");
    EXPECT_EQ(fConfig->Paths().InstallDir, "/");
    EXPECT_EQ(fConfig->File_UpdateClient(), (fDir / "lib" / "Velnor" / "Update" / "VelnorUpdate").string());
    EXPECT_EQ(fConfig->Mailslot_ServerName_Client(), "Velnor\\UpdateClient\\Main");
    SetMachine("Software\\Velnor\\PZW", "UpdateHost", "updates.example.com/");
    // The slash at the end of the configured host is not doubled, and the scheme is added in
    // front.
    EXPECT_EQ(fConfig->Url_UpdateFeed(), "http://updates.example.com/update/channels/meta.json");
    EXPECT_FALSE(fConfig->ApplyOptionalFeaturesPending());
    // The presence of the file is enough to make the work pending; an empty JSON object will do.
    WriteFile(fConfig->File_FeaturesToRemove(), "{}");
    EXPECT_TRUE(fConfig->ApplyOptionalFeaturesPending());
    EXPECT_TRUE(fConfig->IsUpdateEnabled());
    SetMachine("Software\\Velnor", "KeinUpdate", "1");
    EXPECT_FALSE(fConfig->IsUpdateEnabled());
    TUpdateMetaManifest manifest;
    ASSERT_TRUE(manifest.LoadFromJsonString(R"({"channels": [{"name": "Stable", "modules": []},
                                                            {"name": "Beta", "modules": []}]})"));
    EXPECT_EQ(fConfig->GetUpdateChannel(&manifest)->fName, "Stable");
    fConfig->SetUpdateChannelName("BETA");
    // The channel is found without regard to letter case, and fName keeps the spelling of the
    // manifest.
    EXPECT_EQ(fConfig->GetUpdateChannel(&manifest)->fName, "Beta");
    EXPECT_EQ(TCustomUpdateConfig::FormatBitsJobName("PZW", 45000.5),
              "Velnor Update - PZW (2023-03-15 12:00:00)");
}

TEST_F(UpdateConfig, OldProxyFileIsTakenOverAndRemoved) {
    // The fields of the old file must be enciphered with the key the configuration will decipher
    // them with, so it is taken before the file is written.
    const TProxyCipherKey key = fConfig->ProxyCipherKey();
    const fs::path old = fDir / "data" / "Velnor" / "Update" / "ProxySettings.json";
    WriteFile(old, "{\"UseProxy\": true, \"Address\": \"" + EncipherProxyField("old.proxy", key) +
                       "\", \"Port\": 8080, \"UseProxyAuth\": true, \"Username\": \"" +
                       EncipherProxyField("anna", key) + "\", \"Password\": \"" +
                       EncipherProxyField("pw", key) + "\"}");
    fConfig->Hook_ServiceCreated();
    // With the file gone, the values checked below can only come from the settings the hook has
    // written.
    EXPECT_FALSE(fs::exists(old));
    const TProxySettings proxy = TUpdateSettings::LoadProxySettings(*fConfig);
    EXPECT_TRUE(proxy.Manual);
    EXPECT_EQ(proxy.Manual_Address, "old.proxy");
    EXPECT_EQ(proxy.Manual_Port, 8080);
    EXPECT_EQ(proxy.Manual_Username, "anna");
    EXPECT_EQ(proxy.Manual_Password, "pw");
    // A key of the installation's settings takes the place of the shipped one.
    SetMachine("Software\\Velnor\\Update", "ProxyCipherKey", "0123456789abcdef");
    EXPECT_NE(fConfig->ProxyCipherKey(), key);
}

TEST_F(UpdateConfig, TheConfigurationIsMadeOnceAcrossThreads) {
    // Atomic because the factory may run on any of the eight threads. The test only asks for at
    // least one run; that all callers share one object is shown by comparing the pointers.
    std::atomic<int> made{0};
    SetUpdateConfigFactory([&] {
        ++made;
        return MakeConfig();
    });
    std::vector<TCustomUpdateConfig*> seen(8);
    std::vector<std::thread> threads;
    // The vector has its full size before the threads start and each writes only its own element,
    // so no lock is needed. The results are read only after all the joins.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = GetUpdateConfig(); });
    for (std::thread& thread : threads) thread.join();
    for (TCustomUpdateConfig* config : seen) EXPECT_EQ(config, seen.front());
    EXPECT_NE(seen.front(), nullptr);
    EXPECT_GE(made.load(), 1);
    // The shared configuration points into this fixture, and the factory captures the fixture and
    // a local counter. Both must be dropped before the test ends, or a later GetUpdateConfig would
    // reach destroyed objects.
    ResetUpdateConfig();
    SetUpdateConfigFactory(nullptr);
    EXPECT_EQ(GetUpdateConfig(), nullptr);
}

// ---- notices ----

class UpdateNotices : public UpdateConfig {
  protected:
    void UseUpdateService() { SetMachine("Software\\Velnor", "UseUpdateService", "1"); }
    // Puts the last update check at day 46000, half a day before fNow. Without this value the
    // start notice can turn into the request for a first check, "-user".
    void CheckedBefore() { SetMachine("Software\\Velnor", "LastUpdateCheck", "46000"); }
    void ClientSettings(const std::string& aJson) {
        WriteFile(fDir / "data" / "Velnor" / "Update" / "Settings.json", aJson);
    }
    // Plays one whole run of the program, start and then end. The result covers all the starter's
    // calls so far, so a second RunProgram in one test also returns those of the first.
    std::vector<std::string> RunProgram() {
        TUpdateTracking tracking(*fConfig, "/opt/pzw/bin/PZWCalculation");
        tracking.NotifyProgramStarted();
        tracking.NotifyProgramClosed();
        return fStarter.FirstArguments();
    }
};

TEST_F(UpdateNotices, WithoutTheUpdateServiceNothingIsStarted) {
    // The program is installed and trusted, so the missing UseUpdateService value is the only
    // thing that holds the notices back.
    InstallUpdateProgram();
    EXPECT_TRUE(RunProgram().empty());
}

TEST_F(UpdateNotices, DefaultSettingsAnnounceStartAndEnd) {
    const fs::path program = InstallUpdateProgram();
    UseUpdateService();
    CheckedBefore();
    EXPECT_EQ(RunProgram(), (std::vector<std::string>{"-started", "-closed"}));
    // The comparison above does not stop the test when it fails, and front() of an empty vector is
    // undefined; these two checks end the test first.
    ASSERT_FALSE(fStarter.Calls.empty());
    ASSERT_FALSE(fStarter.Calls.front().Arguments.empty());
    EXPECT_EQ(fStarter.Calls.front().Program, program.string());
    EXPECT_EQ(fStarter.Calls.front().Arguments.back(), "/opt/pzw/bin/PZWCalculation");
}

TEST_F(UpdateNotices, NoStartOptionStillAsksForAFirstCheck) {
    InstallUpdateProgram();
    UseUpdateService();
    ClientSettings(
        R"({"AllowCheckForUpdates": 0, "AllowDownload": 0, "AskInstall": [], "ClientAutoStart": true})");
    EXPECT_EQ(RunProgram(), (std::vector<std::string>{"-user", "-closed"}));
}

TEST_F(UpdateNotices, ClientSettingsFile) {
    InstallUpdateProgram();
    TUpdateTracking tracking(*fConfig, "/x");
    ClientSettings(R"({"AllowCheckForUpdates": 257, "IntervalCheckForUpdates": 1, "AllowDownload": 0,
                       "AskInstall": [0, 7, 8, 259], "TrayVisible": 4})");
    // Numbers are cut to their low eight bits: 257 becomes 1 and 259 becomes 3. Of the AskInstall
    // entries 0, 7, 8 and 259, the 8 is dropped as out of range, which leaves 0, 3 and 7.
    TClientSettings settings = tracking.LoadClientSettings(false);
    EXPECT_EQ(settings.AllowCheckForUpdates, 1);
    EXPECT_EQ(settings.AskInstall, (std::set<std::uint8_t>{0, 3, 7}));
    EXPECT_EQ(settings.NotificationStyle, 0);
    EXPECT_FALSE(settings.ClientAutoStart);
    // A missing AskInstall, a value of the wrong type, a cut-off text and an array in place of the
    // object. Each must give the complete defaults, with nothing kept from the readable part: the
    // first one's AllowCheckForUpdates is discarded too.
    for (const char* damaged : {R"({"AllowCheckForUpdates": 1})", R"({"AskInstall": [], "TrayVisible": "x"})",
                                "{\"AskInstall\": [", "[]"}) {
        ClientSettings(damaged);
        EXPECT_EQ(tracking.LoadClientSettings(false), TClientSettings{}) << damaged;
    }
    // The auto-start value must be the command exactly, letter case included.
    ClientSettings(R"({"AskInstall": [5], "ClientAutoStart": true})");
    SetMachine("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Velnor Update",
               "\"" + fConfig->File_UpdateClient() + "\" -AUTOSTART");
    // With true as the argument the Run value overrides the file: ClientAutoStart is true in the
    // file, yet the result is false because the command differs in letter case.
    EXPECT_FALSE(tracking.LoadClientSettings(true).ClientAutoStart);
    SetMachine("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Velnor Update",
               tracking.AutoStartCommand());
    EXPECT_TRUE(tracking.LoadClientSettings(true).ClientAutoStart);
}

TEST_F(UpdateNotices, AnUntrustedOrMissingUpdateProgramIsNeverStarted) {
    UseUpdateService();
    EXPECT_TRUE(RunProgram().empty());
    // Mode 0757: the file is now present, and the write bit for others is the only reason left not
    // to start it.
    InstallUpdateProgram(kProgramPerms | fs::perms::others_write);
    EXPECT_TRUE(RunProgram().empty());
}

// A program file is started only when it and every folder up to the root belong to root or to
// the user and nobody else may write them; a sticky folder that anybody may write does not pass.
TEST_F(UpdateConfig, OnlyAProgramThatNobodyElseCouldHaveReplacedIsTrusted) {
    const fs::path program = InstallUpdateProgram();
    // Without this starting point each refusal below could have some other cause, such as a folder
    // above that does not pass.
    ASSERT_TRUE(IsTrustedProgramFile(program));
    const fs::path folder = program.parent_path();
    const fs::path grand = folder.parent_path();
    const auto mode = [](const fs::path& aPath, int aMode) {
        ASSERT_EQ(::chmod(aPath.c_str(), static_cast<mode_t>(aMode)), 0) << aPath;
    };
    struct TCase {
        const char* What;
        std::function<void()> Make;
        std::function<void()> Undo;
    };
    const std::vector<TCase> cases{
        {"the file writable by its group", [&] { mode(program, 0775); }, [&] { mode(program, 0755); }},
        {"the file writable by others", [&] { mode(program, 0757); }, [&] { mode(program, 0755); }},
        {"its folder writable by others", [&] { mode(folder, 0757); }, [&] { mode(folder, 0755); }},
        {"a folder above writable by its group", [&] { mode(grand, 0775); }, [&] { mode(grand, 0755); }},
        {"a folder above sticky and writable by all", [&] { mode(grand, 01777); },
         [&] { mode(grand, 0755); }},
        {"its own folder sticky and writable by all", [&] { mode(folder, 01777); },
         [&] { mode(folder, 0755); }},
    };
    // Exactly one thing is wrong at a time. The check after Undo shows that trust has returned, so
    // a refusal in the next case belongs to that case alone.
    for (const TCase& c : cases) {
        c.Make();
        EXPECT_FALSE(IsTrustedProgramFile(program)) << c.What;
        c.Undo();
        EXPECT_TRUE(IsTrustedProgramFile(program)) << c.What << " (undone)";
    }
    // A link from a trusted folder to a program below the system's temporary folder.
    const fs::path outside = fs::temp_directory_path() / ("pzw-untrusted-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    WriteFile(outside / "VelnorUpdate", "#!/bin/sh\n", kProgramPerms);
    const fs::path link = fDir / "bin" / "linked-update";
    fs::create_directories(link.parent_path());
    fs::create_symlink(outside / "VelnorUpdate", link);
    // The link lies below the test's own folder, so a check of the link's path alone would accept
    // it; the file it leads to has to be judged.
    EXPECT_FALSE(IsTrustedProgramFile(link));
    // Removed here because this folder lies outside fDir.
    fs::remove_all(outside);
    // A relative path is never trusted.
    EXPECT_FALSE(IsTrustedProgramFile(fs::relative(program)));
}

// Files and folders of another user: made by root with chown (CI runs as root).
TEST_F(UpdateConfig, AProgramOrFolderOfAnotherUserIsNotTrusted) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const fs::path program = InstallUpdateProgram();
    ASSERT_TRUE(IsTrustedProgramFile(program));
    for (const fs::path& owned : {program, program.parent_path(), program.parent_path().parent_path()}) {
        // Only the owner changes, to an id that is neither root nor the user running the test; the
        // modes stay as they were. The loop covers the file and the two folders above it.
        ASSERT_EQ(::chown(owned.c_str(), 65534, 65534), 0) << owned;
        EXPECT_FALSE(IsTrustedProgramFile(program)) << owned;
        ASSERT_EQ(::chown(owned.c_str(), 0, 0), 0) << owned;
        EXPECT_TRUE(IsTrustedProgramFile(program)) << owned << " (given back)";
    }
}

TEST_F(UpdateNotices, UpdateCommandRemembersThisProgram) {
    EXPECT_EQ(RunUpdateCommand(*fConfig), TUpdateCommandResult::NoUpdateProgram);
    EXPECT_EQ(fConfig->GetLastApp(), "");
    const fs::path program = InstallUpdateProgram(kProgramPerms | fs::perms::group_write);
    // Mode 0775: the file exists but is not trusted, which is reported differently from a missing
    // one.
    EXPECT_EQ(RunUpdateCommand(*fConfig), TUpdateCommandResult::NotStarted);
    fs::permissions(program, kProgramPerms);
    EXPECT_EQ(RunUpdateCommand(*fConfig), TUpdateCommandResult::Started);
    EXPECT_EQ(fConfig->GetLastApp(), "PZW");
    // Exactly one call, so the two earlier attempts started nothing. Unlike the notices, the
    // command passes no arguments.
    ASSERT_EQ(fStarter.Calls.size(), 1u);
    EXPECT_TRUE(fStarter.Calls.front().Arguments.empty());
    // A configured update command takes the place of the default file.
    const fs::path configured = fDir / "bin" / "my-update";
    WriteFile(configured, "#!/bin/sh\n", kProgramPerms);
    SetMachine("Software\\Velnor\\Update", "UpdateClient", configured.string());
    EXPECT_EQ(RunUpdateCommand(*fConfig), TUpdateCommandResult::Started);
    EXPECT_EQ(fStarter.Calls.back().Program, configured.string());
}

}  // namespace
}  // namespace pzw::test
