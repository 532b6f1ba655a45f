/*
 * Turns result lines written in a small markup into an RTF document. The list opens the document
 * with its colour table and hands it to one item after another; an item opens its style blocks,
 * normalises its text, splits it into plain and index runs and closes what it opened. The colour
 * numbers used by the items depend on the order of the table set in GetRTF.
 */
#include "pages/ergebnis_rtf_items.h"

#include "pages/rtf_builder.h"
#include "units/format_settings.h"

namespace pzw {

namespace {

constexpr std::string_view kSuperscriptTwo = "\xC2\xB2";

void ReplaceAll(std::string& aText, std::string_view aFrom, std::string_view aTo) {
    std::size_t at = 0;
    while ((at = aText.find(aFrom, at)) != std::string::npos) {
        aText.replace(at, aFrom.size(), aTo);
        // The search goes on behind the inserted text, so a replacement is not searched again.
        at += aTo.size();
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string NormalizeResultText(std::string_view aText) {
    std::string text(aText);
    ReplaceAll(text, "<=", "\u2264");
    ReplaceAll(text, ">=", "\u2265");
    ReplaceAll(text, "*", "\u00B7");
    const std::string& separator = FormatSettings().DecimalSeparator;
    // The loop writes one byte over another, which only a one-byte separator allows.
    if (separator.size() != 1) return text;
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (IsDigit(text[i]) && (text[i + 1] == '.' || text[i + 1] == ',') && IsDigit(text[i + 2]))
            text[i + 1] = separator[0];
    return text;
}

std::size_t FindFirstMatch(std::string_view aText, std::string_view aBytes, bool aWithSuperscriptTwo) {
    for (std::size_t i = 0; i < aText.size(); ++i) {
        if (aBytes.find(aText[i]) != std::string_view::npos) return i + 1;
        // Both bytes are compared, since "·", which NormalizeResultText inserts, starts with the
        // same byte as "²".
        if (aWithSuperscriptTwo && aText.substr(i, kSuperscriptTwo.size()) == kSuperscriptTwo) return i + 1;
    }
    return aText.size() + 1;
}

void TErgebnisRTFItem::AsRTF(TRtfBuilder& aRTF) const {
    int opened = 0;
    if (FColor == clRed) {
        aRTF.FontColor_Block(2);
        ++opened;
    }
    if (FStyles.Bold) {
        aRTF.Bold_Block();
        ++opened;
    }
    if (FStyles.Italic) {
        aRTF.Italic_Block();
        ++opened;
    }
    if (FStyles.Underline) {
        aRTF.Underline_Block(ulNormal);
        ++opened;
    }
    aRTF.FontSize_Block(FSize);
    const std::string text = NormalizeResultText(FString);
    const std::string_view view(text);
    // Plain runs and index runs: a marker starts an index that ends before its terminator.
    std::size_t a = 0;
    while (a < view.size()) {
        // Positions are 1-based: for "V_Ed = 1", m is 2 and t is 5, which gives "V", the index
        // "Ed", and a = 4 at the blank. Without a marker m is the size plus 1 and the rest is
        // plain.
        const std::size_t m = a + FindFirstMatch(view.substr(a), "_^");
        aRTF.S(view.substr(a, m - 1 - a));
        const std::size_t t = m < view.size() ? m + FindFirstMatch(view.substr(m), "_^ ):\r\n", true) : m + 1;
        if (m <= view.size()) {
            const std::string_view index = view.substr(m, t - 1 - m);
            if (view[m - 1] == '_')
                aRTF.Sub(index);
            else
                aRTF.Sup(index);
        }
        a = t - 1;
    }
    aRTF.NewLine();
    aRTF.EndBlock();
    // The size block is closed above; these are the optional blocks counted on opening.
    for (int i = 0; i < opened; ++i) aRTF.EndBlock();
}

std::string TErgebnisRTFItemList::GetRTF() const {
    TRtfBuilder rtf;
    rtf.New({clBlack, clRed});
    rtf.S("");
    for (const auto& item : fItems) item->AsRTF(rtf);
    rtf.NewLine();
    rtf.NewLine();
    return rtf.ToString();
}

}  // namespace pzw
