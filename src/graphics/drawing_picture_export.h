// Pictures of a drawing as files: the document rendered off screen into a bitmap and saved as
// BMP, JPEG (quality 90) or PNG, then opened with the program the desktop has for the type.
#pragma once

#include <QImage>

#include <string>

namespace pzw {

class TCAD_Document;

enum class TSaveGraphicFormatType { Bitmap, JPEG, PNG };

// Side of the square picture a drawing is saved at (pixels).
inline constexpr int kSaveGrafikSize = 5000;  // not an item: pixels
inline constexpr int kSaveGrafikJpegQuality = 90;

// The document drawn into a new 24-bit picture of aWidth x aHeight pixels, fitted to all it holds.
// The document must have a view (Initialize).
QImage GrafikAsBitmap(TCAD_Document& aDocument, int aWidth, int aHeight);

// Saves the document as a picture of kSaveGrafikSize pixels square in the format, written to a
// temporary name beside aFileName and renamed, so a failed save leaves no partial file; with
// aOpen the written file is then opened with the desktop's program for it. Empty on success,
// else why nothing was written.
std::string SaveGrafik(TCAD_Document& aDocument, TSaveGraphicFormatType aFormat, const std::string& aFileName,
                       bool aOpen = true);

}  // namespace pzw
