// What the perimeters, loads and column factors need to know of a steel shear head: whether
// there is one and its plan outline.
#pragma once

#include "geometry/point3d.h"

namespace pzw {

class TStahlpilz;  // the steel shear head itself

struct TStahlpilzInfo {
    bool IsVorhanden = false;
    TPointList Points;
};

}  // namespace pzw
