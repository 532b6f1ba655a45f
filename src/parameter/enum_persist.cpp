// The design-side enumerations and sets as types of the persistence engine, generated from
// their name tables.
#include <string>

#include "parameter/domain_enums.h"
#include "parameter/enum_persist.h"

namespace pzw {

template <DomainEnum E>
const TPersistType& PersistTypeOf(E*) {
    static const TPersistType type = MakeDomainEnumType<E>();
    return type;
}

template <DomainEnum E>
const TPersistType& PersistTypeOf(TEnumSet<E>*) {
    static const TPersistType type = MakeSetType<TEnumSet<E>>(
        std::string(TEnumSetTable<E>::UnitName) + "." + std::string(TEnumSetTable<E>::TypeName), TypeOf<E>(),
        [](const void* p) -> std::int64_t { return static_cast<const TEnumSet<E>*>(p)->ToByte(); },
        [](void* p, std::int64_t bits) {
            // Bits without a member cannot come from names; they are dropped.
            *static_cast<TEnumSet<E>*>(p) =
                *TEnumSet<E>::FromByte(static_cast<std::uint8_t>(bits) & TEnumSet<E>::AllBits());
        });
    return type;
}

#define PZW_INSTANTIATE_ENUM_(E) template const TPersistType& PersistTypeOf<E>(E*);
PZW_DOMAIN_ENUMERATIONS(PZW_INSTANTIATE_ENUM_)
#undef PZW_INSTANTIATE_ENUM_

#define PZW_INSTANTIATE_SET_(E) template const TPersistType& PersistTypeOf<E>(TEnumSet<E>*);
PZW_DOMAIN_SETS(PZW_INSTANTIATE_SET_)
#undef PZW_INSTANTIATE_SET_

}  // namespace pzw
