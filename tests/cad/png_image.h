// RGBA pictures of the drawing tests as PNG files.
#pragma once

#include <string>
#include <vector>

namespace pzw::test {

struct TRgbaImage {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels;  // top row first, four bytes a pixel
};

// False when the file cannot be written.
bool WritePng(const std::string& aPath, const TRgbaImage& aImage);
// False (image untouched) when the file is missing or no readable PNG.
bool ReadPng(const std::string& aPath, TRgbaImage& aImage);

}  // namespace pzw::test
