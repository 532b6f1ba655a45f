// Everything of the physical-quantities layer.
#pragma once

#include "units/custom_unit.h"
#include "units/format_settings.h"
#include "units/position3d.h"
#include "units/quantities.h"
#include "units/unit_system.h"
