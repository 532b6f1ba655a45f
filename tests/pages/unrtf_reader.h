// RTF read back by a real reader: Debian's unrtf in its text output, which shows every
// character outside ASCII as one "?".
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "command_output.h"

namespace pzw::test {

// The plain text unrtf reads from aRtf; empty when unrtf is not installed.
inline std::string ReadWithUnrtf(const std::string& aRtf, const std::string& aName) {
    if (std::system("command -v unrtf > /dev/null 2>&1") != 0) return {};
    const auto file =
        std::filesystem::temp_directory_path() / (aName + "_" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(file, std::ios::binary) << aRtf;
    const std::string command = "unrtf --text --nopict '" + file.string() + "' 2>/dev/null";
    const std::string text = testing::RunShell(command).Output;
    std::filesystem::remove(file);
    return text;
}

// aText as unrtf's text output shows it: every character outside ASCII as one "?".
inline std::string AsUnrtfText(const std::string& aText) {
    std::string out;
    for (const char ch : aText) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if ((c & 0xC0) == 0xC0)
            out += '?';
    }
    return out;
}

}  // namespace pzw::test
