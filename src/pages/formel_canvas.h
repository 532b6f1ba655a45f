// The drawing surface the formula layout measures and draws on.
//
// The layout needs the text extent and text output of one current font, outline and filled
// rectangles, lines from a pen point, a plain pen of a width and the geometric pen of the
// radical signs. Behind this interface the label draws through QPainter, and the tests measure
// with fixed metrics and record what is drawn, without a display. All lengths are device
// pixels, all arithmetic integer; text is placed by its top-left corner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pzw {

// RGB colour as 0xRRGGBB.
using TFormelColor = std::uint32_t;

struct TFormelFont {
    std::string Name;
    // Size in points.
    int Size = 8;
    TFormelColor Color = 0;
    bool Bold = false;
    bool Italic = false;
    friend bool operator==(const TFormelFont&, const TFormelFont&) = default;
};

struct TFormelExtent {
    int Width = 0;
    int Height = 0;
};

class IFormelCanvas {
  public:
    virtual ~IFormelCanvas() = default;

    virtual TFormelFont Font() const = 0;
    virtual void SetFont(const TFormelFont& aFont) = 0;
    // Width of aText and height of a line of the current font.
    virtual TFormelExtent TextExtent(std::u32string_view aText) = 0;
    // aText with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, std::u32string_view aText) = 0;

    virtual int PenWidth() const = 0;
    // A plain solid pen of that width in the pen colour.
    virtual void SetPenWidth(int aWidth) = 0;
    // The pen of the radical signs: geometric, solid black, square end caps, bevel joins.
    virtual void SetGeometricPen(int aWidth) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A line from the pen point to (x, y), the end point excluded; (x, y) becomes the pen point.
    virtual void LineTo(int x, int y) = 0;
    // The outline of the rectangle (left, top) - (right, bottom) with the pen; nothing filled.
    virtual void FrameRect(int aLeft, int aTop, int aRight, int aBottom) = 0;
    // The pixels left <= x < right, top <= y < bottom in solid black.
    virtual void FillBlack(int aLeft, int aTop, int aRight, int aBottom) = 0;

    // Font helpers on top of Font and SetFont.
    void SetFontSize(int aSize) {
        TFormelFont f = Font();
        f.Size = aSize;
        SetFont(f);
    }
    void SetFontName(const std::string& aName) {
        TFormelFont f = Font();
        f.Name = aName;
        SetFont(f);
    }
    void SetFontColor(TFormelColor aColor) {
        TFormelFont f = Font();
        f.Color = aColor;
        SetFont(f);
    }
    int TextWidth(std::u32string_view aText) { return TextExtent(aText).Width; }
    int TextHeight(std::u32string_view aText) { return TextExtent(aText).Height; }
};

}  // namespace pzw
