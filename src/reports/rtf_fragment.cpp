/*
 * Turns a report cell, RTF or plain, into paragraphs of equally styled runs. ParseCell chooses the
 * way: text beginning with {\rtf goes through a TParser, anything else is split at its newlines.
 * The parser makes one forward pass; braces save and restore the style state, control words change
 * that state or the current paragraph, and visible text ends in Emit, which stamps the current
 * style on it. The colour table is kept outside the saved state, so it stays usable after its own
 * group has closed.
 */
#include "reports/rtf_fragment.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "persist/storage_utf8.h"

namespace pzw {

namespace {

// The style in force at one point of the text. An opening brace pushes a copy and the closing one
// brings it back, so a setting kept here ends with its group, while one kept in TParser does not.
struct TState {
    bool Bold = false;
    bool Italic = false;
    TRichScript Script = TRichScript::Normal;
    int Size = 20;
    int ColorIndex = 0;
    int SkipCount = 1;  // \ucN
    // Text is dropped while this is set. Nested groups inherit it with the copied state, so the
    // inner groups of a font table are skipped too.
    bool Destination = false;
};

// Good for one Run, which moves the result out and leaves the position at the end. It holds only a
// view, so the cell's characters must outlive it.
class TParser {
  public:
    TParser(std::string_view aText, int aDefaultSize) : fText(aText) {
        fState.Size = aDefaultSize;
        // Emit and the alignment words use fParagraphs.back() unchecked, so one paragraph has to
        // exist from the start.
        fParagraphs.emplace_back();
    }

    std::vector<TRichParagraph> Run() {
        std::vector<TState> stack;
        while (fPos < fText.size()) {
            const char c = fText[fPos];
            if (c == '{') {
                ++fPos;
                if (static_cast<int>(stack.size()) < kMaxRtfGroupDepth) {
                    stack.push_back(fState);
                    if (fText.substr(fPos, 2) == "\\*") fState.Destination = true;
                }
            } else if (c == '}') {
                ++fPos;
                // Must come before the state is restored: the U+FFFD for an unpaired high
                // surrogate then gets the style of the group it stood in.
                FlushUnicode();
                if (!stack.empty()) {
                    const bool wasColorTable = fInColorTable;
                    fState = stack.back();
                    stack.pop_back();
                    // The flag is not part of TState, so restoring the state does not clear it;
                    // without this line the text after the table would be swallowed as colour
                    // entries.
                    if (wasColorTable) fInColorTable = false;
                }
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                // A raw line break only wraps the RTF source; paragraphs come from \par and \line.
                ++fPos;
            } else {
                ++fPos;
                if (fInColorTable) {
                    if (c == ';') {
                        // A semicolon ends an entry. In "{\colortbl ;\red255\green0\blue0;}" the
                        // first one stores 0 as index 0 and the second stores 0xFF0000, which \cf1
                        // then selects.
                        fColors.push_back(fColor);
                        fColor = 0;
                    }
                } else {
                    Emit(std::string(1, c));
                }
            }
        }
        // A final \par opens a paragraph that gets no text, so "a\par }" yields one paragraph. A
        // lone empty paragraph stays, and the result has at least one.
        if (fParagraphs.size() > 1 && fParagraphs.back().Runs.empty()) fParagraphs.pop_back();
        return std::move(fParagraphs);
    }

  private:
    std::string_view fText;
    std::size_t fPos = 0;
    TState fState;
    std::vector<TRichParagraph> fParagraphs;
    std::vector<std::uint32_t> fColors{0};
    std::uint32_t fColor = 0;
    bool fInColorTable = false;
    char16_t fHighSurrogate = 0;

    void FlushUnicode() {
        if (fHighSurrogate) {
            fHighSurrogate = 0;
            EmitCodePoint(0xFFFD);
        }
    }

    void EmitCodePoint(char32_t aCp) {
        std::string s;
        AppendUtf8(s, aCp);
        Emit(s);
    }

    // Takes one UTF-16 unit and emits only whole code points. For 0xD83D then 0xDE00 the first is
    // held back and the second gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low half without
    // a high one becomes U+FFFD.
    void EmitUnit(char16_t aUnit) {
        if (aUnit >= 0xD800 && aUnit <= 0xDBFF) {
            FlushUnicode();
            fHighSurrogate = aUnit;
            return;
        }
        if (aUnit >= 0xDC00 && aUnit <= 0xDFFF) {
            if (fHighSurrogate) {
                const char32_t cp = 0x10000 + ((fHighSurrogate - 0xD800) << 10) + (aUnit - 0xDC00);
                fHighSurrogate = 0;
                EmitCodePoint(cp);
            } else {
                EmitCodePoint(0xFFFD);
            }
            return;
        }
        FlushUnicode();
        EmitCodePoint(aUnit);
    }

    void Emit(const std::string& aText) {
        if (fState.Destination) return;
        TRichParagraph& paragraph = fParagraphs.back();
        // An index outside the table, negative ones included, falls back to black.
        const std::uint32_t color =
            fState.ColorIndex >= 0 && fState.ColorIndex < static_cast<int>(fColors.size())
                ? fColors[fState.ColorIndex]
                : 0;
        // Text arrives in pieces as small as one byte. Joining pieces of equal style keeps the
        // runs long and puts the bytes of an unescaped UTF-8 character back together in one run.
        if (!paragraph.Runs.empty()) {
            TRichRun& last = paragraph.Runs.back();
            if (last.Bold == fState.Bold && last.Italic == fState.Italic && last.Script == fState.Script &&
                last.SizeHalfPoints == fState.Size && last.Color == color) {
                last.Text += aText;
                return;
            }
        }
        TRichRun run;
        run.Text = aText;
        run.Bold = fState.Bold;
        run.Italic = fState.Italic;
        run.Script = fState.Script;
        run.SizeHalfPoints = fState.Size;
        run.Color = color;
        paragraph.Runs.push_back(std::move(run));
    }

    // Skips the characters that stand for a \u escape in readers without Unicode.
    void SkipFallback() {
        for (int i = 0; i < fState.SkipCount && fPos < fText.size(); ++i) {
            if (fText[fPos] == '\\' && fText.substr(fPos, 2) == "\\'")
                fPos = std::min(fText.size(), fPos + 4);
            else if (fText[fPos] == '{' || fText[fPos] == '}' || fText[fPos] == '\\')
                break;
            else
                ++fPos;
        }
    }

    void ControlWord() {
        ++fPos;  // the backslash
        if (fPos >= fText.size()) return;
        const char c = fText[fPos];
        // The cast matters: isalpha is undefined for a negative char, which a UTF-8 byte can be.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++fPos;
            if (c == '\\' || c == '{' || c == '}') {
                Emit(std::string(1, c));
            } else if (c == '\'') {
                int value = 0;
                // Both characters must be read as hex for the escape to count; otherwise only the
                // \' is consumed and what follows is read as ordinary text.
                if (fPos + 2 <= fText.size() &&
                    std::from_chars(fText.data() + fPos, fText.data() + fPos + 2, value, 16).ptr ==
                        fText.data() + fPos + 2) {
                    fPos += 2;
                    EmitCodePoint(Cp1252ToCodePoint(static_cast<std::uint8_t>(value)));
                }
            } else if (c == '~') {
                EmitCodePoint(0xA0);
            } else if (c == '*') {
                fState.Destination = true;
            }
            return;
        }
        const std::size_t start = fPos;
        while (fPos < fText.size() && std::isalpha(static_cast<unsigned char>(fText[fPos]))) ++fPos;
        const std::string_view word = fText.substr(start, fPos - start);
        bool hasParameter = false;
        int parameter = 0;
        const std::size_t numberStart = fPos;
        if (fPos < fText.size() &&
            (fText[fPos] == '-' || std::isdigit(static_cast<unsigned char>(fText[fPos])))) {
            ++fPos;
            // The number takes at most ten characters, sign included. One that does not fit an
            // int, or a lone minus, leaves hasParameter false and parameter 0.
            while (fPos < fText.size() && std::isdigit(static_cast<unsigned char>(fText[fPos])) &&
                   fPos - numberStart < 10)
                ++fPos;
            hasParameter =
                std::from_chars(fText.data() + numberStart, fText.data() + fPos, parameter).ec == std::errc();
        }
        if (fPos < fText.size() && fText[fPos] == ' ') ++fPos;
        Apply(word, hasParameter, parameter);
    }

    void Apply(std::string_view aWord, bool aHas, int aValue) {
        // A toggle word is on without a number or with a nonzero one: \b and \b1 switch on, \b0
        // off.
        const bool on = !aHas || aValue != 0;
        if (aWord == "u") {
            // RTF writes units above 32767 as negative numbers: -10179 + 65536 = 55357, which is
            // 0xD83D.
            EmitUnit(static_cast<char16_t>(aValue < 0 ? aValue + 65536 : aValue));
            SkipFallback();
        } else if (aWord == "uc") {
            fState.SkipCount = std::max(0, std::min(aValue, 8));
        } else if (aWord == "b") {
            fState.Bold = on;
        } else if (aWord == "i") {
            fState.Italic = on;
        } else if (aWord == "sub") {
            fState.Script = TRichScript::Sub;
        } else if (aWord == "super") {
            fState.Script = TRichScript::Super;
        } else if (aWord == "nosupersub") {
            fState.Script = TRichScript::Normal;
        } else if (aWord == "fs" && aHas && aValue > 0) {
            fState.Size = std::min(aValue, 400);
        } else if (aWord == "cf" && aHas) {
            fState.ColorIndex = aValue;
        } else if (aWord == "plain") {
            fState.Bold = fState.Italic = false;
            fState.Script = TRichScript::Normal;
        } else if (aWord == "qr") {
            fParagraphs.back().Align = TRichAlign::Right;
        } else if (aWord == "qc") {
            fParagraphs.back().Align = TRichAlign::Center;
        } else if (aWord == "ql" || aWord == "qj") {
            fParagraphs.back().Align = TRichAlign::Left;
        } else if (aWord == "par" || aWord == "line") {
            // Copied by value, since emplace_back may move the paragraphs in memory. A \line also
            // becomes a paragraph here, so it must take the alignment along or its text would fall
            // back to Left.
            const TRichAlign align = fParagraphs.back().Align;
            fParagraphs.emplace_back();
            if (aWord == "line") fParagraphs.back().Align = align;
        } else if (aWord == "pard") {
            fParagraphs.back().Align = TRichAlign::Left;
        } else if (aWord == "tab") {
            Emit("\t");
        } else if (aWord == "fonttbl" || aWord == "stylesheet" || aWord == "info" || aWord == "pict") {
            fState.Destination = true;
        } else if (aWord == "colortbl") {
            // Keeps the table's characters out of the text; the flag below still lets the main
            // loop see its semicolons.
            fState.Destination = true;
            fInColorTable = true;
            fColors.clear();
            fColor = 0;
        } else if (fInColorTable && aHas && (aWord == "red" || aWord == "green" || aWord == "blue")) {
            const std::uint32_t v = static_cast<std::uint32_t>(std::max(0, std::min(aValue, 255)));
            // Each component replaces only its own byte, so the order of the three is free and one
            // left out stays 0.
            if (aWord == "red") fColor = (fColor & 0x00FFFF) | (v << 16);
            if (aWord == "green") fColor = (fColor & 0xFF00FF) | (v << 8);
            if (aWord == "blue") fColor = (fColor & 0xFFFF00) | v;
        }
    }
};

}  // namespace

// Raised and lowered text loses its position: "cm" followed by a superscript "4" reads "cm4".
std::string TRichParagraph::PlainText() const {
    std::string text;
    for (const TRichRun& run : Runs) text += run.Text;
    return text;
}

bool IsRtfFragment(std::string_view aCell) {
    return aCell.substr(0, 5) == "{\\rtf";
}

// In plain text an empty line becomes a paragraph without runs. An empty cell gives one such
// paragraph, and a trailing newline adds one at the end.
std::vector<TRichParagraph> ParseCell(std::string_view aCell, int aDefaultHalfPoints) {
    if (IsRtfFragment(aCell)) return TParser(aCell, aDefaultHalfPoints).Run();
    std::vector<TRichParagraph> paragraphs;
    std::size_t start = 0;
    while (true) {
        std::size_t end = aCell.find('\n', start);
        std::string_view line =
            aCell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        TRichParagraph paragraph;
        if (!line.empty()) {
            TRichRun run;
            run.Text = std::string(line);
            run.SizeHalfPoints = aDefaultHalfPoints;
            paragraph.Runs.push_back(std::move(run));
        }
        paragraphs.push_back(std::move(paragraph));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return paragraphs;
}

std::string CellPlainText(std::string_view aCell) {
    std::string text;
    // A flag rather than a test for empty text, so that an empty first paragraph still gets its
    // newline.
    bool first = true;
    for (const TRichParagraph& paragraph : ParseCell(aCell)) {
        if (!first) text += '\n';
        first = false;
        text += paragraph.PlainText();
    }
    return text;
}

}  // namespace pzw
