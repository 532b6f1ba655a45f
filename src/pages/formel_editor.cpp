/*
 * Lays out and paints one formula in a widget. The setters of the formula and its layout go
 * through FormelChanged, which runs RenderFormel without drawing when there is a parent and then
 * asks for a repaint; paintEvent runs the same RenderFormel with drawing. Both passes share fFont,
 * which scaling resizes, fLastFontSize, and the tree in fFormelBaum, which has to be built and
 * measured before it is drawn.
 */
#include "pages/formel_editor.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "pages/formel_canvas_qt.h"

namespace pzw {

namespace {

TFormelColor ToFormelColor(const QColor& aColor) {
    return (static_cast<TFormelColor>(aColor.red()) << 16) |
           (static_cast<TFormelColor>(aColor.green()) << 8) | static_cast<TFormelColor>(aColor.blue());
}

template <class T>
bool Assign(T& aField, const T& aValue) {
    if (aField == aValue) return false;
    aField = aValue;
    return true;
}

}  // namespace

TFormelEditor::TFormelEditor(QWidget* aParent) : QWidget(aParent), fFont(font()) {
    setFocusPolicy(Qt::NoFocus);
    fLastFontSize = fFont.pointSize();
    SetParentBackground(true);
}

TFormelEditor::~TFormelEditor() = default;

void TFormelEditor::SetFormel(const std::string& aValue) {
    if (Assign(fFormel, aValue)) FormelChanged();
}

void TFormelEditor::SetAlignment(TFormelAlignment aValue) {
    if (Assign(fAlignment, aValue)) FormelChanged();
}

void TFormelEditor::SetVerticalAlignment(TFormelVerticalAlignment aValue) {
    if (Assign(fVerticalAlignment, aValue)) FormelChanged();
}

void TFormelEditor::SetGreekSymbols(bool aValue) {
    if (Assign(fGreekSymbols, aValue)) FormelChanged();
}

void TFormelEditor::SetDrawSizeRects(bool aValue) {
    if (Assign(fDrawSizeRects, aValue)) FormelChanged();
}

// The two modes exclude each other: one fits the label to the formula, the other the formula to
// the label. Switching one off leaves the other as it is.
void TFormelEditor::SetAutoSize(bool aValue) {
    fAutoSize = aValue;
    if (aValue) fScaled = false;
    FormelChanged();
}

void TFormelEditor::SetScaled(bool aValue) {
    fScaled = aValue;
    if (aValue) fAutoSize = false;
    FormelChanged();
}

void TFormelEditor::SetSubscriptSize(double aValue) {
    // The raw value is compared with the clamped one: with 1.0 stored, 1.5 passes, is stored as
    // 1.0 again and still triggers a layout.
    if (aValue == fSubScriptSize) return;
    fSubScriptSize = std::clamp(aValue, 0.0, 1.0);
    FormelChanged();
}

void TFormelEditor::SetSupscriptSize(double aValue) {
    if (aValue == fSupScriptSize) return;
    fSupScriptSize = std::clamp(aValue, 0.0, 1.0);
    FormelChanged();
}

void TFormelEditor::SetParentBackground(bool aValue) {
    fParentBackground = aValue;
    // With the parent's background the label paints only the formula; else its own colour.
    setAutoFillBackground(!aValue);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

// The change step: the layout (AutoSize, Scaled) follows at once when the label is placed,
// the paint follows.
void TFormelEditor::FormelChanged() {
    if (parentWidget()) {
        TQtFormelCanvas canvas(this, nullptr);
        RenderFormel(canvas, false);
    }
    update();
}

TFormelFont TFormelEditor::BaseFont() const {
    return TQtFormelCanvas::FromQFont(fFont, ToFormelColor(palette().color(QPalette::WindowText)));
}

void TFormelEditor::BuildTree(TFormelPoint aStart) {
    fFormelBaum.Init(fFormel, BaseFont(), aStart.x, aStart.y, fGreekSymbols, fSubScriptSize, fSupScriptSize);
}

// The start point has no part in the size, so a first tree at (0, 0) is measured with the widget's
// own metrics, and the alignments then turn that size into the real start.
TFormelPoint TFormelEditor::ComputeStartPoint() {
    BuildTree({});
    TQtFormelCanvas own(this, nullptr);
    const TFormelExtent size = fFormelBaum.GetGroesse(own);
    return FormelStartPoint(fAlignment, fVerticalAlignment, width(), height(), size.Width, size.Height);
}

void TFormelEditor::RenderFormel(IFormelCanvas& aCanvas, bool aPaint) {
    // An empty formula leaves the label's size, its font and the last start point untouched.
    if (fFormel.empty()) return;
    fStartPunkt = ComputeStartPoint();
    BuildTree(fStartPunkt);
    const TFormelExtent size = fFormelBaum.GetGroesse(aCanvas);
    if (fScaled) {
        const int current = fFont.pointSize();
        const int fitted = FitFormelFontSize(size.Width, size.Height, width(), height(), current);
        // A fit equal to the size before the last change is refused, which keeps the font from
        // flipping between two sizes: after 10 became 14, a later fit of 10 leaves it at 14.
        if (fitted != current && fitted != fLastFontSize) {
            fLastFontSize = current;
            fFont.setPointSize(std::max(1, fitted));
            update();
            // The tree was measured with the old font, so nothing is drawn in this pass; the
            // requested repaint builds and measures it at the new size.
            return;
        }
    } else if (fAutoSize && (width() != size.Width || height() != size.Height)) {
        resize(size.Width, size.Height);
    }
    if (!aPaint) return;
    const QPalette& p = palette();
    fFormelBaum.DrawBaum(aCanvas, BaseFont(), fDrawSizeRects, isEnabled(),
                         ToFormelColor(p.color(QPalette::Light)), ToFormelColor(p.color(QPalette::Dark)));
}

TFormelExtent TFormelEditor::GetRect(IFormelCanvas& aCanvas) {
    if (fFormel.empty()) return {};
    BuildTree(ComputeStartPoint());
    return fFormelBaum.GetGroesse(aCanvas);
}

void TFormelEditor::paintEvent(QPaintEvent* /*aEvent*/) {
    QPainter painter(this);
    TQtFormelCanvas canvas(this, &painter);
    RenderFormel(canvas, true);
}

void TFormelEditor::changeEvent(QEvent* aEvent) {
    QWidget::changeEvent(aEvent);
    if (aEvent->type() == QEvent::FontChange) {
        // Drops a size reached by scaling; the next paint fits again, starting from the widget's
        // font.
        fFont = font();
        update();
    }
}

}  // namespace pzw
