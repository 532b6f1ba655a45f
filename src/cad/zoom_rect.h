// The rubber band of a window drawn with the mouse, and the common base of the document's three
// mouse controllers (window selection, snap and pick, zoom): document, rubber band, first corner
// of a window and the side of the pick square.
#pragma once

#include <cstdint>

#include "cad/cad_view.h"
#include "cad/fang.h"

namespace pzw {

class TCAD_Document;
class TGLFacade;

// Bits of a mouse event's shift state (as the window reports it).
inline constexpr int kShiftShift = 1;
inline constexpr int kShiftAlt = 2;
inline constexpr int kShiftCtrl = 4;
inline constexpr int kShiftLeft = 8;
inline constexpr int kShiftRight = 16;
inline constexpr int kShiftMiddle = 32;

class TZoomrect {
  public:
    TPoint ZoomStartPoint{0, 0};
    TPoint ZoomEndPoint{0, 0};
    bool Dragging() const { return FDragging; }
    void BeginDrag() { FDragging = true; }
    void Enddrag() { FDragging = false; }
    // While dragging: a closed loop through the four corners in window pixels (y downwards) on a
    // viewer of aWidth x aHeight, drawn in normalised device coordinates.
    void Render(TGLFacade& aGL, int aWidth, int aHeight) const;

  private:
    bool FDragging = false;
};

class TCustomZoomRect {
  public:
    explicit TCustomZoomRect(TCAD_Document& aDocument) : FDocument(&aDocument) {}
    virtual ~TCustomZoomRect() = default;
    TCustomZoomRect(const TCustomZoomRect&) = delete;
    TCustomZoomRect& operator=(const TCustomZoomRect&) = delete;

    TCAD_Document& Document() const { return *FDocument; }
    TZoomrect& ZoomRect() { return FZoomRect; }
    const TZoomrect& ZoomRect() const { return FZoomRect; }
    std::uint8_t FangRectWidth = 10;
    // The rubber band on the view's viewer.
    void RenderZoomrect(TGLFacade& aGL) const;
    // Moves the rubber band's end to aPoint, marks it dragging and repaints.
    void PrepareZoomrect(TPoint aPoint);

  protected:
    // The pick query of the view as it is now: the pick square, the view's mapping of drawing
    // points to window pixels and its current object matrix.
    TFangContextInfo PickContext();
    // The first corner of a window, in window pixels.
    TPoint3D FP1;

  private:
    TCAD_Document* FDocument;
    TZoomrect FZoomRect;
    Matrix FPickOCS = IdentityMatrix;
};

// A window point to the nearest whole pixel.
TPoint WholePixel(const TPoint3D& aPoint);

}  // namespace pzw
