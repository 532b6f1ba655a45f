// Reading the RTF fragments of report cells (TRTF's output) into paragraphs of styled runs for
// the page layout. It knows what the fragments use: groups, \b \i \ul (and their 0 forms),
// \sub \super \nosupersub, \fsN, \cfN with one \colortbl, \qr \qc \ql \qj, \par \line \tab,
// \uN with \ucN, \'hh (Windows-1252) and the escaped \\ \{ \}; the font table and any other
// destination group is skipped. A cell that is not RTF is plain text, a paragraph per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pzw {

enum class TRichAlign : std::uint8_t { Left, Center, Right };
enum class TRichScript : std::uint8_t { Normal, Sub, Super };

struct TRichRun {
    std::string Text;  // UTF-8
    bool Bold = false;
    bool Italic = false;
    TRichScript Script = TRichScript::Normal;
    int SizeHalfPoints = 20;
    std::uint32_t Color = 0;  // 0xRRGGBB
};

struct TRichParagraph {
    TRichAlign Align = TRichAlign::Left;
    std::vector<TRichRun> Runs;
    std::string PlainText() const;
};

// Groups deeper than this are read as text of the deepest level (no recursion is involved).
inline constexpr int kMaxRtfGroupDepth = 64;

bool IsRtfFragment(std::string_view aCell);
// A cell as paragraphs; aDefaultHalfPoints is the size of plain text cells.
std::vector<TRichParagraph> ParseCell(std::string_view aCell, int aDefaultHalfPoints = 20);
// The text of a cell without formatting, paragraphs joined by "\n".
std::string CellPlainText(std::string_view aCell);

}  // namespace pzw
