// The type of the persistence engine for an enumeration declared with PZW_ENUM or
// PZW_SCOPED_ENUM, made from its name table: a value travels as its member name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parameter/enum_table.h"
#include "persist/persist_rtti.h"

namespace pzw {

template <DomainEnum E>
TPersistType MakeDomainEnumType() {
    std::vector<std::string> names;
    for (std::string_view n : TEnumTable<E>::Names) names.emplace_back(n);
    return MakeEnumType<E>(EnumQualifiedName<E>(), std::move(names));
}

}  // namespace pzw
