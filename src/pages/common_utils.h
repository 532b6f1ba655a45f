// Picture and file helpers of the pages and reports: cropping white borders, the version
// stamped into a program file, pixel sizes scaled to the screen, and pictures as the bytes the
// grid cells take.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>

namespace pzw {

// The version stamp of a program file or library: an ELF note of name "PZW" and type 1 whose
// description holds four 16-bit numbers (main, branch, edition, compilation), in the section
// ".note.pzw.version". A program or library stamps itself with PZW_FILE_VERSION_NOTE.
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

class TCommonUtils {
  public:
    // Crops the picture in place to the box of its pixels that are not white (all three
    // channels 255); an all-white picture stays as it is.
    static void CropBitmap(QImage& aBitmap);

    // The version stamp of the file; false (outputs untouched) when it has none or cannot be
    // read.
    static bool GetFileVersion(const std::filesystem::path& aFileName, int& aMain, int& aBranch,
                               int& aEdition, int& aCompilation);
    // "main.branch.edition.compilation"; empty when the file has no stamp.
    static std::string FileVersionAsString(const std::filesystem::path& aFileName);

    // aValue scaled from 96 pixels per inch to aPixelsPerInch, rounded up.
    static int ScaleToResolution(int aValue, double aPixelsPerInch);
    // The same for the primary screen.
    static int GetResolution(int aValue);

    // The picture as the bytes of a bitmap file (what image cells of the grids take).
    static QByteArray GraphicToString(const QImage& aGraphic);
};

}  // namespace pzw
