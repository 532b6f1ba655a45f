// Small records and callback types shared by the parameter model and the layers above it.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "geometry/tolerance.h"
#include "parameter/core/domain_enums.h"

namespace pzw {

// A plain pair of numbers (for instance the influence lengths in x and y).
struct TdblPoint {
    double x = 0.0;
    double y = 0.0;
};

// Answer of a spacing check: the largest distance found and the permitted one (0: no limit).
struct TGeometryCheck {
    double MaxAbstand = 0.0;
    double ZulAbstand = 0.0;

    // False only when there is a limit and the distance found exceeds it; equality passes.
    bool IsOK() const {
        const bool noLimit = IsZero(ZulAbstand);
        return noLimit || !(MaxAbstand > ZulAbstand);
    }
};

// Faces of a column on which a separate shear-force zone is to be designed, and the influence
// lengths in x and y from which the flags were set.
struct TQuerkraftBereicheInfo {
    bool Left = false;
    bool Right = false;
    bool Top = false;
    bool Bottom = false;
    TdblPoint Pair;

    bool HasBereiche() const { return Left || Right || Top || Bottom; }
};

// Callbacks bound to an object. An empty callback compares equal to nullptr.
using TPZWNotifyChange = std::function<void(std::int32_t aLastChangedItem)>;
using TSetGrafikUpdateAction = std::function<void(TGrafikUpdateAction aGrafikUpdateAction)>;
using TObjProc = std::function<void()>;
using TSetGrafikDetail = std::function<void(TGrafikDetail aGrafikDetail)>;

}  // namespace pzw
