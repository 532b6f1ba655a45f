/*
 * Small helpers for text and for whole files: trimming, comparison without regard to ASCII case,
 * capped reading, replacing writes and the decoding of backslash escapes. The two file functions
 * catch standard exceptions and report failure through their results.
 */
#include "platform/text_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <span>

#include "persist/storage_files.h"

namespace pzw::textutil {

// The result is a view into the caller's text and lives no longer than that does. A newline is not
// treated as blank.
std::string_view Trim(std::string_view aText) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!aText.empty() && blank(aText.front())) aText.remove_prefix(1);
    while (!aText.empty() && blank(aText.back())) aText.remove_suffix(1);
    return aText;
}

bool SameText(std::string_view aLeft, std::string_view aRight) {
    if (aLeft.size() != aRight.size()) return false;
    // Adding 32 turns an ASCII capital into its small letter. Other bytes must match exactly, so
    // "Ä" and "ä" in UTF-8 differ.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < aLeft.size(); ++i)
        if (lower(aLeft[i]) != lower(aRight[i])) return false;
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& aFile, std::string_view aContent, mode_t aMode) {
    try {
        if (aFile.has_parent_path()) std::filesystem::create_directories(aFile.parent_path());
        // WriteFileReplacing keeps the mode of an existing file: make sure the file that the new
        // content inherits its mode from is never wider than aMode.
        struct stat existing {};
        if (::stat(aFile.c_str(), &existing) == 0) {
            // An existing mode of 0644 with aMode 0600 has 0044 too much and is cut to 0600; a
            // narrower 0400 is left alone.
            if ((existing.st_mode & 0777 & ~aMode) != 0 &&
                ::chmod(aFile.c_str(), existing.st_mode & aMode) != 0)
                return false;
        } else {
            // Creates an empty file just to carry the mode. With O_EXCL the call fails if another
            // process has created the file since the stat.
            const int fd = ::open(aFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, aMode);
            if (fd < 0) return false;
            ::fchmod(fd, aMode);  // past the umask
            ::close(fd);
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(aContent.data());
        WriteFileReplacing(aFile, std::span<const std::uint8_t>(bytes, aContent.size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& aFile, std::size_t aMaxSize,
                                         std::string& aError) {
    aError.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(aFile, ec);
    // A missing file is no error: the result is empty and so is aError, which lets a caller tell
    // it from a file that could not be read.
    if (!std::filesystem::exists(status)) return std::nullopt;
    const auto size = std::filesystem::file_size(aFile, ec);
    if (ec) {
        aError = aFile.string() + " cannot be read: " + ec.message();
        return std::nullopt;
    }
    if (size > aMaxSize) {
        aError = aFile.string() + " is larger than " + std::to_string(aMaxSize) + " bytes and was not read";
        return std::nullopt;
    }
    try {
        auto bytes = ReadFileBytes(aFile);
        if (!bytes) return std::nullopt;
        // Checked again because the file may have grown since its size was taken. A file of
        // exactly aMaxSize bytes is accepted.
        if (bytes->size() > aMaxSize) {
            aError =
                aFile.string() + " is larger than " + std::to_string(aMaxSize) + " bytes and was not read";
            return std::nullopt;
        }
        return std::string(bytes->begin(), bytes->end());
    } catch (const std::exception& e) {
        aError = e.what();
        return std::nullopt;
    }
}

}  // namespace pzw::textutil

namespace pzw::textutil {

namespace {

// The byte of two hexadecimal digits; none when they are not.
std::optional<char> HexByte(std::string_view aDigits) {
    unsigned value = 0;
    const auto [ptr, ec] = std::from_chars(aDigits.data(), aDigits.data() + aDigits.size(), value, 16);
    // Near the end of a text the caller's substr can yield fewer than two characters, which the
    // size check refuses.
    if (aDigits.size() != 2 || ec != std::errc() || ptr != aDigits.data() + 2) return std::nullopt;
    return static_cast<char>(value);
}

}  // namespace

std::string Unescape(std::string_view aText) {
    std::string out;
    out.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const char c = aText[i];
        const char e = i + 1 < aText.size() ? aText[i + 1] : '\0';
        // A backslash at the very end has nothing to escape and is copied.
        if (c != '\\' || e == '\0') {
            out += c;
        } else if (e == '\\' || e == 'n' || e == 'r' || e == 't') {
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : '\\';
            ++i;
        } else if (const auto byte = e == 'x' ? HexByte(aText.substr(i + 2, 2)) : std::nullopt) {
            out += *byte;
            // With the loop's own step this passes all four characters of "\x41", which gives "A".
            i += 3;
        } else {
            // An unknown or malformed escape stays as written: the backslash is copied here and
            // the next character in the following round.
            out += c;
        }
    }
    return out;
}

}  // namespace pzw::textutil
