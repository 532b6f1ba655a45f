// The build-time catalogue tool as the build and a developer call it: what it refuses, what it
// writes and what it says.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "command_output.h"
#include "persist/storage_temp_dir.h"
#include "platform/catalogue_cipher.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/registry_helper.h"

namespace pzw {
namespace {

// The exit code starts at -1, which is neither the 0 nor the 1 the tests expect, so a run that was
// not filled in cannot pass for a result.
struct TToolRun {
    int ExitCode = -1;
    std::string Output;  // stdout and stderr
};

// Runs the tool through the shell. The tool's path is a string literal joined at compile time and
// quoted against spaces; aArguments goes in as it is, so that it can hold several words, and
// callers must quote file names themselves. The 2>&1 puts error messages into the same output.
TToolRun RunTool(const std::string& aArguments) {
    TToolRun run;
    const std::string command = "'" PZW_CATALOGUE_TOOL "' " + aArguments + " 2>&1";
    const testing::TCommandRun shell = testing::RunShell(command);
    run.ExitCode = shell.ExitCode;
    run.Output = shell.Output;
    return run;
}

class CatalogueToolTest : public TStorageTempDirTest {
  protected:
    void SetUp() override {
        // The base sets fDir and clears what is there, so it has to run before the folder is
        // created.
        TStorageTempDirTest::SetUp();
        std::filesystem::create_directories(fDir);
    }
    // Opens the settings file anew on each call, so a test sees what the tool's latest run left
    // there and can compare it with an earlier password.
    std::string Password() const {
        const TIniSettings settings(fDir / "pzw.ini", TIniSettings::TAccess::ReadOnly);
        std::string password;
        TRegistryHelper::GetString(settings, kProgramKey, kCataloguePasswordValue, password);
        return password;
    }
    std::string File() const { return (fDir / "pzw.ini").string(); }
};

TEST_F(CatalogueToolTest, AMissingSettingsFileIsRefusedUnlessCreationIsAskedFor) {
    const TToolRun refused = RunTool("password '" + File() + "'");
    EXPECT_EQ(refused.ExitCode, 1);
    // The whole output is compared, so an additional line on stdout or stderr fails the test too.
    EXPECT_EQ(refused.Output,
              "pzw_catalogue_tool: no settings file " + File() + " (give --create to make a new one)\n");
    // A refused run must leave no file behind; the creation below also relies on starting without
    // one.
    EXPECT_FALSE(std::filesystem::exists(File()));

    const TToolRun created = RunTool("password --create '" + File() + "'");
    EXPECT_EQ(created.ExitCode, 0) << created.Output;
    EXPECT_EQ(created.Output, "pzw_catalogue_tool: created " + File() + " with a new catalogue password\n");
    const std::string password = Password();
    EXPECT_EQ(password.size(), kCataloguePasswordLength);
    // The password itself is never printed.
    EXPECT_EQ(created.Output.find(password), std::string::npos);

    // Run again, with or without --create, the tool keeps the password it finds.
    for (const char* option : {"", "--create "}) {
        // Keeping the password matters because a catalogue encrypted with it could not be
        // decrypted with a new one.
        const TToolRun kept = RunTool(std::string("password ") + option + "'" + File() + "'");
        EXPECT_EQ(kept.ExitCode, 0) << kept.Output;
        EXPECT_EQ(kept.Output, "pzw_catalogue_tool: kept the catalogue password of " + File() + "\n");
        EXPECT_EQ(Password(), password);
    }
}

TEST_F(CatalogueToolTest, AnExistingFileWithoutAPasswordGetsOneAndKeepsItsOtherValues) {
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the tool reads it.
    std::ofstream(File()) << "[Other]\nValue=1\n";
    const TToolRun run = RunTool("password '" + File() + "'");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(run.Output, "pzw_catalogue_tool: wrote a new catalogue password into " + File() + "\n");
    EXPECT_EQ(Password().size(), kCataloguePasswordLength);
    // Opened only after the tool has run, so the value checked is the one in the rewritten file.
    const TIniSettings settings(File(), TIniSettings::TAccess::ReadOnly);
    std::int32_t value = 0;
    EXPECT_TRUE(TRegistryHelper::GetInteger(settings, "Other", "Value", value));
    EXPECT_EQ(value, 1);
}

// Every user's program reads the catalogue password from this file: it is readable by all and
// writable by its owner only, also when an older build left it readable by its owner alone.
TEST_F(CatalogueToolTest, TheSettingsFileIsReadableByEveryUser) {
    struct TCase {
        const char* Name;
        int ModeBefore;  // -1: no file yet
        const char* Arguments;
    };
    // The cases share one path. Each starts by removing the file, so neither the mode nor the
    // password of the case before carries over.
    for (const TCase& c : {TCase{"a new file", -1, "password --create "},
                           TCase{"an owner-only file with a password", 0600, "password "},
                           TCase{"an owner-only file without a password", 0600, "password "},
                           TCase{"a file others may write", 0666, "password "}}) {
        std::filesystem::remove(File());
        if (c.ModeBefore >= 0) {
            // The case's name decides its preparation: "without a password" does not contain "with
            // a password", so that case gets the plain file in the else branch. Renaming a case
            // can therefore change what it tests.
            if (std::string_view(c.Name).find("with a password") != std::string_view::npos)
                ASSERT_EQ(RunTool("password --create '" + File() + "'").ExitCode, 0) << c.Name;
            else
                std::ofstream(File()) << "[Other]\nValue=1\n";
            // Set explicitly, because the mode of a newly made file also depends on the umask.
            ASSERT_EQ(::chmod(File().c_str(), static_cast<mode_t>(c.ModeBefore)), 0) << c.Name;
        }
        const TToolRun run = RunTool(std::string(c.Arguments) + "'" + File() + "'");
        EXPECT_EQ(run.ExitCode, 0) << c.Name << ": " << run.Output;
        struct stat info {};
        ASSERT_EQ(::stat(File().c_str(), &info), 0) << c.Name;
        // The mask drops the file type bits from st_mode. 0644 means that 0600 gains reading for
        // group and others, while 0666 loses their writing.
        EXPECT_EQ(info.st_mode & 0777, 0644u) << c.Name;
        EXPECT_EQ(Password().size(), kCataloguePasswordLength) << c.Name;
    }
}

TEST_F(CatalogueToolTest, WrongArgumentsShowTheUsage) {
    for (const char* arguments : {"", "password", "password --make x.ini", "encrypt a b"}) {
        const TToolRun run = RunTool(arguments);
        EXPECT_EQ(run.ExitCode, 1) << arguments;
        // Searches for the usage line instead of comparing everything, so other text may stand
        // around it.
        EXPECT_NE(run.Output.find("usage: pzw_catalogue_tool password [--create] <settings.ini>"),
                  std::string::npos)
            << arguments;
    }
}

}  // namespace
}  // namespace pzw
