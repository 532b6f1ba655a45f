// The formula markup of the symbol labels beside the editors, and its parser.
//
// A formula is one of:
//   - plain text without braces, shown as it is ("h", "ρ");
//   - "{" left "}" operator "{" right "}": a node with two operands ("{v}_{Ed}");
//   - keyword "{" operand "}": a prefix node ("sqrt{x}"); the keyword is one of the operator
//     keywords, looked up without regard to letter case;
//   - anything else, shown as plain text.
// Operands are formulas themselves; braces nest. A node has one operator and at most two
// operands, so three terms need explicit grouping: "{{g}_{d}}+{{q}_{d}}".
//
// The parser splits one level: the operator and the texts of the two operands. Markup that
// does not fit is never an error; it ends up shown as text. Plain code without Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pzw {

// The operator keywords, in their fixed order.
class TFormelTags {
  public:
    TFormelTags();
    // True when aText is a keyword, compared without regard to ASCII letter case.
    bool Contains(std::u32string_view aText) const;
    const std::vector<std::u32string>& Items() const { return FItems; }

  private:
    std::vector<std::u32string> FItems;
};

// One level of the markup: what a node is made of.
struct TFormelParser {
    int fBracesOpened = 0;
    // 1-based index of the character being read.
    std::size_t fPosition = 0;
    std::u32string fFormel;
    const TFormelTags* fTags = nullptr;
    std::u32string fLeft;
    std::u32string fRight;
    std::u32string fOperator;
    // Text read before the first brace (a prefix keyword).
    std::u32string fTemp;

    void Start(std::u32string_view aFormel, const TFormelTags& aTags);
    bool isLeftChildValid() const { return !fLeft.empty(); }
    bool isRightChildValid() const { return !fRight.empty(); }
};

// UTF-8 and the code points the markup is read in.
std::u32string FormelFromUtf8(std::string_view aText);
std::string FormelToUtf8(std::u32string_view aText);

// The Greek letters that are drawn in the symbol font, and whether a text holds one.
bool IsGreekLetter(char32_t c);
bool ContainsGreek(std::u32string_view aText);

}  // namespace pzw
