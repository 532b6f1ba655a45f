// The PDF tests' outside readers: a command's output (pdftotext, pdfinfo, pdftoppm, unrtf), the
// folder the files are written to and the text with table columns read as one blank.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "calc_eu_fixtures.h"

namespace pzw::testing {

// The command's standard output; empty when it fails.
inline std::string RunCommand(const std::string& aCommand) {
    std::string out;
    if (FILE* pipe = popen(aCommand.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        if (pclose(pipe) != 0) out.clear();
    }
    return out;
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
