// The report archive: the laid-out pages of a report as our print library returns them. The
// preview draws them, and the PDF and RTF files are made from them. Coordinates are points
// (1/72 inch) from the page's top-left corner.
//
// Stored form (little-endian): "PZWRA" 0x02, page width and height (double), the margins left,
// right, top and bottom (double: the text column and where letterhead and footer stand), the title
// (u32 length + UTF-8), the page count (u32), then per page the top and bottom of its body
// (double; above and below lie the letterhead and the footer), its section (u32: the body of the
// report it belongs to), its item count (u32) and items:
// kind (u8), X Y W H (double), then by kind: text: text, size (double), flags (u8: 1 bold,
// 2 italic, 4 the page number "page n of m"), script (u8: 0 normal, 1 subscript, 2 superscript), colour (u32
// 0xRRGGBB), angle (double), line id (u32); line and rectangle: line width (double), stroke colour, fill
// colour (u32 0xAARRGGBB, alpha 0: none); picture: data (u32 length + bytes of a PNG, JPEG or BMP file).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pzw {

class EReportArchiveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The bytes of a picture file (PNG, JPEG or BMP), held once however many items show it (the
// letterhead's logo on every page) and handed on without a copy.
using TPictureBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// The bytes of aData as a shared picture (moved, not copied).
inline TPictureBytes SharedPicture(std::vector<std::uint8_t> aData) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(aData));
}

enum class TArchiveItemKind : std::uint8_t { Text = 1, Line = 2, Rect = 3, Picture = 4 };
enum class TArchiveScript : std::uint8_t { Normal = 0, Sub = 1, Super = 2 };

struct TArchiveItem {
    TArchiveItemKind Kind = TArchiveItemKind::Text;
    // Text: X the start, Y the baseline, W the advance, H the font size's line height.
    // Line: from (X, Y) to (X + W, Y + H). Rectangle and picture: the box.
    double X = 0, Y = 0, W = 0, H = 0;
    std::string Text;
    double FontSize = 10;  // points
    bool Bold = false;
    bool Italic = false;
    TArchiveScript Script = TArchiveScript::Normal;
    std::uint32_t Color = 0;  // 0xRRGGBB (text and stroke)
    double Angle = 0;         // text rotated by degrees around (X, Y), counter-clockwise
    // Runs of one printed line share the id (the RTF file writes them as one paragraph).
    std::uint32_t LineId = 0;
    bool PageNumber = false;  // the footer's "page n of m"
    double LineWidth = 0.5;
    std::uint32_t Fill = 0;     // 0xAARRGGBB
    TPictureBytes PictureData;  // none for an item without a picture

    // The picture's bytes; empty when there are none.
    const std::vector<std::uint8_t>& PictureBytes() const;
};

struct TArchivePage {
    double BodyTop = 0;  // the body lies between these; the letterhead above, the footer below
    double BodyBottom = 0;
    std::uint32_t Section = 0;  // the body of the report the page belongs to
    std::vector<TArchiveItem> Items;
};

struct TReportArchive {
    double PageWidth = 595.28;  // A4
    double PageHeight = 841.89;
    double MarginLeft = 56.7;
    double MarginRight = 42.5;
    double MarginTop = 28.35;
    double MarginBottom = 28.35;
    std::string Title;
    std::vector<TArchivePage> Pages;
};

// Limits of the reader: a damaged archive is refused, never allocated from.
inline constexpr std::uint32_t kMaxArchivePages = 100000;
inline constexpr std::uint32_t kMaxArchiveItemsPerPage = 1000000;

std::vector<std::uint8_t> WriteReportArchive(const TReportArchive& aArchive);
// Throws EReportArchiveError for bytes that are no complete archive. Pictures with the same bytes
// are read into one shared picture.
TReportArchive ReadReportArchive(const std::vector<std::uint8_t>& aBytes);

// The texts of every page in reading order (lines top to bottom, runs left to right; rotated
// texts last): what a reader of the PDF or RTF must find.
std::vector<std::string> ArchivePageLines(const TArchivePage& aPage);

}  // namespace pzw
