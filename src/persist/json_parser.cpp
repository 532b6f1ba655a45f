#include "persist/json_parser.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>
#include <unordered_map>

#include "persist/persist_utils.h"
#include "persist/storage_base64.h"
#include "persist/storage_utf8.h"
#include "persist/worker_threads.h"

namespace pzw {

EJsonParseError::EJsonParseError(const std::string& aMessage, std::size_t aOffset)
    : std::runtime_error("JSON parse error at byte " + std::to_string(aOffset) + ": " + aMessage),
      fOffset(aOffset) {}

namespace {

// The lexical part shared by both trees: whitespace, strings, numbers, words and errors.
class TLexer {
  public:
    TLexer(std::string_view aText, const TJsonParseOptions& aOptions)
        : fText(aText), fOptions(aOptions), fMaxItems(aOptions.MaxItems) {}

  protected:
    void Start() {
        if (fText.starts_with("\xEF\xBB\xBF")) fPos = 3;
        if (!IsValidUtf8(fText)) Fail("the text is not valid UTF-8");
    }

    void Finish() {
        SkipWhitespace();
        if (fPos != fText.size()) Fail("unexpected text after the value");
    }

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

    void CheckDepth(std::size_t aDepth) const {
        if (aDepth > fOptions.MaxDepth) Fail("nesting too deep");
    }

    void ParseWord(std::string_view aWord) {
        if (fText.substr(fPos, aWord.size()) != aWord) Fail("unknown word");
        fPos += aWord.size();
    }

    // The items of an object or array from its opening character on, separated by commas up to
    // aClose; aItem reads one item.
    template <class F>
    void ParseItems(std::size_t aDepth, char aClose, F&& aItem) {
        CheckDepth(aDepth);
        ++fPos;  // '{' or '['
        if (Peek() == aClose) {
            ++fPos;
            return;
        }
        for (;;) {
            if (++fItems > fMaxItems)
                Fail(fItems > fOptions.MaxItems ? "the text holds more values than allowed"
                                                : "an element holds more values than allowed");
            aItem();
            const char next = Peek();
            ++fPos;
            if (next == aClose) return;
            if (next != ',') Fail(aClose == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
        }
    }

    // A name and its colon.
    template <class TText>
    void ParseName(TText& aName) {
        if (Peek() != '"') Fail("expected a name");
        ParseString(aName);
        Expect(':');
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

    template <class TText>
    void ParseString(TText& aText) {
        ++fPos;  // opening quote
        const char* const text = fText.data();
        for (;;) {
            const char* const from = text + fPos;
            const auto* quote = static_cast<const char*>(std::memchr(from, '"', fText.size() - fPos));
            if (!quote) {
                fPos = fText.size();
                Fail("unterminated string");
            }
            const auto* backslash = static_cast<const char*>(std::memchr(from, '\\', quote - from));
            const char* const run = backslash ? backslash : quote;
            aText.append(from, run);
            fPos = static_cast<std::size_t>(run - text) + 1;
            if (!backslash) return;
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
                    std::string encoded;
                    AppendUtf8(encoded, cp);  // an unpaired surrogate becomes U+FFFD
                    aText += encoded;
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

    double ParseNumber() {
        const std::size_t start = fPos;
        // The digits of the mantissa as an integer, while they fit in 15 digits (below 2^53).
        std::uint64_t mantissa = 0;
        int mantissaDigits = 0;
        auto digits = [&] {
            const std::size_t from = fPos;
            while (fPos < fText.size() && fText[fPos] >= '0' && fText[fPos] <= '9') {
                mantissa = mantissa * 10 + static_cast<unsigned>(fText[fPos] - '0');
                ++mantissaDigits;
                ++fPos;
            }
            return fPos - from;
        };
        const bool negative = fText[fPos] == '-';
        if (negative) ++fPos;
        const std::size_t intStart = fPos;
        if (digits() == 0) Fail("bad number");
        if (fText[intStart] == '0' && fPos - intStart > 1) Fail("leading zero in number");
        int fractionDigits = 0;
        if (fPos < fText.size() && fText[fPos] == '.') {
            ++fPos;
            fractionDigits = static_cast<int>(digits());
            if (fractionDigits == 0) Fail("bad number");
        }
        std::size_t exponentStart = fPos;
        int exponent = 0;
        bool smallExponent = true;
        if (fPos < fText.size() && (fText[fPos] == 'e' || fText[fPos] == 'E')) {
            ++fPos;
            exponentStart = fPos;
            const bool negativeExponent = fPos < fText.size() && fText[fPos] == '-';
            if (fPos < fText.size() && (fText[fPos] == '+' || fText[fPos] == '-')) ++fPos;
            const std::size_t from = fPos;
            while (fPos < fText.size() && fText[fPos] >= '0' && fText[fPos] <= '9') {
                if (exponent < 1000) exponent = exponent * 10 + (fText[fPos] - '0');
                ++fPos;
            }
            if (fPos == from) Fail("bad number");
            smallExponent = exponent < 1000;
            if (negativeExponent) exponent = -exponent;
        }
        // An exact mantissa and an exact power of ten: one correctly rounded operation gives the
        // correctly rounded value, the same as the full conversion below.
        static constexpr double cPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const int scale = exponent - fractionDigits;
        if (mantissaDigits <= 15 && smallExponent && scale >= -22 && scale <= 22) {
            double value = static_cast<double>(mantissa);
            value = scale < 0 ? value / cPowers[-scale] : value * cPowers[scale];
            return negative ? -value : value;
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
        return number;
    }

    std::string_view fText;
    const TJsonParseOptions& fOptions;
    std::size_t fPos = 0;
    std::size_t fItems = 0;
    // The count fItems may reach: the text's bound, or less while an element of a sink is parsed.
    std::size_t fMaxItems;
};

// Builds the parsed JSON tree (names and elements side by side).
class TJsonValueParser : public TLexer {
  public:
    using TLexer::TLexer;

    TJsonValue ParseDocument() {
        Start();
        TJsonValue value;
        ParseValue(value, 0);
        Finish();
        return value;
    }

  private:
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
                ParseWord("true");
                aValue.Kind = TJsonKind::jkTrue;
                return;
            case 'f':
                ParseWord("false");
                aValue.Kind = TJsonKind::jkFalse;
                return;
            case 'n':
                ParseWord("null");
                aValue.Kind = TJsonKind::jkNull;
                return;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    aValue.Number = ParseNumber();
                    aValue.Kind = TJsonKind::jkNumber;
                    return;
                }
                Fail("unexpected character");
        }
    }

    void ParseObject(TJsonValue& aValue, std::size_t aDepth) {
        aValue.Kind = TJsonKind::jkObject;
        // Position of each name so far, for replacing a repeated name in place.
        std::unordered_map<std::string, std::size_t> positions;
        ParseItems(aDepth, '}', [&] {
            std::string name;
            ParseName(name);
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
        });
    }

    void ParseArray(TJsonValue& aValue, std::size_t aDepth) {
        aValue.Kind = TJsonKind::jkArray;
        ParseItems(aDepth, ']', [&] {
            aValue.Elements.emplace_back();
            ParseValue(aValue.Elements.back(), aDepth);
        });
    }
};

// Builds value-tree nodes as it reads, with the node kinds of the stored forms: a string that
// begins with the data-URI preamble becomes a binary node.
class TValueTreeParser : public TLexer {
  public:
    // Nodes, keys and strings go to aArena when given, else to the heap.
    // aCount (when given) adds up the elements of the arrays under aCountedKey.
    // aSink (when given) takes the elements of its array.
    TValueTreeParser(std::string_view aText, const TJsonParseOptions& aOptions, TPersist* aPersist,
                     TPersistArena* aArena, std::string_view aCountedKey = {}, std::size_t* aCount = nullptr,
                     TJsonArraySink* aSink = nullptr)
        : TLexer(aText, aOptions),
          fPersist(aPersist),
          fArena(aArena),
          fMemory(aArena ? aArena->Memory() : std::pmr::new_delete_resource()),
          fCountedKey(aCountedKey),
          fCount(aCount),
          fSink(aSink) {}

    // False when the top level is not an object (nothing is added then).
    bool ParseDocument(TPersistValue_Object& aTarget) {
        Start();
        if (Peek() != '{') return false;
        ParseMembers(aTarget, 1, fSink ? 1 : 0);
        Finish();
        if (fOptions.Parsed) *fOptions.Parsed = fItems;
        return true;
    }

  private:
    template <class T>
    std::unique_ptr<T> NewNode() {
        if (fArena) return std::unique_ptr<T>(new (*fArena) T(fPersist, fArena));
        return std::make_unique<T>(fPersist);
    }

    TPersistValuePtr ParseValue(std::size_t aDepth) {
        const char c = Peek();
        switch (c) {
            case '{': {
                auto node = NewNode<TPersistValue_Object>();
                ParseMembers(*node, aDepth + 1);
                return node;
            }
            case '[': {
                auto node = NewNode<TPersistValue_Array>();
                ParseElements(*node, aDepth + 1);
                return node;
            }
            case '"': {
                std::pmr::string text(fMemory);
                ParseString(text);
                if (IsBase64DataUri(text)) {
                    // The bytes are a heap vector: such a node lives on the heap.
                    auto node = std::make_unique<TPersistValue_Binary>(fPersist);
                    node->SetValue(DecodeBase64(text));
                    return node;
                }
                auto node = NewNode<TPersistValue_String>();
                node->AdoptValue(std::move(text));
                return node;
            }
            case 't':
            case 'f': {
                ParseWord(c == 't' ? "true" : "false");
                auto node = NewNode<TPersistValue_Boolean>();
                node->SetValue(c == 't');
                return node;
            }
            case 'n':
                ParseWord("null");
                return NewNode<TPersistValue_Null>();
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    auto node = NewNode<TPersistValue_Number>();
                    node->SetValue(ParseNumber());
                    return node;
                }
                Fail("unexpected character");
        }
    }

    // A repeated name: the later value at the later position, or with OverwriteDuplicates at the
    // position of the first occurrence. The pairs gather on a stack shared by all levels and move
    // into the object at its end, so that the object's store is allocated once.
    // aSinkLevel: 1 for the top-level object, 2 for the object under the sink's outer name, else 0.
    void ParseMembers(TPersistValue_Object& aObject, std::size_t aDepth, int aSinkLevel = 0) {
        const std::size_t from = fMembers.size();
        ParseItems(aDepth, '}', [&] {
            std::pmr::string name(fMemory);
            ParseName(name);
            TPersistValuePtr value;
            std::size_t sunk = 0;
            if (aSinkLevel == 1 && name == fSink->OuterKey) {
                ++fSink->OuterKeys;
                if (Peek() == '{') {
                    auto node = NewNode<TPersistValue_Object>();
                    ParseMembers(*node, aDepth + 1, 2);
                    value = std::move(node);
                }
            } else if (aSinkLevel == 2 && name == fSink->InnerKey) {
                ++fSink->InnerKeys;
                if (Peek() == '[') {
                    auto node = NewNode<TPersistValue_Array>();
                    sunk = ParseSunkElements(aDepth + 1);
                    value = std::move(node);
                }
            }
            if (!value) value = ParseValue(aDepth);
            if (fCount && value->Kind() == TPersistValueKind::Array && name == fCountedKey)
                *fCount +=
                    sunk + static_cast<std::size_t>(static_cast<const TPersistValue_Array&>(*value).Count());
            fMembers.emplace_back(std::move(name), std::move(value));
        });
        aObject.AdoptMembers(fMembers, from, fOptions.OverwriteDuplicates);
    }

    // The elements of the sink's array, each handed over and destroyed as soon as it is parsed,
    // its memory used again for the next one. Returns their count.
    std::size_t ParseSunkElements(std::size_t aDepth) {
        std::size_t count = 0;
        ++fSink->Arrays;
        ParseItems(aDepth, ']', [&] {
            const TPersistArena::TMark mark = fArena ? fArena->Mark() : TPersistArena::TMark{};
            {
                // One element at a time is held: its own bound keeps that tree small.
                const std::size_t bound = fMaxItems;
                if (fSink->MaxElementValues < bound - fItems) fMaxItems = fItems + fSink->MaxElementValues;
                const TPersistValuePtr element = ParseValue(aDepth);
                fMaxItems = bound;
                fSink->Take(*element, count++);
            }
            if (fArena) fArena->Rewind(mark);
        });
        return count;
    }

    void ParseElements(TPersistValue_Array& aArray, std::size_t aDepth) {
        const std::size_t from = fElements.size();
        ParseItems(aDepth, ']', [&] { fElements.push_back(ParseValue(aDepth)); });
        aArray.AdoptElements(fElements, from);
    }

    TPersist* fPersist;
    TPersistArena* fArena;
    std::pmr::memory_resource* fMemory;
    std::string_view fCountedKey;
    std::size_t* fCount;
    TJsonArraySink* fSink;
    TPersistValueMembers fMembers;
    std::vector<TPersistValuePtr> fElements;
};

}  // namespace

TJsonValue ParseJson(std::string_view aText, const TJsonParseOptions& aOptions) {
    return TJsonValueParser(aText, aOptions).ParseDocument();
}

namespace {

bool ParseIntoObject(std::string_view aText, TPersistValue_Object& aTarget, const TJsonParseOptions& aOptions,
                     std::string_view aCountedKey, std::size_t* aCount, TJsonArraySink* aSink) {
    // The nodes live in the engine's arena when there is an engine.
    TPersist* const persist = aTarget.ParentPersist();
    TPersistArena* const arena = persist ? &persist->Arena() : nullptr;
    TPersistValue_Object parsed(persist, arena);
    if (!TValueTreeParser(aText, aOptions, persist, arena, aCountedKey, aCount, aSink)
             .ParseDocument(parsed)) {
        ParseJson(aText, aOptions);  // another top level: malformed text still raises
        return false;
    }
    aTarget.TakeMembers(parsed);
    return true;
}

}  // namespace

bool ParseJsonIntoObject(std::string_view aText, TPersistValue_Object& aTarget,
                         const TJsonParseOptions& aOptions) {
    return ParseIntoObject(aText, aTarget, aOptions, {}, nullptr, nullptr);
}

bool ParseJsonIntoObject(std::string_view aText, TPersistValue_Object& aTarget,
                         const TJsonParseOptions& aOptions, std::string_view aCountedKey,
                         std::size_t& aCount) {
    return ParseIntoObject(aText, aTarget, aOptions, aCountedKey, &aCount, nullptr);
}

bool ParseJsonIntoObject(std::string_view aText, TPersistValue_Object& aTarget,
                         const TJsonParseOptions& aOptions, std::string_view aCountedKey, std::size_t& aCount,
                         TJsonArraySink& aSink) {
    return ParseIntoObject(aText, aTarget, aOptions, aCountedKey, &aCount, &aSink);
}

namespace {

// The scan of SplitSinkArray: a position in the text and the steps over its structure, each false
// when the text does not go on as it should.
class TStructureScan {
  public:
    TStructureScan(std::string_view aText, std::size_t aThreads) : fText(aText), fThreads(aThreads) {
        if (fText.starts_with("\xEF\xBB\xBF")) fPos = 3;
    }

    std::optional<TJsonArraySplit> Split(std::string_view aOuterKey, std::string_view aInnerKey) {
        TJsonArraySplit split;
        bool outerMet = false;
        bool innerMet = false;
        const bool whole = Members([&](std::string_view aName) {
            if (aName != aOuterKey) return SkipValue();
            if (outerMet || At() != '{') return false;
            outerMet = true;
            return Members([&](std::string_view aInner) {
                if (aInner != aInnerKey) return SkipValue();
                if (innerMet || At() != '[') return false;
                innerMet = true;
                return Elements(split);
            });
        });
        SkipWhitespace();
        if (!whole || !innerMet || fPos != fText.size()) return std::nullopt;
        return split;
    }

  private:
    char At() {
        SkipWhitespace();
        return fPos < fText.size() ? fText[fPos] : '\0';
    }
    void SkipWhitespace() {
        while (fPos < fText.size() &&
               (fText[fPos] == ' ' || fText[fPos] == '\t' || fText[fPos] == '\r' || fText[fPos] == '\n'))
            ++fPos;
    }
    // A string from its opening quote on; aEscaped tells whether it holds an escape.
    bool SkipString(bool& aEscaped) {
        for (++fPos; fPos < fText.size(); ++fPos) {
            const char c = fText[fPos];
            if (c == '"') {
                ++fPos;
                return true;
            }
            if (c == '\\') {
                aEscaped = true;
                ++fPos;
            }
        }
        return false;
    }
    // Any value: a string, an object or array to its matching bracket, or a word or number up to
    // what ends it.
    bool SkipValue() {
        bool escaped = false;
        switch (At()) {
            case '"':
                return SkipString(escaped);
            case '{':
            case '[': {
                std::size_t depth = 0;
                while (fPos < fText.size()) {
                    const char c = fText[fPos];
                    if (c == '"') {
                        if (!SkipString(escaped)) return false;
                        continue;
                    }
                    ++fPos;
                    if (c == '{' || c == '[') {
                        ++depth;
                    } else if (c == '}' || c == ']') {
                        if (--depth == 0) return true;
                    }
                }
                return false;
            }
            case '\0':
                return false;
            default:
                while (fPos < fText.size() && fText[fPos] != ',' && fText[fPos] != '}' &&
                       fText[fPos] != ']' && fText[fPos] != ' ' && fText[fPos] != '\t' &&
                       fText[fPos] != '\r' && fText[fPos] != '\n')
                    ++fPos;
                return true;
        }
    }
    // The members of an object from its brace on: aMember is called with each name (without
    // escapes), the position at its value, and steps over the value.
    template <class F>
    bool Members(F&& aMember) {
        if (At() != '{') return false;
        ++fPos;
        if (At() == '}') {
            ++fPos;
            return true;
        }
        for (;;) {
            if (At() != '"') return false;
            const std::size_t from = fPos + 1;
            bool escaped = false;
            if (!SkipString(escaped) || escaped) return false;
            const std::string_view name = fText.substr(from, fPos - 1 - from);
            if (At() != ':') return false;
            ++fPos;
            if (!aMember(name)) return false;
            const char next = At();
            ++fPos;
            if (next == '}') return true;
            if (next != ',') return false;
        }
    }
    // The array's elements from its bracket on. They are not scanned one by one: the first one
    // is an object whose first name is N, and so is every one after it, so that ',{"N":' begins
    // each further element. Those bytes are found apart (on up to fThreads threads, each over
    // a stretch of the text); the last element is scanned to its end, where the array ends.
    // Elsewhere (N further in, or after the array) the bytes cut an element, which then does not
    // parse whole: the split is only as good as the parse of its pieces says.
    bool Elements(TJsonArraySplit& aSplit) {
        aSplit.Open = fPos;
        ++fPos;
        if (At() == ']') {
            aSplit.Close = fPos++;
            return true;
        }
        const std::size_t first = fPos;
        if (fText.substr(first, 2) != "{\"") return false;
        const std::size_t nameEnd = fText.find('"', first + 2);
        if (nameEnd == std::string_view::npos ||
            fText.substr(first + 2, nameEnd - first - 2).find('\\') != std::string_view::npos)
            return false;
        std::string mark = ",";
        mark.append(fText.substr(first, nameEnd + 1 - first));
        mark += ':';
        // The marks after the first element, found in stretches of the text; a mark across the
        // end of a stretch is found in the stretch it begins in.
        const std::size_t from = first + 1;
        const std::size_t length = fText.size() - from;
        const std::size_t stretches =
            std::max<std::size_t>(1, std::min(fThreads, length / (std::size_t{1} << 20)));
        std::vector<std::vector<std::size_t>> found(stretches);
        ForEachIndex(stretches, stretches, [&](std::size_t aIndex, std::size_t) {
            const std::size_t begin = from + length * aIndex / stretches;
            const std::size_t end = from + length * (aIndex + 1) / stretches;
            const char* const text = fText.data();
            for (std::size_t at = begin; at < end;) {
                const void* hit = memmem(text + at, std::min(fText.size(), end + mark.size() - 1) - at,
                                         mark.data(), mark.size());
                if (!hit) break;
                const std::size_t pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
                found[aIndex].push_back(pos);
                at = pos + 1;
            }
        });
        std::size_t start = first;
        for (const std::vector<std::size_t>& marks : found)
            for (const std::size_t mark : marks) {
                aSplit.Elements.emplace_back(start, mark);
                start = mark + 1;
            }
        fPos = start;
        if (!SkipValue()) return false;
        aSplit.Elements.emplace_back(start, fPos);
        if (At() != ']') return false;
        aSplit.Close = fPos++;
        return true;
    }

    std::string_view fText;
    std::size_t fThreads;
    std::size_t fPos = 0;
};

}  // namespace

std::optional<TJsonArraySplit> SplitSinkArray(std::string_view aText, std::string_view aOuterKey,
                                              std::string_view aInnerKey, std::size_t aThreads) {
    return TStructureScan(aText, aThreads).Split(aOuterKey, aInnerKey);
}

}  // namespace pzw
