/*
 * Paints a utilisation as a bar with a vertical colour gradient inside a frame. Setting a value
 * picks the frame colour, points at one of the widget's two colour lists and asks for a repaint;
 * the paint event reads that state, has the free functions plan width and gradient lines, and
 * draws them. Because the list is held by pointer, a changed list shows at the next repaint.
 */
#include "pages/auslastungs_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pzw {

QColor ToQColor(TWinColor aColor) {
    return QColor(aColor & 0xFF, (aColor >> 8) & 0xFF, (aColor >> 16) & 0xFF);
}

int AuslastungsBarWidth(double aAuslastung, int aWidth) {
    if (aAuslastung <= 0) return aWidth;
    const double share = std::ceil(aAuslastung * aWidth / 100.0);
    // Negated so that NaN also gives the whole width and never reaches the cast. In 200 pixels,
    // 33.3 % gives 66.6, so 67; 120 % gives 240, so 200.
    if (!(share < aWidth)) return aWidth;
    return std::abs(static_cast<int>(share));
}

std::vector<TGradientLine> GradientLines(const std::vector<TWinColor>& aColors, int aExtent) {
    std::vector<TGradientLine> lines;
    const int n = static_cast<int>(aColors.size()) - 1;
    if (n < 1 || aExtent <= 0) return lines;
    const int segment = static_cast<int>(std::nearbyint(static_cast<double>(aExtent) / n));
    for (int i = 0; i < n; ++i) {
        const QColor from = ToQColor(aColors[static_cast<std::size_t>(i)]);
        const QColor to = ToQColor(aColors[static_cast<std::size_t>(i) + 1]);
        const int length = i == n - 1 ? aExtent - i * segment - 1 : segment;
        // A segment of length 0 draws its one line in the start colour.
        for (int k = 0; k <= length; ++k) {
            const double t = length > 0 ? static_cast<double>(k) / length : 0.0;
            const auto channel = [t](int a, int b) { return static_cast<int>(std::trunc(a + (b - a) * t)); };
            lines.push_back({i * segment + k, channel(from.red(), to.red()),
                             channel(from.green(), to.green()), channel(from.blue(), to.blue())});
        }
    }
    return lines;
}

TAuslastungsBar::TAuslastungsBar(QWidget* aParent) : QWidget(aParent) {
    SetAuslastung(0);
}

void TAuslastungsBar::SetAuslastung(double aValue) {
    if (aValue == FAuslastung) return;
    FAuslastung = aValue;
    const bool outside = aValue < 0 || aValue > 100;
    FBorderColor = outside ? barcolor::kRedFrame : barcolor::kGreenFrame;
    FGradientColors = outside ? &FGradientColorsRed : &FGradientColorsGreen;
    update();
}

void TAuslastungsBar::paintEvent(QPaintEvent* /*aEvent*/) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, h, Qt::white);
    const int bar = AuslastungsBarWidth(FAuslastung, w);
    painter.setPen(ToQColor(FBorderColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, w - 1, h - 1);
    // Null until a value other than the initial 0 is set; until then just face and frame are
    // painted.
    if (!FGradientColors) return;
    // Top to bottom inside the frame: x from 1 up to (not including) bar - 1.
    const int right = std::max(bar - 1, 1);
    for (const TGradientLine& line : GradientLines(*FGradientColors, h - 2)) {
        if (right - 1 < 1) break;
        painter.setPen(QColor(line.R, line.G, line.B));
        painter.drawLine(1, 1 + line.P, right - 1, 1 + line.P);
    }
}

}  // namespace pzw
