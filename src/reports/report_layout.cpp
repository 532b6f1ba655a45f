/*
 * Turns the collected report job into pages of positioned items: texts on baselines, pictures,
 * rules and filled boxes, in points with y growing downwards. Run places the sub-reports of the
 * bodies one after another at the cursor fY; a second pass adds letterhead, footer and watermark,
 * since the page total is known only then. Blocks ask EnsureSpace for room before they emit, and
 * that call may start a new page, so positions must be taken from fY after it. Text is broken into
 * lines first and emitted later, the lines pointing into stored paragraphs.
 */
#include "reports/report_layout.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "reports/print_data.h"
#include "reports/report_templates.h"
#include "reports/rtf_fragment.h"

namespace pzw {

namespace {

constexpr double kLineFactor = 1.22;   // line height per point of font size
constexpr double kAscentFactor = 0.9;  // baseline below the line top
constexpr double kScriptFactor = 0.7;  // size of sub- and superscripts
// Kept free on each side of a cell: text in a column of 100 points is broken at 96, and a row is 4
// points higher than its content.
constexpr double kCellPadding = 2.0;
constexpr double kTablePictureHeight = 90.0;
// The least share of its size to which a picture is shrunk to stay on its page.
constexpr double kLeastPictureShrink = 0.6;
constexpr double kPixelToPoint = 0.75;  // 96 dpi pixels
constexpr std::uint32_t kHeaderFill = 0xFFE8E8E8;
constexpr std::uint32_t kWatermarkColor = 0xD0D0D0;
constexpr double kHeaderTextIndent = 120;  // the letterhead's texts beside the logo
constexpr double kHeaderGap = 12;          // between the left and the right letterhead texts

// A stretch of one run that holds either blanks alone or no blank at all, the unit of line
// breaking. Run points into the layouter's paragraph store, so a piece must not outlive the
// layouter.
struct TPiece {
    const TRichRun* Run = nullptr;
    std::string Text;
    double Width = 0;
    bool Space = false;
};

// Width is the sum of the piece widths. Blanks at the line's end are taken off before it is used,
// so right-aligned text ends flush.
struct TLine {
    std::vector<TPiece> Pieces;
    double Width = 0;
    double Size = 10;  // the largest normal size of the line
};

// One alignment holds for all lines of a cell, even if its paragraphs differ.
struct TCellLines {
    TRichAlign Align = TRichAlign::Left;
    std::vector<TLine> Lines;
};

// Half-points to points, reduced for scripts: 20 gives 10 points, or 7 for a subscript. Line
// heights use the unreduced size, so a subscript does not make its line lower.
double RunSize(const TRichRun& aRun) {
    const double size = aRun.SizeHalfPoints / 2.0;
    return aRun.Script == TRichScript::Normal ? size : size * kScriptFactor;
}

double LineHeight(const TLine& aLine) {
    return aLine.Size * kLineFactor;
}

// The state of one layout: the growing archive, the cursor and the heading being held. Job,
// metrics, page geometry and step function are kept by reference and must outlive it. Run moves
// the archive out, so an object serves for one run.
class TLayouter {
  public:
    TLayouter(const TReportJob& aJob, ILayoutMetrics& aMetrics, const TPageGeometry& aPage,
              const TLayoutStep& aStep)
        : fJob(aJob), fMetrics(aMetrics), fPage(aPage), fStep(aStep) {
        // The first estimate of the total: one step per sub-report. The pages are added once their
        // number is known.
        for (const TReportBodyData& body : aJob.Bodies()) fSteps += static_cast<int>(body.SubReports.size());
        fArchive.PageWidth = aPage.Width;
        fArchive.PageHeight = aPage.Height;
        fArchive.MarginLeft = aPage.MarginLeft;
        fArchive.MarginRight = aPage.MarginRight;
        fArchive.MarginTop = aPage.MarginTop;
        fArchive.MarginBottom = aPage.MarginBottom;
        fNames = SplitNames(aJob.PositionNames());
        fArchive.Title = SeriesTitle(fNames);
    }

    TReportArchive Run() {
        for (std::size_t b = 0; b < fJob.Bodies().size(); ++b) {
            fBody = static_cast<int>(b);
            // The body starts as far below the letterhead's rule as on a page with the usual
            // letterhead. If long header texts push the rule down by 12 points, the body moves
            // down by 12 as well.
            fBodyTop = HeaderRuleY(fJob.Bodies()[b].Master) + (fPage.BodyTop() - HeaderRuleOf(fPage));
            // Each body starts on a page of its own (its letterhead is its static data).
            if (fArchive.Pages.empty() || !Page().Items.empty()) {
                NewPage();
            } else {
                // The page is empty, left by a page break that closed the body before. It is taken
                // over instead of adding another, but it must change its owner and its top, as the
                // letterhead may have another height.
                fPageBody.back() = fBody;
                StartBodyOnPage();
            }
            const std::vector<TReportSubReportData>& subs = fJob.Bodies()[b].SubReports;
            // The index is a member because FollowingListsHeight looks from it to the sub-reports
            // that come next.
            for (fSubReport = 0; fSubReport < subs.size(); ++fSubReport) {
                Place(subs[fSubReport]);
                Step(0);
            }
        }
        if (fArchive.Pages.empty()) return fArchive;
        // A page break at the end of a body leaves an empty last page: dropped.
        while (fArchive.Pages.size() > 1 && fArchive.Pages.back().Items.empty()) {
            // Pages and fPageBody run in parallel, one entry per page, and must shrink together.
            fArchive.Pages.pop_back();
            fPageBody.pop_back();
        }
        // Framing has to follow the dropping of empty pages: it puts items on a page, which would
        // make an empty one look used, and it prints the page total. The pages still to come count
        // as known steps: with 5 sub-reports and 3 pages, the first framed page reports step 6 of
        // 8.
        for (std::size_t p = 0; p < fArchive.Pages.size(); ++p) {
            FramePage(p);
            Step(static_cast<int>(fArchive.Pages.size() - p - 1));
        }
        return std::move(fArchive);
    }

  private:
    const TReportJob& fJob;
    ILayoutMetrics& fMetrics;
    const TPageGeometry& fPage;
    const TLayoutStep& fStep;
    int fDone = 0;
    int fSteps = 0;  // the parts of the bodies, then the pages as well

    // One step done (aLeft more known to follow); the step stops the layout by false.
    void Step(int aLeft) {
        if (!fStep) return;
        ++fDone;
        // The total may grow but never shrinks, so the reported progress cannot exceed it.
        fSteps = std::max(fSteps, fDone + aLeft);
        // The exception leaves Run from whatever depth the step was called at, and no archive is
        // returned.
        if (!fStep(fDone, fSteps)) throw EReportLayoutStopped();
    }
    TReportArchive fArchive;
    // For each page the index of the body it belongs to; it selects the letterhead and the
    // position name when the page is framed.
    std::vector<int> fPageBody;
    int fBody = 0;
    std::size_t fSubReport = 0;  // the sub-report of the body being placed
    // The cursor: the upper edge of the next block on the last page.
    double fY = 0;
    double fBodyTop = 0;              // the body's first line below its letterhead
    std::vector<std::string> fNames;  // the position of each body of a series
    // Text items with the same id stand on one printed line, also across the cells of a table row.
    std::uint32_t fNextLineId = 1;

    TArchivePage& Page() { return fArchive.Pages.back(); }
    // The half point of tolerance keeps rounding from making a fresh page look used.
    bool PageStarted() const { return fY > fBodyTop + 0.5; }

    // The page must exist before StartBodyOnPage, which writes to the last one. The held heading
    // is forgotten because its indices refer to an earlier page.
    void NewPage() {
        fArchive.Pages.emplace_back();
        fPageBody.push_back(fBody);
        StartBodyOnPage();
        fKeep.Active = false;
    }

    // A heading (and the spacers after it) stays with what follows it: where the first block
    // after it needs a new page, the heading goes along.
    struct TKeep {
        // Page and Item give the place of the first held item, Y the cursor before the heading was
        // set.
        bool Active = false;
        std::size_t Page = 0;
        std::size_t Item = 0;
        double Y = 0;
    };
    TKeep fKeep;
    bool fHeading = false;  // a heading is being placed

    void BeginKeep() {
        // A heading already held stays the start of the block, so a chapter heading and the
        // section heading right after it travel together.
        if (fKeep.Active || fArchive.Pages.empty()) return;
        fKeep = {true, fArchive.Pages.size() - 1, Page().Items.size(), fY};
    }

    // A new page that takes the kept heading along (its items move up by the same distance).
    void CarryKeptToNewPage() {
        // A copy, because NewPage clears the member.
        const TKeep keep = fKeep;
        TArchivePage& old = Page();
        std::vector<TArchiveItem> moved(
            std::make_move_iterator(old.Items.begin() + static_cast<std::ptrdiff_t>(keep.Item)),
            std::make_move_iterator(old.Items.end()));
        // The items were moved from, so the old page is cut back to those before the heading.
        old.Items.resize(keep.Item);
        // The kept lines start at the top of the new body (the space above the heading stays behind).
        double top = fY;
        for (const TArchiveItem& item : moved)
            top = std::min(
                top, item.Kind == TArchiveItemKind::Text ? item.Y - item.FontSize * kAscentFactor : item.Y);
        // How far the cursor stood below the top of the held lines. With lines from 700, the
        // cursor at 730 and a body top of 100, the items move up by 600 and the cursor continues
        // at 130.
        const double offset = fY - top;
        // The reference to the old page is invalid from here on, since adding a page may move the
        // page vector.
        NewPage();
        const double shift = fY - top;
        for (TArchiveItem& item : moved) {
            item.Y += shift;
            Page().Items.push_back(std::move(item));
        }
        fY += offset;
    }

    void StartBodyOnPage() {
        fY = fBodyTop;
        Page().BodyTop = fBodyTop;
        Page().BodyBottom = fPage.BodyBottom();
        Page().Section = static_cast<std::uint32_t>(fBody);
    }

    // Makes sure that a block of this height fits below the cursor, starting a new page if it does
    // not. On a page that is still empty the block stays, even when it is higher than the page, as
    // a further page would give no more room.
    void EnsureSpace(double aHeight) {
        if (fY + aHeight > fPage.BodyBottom() && PageStarted()) {
            // A heading that follows a heading (a chapter's first section) takes the one before
            // along as well, as does the second line of a heading its first.
            const bool carry =
                fKeep.Active && fKeep.Page + 1 == fArchive.Pages.size() && fKeep.Y > fBodyTop + 0.5;
            // Carrying needs a held heading on the current page that did not start at the top of
            // the body. One that did would only move to the same place and leave an empty page
            // behind.
            if (carry)
                CarryKeptToNewPage();
            else
                NewPage();
        }
        // What follows a heading is placed: the heading is held no longer.
        if (!fHeading) fKeep.Active = false;
    }

    // Places a heading's text, held together with the first block after it.
    void PlaceHeading(const std::string& aText, int aHalfPoints, double aBefore, double aAfter,
                      TRichAlign aAlign = TRichAlign::Left) {
        // While this is set, EnsureSpace keeps the hold. Without it, the heading's own lines would
        // count as the block that follows and release it.
        fHeading = true;
        // Must come before the text is placed, since it records the item count and the cursor from
        // which the heading is carried. At the top of a page there is nothing to hold.
        if (PageStarted()) BeginKeep();
        PlaceText(aText, aHalfPoints, true, aBefore, aAfter, aAlign);
        fHeading = false;
    }

    // ---- text ----

    std::vector<TLine> BreakParagraph(const TRichParagraph& aParagraph, double aWidth,
                                      int aDefaultHalfPoints) {
        // Fills lines greedily, run by run. There is at least one line even for an empty
        // paragraph, and it takes the default size, so blank paragraphs keep their height.
        std::vector<TLine> lines(1);
        lines.back().Size = aDefaultHalfPoints / 2.0;
        // False until a piece has set the size of the current line. The first piece replaces the
        // default, so a line of 8-point text in a 10-point cell is 8 points high and not 10.
        bool sized = false;
        for (const TRichRun& run : aParagraph.Runs) {
            const double size = RunSize(run);
            std::size_t pos = 0;
            while (pos < run.Text.size()) {
                const bool space = run.Text[pos] == ' ' || run.Text[pos] == '\t';
                std::size_t end = pos;
                while (end < run.Text.size() && (run.Text[end] == ' ' || run.Text[end] == '\t') == space)
                    ++end;
                TPiece piece;
                piece.Run = &run;
                piece.Space = space;
                piece.Text = run.Text.substr(pos, end - pos);
                // Tabs are drawn and measured as single blanks; there are no tab stops.
                std::replace(piece.Text.begin(), piece.Text.end(), '\t', ' ');
                piece.Width = fMetrics.Advance(piece.Text, size, run.Bold, run.Italic);
                pos = end;
                TLine* line = &lines.back();
                // Blanks never cause a break: they may hang over the edge and are taken off when
                // the next word opens a new line. A word wider than the cell stays whole on a line
                // of its own.
                if (!space && line->Width + piece.Width > aWidth && !line->Pieces.empty()) {
                    while (!line->Pieces.empty() && line->Pieces.back().Space) {
                        line->Width -= line->Pieces.back().Width;
                        line->Pieces.pop_back();
                    }
                    lines.emplace_back();
                    line = &lines.back();
                    line->Size = aDefaultHalfPoints / 2.0;
                    sized = false;
                }
                // Blanks at the start of a continuation line are dropped, while those that open
                // the paragraph remain as an indent.
                if (space && line->Pieces.empty() && lines.size() > 1) continue;
                // The size before the reduction for scripts, so a line with a subscript is as high
                // as its base text.
                const double normal = run.SizeHalfPoints / 2.0;
                line->Size = sized ? std::max(line->Size, normal) : normal;
                sized = true;
                line->Width += piece.Width;
                line->Pieces.push_back(std::move(piece));
            }
        }
        TLine& last = lines.back();
        // Trailing blanks would shift right-aligned and centred text.
        while (!last.Pieces.empty() && last.Pieces.back().Space) {
            last.Width -= last.Pieces.back().Width;
            last.Pieces.pop_back();
        }
        return lines;
    }

    // Parses a cell text and breaks its paragraphs into one list of lines. Bold is forced before
    // breaking because it changes the measured widths.
    TCellLines BreakCell(const std::string& aCell, double aWidth, int aDefaultHalfPoints, bool aBold) {
        TCellLines cell;
        std::vector<TRichParagraph> paragraphs = ParseCell(aCell, aDefaultHalfPoints);
        if (aBold)
            for (TRichParagraph& p : paragraphs)
                for (TRichRun& r : p.Runs) r.Bold = true;
        // Stored before the lines are made, as these point to the runs. When the store grows, the
        // inner vectors are moved with their buffers, so earlier pointers stay valid.
        fParagraphStore.push_back(std::move(paragraphs));
        for (const TRichParagraph& paragraph : fParagraphStore.back()) {
            // The last paragraph with another alignment than left decides for the whole cell.
            if (paragraph.Align != TRichAlign::Left) cell.Align = paragraph.Align;
            for (TLine& line : BreakParagraph(paragraph, aWidth, aDefaultHalfPoints))
                cell.Lines.push_back(std::move(line));
        }
        return cell;
    }

    static double CellHeight(const TCellLines& aCell) {
        double h = 0;
        for (const TLine& line : aCell.Lines) h += LineHeight(line);
        return h;
    }

    // Writes the lines of a cell to the last page, from aTop down. Line i gets the id aLineIdBase
    // + i, so cells of one row called with the same base share ids line by line. It neither checks
    // for room nor moves the cursor.
    void EmitCell(const TCellLines& aCell, double aX, double aWidth, double aTop, std::uint32_t aLineIdBase) {
        double top = aTop;
        for (std::size_t i = 0; i < aCell.Lines.size(); ++i) {
            const TLine& line = aCell.Lines[i];
            double x = aX;
            if (aCell.Align == TRichAlign::Right) x = aX + aWidth - line.Width;
            if (aCell.Align == TRichAlign::Center) x = aX + (aWidth - line.Width) / 2;
            // Taken from the largest size on the line, so runs of different sizes stand on one
            // baseline.
            const double baseline = top + line.Size * kAscentFactor;
            for (std::size_t k = 0; k < line.Pieces.size();) {
                // Consecutive pieces of one run become one item.
                const TRichRun* run = line.Pieces[k].Run;
                TArchiveItem item;
                item.Kind = TArchiveItemKind::Text;
                item.X = x;
                // Comparing run addresses is enough: pieces of one run follow each other, and a
                // change of font or script means another run.
                while (k < line.Pieces.size() && line.Pieces[k].Run == run) {
                    item.Text += line.Pieces[k].Text;
                    item.W += line.Pieces[k].Width;
                    ++k;
                }
                const double normal = run->SizeHalfPoints / 2.0;
                item.FontSize = RunSize(*run);
                item.Y = baseline;
                if (run->Script == TRichScript::Sub) {
                    // The shift is a share of the unreduced size: for 10-point text a subscript
                    // sits 2.2 points lower and a superscript 3.6 higher.
                    item.Y += normal * 0.22;
                    item.Script = TArchiveScript::Sub;
                } else if (run->Script == TRichScript::Super) {
                    item.Y -= normal * 0.36;
                    item.Script = TArchiveScript::Super;
                }
                item.H = item.FontSize * kLineFactor;
                item.Bold = run->Bold;
                item.Italic = run->Italic;
                item.Color = run->Color;
                item.LineId = aLineIdBase + static_cast<std::uint32_t>(i);
                x += item.W;
                Page().Items.push_back(std::move(item));
            }
            top += LineHeight(line);
        }
    }

    // A paragraph block over the whole text width.
    void PlaceText(const std::string& aText, int aHalfPoints, bool aBold, double aBefore, double aAfter,
                   TRichAlign aAlign = TRichAlign::Left) {
        // Broken once for the full text width, then placed line by line, so that a long paragraph
        // can run over several pages.
        TCellLines cell = BreakCell(aText, fPage.TextWidth(), aHalfPoints, aBold);
        // An alignment from the caller overrides the one in the text; left means that the text
        // decides.
        if (aAlign != TRichAlign::Left) cell.Align = aAlign;
        const std::size_t count = cell.Lines.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TLine& line = cell.Lines[i];
            // No line of a paragraph stands alone: the first goes with the second, the last
            // with the one before it.
            double height = LineHeight(line);
            if (count >= 2 && (i == 0 || i + 2 == count)) height += LineHeight(cell.Lines[i + 1]);
            // The space before counts only below other content. It is tested again in the next
            // line because EnsureSpace may have started a page, where the paragraph begins at the
            // very top.
            EnsureSpace(height + (PageStarted() ? aBefore : 0));
            if (PageStarted()) fY += aBefore;
            aBefore = 0;
            TCellLines single;
            single.Align = cell.Align;
            single.Lines.push_back(line);
            EmitCell(single, fPage.MarginLeft, fPage.TextWidth(), fY, fNextLineId++);
            fY += LineHeight(line);
        }
        fY += aAfter;
    }

    // ---- pictures ----

    void EmitPicture(const TPictureBytes& aData, double aX, double aTop, double aMaxWidth, double aMaxHeight,
                     bool aCentre) {
        EmitPictureOn(Page(), aData, aX, aTop, aMaxWidth, aMaxHeight, aCentre);
    }

    void PlacePictures(const TReportSubReportData& aSub) {
        for (const auto& [name, value] : aSub.Statics) {
            if (!value.IsPicture) continue;
            // Limits for a picture without a template. A template's pixel size is converted at
            // 0.75, so 400 pixels allow 300 points, and the width never exceeds the text width.
            double maxW = fPage.TextWidth(), maxH = 300;
            if (const auto size = FindPictureTemplate("PZW", name)) {
                maxW = std::min(maxW, size->Width * kPixelToPoint);
                maxH = size->Height * kPixelToPoint;
            }
            double w = 0, h = 0;
            if (!value.Picture || !fMetrics.PictureSize(*value.Picture, w, h) || w <= 0 || h <= 0) continue;
            // The smaller of the two ratios keeps the proportions inside both limits; it may also
            // enlarge a small picture.
            double height = h * std::min(maxW / w, maxH / h);
            // A picture that nearly fits in the rest of the page is drawn a little smaller there, so
            // that the section stays on the page of the plan and its chapter's heading.
            const double room = fPage.BodyBottom() - fY - 4;
            // A picture 200 high with 150 left is drawn at 150, since 150 is at least 0.6 of 200.
            // With 110 left it goes to the next page at full size.
            if (height > room && room >= kLeastPictureShrink * height && PageStarted()) height = room;
            EnsureSpace(height + 4);
            EmitPicture(value.Picture, fPage.MarginLeft, fY + 2, fPage.TextWidth(), height, true);
            // 2 points above the picture and 4 below it.
            fY += height + 6;
        }
    }

    // ---- tables ----

    // The column of a heading component "<table>_TH<n>" (or "_TH<row><column>"); -1 otherwise.
    static int HeadingColumn(const std::string& aTable, const std::string& aName, std::size_t aColumns,
                             int& aRow) {
        const std::string prefix = aTable + "_TH";
        if (aName.rfind(prefix, 0) != 0) return -1;
        const std::string digits = aName.substr(prefix.size());
        // At most three digits, all checked, so std::stoi below can neither throw nor overflow.
        if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return -1;
        const int n = std::stoi(digits);
        aRow = 0;
        // A plain column number has priority over row and column: "12" is column 12 in a table of
        // 12 columns, but row 1, column 2 in one of 5.
        if (n >= 1 && static_cast<std::size_t>(n) <= aColumns) return n - 1;
        if (digits.size() == 2) {
            // Both digits count from 1 and the results from 0: "21" gives row 1 and column 0.
            aRow = digits[0] - '1';
            const int c = digits[1] - '1';
            if (aRow >= 0 && c >= 0 && static_cast<std::size_t>(c) < aColumns) return c;
        }
        return -1;
    }

    // A measured row that is not yet placed. For each column either Cells or Pictures is filled; a
    // picture pointer refers to a value of the caller, which must outlive the row.
    struct TRow {
        std::vector<TCellLines> Cells;
        std::vector<const TReportValue*> Pictures;
        double Height = 0;
        bool Heading = false;
    };

    // Breaks the cells to their widths and takes the highest as the row's height. Values may be
    // null or fewer than the columns; those cells stay empty.
    TRow MakeRow(const std::vector<const TReportValue*>& aValues, const std::vector<double>& aWidths,
                 bool aHeading) {
        TRow row;
        row.Heading = aHeading;
        row.Cells.resize(aWidths.size());
        row.Pictures.assign(aWidths.size(), nullptr);
        for (std::size_t c = 0; c < aWidths.size(); ++c) {
            const TReportValue* value = c < aValues.size() ? aValues[c] : nullptr;
            if (!value) continue;
            if (value->IsPicture) {
                row.Pictures[c] = value;
                // A fixed height is reserved whatever the picture's own size; EmitRow scales the
                // picture into it.
                row.Height = std::max(row.Height, kTablePictureHeight);
                continue;
            }
            row.Cells[c] = BreakCell(value->Text, aWidths[c] - 2 * kCellPadding, 20, aHeading);
            row.Height = std::max(row.Height, CellHeight(row.Cells[c]));
        }
        // A row without content is as high as one line of 10-point text: 12.2, and 16.2 with the
        // padding.
        if (row.Height <= 0) row.Height = 10 * kLineFactor;
        row.Height += 2 * kCellPadding;
        return row;
    }

    // Writes a measured row at the cursor and moves the cursor below it. The caller must have made
    // room with EnsureSpace, as there is no check here.
    void EmitRow(const TRow& aRow, const std::vector<double>& aWidths, bool aRuled) {
        if (aRow.Heading) {
            // The fill is added before the cells, so it comes ahead of their texts in the page's
            // item list.
            TArchiveItem fill;
            fill.Kind = TArchiveItemKind::Rect;
            fill.X = fPage.MarginLeft;
            fill.Y = fY;
            fill.W = fPage.TextWidth();
            fill.H = aRow.Height;
            fill.LineWidth = 0;
            fill.Fill = kHeaderFill;
            Page().Items.push_back(fill);
        }
        std::size_t lines = 1;
        double x = fPage.MarginLeft;
        for (std::size_t c = 0; c < aWidths.size(); ++c) {
            if (aRow.Pictures[c])
                EmitPicture(aRow.Pictures[c]->Picture, x + kCellPadding, fY + kCellPadding,
                            aWidths[c] - 2 * kCellPadding, kTablePictureHeight, false);
            else
                EmitCell(aRow.Cells[c], x + kCellPadding, aWidths[c] - 2 * kCellPadding, fY + kCellPadding,
                         fNextLineId);
            lines = std::max(lines, aRow.Cells[c].Lines.size());
            x += aWidths[c];
        }
        // Advanced by the longest cell, so the next row shares no id with this one.
        fNextLineId += static_cast<std::uint32_t>(lines);
        fY += aRow.Height;
        if (aRow.Heading || aRuled) {
            // The cursor is already past the row, so the rule lies on its lower edge. Head rows
            // get a thicker one whether or not the table is ruled.
            TArchiveItem rule;
            rule.Kind = TArchiveItemKind::Line;
            rule.X = fPage.MarginLeft;
            rule.Y = fY;
            rule.W = fPage.TextWidth();
            rule.H = 0;
            rule.LineWidth = aRow.Heading ? 0.8 : 0.3;
            Page().Items.push_back(rule);
        }
    }

    // A head "<table>_TH<row><column>" of a table with heads by row and column: the column index
    // (from 0) and the row, or -1; a caption "_TH<n>" (one digit): -2 and its index in aRow.
    static int RowColumnHead(const std::string& aTable, const std::string& aName, int& aRow) {
        const std::string prefix = aTable + "_TH";
        if (aName.rfind(prefix, 0) != 0) return -1;
        const std::string digits = aName.substr(prefix.size());
        if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return -1;
        aRow = digits[0] - '1';
        // A single digit is a caption: "_TH2" returns -2 with aRow 1. "_TH0" is neither and gives
        // -1.
        if (digits.size() == 1) return aRow >= 0 ? -2 : -1;
        // The first digit is the row and the rest the column, so "_TH213" means row 1 and column
        // 12, both from 0. At most three rows are accepted.
        const int column = std::stoi(digits.substr(1)) - 1;
        return aRow >= 0 && aRow < 3 && column >= 0 ? column : -1;
    }

    // Has widths of its own because a row of captions has fewer and wider cells than the table has
    // columns.
    struct THeadRow {
        TRow Row;
        std::vector<double> Widths;
    };

    // A table as it is laid out: its column widths, its head rows, the rows of its records and
    // the titles that stand above it (none of it placed yet).
    struct TTableRows {
        std::size_t FirstShown = 0;  // 1 where the first field is the group key
        std::size_t Columns = 0;
        std::vector<double> Widths;
        std::vector<std::string> Titles;
        std::vector<THeadRow> HeadRows;
        double HeadHeight = 0;
        // The record index of each entry in Rows, at the same position.
        std::vector<int> Records;
        std::vector<TRow> Rows;

        // The height of the head and of every row (the lines of group keys left out).
        double Height() const {
            double h = HeadHeight;
            for (const TRow& row : Rows) h += row.Height;
            return h;
        }
    };

    // Works out a table without touching page or cursor, so it also serves to measure lists that
    // are placed later. The rows point to values of aSub, which must stay alive and unchanged.
    TTableRows MeasureTable(const TReportSubReportData& aSub, const TSubReportTemplate& aTemplate) {
        TTableRows t;
        const std::string table = aSub.TableName();
        // The group key is no column of its own.
        t.FirstShown = aTemplate.GroupKey && !aSub.Fields.empty() ? 1 : 0;
        std::size_t columns = aSub.Fields.size() - t.FirstShown;
        // The template can ask for more columns than there are fields; the surplus ones stay
        // empty.
        if (!aTemplate.Columns.empty()) columns = std::max(columns, aTemplate.Columns.size());
        // Title texts of the sub-report that are no column heads stand above it.
        std::map<int, std::vector<const TReportValue*>> headings;
        std::vector<const TReportValue*> captions(aTemplate.SpanHeads.size(), nullptr);
        for (const auto& [name, value] : aSub.Statics) {
            int row = 0;
            int column = -1;
            if (aTemplate.RowColumnHeads) {
                column = RowColumnHead(table, name, row);
                if (column == -2) {
                    // A caption beyond those the template describes is dropped.
                    if (static_cast<std::size_t>(row) < captions.size())
                        captions[static_cast<std::size_t>(row)] = &value;
                    continue;
                }
            } else {
                column = HeadingColumn(table, name, std::max<std::size_t>(columns, 1), row);
            }
            if (column >= 0) {
                // A head may lie beyond the known columns and then widens the table; the null
                // entries between stand for columns without a head.
                columns = std::max(columns, static_cast<std::size_t>(column) + 1);
                auto& cells = headings[row];
                cells.resize(std::max(cells.size(), static_cast<std::size_t>(column) + 1), nullptr);
                cells[static_cast<std::size_t>(column)] = &value;
            } else if (!value.IsPicture) {
                t.Titles.push_back(value.Text);
            }
        }
        t.Columns = columns;
        if (columns == 0) return t;
        std::vector<double>& widths = t.Widths;
        // Equal shares unless the template fits the actual number of columns. With 500 points of
        // text width, a share of 0.2 gives a column of 100.
        widths.assign(columns, fPage.TextWidth() / static_cast<double>(columns));
        if (aTemplate.Columns.size() == columns)
            for (std::size_t c = 0; c < columns; ++c) widths[c] = aTemplate.Columns[c] * fPage.TextWidth();

        // Captions over spans of columns, each from its start column to the next one's.
        if (std::any_of(captions.begin(), captions.end(),
                        [](const TReportValue* v) { return v && !v->Text.empty(); })) {
            std::vector<double> spanWidths;
            for (std::size_t k = 0; k < captions.size(); ++k) {
                // With starts 0, 2 and 5 in a table of 6 columns, the captions cover columns 0 to
                // 1, 2 to 4, and 5. The limits are clamped to the columns that exist.
                const std::size_t from =
                    std::min<std::size_t>(static_cast<std::size_t>(aTemplate.SpanHeads[k]), columns);
                const std::size_t to =
                    k + 1 < captions.size()
                        ? std::min<std::size_t>(static_cast<std::size_t>(aTemplate.SpanHeads[k + 1]), columns)
                        : columns;
                double w = 0;
                for (std::size_t c = from; c < to; ++c) w += widths[c];
                spanWidths.push_back(w);
            }
            t.HeadRows.push_back({MakeRow(captions, spanWidths, true), spanWidths});
        }
        // The map is ordered by row number, so the head rows come out from top to bottom, below
        // the captions.
        for (const auto& [row, cells] : headings)
            t.HeadRows.push_back({MakeRow(cells, widths, true), widths});
        for (const THeadRow& row : t.HeadRows) t.HeadHeight += row.Row.Height;
        // Only the records that hold a cell: a record index far beyond the others adds one row,
        // not the empty ones between.
        t.Records.assign(aSub.Records.begin(), aSub.Records.end());
        t.Rows.reserve(t.Records.size());
        for (const int r : t.Records) {
            std::vector<const TReportValue*> values(columns, nullptr);
            for (std::size_t f = t.FirstShown; f < aSub.Fields.size(); ++f) {
                const auto cell = aSub.Fields[f].Cells.find(r);
                // Shifted by one where the first field is the group key, so the second field fills
                // the first column.
                if (cell != aSub.Fields[f].Cells.end()) values[f - t.FirstShown] = &cell->second;
            }
            t.Rows.push_back(MakeRow(values, widths, false));
        }
        return t;
    }

    // The height of the lists that straight away follow the sub-report being placed in its body.
    double FollowingListsHeight() {
        // Only measures; the lists are placed later in their own turn. Titles above them are not
        // counted.
        double h = 0;
        const auto& subs = fJob.Bodies()[static_cast<std::size_t>(fBody)].SubReports;
        for (std::size_t i = fSubReport + 1; i < subs.size(); ++i) {
            const TSubReportTemplate t = FindSubReportTemplate(subs[i].Name);
            // The first sub-report that is no table to be kept whole ends the chain, a spacer
            // included.
            if (t.Kind != TTemplateKind::Table || !t.KeepWhole) break;
            h += MeasureTable(subs[i], t).Height();
        }
        return h;
    }

    // Places titles, head and records, repeating the head on each new page. The order matters:
    // titles go first as headings, so they are held and move along when the first row needs a new
    // page.
    void PlaceTable(const TReportSubReportData& aSub, const TSubReportTemplate& aTemplate) {
        const TTableRows t = MeasureTable(aSub, aTemplate);
        for (const std::string& title : t.Titles) PlaceHeading(title, 20, 4, 2);
        if (t.Columns == 0) {
            PlacePictures(aSub);
            return;
        }
        const std::vector<double>& widths = t.Widths;
        const std::vector<THeadRow>& headRows = t.HeadRows;
        const double headHeight = t.HeadHeight;
        const std::size_t firstShown = t.FirstShown;
        // A list that fits on a page goes whole to the next one (its heading along) where the rest
        // of this one is too short for it, and so do the lists that straight away follow it.
        double whole = 0;
        if (aTemplate.KeepWhole && !t.Rows.empty()) {
            // A head of 16 with three rows of 16, followed by a list of 48, makes a block of 112.
            // If that exceeds the height of an empty body, whole stays 0 and the table is broken
            // row by row.
            const double block = t.Height() + FollowingListsHeight();
            if (block <= fPage.BodyBottom() - fBodyTop) whole = block;
        }
        auto emitHead = [&] {
            for (const THeadRow& row : headRows) EmitRow(row.Row, row.Widths, aTemplate.Ruled);
        };
        bool headDone = false;
        std::string previousKey;
        const std::vector<int>& records = t.Records;
        const std::vector<TRow>& rows = t.Rows;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int r = records[k];
            const TRow& row = rows[k];
            // No row of a table stands alone on a page: the first goes with the second, the
            // last with the one before it.
            double together = 0;
            // With four rows, the first asks for room for rows 1 and 2, and the third for rows 3
            // and 4.
            if (rows.size() >= 2 && (k == 0 || k + 2 == rows.size())) together = rows[k + 1].Height;
            // Makes the request below add up to the whole block: for 112 with a row and a head of
            // 16 each, this is 80, and 16 + 80 + 16 is 112 again.
            if (k == 0 && whole > 0) together = whole - row.Height - headHeight;
            // A new group: its key as a line of its own, or a rule between groups.
            std::string key;
            if (firstShown) {
                const auto cell = aSub.Fields[0].Cells.find(r);
                if (cell != aSub.Fields[0].Cells.end() && !cell->second.IsPicture) key = cell->second.Text;
            }
            // Compares with the row before only, so a key that returns after another one starts a
            // new group.
            const bool newGroup = firstShown && (k == 0 || key != previousKey);
            previousKey = key;
            // An empty key or one that begins with "Group" is not printed; such a group is set off
            // by a rule instead.
            const bool keyLine = newGroup && !key.empty() && key.rfind("Group", 0) != 0;
            std::optional<TRow> keyRow;
            if (keyLine) {
                // The lookup cannot fail here, since keyLine needs a key text that was read from
                // this very cell.
                const TReportValue keyValue = aSub.Fields[0].Cells.find(r)->second;
                const std::vector<const TReportValue*> keyCells = {&keyValue};
                keyRow = MakeRow(keyCells, {fPage.TextWidth()}, false);
                // Broken again in bold. Passing true for the heading in MakeRow would also bring
                // the grey fill and the thick rule.
                keyRow->Cells[0] = BreakCell(keyValue.Text, fPage.TextWidth() - 2 * kCellPadding, 20, true);
            }
            const double keyHeight = keyRow ? keyRow->Height : 0;
            // EnsureSpace does not report a page change, but a new page puts the cursor higher up.
            // A smaller fY therefore means that the head has to be repeated.
            const double before = fY;
            // The key line is included, so it cannot be parted from the first row of its group.
            EnsureSpace(row.Height + together + keyHeight + (headDone ? 0 : headHeight));
            if (!headDone || fY < before) {
                emitHead();
                headDone = true;
            } else if (newGroup && !keyLine) {
                // Left out where the head was just drawn, because its own rule already separates
                // the rows.
                TArchiveItem rule;
                rule.Kind = TArchiveItemKind::Line;
                rule.X = fPage.MarginLeft;
                rule.Y = fY;
                rule.W = fPage.TextWidth();
                rule.H = 0;
                rule.LineWidth = 0.8;
                Page().Items.push_back(rule);
            }
            if (keyRow) EmitRow(*keyRow, {fPage.TextWidth()}, false);
            EmitRow(row, widths, aTemplate.Ruled);
        }
        // A table without records still shows its head.
        if (!headDone && !headRows.empty()) {
            EnsureSpace(headHeight);
            emitHead();
        }
        PlacePictures(aSub);
    }

    // Label and value pairs of static texts, "<table>_TH<n>" with "<table>_F<n>", as two columns.
    void PlacePairs(const TReportSubReportData& aSub, const TSubReportTemplate& aTemplate) {
        // Follows the order of the labels in Statics. A label without its value is still written,
        // with the right-hand cell empty, while a value without a label does not appear.
        const std::string table = aSub.TableName();
        std::vector<double> widths = {0.3 * fPage.TextWidth(), 0.7 * fPage.TextWidth()};
        if (aTemplate.Columns.size() == 2)
            widths = {aTemplate.Columns[0] * fPage.TextWidth(), aTemplate.Columns[1] * fPage.TextWidth()};
        for (const auto& [name, value] : aSub.Statics) {
            const std::string prefix = table + "_TH";
            if (name.rfind(prefix, 0) != 0 || value.IsPicture) continue;
            // The text after "_TH" is reused as it stands: "_TH3" looks for "_F3".
            const TReportValue* pair = aSub.Static(table + "_F" + name.substr(prefix.size()));
            const TRow row = MakeRow({&value, pair}, widths, false);
            EnsureSpace(row.Height);
            EmitRow(row, widths, false);
        }
    }

    // ---- sub-reports ----

    std::string StaticText(const TReportSubReportData& aSub, const char* aName) {
        // A missing title or a picture under that name gives an empty text.
        const TReportValue* value = aSub.Static(aName);
        return value && !value->IsPicture ? value->Text : std::string();
    }

    // The template found for the name alone decides how a sub-report is placed; the sizes passed
    // here are half-points, so 26 means a 13-point heading.
    void Place(const TReportSubReportData& aSub) {
        const TSubReportTemplate t = FindSubReportTemplate(aSub.Name);
        switch (t.Kind) {
            case TTemplateKind::Heading1:
                PlaceHeading(StaticText(aSub, "H1_Title"), 26, 10, 4);
                break;
            case TTemplateKind::Heading2:
                PlaceHeading(StaticText(aSub, "H2_Title"), 22, 7, 3);
                break;
            case TTemplateKind::PageHeader:
                PlaceHeading(StaticText(aSub, "Header_H1"), 30, 4, 8, TRichAlign::Center);
                break;
            case TTemplateKind::Spacer:
                // A spacer at the top of a page is ignored, and it ends at the body's bottom
                // instead of running over. It does not call EnsureSpace, so a heading before it
                // stays held.
                if (PageStarted()) fY = std::min(fY + t.Spacing, fPage.BodyBottom());
                break;
            case TTemplateKind::PageBreak:
                // Ignored on a page that has not been started, so two breaks in a row leave no
                // empty page.
                if (PageStarted()) NewPage();
                break;
            case TTemplateKind::Text:
                // Field by field, and within a field by record index; a cell becomes a paragraph
                // block of its own.
                for (const TReportFieldData& field : aSub.Fields)
                    for (const auto& [record, value] : field.Cells)
                        if (!value.IsPicture) PlaceText(value.Text, 20, false, 0, 3);
                PlacePictures(aSub);
                break;
            case TTemplateKind::Pictures:
                PlacePictures(aSub);
                break;
            case TTemplateKind::Table:
                PlaceTable(aSub, t);
                break;
            case TTemplateKind::Pairs:
                PlacePairs(aSub, t);
                break;
        }
    }

    // ---- letterhead, footer, watermark ----

    void AddText(TArchivePage& aPage, const std::string& aText, double aX, double aBaseline, double aSize,
                 bool aBold, TRichAlign aAlign) {
        // An empty text adds no item, so a caller that touches the last item afterwards must pass
        // a text that is not empty.
        if (aText.empty()) return;
        TArchiveItem item;
        item.Text = aText;
        item.FontSize = aSize;
        item.Bold = aBold;
        item.W = fMetrics.Advance(aText, aSize, aBold, false);
        item.H = aSize * kLineFactor;
        // aX is the right edge, the middle or the left edge of the text, depending on the
        // alignment.
        item.X = aAlign == TRichAlign::Right    ? aX - item.W
                 : aAlign == TRichAlign::Center ? aX - item.W / 2
                                                : aX;
        item.Y = aBaseline;
        item.LineId = fNextLineId++;
        aPage.Items.push_back(std::move(item));
    }

    void AddRule(TArchivePage& aPage, double aY) {
        TArchiveItem rule;
        rule.Kind = TArchiveItemKind::Line;
        rule.X = fPage.MarginLeft;
        rule.Y = aY;
        rule.W = fPage.TextWidth();
        rule.LineWidth = 0.6;
        aPage.Items.push_back(rule);
    }

    // Adds the watermark, letterhead and footer to a finished page. It uses the static values of
    // the page's own body, which differ within a series.
    void FramePage(std::size_t aIndex) {
        TArchivePage& page = fArchive.Pages[aIndex];
        const auto& master = fJob.Bodies()[static_cast<std::size_t>(fPageBody[aIndex])].Master;
        // A component written as an RTF fragment (the product name) is drawn as its text.
        auto text = [&](const char* aName) {
            const auto it = master.find(aName);
            if (it == master.end() || it->second.IsPicture) return std::string();
            return IsRtfFragment(it->second.Text) ? CellPlainText(it->second.Text) : it->second.Text;
        };
        std::vector<TArchiveItem> behind;
        if (!fJob.Watermark().empty()) {
            TArchiveItem mark;
            mark.Text = fJob.Watermark();
            mark.FontSize = 60;
            mark.Bold = true;
            mark.Color = kWatermarkColor;
            mark.Angle = 45;
            mark.W = fMetrics.Advance(mark.Text, mark.FontSize, true, false);
            mark.H = mark.FontSize * kLineFactor;
            // Centred on the page along the diagonal.
            const double half = mark.W / 2 * 0.7071;
            // 0.7071 is the cosine of 45 degrees. A text 400 points long starts 141.4 left of and
            // 141.4 below the page centre, and so rises through it.
            mark.X = fPage.Width / 2 - half;
            mark.Y = fPage.Height / 2 + half;
            mark.LineId = fNextLineId++;
            behind.push_back(std::move(mark));
        }
        // Inserted at the front, so the watermark comes before the page's content in the item
        // list.
        page.Items.insert(page.Items.begin(), behind.begin(), behind.end());

        const double top = fPage.MarginTop;
        const double left = fPage.MarginLeft;
        const double right = fPage.Width - fPage.MarginRight;
        const auto logo = master.find("Header_Logo");
        if (logo != master.end() && logo->second.IsPicture) {
            const auto size = FindPictureTemplate("Master", "Header_Logo");
            EmitPictureOn(page, logo->second.Picture, left, top, size->Width * kPixelToPoint,
                          size->Height * kPixelToPoint, false);
        }
        for (const THeaderLine& line : HeaderLines(master))
            AddText(page, line.Text, line.Right ? right : left + kHeaderTextIndent, line.Baseline, line.Size,
                    line.Bold, line.Right ? TRichAlign::Right : TRichAlign::Left);
        // Computed from the same static values as in Run, so the rule matches the space left above
        // the body.
        AddRule(page, HeaderRuleY(master));

        const double footerTop = fPage.Height - fPage.MarginBottom - fPage.FooterHeight;
        AddRule(page, footerTop);
        AddText(page, text("Footer_Name"), left, footerTop + 11, 8, true, TRichAlign::Left);
        AddText(page, text("Footer_Version"), left, footerTop + 21, 8, false, TRichAlign::Left);
        const double middle = left + fPage.TextWidth() / 2;
        AddText(page, text("Footer_Firma1"), middle, footerTop + 11, 8, false, TRichAlign::Center);
        AddText(page, text("Footer_Firma2"), middle, footerTop + 21, 8, false, TRichAlign::Center);
        AddText(page, text("Footer_Adresse1"), middle, footerTop + 31, 8, false, TRichAlign::Center);
        AddText(page, text("Footer_Adresse2"), middle, footerTop + 41, 8, false, TRichAlign::Center);
        const std::string pageWord = text("Footer_LanguageSeite");
        const std::string ofWord = text("Footer_LanguageVon");
        const std::string n = std::to_string(aIndex + 1);
        const std::string m = std::to_string(fArchive.Pages.size());
        // Gives "Page 2 of 5" when both words are set, "Page 2 / 5" without the second, and "2 /
        // 5" without the first.
        const std::string number = pageWord.empty()
                                       ? n + " / " + m
                                       : pageWord + " " + n + " " + (ofWord.empty() ? "/" : ofWord) + " " + m;
        AddText(page, number, right, footerTop + 11, 8, false, TRichAlign::Right);
        // Refers to the item just added: the number text is never empty, so AddText did append
        // one.
        page.Items.back().PageNumber = true;
        AddText(page, PageName(aIndex), right, footerTop + 21, 8, false, TRichAlign::Right);
    }

    // The position a page belongs to: the name of its body in a series (one name per body, in
    // order); the one name of a report of one body; none otherwise.
    std::string PageName(std::size_t aPage) const {
        const std::size_t body = static_cast<std::size_t>(fPageBody[aPage]);
        // A single name holds for all pages. If the names and bodies differ in number, they cannot
        // be matched and the line stays empty.
        if (fNames.size() == 1) return fNames.front();
        return fNames.size() == fJob.Bodies().size() ? fNames[body] : std::string();
    }

    static std::vector<std::string> SplitNames(const std::string& aNames) {
        std::vector<std::string> names;
        // No names at all, and not one empty name. Otherwise "A^B" gives two names, and a '^' at
        // the end adds an empty one.
        if (aNames.empty()) return names;
        std::size_t from = 0;
        for (std::size_t at = aNames.find('^'); at != std::string::npos; at = aNames.find('^', from)) {
            names.push_back(aNames.substr(from, at - from));
            from = at + 1;
        }
        names.push_back(aNames.substr(from));
        return names;
    }

    // ---- letterhead ----

    struct THeaderLine {
        std::string Text;
        double Baseline = 0;
        double Size = 9;
        bool Bold = false;
        bool Right = false;
    };

    // The plain text of a static value; a missing one or a picture gives an empty text, which the
    // callers leave out.
    static std::string MasterText(const std::map<std::string, TReportValue>& aMaster, const char* aName) {
        const auto it = aMaster.find(aName);
        if (it == aMaster.end() || it->second.IsPicture) return std::string();
        return IsRtfFragment(it->second.Text) ? CellPlainText(it->second.Text) : it->second.Text;
    }

    // The letterhead's lines: on the right the position (or date) and the date; on the left,
    // beside the logo, each line of the office (address lines, then the engineer), the project
    // and the member, each broken at blanks into lines that end before the right-hand texts.
    std::vector<THeaderLine> HeaderLines(const std::map<std::string, TReportValue>& aMaster) {
        std::vector<THeaderLine> lines;
        const double top = fPage.MarginTop;
        double rightWidth = 0;
        const struct {
            const char* Name;
            double Baseline;
            bool Bold;
        } rightTexts[] = {{"Header_Position", top + 25, true}, {"Header_Datum", top + 37, false}};
        for (const auto& r : rightTexts) {
            const std::string value = MasterText(aMaster, r.Name);
            if (value.empty()) continue;
            // The right-hand texts are measured first because the wider one limits the room for
            // the lines on the left.
            rightWidth = std::max(rightWidth, fMetrics.Advance(value, 9, r.Bold, false));
            lines.push_back({value, r.Baseline, 9, r.Bold, true});
        }
        // With a text width of 500 and 80 points on the right, 288 remain: 500 - 120 - 80 - 12.
        const double width = fPage.TextWidth() - kHeaderTextIndent - rightWidth - kHeaderGap;
        double baseline = top + 11;
        // Sets one text below the last; baseline carries the position from call to call. An empty
        // text yields no line and takes no height.
        auto add = [&](const std::string& aText, double aSize, bool aBold) {
            for (const std::string& part : WrapWords(aText, aSize, aBold, width)) {
                lines.push_back({part, baseline, aSize, aBold, false});
                baseline += aSize * kLineFactor;
            }
        };
        bool first = true;
        for (const std::string& line : SplitLines(MasterText(aMaster, "Header_Firma"))) {
            // The first line of the office is larger and bold, the others are plain.
            add(line, first ? 11 : 9, first);
            first = false;
        }
        baseline += 2;
        add(MasterText(aMaster, "Header_Bauvorhaben"), 9, false);
        add(MasterText(aMaster, "Header_Bauteil"), 9, false);
        return lines;
    }

    // The rule under the letterhead: at its usual place, or below its last line.
    double HeaderRuleY(const std::map<std::string, TReportValue>& aMaster) {
        // Also covers the right-hand texts, as the lowest baseline of all lines counts. The rule
        // keeps 5 points below it but never rises above its usual place.
        double last = 0;
        for (const THeaderLine& line : HeaderLines(aMaster)) last = std::max(last, line.Baseline);
        return std::max(HeaderRuleOf(fPage), last + 5);
    }
    static double HeaderRuleOf(const TPageGeometry& aPage) {
        return aPage.MarginTop + aPage.HeaderHeight - 8;
    }

    static std::vector<std::string> SplitLines(const std::string& aText) {
        std::vector<std::string> lines;
        std::string line;
        for (char c : aText) {
            // Both "\r\n" and "\n" end a line this way.
            if (c == '\r') continue;
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        // A line break at the end adds no empty line, while blank lines inside remain. An empty
        // text gives one empty line.
        if (!line.empty() || lines.empty()) lines.push_back(line);
        return lines;
    }

    // aText broken at blanks into lines no wider than aWidth (a word wider than that stands alone).
    std::vector<std::string> WrapWords(const std::string& aText, double aSize, bool aBold, double aWidth) {
        std::vector<std::string> lines;
        if (aText.empty()) return lines;
        std::string line;
        std::size_t pos = 0;
        while (pos < aText.size()) {
            std::size_t end = aText.find(' ', pos);
            if (end == std::string::npos) end = aText.size();
            // Two blanks in a row give an empty word, which is joined like others and so keeps the
            // extra blank inside a line.
            const std::string word = aText.substr(pos, end - pos);
            const std::string joined = line.empty() ? word : line + " " + word;
            // Measures the joined text and does not add up word widths, so the blank is included.
            // A line that is still empty takes the word whatever its width.
            if (!line.empty() && fMetrics.Advance(joined, aSize, aBold, false) > aWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            pos = end + 1;
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    // The picture scaled into the box (keeping its proportions), at its left or centred.
    void EmitPictureOn(TArchivePage& aPage, const TPictureBytes& aData, double aX, double aTop,
                       double aMaxWidth, double aMaxHeight, bool aCentre) {
        double w = 0, h = 0;
        // Without data or a readable size nothing is drawn; space the caller has reserved stays
        // empty.
        if (!aData || aData->empty() || !fMetrics.PictureSize(*aData, w, h) || w <= 0 || h <= 0) return;
        // The smaller ratio fits the picture into the box. An 800 by 400 picture in a box of 200
        // by 200 gets 0.25 and becomes 200 by 100.
        const double scale = std::min(aMaxWidth / w, aMaxHeight / h);
        TArchiveItem item;
        item.Kind = TArchiveItemKind::Picture;
        item.W = w * scale;
        item.H = h * scale;
        item.X = aCentre ? aX + (aMaxWidth - item.W) / 2 : aX;
        item.Y = aTop;
        item.PictureData = aData;
        aPage.Items.push_back(std::move(item));
    }

    // Paragraphs stay alive while their lines point into them.
    std::vector<std::vector<TRichParagraph>> fParagraphStore;
};

}  // namespace

std::string SeriesTitle(const std::vector<std::string>& aNames) {
    // Three or more names are shortened to the first and last joined by a dash; two are joined by
    // a comma, and no names give an empty title.
    if (aNames.size() > 2) return aNames.front() + " \xE2\x80\x93 " + aNames.back();
    std::string title;
    for (std::size_t i = 0; i < aNames.size(); ++i) title += (i ? ", " : "") + aNames[i];
    return title;
}

// Sizes are in points, 72 to the inch, so 8.5 by 11 inches are 612 by 792. Other paper names keep
// the default geometry, and the margins are the same for both.
TPageGeometry PageGeometryOf(const std::string& aPaper) {
    TPageGeometry page;
    if (aPaper == kPaperLetter) {
        page.Width = 612;
        page.Height = 792;
    }
    return page;
}

// The layouter lives just for this call. An empty step function means no progress reports; one
// that returns false ends the layout with EReportLayoutStopped, which the caller has to catch.
TReportArchive LayoutReport(const TReportJob& aJob, ILayoutMetrics& aMetrics, const TPageGeometry& aPage,
                            const TLayoutStep& aStep) {
    return TLayouter(aJob, aMetrics, aPage, aStep).Run();
}

}  // namespace pzw
