#include "app/common_utils.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace pzw {

namespace {

// The box of the pixels that are not white, read a scan line at a time: a 24-bit line is white
// where every byte is 255, so the first and the last byte that is not give its leftmost and
// rightmost pixel that is not white. False when every pixel is white.
bool NonWhiteBoxRgb888(const QImage& aBitmap, int& aLeft, int& aTop, int& aRight, int& aBottom) {
    const int width = aBitmap.width();
    const auto bytes = static_cast<std::size_t>(width) * 3;
    const auto notWhite = [](uchar aByte) { return aByte != 0xFF; };
    aLeft = width - 1;
    aTop = aBitmap.height() - 1;
    aRight = 0;
    aBottom = 0;
    bool any = false;
    for (int y = 0; y < aBitmap.height(); ++y) {
        const uchar* line = aBitmap.constScanLine(y);
        const uchar* end = line + bytes;
        const uchar* first = std::find_if(line, end, notWhite);
        if (first == end) continue;
        const uchar* last =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), notWhite)
                .base() -
            1;
        any = true;
        aLeft = std::min(aLeft, static_cast<int>((first - line) / 3));
        aRight = std::max(aRight, static_cast<int>((last - line) / 3));
        aTop = std::min(aTop, y);
        aBottom = std::max(aBottom, y);
    }
    return any;
}

// The same for 32 bits a pixel: an opaque white pixel is 0xFFFFFFFF; one that is not opaque is
// white when its colour is (taken back from the alpha where the format premultiplies it).
bool NonWhiteBox32(const QImage& aBitmap, int& aLeft, int& aTop, int& aRight, int& aBottom) {
    const bool premultiplied = aBitmap.format() == QImage::Format_ARGB32_Premultiplied;
    const auto notWhite = [premultiplied](QRgb aPixel) {
        if (aPixel == 0xFFFFFFFFu) return false;
        const QRgb colour = premultiplied && qAlpha(aPixel) != 255 ? qUnpremultiply(aPixel) : aPixel;
        return (colour & 0xFFFFFFu) != 0xFFFFFFu;
    };
    const int width = aBitmap.width();
    aLeft = width - 1;
    aTop = aBitmap.height() - 1;
    aRight = 0;
    aBottom = 0;
    bool any = false;
    for (int y = 0; y < aBitmap.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(aBitmap.constScanLine(y));
        const QRgb* end = line + width;
        const QRgb* first = std::find_if(line, end, notWhite);
        if (first == end) continue;
        const QRgb* last =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), notWhite)
                .base() -
            1;
        any = true;
        aLeft = std::min(aLeft, static_cast<int>(first - line));
        aRight = std::max(aRight, static_cast<int>(last - line));
        aTop = std::min(aTop, y);
        aBottom = std::max(aBottom, y);
    }
    return any;
}

bool NonWhiteBox(const QImage& aBitmap, int& aLeft, int& aTop, int& aRight, int& aBottom) {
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
    return aRight >= aLeft && aBottom >= aTop;
}

}  // namespace

QRect TCommonUtils::ContentBox(const QImage& aBitmap) {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!NonWhiteBox(aBitmap, left, top, right, bottom)) return aBitmap.rect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TCommonUtils::CropBitmap(QImage& aBitmap) {
    const QRect box = ContentBox(aBitmap);
    if (box != aBitmap.rect()) aBitmap = aBitmap.copy(box);
}

bool TCommonUtils::GetFileVersion(const std::filesystem::path& aFileName, int& aMain, int& aBranch,
                                  int& aEdition, int& aCompilation) {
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
    aGraphic.convertToFormat(QImage::Format_ARGB32).save(&buffer, "BMP");
    return bytes;
}

}  // namespace pzw
