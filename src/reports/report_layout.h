// The page layout of our print library: the collected report (report_job.h) laid out on A4 (or US
// Letter) pages from our templates (report_templates.h) into a report archive. Every page gets the
// watermark (behind everything), the letterhead from the body's static values (logo, one line per
// office line and the engineer, project, member, position, date; the left lines broken before the
// right-hand ones) and the footer (program name and version, company and address lines, "page n
// of m", the position of the page's body in a series). The body flows below: headings kept with
// what follows them, spacers, page breaks, text blocks and tables of which no first or last line
// or row stands alone on a page, tables whose header row repeats on a new page, lists (the notes)
// kept whole on one page with their heading wherever they fit on a page, and pictures.
// Measuring is behind ILayoutMetrics, so the layout runs without fonts in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_archive.h"
#include "reports/report_job.h"

namespace pzw {

class ILayoutMetrics {
  public:
    virtual ~ILayoutMetrics() = default;
    // The advance of UTF-8 text at aSize points.
    virtual double Advance(std::string_view aText, double aSize, bool aBold, bool aItalic) = 0;
    // The pixel size of a picture file; false when it is no picture.
    virtual bool PictureSize(const std::vector<std::uint8_t>& aData, double& aWidth, double& aHeight) = 0;
};

struct TPageGeometry {
    double Width = 595.28;
    double Height = 841.89;
    double MarginLeft = 56.7;
    double MarginRight = 42.5;
    double MarginTop = 28.35;
    double MarginBottom = 28.35;
    double HeaderHeight = 70;
    double FooterHeight = 46;

    double TextWidth() const { return Width - MarginLeft - MarginRight; }
    double BodyTop() const { return MarginTop + HeaderHeight + 10; }
    double BodyBottom() const { return Height - MarginBottom - FooterHeight - 8; }
};

// A4 portrait, or US Letter portrait (612 x 792 points) for the paper "Letter", with the same margins.
TPageGeometry PageGeometryOf(const std::string& aPaper);

// The layout stopped by its step.
class EReportLayoutStopped : public std::runtime_error {
  public:
    EReportLayoutStopped() : std::runtime_error("the report's layout was stopped") {}
};

// Asked between the steps of a layout (each part of a body, each page framed) with the steps
// done and the steps known so far; false stops the layout (EReportLayoutStopped).
using TLayoutStep = std::function<bool(int aDone, int aTotal)>;

TReportArchive LayoutReport(const TReportJob& aJob, ILayoutMetrics& aMetrics, const TPageGeometry& aPage = {},
                            const TLayoutStep& aStep = {});

// The title of a report's file from the positions of its bodies: one or two by name, a longer
// series by its first and last ("Position: A1 \u2013 Position: K9"), not a list of every one.
std::string SeriesTitle(const std::vector<std::string>& aNames);

}  // namespace pzw
