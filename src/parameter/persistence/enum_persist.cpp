// The enumerations and sets declared with PZW_ENUM / PZW_ENUM_SET as types of the persistence
// engine, built from their name tables.
#include <deque>
#include <mutex>
#include <string>

#include "parameter/core/enum_table.h"
#include "persist/persist_rtti.h"

namespace pzw {

namespace {

// Each type's description is built once (by the function-local static of its PersistTypeOf)
// and kept for the life of the process; the deque keeps their addresses.
TPersistType& KeepType(TPersistType aType) {
    static std::mutex lock;
    static std::deque<TPersistType> types;
    const std::lock_guard guard(lock);
    return types.emplace_back(std::move(aType));
}

TPersistType OrdinalType(TTypeKind aKind, std::string_view aUnitName, std::string_view aTypeName,
                         const TEnumValueOps& aOps) {
    TPersistType t;
    t.Kind = aKind;
    t.Name = std::string(aTypeName);
    t.QualifiedName = std::string(aUnitName) + "." + std::string(aTypeName);
    t.New = aOps.New;
    t.Delete = aOps.Delete;
    t.MoveAssign = aOps.MoveAssign;
    t.GetOrdinal = aOps.GetOrdinal;
    t.SetOrdinal = aOps.SetOrdinal;
    return t;
}

}  // namespace

const TPersistType& DescribeDomainEnum(std::string_view aUnitName, std::string_view aTypeName,
                                       const std::string_view* aNames, std::size_t aCount,
                                       const TEnumValueOps& aOps) {
    TPersistType t = OrdinalType(TTypeKind::Enumeration, aUnitName, aTypeName, aOps);
    t.EnumNames.assign(aNames, aNames + aCount);
    return KeepType(std::move(t));
}

const TPersistType& DescribeDomainSet(std::string_view aUnitName, std::string_view aTypeName,
                                      const TPersistType& aElementType, const TEnumValueOps& aOps) {
    TPersistType t = OrdinalType(TTypeKind::Set, aUnitName, aTypeName, aOps);
    t.ElementType = &aElementType;
    return KeepType(std::move(t));
}

}  // namespace pzw
