// Copy helpers shared by the two directions of the project file mapping: one call names a save
// field and its model field, the direction decides which is written.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace pzw::project_file {

// A stored number as a whole number of the model: truncated; 0 for NaN and for values outside
// the target's range.
template <class I>
I ToWhole(double aValue) {
    if (!std::isfinite(aValue) || aValue <= static_cast<double>(std::numeric_limits<I>::min()) - 1 ||
        aValue >= static_cast<double>(std::numeric_limits<I>::max()) + 1)
        return I{0};
    return static_cast<I>(aValue);
}

template <class Q>
void SetInGlobalUnit(Q& aTarget, double aValue) {
    aTarget.SetValueAndUnit(aValue, Q::GlobalUnit, true);
}

// Value and unit of one quantity into another (model records and save objects alike).
template <class TTarget, class TSource>
void CopyQuantity(TTarget& aTarget, const TSource& aSource) {
    if constexpr (requires { aSource.InternalValue(); })
        aTarget.SetValueAndUnit(aSource.InternalValue(), aSource.InternalUnit(), true);
    else
        aTarget.SetValueAndUnit(aSource.FValue, aSource.FUnit, true);
}

// Quantities travel with value and unit.
struct TQuantityCopy {
    bool Read;
    template <class S, class M>
    void operator()(S& aSave, M& aModel) const {
        if (Read)
            CopyQuantity(aModel, aSave);
        else
            CopyQuantity(aSave, aModel);
    }
};

// Plain values as they are (whole numbers stored as numbers convert).
struct TPlainCopy {
    bool Read;
    template <class S, class M>
    void operator()(S& aSave, M& aModel) const {
        if constexpr (std::is_integral_v<M> && std::is_floating_point_v<S>) {
            if (Read)
                aModel = ToWhole<M>(aSave);
            else
                aSave = static_cast<S>(aModel);
        } else {
            if (Read)
                aModel = static_cast<M>(aSave);
            else
                aSave = static_cast<S>(aModel);
        }
    }
};

}  // namespace pzw::project_file
