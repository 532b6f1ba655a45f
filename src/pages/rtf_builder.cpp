/*
 * Builds the document by appending to one string, which the builder and its paragraph formatter
 * share. WriteHeader starts a document and leaves its outer group open with the count at 1; the
 * block functions raise the count and EndBlock lowers it. A paragraph's brace is tracked by its
 * own flag and not by that count. ToString therefore ends the paragraph first and then closes the
 * counted groups.
 */
#include "pages/rtf_builder.h"

#include <cmath>

#include "units/format_settings.h"

namespace pzw {

namespace {

constexpr const char* kCrLf = "\r\n";

// The nearest integer, halves to even.
int RoundEven(double aValue) {
    return static_cast<int>(std::nearbyint(aValue));
}

// The UTF-16 code units of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<std::uint16_t> Utf16Units(std::string_view aText) {
    std::vector<std::uint16_t> units;
    units.reserve(aText.size());
    std::size_t i = 0;
    while (i < aText.size()) {
        const auto lead = static_cast<unsigned char>(aText[i]);
        int length = 0;
        std::uint32_t code = 0;
        // The lead byte gives the sequence length and the top bits of the code. For C3 A9 the lead
        // leaves 3, and (3 << 6) | 0x29 gives 233.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
        }
        // A sequence cut off by the end of the text is invalid; testing this first keeps the loop
        // from reading past the end.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= aText.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(aText[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            // Only the lead byte is consumed, so the bytes after it are examined afresh. A lone E9
            // becomes 233.
            units.push_back(lead);
            ++i;
            continue;
        }
        // Codes beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(code));
        }
        i += static_cast<std::size_t>(length);
    }
    return units;
}

}  // namespace

// ---- paragraph ---------------------------------------------------------------------------------

TRtfParagraph& TRtfParagraph::LeftIndent(unsigned aTwips) {
    fParent.Append("\\li" + std::to_string(aTwips));
    return *this;
}

TRtfParagraph& TRtfParagraph::RightIndent(unsigned aTwips) {
    fParent.Append("\\ri" + std::to_string(aTwips));
    return *this;
}

TRtfParagraph& TRtfParagraph::FirstLineIndent(int aTwips) {
    fParent.Append("\\fi" + std::to_string(aTwips));
    return *this;
}

TRtfParagraph& TRtfParagraph::SpaceBefore(unsigned aTwips) {
    fParent.Append("\\sb" + std::to_string(aTwips));
    return *this;
}

TRtfParagraph& TRtfParagraph::SpaceAfter(unsigned aTwips) {
    fParent.Append("\\sa" + std::to_string(aTwips));
    return *this;
}

TRtfParagraph& TRtfParagraph::LineSpacing(int aTwips) {
    // With \slmult1 the value is a multiple of single spacing, where 240 is one line, so
    // LineSpacingToTwips supplies fitting values.
    fParent.Append("\\sl" + std::to_string(aTwips) + "\\slmult1");
    return *this;
}

TRtfParagraph& TRtfParagraph::Justify(TRtfJustify aJustify) {
    fParent.Append(TRtfBuilder::JustifyWord(aJustify));
    return *this;
}

TRtfParagraph& TRtfParagraph::TabStop(unsigned aTwips, TRtfTabstopAlign aAlign, TRtfTabstopLeader aLeader) {
    static constexpr const char* kLeaders[] = {"", "\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
    // Alignment and leader words apply to the tab stop that follows, so they must stand before
    // \tx. Left is the default and has no word.
    std::string word = aAlign == taRight ? "\\tqr" : aAlign == taCenter ? "\\tqc" : "";
    word += kLeaders[aLeader];
    word += "\\tx" + std::to_string(aTwips);
    fParent.Append(word);
    return *this;
}

TRtfParagraph& TRtfParagraph::InternalNewLine() {
    // RTF readers ignore a raw line break, so this ends the preceding control word without
    // breaking the visible line.
    fParent.Append(kCrLf);
    return *this;
}

// ---- builder -----------------------------------------------------------------------------------

TRtfBuilder::TRtfBuilder() : fParagraph(std::make_unique<TRtfParagraph>(*this)) {
    // Calls WriteHeader and not the virtual New, because a constructor would not reach a
    // subclass's override.
    WriteHeader({});
}

TRtfBuilder::~TRtfBuilder() = default;

void TRtfBuilder::New() {
    WriteHeader({});
}

void TRtfBuilder::New(const std::vector<TColor>& aColors) {
    WriteHeader(aColors);
}

void TRtfBuilder::WriteHeader(const std::vector<TColor>& aColors) {
    // FontEntry numbers the fonts from this counter, so it must be 0 here for Arial to become the
    // font that \deff0 names.
    fCurrentFontIndex = 0;
    std::string fonts = FontEntry("Arial", 2, "");
    fonts += kCrLf;
    fonts += FontEntry("Times New Roman", 1, "");
    fonts += kCrLf;
    fBuffer.clear();
    fRtfClosed = false;
    fParagraphOpen = false;
    // Counts the document's own brace; the font and colour tables close theirs below.
    fOpenBlocks = 1;
    fCurrentFontIndex = 0;
    fBuffer += "{\\rtf1\\ansi\\ansicpg1252\\deflang1033\\deff0";
    fBuffer += kCrLf;
    fBuffer += "{\\fonttbl";
    fBuffer += kCrLf;
    fBuffer += fonts;
    fBuffer += "}";
    fBuffer += kCrLf;
    // The semicolon right after \colortbl leaves entry 0 empty, which shifts the first of aColors
    // to index 1.
    fBuffer += "{\\colortbl;";
    fBuffer += kCrLf;
    for (const TColor& color : aColors) {
        fBuffer += ColorEntry(color);
        fBuffer += kCrLf;
    }
    fBuffer += "}";
    fBuffer += kCrLf;
    // \fs counts half-points, so text starts at 8 points.
    fBuffer += "\\fs16";
    fBuffer += kCrLf;
}

std::string TRtfBuilder::FontEntry(std::string_view aName, int aFamily, std::string_view aCharset) {
    static constexpr const char* kFamilies[] = {"\\fnil",    "\\froman", "\\fswiss", "\\fmodern",
                                                "\\fscript", "\\fdecor", "\\ftech",  "\\fbidi"};
    const std::string family = aFamily >= 0 && aFamily < 8 ? kFamilies[aFamily] : "";
    std::string entry = "{\\f" + std::to_string(fCurrentFontIndex) + family + std::string(aCharset) + " " +
                        std::string(aName) + ";}";
    ++fCurrentFontIndex;
    return entry;
}

std::string TRtfBuilder::ColorEntry(TColor aColor) {
    const auto raw = static_cast<std::uint32_t>(aColor.Value);
    std::uint32_t rgb = raw;
    // The top byte decides: 0xFF is resolved by ColorToRGB, 3 to 0xFE become black, and 0 to 2 use
    // the lower three bytes as they are. Red is the lowest byte, so 0x0000FF gives
    // \red255\green0\blue0.
    if ((raw >> 24) == 0xFF)
        rgb = ColorToRGB(aColor);
    else if ((raw >> 24) > 2)
        rgb = 0;
    return "\\red" + std::to_string(rgb & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF) + "\\blue" +
           std::to_string((rgb >> 16) & 0xFF) + ";";
}

std::string TRtfBuilder::ToString() {
    EndParagraph();
    // The flag lets a second call return the same text without more braces. Call New before
    // writing again, since later text would land behind the final brace.
    if (!fRtfClosed) {
        while (fOpenBlocks > 0) EndBlock();
        fRtfClosed = true;
    }
    return fBuffer;
}

std::string TRtfBuilder::Escaped(std::string_view aText) {
    std::string withBreaks;
    withBreaks.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i) {
        // Only the pair becomes \line, and the break written after it ends the control word. A
        // lone \r or \n passes through unchanged.
        if (aText[i] == '\r' && i + 1 < aText.size() && aText[i + 1] == '\n') {
            withBreaks += "\\line\r\n";
            ++i;
        } else {
            withBreaks += aText[i];
        }
    }
    std::string out;
    out.reserve(withBreaks.size());
    for (const std::uint16_t unit : Utf16Units(withBreaks)) {
        if (unit > 127)
            out += "\\uc1\\u" + std::to_string(unit) + "?";
        else
            out += static_cast<char>(unit);
    }
    return out;
}

std::string TRtfBuilder::_F(double aFloat, int aDecimalPlaces) const {
    return numtext::Fixed(aFloat, aDecimalPlaces, FormatSettings());
}

std::string TRtfBuilder::JustifyWord(TRtfJustify aJustify) {
    // Indexed by the enum value, so the order must match TRtfJustify; the other word tables follow
    // the same rule.
    static constexpr const char* kWords[] = {"\\ql", "\\qr", "\\qj", "\\qc"};
    return kWords[aJustify];
}

std::string TRtfBuilder::UnderlineWord(TRtfUnderline aUnderline) {
    static constexpr const char* kWords[] = {"\\ul ",   "\\uld ",  "\\uldash ", "\\uldashd ", "\\uldashdd ",
                                             "\\uldb ", "\\ulth ", "\\ulw ",    "\\ulwave "};
    return kWords[aUnderline];
}

std::string TRtfBuilder::FontSizeWord(double aFontSizeInPoints) {
    // Sizes are rounded to half-points: 10.5 gives \fs21, while 8.25 gives 16.5 and so \fs16.
    return "\\fs" + std::to_string(RoundEven(2 * aFontSizeInPoints)) + " ";
}

std::string TRtfBuilder::_Justify(std::string_view aText, TRtfJustify aJustify) const {
    return JustifyWord(aJustify) + "{" + Escaped(aText) + "}";
}

std::string TRtfBuilder::_Link(std::string_view aText, std::string_view aUrl) const {
    // The address is escaped here, but LinkText already returns finished RTF and must not be
    // escaped again. The \* lets a reader that does not know the instruction skip it.
    return "{\\field{\\*\\fldinst{HYPERLINK \"" + Escaped(aUrl) + "\"}}{\\fldrslt{" + LinkText(aText) + "}}}";
}

TRtfBuilder& TRtfBuilder::StartBlock(std::string_view aContent) {
    fBuffer += "{";
    fBuffer += aContent;
    ++fOpenBlocks;
    return *this;
}

TRtfBuilder& TRtfBuilder::EndBlock() {
    // The count is not checked, so callers must pair each call with a block they opened; one too
    // many closes the document itself.
    fBuffer += "}";
    --fOpenBlocks;
    return *this;
}

TRtfBuilder& TRtfBuilder::Justify_Block(TRtfJustify aJustify) {
    // The alignment word stands before the group it opens.
    fBuffer += JustifyWord(aJustify) + "{";
    ++fOpenBlocks;
    return *this;
}

TRtfParagraph& TRtfBuilder::StartParagraph(bool aReset) {
    // Paragraphs do not nest, so one still open is ended first.
    EndParagraph();
    fBuffer += kCrLf;
    fBuffer += "{";
    if (aReset) fBuffer += "\\pard";
    fBuffer += kCrLf;
    fParagraphOpen = true;
    // The same formatter serves each paragraph and appends at the document's end, so set the
    // formatting before adding text.
    return *fParagraph;
}

TRtfBuilder& TRtfBuilder::EndParagraph() {
    if (!fParagraphOpen) return *this;
    fBuffer += kCrLf;
    fBuffer += "\\par";
    fBuffer += "}";
    fBuffer += kCrLf;
    fParagraphOpen = false;
    return *this;
}

int TRtfBuilder::MmToTwips(double aMmValue) {
    // One twip is about 0.017639 mm, so 10 mm gives 566.9 and thus 567.
    return RoundEven(aMmValue / 0.017639);
}

int TRtfBuilder::InchToTwips(double aInchValue) {
    return RoundEven(aInchValue * 1440);
}

int TRtfBuilder::PointsToTwips(double aPointsValue) {
    return RoundEven(aPointsValue * 20);
}

int TRtfBuilder::LineSpacingToTwips(double aLineSpacing) {
    return RoundEven(aLineSpacing * 240);
}

}  // namespace pzw
