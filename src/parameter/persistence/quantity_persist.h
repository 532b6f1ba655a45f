// Quantity objects of the units layer and objects held by value as types of the persistence
// engine. Defined in quantity_persist.cpp.
//
// A quantity travels as an object of two members: "FValue", the number in the quantity's own
// unit (for a 3D position the point {x, y, z}), and "FUnit", the unit by member name. The
// change callback is run-time state and never stored. Reading takes value and unit only when
// both convert; otherwise the quantity keeps what it had. Reading never calls the callback.
#pragma once

#include "parameter/core/custom_value.h"
#include "parameter/persistence/geometry_persist.h"
#include "persist/persist_rtti.h"
#include "units/position3d.h"
#include "units/quantities.h"

namespace pzw {

PZW_PERSIST_DECLARE_TYPE(TMomentUnit);
PZW_PERSIST_DECLARE_TYPE(TLineLoadUnit);
PZW_PERSIST_DECLARE_TYPE(TAreaMomentOfInertiaUnit);

PZW_PERSIST_DECLARE_TYPE(TLengthValue);
PZW_PERSIST_DECLARE_TYPE(TSurfaceValue);
PZW_PERSIST_DECLARE_TYPE(TForceValue);
PZW_PERSIST_DECLARE_TYPE(TMomentValue);
PZW_PERSIST_DECLARE_TYPE(TLineLoadValue);
PZW_PERSIST_DECLARE_TYPE(TStressValue);
PZW_PERSIST_DECLARE_TYPE(TPosition3DValue);
PZW_PERSIST_DECLARE_TYPE(TAreaMomentOfInertiaValue);

}  // namespace pzw
