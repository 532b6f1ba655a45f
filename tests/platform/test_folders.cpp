// The program's folders, the user's folders and the installation folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "persist/storage_temp_dir.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/registry_helper.h"

namespace pzw {
namespace {

// Sets an environment variable for the lifetime of the object.
class TEnvironmentVariable {
  public:
    // A null aValue removes the variable, so a case can run as if it had never been set. The old
    // value is copied because setenv may change the string that getenv pointed to.
    TEnvironmentVariable(const char* aName, const char* aValue) : FName(aName) {
        if (const char* old = std::getenv(aName)) FOld = old;
        if (aValue)
            ::setenv(aName, aValue, 1);
        else
            ::unsetenv(aName);
    }
    ~TEnvironmentVariable() {
        if (FOld)
            ::setenv(FName, FOld->c_str(), 1);
        else
            ::unsetenv(FName);
    }

  private:
    // Kept as a pointer, not copied, so the name has to outlive the object; the callers here pass
    // string literals.
    const char* FName;
    // Empty means the variable was not set before, which the destructor must tell apart from one
    // set to an empty text.
    std::optional<std::string> FOld;
};

TEST(Folders, FileNameWithoutExtension) {
    // Both kinds of slash end a folder, even mixed in one path, and just the last dot of the name
    // is cut: x.tar.gz gives x.tar. The dot in dir.d belongs to a folder, so "file" stays whole.
    const struct {
        const char* Name;
        const char* Expected;
    } cases[] = {
        {"C:\\a\\b.c.pdf", "b.c"},     {"report", "report"},   {"", ""},
        {"/home/u/x.tar.gz", "x.tar"}, {"dir.d/file", "file"}, {"mixed\\dir/name.pzwc", "name"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFileNameWithoutExt(c.Name), c.Expected) << c.Name;
}

TEST(Folders, TheProgramsFoldersFollowTheExecutableNotTheCurrentDirectory) {
    // The expected path has its symbolic links resolved, because the folder functions are compared
    // with it as plain text.
    const std::string binary = std::filesystem::canonical(PZW_TEST_BINARY_DIR).string();
    EXPECT_EQ(GetProgramFolder(), binary + "/");
    const std::string share = (std::filesystem::path(binary).parent_path() / "share" / "pzw").string() + "/";
    EXPECT_EQ(GetProgramShareFolder(), share);

    // The current directory belongs to the whole process, so the answer is kept in a variable and
    // the directory put back before anything is compared.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path("/");
    const std::string fromRoot = GetProgramShareFolder();
    std::filesystem::current_path(before);
    EXPECT_EQ(fromRoot, share);

    EXPECT_EQ(GetCommonDataFolder(), share + "data/");
    EXPECT_EQ(GetLanguageFolder(), share + "lang/");
    EXPECT_EQ(GetMachineSettingsFile(), share + "pzw.ini");
    // Unlike its neighbours, this folder is expected without a slash at the end.
    EXPECT_EQ(GetCommonPdfFolder(), share + "pdf");
    const std::string lib = (std::filesystem::path(binary).parent_path() / "lib").string() + "/";
    EXPECT_EQ(GetCalcDllFolder(), lib);
    EXPECT_EQ(GetPrintDllFolder(), lib);
}

TEST(Folders, UserFoldersFollowXdgAndIgnoreRelativeValues) {
    const TEnvironmentVariable home("HOME", "/home/tester");
    const struct {
        const char* Config;
        const char* Data;
        const char* Tmp;
        const char* ExpectedConfig;
        const char* ExpectedData;
        const char* ExpectedTmp;
    } cases[] = {
        {"/cfg", "/dat/", "/scratch", "/cfg/pzw/", "/dat/pzw/", "/scratch/"},
        {nullptr, nullptr, nullptr, "/home/tester/.config/pzw/", "/home/tester/.local/share/pzw/", "/tmp/"},
        {"relative", "", "rel", "/home/tester/.config/pzw/", "/home/tester/.local/share/pzw/", "/tmp/"},
    };
    // The three variables are restored at the end of each pass, while HOME stays replaced for the
    // whole test. An empty or relative value counts as not set: "relative" leads to .config below
    // HOME, and "rel" to /tmp/.
    for (const auto& c : cases) {
        const TEnvironmentVariable config("XDG_CONFIG_HOME", c.Config);
        const TEnvironmentVariable data("XDG_DATA_HOME", c.Data);
        const TEnvironmentVariable tmp("TMPDIR", c.Tmp);
        EXPECT_EQ(GetUserConfigFolder(), c.ExpectedConfig);
        EXPECT_EQ(GetUserSettingsFile(), std::string(c.ExpectedConfig) + "settings.ini");
        EXPECT_EQ(GetUserDataFolder(), c.ExpectedData);
        EXPECT_EQ(GetTempFolder(), c.ExpectedTmp);
    }
}

class InstallFolderTest : public TStorageTempDirTest {};

TEST_F(InstallFolderTest, TheMachineValueWinsAndAnEmptyOneFallsThroughToTheUsers) {
    const struct {
        const char* Machine;  // null: no value
        const char* User;
        const char* Expected;
    } cases[] = {
        {nullptr, "/home/u/pzw", "/home/u/pzw/"},
        {"/opt/pzw/", "/home/u/pzw", "/opt/pzw/"},
        {"", "/home/u/pzw", "/home/u/pzw/"},
        {nullptr, nullptr, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a new pair of files, m0 and u0, then m1 and u1, so no value of an earlier
        // case remains. The counter moves on in the second name.
        TIniSettings machine(fDir / ("m" + std::to_string(n) + ".ini"), TIniSettings::TAccess::ReadWrite);
        TIniSettings user(fDir / ("u" + std::to_string(n++) + ".ini"), TIniSettings::TAccess::ReadWrite);
        for (const auto key : {kMakerKey, kProgramKey}) {
            // A null writes nothing, while an empty text is written as a value; the third case
            // needs that difference.
            if (c.Machine) TRegistryHelper::SetString(machine, key, "InstallDir", c.Machine);
            if (c.User) TRegistryHelper::SetString(user, key, "InstallDir", c.User);
        }
        EXPECT_EQ(GetMakerInstallFolder(machine, user), c.Expected);
        EXPECT_EQ(GetProgramInstallFolder(machine, user), c.Expected);
    }
}

TEST_F(InstallFolderTest, ReleaseHistoryAddressIsTheConfiguredHostWithTheFixedPath) {
    TIniSettings machine(fDir / "m.ini", TIniSettings::TAccess::ReadWrite);
    // The host is given with its closing slash, and the expected address has a single slash where
    // host and path meet.
    TRegistryHelper::SetString(machine, kProgramKey, "UpdateHost", "https://updates.example.org/");
    EXPECT_EQ(GetReleaseHistoryURL(machine), "https://updates.example.org/update/releasehistory/");
}

}  // namespace
}  // namespace pzw
