// Reading: nodes of the value tree into values and registered objects.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "persist/persist.h"
#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"
#include "persist/persist_text.h"
#include "persist/read_plan.h"
#include "persist/storage_utf8.h"

namespace pzw {

using read_plans::FindEnumName;
using read_plans::FindSelfFindingName;
using read_plans::TReadKind;
using read_plans::TReadStep;
using read_plans::TruncToInt64;

namespace {

// The code of a text that is exactly one well-formed UTF-8 character.
bool SingleCharCode(std::string_view aText, std::int64_t& aCode) {
    // Empty text has no character to decode, and the decoder is reached only with well-formed
    // text. A two-byte "é" gives code 0xE9 with end at 2, the full size, so it passes; "ab" stops
    // with end at 1 of 2 and fails. aCode may already be written when the result is false.
    if (aText.empty() || !IsValidUtf8(aText)) return false;
    std::size_t end = 0;
    aCode = NextCodePoint(aText, end);
    return end == aText.size();
}

// The value under aKey in aNode; the pair at aNext is tried first, and aNext moves behind the
// pair found (as TPersistValue_Object::GetValueByKey with a position does).
TPersistValue* ValueByKey(const TPersistValue_Object& aNode, const std::string& aKey, std::size_t& aNext) {
    const TPersistValueMembers& members = aNode.Members();
    // The bounds test comes first because aNext equals the pair count once the last pair has been
    // taken. When the stored order matches the walk order, each lookup costs one key comparison;
    // otherwise the search by key takes over from the same position.
    if (aNext < members.size() && SamePersistKey(members[aNext].Key, aKey))
        return members[aNext++].Value.get();
    return aNode.GetValueByKey(aKey, aNext);
}

// Whether the names of an enumeration are read back exactly by their index and none of them
// could be taken for an ordinal written as text.
bool NamesFindThemselves(const TPersistType& aType) {
    // The index is built from the names and answers for the whole type, so a type with one
    // ambiguous name is kept off the shortcuts that compare a name with a remembered ordinal.
    return aType.EnumIndex.Get(aType.EnumNames).NamesFindThemselves();
}

}  // namespace

// Throws on each call, with the current path appended to the message. It therefore has to be
// called while the path entries of the failing member or element are still in place.
void TPersist::RaiseConvert(const std::string& aMessage) const {
    throw EConvertError(aMessage + Path_Print());
}

// ---- direct converters ----

bool TPersist::ToBooleanDirect(const TPersistValue* aSource, bool& aValue) {
    // The output gets a defined value before the first test, so a caller that ignores a false
    // result still reads false. The other direct converters start the same way with 0 or an empty
    // text.
    aValue = false;
    if (const auto* b = PersistValueAs<TPersistValue_Boolean>(aSource)) {
        aValue = b->Value();
        return true;
    }
    if (fOptions.AllowLoadFromUntyped)
        if (const auto* s = PersistValueAs<TPersistValue_String>(aSource)) {
            // With untyped loading on, a text counts as converted whatever it says, and only the
            // exact spelling "true" gives true: "True" and "1" both read as false with a result of
            // true.
            aValue = s->Value() == "true";
            return true;
        }
    return false;
}

// Adds one case to ToInt64Direct: for a colour type a text goes through StringToColor, whatever
// AllowLoadFromUntyped says. A colour stored as a number, and each other integer type, takes the
// common route.
bool TPersist::ToIntegerDirect(const TPersistValue* aSource, const TPersistType& aType,
                               std::int64_t& aValue) {
    aValue = 0;
    if (!aSource) return false;
    if (aType.IsColor)
        if (const auto* s = PersistValueAs<TPersistValue_String>(aSource)) {
            aValue = StringToColor(s->Value()).Value;
            return true;
        }
    return ToInt64Direct(aSource, aValue);
}

// Numbers and, with untyped loading, texts both pass through TruncToInt64, whose result decides
// whether the conversion succeeded. Null counts as a successful 0 unless Diag_NumberConvertError
// turns it into an exception, so a null in the data overwrites the old value of a field.
bool TPersist::ToInt64Direct(const TPersistValue* aSource, std::int64_t& aValue) {
    aValue = 0;
    if (const auto* n = PersistValueAs<TPersistValue_Number>(aSource))
        return TruncToInt64(n->Value(), aValue);
    if (PersistValueAs<TPersistValue_Null>(aSource)) {
        if (fOptions.Diag_NumberConvertError)
            RaiseConvert("TPersist.ToInt64Direct: null could not be converted to Int64");
        return true;
    }
    if (fOptions.AllowLoadFromUntyped)
        if (const auto* s = PersistValueAs<TPersistValue_String>(aSource))
            return TruncToInt64(persist_text::String_ToDouble(s->Value(), this), aValue);
    return false;
}

// Texts are tested in a fixed order: date and time types first, then the special spellings, then
// plain numbers under AllowLoadFromUntyped. A text for a date or time type goes straight to its
// own parser, so "NaN" there never meets the NaN test below.
bool TPersist::ToFloatDirect(const TPersistValue* aSource, const TPersistType& aType, long double& aValue) {
    aValue = 0;
    if (!aSource) return false;
    if (const auto* s = PersistValueAs<TPersistValue_String>(aSource)) {
        const std::string_view text = s->Value();
        switch (aType.FloatSpecial) {
            case TFloatSpecial::Date:
                aValue = persist_text::String_ToDate(text, this);
                return true;
            case TFloatSpecial::Time:
                aValue = persist_text::String_ToTime(text, this);
                return true;
            case TFloatSpecial::DateTime:
                aValue = persist_text::String_ToDateTime(text, this);
                return true;
            case TFloatSpecial::None:
                break;
        }
        // Only these two spellings match, and the first character gives the sign. "+Infinity" or
        // "infinity" passes on to the untyped conversion, or fails when that is off.
        if (fOptions.PersistInfinityAsString && (text == "Infinity" || text == "-Infinity")) {
            aValue = text[0] == '-' ? -std::numeric_limits<long double>::infinity()
                                    : std::numeric_limits<long double>::infinity();
            return true;
        }
        if (fOptions.PersistNanAsString && text == "NaN") {
            aValue = std::numeric_limits<long double>::quiet_NaN();
            return true;
        }
        if (fOptions.AllowLoadFromUntyped) {
            aValue = persist_text::String_ToDouble(text, this);
            return true;
        }
        return false;
    }
    if (const auto* n = PersistValueAs<TPersistValue_Number>(aSource)) {
        aValue = n->Value();
        return true;
    }
    if (PersistValueAs<TPersistValue_Null>(aSource)) {
        if (fOptions.Diag_NumberConvertError)
            RaiseConvert("TPersist.ToFloatDirect: null could not be converted to Double");
        // Null becomes NaN here, whereas ToInt64Direct turns it into 0; an integer has no such
        // marker for a missing value.
        aValue = std::numeric_limits<long double>::quiet_NaN();
        return true;
    }
    return false;
}

// Accepts text nodes only. A number, boolean or null fails even with AllowLoadFromUntyped, and the
// output is then empty, so callers that must keep an old text have to convert into a local one
// first.
bool TPersist::ToStringDirect(const TPersistValue* aSource, std::string& aValue) {
    aValue.clear();
    if (const auto* s = PersistValueAs<TPersistValue_String>(aSource)) {
        aValue = s->Value();
        return true;
    }
    return false;
}

// Finds an ordinal from a number, an integer text or a member name, in that order, and then checks
// all three against the same range. A node of another kind fails at once without a diagnostic,
// while a bad ordinal or unknown name can raise one.
bool TPersist::ToEnumerationDirect(const TPersistValue* aSource, const TPersistType& aType,
                                   std::int64_t& aValue) {
    aValue = 0;
    std::int64_t ord = -1;
    const auto* s = PersistValueAs<TPersistValue_String>(aSource);
    if (const auto* n = PersistValueAs<TPersistValue_Number>(aSource)) {
        if (!TruncToInt64(n->Value(), ord)) ord = -1;
    } else if (s && fOptions.AllowLoadFromUntyped && !s->Value().empty() &&
               std::from_chars(s->Value().data(), s->Value().data() + s->Value().size(), ord).ptr ==
                   s->Value().data() + s->Value().size()) {
        // an integer text
    } else if (s) {
        ord = FindEnumName(aType, s->Value());
    } else {
        return false;
    }
    // An ordinal outside the enumeration is a failed conversion, never a value without a member.
    if (ord < 0 || static_cast<std::size_t>(ord) >= aType.EnumNames.size()) {
        if (fOptions.Diag_EnumConvertError)
            RaiseConvert("TPersist.ToEnumerationDirect: Invalid value " + std::to_string(ord) + " for " +
                         aType.Name);
        return false;
    }
    aValue = ord;
    return true;
}

// Works in two stages: the node is first broken into names, then each name is looked up in the
// element type. A false result means the node has an unsuitable kind; single names that cannot be
// used are left out and the result is still true.
bool TPersist::ToSetElements(const TPersistValue* aSource, const TPersistType& aType, bool aAllowBigSets,
                             std::vector<int>& aElementsInt, std::vector<std::string>& aElementsString) {
    aElementsInt.clear();
    aElementsString.clear();
    std::vector<std::string> names;
    if (const auto* s = PersistValueAs<TPersistValue_String>(aSource)) {
        std::string_view text = s->Value();
        // The brackets are optional, so "[a,b]" and "a,b" give the same two names. Nothing is
        // trimmed: "[a, b]" yields "a" and " b" with its blank.
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
            text = text.substr(1, text.size() - 2);
        // Without this test "[]" would yield one empty name instead of an empty set.
        if (!text.empty()) {
            std::size_t start = 0;
            for (;;) {
                // For "a,b" the first comma is at 1, which cuts "a" and moves start to 2; no comma
                // follows, so the rest, "b", ends the loop. A trailing comma, as in "a,", puts
                // start at the end of the text and adds an empty name.
                const std::size_t comma = text.find(',', start);
                names.emplace_back(text.substr(
                    start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
        }
    } else if (const auto* a = PersistValueAs<TPersistValue_Array>(aSource)) {
        for (const auto& v : *a) {
            const auto* str = PersistValueAs<TPersistValue_String>(v.get());
            // An element that is no text becomes an empty name, so it goes through the same lookup
            // and diagnostic as the others instead of vanishing here.
            names.push_back(str ? std::string(str->Value()) : std::string());
        }
    } else if (const auto* o = PersistValueAs<TPersistValue_Object>(aSource);
               o && fOptions.AllowLoadFromUntyped) {
        for (TPersistValue* v : o->Values()) {
            const auto* str = PersistValueAs<TPersistValue_String>(v);
            names.push_back(str ? std::string(str->Value()) : std::string());
        }
    } else {
        return false;
    }
    const auto& members = aType.ElementType->EnumNames;
    const TEnumNameIndex& index = aType.ElementType->EnumIndex.Get(members);
    for (const auto& name : names) {
        const int ord = static_cast<int>(index.Find(name));
        if (ord < 0) {
            if (fOptions.Diag_EnumConvertError)
                RaiseConvert("TPersist.ToSetInternal: Invalid value " + std::to_string(ord) + " for " +
                             aType.Name);
            // Only this element is dropped; the elements before and after it are kept.
            continue;
        }
        // Ordinal 31 is the last one accepted unless the caller allows big sets. ToSetDirect
        // depends on this limit for its shifts.
        if (ord >= 32 && !aAllowBigSets) {
            if (fOptions.Diag_EnumConvertError)
                RaiseConvert("TPersist.ToSetInternal: Value " + std::to_string(ord) + " for " + aType.Name +
                             " is >= 32, not supported in sets");
            continue;
        }
        aElementsInt.push_back(ord);
        // The name comes from the type, not from the stored text, so both output lists use the
        // declared spelling and stay parallel.
        aElementsString.push_back(members[static_cast<std::size_t>(ord)]);
    }
    return true;
}

// Builds the bit mask of a set from its ordinals: elements 0 and 3 give 1 | 8 = 9. A repeated
// element sets the same bit again and changes nothing. Big sets are refused in the call below, so
// each shift is at most 31.
bool TPersist::ToSetDirect(const TPersistValue* aSource, const TPersistType& aType, std::int64_t& aValue) {
    aValue = 0;
    std::vector<int> ords;
    std::vector<std::string> names;
    if (!ToSetElements(aSource, aType, false, ords, names)) return false;
    std::uint64_t bits = 0;
    for (int o : ords) bits |= std::uint64_t{1} << o;
    aValue = static_cast<std::int64_t>(bits);
    return true;
}

// ---- runtime-value converters ----

bool TPersist::TryToValueHinted(const TPersistValue* aSource, const TPersistType& aType, std::size_t& aHint,
                                void* aTarget) {
    // The hint is the ordinal found last time, kept by the caller between calls. Runs of equal
    // names in a sequence then cost one comparison each; types other than real enumerations ignore
    // the hint and take the general route.
    if (aType.Kind != TTypeKind::Enumeration || aType.IsBoolean)
        return TryToValue(aSource, aType, nullptr, aTarget);
    // What ToEnumerationDirect finds for such a name: it is no integer text, and the first name
    // alike is itself.
    if (const auto* s = PersistValueAs<TPersistValue_String>(aSource))
        if (aHint < aType.EnumNames.size() && SamePersistKey(aType.EnumNames[aHint], s->Value()) &&
            NamesFindThemselves(aType)) {
            aType.SetOrdinal(aTarget, static_cast<std::int64_t>(aHint));
            return true;
        }
    std::int64_t v;
    if (!ToEnumerationDirect(aSource, aType, v)) return false;
    aType.SetOrdinal(aTarget, v);
    // The ordinal has passed the range check, so it is not negative and fits as the next hint.
    // After a failure the old hint stays.
    aHint = static_cast<std::size_t>(v);
    return true;
}

// Dispatches on the type's kind: a direct converter fills a local value, which is stored in
// aTarget only once the conversion has succeeded. Arrays and records come back here for their
// elements and fields, so a new kind added here also works inside them.
bool TPersist::TryToValue(const TPersistValue* aSource, const TPersistType& aType,
                          const TPersistMember* aMember, void* aTarget) {
    switch (aType.Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Int64: {
            std::int64_t v;
            const bool ok = aType.Kind == TTypeKind::Integer ? ToIntegerDirect(aSource, aType, v)
                                                             : ToInt64Direct(aSource, v);
            if (ok) aType.SetOrdinal(aTarget, v);
            return ok;
        }
        case TTypeKind::Char:
        case TTypeKind::WideChar: {
            std::string s;
            std::int64_t code;
            if (!ToStringDirect(aSource, s) || !SingleCharCode(s, code)) return false;
            // "€" has code 0x20AC, which is above 0xFF and so fails for Char but fits WideChar.
            // Characters above 0xFFFF fail for both, since neither kind can hold them in one unit.
            if (code > (aType.Kind == TTypeKind::Char ? 0xFF : 0xFFFF)) return false;
            aType.SetOrdinal(aTarget, code);
            return true;
        }
        case TTypeKind::String: {
            // ToStringDirect clears its output first, so converting straight into the target would
            // wipe the old text when the node is no text.
            std::string s;
            if (!ToStringDirect(aSource, s)) return false;
            *static_cast<std::string*>(aTarget) = std::move(s);
            return true;
        }
        case TTypeKind::Enumeration: {
            if (aType.IsBoolean) {
                bool b;
                if (!ToBooleanDirect(aSource, b)) return false;
                aType.SetOrdinal(aTarget, b ? 1 : 0);
                return true;
            }
            std::int64_t v;
            if (!ToEnumerationDirect(aSource, aType, v)) return false;
            aType.SetOrdinal(aTarget, v);
            return true;
        }
        case TTypeKind::Float: {
            long double v;
            if (!ToFloatDirect(aSource, aType, v)) return false;
            // The conversion runs in long double, and the range of the real type is checked only
            // when the value is stored. A value that does not fit is therefore reported here and
            // not by ToFloatDirect.
            if (aType.SetFloat(aTarget, v)) return true;
            if (fOptions.Diag_NumberConvertError)
                RaiseConvert(
                    "TPersist.TryToValue: " + persist_text::String_FromDouble(static_cast<double>(v)) +
                    " is out of the range of " + aType.Name);
            return false;
        }
        case TTypeKind::Set: {
            std::int64_t v;
            if (!ToSetDirect(aSource, aType, v)) return false;
            aType.SetOrdinal(aTarget, v);
            return true;
        }
        case TTypeKind::StaticArray:
        case TTypeKind::DynamicArray:
            return TryToArray(aSource, aType, aTarget);
        case TTypeKind::Record:
            return TryToRecord(aSource, aType, aMember, aTarget);
        case TTypeKind::Class:
        case TTypeKind::Unsupported:
            break;
    }
    // Class values end up here as well, because nested instances are read by LoadInstanceValues
    // and have no value conversion. With the diagnostic off they simply fail.
    if (fOptions.Diag_UnhandledFieldOrPropType) {
        const std::string name =
            aType.Kind == TTypeKind::Class ? aType.ClassInfo().QualifiedName() : aType.QualifiedName;
        Diag_UnhandledFieldOrPropType("TPersist.TryToValue", name, aMember);
    }
    return false;
}

bool TPersist::TryToArray(const TPersistValue* aSource, const TPersistType& aType, void* aTarget) {
    std::vector<TPersistValue*> items;
    if (const auto* a = PersistValueAs<TPersistValue_Array>(aSource)) {
        items = a->GetAll_Value();
    } else if (const auto* o = PersistValueAs<TPersistValue_Object>(aSource);
               o && fOptions.AllowLoadFromUntyped) {
        items = o->GetAll_Value(true);
    } else {
        return false;
    }
    // Arrays and records can contain each other, so each level of the recursion through TryToValue
    // takes its own guard.
    TNestingGuard depth(*this);
    TPersistTempValue result(aType);
    // The element count comes from nodes that exist, never from a stored number. A static array
    // keeps its length: extra elements are ignored, missing ones stay empty.
    std::size_t n = items.size();
    if (aType.Kind == TTypeKind::DynamicArray) {
        aType.ArrayResize(result.Get(), n);
    } else {
        // With a static length of 3, five items give n = 3 and two items give n = 2, which keeps
        // the loop inside both the items and the array.
        n = std::min(n, aType.StaticCount);
    }
    // Each element is converted in place: a failed conversion leaves it empty.
    for (std::size_t i = 0; i < n; ++i) {
        TPathEntry path(*this, i);
        // The result is ignored on purpose: one unreadable element does not fail the array. An
        // exception from a diagnostic still ends the whole conversion.
        TryToValue(items[i], *aType.ElementType, nullptr, aType.ArrayElement(result.Get(), i));
    }
    // The target is replaced in one step after the last element, so an exception in the middle of
    // the loop leaves the old array in place.
    aType.MoveAssign(aTarget, result.Get());
    return true;
}

bool TPersist::TryToRecord(const TPersistValue* aSource, const TPersistType& aType,
                           const TPersistMember* aMember, void* aTarget) {
    // The interceptor is asked before the node is examined, so it also receives missing nodes and
    // nodes that are no objects. Its call counts as success, and the caller then reports no
    // missing value.
    if (TRecordInterceptorClass cls = GetRecordInterceptorClass(aType, aMember)) {
        RecordInterceptorOf(cls).ToRecord(aSource, aType, aMember, aTarget);
        return true;
    }
    auto* node = PersistValueAs<TPersistValue_Object>(const_cast<TPersistValue*>(aSource));
    if (!node) return false;
    TNestingGuard depth(*this);
    std::vector<std::string> keys;
    if (fOptions.Validation_NoUnusedData) GetKeysForValidation(*node, &aType.Attributes, keys);
    TPersistTempValue result(aType);
    char* origin = static_cast<char*>(result.Get());
    // The steps are made once per record type and kept by the engine. They hold offsets rather
    // than addresses: a field at 1016 in a record at 1000 is stored as 16, which then fits each
    // later record of that type.
    const std::vector<TRecordFieldStep>* steps = fRecordFieldSteps.Find(&aType);
    if (!steps) {
        std::vector<TRecordFieldStep> made;
        for (const TPersistMember& f : aType.RecordFields)
            if (!f.Index.NotPersisted)
                made.push_back(
                    {&f, static_cast<char*>(f.Address(origin)) - origin, f.Type == &TypeOf<double>()});
        steps = &(fRecordFieldSteps.Get(&aType).first = std::move(made));
    }
    std::size_t next = 0;  // the fields come in the order they were written
    for (const TRecordFieldStep& step : *steps) {
        const TPersistMember& f = *step.Field;
        const std::string& key = MemberKey(f);
        if (!keys.empty()) {
            const auto it = std::find(keys.begin(), keys.end(), key);
            // Each key that belongs to a field is struck off whether or not its value converts, so
            // what remains after the loop is data that no field asked for. With the validation off
            // the list is empty and the search is skipped.
            if (it != keys.end()) keys.erase(it);
        }
        TPersistValue* value = ValueByKey(*node, key, next);
        void* field = origin + step.Offset;
        // A number into a double cannot fail: what is set is what the conversion below sets.
        if (step.IsDouble && value && value->Kind() == TPersistValueKind::Number) {
            *static_cast<double*>(field) = static_cast<TPersistValue_Number*>(value)->Value();
            continue;
        }
        TPathEntry path(*this, f);
        // A missing key gives a null node, which fails like an unreadable one, so both end in the
        // same validation. No instance is passed on, because a record is not an object.
        if (!TryToValue(value, *f.Type, &f, field)) Validation_RequiredFieldOrPropMissing(nullptr, &key, &f);
    }
    UpdateKeysForValidation(*node, keys);
    if (fOptions.Validation_NoUnusedData && !keys.empty()) Validation_UnusedData(keys, nullptr);
    aType.MoveAssign(aTarget, result.Get());
    return true;
}

// ---- instances ----

std::unique_ptr<TObject> TPersist::CreateInstance(const TClassInfo* aClass) {
    // A null class is a normal input: it is how TypeNameAsClass refuses a stored type, and it
    // simply yields no instance.
    if (!aClass) return nullptr;
    if (!aClass->HasFactory()) {
        if (fOptions.Diag_NoDefaultConstructor)
            throw ENoDefaultConstructor("xPersistence: No default constructor found for " +
                                        aClass->QualifiedName() + Path_Print());
        return nullptr;
    }
    // This check comes before anything is created. With the diagnostic off, a class that inherits
    // its constructor is created like any other.
    if (fOptions.Diag_SuspiciousConstructorChain && !aClass->InheritedConstructorFrom().empty())
        throw ESuspiciousConstructorChain("xPersistence: Suspicious constructor used for " +
                                          aClass->QualifiedName() + ".\r\nUsed constructor from " +
                                          aClass->InheritedConstructorFrom() + " instead of " +
                                          aClass->NearestConstructorClass() + Path_Print());
    return aClass->CreateInstance();
}

const TClassInfo* TPersist::Load_TypeAsClass(TPersistValue_Object& aNode, const TClassInfo* aFallback) {
    // The type name is written after the values: the last pair is tried first.
    const TPersistValueMembers& members = aNode.Members();
    const auto* s = !members.empty() && SamePersistKey(members.back().Key, fOptions.NameTypeString)
                        ? PersistValueAs<TPersistValue_String>(members.back().Value.get())
                        : aNode.Get_String(fOptions.NameTypeString);
    // Data without a type name, or with an empty one, is read as the declared class.
    if (!s || s->Value().empty()) return aFallback;
    // The excluded keys only matter to the unused-data check.
    if (fOptions.Validation_NoUnusedData) aNode.ExcludeKeyFromValidation(fOptions.NameTypeString);
    return TypeNameAsClass(s->Value(), aFallback);
}

// Looks the name up in the last class used, then the shared cache, then the registry. There are
// three outcomes: a fitting class is returned, an unknown name gives aFallback, and a known class
// that does not fit gives null, so the caller creates nothing. The diagnostic turns the last two
// into exceptions. Without a fallback there is no declared type to fit.
const TClassInfo* TPersist::TypeNameAsClass(std::string_view aTypeName, const TClassInfo* aFallback) {
    TRegistryCaches& caches = CheckRegistryCaches();
    const TClassInfo* found = nullptr;
    std::string name;
    // The remembered class counts only while the epoch equals that of the current caches; after a
    // change the name is looked up anew.
    if (fLastTypeClass && fLastTypeEpoch == caches.Epoch && SamePersistKey(fLastTypeName, aTypeName)) {
        found = fLastTypeClass;
    } else {
        if (const auto cached = caches.TypeNames.find(aTypeName); cached != caches.TypeNames.end()) {
            found = cached->second;
        } else {
            name = GetMappedTypeName(std::string(aTypeName));
            found = FindPersistClass(name);
            // Only hits are cached, under the stored name and not the mapped one, so a later hit
            // skips the mapping too. An unknown name is mapped and searched again each time.
            if (found) caches.TypeNames.emplace(aTypeName, found);
        }
        if (found) {
            fLastTypeName.assign(aTypeName);
            fLastTypeClass = found;
            fLastTypeEpoch = caches.Epoch;
        }
    }
    if (!found) {
        if (fOptions.Diag_TypeNotFound)
            throw ETypeNotFound("xPersistence: Type not found " + name + Path_Print());
        return aFallback;
    }
    // Only a registered class that fits the declared type is ever created from stored data; a
    // registered class of another kind makes the item unreadable.
    if (aFallback && !found->InheritsFrom(*aFallback)) {
        if (fOptions.Diag_TypeNotFound)
            throw ETypeNotFound("xPersistence: Type " + found->QualifiedName() + " does not fit " +
                                aFallback->QualifiedName() + Path_Print());
        return nullptr;
    }
    return found;
}

// Collects the keys that must be claimed by a member: all keys of the node, less those already
// excluded on the node and those the type's attribute exempts. The walk then strikes off what it
// uses.
void TPersist::GetKeysForValidation(const TPersistValue_Object& aNode, const TAttributeList* aTypeAttributes,
                                    std::vector<std::string>& aList) {
    for (const auto& k : aNode.Keys()) aList.push_back(k);
    UpdateKeysForValidation(aNode, aList);
    if (const auto* a = GetAttribute<DoNotValidateKeys>(aTypeAttributes))
        for (const auto& k : a->Keys()) {
            const auto it = std::find(aList.begin(), aList.end(), k);
            if (it != aList.end()) aList.erase(it);
        }
}

// Runs both before and after a walk, because reading can exclude further keys on the node in
// between; without the second run they would be reported as unused.
void TPersist::UpdateKeysForValidation(const TPersistValue_Object& aNode, std::vector<std::string>& aList) {
    if (const auto* excluded = aNode.KeysNoValidation())
        for (const auto& k : *excluded) {
            const auto it = std::find(aList.begin(), aList.end(), k);
            if (it != aList.end()) aList.erase(it);
        }
}

bool TPersist::ReadPlainMember(TPersistValue* aNode, TObject& aInstance, const TPersistMember& aMember) {
    const TPersistType& type = *aMember.Type;
    // A missing node (null) fails in every converter, but a record interceptor is still asked.
    if (aMember.IsProperty && (type.Kind == TTypeKind::Class || type.Kind == TTypeKind::Unsupported)) {
        if (fOptions.Diag_UnhandledFieldOrPropType)
            Diag_UnhandledFieldOrPropType("TPersistValue_Object.Load_InstanceProperty", type.QualifiedName,
                                          &aMember);
        return false;
    }
    // A field is converted in place: a conversion changes its target only on success (records and
    // arrays are replaced as a whole), so a failed one leaves the field as it was.
    if (!aMember.IsProperty) return TryToValue(aNode, type, &aMember, aMember.Address(&aInstance));
    // A property has no storage to convert into, so the value is built aside and handed to the
    // setter. The setter runs only after a successful conversion, so a failed one triggers none of
    // its side effects.
    TPersistTempValue value(type);
    if (!TryToValue(aNode, type, &aMember, value.Get())) return false;
    aMember.Setter(&aInstance, value.Get());
    return true;
}

namespace {

// The members a load of a class walks under one instance-data option and one name conversion,
// in walk order, made once per thread (classes and their members live as long as the process;
// what a step keeps of the registries is checked against the number of the caches in use).
using TReadPlanKey = std::tuple<const TClassInfo*, TPersistInstanceData, TPersistNameConversion>;
// The two small enumerations take separate bits: the instance data is shifted by 2 and the name
// conversion stays below it. pidProperties with pncPascalCase_CamelCase gives 12 ^ 1 = 13, which
// is mixed into the pointer's hash.
struct TReadPlanKeyHash {
    std::uint64_t operator()(const TReadPlanKey& aKey) const {
        return TPointerHash{}(std::get<0>(aKey)) ^ (static_cast<std::uint64_t>(std::get<1>(aKey)) << 2) ^
               static_cast<std::uint64_t>(std::get<2>(aKey));
    }
};
// Made is needed because an empty list of steps is a valid plan, for a class with nothing to read,
// and must not look like a plan still to be built.
struct TReadPlan {
    bool Made = false;
    std::vector<TReadStep> Steps;
};
// Loads change the steps as they run, since the hints for enumerations and record interceptors
// live in them. One cache per thread lets them do so without a lock.
thread_local TFlatCache<TReadPlanKey, TReadPlan, TReadPlanKeyHash> tReadPlans;

}  // namespace

// Returns the plan for a class, building it on first use. aInstance serves only to measure field
// offsets from the object's start, so the plan fits later instances of the same class. The name
// conversion is part of the cache key because the steps hold the member keys made under it.
std::vector<TReadStep>& TPersist::ReadSteps(const TClassInfo& aClass, TPersistInstanceData aData,
                                            TObject& aInstance) {
    const TClassInfo& cls = aClass;
    const TPersistInstanceData data = aData;
    char* origin = reinterpret_cast<char*>(static_cast<void*>(&aInstance));
    TReadPlan& readPlan = tReadPlans.Get({&cls, data, fOptions.NameConversion}).first;
    std::vector<TReadStep>& plan = readPlan.Steps;
    if (!readPlan.Made) {
        // Clears steps left by an earlier build that ended in an exception before Made was set.
        plan.clear();
        for (const TPersistMember* member : WalkedMembers(cls, data)) {
            const TPersistMember& m = *member;
            // A member dropped here or on the next line gets no step, so the walk neither reads
            // its key nor strikes it off the unused-data list.
            if (m.Index.NotPersisted) continue;
            if (m.IsProperty && !m.Writable()) continue;
            TReadStep step;
            step.Member = &m;
            step.Key = &MemberKey(m);
            step.Marked = m.Index.Marked;
            if (m.Type->Kind == TTypeKind::Class) {
                // Class members get no offset; the walk asks the member for its address when it
                // reads the nested instance.
                step.Kind = TReadKind::Class;
            } else if (!m.IsProperty) {
                // Only fields get an offset and possibly a direct kind. A property must go through
                // its setter, so it keeps the kind a step starts with and is converted by
                // ReadPlainMember.
                step.Offset = static_cast<char*>(m.Address(&aInstance)) - origin;
                const TPersistType& type = *m.Type;
                if (&type == &TypeOf<double>())
                    step.Kind = TReadKind::Double;
                else if (&type == &TypeOf<std::int32_t>())
                    step.Kind = TReadKind::Int32;
                else if (&type == &TypeOf<bool>())
                    step.Kind = TReadKind::Bool;
                else if (type.Kind == TTypeKind::Enumeration && !type.IsBoolean && NamesFindThemselves(type))
                    step.Kind = TReadKind::Enumeration;
                else if (type.Kind == TTypeKind::Record)
                    step.Kind = TReadKind::Record;
            }
            plan.push_back(step);
        }
        // Set last, so a build cut short by an exception is repeated instead of being used half
        // done.
        readPlan.Made = true;
    }
    return plan;
}

// The general route for a member that is no nested instance: a record interceptor first, then
// ReadPlainMember, then the required-data validation when that fails. aField is used only for
// record steps, which are given to fields alone, so its offset is valid there.
void TPersist::ConvertMember(TReadStep& aStep, TPersistValue* aNode, TObject& aInstance,
                             const TClassInfo& aClass, void* aField) {
    const TPersistMember& m = *aStep.Member;
    TPathEntry path(*this, m);
    try {
        // A record with an interceptor is handed to it even when its key is missing.
        if (aStep.Kind == TReadKind::Record)
            if (const TRecordInterceptorClass interceptor =
                    RecordInterceptorClassOf(*m.Type, &m, aStep.RecordEpoch, aStep.RecordClass)) {
                RecordInterceptorOf(interceptor).ToRecord(aNode, *m.Type, &m, aField);
                return;
            }
        if (!ReadPlainMember(aNode, aInstance, m))
            Validation_RequiredFieldOrPropMissing(&aInstance, aStep.Key, &m);
    } catch (const EConvertError& e) {
        throw EConvertError(aClass.QualifiedName() + "." + *aStep.Key + ": " + e.what());
    }
}

void TPersist::Load_InstanceValues(TPersistValue_Object& aNode, TObject& aInstance,
                                   const TPersistInstanceOptions& aInstanceOptions, bool aIncludeByDefault) {
    LoadInstanceValues(aNode, aInstance, PersistClassOf(aInstance), aInstanceOptions, aIncludeByDefault);
}

// Walks the plan of the class over one node. Plain members are set directly where node and type
// match, and otherwise through ConvertMember; class members lead to ReadNestedInstance, which
// calls back here. Each member's key is struck off the validation list as it comes up, and what is
// left at the end is reported as unused.
void TPersist::LoadInstanceValues(TPersistValue_Object& aNode, TObject& aInstance, const TClassInfo& aClass,
                                  const TPersistInstanceOptions& aInstanceOptions, bool aIncludeByDefault) {
    const TClassInfo& cls = aClass;
    const TPersistInstanceData data = aInstanceOptions.PersistInstanceData;
    // pidUnchanged is only a marker for merging options, so if it is still present here it selects
    // no members, like pidNone.
    if (data == pidNone || data == pidUnchanged) return;
    char* origin = reinterpret_cast<char*>(static_cast<void*>(&aInstance));
    // A nested load of the same class meets a finished plan, so the steps are not rebuilt
    // underneath this loop.
    std::vector<TReadStep>& plan = ReadSteps(cls, data, aInstance);
    std::vector<std::string> keys;
    if (fOptions.Validation_NoUnusedData) GetKeysForValidation(aNode, &cls.Attributes(), keys);
    std::size_t next = 0;  // the members come in the order they were written
    for (TReadStep& step : plan) {
        const bool marked = step.Marked;
        // Without inclusion by default only marked members are read. The keys of the others stay
        // on the list and count as unused when that validation is on.
        if (!aIncludeByDefault && !marked) continue;
        const TPersistMember& m = *step.Member;
        const std::string& key = *step.Key;
        if (!keys.empty()) {
            const auto it = std::find(keys.begin(), keys.end(), key);
            if (it != keys.end()) keys.erase(it);
        }
        if (step.Kind != TReadKind::Class) {
            TPersistValue* node = ValueByKey(aNode, key, next);
            // The direct forms (never of a record) cannot fail: what they set is what the
            // conversion below sets.
            if (node) {
                void* field = origin + step.Offset;
                const TPersistValueKind kind = node->Kind();
                // In this switch "continue" means the member is done, while "break" sends it on to
                // ConvertMember. A double stored as null, for instance, breaks out here and gets
                // its NaN or its exception there.
                switch (step.Kind) {
                    case TReadKind::Double:
                        if (kind != TPersistValueKind::Number) break;
                        *static_cast<double*>(field) = static_cast<TPersistValue_Number*>(node)->Value();
                        continue;
                    case TReadKind::Int32: {
                        std::int64_t v;
                        if (kind != TPersistValueKind::Number ||
                            !TruncToInt64(static_cast<TPersistValue_Number*>(node)->Value(), v))
                            break;
                        m.Type->SetOrdinal(field, v);
                        continue;
                    }
                    case TReadKind::Bool:
                        if (kind != TPersistValueKind::Boolean) break;
                        m.Type->SetOrdinal(field, static_cast<TPersistValue_Boolean*>(node)->Value() ? 1 : 0);
                        continue;
                    case TReadKind::Enumeration: {
                        if (kind != TPersistValueKind::String) break;
                        // EnumHint holds over from object to object, which suits lists whose items
                        // repeat a value. A name not found gives a negative ordinal and goes to
                        // ConvertMember, which also knows integer texts and the diagnostics.
                        const std::int64_t ord = FindSelfFindingName(
                            *m.Type, static_cast<TPersistValue_String*>(node)->Value(), step.EnumHint);
                        if (ord < 0) break;
                        m.Type->SetOrdinal(field, ord);
                        continue;
                    }
                    case TReadKind::Record:
                    case TReadKind::Plain:
                    case TReadKind::Class:
                        break;
                }
            }
            ConvertMember(step, node, aInstance, cls, origin + step.Offset);
            continue;
        }
        TPathEntry path(*this, m);
        // The key is already struck off at this point, so nested data that is skipped by option is
        // not reported as unused.
        if (aInstanceOptions.PersistInstanceNested != pinIncludedNestedInstances && !marked) continue;
        // Nothing below changes the pairs of aNode before the nested instance is read.
        TPersistValue* value = ValueByKey(aNode, key, next);
        auto* child = PersistValueAs<TPersistValue_Object>(value);
        void* slot = m.Address(&aInstance);
        TObject* nested = m.Type->GetObject(slot);
        const TPersistInstanceOptions memberOptions = MemberInstanceOptions(&m, aInstanceOptions);
        // A nested instance is created only when the slot is empty, the member's options ask for
        // it and the data holds an object. If the options ask but the object is absent, the member
        // is reported as missing; under picNeverCreate an empty slot is passed over without a
        // report.
        if (!nested && memberOptions.PersistInstanceCreate == picCreateIfNil) {
            if (child) {
                const TClassInfo& declared = m.Type->ClassInfo();
                // The declared class is both the default and the limit for the stored type name. A
                // refused type gives a null class, hence no instance, and the slot stays empty.
                if (auto created = CreateInstance(Load_TypeAsClass(*child, &declared)))
                    nested = m.Type->SetObject(slot, std::move(created));
            } else {
                Validation_RequiredFieldOrPropMissing(&aInstance, &key, &m);
            }
        }
        if (!nested) continue;
        // An instance that already existed did not go through Load_TypeAsClass, so its type name
        // is excluded here; otherwise it would be reported as unused data.
        if (fOptions.Validation_NoUnusedData && child)
            child->ExcludeKeyFromValidation(fOptions.NameTypeString);
        // The parent's options are passed on, not memberOptions, because ReadNestedInstance works
        // out the member's options itself.
        ReadNestedInstance(aNode, key, value, *nested, &m, aInstanceOptions);
    }
    UpdateKeysForValidation(aNode, keys);
    if (fOptions.Validation_NoUnusedData && !keys.empty()) Validation_UnusedData(keys, &aInstance);
}

// Reads into an instance that already exists, using its actual class, which may be derived from
// the declared one. PrepareGenericWalk can decline the walk, and then nothing more is read here.
// The members are included by default, so a mark on the parent's member is enough to read the
// whole nested object.
void TPersist::ReadNestedInstance(TPersistValue_Object& aParent, const std::string& aKey,
                                  TPersistValue* aNode, TObject& aInstance, const TPersistMember* aMember,
                                  const TPersistInstanceOptions& aParentOptions) {
    TNestingGuard depth(*this);
    const TPersistInstanceOptions options = MemberInstanceOptions(aMember, aParentOptions);
    const TClassInfo& cls = PersistClassOf(aInstance);
    if (!PrepareGenericWalk(true, aParent, &aKey, aInstance, cls, aMember, options)) return;
    if (auto* node = PersistValueAs<TPersistValue_Object>(aNode)) {
        LoadInstanceValues(*node, aInstance, cls, options, true);
    } else {
        Validation_RequiredFieldOrPropMissing(&aInstance, &aKey, aMember);
    }
}

// Entry point for loading one object from a node, run by the engine the node belongs to. The loop
// check and the path are reset before the walk, so messages start from this object's class. False
// means only that there was no source; a walk declined by PrepareGenericWalk still returns true.
bool TPersist::Object_LoadFromPersistObject(TPersistValue_Object* aSource, TObject& aTarget,
                                            const TPersistInstanceOptions& aInstanceOptions) {
    if (!aSource) return false;
    TPersist& engine = *aSource->ParentPersist();
    if (engine.fOptions.Diag_InfiniteLoop) engine.Diag_InfiniteLoopReset();
    const TClassInfo& cls = PersistClassOf(aTarget);
    engine.Path_Init(cls.QualifiedName());
    if (engine.PrepareGenericWalk(true, *aSource, nullptr, aTarget, cls, nullptr, aInstanceOptions))
        engine.LoadInstanceValues(*aSource, aTarget, cls, aInstanceOptions, true);
    return true;
}

}  // namespace pzw
