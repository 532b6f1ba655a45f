// The result text of the result pages: one item per line (a comparison of shear force and
// resistance, a rail type, a note), each with its colour, font styles and size, written in a
// small markup: "_" starts a subscript and "^" a superscript, each running up to the next
// underscore, caret, blank, "²", closing parenthesis, colon or line break; "<=", ">=" and "*"
// print as ≤, ≥ and ·. The list turns itself into one RTF document (pages/rtf_builder.h).
// Plain code without Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist_types.h"

namespace pzw {

class TRtfBuilder;

// Colours the result texts use (0x00BBGGRR; the window text colour is a system colour).
inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clRed{0x0000FF};
inline constexpr TColor clMaroon{0x000080};
inline constexpr TColor clWindowText{static_cast<std::int32_t>(0xFF000008u)};

// Font styles of an item; strike-out is kept but not printed.
struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};
inline constexpr TFontStyles fsNone{};
inline constexpr TFontStyles fsBold{true, false, false, false};

class TErgebnisRTFItem {
  public:
    TErgebnisRTFItem(std::string aText, TColor aColor, TFontStyles aStyles, int aSize)
        : FString(std::move(aText)), FColor(aColor), FStyles(aStyles), FSize(aSize) {}

    const std::string& Text() const { return FString; }
    TColor Color() const { return FColor; }
    TFontStyles Styles() const { return FStyles; }
    int Size() const { return FSize; }

    // Appends the item as one line to the document aRTF has open. Only red prints red.
    void AsRTF(TRtfBuilder& aRTF) const;

  private:
    std::string FString;
    TColor FColor;
    TFontStyles FStyles;
    int FSize;
};

class TErgebnisRTFItemList {
  public:
    void AddItem(std::string s, TColor c, TFontStyles ff, int size) {
        fItems.push_back(std::make_unique<TErgebnisRTFItem>(std::move(s), c, ff, size));
    }
    std::size_t Count() const { return fItems.size(); }
    const TErgebnisRTFItem& operator[](std::size_t aIndex) const { return *fItems[aIndex]; }
    // The whole list as one RTF document (colour 1 black, colour 2 red), two line breaks after
    // the last item.
    std::string GetRTF() const;

  private:
    std::vector<std::unique_ptr<TErgebnisRTFItem>> fItems;
};

// The signs "<=", ">=", "*" as ≤, ≥, ·; a "." or "," between two digits becomes the decimal
// separator of the program's number format.
std::string NormalizeResultText(std::string_view aText);

// The 1-based position of the first byte of aText in aBytes (a character class: single bytes,
// and the two-byte "²" when aWithSuperscriptTwo), or the length plus 1 when none.
std::size_t FindFirstMatch(std::string_view aText, std::string_view aBytes, bool aWithSuperscriptTwo = false);

}  // namespace pzw
