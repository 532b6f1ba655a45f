/*
 * Turns RTF bytes into runs of UTF-8 text that carry one format each, and writes such runs into a
 * QTextDocument. The parser makes one pass: the main loop sorts braces, backslashes and plain
 * bytes, and control words change the state on top of a group stack. An opening brace copies that
 * state and its closing brace drops the copy, so formats, skipping and the fallback count end with
 * their group. The colour table is shared by the whole parse, so it must come before the text that
 * uses its indexes.
 */
#include "pages/rtf_reader.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <charconv>

namespace pzw {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Picks one to four bytes by range: 0x20AC lies below 0x10000 and becomes E2 82 AC.
void AppendUtf8(std::string& aOut, std::uint32_t aCode) {
    if (aCode < 0x80) {
        aOut += static_cast<char>(aCode);
    } else if (aCode < 0x800) {
        aOut += static_cast<char>(0xC0 | (aCode >> 6));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    } else if (aCode < 0x10000) {
        aOut += static_cast<char>(0xE0 | (aCode >> 12));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    } else {
        aOut += static_cast<char>(0xF0 | (aCode >> 18));
        aOut += static_cast<char>(0x80 | ((aCode >> 12) & 0x3F));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    }
}

// Windows-1252 bytes 0x80 .. 0x9F that differ from Latin-1.
std::uint32_t Cp1252(unsigned char aByte) {
    static constexpr std::uint16_t kHigh[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // The five codes that Windows-1252 leaves without a character, such as 0x81, map to
    // themselves.
    if (aByte >= 0x80 && aByte < 0xA0) return kHigh[aByte - 0x80];
    return aByte;
}

// Nested groups inherit a copy of each member unless Run resets it after the push, as it does with
// ColorTable.
struct TState {
    TRtfCharFormat Format;
    // Text of this group is not shown (font table, "\*" destinations, field instructions).
    bool Skip = false;
    // Set just for the group that holds \colortbl itself, where a semicolon closes an entry
    // instead of being text.
    bool ColorTable = false;
    int UnicodeSkip = 1;
};

// Serves for one parse, since Run moves the result out. It keeps a view of the input, so the bytes
// must outlive it.
class TParser {
  public:
    explicit TParser(std::string_view aRtf) : fRtf(aRtf) {}

    TRtfDocumentText Run() {
        // This base state is never popped, because State() needs at least one entry.
        fStack.push_back(TState{});
        while (fPos < fRtf.size()) {
            const char c = fRtf[fPos];
            if (c == '{') {
                ++fPos;
                // Deeper braces are only counted, so formats set in there act on the last stacked
                // group.
                if (static_cast<int>(fStack.size()) < kRtfMaxDepth) {
                    fStack.push_back(fStack.back());
                    fStack.back().ColorTable = false;
                } else {
                    ++fFlat;
                }
            } else if (c == '}') {
                ++fPos;
                // The uncounted levels were opened last, so they close first and the other braces
                // still pop the right group. A surplus brace finds just the base state and is
                // ignored.
                if (fFlat > 0)
                    --fFlat;
                else if (fStack.size() > 1)
                    fStack.pop_back();
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                ++fPos;
            } else {
                ++fPos;
                if (State().ColorTable) {
                    if (c == ';') EndColor();
                } else {
                    Text(Cp1252(static_cast<unsigned char>(c)));
                }
            }
        }
        return std::move(fDoc);
    }

  private:
    TState& State() { return fStack.back(); }

    void Text(std::uint32_t aCode) {
        if (State().Skip) return;
        std::string utf8;
        AppendUtf8(utf8, aCode);
        Append(utf8);
    }

    void Append(const std::string& aText) {
        // Breaks and tabs arrive here without passing through Text, so the skip test is needed
        // again.
        if (State().Skip) return;
        // Compares with the last run, not the last control word: \b followed by \b0 with no text
        // between them does not split a run.
        if (!fDoc.Runs.empty() && fDoc.Runs.back().Format == State().Format) {
            fDoc.Runs.back().Text += aText;
            return;
        }
        fDoc.Runs.push_back({aText, State().Format});
    }

    void EndColor() {
        // An entry without any component stores -1, so an empty first entry still takes up index
        // 0. Red 255, green 128 and blue 0 give 0xFF8000.
        fColors.push_back(fColorSet ? (fRed << 16) | (fGreen << 8) | fBlue : -1);
        fRed = fGreen = fBlue = 0;
        fColorSet = false;
    }

    // One code unit of "\u": surrogate pairs are joined.
    void Unicode(long aValue) {
        // RTF writes the unit as a signed 16-bit number: -10179 stands for 55357, which is 0xD83D.
        auto unit = static_cast<std::uint32_t>(aValue < 0 ? aValue + 65536 : aValue) & 0xFFFF;
        if (unit >= 0xD800 && unit < 0xDC00) {
            fHighSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000 && fHighSurrogate) {
            // 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            unit = 0x10000 + ((fHighSurrogate - 0xD800) << 10) + (unit - 0xDC00);
        }
        fHighSurrogate = 0;
        Text(unit);
    }

    void ControlWord() {
        ++fPos;  // the backslash
        if (fPos >= fRtf.size()) return;
        const char c = fRtf[fPos];
        if (!IsLetter(c)) {
            ++fPos;
            if (c == '*') {
                // Marks the current group, so skipping lasts until its closing brace pops the
                // state.
                State().Skip = true;
            } else if (c == '\'' && fPos + 2 <= fRtf.size()) {
                unsigned value = 0;
                std::from_chars(fRtf.data() + fPos, fRtf.data() + fPos + 2, value, 16);
                fPos += 2;
                Text(Cp1252(static_cast<unsigned char>(value)));
            } else if (c == '\\' || c == '{' || c == '}') {
                Text(static_cast<unsigned char>(c));
            } else if (c == '~') {
                Text(0xA0);
            } else if (c == '\r' || c == '\n') {
                Append("\n");
            }
            return;
        }
        const std::size_t start = fPos;
        while (fPos < fRtf.size() && IsLetter(fRtf[fPos])) ++fPos;
        const std::string_view word = fRtf.substr(start, fPos - start);
        long param = 0;
        bool hasParam = false;
        if (fPos < fRtf.size() && (fRtf[fPos] == '-' || (fRtf[fPos] >= '0' && fRtf[fPos] <= '9'))) {
            const auto [end, ec] = std::from_chars(fRtf.data() + fPos, fRtf.data() + fRtf.size(), param);
            // A number too large for long is consumed but counts as absent.
            hasParam = ec == std::errc();
            fPos = static_cast<std::size_t>(end - fRtf.data());
            if (fPos < fRtf.size() && fRtf[fPos] == '-') ++fPos;
        }
        // One space only delimits the control word; a second one would be text.
        if (fPos < fRtf.size() && fRtf[fPos] == ' ') ++fPos;
        Apply(word, hasParam, param);
    }

    void Apply(std::string_view aWord, bool aHasParam, long aParam) {
        // The reference stays valid because nothing called from here pushes or pops a state.
        TRtfCharFormat& f = State().Format;
        const bool on = !aHasParam || aParam != 0;
        if (aWord == "b") {
            f.Bold = on;
        } else if (aWord == "i") {
            f.Italic = on;
        } else if (aWord == "ul" || aWord == "uld" || aWord == "uldash" || aWord == "uldashd" ||
                   aWord == "uldashdd" || aWord == "uldb" || aWord == "ulth" || aWord == "ulw" ||
                   aWord == "ulwave") {
            f.Underline = on;
        } else if (aWord == "ulnone") {
            f.Underline = false;
        } else if (aWord == "strike" || aWord == "strikedl") {
            f.StrikeOut = on;
        } else if (aWord == "sub" || aWord == "dn") {
            f.Script = -1;
        } else if (aWord == "super" || aWord == "up") {
            f.Script = 1;
        } else if (aWord == "nosupersub") {
            f.Script = 0;
        } else if (aWord == "fs") {
            // Values out of range leave the size as it was, which also keeps the point size of the
            // document positive.
            if (aHasParam && aParam > 0 && aParam < 2000) f.SizeHalfPoints = static_cast<int>(aParam);
        } else if (aWord == "cf") {
            const long index = aHasParam ? aParam : 0;
            // Resolved to a colour at once, so runs do not depend on the table later. Index 0, a
            // missing number and an index past the end give the default colour.
            f.Color = index > 0 && static_cast<std::size_t>(index) < fColors.size() ? fColors[index] : -1;
        } else if (aWord == "plain") {
            f = TRtfCharFormat{};
        } else if (aWord == "line" || aWord == "par") {
            Append("\n");
        } else if (aWord == "tab") {
            Append("\t");
        } else if (aWord == "u" && aHasParam) {
            Unicode(aParam);
            // Must follow directly, while fPos stands on the first replacement character.
            SkipFallback();
        } else if (aWord == "uc") {
            State().UnicodeSkip = aHasParam && aParam >= 0 && aParam < 10 ? static_cast<int>(aParam) : 1;
        } else if (aWord == "fonttbl" || aWord == "stylesheet" || aWord == "info" || aWord == "pict" ||
                   aWord == "fldinst") {
            State().Skip = true;
        } else if (aWord == "colortbl") {
            // Skip is needed beside ColorTable, since escaped characters and nested groups do not
            // take the colour branch in Run.
            State().Skip = true;
            State().ColorTable = true;
            fColors.clear();
        } else if (aWord == "red") {
            fRed = aParam & 0xFF;
            fColorSet = true;
        } else if (aWord == "green") {
            fGreen = aParam & 0xFF;
            fColorSet = true;
        } else if (aWord == "blue") {
            fBlue = aParam & 0xFF;
            fColorSet = true;
        }
    }

    // The replacement characters after "\u" (one by default), a "\'hh" counting as one.
    void SkipFallback() {
        for (int n = State().UnicodeSkip; n > 0 && fPos < fRtf.size(); --n) {
            if (fRtf[fPos] == '\\' && fPos + 3 < fRtf.size() && fRtf[fPos + 1] == '\'')
                fPos += 4;
            else if (fRtf[fPos] == '{' || fRtf[fPos] == '}' || fRtf[fPos] == '\\')
                return;
            else
                ++fPos;
        }
    }

    std::string_view fRtf;
    std::size_t fPos = 0;
    std::vector<TState> fStack;
    // Open groups that have no entry on the stack.
    int fFlat = 0;
    std::vector<std::int32_t> fColors;
    std::int32_t fRed = 0;
    std::int32_t fGreen = 0;
    std::int32_t fBlue = 0;
    bool fColorSet = false;
    std::uint32_t fHighSurrogate = 0;
    TRtfDocumentText fDoc;
};

}  // namespace

std::string TRtfDocumentText::PlainText() const {
    std::string text;
    for (const TRtfRun& run : Runs) text += run.Text;
    return text;
}

TRtfDocumentText ParseRtf(std::string_view aRtf) {
    return TParser(aRtf).Run();
}

void RtfToTextDocument(std::string_view aRtf, QTextDocument& aDocument) {
    aDocument.clear();
    QTextCursor cursor(&aDocument);
    const TRtfDocumentText text = ParseRtf(aRtf);
    for (const TRtfRun& run : text.Runs) {
        QTextCharFormat format;
        format.setFontWeight(run.Format.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.Format.Italic);
        format.setFontUnderline(run.Format.Underline);
        format.setFontStrikeOut(run.Format.StrikeOut);
        format.setVerticalAlignment(run.Format.Script < 0   ? QTextCharFormat::AlignSubScript
                                    : run.Format.Script > 0 ? QTextCharFormat::AlignSuperScript
                                                            : QTextCharFormat::AlignNormal);
        format.setFontPointSize(run.Format.SizeHalfPoints / 2.0);
        if (run.Format.Color >= 0) format.setForeground(QColor::fromRgb(static_cast<QRgb>(run.Format.Color)));
        // Breaks become paragraphs of the document.
        const QString all = QString::fromUtf8(run.Text.data(), static_cast<qsizetype>(run.Text.size()));
        // "a\n\nb" splits into "a", "" and "b", which starts two blocks and leaves the first of
        // them empty. Part 0 continues the block of the run before it.
        const QStringList parts = all.split('\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) cursor.insertBlock();
            if (!parts[i].isEmpty()) cursor.insertText(parts[i], format);
        }
    }
}

}  // namespace pzw
