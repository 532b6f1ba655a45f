// The utilisation bar of the result pages: a utilisation in per cent as a gradient bar, green
// within 0 … 100 % and red outside, over a white face in a frame.
//
// What is painted is planned by plain functions (bar width, the gradient's lines) so that the
// rules are tested without a display; the widget paints the plan with QPainter.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

namespace pzw {

// A colour in the stored form 0x00BBGGRR.
using TWinColor = std::uint32_t;

// The bar's colours.
namespace barcolor {
inline constexpr TWinColor kGreenTop = 3861932;     // red 172, green 237, blue 58
inline constexpr TWinColor kGreenBottom = 1361274;  // red 122, green 197, blue 20
inline constexpr TWinColor kRedTop = 16894;         // red 254, green 65, blue 0
inline constexpr TWinColor kRedBottom = 734;        // red 222, green 2, blue 0
inline constexpr TWinColor kGreenFrame = 107613;    // red 93, green 164, blue 1
inline constexpr TWinColor kRedFrame = 160;         // red 160
}  // namespace barcolor

QColor ToQColor(TWinColor aColor);

// One line of a gradient: line number p from its start, in the colour (r, g, b).
struct TGradientLine {
    int P = 0;
    int R = 0;
    int G = 0;
    int B = 0;
};

// The width of the bar for a utilisation in a control aWidth pixels wide: the whole width for
// values at or below 0, else the value's share rounded up, at most the whole width.
int AuslastungsBarWidth(double aAuslastung, int aWidth);

// The lines of a gradient through aColors (at least two) over an extent of aExtent pixels: the
// segments between neighbouring colours share the extent, each line's colour is interpolated
// and truncated. Fewer than two colours: no lines.
std::vector<TGradientLine> GradientLines(const std::vector<TWinColor>& aColors, int aExtent);

class TAuslastungsBar : public QWidget {
    Q_OBJECT
  public:
    explicit TAuslastungsBar(QWidget* aParent = nullptr);

    double Auslastung() const { return FAuslastung; }
    // Green list and frame within 0 … 100, red outside; nothing happens for the stored value.
    void SetAuslastung(double aValue);
    TWinColor BorderColor() const { return FBorderColor; }
    // The list used for painting: none, the green one or the red one.
    const std::vector<TWinColor>* GradientColors() const { return FGradientColors; }
    std::vector<TWinColor>& GradientColorsGreen() { return FGradientColorsGreen; }
    std::vector<TWinColor>& GradientColorsRed() { return FGradientColorsRed; }

  protected:
    void paintEvent(QPaintEvent* aEvent) override;

  private:
    double FAuslastung = 0;
    TWinColor FBorderColor = 0;
    const std::vector<TWinColor>* FGradientColors = nullptr;
    std::vector<TWinColor> FGradientColorsGreen{barcolor::kGreenTop, barcolor::kGreenBottom};
    std::vector<TWinColor> FGradientColorsRed{barcolor::kRedTop, barcolor::kRedBottom};
};

}  // namespace pzw
