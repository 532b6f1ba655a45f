/*
 * Splits one level of formula markup into an operator and up to two operands, and converts between
 * UTF-8 and code points. Start drops the outer braces of an operand but copies the inner ones, so
 * an operand is itself markup that can be parsed the same way. Text that yields no operator
 * becomes the operator as a whole. The tag list decides which words may stand before the first
 * brace.
 */
#include "pages/formel_parser.h"

#include <algorithm>

#include "persist/storage_utf8.h"

namespace pzw {

namespace {

// Omicron, final sigma and capitals such as Alpha are not in this list, so IsGreekLetter returns
// false for them.
constexpr std::u32string_view kGreekLetters = U"αβγδεζηθικλμνξπρστυφχψωΓΔΘΛΞΠΣΦΨΩ";

char32_t AsciiLower(char32_t c) {
    return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
}

bool SameTextAscii(std::u32string_view a, std::u32string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char32_t x, char32_t y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool IsBrace(char32_t c) {
    return c == U'{' || c == U'}';
}

}  // namespace

TFormelTags::TFormelTags()
    : FItems{U"abs",   U"(",   U")",    U"add",  U"nroot", U"over", U"ortho", U"parallel",
             U"slash", U"sum", U"sqrt", U"to",   U"+-",    U"-+",   U"+",     U"-",
             U"[",     U"]",   U"Min(", U"Max(", U",",     U";"} {}

bool TFormelTags::Contains(std::u32string_view aText) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [&](const std::u32string& tag) { return SameTextAscii(tag, aText); });
}

// The parse is a small machine of three steps; each step reads the next character. A step
// that finds the end of the text, or a character that does not fit, ends the parse.
void TFormelParser::Start(std::u32string_view aFormel, const TFormelTags& aTags) {
    fFormel = std::u32string(aFormel);
    fTags = &aTags;
    fTemp.clear();
    fLeft.clear();
    fRight.clear();
    fOperator.clear();
    fPosition = 0;
    fBracesOpened = 0;

    // "{v}_{Ed}" runs through LeadIn, Inside (left "v"), Operator ("_") and Inside (right "Ed")
    // until the last brace stops it. "sqrt{x}" gathers "sqrt" in LeadIn and then takes "x" as the
    // left operand.
    enum class TStep { LeadIn, Inside, Operator, Stop };
    const bool beginsWithBrace = !fFormel.empty() && fFormel.front() == U'{';
    const std::size_t length = fFormel.size();
    bool leadInRead = false;  // a lead-in step found a character
    TStep step = TStep::LeadIn;
    // Every step reads one character, so the loop ends after at most `length` steps.
    while (step != TStep::Stop) {
        ++fPosition;
        if (fPosition > length) break;
        const char32_t c = fFormel[fPosition - 1];
        switch (step) {
            case TStep::LeadIn:
                leadInRead = true;
                if (!IsBrace(c)) {
                    fTemp += c;
                } else if (c == U'{') {
                    ++fBracesOpened;
                    step = TStep::Inside;
                } else {
                    step = TStep::Stop;
                }
                break;
            case TStep::Inside: {
                if (!beginsWithBrace) {
                    // Text before the first brace must be a tag: "x{y}" stops here before "y" is
                    // taken and stays one text.
                    if (!aTags.Contains(fTemp)) {
                        step = TStep::Stop;
                        break;
                    }
                    fOperator = fTemp;
                }
                // The count changes before it is tested for zero, so the brace that closes the
                // operand is dropped while nested ones are copied.
                if (c == U'{') ++fBracesOpened;
                if (c == U'}') --fBracesOpened;
                if (fPosition == length) {
                    // The last character is never taken into an operand.
                    step = TStep::Stop;
                } else if (fBracesOpened != 0) {
                    if (fOperator.empty() || !beginsWithBrace)
                        fLeft += c;
                    else
                        fRight += c;
                } else {
                    step = TStep::Operator;
                }
                break;
            }
            case TStep::Operator: {
                // This step is reached after "{}" at the earliest, so fPosition is at least 3 and
                // the index stays in range.
                const char32_t previous = fFormel[fPosition - 2];
                if (!IsBrace(c)) {
                    fOperator += c;
                } else if (c == U'{' && !IsBrace(previous)) {
                    ++fBracesOpened;
                    step = TStep::Inside;
                } else {
                    step = TStep::Stop;
                }
                break;
            }
            case TStep::Stop:
                break;
        }
    }
    // An empty formula reads no character and keeps an empty operator; "{v}" ends with its whole
    // text as the operator and "v" as the left operand.
    if (leadInRead && fOperator.empty()) fOperator = fFormel;
}

// Yields one element per code point, so parser positions count characters, not bytes; the loop
// relies on NextCodePoint moving i forward.
std::u32string FormelFromUtf8(std::string_view aText) {
    std::u32string result;
    std::size_t i = 0;
    while (i < aText.size()) result += NextCodePoint(aText, i);
    return result;
}

std::string FormelToUtf8(std::u32string_view aText) {
    std::string result;
    for (char32_t c : aText) AppendUtf8(result, c);
    return result;
}

bool IsGreekLetter(char32_t c) {
    return kGreekLetters.find(c) != std::u32string_view::npos;
}

bool ContainsGreek(std::u32string_view aText) {
    return std::any_of(aText.begin(), aText.end(), IsGreekLetter);
}

}  // namespace pzw
