// The formula canvas on QPainter: text in the fonts of the system, lines and rectangles
// without anti-aliasing. Without a painter it only measures (on the metrics of its device).
#pragma once

#include <QFont>
#include <QPoint>

#include "pages/formel_canvas.h"

class QPaintDevice;
class QPainter;

namespace pzw {

class TQtFormelCanvas final : public IFormelCanvas {
  public:
    // aDevice gives the metrics (its resolution turns points into pixels); aPainter, when
    // given, paints on it.
    TQtFormelCanvas(QPaintDevice* aDevice, QPainter* aPainter, const TFormelFont& aFont = {});

    TFormelFont Font() const override { return fFont; }
    void SetFont(const TFormelFont& aFont) override;
    TFormelExtent TextExtent(std::u32string_view aText) override;
    void TextOut(int x, int y, std::u32string_view aText) override;
    int PenWidth() const override { return fPenWidth; }
    void SetPenWidth(int aWidth) override;
    void SetGeometricPen(int aWidth) override;
    void MoveTo(int x, int y) override { fPenPoint = QPoint(x, y); }
    void LineTo(int x, int y) override;
    void FrameRect(int aLeft, int aTop, int aRight, int aBottom) override;
    void FillBlack(int aLeft, int aTop, int aRight, int aBottom) override;

    static QFont ToQFont(const TFormelFont& aFont);
    static TFormelFont FromQFont(const QFont& aFont, TFormelColor aColor);

  private:
    void ApplyLinePen();

    QPaintDevice* fDevice;
    QPainter* fPainter;
    TFormelFont fFont;
    QFont fQFont;
    int fPenWidth = 1;
    bool fGeometric = false;
    QPoint fPenPoint;
};

}  // namespace pzw
