#include "persist/json_parser.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <unordered_map>

#include "persist/storage_utf8.h"

namespace pzw {

EJsonParseError::EJsonParseError(const std::string& aMessage, std::size_t aOffset)
    : std::runtime_error("JSON parse error at byte " + std::to_string(aOffset) + ": " + aMessage),
      fOffset(aOffset) {}

namespace {

class TParser {
  public:
    TParser(std::string_view aText, const TJsonParseOptions& aOptions) : fText(aText), fOptions(aOptions) {}

    TJsonValue ParseDocument() {
        if (fText.starts_with("\xEF\xBB\xBF")) fPos = 3;
        if (!IsValidUtf8(fText)) Fail("the text is not valid UTF-8");
        TJsonValue value;
        ParseValue(value, 0);
        SkipWhitespace();
        if (fPos != fText.size()) Fail("unexpected text after the value");
        return value;
    }

  private:
    [[noreturn]] void Fail(const std::string& aWhat) const { throw EJsonParseError(aWhat, fPos); }

    void SkipWhitespace() {
        while (fPos < fText.size()) {
            const char c = fText[fPos];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
            ++fPos;
        }
    }

    char Peek() {
        SkipWhitespace();
        if (fPos >= fText.size()) Fail("unexpected end of text");
        return fText[fPos];
    }

    void Expect(char aChar) {
        if (Peek() != aChar) Fail(std::string("expected '") + aChar + "'");
        ++fPos;
    }

    void ParseValue(TJsonValue& aValue, std::size_t aDepth) {
        const char c = Peek();
        switch (c) {
            case '{':
                return ParseObject(aValue, aDepth + 1);
            case '[':
                return ParseArray(aValue, aDepth + 1);
            case '"':
                aValue.Kind = TJsonKind::jkString;
                return ParseString(aValue.Text);
            case 't':
                return ParseWord("true", TJsonKind::jkTrue, aValue);
            case 'f':
                return ParseWord("false", TJsonKind::jkFalse, aValue);
            case 'n':
                return ParseWord("null", TJsonKind::jkNull, aValue);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(aValue);
                Fail("unexpected character");
        }
    }

    void ParseWord(std::string_view aWord, TJsonKind aKind, TJsonValue& aValue) {
        if (fText.substr(fPos, aWord.size()) != aWord) Fail("unknown word");
        fPos += aWord.size();
        aValue.Kind = aKind;
    }

    void ParseObject(TJsonValue& aValue, std::size_t aDepth) {
        if (aDepth > fOptions.MaxDepth) Fail("nesting too deep");
        aValue.Kind = TJsonKind::jkObject;
        ++fPos;  // '{'
        if (Peek() == '}') {
            ++fPos;
            return;
        }
        // Position of each name so far, for replacing a repeated name in place.
        std::unordered_map<std::string, std::size_t> positions;
        for (;;) {
            if (Peek() != '"') Fail("expected a name");
            std::string name;
            ParseString(name);
            Expect(':');
            TJsonValue child;
            ParseValue(child, aDepth);
            std::size_t existing = aValue.Names.size();
            if (fOptions.OverwriteDuplicates) existing = positions.try_emplace(name, existing).first->second;
            if (existing < aValue.Names.size()) {
                aValue.Elements[existing] = std::move(child);
            } else {
                aValue.Names.push_back(std::move(name));
                aValue.Elements.push_back(std::move(child));
            }
            const char next = Peek();
            ++fPos;
            if (next == '}') return;
            if (next != ',') Fail("expected ',' or '}'");
        }
    }

    void ParseArray(TJsonValue& aValue, std::size_t aDepth) {
        if (aDepth > fOptions.MaxDepth) Fail("nesting too deep");
        aValue.Kind = TJsonKind::jkArray;
        ++fPos;  // '['
        if (Peek() == ']') {
            ++fPos;
            return;
        }
        for (;;) {
            aValue.Elements.emplace_back();
            ParseValue(aValue.Elements.back(), aDepth);
            const char next = Peek();
            ++fPos;
            if (next == ']') return;
            if (next != ',') Fail("expected ',' or ']'");
        }
    }

    unsigned ParseHex4() {
        if (fPos + 4 > fText.size()) Fail("incomplete \\u escape");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = fText[fPos++];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                Fail("bad hex digit in \\u escape");
        }
        return value;
    }

    void ParseString(std::string& aText) {
        ++fPos;  // opening quote
        for (;;) {
            const std::size_t run = fText.find_first_of("\"\\", fPos);
            if (run == std::string_view::npos) {
                fPos = fText.size();
                Fail("unterminated string");
            }
            aText.append(fText, fPos, run - fPos);
            fPos = run + 1;
            if (fText[run] == '"') return;
            if (fPos >= fText.size()) Fail("unterminated string");
            const char escape = fText[fPos++];
            switch (escape) {
                case '"':
                    aText += '"';
                    break;
                case '\\':
                    aText += '\\';
                    break;
                case '/':
                    aText += '/';
                    break;
                case 'b':
                    aText += '\b';
                    break;
                case 'f':
                    aText += '\f';
                    break;
                case 'n':
                    aText += '\n';
                    break;
                case 'r':
                    aText += '\r';
                    break;
                case 't':
                    aText += '\t';
                    break;
                case 'u': {
                    char32_t cp = ParseHex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF && fText.substr(fPos, 2) == "\\u") {
                        const std::size_t save = fPos;
                        fPos += 2;
                        const char32_t low = ParseHex4();
                        if (low >= 0xDC00 && low <= 0xDFFF)
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        else
                            fPos = save;  // unpaired: the next escape stands on its own
                    }
                    AppendUtf8(aText, cp);  // an unpaired surrogate becomes U+FFFD
                    break;
                }
                default:
                    --fPos;
                    Fail("unknown escape");
            }
        }
    }

    // For a well-formed number text [aStart, fPos) whose exponent (sign and digits) begins at
    // aExponentStart (fPos without one): the m with |x| = 0.d1d2... x 10^m, positive for |x| >= 1;
    // -1 for zero.
    long long DecimalMagnitude(std::size_t aStart, std::size_t aExponentStart) const {
        const std::size_t mantissaEnd = aExponentStart < fPos ? aExponentStart - 1 : fPos;
        std::string_view mantissa = fText.substr(aStart, mantissaEnd - aStart);
        if (mantissa.starts_with('-')) mantissa.remove_prefix(1);
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t first = mantissa.find_first_of("123456789");
        if (first == std::string_view::npos) return -1;
        long long magnitude = first < point ? static_cast<long long>(point - first)
                                            : -static_cast<long long>(first - point - 1);
        if (aExponentStart < fPos) {
            std::size_t from = aExponentStart;
            const bool negative = fText[from] == '-';
            if (fText[from] == '+' || fText[from] == '-') ++from;
            long long exponent = 0;
            const auto result = std::from_chars(fText.data() + from, fText.data() + fPos, exponent);
            if (result.ec != std::errc()) exponent = 1'000'000'000;  // beyond any float64
            magnitude += negative ? -exponent : exponent;
        }
        return magnitude;
    }

    void ParseNumber(TJsonValue& aValue) {
        const std::size_t start = fPos;
        auto digits = [&] {
            const std::size_t from = fPos;
            while (fPos < fText.size() && fText[fPos] >= '0' && fText[fPos] <= '9') ++fPos;
            return fPos - from;
        };
        if (fText[fPos] == '-') ++fPos;
        const std::size_t intStart = fPos;
        if (digits() == 0) Fail("bad number");
        if (fText[intStart] == '0' && fPos - intStart > 1) Fail("leading zero in number");
        if (fPos < fText.size() && fText[fPos] == '.') {
            ++fPos;
            if (digits() == 0) Fail("bad number");
        }
        std::size_t exponentStart = fPos;
        if (fPos < fText.size() && (fText[fPos] == 'e' || fText[fPos] == 'E')) {
            ++fPos;
            exponentStart = fPos;
            if (fPos < fText.size() && (fText[fPos] == '+' || fText[fPos] == '-')) ++fPos;
            if (digits() == 0) Fail("bad number");
        }
        double number = 0;
        const auto result = std::from_chars(fText.data() + start, fText.data() + fPos, number);
        if (result.ec == std::errc::result_out_of_range) {
            if (DecimalMagnitude(start, exponentStart) > 0) {
                fPos = start;
                Fail("number out of range");
            }
            number = fText[start] == '-' ? -0.0 : 0.0;  // below the smallest float64: zero
        } else if (result.ec != std::errc() || result.ptr != fText.data() + fPos) {
            fPos = start;
            Fail("bad number");
        }
        aValue.Kind = TJsonKind::jkNumber;
        aValue.Number = number;
    }

    std::string_view fText;
    const TJsonParseOptions& fOptions;
    std::size_t fPos = 0;
};

}  // namespace

TJsonValue ParseJson(std::string_view aText, const TJsonParseOptions& aOptions) {
    return TParser(aText, aOptions).ParseDocument();
}

}  // namespace pzw
