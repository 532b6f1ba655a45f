/*
 * Teaches the persistence engine two geometry types: a point as a record of x, y and z, and a
 * point list as a dynamic array whose element type is that record. The array callbacks report the
 * count, resize the list and give access to one element.
 */
#include "parameter/persistence/geometry_persist.h"

namespace pzw {

PZW_PERSIST_RECORD(TPoint3D, "GeometryTypes.TPoint3D") {
    PZW_RECORD_FIELD(x);
    PZW_RECORD_FIELD(y);
    PZW_RECORD_FIELD(z);
}

const TPersistType& PersistTypeOf(TPoint3DList*) {
    static const TPersistType type = [] {
        TPersistType t;
        t.Kind = TTypeKind::DynamicArray;
        t.ElementType = &TypeOf<TPoint3D>();
        t.QualifiedName = "GeometryTypes.TPoint3DList";
        t.Name = "TPoint3DList";
        persist_detail::FillStorageOps<TPoint3DList>(t);
        t.ArraySize = [](const void* p) {
            return static_cast<std::size_t>(static_cast<const TPoint3DList*>(p)->Count());
        };
        // Old points are dropped first, so resizing to 3 always leaves three default points,
        // whatever the list held before.
        t.ArrayResize = [](void* p, std::size_t n) {
            auto& list = *static_cast<TPoint3DList*>(p);
            list.Clear();
            for (std::size_t i = 0; i < n; ++i) list.Add(TPoint3D{});
        };
        // The list hands out its points read-only; the storage itself is not const.
        t.ArrayElement = [](void* p, std::size_t i) -> void* {
            // No range check here: i must be below Count().
            auto& list = *static_cast<TPoint3DList*>(p);
            return const_cast<TPoint3D*>(&*(list.begin() + static_cast<std::ptrdiff_t>(i)));
        };
        return t;
    }();
    return type;
}

}  // namespace pzw
