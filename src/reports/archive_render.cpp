/*
 * Turns a laid-out report archive into painted pages, PDF bytes and RTF text, and gives the layout
 * its text widths and picture sizes. Screen and PDF share PaintArchivePage, which draws the items
 * of a page in list order, so later items cover earlier ones. The RTF takes another path:
 * TRtfWriter regroups the positioned items into lines and pictures and turns their distances into
 * paragraph spacing, tab stops and table cells. Measuring and painting have to use the same
 * ReportFont and reference size, or drawn text no longer fits the widths the layout placed it by.
 * Archive coordinates are points from the top left corner of the paper.
 */
#include "reports/archive_render.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/rtf_escape.h"

namespace pzw {

namespace {

// Advance divides by this and PaintArchivePage scales by it, so both must keep using the one
// constant. A text 5000 pixels wide at this size is 5000 * 12 / 1000 = 60 points wide at font size
// 12.
constexpr int kReferencePixels = 1000;

// Takes red, green and blue from the low 24 bits; 0xFF8000 gives 255, 128, 0. The top byte is
// ignored here, so a caller whose colour carries its alpha there has to pass it as aAlpha.
QColor ToColor(std::uint32_t aRgb, int aAlpha = 255) {
    return QColor(static_cast<int>((aRgb >> 16) & 0xFF), static_cast<int>((aRgb >> 8) & 0xFF),
                  static_cast<int>(aRgb & 0xFF), aAlpha);
}

// Qt detects the format from the bytes. Bytes it cannot decode give a null image, which the
// callers test for. The size is capped because loadFromData takes an int.
QImage LoadPicture(const std::vector<std::uint8_t>& aData) {
    QImage image;
    image.loadFromData(aData.data(), static_cast<int>(std::min<std::size_t>(aData.size(), 0x7FFFFFFF)));
    return image;
}

// RTF measures in twips, twenty to a point: 595.28 points become 11905.6 and round to 11906.
int Twips(double aPoints) {
    return static_cast<int>(std::lround(aPoints * 20.0));
}

}  // namespace

// The size is set in pixels, so it does not depend on the resolution of the device. Kerning and
// hinting would change the advances with the size or the device, and widths could then no longer
// be scaled linearly from the reference size.
QFont ReportFont(bool aBold, bool aItalic) {
    QFont font(QString::fromLatin1(kReportFontFamily));
    font.setPixelSize(kReferencePixels);
    font.setBold(aBold);
    font.setItalic(aItalic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Measures UTF-8 text at the reference size and scales the width down to aSize, so the result has
// the unit of aSize.
double TQtLayoutMetrics::Advance(std::string_view aText, double aSize, bool aBold, bool aItalic) {
    const QFontMetricsF metrics(ReportFont(aBold, aItalic));
    const QString text = QString::fromUtf8(aText.data(), static_cast<qsizetype>(aText.size()));
    return metrics.horizontalAdvance(text) * aSize / kReferencePixels;
}

// Gives the size in pixels of the picture. On false aWidth and aHeight are left as they were.
bool TQtLayoutMetrics::PictureSize(const std::vector<std::uint8_t>& aData, double& aWidth, double& aHeight) {
    // The size from the file's header where its reader knows it, without decoding the pixels.
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(aData.data()),
                                static_cast<qsizetype>(std::min<std::size_t>(aData.size(), 0x7FFFFFFF)));
    // The byte array only refers to aData and does not copy it, so aData has to stay unchanged
    // while the reader works.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.canRead() ? reader.size() : QSize();
    // Some formats do not tell their size from the header; then the whole picture is decoded to
    // learn it.
    if (!size.isValid()) size = LoadPicture(aData).size();
    if (size.isEmpty()) return false;
    aWidth = size.width();
    aHeight = size.height();
    return true;
}

// A picture that cannot be decoded is kept as a null image, so it is not tried again on each
// paint. Map entries do not move when others are added, so the returned reference holds until
// Clear or the end of the cache. Two vectors with equal bytes at different places are decoded
// separately.
const QImage& TArchivePictures::Decoded(const std::vector<std::uint8_t>& aData) {
    auto found = fImages.find(aData.data());
    if (found == fImages.end()) found = fImages.emplace(aData.data(), LoadPicture(aData)).first;
    return found->second;
}

void PaintArchivePage(QPainter& aPainter, const TArchivePage& aPage, TArchivePictures* aPictures) {
    TArchivePictures pagePictures;
    // Without a cache from the caller the local one ends with this call, so a picture shared by
    // several pages is decoded again for each of them.
    TArchivePictures& pictures = aPictures ? *aPictures : pagePictures;
    aPainter.setRenderHint(QPainter::Antialiasing, true);
    aPainter.setRenderHint(QPainter::TextAntialiasing, true);
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TArchiveItem& item : aPage.Items) {
        switch (item.Kind) {
            case TArchiveItemKind::Text: {
                // Position, rotation and scale belong to this text alone; without save and restore
                // they would add up over the items that follow.
                aPainter.save();
                // drawText at a point puts the baseline there, so X and Y of a text are the left
                // end of its baseline, not the top of its box.
                aPainter.translate(item.X, item.Y);
                // Positive angles turn clockwise in Qt, where y grows downwards; the minus sign
                // makes the archive's angles count counter-clockwise.
                if (item.Angle != 0) aPainter.rotate(-item.Angle);
                // At font size 12 the scale is 0.012, which brings the 1000 pixel glyphs down to
                // 12 points. It has to come after the translation, or the position would be scaled
                // too.
                const double scale = item.FontSize / kReferencePixels;
                aPainter.scale(scale, scale);
                aPainter.setFont(ReportFont(item.Bold, item.Italic));
                aPainter.setPen(ToColor(item.Color));
                aPainter.drawText(QPointF(0, 0), QString::fromUtf8(item.Text.data(),
                                                                   static_cast<qsizetype>(item.Text.size())));
                aPainter.restore();
                break;
            }
            case TArchiveItemKind::Line:
                aPainter.setPen(QPen(ToColor(item.Color), item.LineWidth));
                // W and H of a line are the offsets to its end point, so they may be zero or
                // negative.
                aPainter.drawLine(QPointF(item.X, item.Y), QPointF(item.X + item.W, item.Y + item.H));
                break;
            case TArchiveItemKind::Rect: {
                // The top byte of Fill is its opacity. Zero means no filling at all, so a fill
                // colour given as plain 0xRRGGBB draws nothing.
                const int alpha = static_cast<int>(item.Fill >> 24);
                aPainter.setBrush(alpha ? QBrush(ToColor(item.Fill, alpha)) : QBrush(Qt::NoBrush));
                // A line width of zero has to switch the pen off, because Qt draws a pen of width
                // zero as a hairline.
                aPainter.setPen(item.LineWidth > 0 ? QPen(ToColor(item.Color), item.LineWidth)
                                                   : QPen(Qt::NoPen));
                aPainter.drawRect(QRectF(item.X, item.Y, item.W, item.H));
                aPainter.setBrush(Qt::NoBrush);
                break;
            }
            case TArchiveItemKind::Picture: {
                if (item.PictureBytes().empty()) break;
                const QImage& image = pictures.Decoded(item.PictureBytes());
                // The picture is stretched to the item's rectangle whatever its own proportions;
                // an undecodable one leaves its place empty.
                if (!image.isNull()) aPainter.drawImage(QRectF(item.X, item.Y, item.W, item.H), image);
                break;
            }
        }
    }
}

// Paints the pages in order into a PDF held in memory and returns its bytes. aBetweenPages runs
// while the painter is still open, so the archive and the picture cache must not be changed from
// there.
std::vector<std::uint8_t> RenderArchivePdf(const TReportArchive& aArchive, TArchivePictures* aPictures,
                                           const std::function<void()>& aBetweenPages) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        // At 72 dots per inch one device unit is one point, so PaintArchivePage can draw in page
        // coordinates without a transform.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(aArchive.PageWidth, aArchive.PageHeight), QPageSize::Point));
        // With margins of zero the painter's origin is the corner of the paper; the archive's
        // positions already contain the report's margins.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QString::fromStdString(aArchive.Title));
        writer.setCreator(QStringLiteral("PZW"));
        // The painter opens the first page when it starts, so the page size and margins have to be
        // set before, and newPage is called only from the second page on.
        QPainter painter(&writer);
        for (std::size_t p = 0; p < aArchive.Pages.size(); ++p) {
            if (p) writer.newPage();
            PaintArchivePage(painter, aArchive.Pages[p], aPictures);
            if (aBetweenPages) aBetweenPages();
        }
        // Ending the painter writes out the rest of the document. The block then closes writer and
        // buffer before the bytes are copied.
        painter.end();
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

namespace {

// The report as a word processor's document: the letterhead and the footer of each body in the
// header and footer of a section of its own (tables of cells; the page number as fields), the
// body's lines as flowing paragraphs at their printed distances (exact line heights, the runs of
// a line at tab stops), the pictures as embedded pictures in paragraphs of their own, and a page
// break where the printed page ends.
class TRtfWriter {
  public:
    // Collects the text colours before anything is written, because the colour table stands ahead
    // of the text that refers to it. Numbers start at 1, since entry 0 of the table is left empty
    // for the automatic colour.
    explicit TRtfWriter(const TReportArchive& aArchive) : fArchive(aArchive) {
        for (const TArchivePage& page : aArchive.Pages)
            for (const TArchiveItem& item : page.Items)
                if (item.Kind == TArchiveItemKind::Text && !fColors.count(item.Color))
                    fColors.emplace(item.Color, static_cast<int>(fColors.size()) + 1);
    }

    // Writes the tables and paper first, then the pages. Each run of pages with the same Section
    // becomes one RTF section.
    std::string Write() {
        const TReportArchive& a = fArchive;
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
        out += kReportFontFamily;
        out += ";}}{\\colortbl;";
        // The map is sorted by colour, but the table has to be written in the order of the indexes
        // given out, so it is turned round first.
        std::vector<std::uint32_t> ordered(fColors.size());
        for (const auto& [color, index] : fColors) ordered[static_cast<std::size_t>(index - 1)] = color;
        for (const std::uint32_t color : ordered)
            out += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" +
                   std::to_string((color >> 8) & 0xFF) + "\\blue" + std::to_string(color & 0xFF) + ";";
        out += "}\n{\\info{\\title " + rtf::EscapePlainText(a.Title) + "}}\n";
        out += "\\paperw" + Tw(a.PageWidth) + "\\paperh" + Tw(a.PageHeight) + "\\margl" + Tw(a.MarginLeft) +
               "\\margr" + Tw(a.MarginRight) + "\n";
        for (std::size_t p = 0; p < a.Pages.size(); ++p) {
            const TArchivePage& page = a.Pages[p];
            // Only a change from the page before opens a section; a Section value that returns
            // later opens a new one.
            const bool newSection = p == 0 || page.Section != a.Pages[p - 1].Section;
            if (newSection) {
                if (p) out += "\\sect\n";
                // The body area of the section's first page gives the margins. With a page height
                // of 842 and BodyBottom at 780, the lower margin is 62 points or 1240 twips.
                out += "\\sectd\\sbkpage\\pgwsxn" + Tw(a.PageWidth) + "\\pghsxn" + Tw(a.PageHeight) +
                       "\\marglsxn" + Tw(a.MarginLeft) + "\\margrsxn" + Tw(a.MarginRight) + "\\margtsxn" +
                       Tw(page.BodyTop) + "\\margbsxn" + Tw(a.PageHeight - page.BodyBottom) + "\\headery" +
                       Tw(a.MarginTop) + "\\footery" + Tw(a.MarginBottom) + "\n";
                // Header and footer are taken from the section's first page and repeated by the
                // word processor on its other pages.
                out += "{\\header " + Frame(page, true) + "}\n{\\footer " + Frame(page, false) + "}\n";
            }
            // A new section already starts on a new page; a page break on top of that would leave
            // an empty page.
            out += Body(page, !newSection);
        }
        out += "}\n";
        return out;
    }

  private:
    // Held by reference, so the archive has to outlive the writer.
    const TReportArchive& fArchive;
    std::map<std::uint32_t, int> fColors;  // colour -> index in the table (from 1)

    static std::string Tw(double aPoints) { return std::to_string(Twips(aPoints)); }
    double TextWidth() const { return fArchive.PageWidth - fArchive.MarginLeft - fArchive.MarginRight; }

    // The character formatting of a run.
    std::string Format(const TArchiveItem& aRun) {
        // RTF counts font sizes in half points: 10.5 becomes 21. The lower bound of 2 keeps a run
        // at one point at least.
        std::string format = "\\f0\\fs" + std::to_string(std::max(2L, std::lround(aRun.FontSize * 2)));
        if (aRun.Bold) format += "\\b";
        if (aRun.Italic) format += "\\i";
        // The shifts are in half points as well: two points down for an index, three points up for
        // an exponent.
        if (aRun.Script == TArchiveScript::Sub) format += "\\dn4";
        if (aRun.Script == TArchiveScript::Super) format += "\\up6";
        // The runs come from text items, whose colours the constructor has entered, so this finds
        // an index and does not add one.
        return format + "\\cf" + std::to_string(fColors[aRun.Color]);
    }

    // The braces end the formatting with the run, and the space closes the last control word so
    // that it does not swallow the text.
    std::string Run(const TArchiveItem& aRun) {
        return "{" + Format(aRun) + " " + rtf::EscapePlainText(aRun.Text) + "}";
    }

    // The picture's bytes embedded as they are (PNG, JPEG), anything else as PNG.
    static std::string Picture(const TArchiveItem& aItem) {
        const std::vector<std::uint8_t>& data = aItem.PictureBytes();
        // Decoded even when the bytes are embedded unchanged, since the pixel size is needed and a
        // broken picture has to be left out.
        const QImage image = LoadPicture(data);
        if (image.isNull()) return {};
        const bool png =
            data.size() > 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
        const bool jpeg = data.size() > 3 && data[0] == 0xFF && data[1] == 0xD8;
        QByteArray bytes;
        if (png || jpeg) {
            bytes =
                QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        } else {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // picw and pich are the pixels of the picture, picwgoal and pichgoal its printed size in
        // twips; the bytes follow as hexadecimal digits.
        return std::string("{\\pict") + (jpeg ? "\\jpegblip" : "\\pngblip") + "\\picw" +
               std::to_string(image.width()) + "\\pich" + std::to_string(image.height()) + "\\picwgoal" +
               Tw(aItem.W) + "\\pichgoal" + Tw(aItem.H) + "\n" + bytes.toHex().toStdString() + "}";
    }

    // A page's texts of one printed line (its runs left to right) or one picture, top down.
    struct TBlock {
        // Distance from the top of the page in points, as Height is in points too.
        double Top = 0;
        double Height = 0;
        std::vector<const TArchiveItem*> Runs;
        // Set for a picture block, whose Runs stay empty; null for a line of text.
        const TArchiveItem* Picture = nullptr;
    };

    // Gathers the blocks of one area: the body when aBody is true, where aAbove does not matter,
    // else what lies above or below it. Drawn lines, rectangles and rotated texts are left out, as
    // they have no place in flowing text.
    static std::vector<TBlock> Blocks(const TArchivePage& aPage, bool aBody, bool aAbove) {
        std::map<std::uint32_t, TBlock> lines;
        std::vector<TBlock> blocks;
        for (const TArchiveItem& item : aPage.Items) {
            // Half a point of tolerance keeps an item on the edge in the body despite rounding:
            // with BodyTop at 100, one at 99.7 still belongs to it.
            const bool inBody = item.Y >= aPage.BodyTop - 0.5 && item.Y <= aPage.BodyBottom + 0.5;
            if (inBody != aBody || (!aBody && (item.Y < aPage.BodyTop) != aAbove)) continue;
            if (item.Kind == TArchiveItemKind::Picture) {
                blocks.push_back({item.Y, item.H, {}, &item});
            } else if (item.Kind == TArchiveItemKind::Text && item.Angle == 0) {
                TBlock& line = lines[item.LineId];
                // A sub- or superscript is taken as 0.7 of its line's font, so 7 points count as
                // 10 and the small run does not distort the line's top and height.
                const double size =
                    item.Script == TArchiveScript::Normal ? item.FontSize : item.FontSize / 0.7;
                // Y is the baseline, so the top is estimated from the font size. A 10 point text
                // with its baseline at 200 gives a top of 191 and a height of 12.2.
                const double top = item.Y - size * 0.9;
                // The first run sets the top, because the initial zero would otherwise win every
                // minimum.
                line.Top = line.Runs.empty() ? top : std::min(line.Top, top);
                line.Height = std::max(line.Height, size * 1.22);
                line.Runs.push_back(&item);
            }
        }
        for (auto& [id, line] : lines) {
            std::stable_sort(line.Runs.begin(), line.Runs.end(),
                             [](const auto* a, const auto* b) { return a->X < b->X; });
            blocks.push_back(std::move(line));
        }
        // Lines come out of the map by LineId and after the pictures, so the printed order has to
        // be restored by position. Blocks with equal tops keep the order they had.
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const TBlock& a, const TBlock& b) { return a.Top < b.Top; });
        return blocks;
    }

    // The runs of a line at tab stops where they were printed (from the left margin).
    std::string LineRuns(const std::vector<const TArchiveItem*>& aRuns, double aLeft, std::string& aTabs) {
        // The stops go to aTabs, apart from the text, because they are paragraph settings and must
        // be written before it.
        std::string body;
        double end = aLeft;
        for (const TArchiveItem* run : aRuns) {
            // Gaps of up to one point count as running text. With the margin at 70, a run from 70
            // to 110 followed by one at 200 gives a tab stop at 130 points, 2600 twips.
            if (run->X > end + 1.0) {
                aTabs += "\\tx" + Tw(run->X - aLeft);
                body += "\\tab ";
            }
            body += Run(*run);
            end = run->X + run->W;
        }
        return body;
    }

    // Writes the body of one page. cursor follows the lower edge of what has been written, so each
    // paragraph gets just the gap that was printed above it.
    std::string Body(const TArchivePage& aPage, bool aBreakBefore) {
        std::string out;
        double cursor = aPage.BodyTop;
        bool first = true;
        for (const TBlock& block : Blocks(aPage, true, false)) {
            std::string par = "\\pard\\plain";
            if (first && aBreakBefore) par += "\\pagebb";
            first = false;
            // With the cursor at 100, a line at 110 gets 200 twips; if it is 12.2 high, the next
            // at 130 gets 7.8 points, 156 twips. Overlapping blocks would give a negative distance
            // and get zero.
            par += "\\sb" + Tw(std::max(0.0, block.Top - cursor));
            if (block.Picture) {
                const double indent = block.Picture->X - fArchive.MarginLeft;
                if (indent > 0.5) par += "\\li" + Tw(indent);
                // A picture paragraph gets no exact line height, which would crop the picture to
                // one line.
                out += par + " " + Picture(*block.Picture) + "\\par\n";
            } else {
                std::string tabs;
                const std::string runs = LineRuns(block.Runs, fArchive.MarginLeft, tabs);
                // The negative value makes the line height exact instead of a minimum, so the word
                // processor's own font metrics do not shift the lines.
                out += par + "\\sl-" + Tw(block.Height) + "\\slmult0" + tabs + " " + runs + "\\par\n";
            }
            // A block that overlaps the one above is written below it, so the cursor moves on from
            // where the block really starts.
            cursor = std::max(cursor, block.Top) + block.Height;
        }
        // A page without text or pictures still needs a paragraph to carry its page break, or it
        // would vanish from the document.
        if (first) out += std::string("\\pard\\plain") + (aBreakBefore ? "\\pagebb" : "") + "\\par\n";
        return out;
    }

    // The letterhead (aHeader) or the footer of a page as one row of three cells: the logo or the
    // texts at the left, the texts beside it (centred in the footer), the texts at the right.
    std::string Frame(const TArchivePage& aPage, bool aHeader) {
        const double left = fArchive.MarginLeft;
        const double right = fArchive.PageWidth - fArchive.MarginRight;
        const double width = TextWidth();
        // In points: a fixed width beside the letterhead's logo, a third of the text width in the
        // footer.
        const double firstCell = aHeader ? 120 : width / 3;
        std::string cells[3];
        const TArchiveItem* logo = nullptr;
        for (const TBlock& block : Blocks(aPage, false, aHeader)) {
            if (block.Picture) {
                // If there are several pictures, the lowest one is kept.
                logo = block.Picture;
                continue;
            }
            for (const TArchiveItem* run : block.Runs) {
                const double end = run->X + run->W;
                // A run ending within half a point of the right margin goes to the right cell,
                // even if it starts far left; otherwise its start decides. In a footer with left
                // margin 70 and text width 455, runs starting before about 221 go left, the others
                // to the middle.
                const int cell = std::abs(end - right) < 0.5 ? 2 : run->X < left + firstCell - 0.5 ? 0 : 1;
                std::string text = Run(*run);
                if (run->PageNumber) text = PageNumberFields(*run, aPage);
                if (!cells[cell].empty()) cells[cell] += "\\par ";
                cells[cell] += text;
            }
        }
        if (logo) cells[0] = Picture(*logo) + (cells[0].empty() ? "" : "\\par " + cells[0]);
        const std::string border = "\\brdrs\\brdrw12";
        const std::string rule = aHeader ? "\\clbrdrb" + border : "\\clbrdrt" + border;
        std::string out = "\\trowd\\trgaph0\\trleft0";
        // cellx takes the right edge of each cell from the left margin, not its width, so the
        // values have to rise.
        const double edges[3] = {firstCell, aHeader ? width * 0.62 : width * 2 / 3, width};
        for (const double edge : edges) out += rule + "\\cellx" + Tw(edge);
        const char* aligns[3] = {"\\ql", aHeader ? "\\ql" : "\\qc", "\\qr"};
        for (int c = 0; c < 3; ++c)
            out += "\\pard\\plain\\intbl" + std::string(aligns[c]) + " " + cells[c] + "\\cell";
        // A table has to be followed by a paragraph; at two points of font size it takes hardly
        // any height.
        out += "\\row\\pard\\plain\\fs4\\par";
        return out;
    }

    // "Page 2 of 5": the page's number and the page count as fields of the word processor.
    std::string PageNumberFields(const TArchiveItem& aRun, const TArchivePage& aPage) {
        // The page number comes from the page's place in the archive, so aPage must be an element
        // of its Pages and not a copy.
        const std::size_t index = static_cast<std::size_t>(&aPage - fArchive.Pages.data());
        const std::string n = std::to_string(index + 1);
        const std::string m = std::to_string(fArchive.Pages.size());
        const std::string& text = aRun.Text;
        const std::size_t total = text.rfind(m);
        // In "Page 2 of 5" the count is found at 10 and the number before it at 5, leaving "Page "
        // and " of " as plain text. A count at position 0 has nothing before it, and total - 1
        // would wrap round.
        const std::size_t number =
            total == std::string::npos || total == 0 ? std::string::npos : text.rfind(n, total - 1);
        // If the text does not end with the page count or lacks the number, it is kept as fixed
        // text without fields.
        if (total == std::string::npos || number == std::string::npos || total + m.size() != text.size())
            return Run(aRun);
        const std::string format = Format(aRun);
        return "{" + format + " " + rtf::EscapePlainText(text.substr(0, number)) +
               "{\\field{\\*\\fldinst PAGE}{\\fldrslt " + n + "}}" +
               rtf::EscapePlainText(text.substr(number + n.size(), total - number - n.size())) +
               "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt " + m + "}}}";
    }
};

}  // namespace

std::string RenderArchiveRtf(const TReportArchive& aArchive) {
    return TRtfWriter(aArchive).Write();
}

}  // namespace pzw
