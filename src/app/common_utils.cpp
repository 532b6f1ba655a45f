#include "app/common_utils.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pzw {

void TCommonUtils::CropBitmap(QImage& aBitmap) {
    const int width = aBitmap.width();
    const int height = aBitmap.height();
    int left = width - 1;
    int top = height - 1;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = aBitmap.pixel(x, y);
            if (qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left || bottom < top) return;
    aBitmap = aBitmap.copy(left, top, right - left + 1, bottom - top + 1);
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
