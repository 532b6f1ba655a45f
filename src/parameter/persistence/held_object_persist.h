// Objects held by value inside their owner as types of the persistence engine.
#pragma once

#include <type_traits>

#include "persist/persist_rtti.h"

namespace pzw {

// An object held by value inside its owner (a list member, say), written and read like an
// owned nested object. The reader fills it in place; it is never created or replaced.
template <class C>
TPersistType MakeHeldObjectType() {
    static_assert(std::is_base_of_v<TObject, C>, "held objects derive from TObject");
    TPersistType t;
    t.Kind = TTypeKind::Class;
    t.ClassInfo = []() -> const TClassInfo& { return C::StaticClass(); };
    t.GetObject = [](const void* p) -> TObject* { return const_cast<C*>(static_cast<const C*>(p)); };
    t.SetObject = [](void*, std::unique_ptr<TObject>) -> TObject* { return nullptr; };
    return t;
}

// In one source file, for a class declared with PZW_PERSIST_DECLARE_TYPE next to it.
#define PZW_PERSIST_HELD_OBJECT(C)                                           \
    const ::pzw::TPersistType& PersistTypeOf(C*) {                           \
        static const ::pzw::TPersistType t = ::pzw::MakeHeldObjectType<C>(); \
        return t;                                                            \
    }

}  // namespace pzw
