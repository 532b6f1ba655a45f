// Name tables of the design-side enumerations and one-byte sets over them.
//
// Every enumeration is declared from one list macro, which yields the members (numbered from 0
// in list order), the table of member names and, through that table, its description for the
// persistence engine: declaring it with PZW_ENUM is the only edit a new enumeration needs. The
// names are a stored format: project files and position bytes carry an enumeration value as its
// member name and a set as the list of its member names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pzw {

struct TPersistType;

// Specialised once per enumeration by PZW_ENUM / PZW_SCOPED_ENUM:
//   static constexpr std::string_view UnitName;   // the unit that declares it
//   static constexpr std::string_view TypeName;
//   static constexpr std::array<std::string_view, N> Names;   // index = ordinal
template <typename E>
struct TEnumTable;

template <typename E>
concept DomainEnum = requires {
    TEnumTable<E>::TypeName;
    TEnumTable<E>::Names;
};

template <DomainEnum E>
constexpr std::size_t EnumCount() {
    return TEnumTable<E>::Names.size();
}

template <DomainEnum E>
constexpr int EnumOrdinal(E aValue) {
    return static_cast<int>(static_cast<std::underlying_type_t<E>>(aValue));
}

template <DomainEnum E>
constexpr std::string_view EnumTypeName() {
    return TEnumTable<E>::TypeName;
}

// "Unit.Type", the stored name of the type.
template <DomainEnum E>
std::string EnumQualifiedName() {
    return std::string(TEnumTable<E>::UnitName) + "." + std::string(TEnumTable<E>::TypeName);
}

// The member for an ordinal read from outside bytes; none when it is out of range.
template <DomainEnum E>
constexpr std::optional<E> EnumFromOrdinal(long long aOrdinal) {
    if (aOrdinal < 0 || aOrdinal >= static_cast<long long>(EnumCount<E>())) return std::nullopt;
    return static_cast<E>(aOrdinal);
}

// The stored name of a member. A value outside the enumeration (only possible through a cast)
// is a programming error.
template <DomainEnum E>
std::string_view EnumName(E aValue) {
    const int ord = EnumOrdinal(aValue);
    if (ord < 0 || ord >= static_cast<int>(EnumCount<E>()))
        throw std::out_of_range(std::string(EnumTypeName<E>()) + ": ordinal " + std::to_string(ord) +
                                " has no member");
    return TEnumTable<E>::Names[static_cast<std::size_t>(ord)];
}

// The member with exactly this stored name; none for an unknown name.
template <DomainEnum E>
constexpr std::optional<E> EnumFromName(std::string_view aName) {
    const auto& names = TEnumTable<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == aName) return static_cast<E>(i);
    return std::nullopt;
}

// The stored name of the set type over E, specialised by PZW_ENUM_SET:
//   static constexpr std::string_view UnitName, TypeName;
template <typename E>
struct TEnumSetTable;

// A set of up to eight members of E stored in one byte, member n being bit n.
template <DomainEnum E>
class TEnumSet {
    static_assert(EnumCount<E>() <= 8, "a one-byte set holds at most eight members");

  public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> aMembers) {
        for (E m : aMembers) Include(m);
    }

    // The byte of the stored form; bits above the last member are rejected.
    static constexpr std::optional<TEnumSet> FromByte(std::uint8_t aByte) {
        if (aByte & ~AllBits()) return std::nullopt;
        TEnumSet s;
        s.FBits = aByte;
        return s;
    }
    // The set named by member names; none when a name is unknown.
    static std::optional<TEnumSet> FromNames(const std::vector<std::string>& aNames) {
        TEnumSet s;
        for (const auto& n : aNames) {
            const auto m = EnumFromName<E>(n);
            if (!m) return std::nullopt;
            s.Include(*m);
        }
        return s;
    }

    constexpr std::uint8_t ToByte() const { return FBits; }
    // Member names in ordinal order.
    std::vector<std::string> ToNames() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < EnumCount<E>(); ++i)
            if (FBits & (1u << i)) out.emplace_back(TEnumTable<E>::Names[i]);
        return out;
    }

    constexpr bool Contains(E aMember) const { return (FBits & Bit(aMember)) != 0; }
    constexpr TEnumSet& Include(E aMember) {
        FBits = static_cast<std::uint8_t>(FBits | Bit(aMember));
        return *this;
    }
    constexpr TEnumSet& Exclude(E aMember) {
        FBits = static_cast<std::uint8_t>(FBits & ~Bit(aMember));
        return *this;
    }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr friend bool operator==(TEnumSet, TEnumSet) = default;

    // The bits that have a member.
    static constexpr std::uint8_t AllBits() { return static_cast<std::uint8_t>((1u << EnumCount<E>()) - 1u); }

  private:
    static constexpr std::uint8_t Bit(E aMember) {
        return static_cast<std::uint8_t>(1u << EnumOrdinal(aMember));
    }
    std::uint8_t FBits = 0;
};

// ---- descriptions for the persistence engine (found by argument-dependent lookup) ----
// A value travels as its member name, a set as the list of its member names. The descriptions
// are built in enum_persist.cpp from the tables, once per type, on first use.

// How the engine creates, moves and reads a one-byte enumeration or set value.
struct TEnumValueOps {
    void* (*New)();
    void (*Delete)(void*);
    void (*MoveAssign)(void*, void*);
    std::int64_t (*GetOrdinal)(const void*);
    void (*SetOrdinal)(void*, std::int64_t);
};

template <typename T>
constexpr TEnumValueOps EnumValueOps(std::int64_t (*aGet)(const void*), void (*aSet)(void*, std::int64_t)) {
    return {[]() -> void* { return new T{}; }, [](void* p) { delete static_cast<T*>(p); },
            [](void* d, void* s) { *static_cast<T*>(d) = *static_cast<T*>(s); }, aGet, aSet};
}

const TPersistType& DescribeDomainEnum(std::string_view aUnitName, std::string_view aTypeName,
                                       const std::string_view* aNames, std::size_t aCount,
                                       const TEnumValueOps& aOps);
const TPersistType& DescribeDomainSet(std::string_view aUnitName, std::string_view aTypeName,
                                      const TPersistType& aElementType, const TEnumValueOps& aOps);

template <DomainEnum E>
const TPersistType& PersistTypeOf(E*) {
    static const TPersistType& type = DescribeDomainEnum(
        TEnumTable<E>::UnitName, TEnumTable<E>::TypeName, TEnumTable<E>::Names.data(), EnumCount<E>(),
        EnumValueOps<E>(
            [](const void* p) { return static_cast<std::int64_t>(EnumOrdinal(*static_cast<const E*>(p))); },
            [](void* p, std::int64_t v) { *static_cast<E*>(p) = static_cast<E>(v); }));
    return type;
}

template <DomainEnum E>
const TPersistType& PersistTypeOf(TEnumSet<E>*) {
    using S = TEnumSet<E>;
    static const TPersistType& type = DescribeDomainSet(
        TEnumSetTable<E>::UnitName, TEnumSetTable<E>::TypeName, PersistTypeOf(static_cast<E*>(nullptr)),
        EnumValueOps<S>([](const void* p) -> std::int64_t { return static_cast<const S*>(p)->ToByte(); },
                        [](void* p, std::int64_t bits) {
                            // Bits without a member cannot come from names; they are dropped.
                            *static_cast<S*>(p) =
                                *S::FromByte(static_cast<std::uint8_t>(bits) & S::AllBits());
                        }));
    return type;
}

}  // namespace pzw

#define PZW_ENUM_MEMBER_(m) m,
#define PZW_ENUM_NAME_(m) std::string_view{#m},

#define PZW_ENUM_TABLE_(Unit, Type, LIST)                           \
    template <>                                                     \
    struct TEnumTable<Type> {                                       \
        static constexpr std::string_view UnitName = #Unit;         \
        static constexpr std::string_view TypeName = #Type;         \
        static constexpr std::array Names = {LIST(PZW_ENUM_NAME_)}; \
    };

// Declares `enum Type : std::uint8_t` (members visible in the namespace, as the design code
// compares and names them directly) together with its name table.
#define PZW_ENUM(Unit, Type, LIST)                       \
    enum Type : std::uint8_t { LIST(PZW_ENUM_MEMBER_) }; \
    PZW_ENUM_TABLE_(Unit, Type, LIST)

// The same for enumerations whose member names carry no prefix (`None`, `Before`), which would
// clash in the namespace: `enum class Type : std::uint8_t`.
#define PZW_SCOPED_ENUM(Unit, Type, LIST)                      \
    enum class Type : std::uint8_t { LIST(PZW_ENUM_MEMBER_) }; \
    PZW_ENUM_TABLE_(Unit, Type, LIST)

// Declares `using SetType = TEnumSet<E>` and the set type's stored name.
#define PZW_ENUM_SET(Unit, SetType, E)                         \
    using SetType = TEnumSet<E>;                               \
    template <>                                                \
    struct TEnumSetTable<E> {                                  \
        static constexpr std::string_view UnitName = #Unit;    \
        static constexpr std::string_view TypeName = #SetType; \
    };
