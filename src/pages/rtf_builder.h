// Writes a rich-text document (RTF) through a fluent interface: every text operation appends to
// the document and returns the builder, so calls chain; ToString closes the document and returns
// it. The builder keeps a font table (Arial as font 0, Times New Roman as font 1) and a colour
// table, counts the groups still open, escapes text and converts lengths to twips.
//
// For each text operation there is a function of the same name with a leading underscore that
// returns the RTF without appending it (_Bold), and for the styles a _Block form that opens a
// group with the style and leaves it open until EndBlock (Bold_Block).
//
// Text is UTF-8; a character outside ASCII is written as its UTF-16 code units ("\uc1\u233?"),
// a "\r\n" in the text as a line break. Backslashes and braces in text are not escaped, so a
// caller may hand in RTF words of its own. Plain code without Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist_types.h"

namespace pzw {

enum TRtfUnderline : std::uint8_t {
    ulNormal,
    ulDot,
    ulDash,
    ulDotDash,
    ulDotDotDash,
    ulDouble,
    ulThick,
    ulWord,
    ulWave
};
enum TRtfJustify : std::uint8_t { juLeft, juRight, juFull, juCenter };
enum TRtfTabstopAlign : std::uint8_t { taLeft, taRight, taCenter };
enum TRtfTabstopLeader : std::uint8_t { tlNone, tlDot, tlHyphen, tlUnderline, tlThickLine, tlEqualSign };

class TRtfBuilder;

// Paragraph formatting words appended to the builder's document. The words end without a
// blank: the next text must begin with a brace, a blank or a line break.
class TRtfParagraph {
  public:
    explicit TRtfParagraph(TRtfBuilder& aParent) : fParent(aParent) {}
    TRtfBuilder& Parent() const { return fParent; }

    TRtfParagraph& LeftIndent(unsigned aTwips);
    TRtfParagraph& RightIndent(unsigned aTwips);
    TRtfParagraph& FirstLineIndent(int aTwips);
    TRtfParagraph& SpaceBefore(unsigned aTwips);
    TRtfParagraph& SpaceAfter(unsigned aTwips);
    TRtfParagraph& LineSpacing(int aTwips);
    TRtfParagraph& Justify(TRtfJustify aJustify);
    TRtfParagraph& TabStop(unsigned aTwips, TRtfTabstopAlign aAlign = taLeft,
                           TRtfTabstopLeader aLeader = tlNone);
    TRtfParagraph& InternalNewLine();

  private:
    TRtfBuilder& fParent;
};

class TRtfBuilder {
  public:
    TRtfBuilder();
    virtual ~TRtfBuilder();
    TRtfBuilder(const TRtfBuilder&) = delete;
    TRtfBuilder& operator=(const TRtfBuilder&) = delete;

    // ---- overridable ----
    // Half-points by which sub- and superscripts are lowered and raised.
    virtual int SubscriptOffset() const { return 6; }
    virtual int SuperscriptOffset() const { return 6; }
    virtual int SerifFontIndex() const { return 1; }
    // The RTF of a hyperlink's visible text.
    virtual std::string LinkText(std::string_view aText) const { return _Underline(aText, ulNormal); }
    // A new document with the default font table and no colours of its own.
    virtual void New();
    // The same with a colour table: index 1 is the first of aColors, index 0 the default colour.
    virtual void New(const std::vector<TColor>& aColors);

    // The document, closed first: an open paragraph is ended and every open group closed.
    std::string ToString();

    // ---- text ----
    TRtfBuilder& S(std::string_view aText) { return Append(Escaped(aText)); }
    TRtfBuilder& D(long long aDecimal) { return Append(std::to_string(aDecimal)); }
    // The number with aDecimalPlaces decimals in the program's number format.
    TRtfBuilder& F(double aFloat, int aDecimalPlaces) { return Append(_F(aFloat, aDecimalPlaces)); }
    TRtfBuilder& SpaceBefore(std::string_view aText) { return Append(" " + Escaped(aText)); }
    TRtfBuilder& SpaceAfter(std::string_view aText) { return Append(Escaped(aText) + " "); }
    TRtfBuilder& Bold(std::string_view aText) { return Append(_Bold(aText)); }
    TRtfBuilder& Italic(std::string_view aText) { return Append(_Italic(aText)); }
    TRtfBuilder& Underline(std::string_view aText, TRtfUnderline aUnderline = ulNormal) {
        return Append(_Underline(aText, aUnderline));
    }
    TRtfBuilder& Strike(std::string_view aText, bool aDoubleLine = false) {
        return Append(_Strike(aText, aDoubleLine));
    }
    TRtfBuilder& Caps(std::string_view aText) { return Append(_Caps(aText)); }
    TRtfBuilder& SmallCaps(std::string_view aText) { return Append(_SmallCaps(aText)); }
    TRtfBuilder& Sub(std::string_view aText) { return Append(_Sub(aText)); }
    TRtfBuilder& Sup(std::string_view aText) { return Append(_Sup(aText)); }
    TRtfBuilder& Font(std::string_view aText, int aFontIndex) { return Append(_Font(aText, aFontIndex)); }
    TRtfBuilder& Serif(std::string_view aText) { return Append(_Serif(aText)); }
    TRtfBuilder& FontSize(std::string_view aText, double aFontSizeInPoints) {
        return Append(_FontSize(aText, aFontSizeInPoints));
    }
    TRtfBuilder& FontColor(std::string_view aText, int aColorIndex) {
        return Append(_FontColor(aText, aColorIndex));
    }
    TRtfBuilder& BackgroundColor(std::string_view aText, int aColorIndex) {
        return Append(_BackgroundColor(aText, aColorIndex));
    }
    TRtfBuilder& Highlight(std::string_view aText, int aColorIndex) {
        return Append(_Highlight(aText, aColorIndex));
    }
    TRtfBuilder& Justify(std::string_view aText, TRtfJustify aJustify) {
        return Append(_Justify(aText, aJustify));
    }
    TRtfBuilder& Link(std::string_view aText, std::string_view aUrl) { return Append(_Link(aText, aUrl)); }
    TRtfBuilder& Tab() { return Append(_Tab()); }
    TRtfBuilder& NewLine() { return Append(_NewLine()); }
    // aContent in braces, not escaped.
    TRtfBuilder& Block(std::string_view aContent) { return Append(_Block(aContent)); }

    std::string _S(std::string_view aText) const { return Escaped(aText); }
    std::string _D(long long aDecimal) const { return std::to_string(aDecimal); }
    std::string _F(double aFloat, int aDecimalPlaces) const;
    std::string _Bold(std::string_view aText) const { return Group(BoldWord(), aText); }
    std::string _Italic(std::string_view aText) const { return Group(ItalicWord(), aText); }
    std::string _Underline(std::string_view aText, TRtfUnderline aUnderline = ulNormal) const {
        return Group(UnderlineWord(aUnderline), aText);
    }
    std::string _Strike(std::string_view aText, bool aDoubleLine = false) const {
        return Group(StrikeWord(aDoubleLine), aText);
    }
    std::string _Caps(std::string_view aText) const { return Group("\\caps ", aText); }
    std::string _SmallCaps(std::string_view aText) const { return Group("\\scaps ", aText); }
    std::string _Sub(std::string_view aText) const { return Group(SubWord(), aText); }
    std::string _Sup(std::string_view aText) const { return Group(SupWord(), aText); }
    std::string _Font(std::string_view aText, int aFontIndex) const {
        return Group(FontWord(aFontIndex), aText);
    }
    std::string _Serif(std::string_view aText) const { return _Font(aText, SerifFontIndex()); }
    std::string _FontSize(std::string_view aText, double aFontSizeInPoints) const {
        return Group(FontSizeWord(aFontSizeInPoints), aText);
    }
    std::string _FontColor(std::string_view aText, int aColorIndex) const {
        return Group(IndexWord("\\cf", aColorIndex), aText);
    }
    std::string _BackgroundColor(std::string_view aText, int aColorIndex) const {
        return Group(IndexWord("\\cb", aColorIndex), aText);
    }
    std::string _Highlight(std::string_view aText, int aColorIndex) const {
        return Group(IndexWord("\\highlight", aColorIndex), aText);
    }
    std::string _Justify(std::string_view aText, TRtfJustify aJustify) const;
    std::string _Link(std::string_view aText, std::string_view aUrl) const;
    std::string _Tab() const { return "\\tab "; }
    std::string _NewLine() const { return "\\line\r\n"; }
    std::string _Block(std::string_view aContent) const { return "{" + std::string(aContent) + "}"; }

    // ---- groups left open until EndBlock ----
    TRtfBuilder& StartBlock(std::string_view aContent);
    TRtfBuilder& EndBlock();
    TRtfBuilder& Bold_Block() { return StartBlock(BoldWord()); }
    TRtfBuilder& Italic_Block() { return StartBlock(ItalicWord()); }
    TRtfBuilder& Underline_Block(TRtfUnderline aUnderline = ulNormal) {
        return StartBlock(UnderlineWord(aUnderline));
    }
    TRtfBuilder& Strike_Block(bool aDoubleLine = false) { return StartBlock(StrikeWord(aDoubleLine)); }
    TRtfBuilder& Caps_Block() { return StartBlock("\\caps "); }
    TRtfBuilder& SmallCaps_Block() { return StartBlock("\\scaps "); }
    TRtfBuilder& Sub_Block() { return StartBlock(SubWord()); }
    TRtfBuilder& Sup_Block() { return StartBlock(SupWord()); }
    TRtfBuilder& Font_Block(int aFontIndex) { return StartBlock(FontWord(aFontIndex)); }
    TRtfBuilder& Serif_Block() { return Font_Block(SerifFontIndex()); }
    TRtfBuilder& FontSize_Block(double aFontSizeInPoints) {
        return StartBlock(FontSizeWord(aFontSizeInPoints));
    }
    TRtfBuilder& FontColor_Block(int aColorIndex) { return StartBlock(IndexWord("\\cf", aColorIndex)); }
    TRtfBuilder& BackgroundColor_Block(int aColorIndex) { return StartBlock(IndexWord("\\cb", aColorIndex)); }
    TRtfBuilder& Highlight_Block(int aColorIndex) {
        return StartBlock(IndexWord("\\highlight", aColorIndex));
    }
    TRtfBuilder& Justify_Block(TRtfJustify aJustify);

    // ---- paragraphs ----
    // Ends an open paragraph and opens a new one ("\pard" first when aReset).
    TRtfParagraph& StartParagraph(bool aReset = true);
    // Ends an open paragraph; nothing when none is open.
    TRtfBuilder& EndParagraph();
    TRtfBuilder& InternalNewLine() { return Append("\r\n"); }
    TRtfParagraph& Paragraph() { return *fParagraph; }

    // ---- unit conversions: the nearest integer, halves to even ----
    static int MmToTwips(double aMmValue);
    static int InchToTwips(double aInchValue);
    static int PointsToTwips(double aPointsValue);
    static int LineSpacingToTwips(double aLineSpacing);

    // The text escaped for RTF.
    static std::string Escaped(std::string_view aText);
    // The word of an alignment ("\ql", no blank).
    static std::string JustifyWord(TRtfJustify aJustify);
    // Appends raw RTF (for the paragraph formatter).
    TRtfBuilder& Append(std::string_view aRtf) {
        fBuffer.append(aRtf);
        return *this;
    }
    int OpenBlocks() const { return fOpenBlocks; }

  private:
    static std::string Group(std::string_view aWord, std::string_view aText) {
        return "{" + std::string(aWord) + Escaped(aText) + "}";
    }
    static std::string BoldWord() { return "\\b "; }
    static std::string ItalicWord() { return "\\i "; }
    static std::string UnderlineWord(TRtfUnderline aUnderline);
    static std::string StrikeWord(bool aDoubleLine) { return aDoubleLine ? "\\strikedl " : "\\strike "; }
    std::string SubWord() const { return "\\sub\\dn" + std::to_string(SubscriptOffset()) + " "; }
    std::string SupWord() const { return "\\super\\up" + std::to_string(SuperscriptOffset()) + " "; }
    static std::string FontWord(int aFontIndex) { return "\\f" + std::to_string(aFontIndex) + " "; }
    static std::string FontSizeWord(double aFontSizeInPoints);
    static std::string IndexWord(std::string_view aWord, int aIndex) {
        return std::string(aWord) + std::to_string(aIndex) + " ";
    }
    void WriteHeader(const std::vector<TColor>& aColors);
    std::string FontEntry(std::string_view aName, int aFamily, std::string_view aCharset);
    static std::string ColorEntry(TColor aColor);

    std::string fBuffer;
    std::unique_ptr<TRtfParagraph> fParagraph;
    bool fRtfClosed = false;
    bool fParagraphOpen = false;
    int fOpenBlocks = 0;
    int fCurrentFontIndex = 0;
};

}  // namespace pzw
