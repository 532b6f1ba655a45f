// Pictures of a CAD document rendered off screen: a bitmap of any size (through a framebuffer
// object of an off-screen OpenGL context) and a vector picture (SVG) carrying the same picture.
// The document's own view gives the camera and the orientation and is left as it was.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace pzw {

class TCAD_Document;

// Renders the document into aBitmap at its size, keeping its format. With aScale the picture is
// fitted to everything (perspective cameras fit twice) and zoomed by
// aZoomFactor; without it the document view's camera is used as it is. The document must have
// a view (Initialize). std::runtime_error when no OpenGL context can be had.
void DrawBitmap2(TCAD_Document& aDocument, QImage& aBitmap, double aZoomFactor, bool aScale);

// A step of the caller, asked between the parts of a picture's drawing so that it can take its
// window's events meanwhile: true goes on, false stops the picture. It may make another OpenGL
// context current (a window's view painted meanwhile): the picture's own is made current again.
using TPictureStep = std::function<bool()>;

// The document rendered as DrawBitmap2 does with aScale, into a bitmap of aWidth x aHeight
// pixels in the format the frame is read back in (32 bits a pixel), at the pictures' resolution.
// aStep, when given, is asked once the context is made, once the drawing is fitted, once its
// framebuffer is made and once it is drawn (before it is read back); a null picture when it
// answered stop.
QImage RenderPicture(TCAD_Document& aDocument, int aWidth, int aHeight, double aZoomFactor,
                     const TPictureStep& aStep = {});

// The document rendered as DrawBitmap2 does (fitted, zoomed by aKorrekturfaktor) into a bitmap
// of aWidth x aHeight pixels, written as an SVG picture of that size at 300 dpi. False when the
// file cannot be written.
bool DrawMetafile(TCAD_Document& aDocument, const QString& aFileName, int aWidth, int aHeight,
                  double aKorrekturfaktor);

// Renders the document's view as it stands (nothing fitted or zoomed) into the bitmap at its
// size and format, at aDpi: line widths and point sizes grow by aDpi / 96 (the resolution the
// screen drawing is made for) and the bitmap records the resolution. A null bitmap is ignored.
void DrawBitmap(TCAD_Document& aDocument, QImage* aBitmap, int aDpi);

// One picture over several metafiles: mcols tiles across and mrows down, each Width x Height
// pixels; mfiles names the SVG files row by row (mcols of the first row, then the next row).
struct TMetafilePrint {
    std::vector<QString> mfiles;
    std::uint8_t mcols = 1;
    std::uint8_t mrows = 1;
    int Width = 0;
    int Height = 0;
};

// The document rendered as DrawMetafile does into one bitmap of Width x mcols by Height x mrows
// pixels, cut into tiles of Width x Height: the tile at column c and row r, taken at (Width x c,
// Height x r), goes into the file mfiles[r x mcols + c]. False when a file cannot be written or
// mfiles names fewer files than there are tiles.
bool DrawMetafile(TCAD_Document& aDocument, const TMetafilePrint& aMetaarray, double aKorrekturfaktor);

}  // namespace pzw
