// The rich-text fragments of the report cells: each formatted cell (formula text, units with
// exponents, aligned numbers, several lines) is a small complete RTF document. The pieces wrap
// text in groups that callers nest freely; only UnicodeText escapes, and only characters above
// 127, so control words inside its argument pass through. No text of its own; every operation
// returns a new string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pzw {

enum TLanguageType : std::uint8_t { ltNone, ltChn };

class TRTF {
  public:
    TLanguageType Language() const { return FLanguage; }
    void SetLanguage(TLanguageType aValue) { FLanguage = aValue; }

    // The open document group with the font table of the language and \fs20; the caller closes it.
    std::string Header() const;
    std::string Text(std::string_view t) const;
    // A complete document of t at aFontSize half-points: ², ³ and "^4" raised, "\r\n" as \par,
    // every UTF-16 code unit of 128 or more escaped.
    std::string UnicodeText(std::string_view t, int aFontSize) const;

    static std::string Bold(std::string_view t);
    static std::string Italic(std::string_view t);
    static std::string Sub(std::string_view t);
    static std::string Super(std::string_view t);
    static std::string SubSuper(std::string_view aTextSub, std::string_view aTextSuper);
    static std::string SuperSub(std::string_view aTextSuper, std::string_view aTextSub);
    static std::string Right(std::string_view t);
    static std::string Center(std::string_view t);
    static std::string ColorText(std::string_view t, int r, int g, int b);
    static std::string Tab() { return "\\tab "; }
    static std::string LineBreak() { return "\\par "; }
    // Blank, middle dot U+00B7, blank.
    static std::string Point() { return " \xC2\xB7 "; }

  private:
    TLanguageType FLanguage = ltNone;
};

}  // namespace pzw
