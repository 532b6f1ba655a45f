/*
 * Builds in fDir a path from suite name, test name and process id, so that test processes running
 * side by side do not collide; SetUp clears it but leaves creating the folder to the test.
 */
#pragma once
// A fresh folder per test under the system's temporary folder, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace pzw {

class TStorageTempDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fDir = std::filesystem::temp_directory_path() / ("pzw_" + std::string(info->test_suite_name()) + "_" +
                                                         info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(fDir);
    }
    void TearDown() override {
        std::error_code ignored;
        // A failed removal lands in the error code instead of throwing.
        std::filesystem::remove_all(fDir, ignored);
    }

    std::filesystem::path fDir;
};

}  // namespace pzw
