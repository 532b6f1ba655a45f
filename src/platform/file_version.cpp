/*
 * Looks up the version section in an ELF file's section table and returns the four numbers of the
 * first matching note in it. ReadFileVersionNote checks the identification bytes first, because
 * they choose the 32-bit or 64-bit header types for VersionSection, whose bytes then go to
 * FindVersionNote. Offsets and sizes taken from the file pass the bounds check in
 * TFileReader::Read before bytes are fetched, and a step that fails ends the search with an empty
 * result.
 */
#include "platform/file_version.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace pzw {

namespace {

constexpr std::string_view kVersionSection = ".note.pzw.version";
// Largest section-name table and note section read.
constexpr std::uint64_t kMaxTableSize = 1u << 20;

class TFileReader {
  public:
    explicit TFileReader(const std::filesystem::path& aFile) : fIn(aFile, std::ios::binary) {
        if (fIn) {
            fIn.seekg(0, std::ios::end);
            fSize = static_cast<std::uint64_t>(fIn.tellg());
        }
    }
    bool Ok() const { return static_cast<bool>(fIn); }
    // aCount bytes at aOffset; none when they lie beyond the end.
    std::optional<std::vector<char>> Read(std::uint64_t aOffset, std::uint64_t aCount) {
        // Subtracting instead of adding keeps a huge count from wrapping: with fSize 100, offset
        // 90 and count 20, 20 > 10 refuses the read. The offset test must come first so that fSize
        // - aOffset cannot drop below zero.
        if (aOffset > fSize || aCount > fSize - aOffset) return std::nullopt;
        std::vector<char> bytes(static_cast<std::size_t>(aCount));
        fIn.seekg(static_cast<std::streamoff>(aOffset));
        if (!fIn.read(bytes.data(), static_cast<std::streamsize>(aCount))) return std::nullopt;
        return bytes;
    }

  private:
    std::ifstream fIn;
    std::uint64_t fSize = 0;
};

// Copies the bytes because a char buffer need not be aligned for T. The caller must make sure that
// sizeof(T) bytes lie at aOffset.
template <class T>
T ReadAs(const std::vector<char>& aBytes, std::size_t aOffset = 0) {
    T value;
    std::memcpy(&value, aBytes.data() + aOffset, sizeof(T));
    return value;
}

// The bytes of the version section of an ELF file of class TEhdr/TShdr.
template <class TEhdr, class TShdr>
std::optional<std::vector<char>> VersionSection(TFileReader& aFile) {
    const auto header = aFile.Read(0, sizeof(TEhdr));
    if (!header) return std::nullopt;
    const auto ehdr = ReadAs<TEhdr>(*header);
    // section() below steps by sizeof(TShdr), so entries of another size would be misread. The
    // index test keeps the lookup of the name table inside the table.
    if (ehdr.e_shentsize != sizeof(TShdr) || ehdr.e_shnum == 0 || ehdr.e_shstrndx >= ehdr.e_shnum)
        return std::nullopt;
    // e_shnum has 16 bits, so even 65535 entries of 64 bytes stay below 4 MiB and need no cap of
    // their own.
    const auto table = aFile.Read(ehdr.e_shoff, static_cast<std::uint64_t>(ehdr.e_shnum) * sizeof(TShdr));
    if (!table) return std::nullopt;
    const auto section = [&](std::size_t i) { return ReadAs<TShdr>(*table, i * sizeof(TShdr)); };
    const TShdr names = section(ehdr.e_shstrndx);
    if (names.sh_size > kMaxTableSize) return std::nullopt;
    const auto nameBytes = aFile.Read(names.sh_offset, names.sh_size);
    if (!nameBytes) return std::nullopt;
    for (std::size_t i = 0; i < ehdr.e_shnum; ++i) {
        const TShdr s = section(i);
        if (s.sh_name >= nameBytes->size()) continue;
        const char* start = nameBytes->data() + s.sh_name;
        // strnlen stops at the end of the table, so a last name without a closing zero is not read
        // past it.
        const std::string_view name(start, strnlen(start, nameBytes->size() - s.sh_name));
        // A SHT_NOBITS section occupies no bytes in the file, so there is nothing to read at its
        // offset.
        if (name != kVersionSection || s.sh_type == SHT_NOBITS || s.sh_size > kMaxTableSize) continue;
        return aFile.Read(s.sh_offset, s.sh_size);
    }
    return std::nullopt;
}

// The first note of our name and type in the section's bytes.
std::optional<TFileVersionNote> FindVersionNote(const std::vector<char>& aBytes) {
    std::size_t at = 0;
    while (aBytes.size() - at >= sizeof(TFileVersionNote)) {
        const auto note = ReadAs<TFileVersionNote>(aBytes, at);
        if (note.NameSize == 4 && note.DescSize == 8 && note.Type == kFileVersionNoteType &&
            std::memcmp(note.Name, "PZW", 4) == 0)
            return note;
        // Name and description are each padded to four bytes.
        const std::uint64_t step =
            12 + ((std::uint64_t{note.NameSize} + 3) & ~3ull) + ((std::uint64_t{note.DescSize} + 3) & ~3ull);
        // Sizes 5 and 20 give a step of 12 + 8 + 20 = 40. Summing in 64 bits keeps a size near
        // 2^32 from wrapping to a small step, and this test keeps the subtraction in the loop
        // condition from going below zero.
        if (step > aBytes.size() - at) break;
        at += static_cast<std::size_t>(step);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::array<std::uint16_t, 4>> ReadFileVersionNote(const std::filesystem::path& aFileName) {
    TFileReader file(aFileName);
    if (!file.Ok()) return std::nullopt;
    const auto ident = file.Read(0, EI_NIDENT);
    // Only little-endian files pass, as the header fields are later copied without swapping bytes.
    if (!ident || std::memcmp(ident->data(), ELFMAG, SELFMAG) != 0 || (*ident)[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;
    std::optional<std::vector<char>> section;
    if ((*ident)[EI_CLASS] == ELFCLASS64)
        section = VersionSection<Elf64_Ehdr, Elf64_Shdr>(file);
    else if ((*ident)[EI_CLASS] == ELFCLASS32)
        section = VersionSection<Elf32_Ehdr, Elf32_Shdr>(file);
    if (!section) return std::nullopt;
    const auto note = FindVersionNote(*section);
    if (!note) return std::nullopt;
    return std::array<std::uint16_t, 4>{note->Version[0], note->Version[1], note->Version[2],
                                        note->Version[3]};
}

}  // namespace pzw
