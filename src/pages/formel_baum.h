// The tree of one formula: measured and drawn on an abstract canvas.
//
// Each node holds one operator (a keyword, or for a leaf its whole text) and at most two
// children. Measuring walks the tree and stores every node's size and font size; drawing reads
// them, so every draw follows a measure of the same tree with the same base font. The size and
// drawing rule of each operator (fractions, indices, roots, brackets, infix signs) lives in
// formel_baum.cpp. Plain code without Qt.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pages/formel_canvas.h"
#include "pages/formel_parser.h"

namespace pzw {

// The font of Greek letters and symbol-capable signs.
inline constexpr std::string_view kFormelSymbolFont = "Times New Roman";

class TFormelKnoten {
  public:
    TFormelKnoten(std::u32string_view aFormel, const TFormelTags& aTags, bool aDoDrawGreekSymbols,
                  double aSubScriptSize, double aSupScriptSize);
    ~TFormelKnoten();
    TFormelKnoten(const TFormelKnoten&) = delete;
    TFormelKnoten& operator=(const TFormelKnoten&) = delete;

    // Measures the node and its subtree at aFontSize; stores and returns (0, 0, width, height).
    TFormelExtent GetGroesse(IFormelCanvas& aCanvas, int aFontSize);
    // Draws the node with its top-left corner at (x, y); needs a GetGroesse of the same tree.
    void DrawKnoten(IFormelCanvas& aCanvas, int x, int y, bool aDrawSizeRects);

    int Width() const { return fSize.Width; }
    int Height() const { return fSize.Height; }
    int FontSize() const { return fFontSize; }
    const std::u32string& Operator() const { return fOperator; }
    std::string OperatorUtf8() const { return FormelToUtf8(fOperator); }
    const TFormelKnoten* Left() const { return fLeft.get(); }
    const TFormelKnoten* Right() const { return fRight.get(); }
    TFormelKnoten* Left() { return fLeft.get(); }
    TFormelKnoten* Right() { return fRight.get(); }
    bool GreekSymbols() const { return fGreekSymbols; }
    double SubScriptSize() const { return fSubScriptSize; }
    double SupScriptSize() const { return fSupScriptSize; }

    // The node's own text measured and drawn (Greek letters in the symbol font when asked).
    TFormelExtent OwnExtent(IFormelCanvas& aCanvas) const;
    void DrawOwnText(IFormelCanvas& aCanvas, int x, int y) const;

  private:
    TFormelParser fFormelParser;
    int fFontSize = 0;
    std::u32string fOperator;
    TFormelExtent fSize;
    std::unique_ptr<TFormelKnoten> fLeft;
    std::unique_ptr<TFormelKnoten> fRight;
    bool fGreekSymbols = false;
    double fSubScriptSize = 0.6;
    double fSupScriptSize = 0.6;
};

class TFormelBaum {
  public:
    TFormelBaum() = default;

    // Builds the tree of aFormel (UTF-8) anew; aFont is the base font, aStart the top-left
    // corner at which the root is drawn.
    void Init(std::string_view aFormel, const TFormelFont& aFont, int aStartX, int aStartY,
              bool aDoDrawGreekSymbols, double aSubScriptSize, double aSupScriptSize);
    // Sets the base font on the canvas and measures the root at its size; (0, 0) without a root.
    TFormelExtent GetGroesse(IFormelCanvas& aCanvas);
    // Draws the root at the start point with aFont. Disabled: first in aHighlight one pixel
    // right and down, then in aShadow at the start point (engraved look).
    void DrawBaum(IFormelCanvas& aCanvas, const TFormelFont& aFont, bool aDrawSizeRects, bool aEnabled,
                  TFormelColor aHighlight = 0xFFFFFF, TFormelColor aShadow = 0xA0A0A0);

    const TFormelKnoten* Wurzel() const { return fWurzel.get(); }
    TFormelKnoten* Wurzel() { return fWurzel.get(); }

  private:
    std::unique_ptr<TFormelKnoten> fWurzel;
    TFormelTags fTags;
    TFormelFont fFont;
    int fStartX = 0;
    int fStartY = 0;
};

// ---- placement in a label (the formula label's rules, kept free of Qt) ----

enum class TFormelAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TFormelVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };

struct TFormelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TFormelPoint&, const TFormelPoint&) = default;
};

// Where a formula of size aWidth x aHeight starts in a label of aLabelWidth x aLabelHeight.
TFormelPoint FormelStartPoint(TFormelAlignment aAlignment, TFormelVerticalAlignment aVertical,
                              int aLabelWidth, int aLabelHeight, int aWidth, int aHeight);

// The font size that fits a formula of aWidth x aHeight (measured at aFontSize) into the label
// keeping its proportions; aFontSize when it would grow by less than 10 % and shrink by less
// than 2 pixels.
int FitFormelFontSize(int aWidth, int aHeight, int aLabelWidth, int aLabelHeight, int aFontSize);

}  // namespace pzw
