/*
 * Writes and reads whole RGBA pictures through libpng's simplified API, asking for the same
 * four-byte layout in both directions so that a row is exactly 4 x Width bytes.
 */
#include "png_image.h"

#include <png.h>

namespace pzw::test {

bool WritePng(const std::string& aPath, const TRgbaImage& aImage) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(aImage.Width);
    image.height = static_cast<png_uint_32>(aImage.Height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, aPath.c_str(), 0, aImage.Pixels.data(), 0, nullptr) != 0;
}

bool ReadPng(const std::string& aPath, TRgbaImage& aImage) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, aPath.c_str())) return false;
    // Set only after the header is read, since that call fills in the file's own format; libpng
    // then converts to RGBA while decoding.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    aImage.Width = static_cast<int>(image.width);
    aImage.Height = static_cast<int>(image.height);
    aImage.Pixels = std::move(pixels);
    return true;
}

}  // namespace pzw::test
