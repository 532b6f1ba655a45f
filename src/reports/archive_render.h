// The report archive on Qt: the font metrics the page layout measures with, the painter that
// draws a page (the preview, the PDF and the printer draw the same way), the PDF file (QPdfWriter,
// TrueType fonts embedded as subsets) and the RTF file (flowing paragraphs, letterhead and footer
// as the header and footer of each body's section, pictures embedded). Text is drawn and measured
// in one font at 1000 pixels, unhinted and without kerning, then scaled: the widths the layout
// measured are the widths on every device.
#pragma once

#include <QFont>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reports/archive_pictures.h"
#include "reports/report_archive.h"
#include "reports/report_layout.h"

namespace pzw {

// The family of the report text (metric-compatible with the usual sans-serif office font).
inline constexpr const char* kReportFontFamily = "Liberation Sans";

QFont ReportFont(bool aBold, bool aItalic);

class TQtLayoutMetrics : public ILayoutMetrics {
  public:
    double Advance(std::string_view aText, double aSize, bool aBold, bool aItalic) override;
    bool PictureSize(const std::vector<std::uint8_t>& aData, double& aWidth, double& aHeight) override;
};

// Draws aPage in page coordinates (points); the caller sets the painter's transform. The
// pictures are decoded into aPictures when given, else for this page alone.
void PaintArchivePage(QPainter& aPainter, const TArchivePage& aPage, TArchivePictures* aPictures = nullptr);

// aBetweenPages (when given) is called after each page is painted: where the caller's windows
// take their events.
std::vector<std::uint8_t> RenderArchivePdf(const TReportArchive& aArchive,
                                           TArchivePictures* aPictures = nullptr,
                                           const std::function<void()>& aBetweenPages = {});
std::string RenderArchiveRtf(const TReportArchive& aArchive);

}  // namespace pzw
