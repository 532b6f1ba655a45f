// Pictures of a CAD document rendered off screen: a bitmap of any size (through a framebuffer
// object of an off-screen OpenGL context) and a vector picture (SVG) carrying the same picture.
// The document's own view gives the camera and the orientation and is left as it was.
#pragma once

#include <QImage>
#include <QString>

namespace pzw {

class TCAD_Document;

// Renders the document into aBitmap at its size, keeping its format. With aScale the picture is
// fitted to everything (perspective cameras fit twice, with a frame between) and zoomed by
// aZoomFactor; without it the document view's camera is used as it is. The document must have
// a view (Initialize). std::runtime_error when no OpenGL context can be had.
void DrawBitmap2(TCAD_Document& aDocument, QImage& aBitmap, double aZoomFactor, bool aScale);

// The document rendered as DrawBitmap2 does (fitted, zoomed by aKorrekturfaktor) into a bitmap
// of aWidth x aHeight pixels, written as an SVG picture of that size at 300 dpi. False when the
// file cannot be written.
bool DrawMetafile(TCAD_Document& aDocument, const QString& aFileName, int aWidth, int aHeight,
                  double aKorrekturfaktor);

}  // namespace pzw
