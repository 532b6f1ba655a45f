// Points and owning point lists as types of the persistence engine: a point travels as the
// record {x, y, z}, a point list as the array of its points. Defined in geometry_persist.cpp.
#pragma once

#include "geometry/point3d.h"
#include "geometry/point_list.h"
#include "persist/persist_rtti.h"

namespace pzw {

PZW_PERSIST_DECLARE_TYPE(TPoint3D);
PZW_PERSIST_DECLARE_TYPE(TPoint3DList);

}  // namespace pzw
