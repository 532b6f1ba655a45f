// The PDF tests' outside readers: a command's output (pdftotext, pdfinfo, pdftoppm, unrtf), the
// folder the files are written to and the text with table columns read as one blank.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "calc_eu_fixtures.h"
#include "command_output.h"

namespace pzw::testing {

// The command's standard output; empty when it fails.
inline std::string RunCommand(const std::string& aCommand) {
    const TCommandRun run = RunShell(aCommand);
    return run.Ok() ? run.Output : std::string();
}

// Writes the pages of aPdf as PNG pictures beside aStem ("<stem>-1.png", ...); true when the
// first page's picture is there. pdftoppm numbers the pages with as many digits as the last page
// number has.
inline bool WritePagePictures(const std::string& aPdf, const std::filesystem::path& aStem, int aDpi) {
    RunCommand("pdftoppm -r " + std::to_string(aDpi) + " -png '" + aPdf + "' '" + aStem.string() + "'");
    const std::string stem = aStem.string();
    return std::filesystem::exists(stem + "-1.png") || std::filesystem::exists(stem + "-01.png") ||
           std::filesystem::exists(stem + "-001.png");
}

// A folder of the test output (PZW_TEST_OUTPUT_DIR, else the temporary folder), created.
inline std::filesystem::path OutputDir(const std::string& aName) {
    const std::string env = EnvOrEmpty("PZW_TEST_OUTPUT_DIR");
    std::filesystem::path dir =
        std::filesystem::path(env.empty() ? std::filesystem::temp_directory_path().string() : env) / aName;
    std::filesystem::create_directories(dir);
    return dir;
}

// Collapses runs of blanks, so that table columns read as one blank.
inline std::string Squeezed(const std::string& aText) {
    std::string out;
    for (char c : aText) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

}  // namespace pzw::testing
