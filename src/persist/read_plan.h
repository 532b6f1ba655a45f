#pragma once
// What a load walks of a class (shared by the value-tree walk and the binary direct reader): the
// members in walk order with their keys, field places and the direct forms of their values, and
// the enumeration name look-ups both use. Internal to the persistence engine.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist_interceptors.h"
#include "persist/persist_rtti.h"
#include "persist/persist_value.h"

namespace pzw::read_plans {

// How a walked member is read. The first kinds have a direct form for the node kind they are
// stored as (a number, true or false, a name); any other node takes the general conversion.
enum class TReadKind : std::uint8_t {
    Double,       // a double field
    Int32,        // a 32-bit integer field
    Bool,         // a boolean field
    Enumeration,  // an enumeration field whose names find themselves and are no integer texts
    Record,       // a record field: its interceptor is kept with the step
    Plain,        // any other value (fields and properties)
    Class,        // a nested instance
};

// One walked member of a class: its key, and where its field lies from the start of the instance
// (a field of a class is one fixed step from its TObject).
struct TReadStep {
    const TPersistMember* Member = nullptr;
    const std::string* Key = nullptr;
    std::ptrdiff_t Offset = 0;
    TReadKind Kind = TReadKind::Plain;
    bool Marked = false;
    // The ordinal of the name last read for this member, tried first.
    std::size_t EnumHint = 0;
    // The record interceptor class as last found (see TPersist::RecordInterceptorClassOf).
    std::uint64_t RecordEpoch = 0;
    TRecordInterceptorClass RecordClass = nullptr;
};

// Truncation toward zero; false for values without an integer (NaN, infinities, out of range).
inline bool TruncToInt64(double aValue, std::int64_t& aResult) {
    const double t = std::trunc(aValue);
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return false;
    aResult = static_cast<std::int64_t>(t);
    return true;
}

// Enumerations up to this many names are searched name by name instead of through their index.
inline constexpr std::size_t cScannedEnumNames = 32;

// Whether two texts are alike but for the case of ASCII letters.
inline bool SameTextAnyCase(std::string_view aLeft, std::string_view aRight) {
    if (aLeft.size() != aRight.size()) return false;
    for (std::size_t i = 0; i < aLeft.size(); ++i) {
        char l = aLeft[i];
        char r = aRight[i];
        if (l >= 'A' && l <= 'Z') l = static_cast<char>(l + 32);
        if (r >= 'A' && r <= 'Z') r = static_cast<char>(r + 32);
        if (l != r) return false;
    }
    return true;
}

// The ordinal of a name of an enumeration as its index finds it (any case, the first of names
// alike), or -1.
inline std::int64_t FindEnumName(const TPersistType& aType, std::string_view aText) {
    const std::vector<std::string>& names = aType.EnumNames;
    if (names.size() > cScannedEnumNames) return aType.EnumIndex.Get(names).Find(aText);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameTextAnyCase(names[i], aText)) return static_cast<std::int64_t>(i);
    return -1;
}

// The same for an enumeration whose names find themselves (see TEnumNameIndex): the name at aHint
// is tried first, and aHint then holds the ordinal found.
inline std::int64_t FindSelfFindingName(const TPersistType& aType, std::string_view aText,
                                        std::size_t& aHint) {
    const std::vector<std::string>& names = aType.EnumNames;
    if (aHint < names.size() && SamePersistKey(names[aHint], aText)) return static_cast<std::int64_t>(aHint);
    const std::int64_t ord = FindEnumName(aType, aText);
    if (ord >= 0) aHint = static_cast<std::size_t>(ord);
    return ord;
}

}  // namespace pzw::read_plans
