// Picture and file helpers of the pages and reports: cropping white borders, the version
// stamped into a program file, pixel sizes scaled to the screen, and pictures as the bytes the
// grid cells take.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/file_version.h"

namespace pzw {

// The version stamp (TFileVersionNote, PZW_FILE_VERSION_NOTE) lives in platform/file_version.h.
class TCommonUtils {
  public:
    // Crops the picture in place to the box of its pixels that are not white (all three
    // channels 255); an all-white picture stays as it is.
    static void CropBitmap(QImage& aBitmap);
    // The box CropBitmap crops to: that of the pixels that are not white, the whole picture when
    // every pixel is white.
    static QRect ContentBox(const QImage& aBitmap);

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
