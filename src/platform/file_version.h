// The version stamp of a program file or library: an ELF note of name "PZW" and type 1 whose
// description holds four 16-bit numbers (main, branch, edition, compilation), in the section
// ".note.pzw.version". A program or library stamps itself with PZW_FILE_VERSION_NOTE; the
// program-information window and the update helpers read the stamps back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace pzw {

struct TFileVersionNote {
    std::uint32_t NameSize;
    std::uint32_t DescSize;
    std::uint32_t Type;
    char Name[4];
    std::uint16_t Version[4];
};
inline constexpr std::uint32_t kFileVersionNoteType = 1;

#define PZW_FILE_VERSION_NOTE(aMain, aBranch, aEdition, aCompilation)          \
    extern "C" __attribute__((section(".note.pzw.version"), aligned(4), used)) \
    const ::pzw::TFileVersionNote pzw_file_version_note = {                    \
        4, 8, ::pzw::kFileVersionNoteType, {'P', 'Z', 'W', 0}, {aMain, aBranch, aEdition, aCompilation}}

// The four numbers of the file's stamp; none when the file is missing, is no little-endian ELF
// file or carries no stamp. Reads at most a few section tables, each capped in size.
std::optional<std::array<std::uint16_t, 4>> ReadFileVersionNote(const std::filesystem::path& aFileName);

}  // namespace pzw
