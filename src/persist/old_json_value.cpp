/*
 * Builds JSON value trees, either piece by piece through the New and Add methods or from text.
 * ParseJSONValue checks the encoding and then runs a recursive descent parser that moves one
 * position through the text. A parse method that fails returns null or false, and its callers pass
 * that up, so a bad text gives no partial tree.
 */
#include "persist/old_json_value.h"

#include "persist/storage_utf8.h"

namespace pzw::xPersistence {

TJSONValuePtr TJSONValue::NewString(std::string aText) {
    TJSONValuePtr v(new TJSONValue(TJSONKind::String));
    v->fText = std::move(aText);
    return v;
}

TJSONValuePtr TJSONValue::NewNumber(std::string aText) {
    TJSONValuePtr v(new TJSONValue(TJSONKind::Number));
    v->fText = std::move(aText);
    return v;
}

TJSONValuePtr TJSONValue::NewBoolean(bool aValue) {
    return TJSONValuePtr(new TJSONValue(aValue ? TJSONKind::True : TJSONKind::False));
}

TJSONValue::~TJSONValue() = default;

void TJSONValue::AddPair(std::string aName, TJSONValuePtr aValue) {
    // aValue is taken over by this call even when refused, so a refused value is destroyed instead
    // of going back to the caller.
    if (!IsObject() || aName.empty() || !aValue) return;
    fPairs.push_back(TPair{std::move(aName), std::move(aValue)});
}

void TJSONValue::AppendParsedPair(std::string aName, TJSONValuePtr aValue) {
    if (IsObject() && aValue) fPairs.push_back(TPair{std::move(aName), std::move(aValue)});
}

// Linear scan in insertion order. Values of other kinds hold no pairs and give null. The result
// stays owned by the tree.
TJSONValue* TJSONValue::Find(std::string_view aName) const {
    for (const TPair& p : fPairs)
        if (p.Name == aName) return p.Value.get();
    return nullptr;
}

void TJSONValue::AddElement(TJSONValuePtr aValue) {
    if (IsArray() && aValue) fElements.push_back(std::move(aValue));
}

namespace {

class TParser {
  public:
    explicit TParser(std::string_view aText) : fText(aText) {}

    TJSONValuePtr Run() {
        TJSONValuePtr v = ParseValue(0);
        if (!v) return nullptr;
        SkipBlanks();
        // Text left after the value, as in 1 2, makes the whole parse fail. std::move is needed
        // because the conditional would otherwise copy v, and a unique_ptr can't be copied.
        return fPos == fText.size() ? std::move(v) : nullptr;
    }

  private:
    void SkipBlanks() {
        while (fPos < fText.size() &&
               (fText[fPos] == ' ' || fText[fPos] == '\t' || fText[fPos] == '\n' || fText[fPos] == '\r'))
            ++fPos;
    }
    // Blanks are skipped even when aChar isn't there, so a failed Take can still move fPos.
    bool Take(char aChar) {
        SkipBlanks();
        if (fPos < fText.size() && fText[fPos] == aChar) {
            ++fPos;
            return true;
        }
        return false;
    }
    bool TakeWord(std::string_view aWord) {
        // The end of the word isn't checked: truex gives True here, and the leftover x makes the
        // caller fail.
        if (fText.substr(fPos, aWord.size()) != aWord) return false;
        fPos += aWord.size();
        return true;
    }

    // aDepth counts the containers around this value, 0 for the outermost. A container at depth
    // 511 is still parsed and one at 512 is refused, which bounds the recursion.
    TJSONValuePtr ParseValue(std::size_t aDepth) {
        SkipBlanks();
        if (fPos >= fText.size()) return nullptr;
        switch (fText[fPos]) {
            case '{':
                return aDepth < cJSONMaxDepth ? ParseObject(aDepth + 1) : nullptr;
            case '[':
                return aDepth < cJSONMaxDepth ? ParseArray(aDepth + 1) : nullptr;
            case '"': {
                std::string text;
                return ParseString(text) ? TJSONValue::NewString(std::move(text)) : nullptr;
            }
            case 't':
                return TakeWord("true") ? TJSONValue::NewBoolean(true) : nullptr;
            case 'f':
                return TakeWord("false") ? TJSONValue::NewBoolean(false) : nullptr;
            case 'n':
                return TakeWord("null") ? TJSONValue::NewNull() : nullptr;
            default:
                return ParseNumber();
        }
    }

    TJSONValuePtr ParseObject(std::size_t aDepth) {
        ++fPos;  // '{'
        TJSONValuePtr object = TJSONValue::NewObject();
        if (Take('}')) return object;
        do {
            SkipBlanks();
            std::string name;
            // A name is required after each comma, so {"a":1,} fails at the closing brace.
            if (fPos >= fText.size() || fText[fPos] != '"' || !ParseString(name) || !Take(':'))
                return nullptr;
            TJSONValuePtr value = ParseValue(aDepth);
            if (!value) return nullptr;
            object->AppendParsedPair(std::move(name), std::move(value));
        } while (Take(','));
        return Take('}') ? std::move(object) : nullptr;
    }

    TJSONValuePtr ParseArray(std::size_t aDepth) {
        ++fPos;  // '['
        TJSONValuePtr array = TJSONValue::NewArray();
        if (Take(']')) return array;
        do {
            TJSONValuePtr value = ParseValue(aDepth);
            // In [1,] the bracket after the comma reaches ParseNumber, which finds no digit, so
            // the array fails.
            if (!value) return nullptr;
            array->AddElement(std::move(value));
        } while (Take(','));
        return Take(']') ? std::move(array) : nullptr;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool ParseHex4(char32_t& aUnit) {
        if (fText.size() - fPos < 4) return false;
        aUnit = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = HexDigit(fText[fPos++]);
            if (d < 0) return false;
            aUnit = aUnit * 16 + static_cast<char32_t>(d);
        }
        return true;
    }

    bool ParseString(std::string& aText) {
        ++fPos;  // '"'
        while (fPos < fText.size()) {
            const char c = fText[fPos++];
            if (c == '"') return true;
            if (c != '\\') {
                // Bytes are copied one by one. In UTF-8 no byte of a multi-byte character equals a
                // quote or a backslash, so such characters pass through whole.
                aText += c;
                continue;
            }
            if (fPos >= fText.size()) return false;
            const char escape = fText[fPos++];
            // Simple escapes as pairs: the letter after the backslash and the character it stands for.
            constexpr std::string_view cSimple = "\"\"\\\\//b\bf\fn\nr\rt\t";
            const std::size_t simple = cSimple.find(escape);
            // Letters sit at even positions. The letter n is found at 10 and gives the line feed
            // at 11; a raw line feed after a backslash is found at 11, an odd position, and is
            // rejected.
            if (simple != std::string_view::npos && simple % 2 == 0) {
                aText += cSimple[simple + 1];
                continue;
            }
            char32_t unit = 0;
            if (escape != 'u' || !ParseHex4(unit)) return false;
            // A high surrogate followed by an escaped low one is one code point; a lone surrogate
            // becomes U+FFFD.
            if (unit >= 0xD800 && unit < 0xDC00 && fText.substr(fPos, 2) == "\\u") {
                const std::size_t back = fPos;
                fPos += 2;
                char32_t low = 0;
                if (!ParseHex4(low)) return false;
                // D83D followed by DE00 gives 10000 + F400 + 200 = 1F600, all in hexadecimal. When
                // the second escape isn't a low surrogate, fPos goes back so that the loop reads
                // it as a character of its own.
                if (low >= 0xDC00 && low < 0xE000)
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                else
                    fPos = back;
            }
            AppendUtf8(aText, unit);
        }
        return false;
    }

    TJSONValuePtr ParseNumber() {
        const std::size_t start = fPos;
        auto digits = [this] {
            const std::size_t from = fPos;
            while (fPos < fText.size() && fText[fPos] >= '0' && fText[fPos] <= '9') ++fPos;
            return fPos - from;
        };
        if (fPos < fText.size() && fText[fPos] == '-') ++fPos;
        // A leading zero ends the integer part: 01 is read as 0, and the 1 left over makes the
        // caller fail.
        if (fPos < fText.size() && fText[fPos] == '0')
            ++fPos;
        else if (digits() == 0)
            return nullptr;
        if (fPos < fText.size() && fText[fPos] == '.') {
            ++fPos;
            if (digits() == 0) return nullptr;
        }
        if (fPos < fText.size() && (fText[fPos] == 'e' || fText[fPos] == 'E')) {
            ++fPos;
            if (fPos < fText.size() && (fText[fPos] == '+' || fText[fPos] == '-')) ++fPos;
            if (digits() == 0) return nullptr;
        }
        return TJSONValue::NewNumber(std::string(fText.substr(start, fPos - start)));
    }

    std::string_view fText;
    std::size_t fPos = 0;
};

}  // namespace

TJSONValuePtr ParseJSONValue(std::string_view aText) {
    // Checked once for the whole text, so ParseString can copy bytes without looking at their
    // encoding again.
    if (!IsValidUtf8(aText)) return nullptr;
    return TParser(aText).Run();
}

}  // namespace pzw::xPersistence
