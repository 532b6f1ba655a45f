/*
 * Turns objects with registered type information into JSON trees and fills such objects from JSON
 * again. An object proxy walks the chosen members of an instance: plain values go through the
 * engine's ValueToJson and JsonToValue, while class members go to an interceptor, a list form or a
 * nested walk that recurses into the same methods. The writing and reading halves mirror each
 * other and have to pick the same key and the same form for a member, or saved data no longer
 * loads. The engine owns the proxies, the trees it adopted, its caches and the nesting depth, so
 * proxies are usable only until it is flushed or destroyed. Interceptors and type name mappings
 * come from the engine's own maps and from process-wide ones behind a reader-writer lock.
 */
#include "persist/old_json_persist.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <shared_mutex>

#include "persist/json_text.h"
#include "persist/persist.h"
#include "persist/persist_exceptions.h"
#include "persist/persist_graphics.h"
#include "persist/persist_types.h"
#include "persist/persist_utils.h"
#include "persist/storage_base64.h"
#include "persist/storage_utf8.h"

namespace pzw::xPersistence {

namespace {

// ---- unit-wide registries ----

struct TGlobalRegistries {
    // Guards the three maps below: registration takes it exclusively, lookups take it shared.
    std::shared_mutex Lock;
    std::map<std::string, TRecordInterceptorClass> RecordInterceptors;
    std::map<std::string, TInstanceInterceptorClass> InstanceInterceptors;
    std::map<std::string, std::string> TypeMap;
};

// The function-local statics are initialised once, even with several threads calling. The
// built-ins are entered directly into g and need no lock, because no caller gets the reference
// before the initialiser has finished. Calling one of the Register_Global functions from the
// initialiser would enter Globals() again during its own initialisation, which the language does
// not allow.
TGlobalRegistries& Globals() {
    static TGlobalRegistries g;
    // The built-in interceptors: GUIDs as text, graphics and pictures as image data.
    [[maybe_unused]] static const bool builtins = [] {
        g.RecordInterceptors[TypeOf<TGUID>().QualifiedName] = RecordInterceptorClass<TGuidInterceptor>();
        g.InstanceInterceptors[TGraphic::StaticClass().QualifiedName()] =
            InstanceInterceptorClass<TImageInterceptor>();
        g.InstanceInterceptors[TPicture::StaticClass().QualifiedName()] =
            InstanceInterceptorClass<TImageInterceptor>();
        return true;
    }();
    return g;
}

// A null interceptor is ignored and leaves an earlier registration in place; removing one takes
// the Unregister functions. A second registration for the same key replaces the first.
template <class V>
void PutEntry(std::map<std::string, V>& aMap, const std::string& aKey, V aValue) {
    if (aValue) aMap[aKey] = aValue;
}

// Compares byte by byte. The casts to unsigned char are needed because std::tolower is undefined
// for negative char values, which the bytes of UTF-8 sequences can be.
bool SameTextIgnoringCase(std::string_view aLeft, std::string_view aRight) {
    return std::equal(aLeft.begin(), aLeft.end(), aRight.begin(), aRight.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// A mapping of a name to itself, also in other letter case, is dropped without touching an earlier
// entry. An empty new name is stored, but MapTypeName takes an empty result as no mapping.
void PutTypeMapping(std::map<std::string, std::string>& aMap, const std::string& aOld,
                    const std::string& aNew) {
    if (aOld.empty() || SameTextIgnoringCase(aOld, aNew)) return;
    aMap[aOld] = aNew;
}

// Returns a copy, or an empty value (null pointer, empty string) when the key is absent. The copy
// lets callers use the result after they have released the registry lock.
template <class V>
V FindEntry(const std::map<std::string, V>& aMap, const std::string& aKey) {
    const auto it = aMap.find(aKey);
    return it == aMap.end() ? V{} : it->second;
}

[[noreturn]] void RaiseConvertError(const std::string& aWhat) {
    throw EConvertError("xPersistence: " + aWhat);
}

// ---- text forms ----

bool IsIntegerText(std::string_view aText) {
    // Looks only for the characters of a fraction or an exponent, so "12.0" is refused although
    // its value is whole. It does not check for digits; callers still have to test the result of
    // the parse.
    return aText.find_first_of(".eE") == std::string_view::npos;
}

// Pads with zeros on the left and never cuts: 7 with width 3 gives "007", and 123 with width 2
// stays "123".
std::string TwoDigits(unsigned aValue, int aWidth = 2) {
    std::string text = std::to_string(aValue);
    if (static_cast<int>(text.size()) < aWidth)
        text.insert(0, static_cast<std::size_t>(aWidth) - text.size(), '0');
    return text;
}

// Days 0001-01-01 and 9999-12-31 counted from 1899-12-30.
constexpr double cMinDate = -693593;
// One past the last day, 2958465, and compared with "<", so that a time during 9999-12-31 such as
// 2958465.5 still counts as a date.
constexpr double cMaxDate = 2958466;
constexpr std::int64_t cMsPerDay = 86400000;

std::string FormatDate(std::int64_t aDay) {
    std::int64_t year = 0;
    unsigned month = 0, day = 0;
    DateFromDayNumber(aDay, year, month, day);
    return TwoDigits(static_cast<unsigned>(year), 4) + "-" + TwoDigits(month) + "-" + TwoDigits(day);
}

// "yyyy-mm-dd", and for a date-time " hh:nn:ss:zzz" unless the time is exactly midnight. Values
// outside the years 1 to 9999 are written as their number.
TJSONValuePtr DateToJson(double aValue, bool aWithTime) {
    // Written as a negated range test so that NaN, for which both comparisons are false, also
    // takes this way out; NewFloatNumber then makes it null.
    if (!(aValue >= cMinDate && aValue < cMaxDate)) return NewFloatNumber(aValue);
    // The whole part is the day and the size of the fraction is the time, also before 1899-12-30:
    // -1.25 is day -1 at 06:00, not day -2 at 18:00. Hence trunc and fabs instead of floor.
    std::int64_t day = static_cast<std::int64_t>(std::trunc(aValue));
    std::int64_t ms = std::llround(std::fabs(aValue - static_cast<double>(day)) * cMsPerDay);
    // Rounding to milliseconds can fill the day. For 1.999999999 the fraction gives 86399999.9,
    // which rounds to 86400000; without the carry the hour would be written as 24. It becomes day
    // 2 at midnight instead.
    if (ms >= cMsPerDay) {
        ms = 0;
        day += aValue < 0 ? -1 : 1;
    }
    std::string text = FormatDate(day);
    if (aWithTime && ms != 0) {
        // Takes the whole units out of ms and leaves the remainder, so the calls must run from the
        // largest unit to the smallest. 45296789 ms gives 12, 34, 56 and 789, written as "
        // 12:34:56:789".
        const auto part = [&ms](std::int64_t aUnit) {
            const auto v = static_cast<unsigned>(ms / aUnit);
            ms %= aUnit;
            return v;
        };
        const unsigned h = part(3600000), n = part(60000), s = part(1000), z = part(1);
        const std::string pieces[] = {TwoDigits(h), TwoDigits(n), TwoDigits(s), TwoDigits(z, 3)};
        for (std::size_t i = 0; i < std::size(pieces); ++i) {
            text += i == 0 ? ' ' : ':';
            text += pieces[i];
        }
    }
    return TJSONValue::NewString(std::move(text));
}

// Reads "yyyy-mm-dd" with an optional " hh:nn[:ss[:zzz]]"; false when the text is not one.
bool ParseDateTimeText(std::string_view aText, double& aValue) {
    std::size_t pos = 0;
    // Reads one run of digits and moves pos only on success. from_chars takes the full run, so a
    // run longer than aMaxDigits fails as a whole: "20240101" is not split into a year and a rest.
    // Signs and leading blanks fail too, as the target is unsigned.
    auto number = [&](std::size_t aMinDigits, std::size_t aMaxDigits, unsigned& aResult) {
        const char* first = aText.data() + pos;
        const auto r = std::from_chars(first, aText.data() + aText.size(), aResult);
        const auto digits = static_cast<std::size_t>(r.ptr - first);
        if (r.ec != std::errc() || digits < aMinDigits || digits > aMaxDigits) return false;
        pos += digits;
        return true;
    };
    // Consumes the character only when it is there, so it serves both for required separators and
    // as the test for optional parts.
    auto take = [&](char c) {
        if (pos < aText.size() && aText[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    unsigned y = 0, m = 0, d = 0;
    if (!number(1, 4, y) || !take('-') || !number(1, 2, m) || !take('-') || !number(1, 2, d)) return false;
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    // The month's length is tested by a round trip: the day number is converted back and must give
    // the same month and day. 31 April comes back as another date and is refused, and leap years
    // need no rule here.
    const std::int64_t day = DayNumberFromDate(y, m, d);
    std::int64_t ry = 0;
    unsigned rm = 0, rd = 0;
    DateFromDayNumber(day, ry, rm, rd);
    if (rd != d || rm != m) return false;  // a day beyond the month's end
    double time = 0;
    // Hours and minutes are required once there is a blank; seconds and milliseconds may be
    // missing. A colon with no digits after it fails. The last part is a count, not a decimal
    // fraction, so ":5" means 5 ms and not 500.
    if (take(' ')) {
        unsigned h = 0, n = 0, s = 0, z = 0;
        if (!number(1, 2, h) || !take(':') || !number(1, 2, n)) return false;
        if (take(':')) {
            if (!number(1, 2, s)) return false;
            if (take(':') && !number(1, 3, z)) return false;
        }
        if (h > 23 || n > 59 || s > 59) return false;
        // The largest count, 86399999 ms, fits the unsigned arithmetic. 06:00 gives 21600000 /
        // 86400000 = 0.25.
        time = static_cast<double>(((h * 60 + n) * 60 + s) * 1000 + z) / static_cast<double>(cMsPerDay);
    }
    if (pos != aText.size()) return false;
    // Before day 0 the time is subtracted, matching the split in DateToJson: day -1 at 06:00
    // becomes -1.25. aValue is written only here, so a text that fails leaves the caller's value
    // alone, and JsonToValue relies on that.
    aValue = day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
    return true;
}

// Never raises: text that is not a number to its last character, or is beyond the range of double,
// gives 0. This differs from ParseIntegerText, which raises for such input.
double ParseFloatText(const std::string& aText) {
    double value = 0;
    const auto r = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    return r.ec == std::errc() && r.ptr == aText.data() + aText.size() ? value : 0;
}

// The integer a number text holds; EConvertError for a fraction, an exponent or a value beyond
// 64 bits.
template <class I>
I ParseIntegerText(const std::string& aText) {
    I value = 0;
    const auto r = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    if (!IsIntegerText(aText) || r.ec != std::errc() || r.ptr != aText.data() + aText.size())
        RaiseConvertError("'" + aText + "' is not a valid integer value");
    return value;
}

// A Char is a byte in code page 1252 and is translated to its code point; a WideChar is a 16-bit
// unit, and higher bits of the ordinal are masked off.
std::string CharToText(const TPersistType& aType, std::int64_t aOrdinal) {
    std::string text;
    AppendUtf8(text, aType.Kind == TTypeKind::Char ? Cp1252ToCodePoint(static_cast<std::uint8_t>(aOrdinal))
                                                   : static_cast<char32_t>(aOrdinal & 0xFFFF));
    return text;
}

// Only the first code point of the text counts, and empty text gives 0. Characters that do not fit
// are replaced rather than refused: '?' for a Char outside code page 1252, U+FFFD for a WideChar
// above U+FFFF.
std::int64_t TextToChar(const TPersistType& aType, const std::string& aText) {
    if (aText.empty()) return 0;
    std::size_t index = 0;
    const char32_t c = NextCodePoint(aText, index);
    if (aType.Kind == TTypeKind::Char) {
        const int b = CodePointToCp1252(c);
        return b < 0 ? '?' : b;
    }
    return c <= 0xFFFF ? static_cast<std::int64_t>(c) : 0xFFFD;
}

// Writes the members in bit order without blanks. With the names a, b and c the bits 5 (binary
// 101) give "[a,c]", and an empty set gives "[]". A bit with no name is written as its number;
// bits from 32 up are left out.
std::string SetToText(const TPersistType& aType, std::int64_t aBits) {
    const TPersistType* element = aType.ElementType;
    std::string text = "[";
    bool first = true;
    for (unsigned i = 0; i < 32; ++i) {
        if ((static_cast<std::uint64_t>(aBits) & (std::uint64_t{1} << i)) == 0) continue;
        if (!first) text += ',';
        first = false;
        text += element && i < element->EnumNames.size() ? element->EnumNames[i] : std::to_string(i);
    }
    return text + "]";
}

// The brackets are optional and unknown entries are skipped without an error. Entries are compared
// without trimming, so in "[a, c]" the second one is " c" and does not match c. "[]" yields a
// single empty entry, which matches nothing.
std::int64_t TextToSet(const TPersistType& aType, std::string_view aText) {
    if (aText.size() >= 2 && aText.front() == '[' && aText.back() == ']')
        aText = aText.substr(1, aText.size() - 2);
    const TPersistType* element = aType.ElementType;
    std::uint64_t bits = 0;
    while (true) {
        const std::size_t comma = aText.find(',');
        const std::string_view name = aText.substr(0, comma);
        int ordinal = -1;
        if (element && !element->EnumNames.empty()) {
            for (std::size_t i = 0; i < element->EnumNames.size(); ++i)
                if (SameTextIgnoringCase(element->EnumNames[i], name)) ordinal = static_cast<int>(i);
        } else {
            // Numbers are read only for an element type that has no names. Partly numeric text
            // such as "3x" leaves 3 in ordinal, so it has to be set back to -1.
            const auto r = std::from_chars(name.data(), name.data() + name.size(), ordinal);
            if (r.ec != std::errc() || r.ptr != name.data() + name.size()) ordinal = -1;
        }
        // The range test comes before the shift, which would be undefined for a negative count or
        // one of 64 and more.
        if (ordinal >= 0 && ordinal < 32) bits |= std::uint64_t{1} << ordinal;
        if (comma == std::string_view::npos) break;
        aText.remove_prefix(comma + 1);
    }
    return static_cast<std::int64_t>(bits);
}

// The members of aClass chosen by aData, without those marked DoNotPersist.
std::vector<const TPersistMember*> PersistedMembers(const TClassInfo& aClass, TPersistInstanceData aData) {
    // Other choices, pidNone among them, give an empty list. The list holds pointers to the
    // members, not copies, so it depends on the class information staying in place.
    std::vector<const TPersistMember*> members;
    if (aData == pidFields) members = aClass.AllFields();
    if (aData == pidProperties) members = aClass.AllProperties();
    if (aData == pidDeclaredFields)
        for (const auto& m : aClass.DeclaredFields()) members.push_back(&m);
    if (aData == pidDeclaredProperties)
        for (const auto& m : aClass.DeclaredProperties()) members.push_back(&m);
    std::erase_if(members,
                  [](const TPersistMember* m) { return HasAttribute<DoNotPersist>(&m->Attributes); });
    return members;
}

// The text of an object's "@Type" (a string or a number), or empty.
std::string TypeNameOf(const TJSONValue& aObject) {
    const TJSONValue* v = aObject.Find("@Type");
    return v && (v->IsString() || v->IsNumber()) ? v->Value() : std::string();
}

// The key under which a class's member is stored: the name given by its Persist attribute, or its
// own when that is empty. Writing and reading both ask here, which keeps the keys equal. Record
// fields do not pass through here and use their own names.
std::string MemberKey(const TPersistMember& aMember) {
    const Persist* p = GetAttribute<Persist>(&aMember.Attributes);
    return p && !p->Name().empty() ? p->Name() : aMember.Name;
}

// A class-typed member is walked when nested objects are included or it carries Persist.
bool WalksClassMember(const TPersistMember& aMember, const TPersistInstanceOptions& aOptions) {
    return aOptions.PersistInstanceNested == pinIncludedNestedInstances ||
           HasAttribute<Persist>(&aMember.Attributes);
}

// The attribute on the member wins over the one on the class, so a single member can be stored
// differently from other uses of its class.
template <class A>
const A* MemberOrClassAttribute(const TPersistMember* aMember, const TClassInfo& aClass) {
    if (aMember)
        if (const A* a = GetAttribute<A>(&aMember->Attributes)) return a;
    return GetAttribute<A>(&aClass.Attributes());
}

// The value of a member of aOwner, copied into a fresh value for properties.
class TMemberValue {
  public:
    // For a property the getter runs once, here, and writes into the temporary; a field is used in
    // place. The pointer from Get() therefore must not outlive this object or the owner, both of
    // which it may point into.
    TMemberValue(const TPersistMember& aMember, TObject& aOwner) : fMember(aMember), fOwner(aOwner) {
        if (aMember.IsProperty) {
            fTemp = std::make_unique<TPersistTempValue>(*aMember.Type);
            aMember.Getter(&aOwner, fTemp->Get());
        }
    }
    void* Get() const { return fTemp ? fTemp->Get() : fMember.Address(&fOwner); }

  private:
    const TPersistMember& fMember;
    TObject& fOwner;
    std::unique_ptr<TPersistTempValue> fTemp;
};

// For a field the value is moved out of aValue, which must not be used afterwards; a property
// passes it to the setter.
void StoreMember(const TPersistMember& aMember, TObject& aOwner, void* aValue) {
    if (aMember.IsProperty)
        aMember.Setter(&aOwner, aValue);
    else
        aMember.Type->MoveAssign(aMember.Address(&aOwner), aValue);
}

}  // namespace

// ---- number text ----

TJSONValuePtr NewFloatNumber(double aValue) {
    // JSON has no form for NaN and the infinities, so they become null. JsonToValue reads a null
    // float as 0, so such a value does not come back.
    if (!std::isfinite(aValue)) return TJSONValue::NewNull();
    std::string text = FormatJsonNumber(aValue);
    // The shared number text switches to the exponent form below 0.0001; this persistence keeps
    // fixed notation down to 0.00001.
    const std::size_t e = text.find("E-5");
    // The exponent must end the text, or "1E-50" would match too. For "1.5E-5" the digits without
    // the point are "15", and "0.0000" in front of them gives "0.000015".
    if (e != std::string::npos && e + 3 == text.size()) {
        const bool negative = text[0] == '-';
        std::string digits;
        for (std::size_t i = negative ? 1 : 0; i < e; ++i)
            if (text[i] != '.') digits += text[i];
        text = std::string(negative ? "-" : "") + "0.0000" + digits;
    }
    return TJSONValue::NewNumber(std::move(text));
}

// ---- unit-wide registration ----

void Register_Global_RecordInterceptor(const TPersistType& aType, TRecordInterceptorClass aInterceptor) {
    auto& g = Globals();
    std::unique_lock lock(g.Lock);
    PutEntry(g.RecordInterceptors, aType.QualifiedName, aInterceptor);
}
void Register_Global_InstanceInterceptor(const TPersistType& aType, TInstanceInterceptorClass aInterceptor) {
    auto& g = Globals();
    std::unique_lock lock(g.Lock);
    PutEntry(g.InstanceInterceptors, aType.QualifiedName, aInterceptor);
}
void Register_Global_InstanceInterceptor(const TClassInfo& aClass, TInstanceInterceptorClass aInterceptor) {
    // The entry is keyed by the qualified name of the class's type, while FindInstanceInterceptor
    // searches by the class's own QualifiedName(); the two names have to be equal for the entry to
    // be found.
    Register_Global_InstanceInterceptor(aClass.Type(), aInterceptor);
}
void Register_Global_TypeMapping(const std::string& aOldQualifiedName, const std::string& aNewQualifiedName) {
    auto& g = Globals();
    std::unique_lock lock(g.Lock);
    PutTypeMapping(g.TypeMap, aOldQualifiedName, aNewQualifiedName);
}
// Removing a type that is not registered does nothing. A built-in entry can be removed as well,
// and it does not return by itself, since Globals() enters the built-ins only once per process.
void Unregister_Global_RecordInterceptor(const TPersistType& aType) {
    auto& g = Globals();
    std::unique_lock lock(g.Lock);
    g.RecordInterceptors.erase(aType.QualifiedName);
}
void Unregister_Global_InstanceInterceptor(const TPersistType& aType) {
    auto& g = Globals();
    std::unique_lock lock(g.Lock);
    g.InstanceInterceptors.erase(aType.QualifiedName);
}
void Unregister_Global_InstanceInterceptor(const TClassInfo& aClass) {
    Unregister_Global_InstanceInterceptor(aClass.Type());
}
void Unregister_Global_TypeMapping(const std::string& aOldQualifiedName) {
    auto& g = Globals();
    std::unique_lock lock(g.Lock);
    g.TypeMap.erase(aOldQualifiedName);
}

// ---- engine ----

TNestingGuard::TNestingGuard(TJsonPersist& aJsonPersist) : fJsonPersist(aJsonPersist) {
    // The count belongs to the engine, so levels add up across proxies and across interceptors
    // that call back into it. It also ends the walk of objects that refer to each other in a
    // circle. On the throwing path the destructor does not run, because construction did not
    // finish, so the count is taken back by hand.
    if (++fJsonPersist.fDepth > TPersist::cMaxNestingDepth) {
        --fJsonPersist.fDepth;
        throw ENestingTooDeep("xPersistence: Objects nested deeper than " +
                              std::to_string(TPersist::cMaxNestingDepth) + " levels");
    }
}

TNestingGuard::~TNestingGuard() {
    --fJsonPersist.fDepth;
}

TJsonPersist::~TJsonPersist() = default;

// Hands the proxy to the engine and returns a plain pointer to it. Growth of the vector moves only
// the owning pointers, so proxies handed out earlier stay where they are. Nothing is reused:
// asking twice for the same JSON node makes two proxies.
template <class P>
P* TJsonPersist::Keep(std::unique_ptr<P> aProxy) {
    P* p = aProxy.get();
    fOwnedProxies.push_back(std::move(aProxy));
    return p;
}

// Null or a value of another kind gives null, so a proxy that exists always had an object behind
// it when it was made. The proxy refers to the node without owning it.
TJsonObjectProxy* TJsonObjectProxy::Create(TJSONValue* aJsonObject, TJsonPersist& aOwner) {
    if (!aJsonObject || !aJsonObject->IsObject()) return nullptr;
    return aOwner.Keep(std::unique_ptr<TJsonObjectProxy>(new TJsonObjectProxy(aJsonObject, aOwner)));
}

TJsonArrayProxy* TJsonArrayProxy::Create(TJSONValue* aJsonArray, TJsonPersist& aOwner) {
    if (!aJsonArray || !aJsonArray->IsArray()) return nullptr;
    return aOwner.Keep(std::unique_ptr<TJsonArrayProxy>(new TJsonArrayProxy(aJsonArray, aOwner)));
}

TJsonObjectProxy* TJsonPersist::CreateRootObject() {
    return AdoptRootObject(TJSONValue::NewObject());
}

TJsonArrayProxy* TJsonPersist::CreateRootArray() {
    fOwnedRoots.push_back(TJSONValue::NewArray());
    return TJsonArrayProxy::Create(fOwnedRoots.back().get(), *this);
}

// The engine does not take the tree over; the caller must keep it alive for as long as proxies
// into it are used. AdoptRootObject is the variant that passes ownership.
TJsonObjectProxy* TJsonPersist::SetRootObject(TJSONValue* aJsonObject) {
    return TJsonObjectProxy::Create(aJsonObject, *this);
}

TJsonArrayProxy* TJsonPersist::SetRootArray(TJSONValue* aJsonArray) {
    return TJsonArrayProxy::Create(aJsonArray, *this);
}

// Takes ownership in either case: a value that is not an object is destroyed on return and the
// result is null. The root is stored before its proxy is made, because the proxy refers to the
// stored tree.
TJsonObjectProxy* TJsonPersist::AdoptRootObject(TJSONValuePtr aRoot) {
    if (!aRoot || !aRoot->IsObject()) return nullptr;
    fOwnedRoots.push_back(std::move(aRoot));
    return TJsonObjectProxy::Create(fOwnedRoots.back().get(), *this);
}

// Every proxy and every node of an owned root that was handed out is invalid after this, so it
// must not run while a walk or an interceptor is still using them. Trees given to SetRootObject
// are untouched, and registrations and type mappings stay. The two caches fill again on demand.
void TJsonPersist::Flush() {
    fConstructors.clear();
    fListInfos.clear();
    fOwnedProxies.clear();
    fOwnedRoots.clear();
}

// The answer is cached by class name, also the negative one for a class without list access. It is
// returned as a copy, so later insertions by nested lists cannot disturb a caller that is still
// using it.
TJsonPersist::TListInfo TJsonPersist::GetListInfo(const TClassInfo& aListClass) {
    const auto it = fListInfos.find(aListClass.QualifiedName());
    if (it != fListInfos.end()) return it->second;
    TListInfo info;
    if (const TListAccess* access = aListClass.ListAccess()) {
        info.Access = access;
        info.ItemType = access->ItemType;
        info.ItemClass = access->ItemClass ? &access->ItemClass() : nullptr;
        // One of the two must be known: ItemType stands for lists of plain values, ItemClass for
        // lists of objects. The list methods test the one they need on top of Valid.
        info.Valid = info.ItemType || info.ItemClass;
    }
    fListInfos.emplace(aListClass.QualifiedName(), info);
    return info;
}

// The engine's own maps have no lock, unlike the global ones, so registering must not overlap with
// other use of the same engine on another thread.
void TJsonPersist::Register_RecordInterceptor(const TPersistType& aType,
                                              TRecordInterceptorClass aInterceptor) {
    PutEntry(fRecordInterceptors, aType.QualifiedName, aInterceptor);
}
void TJsonPersist::Register_InstanceInterceptor(const TPersistType& aType,
                                                TInstanceInterceptorClass aInterceptor) {
    PutEntry(fInstanceInterceptors, aType.QualifiedName, aInterceptor);
}
void TJsonPersist::Register_InstanceInterceptor(const TClassInfo& aClass,
                                                TInstanceInterceptorClass aInterceptor) {
    Register_InstanceInterceptor(aClass.Type(), aInterceptor);
}
void TJsonPersist::Register_TypeMapping(const std::string& aOldQualifiedName,
                                        const std::string& aNewQualifiedName) {
    PutTypeMapping(fTypeMap, aOldQualifiedName, aNewQualifiedName);
}
void TJsonPersist::Unregister_RecordInterceptor(const TPersistType& aType) {
    fRecordInterceptors.erase(aType.QualifiedName);
}
void TJsonPersist::Unregister_InstanceInterceptor(const TPersistType& aType) {
    fInstanceInterceptors.erase(aType.QualifiedName);
}
void TJsonPersist::Unregister_InstanceInterceptor(const TClassInfo& aClass) {
    Unregister_InstanceInterceptor(aClass.Type());
}
void TJsonPersist::Unregister_TypeMapping(const std::string& aOldQualifiedName) {
    fTypeMap.erase(aOldQualifiedName);
}

// The engine's mapping comes before the global one, and an unmapped name is returned as it is.
// Only one step is taken: with A to B and B to C registered, A gives B.
std::string TJsonPersist::MapTypeName(const std::string& aQualifiedName) const {
    std::string mapped = FindEntry(fTypeMap, aQualifiedName);
    if (mapped.empty()) {
        auto& g = Globals();
        std::shared_lock lock(g.Lock);
        mapped = FindEntry(g.TypeMap, aQualifiedName);
    }
    return mapped.empty() ? aQualifiedName : mapped;
}

// Decides whether a type name from JSON may be instantiated. The class must be registered, be
// aDeclared or derive from it, and have a factory; otherwise the result is null and the caller
// chooses a fallback. Without the inheritance test an object of an unrelated class could end up in
// a member or list declared for another one.
const TClassInfo* TJsonPersist::FindCreatableClass(const std::string& aQualifiedName,
                                                   const TClassInfo& aDeclared) const {
    if (aQualifiedName.empty()) return nullptr;
    const TClassInfo* found = FindPersistClass(MapTypeName(aQualifiedName));
    if (!found || !found->InheritsFrom(aDeclared) || !found->HasFactory()) return nullptr;
    return found;
}

// Remembers for each class name whether there is a factory, and returns null for a class without
// one, so callers must test the result.
std::unique_ptr<TObject> TJsonPersist::CreateInstance(const TClassInfo& aClass) {
    const auto it = fConstructors.find(aClass.QualifiedName());
    const bool creatable =
        it != fConstructors.end()
            ? it->second
            : fConstructors.emplace(aClass.QualifiedName(), aClass.HasFactory()).first->second;
    return creatable ? aClass.CreateInstance() : nullptr;
}

// The member's attribute comes first, then that of the class, then registrations up the class
// chain. The nearest class wins, and the engine beats the global map only on the same level: a
// global entry for the class itself goes before an engine entry for its parent.
TInstanceInterceptorClass TJsonPersist::FindInstanceInterceptor(
    const TClassInfo& aClass, const TPersistMember* aFieldOrProperty) const {
    if (aFieldOrProperty)
        if (const auto* a = GetAttribute<PersistInterceptor>(&aFieldOrProperty->Attributes))
            if (a->InstanceInterceptorClass()) return a->InstanceInterceptorClass();
    if (const auto* a = GetAttribute<PersistInterceptor>(&aClass.Attributes()))
        if (a->InstanceInterceptorClass()) return a->InstanceInterceptorClass();
    auto& g = Globals();
    // Held for the whole walk and released on return. The caller creates and runs the interceptor
    // afterwards, so an interceptor may itself register global entries without blocking on this
    // lock.
    std::shared_lock lock(g.Lock);
    // Bounded by the class chain, which is finite and acyclic.
    for (const TClassInfo* c = &aClass; c; c = c->Parent()) {
        if (auto i = FindEntry(fInstanceInterceptors, c->QualifiedName())) return i;
        if (auto i = FindEntry(g.InstanceInterceptors, c->QualifiedName())) return i;
    }
    return nullptr;
}

// The same order as for instances, but by exact type name, as there is no chain of parents to
// climb.
TRecordInterceptorClass TJsonPersist::FindRecordInterceptor(const TPersistType& aType,
                                                            const TPersistMember* aFieldOrProperty) const {
    if (aFieldOrProperty)
        if (const auto* a = GetAttribute<PersistInterceptor>(&aFieldOrProperty->Attributes))
            if (a->RecordInterceptorClass()) return a->RecordInterceptorClass();
    if (const auto* a = GetAttribute<PersistInterceptor>(&aType.Attributes))
        if (a->RecordInterceptorClass()) return a->RecordInterceptorClass();
    if (auto i = FindEntry(fRecordInterceptors, aType.QualifiedName)) return i;
    auto& g = Globals();
    std::shared_lock lock(g.Lock);
    return FindEntry(g.RecordInterceptors, aType.QualifiedName);
}

// Builds a new JSON value that the caller owns. Kinds without a value form, classes among them,
// give null; objects are written by the proxies instead.
TJSONValuePtr TJsonPersist::ValueToJson(const void* aValue, const TPersistType& aType,
                                        const TPersistMember* aFieldOrProperty) {
    switch (aType.Kind) {
        case TTypeKind::Integer:
            return TJSONValue::NewNumber(std::to_string(aType.GetOrdinal(aValue)));
        case TTypeKind::Int64: {
            const std::int64_t v = aType.GetOrdinal(aValue);
            // The ordinal carries the raw 64 bits as signed. Without the cast an unsigned
            // 18446744073709551615 would be written as -1.
            return TJSONValue::NewNumber(aType.IsUnsigned64 ? std::to_string(static_cast<std::uint64_t>(v))
                                                            : std::to_string(v));
        }
        case TTypeKind::Char:
        case TTypeKind::WideChar:
            return TJSONValue::NewString(CharToText(aType, aType.GetOrdinal(aValue)));
        case TTypeKind::String:
            return TJSONValue::NewString(*static_cast<const std::string*>(aValue));
        case TTypeKind::Enumeration: {
            const std::int64_t ordinal = aType.GetOrdinal(aValue);
            if (aType.IsBoolean) return TJSONValue::NewBoolean(ordinal != 0);
            if (ordinal >= 0 && static_cast<std::uint64_t>(ordinal) < aType.EnumNames.size())
                return TJSONValue::NewString(aType.EnumNames[static_cast<std::size_t>(ordinal)]);
            // An ordinal with no name is written as text such as "7", not as a JSON number.
            return TJSONValue::NewString(std::to_string(ordinal));
        }
        case TTypeKind::Set:
            return TJSONValue::NewString(SetToText(aType, aType.GetOrdinal(aValue)));
        case TTypeKind::Float: {
            const auto v = static_cast<double>(aType.GetFloat(aValue));
            // Only dates and date-times have a text form. A pure time is written as a plain
            // number, and accordingly JsonToValue does not parse text for it.
            if (aType.FloatSpecial == TFloatSpecial::Date) return DateToJson(v, false);
            if (aType.FloatSpecial == TFloatSpecial::DateTime) return DateToJson(v, true);
            return NewFloatNumber(v);
        }
        case TTypeKind::StaticArray:
        case TTypeKind::DynamicArray: {
            TJSONValuePtr array = TJSONValue::NewArray();
            // The type's array functions take a non-const pointer; the array is only read here.
            // The elements get no member, so attributes of the array's member do not apply to
            // them.
            void* data = const_cast<void*>(aValue);
            const std::size_t count = aType.ArraySize(data);
            for (std::size_t i = 0; i < count; ++i)
                array->AddElement(ValueToJson(aType.ArrayElement(data, i), *aType.ElementType, nullptr));
            return array;
        }
        case TTypeKind::Record: {
            // Asked before the field walk, so an interceptor replaces the whole form of the record
            // and need not produce an object; the one for GUIDs gives a string or null.
            if (const TRecordInterceptorClass make = FindRecordInterceptor(aType, aFieldOrProperty))
                return make(this)->RecordToJson(aValue, aType, aFieldOrProperty);
            TJSONValuePtr object = TJSONValue::NewObject();
            void* data = const_cast<void*>(aValue);
            for (const TPersistMember& f : aType.RecordFields) {
                if (HasAttribute<DoNotPersist>(&f.Attributes)) continue;
                object->AddPair(f.Name, ValueToJson(f.Address(data), *f.Type, &f));
            }
            return object;
        }
        default:
            return nullptr;
    }
}

// A JSON value of the wrong kind mostly leaves aTarget as it is without an error. Booleans and
// floats are the exceptions: they are always set, to false or 0 when the source is unusable.
// Numbers that do not fit raise EConvertError, possibly with part of an array or record already
// filled, which is why the callers in this unit that hold live data convert into a temporary
// first.
void TJsonPersist::JsonToValue(const TJSONValue& aSource, const TPersistType& aType,
                               const TPersistMember* aFieldOrProperty, void* aTarget) {
    const bool isNumber = aSource.IsNumber();
    switch (aType.Kind) {
        case TTypeKind::Integer: {
            if (!isNumber) return;
            const auto v = ParseIntegerText<std::int64_t>(aSource.Value());
            aType.SetOrdinal(aTarget, v);
            // Reading the value back shows whether the type could hold it. If 300 is stored in one
            // byte, 44 comes back; the target is then set to 0 and the error raised, so no cut-off
            // number remains.
            if (aType.GetOrdinal(aTarget) != v) {
                aType.SetOrdinal(aTarget, 0);
                RaiseConvertError("'" + aSource.Value() + "' is out of the range of " + aType.Name);
            }
            return;
        }
        case TTypeKind::Int64:
            // Unsigned values are parsed as unsigned and handed on as the same 64 bits, the
            // reverse of the cast in ValueToJson. Parsing them as signed would refuse the upper
            // half of the range.
            if (isNumber)
                aType.SetOrdinal(
                    aTarget, aType.IsUnsigned64
                                 ? static_cast<std::int64_t>(ParseIntegerText<std::uint64_t>(aSource.Value()))
                                 : ParseIntegerText<std::int64_t>(aSource.Value()));
            return;
        case TTypeKind::Char:
        case TTypeKind::WideChar:
            // A number is taken by its text and not as a character code: 65 gives '6', the first
            // character of "65".
            if (isNumber || aSource.IsString()) aType.SetOrdinal(aTarget, TextToChar(aType, aSource.Value()));
            return;
        case TTypeKind::String:
            if (isNumber || aSource.IsString()) *static_cast<std::string*>(aTarget) = aSource.Value();
            return;
        case TTypeKind::Enumeration:
            // Only the JSON literal true gives true. The text "true", the number 1 and null all
            // give false.
            if (aType.IsBoolean) {
                aType.SetOrdinal(aTarget, aSource.Kind() == TJSONKind::True ? 1 : 0);
            } else if (aSource.IsString()) {
                for (std::size_t i = 0; i < aType.EnumNames.size(); ++i)
                    if (SameTextIgnoringCase(aType.EnumNames[i], aSource.Value())) {
                        aType.SetOrdinal(aTarget, static_cast<std::int64_t>(i));
                        return;
                    }
            } else if (isNumber && IsIntegerText(aSource.Value())) {
                // Stays -1 when the text is too large for 64 bits, since from_chars does not write
                // the variable then; the range test below drops it like any other ordinal without
                // a name.
                std::int64_t ordinal = -1;
                const std::string& t = aSource.Value();
                std::from_chars(t.data(), t.data() + t.size(), ordinal);
                if (ordinal >= 0 && static_cast<std::uint64_t>(ordinal) < aType.EnumNames.size())
                    aType.SetOrdinal(aTarget, ordinal);
            }
            return;
        case TTypeKind::Set:
            if (aSource.IsString()) aType.SetOrdinal(aTarget, TextToSet(aType, aSource.Value()));
            return;
        case TTypeKind::Float: {
            // Stored whenever the source gives no usable value: null, a boolean, or text that is
            // no date. The result of ParseDateTimeText can be ignored for that reason, as it
            // leaves v at 0 on failure.
            double v = 0;
            if (isNumber) {
                v = ParseFloatText(aSource.Value());
            } else if (aSource.IsString() && aType.FloatSpecial != TFloatSpecial::None &&
                       aType.FloatSpecial != TFloatSpecial::Time) {
                ParseDateTimeText(aSource.Value(), v);
            }
            if (!aType.SetFloat(aTarget, v))
                RaiseConvertError("'" + aSource.Value() + "' is out of the range of " + aType.Name);
            return;
        }
        case TTypeKind::StaticArray:
        case TTypeKind::DynamicArray: {
            if (!aSource.IsArray()) return;
            const std::size_t count = aSource.Count();
            // A fixed array must match exactly, and this is checked before the first element is
            // touched.
            if (aType.Kind == TTypeKind::StaticArray && count != aType.StaticCount)
                RaiseConvertError("an array of " + std::to_string(count) + " elements does not fit " +
                                  aType.Name);
            // Must come before the loop, which takes the address of each element in the resized
            // array.
            if (aType.Kind == TTypeKind::DynamicArray) aType.ArrayResize(aTarget, count);
            for (std::size_t i = 0; i < count; ++i)
                JsonToValue(*aSource.Element(i), *aType.ElementType, nullptr, aType.ArrayElement(aTarget, i));
            return;
        }
        case TTypeKind::Record: {
            // Asked before the test for an object, because an intercepted record may be stored as
            // another kind, as a GUID is. The interceptor therefore has to cope with null and any
            // other JSON value.
            if (const TRecordInterceptorClass make = FindRecordInterceptor(aType, aFieldOrProperty)) {
                make(this)->JsonToRecord(aSource, aType, aFieldOrProperty, aTarget);
                return;
            }
            if (!aSource.IsObject()) return;
            // Driven by the record's fields: names in the JSON that the record does not know are
            // ignored, and fields missing from the JSON keep their value.
            for (const TPersistMember& f : aType.RecordFields) {
                if (HasAttribute<DoNotPersist>(&f.Attributes)) continue;
                if (const TJSONValue* v = aSource.Find(f.Name))
                    JsonToValue(*v, *f.Type, &f, f.Address(aTarget));
            }
            return;
        }
        default:
            return;
    }
}

// ---- object proxy: writing ----

TJsonObjectProxy* TJsonObjectProxy::AddObject(const std::string& aName) {
    // Null for an empty name, without adding anything. The plain pointer is taken before the child
    // is moved into the parent, which owns it from then on.
    if (aName.empty()) return nullptr;
    TJSONValuePtr child = TJSONValue::NewObject();
    TJSONValue* raw = child.get();
    fJsonObject->AddPair(aName, std::move(child));
    return Create(raw, *fJsonPersist);
}

TJsonArrayProxy* TJsonObjectProxy::AddArray(const std::string& aName) {
    if (aName.empty()) return nullptr;
    TJSONValuePtr child = TJSONValue::NewArray();
    TJSONValue* raw = child.get();
    fJsonObject->AddPair(aName, std::move(child));
    return TJsonArrayProxy::Create(raw, *fJsonPersist);
}

void TJsonObjectProxy::AddValue(const std::string& aName, const void* aValue, const TPersistType& aType,
                                const TPersistMember* aFieldOrProperty) {
    fJsonObject->AddPair(aName, fJsonPersist->ValueToJson(aValue, aType, aFieldOrProperty));
}

void TJsonObjectProxy::AddJsonValue(const std::string& aName, TJSONValuePtr aValue) {
    fJsonObject->AddPair(aName, std::move(aValue));
}

void TJsonObjectProxy::AddString(const std::string& aName, const std::string& aValue) {
    fJsonObject->AddPair(aName, TJSONValue::NewString(aValue));
}

// Writes the current name as it is. Type mappings are applied only when names are read, so data
// saved again carries the new names.
void TJsonObjectProxy::AddTypeName(const TPersistType& aType) {
    AddString("@Type", aType.QualifiedName);
}

void TJsonObjectProxy::AddTypeName(const TClassInfo& aClass) {
    AddString("@Type", aClass.QualifiedName());
}

void TJsonObjectProxy::AddInstanceValues(TObject& aInstance,
                                         const TPersistInstanceOptions& aInstanceOptions) {
    const TNestingGuard guard(*fJsonPersist);
    const TClassInfo& cls = PersistClassOf(aInstance);
    for (const TPersistMember* m : PersistedMembers(cls, aInstanceOptions.PersistInstanceData)) {
        // A member that cannot be read is left out, without a null in its place.
        if (!m->Readable()) continue;
        const std::string key = MemberKey(*m);
        if (m->Type->Kind != TTypeKind::Class) {
            // Kept in a variable because the pointer from Get() may lead into its temporary, which
            // has to live until AddValue has converted it.
            const TMemberValue value(*m, aInstance);
            AddValue(key, value.Get(), *m->Type, m);
            continue;
        }
        // A skipped class member leaves no key at all, while a walked one that holds no object is
        // written as null below.
        if (!WalksClassMember(*m, aInstanceOptions)) continue;
        if (TObject* nested = m->Type->GetObject(m->Address(&aInstance)))
            AddMemberInstance(key, *nested, m, aInstanceOptions);
        else
            AddJsonValue(key, TJSONValue::NewNull());
    }
}

// The options are passed by value: a PersistInstance attribute on the member replaces them as a
// whole, for this object and what lies under it. Then the first match decides the form:
// interceptor, value list, object list, plain members. LoadMemberInstance must test in the same
// order. With pidNone and none of the special forms, not even the key is written.
void TJsonObjectProxy::AddMemberInstance(const std::string& aName, TObject& aInstance,
                                         const TPersistMember* aMember,
                                         TPersistInstanceOptions aInstanceOptions) {
    if (aMember)
        if (const auto* a = GetAttribute<PersistInstance>(&aMember->Attributes))
            aInstanceOptions = a->InstanceOptions();
    const TClassInfo& cls = PersistClassOf(aInstance);
    if (const TInstanceInterceptorClass make = fJsonPersist->FindInstanceInterceptor(cls, aMember)) {
        make(fJsonPersist)->AddInstanceValue(this, aName, &aInstance, aMember, aInstanceOptions);
    } else if (MemberOrClassAttribute<PersistList>(aMember, cls)) {
        // The list forms get no "@Type" for the list object itself, even with pitAlwaysSaveType.
        AddObject(aName)->AddListInstanceValues(aInstance);
    } else if (MemberOrClassAttribute<PersistObjectList>(aMember, cls)) {
        AddObject(aName)->AddObjectListInstanceValues(aInstance, aInstanceOptions);
    } else if (aInstanceOptions.PersistInstanceData != pidNone) {
        // Expects a name that is not empty, as AddObject returns null otherwise. The type name is
        // added first and so precedes the members.
        TJsonObjectProxy* child = AddObject(aName);
        if (aInstanceOptions.PersistInstanceTypeName == pitAlwaysSaveType) child->AddTypeName(cls);
        child->AddInstanceValues(aInstance, aInstanceOptions);
    }
}

void TJsonObjectProxy::AddListInstanceValues(TObject& aInstance) {
    const TNestingGuard guard(*fJsonPersist);
    // Added before the checks, so a list that cannot be written still has an empty "@Items" array.
    TJsonArrayProxy* items = AddArray("@Items");
    const TJsonPersist::TListInfo info = fJsonPersist->GetListInfo(PersistClassOf(aInstance));
    if (!info.Valid || !info.ItemType) return;  // object items convert to nothing
    const std::size_t count = info.Access->Count(&aInstance);
    for (std::size_t i = 0; i < count; ++i)
        items->AddValue(info.Access->ItemAt(&aInstance, i), *info.ItemType, nullptr);
}

void TJsonObjectProxy::AddObjectListInstanceValues(TObject& aInstance,
                                                   const TPersistInstanceOptions& aInstanceOptions) {
    const TNestingGuard guard(*fJsonPersist);
    TJsonArrayProxy* items = AddArray("@Items");
    const TJsonPersist::TListInfo info = fJsonPersist->GetListInfo(PersistClassOf(aInstance));
    if (!info.Valid || !info.ItemClass) return;
    const std::size_t count = info.Access->Count(&aInstance);
    for (std::size_t i = 0; i < count; ++i) {
        TObject* item = info.Access->ObjectAt(&aInstance, i);
        // Skipping makes the array shorter than the list: objects at the positions 0 and 2 with
        // null between them are written as two elements.
        if (!item) continue;  // an object list holds objects only
        const TClassInfo& cls = PersistClassOf(*item);
        TJsonObjectProxy* entry = items->AddObject();
        if (aInstanceOptions.PersistInstanceTypeName == pitAlwaysSaveType ||
            aInstanceOptions.PersistInstanceTypeName == pitSaveTypeInObjectList)
            entry->AddTypeName(cls);
        // Only attributes of the item's own class count here; those of the list's member are not
        // passed down, and instance interceptors are not asked for items. With pidNone the entry
        // stays without members but is still written, so loading creates the same number of items.
        if (HasAttribute<PersistList>(&cls.Attributes()))
            entry->AddListInstanceValues(*item);
        else if (HasAttribute<PersistObjectList>(&cls.Attributes()))
            entry->AddObjectListInstanceValues(*item, aInstanceOptions);
        else if (aInstanceOptions.PersistInstanceData != pidNone)
            entry->AddInstanceValues(*item, aInstanceOptions);
    }
}

// ---- object proxy: reading ----

TJsonObjectProxy* TJsonObjectProxy::GetObject(std::string_view aName) {
    // Each successful call makes a further proxy that lives until the engine is flushed, so
    // callers in a loop do better to keep the result.
    TJSONValue* v = Items(aName);
    return v && v->IsObject() ? Create(v, *fJsonPersist) : nullptr;
}

TJsonArrayProxy* TJsonObjectProxy::GetArray(std::string_view aName) {
    TJSONValue* v = Items(aName);
    return v && v->IsArray() ? TJsonArrayProxy::Create(v, *fJsonPersist) : nullptr;
}

std::pair<std::string, TJSONValue*> TJsonObjectProxy::GetJsonPair(std::size_t aIndex) const {
    if (aIndex >= Count()) return {std::string(), nullptr};
    const auto& p = fJsonObject->Pair(aIndex);
    return {p.Name, p.Value.get()};
}

// True means that the name exists, not that its value was usable: for a JSON value of the wrong
// kind the fresh temporary is moved to aTarget. If the conversion raises, aTarget is unchanged.
bool TJsonObjectProxy::GetValue(std::string_view aName, const TPersistType& aType, void* aTarget) {
    const TJSONValue* v = Items(aName);
    if (!v) return false;
    TPersistTempValue value(aType);
    fJsonPersist->JsonToValue(*v, aType, nullptr, value.Get());
    aType.MoveAssign(aTarget, value.Get());
    return true;
}

// A number is returned as its JSON text; for a boolean, null, object or array the default is
// returned, as for a missing name.
std::string TJsonObjectProxy::GetStringOrDefault(std::string_view aName, const std::string& aDefault) const {
    const TJSONValue* v = Items(aName);
    return v && (v->IsString() || v->IsNumber()) ? v->Value() : aDefault;
}

const TPersistType* TJsonObjectProxy::GetTypeName(const TPersistType* aFallbackValue) const {
    const std::string name = GetString("@Type");
    if (name.empty()) return aFallbackValue;
    const TClassInfo* found = FindPersistClass(fJsonPersist->MapTypeName(name));
    return found ? &found->Type() : aFallbackValue;
}

// Says only which registered class the name stands for. Whether the class fits a member or list
// and can be created is decided by FindCreatableClass.
const TClassInfo* TJsonObjectProxy::GetTypeAsClass(const TClassInfo* aFallbackValue) const {
    const std::string name = GetString("@Type");
    if (name.empty()) return aFallbackValue;
    const TClassInfo* found = FindPersistClass(fJsonPersist->MapTypeName(name));
    return found ? found : aFallbackValue;
}

// Members are stored one after another. When one raises, those before it keep their new values and
// the failing one its old value; there is no way back to the state before the call.
void TJsonObjectProxy::SetInstanceValues(TObject& aInstance,
                                         const TPersistInstanceOptions& aInstanceOptions) {
    const TNestingGuard guard(*fJsonPersist);
    const TClassInfo& cls = PersistClassOf(aInstance);
    for (const TPersistMember* m : PersistedMembers(cls, aInstanceOptions.PersistInstanceData)) {
        if (!m->Writable()) continue;
        const std::string key = MemberKey(*m);
        const TJSONValue* source = Items(key);
        if (m->Type->Kind != TTypeKind::Class) {
            // A missing key leaves the member alone. A key with a value of the wrong kind does
            // not: JsonToValue returns without touching the temporary, and its initial value is
            // stored.
            if (!source) continue;
            TPersistTempValue value(*m->Type);
            fJsonPersist->JsonToValue(*source, *m->Type, m, value.Get());
            StoreMember(*m, aInstance, value.Get());
            continue;
        }
        if (!WalksClassMember(*m, aInstanceOptions)) continue;
        void* address = m->Address(&aInstance);
        // Creates only for an empty member whose JSON is an object, so null or a missing key never
        // brings an object into being. An existing object is filled in place even when "@Type"
        // names another class.
        if (!m->Type->GetObject(address) && aInstanceOptions.PersistInstanceCreate == picCreateIfNil &&
            source && source->IsObject()) {
            // Only a registered class that fits the member is created; otherwise the declared one.
            const TClassInfo& declared = m->Type->ClassInfo();
            const TClassInfo* named = fJsonPersist->FindCreatableClass(TypeNameOf(*source), declared);
            // Null when the class has no factory; the member then stays empty and is passed over
            // below.
            if (auto created = fJsonPersist->CreateInstance(named ? *named : declared))
                m->Type->SetObject(address, std::move(created));
        }
        // Also reached when the JSON has no such key, so an interceptor can be called for a
        // missing value and has to handle that itself.
        if (TObject* nested = m->Type->GetObject(address))
            LoadMemberInstance(key, *nested, m, aInstanceOptions);
    }
}

void TJsonObjectProxy::LoadMemberInstance(const std::string& aName, TObject& aInstance,
                                          const TPersistMember* aMember,
                                          TPersistInstanceOptions aInstanceOptions) {
    if (aMember)
        if (const auto* a = GetAttribute<PersistInstance>(&aMember->Attributes))
            aInstanceOptions = a->InstanceOptions();
    const TClassInfo& cls = PersistClassOf(aInstance);
    if (const TInstanceInterceptorClass make = fJsonPersist->FindInstanceInterceptor(cls, aMember)) {
        make(fJsonPersist)->SetInstanceValue(this, aName, &aInstance, aMember, aInstanceOptions);
        return;
    }
    // Returning here comes before any clearing, so a list whose JSON is missing or is not an
    // object keeps its content, whatever ClearBeforeLoad says.
    TJsonObjectProxy* child = GetObject(aName);
    if (!child) return;
    if (const auto* list = MemberOrClassAttribute<PersistList>(aMember, cls))
        child->SetListInstanceValues(aInstance, list->ClearBeforeLoad());
    else if (const auto* objectList = MemberOrClassAttribute<PersistObjectList>(aMember, cls))
        child->SetObjectListInstanceValues(aInstance, aInstanceOptions, objectList->ClearBeforeLoad());
    else if (aInstanceOptions.PersistInstanceData != pidNone)
        child->SetInstanceValues(aInstance, aInstanceOptions);
}

void TJsonObjectProxy::SetListInstanceValues(TObject& aInstance, bool aClearListBeforeLoad) {
    const TNestingGuard guard(*fJsonPersist);
    const TJsonPersist::TListInfo info = fJsonPersist->GetListInfo(PersistClassOf(aInstance));
    if (!info.Valid) return;
    // Runs before "@Items" is looked at. With the flag set, a missing array or a conversion error
    // therefore leaves an empty list.
    if (aClearListBeforeLoad) info.Access->Clear(&aInstance);
    const TJSONValue* items = Items("@Items");
    // Object items have no value form; a list of objects keeps its content.
    if (!items || !items->IsArray() || !info.ItemType) return;
    // All items are converted before the list changes, so a conversion error leaves it as it was.
    std::vector<std::unique_ptr<TPersistTempValue>> values;
    values.reserve(items->Count());
    for (std::size_t i = 0; i < items->Count(); ++i) {
        values.push_back(std::make_unique<TPersistTempValue>(*info.ItemType));
        fJsonPersist->JsonToValue(*items->Element(i), *info.ItemType, nullptr, values.back()->Get());
    }
    // The list takes on the number of loaded items and is overwritten from index 0, so items are
    // not appended even without clearing. Resizing comes first because ItemAddress needs the
    // elements to exist.
    info.Access->Resize(&aInstance, values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        info.ItemType->MoveAssign(info.Access->ItemAddress(&aInstance, i), values[i]->Get());
}

void TJsonObjectProxy::SetObjectListInstanceValues(TObject& aInstance,
                                                   const TPersistInstanceOptions& aInstanceOptions,
                                                   bool aClearListBeforeLoad) {
    const TNestingGuard guard(*fJsonPersist);
    const TJsonPersist::TListInfo info = fJsonPersist->GetListInfo(PersistClassOf(aInstance));
    if (!info.Valid) return;
    if (aClearListBeforeLoad) info.Access->Clear(&aInstance);
    TJsonArrayProxy* items = GetArray("@Items");
    if (!items || !info.ItemClass) return;
    // Owns the new items until all have been filled. If one raises, they are destroyed here and
    // the list has not received any of them.
    std::vector<std::unique_ptr<TObject>> created;
    for (TJsonObjectProxy* element : items->GetObjects()) {
        // A missing or unknown "@Type" gives the item class; a known class that does not fit the
        // list or cannot be created skips the element.
        const TClassInfo* cls = element->GetTypeAsClass(nullptr);
        if (!cls) {
            cls = info.ItemClass;
        } else {
            // The name is known at this point; this second lookup adds the tests for inheritance
            // from the item class and for a factory.
            cls = fJsonPersist->FindCreatableClass(element->GetString("@Type"), *info.ItemClass);
            if (!cls) continue;
        }
        std::unique_ptr<TObject> item = fJsonPersist->CreateInstance(*cls);
        if (!item) continue;
        // Items are read the way they are written.
        if (const auto* list = GetAttribute<PersistList>(&cls->Attributes()))
            element->SetListInstanceValues(*item, list->ClearBeforeLoad());
        else if (const auto* objectList = GetAttribute<PersistObjectList>(&cls->Attributes()))
            element->SetObjectListInstanceValues(*item, aInstanceOptions, objectList->ClearBeforeLoad());
        else if (aInstanceOptions.PersistInstanceData != pidNone)
            element->SetInstanceValues(*item, aInstanceOptions);
        created.push_back(std::move(item));
    }
    info.Access->SetObjects(&aInstance, std::move(created));
}

// ---- array proxy ----

TJsonObjectProxy* TJsonArrayProxy::AddObject() {
    TJSONValuePtr child = TJSONValue::NewObject();
    TJSONValue* raw = child.get();
    fJsonArray->AddElement(std::move(child));
    return TJsonObjectProxy::Create(raw, *fJsonPersist);
}

TJsonArrayProxy* TJsonArrayProxy::AddArray() {
    TJSONValuePtr child = TJSONValue::NewArray();
    TJSONValue* raw = child.get();
    fJsonArray->AddElement(std::move(child));
    return Create(raw, *fJsonPersist);
}

void TJsonArrayProxy::AddValue(const void* aValue, const TPersistType& aType,
                               const TPersistMember* aFieldOrProperty) {
    fJsonArray->AddElement(fJsonPersist->ValueToJson(aValue, aType, aFieldOrProperty));
}

void TJsonArrayProxy::AddJsonValue(TJSONValuePtr aValue) {
    fJsonArray->AddElement(std::move(aValue));
}

// Elements that are not objects, null included, are left out, so a position in the result need not
// be the index in the JSON array.
std::vector<TJsonObjectProxy*> TJsonArrayProxy::GetObjects() {
    std::vector<TJsonObjectProxy*> objects;
    for (std::size_t i = 0; i < Count(); ++i)
        if (Items(i)->IsObject()) objects.push_back(TJsonObjectProxy::Create(Items(i), *fJsonPersist));
    return objects;
}

TJSONValue* TJsonArrayProxy::GetJsonValue(std::size_t aIndex) const {
    return aIndex < Count() ? Items(aIndex) : nullptr;
}

// An index past the end gives false. Otherwise it works like the object proxy's GetValue, with the
// same meaning of true.
bool TJsonArrayProxy::GetValue(std::size_t aIndex, const TPersistType& aType, void* aTarget) {
    const TJSONValue* v = GetJsonValue(aIndex);
    if (!v) return false;
    TPersistTempValue value(aType);
    fJsonPersist->JsonToValue(*v, aType, nullptr, value.Get());
    aType.MoveAssign(aTarget, value.Get());
    return true;
}

// ---- built-in interceptors ----

TJSONValuePtr TGuidInterceptor::RecordToJson(const void* aRecord, const TPersistType& aType,
                                             const TPersistMember*) {
    // Types are compared by address, which relies on TypeOf handing out the same object for a type
    // each time. An empty GUID is written as null, and JsonToRecord turns null back into an empty
    // one.
    if (!aRecord || &aType != &TypeOf<TGUID>()) return nullptr;
    const auto& guid = *static_cast<const TGUID*>(aRecord);
    return guid.IsEmpty() ? TJSONValue::NewNull() : TJSONValue::NewString(GUIDToString(guid));
}

void TGuidInterceptor::JsonToRecord(const TJSONValue& aSource, const TPersistType& aType,
                                    const TPersistMember*, void* aTarget) {
    // For a GUID the target is always set: any JSON value that is not a string clears it.
    if (&aType != &TypeOf<TGUID>()) return;
    *static_cast<TGUID*>(aTarget) = aSource.IsString() ? StringToGUID(aSource.Value()) : TGUID{};
}

std::string EncodeBase64Text(std::span<const std::uint8_t> aBytes) {
    // 55 bytes make 19 groups, exactly one full line of 76 characters ending in "==", and a line
    // break after that is cut off. Text that ends in a full line without padding keeps its break.
    // The length test keeps the look at the third character from the end within the text.
    std::string text = EncodeBase64Lines(aBytes);
    // A last group with padding is never followed by a line break.
    if (text.size() >= 3 && text.ends_with("\r\n") && text[text.size() - 3] == '=')
        text.resize(text.size() - 2);
    return text;
}

void TImageInterceptor::AddInstanceValue(TJsonObjectProxy* aParent, const std::string& aName,
                                         TObject* aInstance, const TPersistMember*,
                                         const TPersistInstanceOptions&) {
    // Testing the name here is what allows the result of AddObject to be used directly below.
    if (!aParent || aName.empty() || !aInstance) return;
    std::vector<std::uint8_t> stream;
    // A picture without a graphic, or an instance of neither class, leaves the stream empty, and
    // the node is written all the same. The kind of graphic is not recorded beside the data.
    if (const auto* graphic = dynamic_cast<const TGraphic*>(aInstance))
        graphic->SaveToStream(stream);
    else if (const auto* picture = dynamic_cast<const TPicture*>(aInstance); picture && picture->Graphic)
        picture->Graphic->SaveToStream(stream);
    aParent->AddObject(aName)->AddString("ImageData", EncodeBase64Text(stream));
}

void TImageInterceptor::SetInstanceValue(TJsonObjectProxy* aParent, const std::string& aName,
                                         TObject* aInstance, const TPersistMember*,
                                         const TPersistInstanceOptions&) {
    if (!aParent || !aInstance) return;
    TJsonObjectProxy* node = aParent->GetObject(aName);
    // Without a JSON object under the name the image stays as it is.
    if (!node) return;
    const std::vector<std::uint8_t> stream = DecodeBase64(node->GetString("ImageData"));
    if (auto* graphic = dynamic_cast<TGraphic*>(aInstance)) {
        graphic->LoadFromStream(stream);
    } else if (auto* picture = dynamic_cast<TPicture*>(aInstance)) {
        // LoadFromStream needs an object to fill, and the JSON does not tell which kind was saved,
        // so an empty picture starts with a bitmap. A graphic that is already there is reused.
        if (!picture->Graphic) picture->Graphic = std::make_unique<TBitmap>();
        picture->Graphic->LoadFromStream(stream);
    }
}

}  // namespace pzw::xPersistence
