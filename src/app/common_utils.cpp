/*
 * Finds the box of an image's pixels that are not white and crops to it, formats version stamps,
 * scales pixel sizes and writes images as BMP bytes. The box search is chosen by pixel format:
 * 24-bit RGB and three 32-bit formats are read straight from the scan lines, the others pixel by
 * pixel. Each search starts from an inverted box and reports whether it found anything; ContentBox
 * turns a failure into the whole picture, which CropBitmap then leaves alone.
 */
#include "app/common_utils.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace pzw {

namespace {

// The box of the pixels that are not white, read a scan line at a time: each line is `aPerLine`
// elements of `Element`, `aPerPixel` elements a pixel; the first and the last element that is not
// white give the line's leftmost and rightmost pixel that is not. False when every pixel is white.
template <typename Element, typename NotWhite>
bool ScanNonWhiteBox(const QImage& aBitmap, std::size_t aPerLine, int aPerPixel, NotWhite aNotWhite,
                     int& aLeft, int& aTop, int& aRight, int& aBottom) {
    // The box starts inside out so that the first hit replaces every side: in a picture of 100 by
    // 50 pixels left starts at 99 and right at 0. When the result is false these start values
    // remain and are not a box.
    aLeft = aBitmap.width() - 1;
    aTop = aBitmap.height() - 1;
    aRight = 0;
    aBottom = 0;
    bool any = false;
    for (int y = 0; y < aBitmap.height(); ++y) {
        const auto* line = reinterpret_cast<const Element*>(aBitmap.constScanLine(y));
        // The end is counted from the pixels and not from the stride, so padding is not read: 5
        // pixels of 3 bytes end after byte 15, though the line takes up 16.
        const Element* end = line + aPerLine;
        const Element* first = std::find_if(line, end, aNotWhite);
        if (first == end) continue;
        // Searches backwards from the end down to the first hit, which is itself in the range, so
        // something is found even when the line has a single such element. The base of a reverse
        // iterator lies one past its element, hence the 1 taken off.
        const Element* last =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), aNotWhite)
                .base() -
            1;
        any = true;
        // Whole-number division turns an element offset into its pixel: with 3 bytes a pixel, byte
        // 7 belongs to pixel 2.
        aLeft = std::min(aLeft, static_cast<int>((first - line) / aPerPixel));
        aRight = std::max(aRight, static_cast<int>((last - line) / aPerPixel));
        aTop = std::min(aTop, y);
        aBottom = std::max(aBottom, y);
    }
    return any;
}

// A 24-bit line is white where every byte is 255.
bool NonWhiteBoxRgb888(const QImage& aBitmap, int& aLeft, int& aTop, int& aRight, int& aBottom) {
    const auto bytes = static_cast<std::size_t>(aBitmap.width()) * 3;
    return ScanNonWhiteBox<uchar>(
        aBitmap, bytes, 3, [](uchar aByte) { return aByte != 0xFF; }, aLeft, aTop, aRight, aBottom);
}

// The same for 32 bits a pixel: an opaque white pixel is 0xFFFFFFFF; one that is not opaque is
// white when its colour is (taken back from the alpha where the format premultiplies it).
bool NonWhiteBox32(const QImage& aBitmap, int& aLeft, int& aTop, int& aRight, int& aBottom) {
    const bool premultiplied = aBitmap.format() == QImage::Format_ARGB32_Premultiplied;
    const auto notWhite = [premultiplied](QRgb aPixel) {
        if (aPixel == 0xFFFFFFFFu) return false;
        // Premultiplied white at half alpha is stored as 0x80808080; taken back it is 0x80FFFFFF,
        // and the mask below then finds it white. A premultiplied pixel with alpha 0 comes back as
        // 0 and so counts as not white.
        const QRgb colour = premultiplied && qAlpha(aPixel) != 255 ? qUnpremultiply(aPixel) : aPixel;
        return (colour & 0xFFFFFFu) != 0xFFFFFFu;
    };
    return ScanNonWhiteBox<QRgb>(aBitmap, static_cast<std::size_t>(aBitmap.width()), 1, notWhite, aLeft, aTop,
                                 aRight, aBottom);
}

bool NonWhiteBox(const QImage& aBitmap, int& aLeft, int& aTop, int& aRight, int& aBottom) {
    // The quick scans read raw memory as their element type, so a format may be sent to one only
    // if its layout fits that type.
    if (aBitmap.format() == QImage::Format_RGB888)
        return NonWhiteBoxRgb888(aBitmap, aLeft, aTop, aRight, aBottom);
    if (aBitmap.format() == QImage::Format_RGB32 || aBitmap.format() == QImage::Format_ARGB32 ||
        aBitmap.format() == QImage::Format_ARGB32_Premultiplied)
        return NonWhiteBox32(aBitmap, aLeft, aTop, aRight, aBottom);
    const int width = aBitmap.width();
    const int height = aBitmap.height();
    aLeft = width - 1;
    aTop = height - 1;
    aRight = 0;
    aBottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = aBitmap.pixel(x, y);
            if (qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255) continue;
            aLeft = std::min(aLeft, x);
            aRight = std::max(aRight, x);
            aTop = std::min(aTop, y);
            aBottom = std::max(aBottom, y);
        }
    }
    // If nothing was found the box is still inverted and the test fails. A single white pixel
    // passes, but its box is the whole picture anyway.
    return aRight >= aLeft && aBottom >= aTop;
}

}  // namespace

QRect TCommonUtils::ContentBox(const QImage& aBitmap) {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!NonWhiteBox(aBitmap, left, top, right, bottom)) return aBitmap.rect();
    // Both corner points belong to the rectangle: left 2 and right 5 give a width of 4.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TCommonUtils::CropBitmap(QImage& aBitmap) {
    const QRect box = ContentBox(aBitmap);
    if (box != aBitmap.rect()) aBitmap = aBitmap.copy(box);
}

bool TCommonUtils::GetFileVersion(const std::filesystem::path& aFileName, int& aMain, int& aBranch,
                                  int& aEdition, int& aCompilation) {
    // The outputs are written only after the stamp was read, so a caller's values survive a
    // failure.
    const auto version = ReadFileVersionNote(aFileName);
    if (!version) return false;
    aMain = (*version)[0];
    aBranch = (*version)[1];
    aEdition = (*version)[2];
    aCompilation = (*version)[3];
    return true;
}

std::string TCommonUtils::FileVersionAsString(const std::filesystem::path& aFileName) {
    int main = 0;
    int branch = 0;
    int edition = 0;
    int compilation = 0;
    if (!GetFileVersion(aFileName, main, branch, edition, compilation)) return {};
    return std::to_string(main) + "." + std::to_string(branch) + "." + std::to_string(edition) + "." +
           std::to_string(compilation);
}

int TCommonUtils::ScaleToResolution(int aValue, double aPixelsPerInch) {
    // 15 pixels at 120 per inch are 18.75 and become 19; at 96 per inch the value is unchanged.
    return static_cast<int>(std::ceil(aValue * aPixelsPerInch / 96.0));
}

int TCommonUtils::GetResolution(int aValue) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return ScaleToResolution(aValue, screen ? screen->logicalDotsPerInch() : 96.0);
}

QByteArray TCommonUtils::GraphicToString(const QImage& aGraphic) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converting first hands the BMP writer one pixel layout whatever format the picture has. The
    // buffer writes directly into the returned array.
    aGraphic.convertToFormat(QImage::Format_ARGB32).save(&buffer, "BMP");
    return bytes;
}

}  // namespace pzw
