/*
 * Turns a formula text into a binary tree of operators and operands, measures it and draws it on a
 * canvas. Each node's parser splits its text, and the child nodes are built from the two parts.
 * TFormelBaum::GetGroesse then walks the tree from the leaves up and stores a font size and an
 * extent in every node it reaches; DrawBaum walks it from the root down and places the signs and
 * children from those stored values, so measuring has to come before drawing. Measuring and
 * drawing look up the same layout rule per operator, and a spacing changed in one usually needs
 * its counterpart changed in the other. The two functions at the end place a measured formula in a
 * label and fit its font size.
 */
#include "pages/formel_baum.h"

#include <algorithm>
#include <cmath>

namespace pzw {

namespace {

// Cuts toward zero, so 8.4 gives 8 and -2.7 gives -2. Scaled font sizes and offsets go through
// this, which keeps them at or below the exact value.
int Trunc(double aValue) {
    return static_cast<int>(std::trunc(aValue));
}

// Rounds to the nearest integer, halves to even.
int Round(double aValue) {
    // nearbyint follows the current floating-point rounding mode; halves go to even under the
    // default mode: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(aValue));
}

// The layout rule of each operator. The names are those of the measuring and drawing steps.
enum class TRule {
    // Text that is no known operator, such as an operand at a leaf; it is measured and drawn as
    // plain text.
    None,
    RundeKlammer_Auf,
    EckigeKlamme_Auf,
    Min_,
    Max_,
    Vorzeichen_PlusMinus,
    Vorzeichen_Plus,
    Vorzeichen_Minus,
    Plus,
    Minus,
    Istgleich,
    KleinerAls,
    KleinerGleich,
    GroesserAls,
    GroesserGleich,
    Ungleich,
    Semikolon,
    Komma,
    Mal,
    MalPunkt,
    Tiefgestellt,
    Hochgestellt,
    Bruchstrich,
    Betrag,
    Summe,
    Wurzel,
    nWurzel,
    Parallel,
    Slash,
    Senkrecht,
    Add,
    Binom
};

// The rule of an operator, compared exactly (letter case counts); "+" and "-" are signs when
// the node has no right child.
TRule RuleOf(const std::u32string& op, bool aHasRight) {
    struct TEntry {
        std::u32string_view Op;
        TRule Rule;
    };
    static constexpr TEntry kRules[] = {
        {U"(", TRule::RundeKlammer_Auf},
        {U"[", TRule::EckigeKlamme_Auf},
        {U"Min(", TRule::Min_},
        {U"Max(", TRule::Max_},
        {U"+-", TRule::Vorzeichen_PlusMinus},
        {U"-+", TRule::Vorzeichen_PlusMinus},
        {U"=", TRule::Istgleich},
        {U"<", TRule::KleinerAls},
        {U"<=", TRule::KleinerGleich},
        {U">", TRule::GroesserAls},
        {U">=", TRule::GroesserGleich},
        {U"<>", TRule::Ungleich},
        {U";", TRule::Semikolon},
        {U",", TRule::Komma},
        {U"*", TRule::Mal},
        {U".", TRule::MalPunkt},
        {U"_", TRule::Tiefgestellt},
        {U"^", TRule::Hochgestellt},
        {U"over", TRule::Bruchstrich},
        {U"abs", TRule::Betrag},
        {U"sum", TRule::Summe},
        {U"sqrt", TRule::Wurzel},
        {U"nroot", TRule::nWurzel},
        {U"parallel", TRule::Parallel},
        {U"slash", TRule::Slash},
        {U"/", TRule::Slash},
        {U"ortho", TRule::Senkrecht},
        {U"add", TRule::Add},
        {U"binom", TRule::Binom},
    };
    // Both signs are settled before the table because their rule depends on the right child: with
    // two operands they are infix, with one they are a sign in front of it.
    if (op == U"+") return aHasRight ? TRule::Plus : TRule::Vorzeichen_Plus;
    if (op == U"-") return aHasRight ? TRule::Minus : TRule::Vorzeichen_Minus;
    for (const TEntry& e : kRules)
        if (e.Op == op) return e.Rule;
    // Not an error: the caller then treats the operator text as the node's content.
    return TRule::None;
}

// Rules of one operand (prefix forms); all others need both.
bool IsPrefixRule(TRule aRule) {
    switch (aRule) {
        case TRule::RundeKlammer_Auf:
        case TRule::EckigeKlamme_Auf:
        case TRule::Min_:
        case TRule::Max_:
        case TRule::Vorzeichen_PlusMinus:
        case TRule::Vorzeichen_Plus:
        case TRule::Vorzeichen_Minus:
        case TRule::Betrag:
        case TRule::Summe:
        case TRule::Wurzel:
            return true;
        default:
            return false;
    }
}

// Guards the measuring and drawing steps, which dereference the left child, and for the rules of
// two operands the right one, without a check of their own. A right child of a prefix rule is not
// required and is not read by that rule.
bool HasChildrenFor(TRule aRule, const TFormelKnoten& aNode) {
    if (aRule == TRule::None || !aNode.Left()) return false;
    return IsPrefixRule(aRule) || aNode.Right();
}

// The sign written by an infix operator, the bare keyword whose height centres it, and
// whether it is written in the symbol font when Greek symbols are on.
struct TInfixSign {
    // Includes the blanks around the sign, so the measured width and the position of the right
    // operand take them in alike.
    std::u32string Sym;
    // For ">=" the sign is " ≥ " while this stays ">=".
    std::u32string Op;
    bool SymbolCapable = false;
};

// These rules share one layout, left operand, sign, right operand, and are handled before the
// switches in Measure and Draw. Parallel and Senkrecht use the same layout but place the sign at
// another height, so they are not listed here.
bool IsInfixRule(TRule aRule) {
    switch (aRule) {
        case TRule::Plus:
        case TRule::Minus:
        case TRule::Istgleich:
        case TRule::KleinerAls:
        case TRule::KleinerGleich:
        case TRule::GroesserAls:
        case TRule::GroesserGleich:
        case TRule::Ungleich:
        case TRule::Semikolon:
        case TRule::Komma:
        case TRule::Mal:
        case TRule::MalPunkt:
        case TRule::Slash:
            return true;
        default:
            return false;
    }
}

TInfixSign InfixSign(TRule aRule, const std::u32string& op) {
    switch (aRule) {
        case TRule::GroesserGleich:
            return {U" \u2265 ", op, false};
        case TRule::KleinerGleich:
            return {U" \u2264 ", op, false};
        case TRule::MalPunkt:
            return {U" \u00B7 ", op, false};
        case TRule::Komma:
        case TRule::Semikolon:
            // Separators stand close to the left operand and get a blank after them alone, as in
            // "a; b".
            return {op + U" ", op, true};
        case TRule::Plus:
        case TRule::Minus:
        case TRule::KleinerAls:
        case TRule::GroesserAls:
            return {U" " + op + U" ", op, false};
        default:  // "*", "=", "<>", "slash", "/"
            return {U" " + op + U" ", op, true};
    }
}

// The default serves "+-" and "-+" alike, both written as ±.
std::u32string SignOf(TRule aRule) {
    switch (aRule) {
        case TRule::Vorzeichen_Plus:
            return U"+";
        case TRule::Vorzeichen_Minus:
            return U"-";
        default:
            return U"\u00B1";
    }
}

// An empty operator gives an empty text, since substr at position 0 is allowed on an empty string.
std::u32string FirstCharacter(const TFormelKnoten& aNode) {
    return aNode.Operator().substr(0, 1);
}

// aNode is a node of operator aOp whose left child the rules read.
bool IsNodeWithLeft(const TFormelKnoten* aNode, std::u32string_view aOp) {
    // Accepts null. A true result is what lets the callers read Left()->Height() without a further
    // check.
    return aNode && aNode->Operator() == aOp && aNode->Left();
}

// A superscript node as the base of a subscript: both its children are read.
bool IsSuperscriptNode(const TFormelKnoten& aNode) {
    return aNode.Operator() == U"^" && aNode.Left() && aNode.Right();
}

// Takes the colour from the canvas, so Greek letters follow the colour of the text around them,
// including the two passes of a disabled formula. The fields not set here keep the defaults of
// TFormelFont.
TFormelFont SymbolFont(const IFormelCanvas& aCanvas, int aSize) {
    TFormelFont f;
    f.Name = std::string(kFormelSymbolFont);
    f.Size = aSize;
    f.Color = aCanvas.Font().Color;
    return f;
}

// ---- measuring ----------------------------------------------------------------------------

// One measuring step of a node whose rule and children are known. The children are measured
// first; the node's own signs are measured afterwards in the node's font size.
class TFormelSize {
  public:
    TFormelSize(IFormelCanvas& aCanvas, TFormelKnoten& aNode, int aFontSize)
        : fCanvas(aCanvas), fNode(aNode), fFontSize(aFontSize), fOperator(aNode.Operator()) {}

    // Requires HasChildrenFor to be true, as the left child is dereferenced at once. The extent is
    // returned and not stored; GetGroesse of the node does that. In each case the children are
    // measured before their Width and Height are read, because those hold the result of the last
    // measuring.
    TFormelExtent Measure(TRule aRule) {
        TFormelKnoten& L = *fNode.Left();
        if (IsInfixRule(aRule)) return Infix(InfixSign(aRule, fOperator).Sym);
        switch (aRule) {
            case TRule::RundeKlammer_Auf:
                Child(L, fFontSize);
                return {TW(U"(") + TW(U")") + L.Width(), L.Height()};
            case TRule::EckigeKlamme_Auf:
                Child(L, fFontSize);
                // The halving is done in integers first, to match the two margins that Brackets
                // leaves: size 11 gives 5 on each side, so 10 and not 11.
                return {(fFontSize / 2) * 2 + L.Width(), L.Height()};
            case TRule::Min_:
            case TRule::Max_:
                Child(L, fFontSize);
                // The operator text already ends in the opening parenthesis, so just the closing
                // one is added.
                return {TW(fOperator) + TW(U")") + L.Width(), L.Height()};
            case TRule::Vorzeichen_PlusMinus:
            case TRule::Vorzeichen_Plus:
            case TRule::Vorzeichen_Minus:
                Child(L, fFontSize);
                return {TW(SignOf(aRule)) + L.Width(), L.Height()};
            case TRule::Parallel:
                return Infix(U"\u2225");
            case TRule::Senkrecht:
                return Infix(U"\u22A5");
            case TRule::Tiefgestellt:
                return Tiefgestellt();
            case TRule::Hochgestellt: {
                TFormelKnoten& R = *fNode.Right();
                Child(L, fFontSize);
                // The exponent is measured at a reduced size: 12 with a factor of 0.7 gives 8. It
                // adds 40 per cent of its height: a base 20 high with an exponent 12 high gives 20
                // + 4 = 24.
                Child(R, Trunc(fFontSize * fNode.SupScriptSize()));
                return {L.Width() + R.Width(), L.Height() + Trunc(0.4 * R.Height())};
            }
            case TRule::Bruchstrich: {
                TFormelKnoten& R = *fNode.Right();
                Child(L, fFontSize);
                Child(R, fFontSize);
                return {std::max(L.Width(), R.Width()), L.Height() + R.Height()};
            }
            case TRule::Betrag:
                Child(L, fFontSize);
                // Leaves a little room beyond the operand, a tenth of the text height of its
                // operator: 20 gives 2 more.
                return {2 * TW(U"|") + L.Width(), L.Height() + TH(L.Operator()) / 10};
            case TRule::Summe: {
                Child(L, fFontSize);
                // The sigma is half as large again as the node's font, 10 becoming 15. The operand
                // is measured before this, since Child would set the size back. The larger size
                // stays on the canvas afterwards; a parent sets its own again in its Child.
                fCanvas.SetFontSize(Trunc(fFontSize * 1.5));
                const TFormelExtent sigma = fCanvas.TextExtent(U"\u03A3");
                return {sigma.Width + L.Width(), std::max(L.Height(), sigma.Height)};
            }
            case TRule::Wurzel:
                Child(L, fFontSize);
                // The same parts as in Wurzel: a fifth of the operand's width for the hook, a
                // third of its first character as a gap, then the operand. An operand of 60 by 20
                // with a first character 9 wide gives 3 + 12 + 60 = 75 by 20 + 2 = 22.
                return {TW(FirstCharacter(L)) / 3 + Trunc(0.2 * L.Width()) + L.Width(),
                        L.Height() + Round(0.1 * L.Height())};
            case TRule::nWurzel: {
                TFormelKnoten& I = L;
                TFormelKnoten& R = *fNode.Right();
                // The index is set at two thirds of the size, 12 becoming 8; the radicand keeps
                // the full size.
                Child(I, Trunc(fFontSize * 2.0 / 3.0));
                Child(R, fFontSize);
                int h = I.Height() + R.Height();
                // With a fraction as index the radicand is drawn lower by the height of the
                // index's numerator, and this reserves the room for it.
                if (IsNodeWithLeft(&I, U"over")) h += I.Left()->Height();
                return {Round(0.1 * R.Width()) + R.Width() + I.Width(), h};
            }
            case TRule::Add: {
                TFormelKnoten& R = *fNode.Right();
                Child(L, fFontSize);
                Child(R, fFontSize);
                // The two operands stand side by side with no sign between them.
                return {L.Width() + R.Width(), std::max(L.Height(), R.Height())};
            }
            case TRule::Binom: {
                TFormelKnoten& R = *fNode.Right();
                // Both operands shrink to two thirds and are stacked, without a bar and without
                // parentheses of their own.
                Child(L, Trunc(fFontSize * 2.0 / 3.0));
                Child(R, Trunc(fFontSize * 2.0 / 3.0));
                return {std::max(L.Width(), R.Width()), L.Height() + R.Height()};
            }
            default:
                return fNode.OwnExtent(fCanvas);
        }
    }

  private:
    // Measuring a child leaves the child's font size on the canvas. Setting the node's size again
    // is what makes the following TW and TH calls measure the node's signs correctly; without it
    // the signs beside a subscript would be measured in the small size.
    void Child(TFormelKnoten& aChild, int aFontSize) {
        aChild.GetGroesse(fCanvas, aFontSize);
        fCanvas.SetFontSize(fFontSize);
    }
    int TW(std::u32string_view aText) { return fCanvas.TextWidth(aText); }
    int TH(std::u32string_view aText) { return fCanvas.TextHeight(aText); }

    TFormelExtent Infix(std::u32string_view aSym) {
        TFormelKnoten& L = *fNode.Left();
        TFormelKnoten& R = *fNode.Right();
        Child(L, fFontSize);
        Child(R, fFontSize);
        return {TW(aSym) + L.Width() + R.Width(), std::max(L.Height(), R.Height())};
    }

    TFormelExtent Tiefgestellt() {
        TFormelKnoten& L = *fNode.Left();
        TFormelKnoten& R = *fNode.Right();
        Child(L, fFontSize);
        Child(R, Trunc(fFontSize * fNode.SubScriptSize()));
        // The index goes below the exponent instead of behind it, so the wider of the two counts.
        // Base 10, exponent 4 and index 6 give a width of 16; with an index of 3 the width stays
        // 14. The height does not grow, because the index is drawn up from the bottom edge of the
        // base node.
        if (IsSuperscriptNode(L)) {
            const int w = L.Right()->Width() < R.Width() ? L.Left()->Width() + R.Width() : L.Width();
            return {w, L.Height()};
        }
        return {L.Width() + R.Width(), L.Height() + Trunc(0.4 * R.Height())};
    }

    IFormelCanvas& fCanvas;
    TFormelKnoten& fNode;
    int fFontSize;
    std::u32string fOperator;
};

// ---- drawing ------------------------------------------------------------------------------

// One drawing step of a node at (X, Y). Children draw themselves with their own stored font
// size; the node's own signs are written in its font size.
class TFormelDraw {
  public:
    TFormelDraw(IFormelCanvas& aCanvas, TFormelKnoten& aNode, int x, int y, bool aDrawBorder)
        : fCanvas(aCanvas),
          fNode(aNode),
          X(x),
          Y(y),
          fDrawBorder(aDrawBorder),
          fOperator(aNode.Operator()),
          fFontSize(aNode.FontSize()),
          fGreekSymbols(aNode.GreekSymbols()) {}

    // Needs the same children as Measure and, beyond that, the extents of a finished measuring,
    // since each position is worked out from the stored Width and Height. X and Y are the top left
    // corner of the node.
    void Draw(TRule aRule) {
        TFormelKnoten& L = *fNode.Left();
        if (IsInfixRule(aRule)) {
            const TInfixSign sign = InfixSign(aRule, fOperator);
            Infix(sign.Sym, sign.Op, sign.SymbolCapable, false);
            return;
        }
        switch (aRule) {
            case TRule::RundeKlammer_Auf: {
                // Beside a fraction the parentheses centre on the bar and not on half the height:
                // a numerator 20 high over a denominator 30 high, with a parenthesis 16 high,
                // gives Y + 20 - 8 = Y + 12.
                const int y = Y + MiddleOf(L) - TH(U"(") / 2;
                const int open = TW(U"(");
                Symbol(X, y, U"(");
                Child(L, X + open, Y);
                Symbol(X + open + L.Width(), y, U")");
                return;
            }
            case TRule::EckigeKlamme_Auf:
                return Brackets(L);
            case TRule::Min_:
            case TRule::Max_: {
                const int th = TH(fOperator);
                // An operand lower than the word keeps the word at the node's top; centring would
                // give a negative offset and lift it above Y.
                const int y = L.Height() < th ? Y : Y + (L.Height() - th) / 2;
                const int w = TW(fOperator);
                fCanvas.TextOut(X, y, fOperator);
                Child(L, X + w, Y);
                fCanvas.TextOut(X + w + L.Width(), y, U")");
                return;
            }
            case TRule::Vorzeichen_PlusMinus:
            case TRule::Vorzeichen_Plus:
            case TRule::Vorzeichen_Minus: {
                const std::u32string sign = SignOf(aRule);
                fCanvas.TextOut(X, Y + (L.Height() - TH(sign)) / 2, sign);
                Child(L, X + TW(sign), Y);
                return;
            }
            case TRule::Parallel:
                return Infix(U"\u2225", U"\u2225", false, true);
            case TRule::Senkrecht:
                return Infix(U"\u22A5", U"\u22A5", false, true);
            case TRule::Tiefgestellt:
                return Tiefgestellt(L, *fNode.Right());
            case TRule::Hochgestellt: {
                TFormelKnoten& R = *fNode.Right();
                // The base moves down by a fifth of the exponent's height, 12 giving 2, while the
                // exponent stays at the top edge.
                Child(L, X, Y + R.Height() / 5);
                Child(R, X + L.Width(), Y);
                return;
            }
            case TRule::Bruchstrich:
                return Bruchstrich(L, *fNode.Right());
            case TRule::Betrag: {
                const int bar = TW(U"|");
                const int y = Y + MiddleOf(L) - TH(U"|") / 2;
                Symbol(X, y, U"|");
                Child(L, X + bar, Y);
                Symbol(X + bar + L.Width(), y, U"|");
                return;
            }
            case TRule::Summe: {
                fCanvas.SetFontSize(Trunc(fFontSize * 1.5));
                const TFormelExtent sigma = fCanvas.TextExtent(U"\u03A3");
                const int t = sigma.Height;
                // The lower of sigma and operand is centred on the higher one. With a sigma 30
                // high and an operand 20 high, the sigma starts at Y and the operand at Y + 15 -
                // 10 = Y + 5. The sigma has to be written before Child, which sets the node's font
                // size back.
                Symbol(X, t < L.Height() ? Y + L.Height() / 2 - t / 2 : Y, U"\u03A3");
                Child(L, X + sigma.Width, L.Height() < t ? Y + t / 2 - L.Height() / 2 : Y);
                return;
            }
            case TRule::Wurzel:
                return Wurzel(L);
            case TRule::nWurzel:
                return nWurzel(L, *fNode.Right());
            case TRule::Add: {
                TFormelKnoten& R = *fNode.Right();
                if (R.Height() > L.Height()) {
                    // Beside a stacked pair the left operand centres on the seam between the two
                    // parts instead of on half the height: an upper part 10 high and a left
                    // operand 16 high give Y + 10 - 8 = Y + 2.
                    const int y = IsNodeWithLeft(&R, U"binom") ? Y + R.Left()->Height() - L.Height() / 2
                                                               : Y + R.Height() / 2 - L.Height() / 2;
                    Child(L, X, y);
                    Child(R, X + L.Width(), Y);
                } else {
                    Child(L, X, Y);
                    Child(R, X + L.Width(), Y + L.Height() / 2 - R.Height() / 2);
                }
                return;
            }
            case TRule::Binom:
                Child(L, X, Y);
                Child(*fNode.Right(), X, Y + L.Height());
                return;
            default:
                return;
        }
    }

  private:
    // DrawKnoten switches the canvas to the child's stored size; the node's size is set again for
    // the signs written after it, such as a closing parenthesis.
    void Child(TFormelKnoten& aChild, int x, int y) {
        aChild.DrawKnoten(fCanvas, x, y, fDrawBorder);
        fCanvas.SetFontSize(fFontSize);
    }
    int TW(std::u32string_view aText) { return fCanvas.TextWidth(aText); }
    int TH(std::u32string_view aText) { return fCanvas.TextHeight(aText); }

    // A symbol-capable sign: in the symbol font when Greek symbols are on.
    void Symbol(int x, int y, std::u32string_view aText) {
        if (!fGreekSymbols) {
            fCanvas.TextOut(x, y, aText);
            return;
        }
        // The name is copied before the change so that it can be put back. Size and colour of the
        // canvas font are left alone, which keeps an enlarged sigma enlarged.
        const std::string name = fCanvas.Font().Name;
        fCanvas.SetFontName(std::string(kFormelSymbolFont));
        fCanvas.TextOut(x, y, aText);
        fCanvas.SetFontName(name);
    }

    // The height at which a bar or bracket of a prefix node is centred: the numerator's
    // height for a fraction, else half the operand.
    static int MiddleOf(const TFormelKnoten& aOperand) {
        return IsNodeWithLeft(&aOperand, U"over") ? aOperand.Left()->Height() : aOperand.Height() / 2;
    }

    // Infix with a centred sign; aTopAtLower: the sign's top at the top of the lower operand
    // (parallel, perpendicular) instead of centred by the keyword's height.
    void Infix(std::u32string_view aSym, std::u32string_view aOp, bool aSymbolCapable, bool aTopAtLower) {
        TFormelKnoten& L = *fNode.Left();
        TFormelKnoten& R = *fNode.Right();
        // Both operands centre on the higher one: heights 20 and 40 put the left operand at Y + 10
        // and the right one at Y.
        const int m = std::max(L.Height(), R.Height());
        const int symWidth = TW(aSym);
        // For heights 20 and 40, a sign aligned with the lower operand starts at Y + 10, while one
        // centred by a keyword 16 high starts at Y + 12.
        const int symY = aTopAtLower ? Y + (m - std::min(L.Height(), R.Height())) / 2 : Y + (m - TH(aOp)) / 2;
        Child(L, X, Y + (m - L.Height()) / 2);
        if (aSymbolCapable)
            Symbol(X + L.Width(), symY, aSym);
        else
            fCanvas.TextOut(X + L.Width(), symY, aSym);
        Child(R, X + L.Width() + symWidth, Y + (m - R.Height()) / 2);
    }

    void Brackets(TFormelKnoten& L) {
        // Bracket measures from the font size: a is the length of the short arms, s the stroke
        // thickness, d the gap at the top and e the room on each side for bracket and margin. Size
        // 24 gives 10, 4, 3 and 12. The brackets are filled rectangles and not characters, so they
        // grow with the height of the operand.
        const int a = Trunc(fFontSize / 2.25);
        const int s = fFontSize / 6;
        const int d = fFontSize / 8;
        const int e = fFontSize / 2;
        const int bottom = Y + L.Height();
        fCanvas.FillBlack(X, Y + d, X + s, bottom);
        fCanvas.FillBlack(X, Y + d, X + a, Y + d + s);
        fCanvas.FillBlack(X, bottom - s, X + a, bottom);
        Child(L, X + e, Y);
        // The right edge of the node, equal to X plus the width that Measure returned; the closing
        // bracket is built leftwards from it.
        const int q = X + 2 * e + L.Width();
        fCanvas.FillBlack(q - s, Y + d, q, bottom);
        fCanvas.FillBlack(q - a, Y + d, q, Y + d + s);
        fCanvas.FillBlack(q - a, bottom - s, q, bottom);
    }

    void Tiefgestellt(TFormelKnoten& L, TFormelKnoten& R) {
        // The index starts where the exponent starts and ends level with the bottom of the base
        // node, matching the width chosen in measuring.
        if (IsSuperscriptNode(L)) {
            Child(L, X, Y);
            Child(R, X + L.Width() - L.Right()->Width(), Y + L.Height() - R.Height());
            return;
        }
        // Moves the base down slightly and lets a fifth of the index hang below it. A base 20
        // high, a factor of 0.7 and an index 10 high give t = 2 and the index at Y + 2 + 20 - 8 =
        // Y + 14, ending at Y + 24, which is the measured height 20 + 4.
        const int t = Trunc(L.Height() * fNode.SubScriptSize() / 5);
        Child(L, X, Y + t);
        Child(R, X + L.Width(), Y + t + L.Height() - Trunc(0.8 * R.Height()));
    }

    void Bar(int x1, int y, int x2) {
        fCanvas.MoveTo(x1, y);
        fCanvas.LineTo(x2, y);
    }

    void Bruchstrich(TFormelKnoten& L, TFormelKnoten& R) {
        const int pen = fCanvas.PenWidth();
        const int n = fNode.Height();
        // The bar spans the wider operand and the narrower one is centred on it: widths 100 and 60
        // put the denominator at X + 20.
        if (L.Width() > R.Width()) {
            const int shift = L.Height() < n / 2 ? n / 2 - L.Height() : 0;
            const int y = Y + shift + L.Height();
            Child(L, X, Y + shift);
            Bar(X, y, X + L.Width());
            Child(R, X + (L.Width() - R.Width()) / 2, y);
        } else if (L.Width() < R.Width()) {
            Child(L, X + (R.Width() - L.Width()) / 2, Y);
            Bar(X, Y + L.Height(), X + R.Width());
            Child(R, X, Y + L.Height() + pen);
        } else if (L.Operator() == U"over" || R.Operator() == U"over") {
            // With equal widths and a fraction inside, the outer bar is drawn a fifth longer so
            // that it stands out from an inner bar, and both operands move in by half of that:
            // width 50 gives a bar of 60 and an inset of 5.
            const int d = (L.Width() / 5) / 2;
            Child(L, X + d, Y);
            Bar(X, Y + L.Height(), X + R.Width() + L.Width() / 5);
            Child(R, X + d, Y + L.Height() + pen);
        } else {
            Child(L, X, Y);
            Bar(X, Y + L.Height(), X + R.Width());
            Child(R, X, Y + L.Height() + pen);
        }
    }

    // The pen of a radical sign for the lines drawn by aLines, then the plain pen of the width
    // before.
    template <class F>
    void WithRadicalPen(F aLines) {
        // The width has to be put back, because a fraction inside the radicand reads PenWidth for
        // the place of its denominator. The radical's own width is an integer division, so size 40
        // gives 2.
        const int before = fCanvas.PenWidth();
        fCanvas.SetGeometricPen(fFontSize / 20);
        aLines();
        fCanvas.SetPenWidth(before);
    }

    void Wurzel(TFormelKnoten& L) {
        // The hook, the gap before the operand and the gap above it. For an operand of 60 by 20
        // with a first character 9 wide they are 12, 3 and 2: the sign's foot is at Y + 10 + 10 +
        // 2 = Y + 22 and its bar runs from X + 12 to X + 75 at Y + 2, which are the measured
        // height and width.
        const int a = Trunc(0.2 * L.Width());
        const int c = TW(FirstCharacter(L)) / 3;
        const int v = Trunc(0.1 * L.Height());
        WithRadicalPen([&] {
            const int y0 = Y + Trunc(0.5 * L.Height());
            const int x1 = X + a / 3;
            const int x2 = x1 + a / 3;
            fCanvas.MoveTo(X, y0);
            fCanvas.LineTo(x1, y0);
            fCanvas.LineTo(x2, y0 + L.Height() / 2 + v);
            fCanvas.LineTo(X + a, Y + v);
            fCanvas.LineTo(X + a + L.Width() + c, Y + v);
        });
        // Drawn after the sign, when the pen has its former width again.
        Child(L, X + a + c, Y + v);
    }

    void nWurzel(TFormelKnoten& I, TFormelKnoten& R) {
        const int n = fNode.Height();
        const int w = TW(FirstCharacter(I)) / 2;
        const int c = TW(FirstCharacter(R)) / 3;
        const bool indexIsFraction = IsNodeWithLeft(&I, U"over");
        int startY = 0;
        // An index higher than the radicand starts at the top and the sign's first stroke runs
        // directly below it. Otherwise the stroke lies half the radicand's height above the bottom
        // and the index stands on it: heights 12 and 20 give n = 32, the stroke at Y + 22 and the
        // index at Y + 10.
        if (R.Height() < I.Height()) {
            Child(I, X, Y);
            startY = Y + I.Height();
        } else {
            Child(I, X, Y + n - R.Height() / 2 - I.Height());
            startY = Y + n - R.Height() / 2;
        }
        // The bar over the radicand: level with the middle of the numerator when the index is a
        // fraction, else a tenth of the radicand's height below the top.
        const int top = indexIsFraction ? Y + I.Left()->Height() / 2 : Y + Trunc(0.1 * R.Height());
        const int x1 = X + I.Width();
        const int x2 = x1 + w / 2;
        const int x3 = x2 + w / 2;
        WithRadicalPen([&] {
            fCanvas.MoveTo(X, startY);
            fCanvas.LineTo(x1, startY);
            fCanvas.LineTo(x2, Y + n);
            fCanvas.LineTo(x3, top);
            fCanvas.LineTo(x3 + R.Width() + c, top);
        });
        Child(R, x3 + c, indexIsFraction ? Y + I.Left()->Height() : Y + Trunc(0.1 * R.Height()));
    }

    IFormelCanvas& fCanvas;
    TFormelKnoten& fNode;
    const int X;
    const int Y;
    bool fDrawBorder;
    std::u32string fOperator;
    int fFontSize;
    bool fGreekSymbols;
};

}  // namespace

// ---- node ---------------------------------------------------------------------------------

TFormelKnoten::TFormelKnoten(std::u32string_view aFormel, const TFormelTags& aTags, bool aDoDrawGreekSymbols,
                             double aSubScriptSize, double aSupScriptSize)
    : fGreekSymbols(aDoDrawGreekSymbols), fSubScriptSize(aSubScriptSize), fSupScriptSize(aSupScriptSize) {
    // The parser has to run first, as the validity checks and the texts of both parts come from
    // it. Each valid part becomes a node with the same tags, Greek setting and script factors; a
    // part without valid children ends the recursion as a leaf.
    fFormelParser.Start(aFormel, aTags);
    if (fFormelParser.isLeftChildValid())
        fLeft = std::make_unique<TFormelKnoten>(fFormelParser.fLeft, aTags, aDoDrawGreekSymbols,
                                                aSubScriptSize, aSupScriptSize);
    if (fFormelParser.isRightChildValid())
        fRight = std::make_unique<TFormelKnoten>(fFormelParser.fRight, aTags, aDoDrawGreekSymbols,
                                                 aSubScriptSize, aSupScriptSize);
    fOperator = fFormelParser.fOperator;
}

TFormelKnoten::~TFormelKnoten() = default;

// Without Greek letters the text is measured in one piece. Otherwise it is taken character by
// character, since the font changes between them: the widths add up and the greatest height
// counts. Reads fFontSize for the symbol font, so GetGroesse stores that size before calling this.
TFormelExtent TFormelKnoten::OwnExtent(IFormelCanvas& aCanvas) const {
    if (!(fGreekSymbols && ContainsGreek(fOperator))) return aCanvas.TextExtent(fOperator);
    TFormelExtent result;
    for (char32_t c : fOperator) {
        const std::u32string_view one(&c, 1);
        TFormelExtent e;
        if (IsGreekLetter(c)) {
            const TFormelFont before = aCanvas.Font();
            aCanvas.SetFont(SymbolFont(aCanvas, fFontSize));
            e = aCanvas.TextExtent(one);
            aCanvas.SetFont(before);
        } else {
            e = aCanvas.TextExtent(one);
        }
        result.Width += e.Width;
        result.Height = std::max(result.Height, e.Height);
    }
    return result;
}

void TFormelKnoten::DrawOwnText(IFormelCanvas& aCanvas, int x, int y) const {
    if (fOperator.empty()) return;
    if (!(fGreekSymbols && ContainsGreek(fOperator))) {
        aCanvas.TextOut(x, y, fOperator);
        return;
    }
    for (char32_t c : fOperator) {
        const std::u32string_view one(&c, 1);
        if (IsGreekLetter(c)) {
            const TFormelFont before = aCanvas.Font();
            aCanvas.SetFont(SymbolFont(aCanvas, fFontSize));
            aCanvas.TextOut(x, y, one);
            // The advance is measured while the symbol font is still set; after restoring the
            // former font it would no longer fit the letter just drawn.
            x += aCanvas.TextWidth(one);
            aCanvas.SetFont(before);
        } else {
            aCanvas.TextOut(x, y, one);
            x += aCanvas.TextWidth(one);
        }
    }
}

// Stores the size and extent that drawing later relies on. The node's own text serves as the
// extent when it has no children or lacks an operand its rule needs; otherwise the rule's
// measuring replaces it.
TFormelExtent TFormelKnoten::GetGroesse(IFormelCanvas& aCanvas, int aFontSize) {
    fFontSize = aFontSize;
    aCanvas.SetFontSize(aFontSize);
    TFormelExtent extent = OwnExtent(aCanvas);
    if (fLeft || fRight) {
        const TRule rule = RuleOf(fOperator, fRight != nullptr);
        if (HasChildrenFor(rule, *this)) extent = TFormelSize(aCanvas, *this, aFontSize).Measure(rule);
    }
    fSize = extent;
    return fSize;
}

// Expects GetGroesse to have run on this node, since the font size and the frame come from what it
// stored. The position is the top left corner of the measured extent.
void TFormelKnoten::DrawKnoten(IFormelCanvas& aCanvas, int x, int y, bool aDrawSizeRects) {
    aCanvas.SetFontSize(fFontSize);
    if (aDrawSizeRects) aCanvas.FrameRect(x, y, x + fSize.Width, y + fSize.Height);
    const TRule rule = RuleOf(fOperator, fRight != nullptr);
    if (rule == TRule::None) {
        DrawOwnText(aCanvas, x, y);
        return;
    }
    // An operator that lacks a needed operand draws nothing here and does not reach the drawing
    // step, which would dereference a null child.
    if (HasChildrenFor(rule, *this)) TFormelDraw(aCanvas, *this, x, y, aDrawSizeRects).Draw(rule);
}

// ---- tree ---------------------------------------------------------------------------------

void TFormelBaum::Init(std::string_view aFormel, const TFormelFont& aFont, int aStartX, int aStartY,
                       bool aDoDrawGreekSymbols, double aSubScriptSize, double aSupScriptSize) {
    fFont = aFont;
    fStartX = aStartX;
    fStartY = aStartY;
    // Dropping the old tree first means that, if building the new one throws, no tree is left and
    // GetGroesse and DrawBaum simply return. A new tree has no extents yet, so GetGroesse has to
    // follow before DrawBaum.
    fWurzel.reset();
    fWurzel = std::make_unique<TFormelKnoten>(FormelFromUtf8(aFormel), fTags, aDoDrawGreekSymbols,
                                              aSubScriptSize, aSupScriptSize);
}

TFormelExtent TFormelBaum::GetGroesse(IFormelCanvas& aCanvas) {
    if (!fWurzel) return {};
    aCanvas.SetFont(fFont);
    // The root gets the size of the font given to Init; the sizes of all deeper nodes derive from
    // it.
    return fWurzel->GetGroesse(aCanvas, fFont.Size);
}

void TFormelBaum::DrawBaum(IFormelCanvas& aCanvas, const TFormelFont& aFont, bool aDrawSizeRects,
                           bool aEnabled, TFormelColor aHighlight, TFormelColor aShadow) {
    if (!fWurzel) return;
    // Each node sets its stored font size before drawing, so the size in aFont has no effect on
    // the result; its name and colour do. A new size needs Init with that font and another
    // measuring.
    aCanvas.SetFont(aFont);
    if (aEnabled) {
        fWurzel->DrawKnoten(aCanvas, fStartX, fStartY, aDrawSizeRects);
        return;
    }
    // A disabled formula is drawn twice for an engraved look: the highlight copy one unit to the
    // right and below, then the shadow copy over it. The order matters, as the second pass covers
    // the first where they overlap.
    aCanvas.SetFontColor(aHighlight);
    fWurzel->DrawKnoten(aCanvas, fStartX + 1, fStartY + 1, aDrawSizeRects);
    aCanvas.SetFontColor(aShadow);
    fWurzel->DrawKnoten(aCanvas, fStartX, fStartY, aDrawSizeRects);
}

// ---- placement in a label ------------------------------------------------------------------

TFormelPoint FormelStartPoint(TFormelAlignment aAlignment, TFormelVerticalAlignment aVertical,
                              int aLabelWidth, int aLabelHeight, int aWidth, int aHeight) {
    TFormelPoint p;
    switch (aAlignment) {
        case TFormelAlignment::taLeftJustify:
            p.x = 0;
            break;
        case TFormelAlignment::taRightJustify:
            // Keeps one unit free at the far edge: a label 200 wide and a formula 50 wide give
            // 149. A formula wider than the label gives a negative start.
            p.x = aLabelWidth - 1 - aWidth;
            break;
        case TFormelAlignment::taCenter: {
            // The middle is taken as one third plus half a third, in whole numbers: a label 200
            // wide and a formula 50 wide give 66 + 33 - 25 - 1 = 73.
            const int t = Trunc(aLabelWidth / 3.0);
            p.x = t + t / 2 - aWidth / 2 - 1;
            break;
        }
    }
    switch (aVertical) {
        case TFormelVerticalAlignment::taAlignTop:
            p.y = 0;
            break;
        case TFormelVerticalAlignment::taAlignBottom:
            p.y = aLabelHeight - 1 - aHeight;
            break;
        case TFormelVerticalAlignment::taVerticalCenter: {
            // The same thirds as for the horizontal centre, but without the extra unit: heights 60
            // and 20 give 20 + 10 - 10 = 20.
            const int u = Trunc(aLabelHeight / 3.0);
            p.y = u + u / 2 - aHeight / 2;
            break;
        }
    }
    return p;
}

int FitFormelFontSize(int aWidth, int aHeight, int aLabelWidth, int aLabelHeight, int aFontSize) {
    // An empty extent keeps the font size, which also avoids dividing by zero below.
    if (aWidth <= 0 || aHeight <= 0) return aFontSize;
    const double q = static_cast<double>(aWidth) / aHeight;
    int fh = 0;
    // Finds the height fh at which the formula fills the label with its proportions kept. A wide
    // formula is limited by the label's width first, then by its height: 200 by 50 in a label of
    // 100 by 40 has q = 4 and fh = 25.
    if (aHeight < aWidth) {
        fh = Trunc(aLabelWidth / q);
        if (fh > aLabelHeight) fh = aLabelHeight;
    } else {
        fh = aLabelHeight;
        // A high formula takes the full label height unless its width would then not fit; in that
        // case the width decides.
        if (aLabelWidth < Trunc(aLabelHeight * q)) fh = Trunc(aLabelWidth / q);
    }
    // The two thresholds keep small differences from changing the font. For a height of 50, a
    // target of 54 or 49 leaves it alone, while 56 enlarges it and 48 reduces it.
    const bool grows = static_cast<double>(fh) / aHeight >= 1.1;
    const bool shrinks = fh - aHeight <= -1.1;
    if (!grows && !shrinks) return aFontSize;
    // Multiplies before dividing, as fh / aHeight alone would be 0 whenever the formula shrinks:
    // 20 * 25 / 50 gives 10. Size 0 becomes 1, since scaling would leave it at 0.
    return aFontSize == 0 ? 1 : aFontSize * fh / aHeight;
}

}  // namespace pzw
