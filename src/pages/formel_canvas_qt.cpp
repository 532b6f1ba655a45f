/*
 * Draws and measures for the formula layout through a QPainter, or only measures when it has none.
 * The current font is held twice, as the layout's description and as the QFont built from it, and
 * SetFont replaces both together. Pen width, pen kind and pen point live in the object, and
 * ApplyLinePen carries the pen over to the painter after a change of pen and after text.
 */
#include "pages/formel_canvas_qt.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace pzw {

namespace {

QString ToQString(std::u32string_view aText) {
    return QString::fromUcs4(aText.data(), static_cast<qsizetype>(aText.size()));
}

QColor ToQColor(TFormelColor aColor) {
    return QColor((aColor >> 16) & 0xFF, (aColor >> 8) & 0xFF, aColor & 0xFF);
}

}  // namespace

TQtFormelCanvas::TQtFormelCanvas(QPaintDevice* aDevice, QPainter* aPainter, const TFormelFont& aFont)
    : fDevice(aDevice), fPainter(aPainter) {
    SetFont(aFont);
    if (fPainter) {
        fPainter->setRenderHint(QPainter::Antialiasing, false);
        ApplyLinePen();
    }
}

QFont TQtFormelCanvas::ToQFont(const TFormelFont& aFont) {
    QFont f(QString::fromStdString(aFont.Name));
    f.setPointSize(std::max(1, aFont.Size));
    f.setBold(aFont.Bold);
    f.setItalic(aFont.Italic);
    return f;
}

TFormelFont TQtFormelCanvas::FromQFont(const QFont& aFont, TFormelColor aColor) {
    TFormelFont f;
    f.Name = aFont.family().toStdString();
    // pointSize() is -1 for a font set in pixels; its size is then converted at 96 dots per inch,
    // so 16 pixels give 16 * 72 / 96 = 12 points, with 1 as the lower limit.
    f.Size = aFont.pointSize() > 0 ? aFont.pointSize() : std::max(1, aFont.pixelSize() * 72 / 96);
    f.Bold = aFont.bold();
    f.Italic = aFont.italic();
    f.Color = aColor;
    return f;
}

void TQtFormelCanvas::SetFont(const TFormelFont& aFont) {
    fFont = aFont;
    fQFont = ToQFont(aFont);
}

TFormelExtent TQtFormelCanvas::TextExtent(std::u32string_view aText) {
    const QFontMetrics metrics(fQFont, fDevice);
    return {metrics.horizontalAdvance(ToQString(aText)), metrics.height()};
}

void TQtFormelCanvas::TextOut(int x, int y, std::u32string_view aText) {
    if (!fPainter) return;
    const QFontMetrics metrics(fQFont, fDevice);
    fPainter->setFont(fQFont);
    fPainter->setPen(ToQColor(fFont.Color));
    // drawText puts the baseline at y while callers pass the top edge, so the ascent is added.
    fPainter->drawText(QPoint(x, y + metrics.ascent()), ToQString(aText));
    // The text colour replaced the line pen; without this the next line would be drawn in it.
    ApplyLinePen();
}

void TQtFormelCanvas::SetPenWidth(int aWidth) {
    fPenWidth = aWidth;
    fGeometric = false;
    ApplyLinePen();
}

void TQtFormelCanvas::SetGeometricPen(int aWidth) {
    fPenWidth = aWidth;
    fGeometric = true;
    ApplyLinePen();
}

void TQtFormelCanvas::ApplyLinePen() {
    if (!fPainter) return;
    QPen pen(Qt::black);
    pen.setWidth(fPenWidth);
    pen.setCapStyle(fGeometric ? Qt::SquareCap : Qt::FlatCap);
    pen.setJoinStyle(fGeometric ? Qt::BevelJoin : Qt::MiterJoin);
    fPainter->setPen(pen);
    fPainter->setBrush(Qt::NoBrush);
}

void TQtFormelCanvas::LineTo(int x, int y) {
    if (fPainter) fPainter->drawLine(fPenPoint, QPoint(x, y));
    fPenPoint = QPoint(x, y);
}

void TQtFormelCanvas::FrameRect(int aLeft, int aTop, int aRight, int aBottom) {
    // A one pixel outline covers one column and row more than the QRect's size, hence the - 1:
    // from left 0 to right 10 the width 9 marks columns 0 to 9.
    if (fPainter) fPainter->drawRect(QRect(aLeft, aTop, aRight - aLeft - 1, aBottom - aTop - 1));
}

void TQtFormelCanvas::FillBlack(int aLeft, int aTop, int aRight, int aBottom) {
    if (fPainter) fPainter->fillRect(QRect(aLeft, aTop, aRight - aLeft, aBottom - aTop), Qt::black);
}

}  // namespace pzw
