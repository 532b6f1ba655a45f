/*
 * Implements the point quantity by applying length operations to three coordinates that share one
 * unit. Formatting passes each coordinate to TLengthValue, while conversion works out a single
 * ratio from this class's own factor table and scales the whole point. Ordering reduces each point
 * to its Norm(), so it says nothing about single coordinates. The registration of the quantity
 * class names also stands here, where both the point and the scalar classes are visible.
 */
#include "units/position3d.h"

#include <cmath>

namespace pzw {

// The three arrays run parallel and follow the order of TLengthUnit, because the loop index is the
// enumerator value. The loop ends at lu_ft, so the entries for lu_km and lu_mi keep what
// TUnitTables starts with.
TPosition3DValue::TUnitTables TPosition3DValue::StartupTables() {
    TUnitTables t;
    const char* suffixes[] = {"mm", "cm", "m", "in", "ft"};
    const double factors[] = {0.001, 0.01, 1.0, 0.0254, 0.3048};
    const int decimals[] = {0, 1, 3, 3, 3};
    for (std::size_t i = 0; i < 5; ++i) {
        t.UnitSuffixes[i] = suffixes[i];
        t.UnitSIValues[i] = factors[i];
        t.UnitDecimalPlaces[i] = decimals[i];
    }
    return t;
}

std::string TPosition3DValue::FormatQuantity(const TPoint3D& aValue, TLengthUnit aUnit,
                                             const TCustomUnitFormatSettings& aFormatOptions,
                                             int aAdditionalDecimalPlaces) {
    // The length formatting takes the absolute value itself when the options ask for it.
    auto coord = [&](double c) {
        // The same unit is passed as source and target, so the coordinates must already be in
        // aUnit; convert the point first if they are not.
        return TLengthValue::ConvertedValueAsString(c, aUnit, aUnit, aFormatOptions,
                                                    aAdditionalDecimalPlaces);
    };
    return "x = " + coord(aValue.x) + " ;" + "y = " + coord(aValue.y) + " ;" + "z = " + coord(aValue.z) +
           " ;";
}

TPoint3D TPosition3DValue::ConvertValue(const TPoint3D& aValue, TLengthUnit aFromUnit, TLengthUnit aToUnit) {
    // Within one unit the ratio is exactly 1: the point as it is.
    if (aFromUnit == aToUnit) return aValue;
    // From lu_in to lu_mm the ratio is 0.0254 / 0.001 = 25.4, so (1, 2, 0) becomes (25.4, 50.8,
    // 0).
    const double ratio = static_cast<double>(static_cast<long double>(GetUnitSIValue(aFromUnit)) /
                                             static_cast<long double>(GetUnitSIValue(aToUnit)));
    return aValue.Scale(ratio);
}

// Different points can tie: (3, 4, 0) and (0, 3, 4) have the same norm, so neither is less, yet
// Equal tells them apart. Don't take "neither less nor greater" to mean equal.
bool TPosition3DValue::LessThan(const TPoint3D& aLeft, const TPoint3D& aRight) {
    return unitmath::LessThan(aLeft.Norm(), aRight.Norm());
}
bool TPosition3DValue::LessThanOrEqual(const TPoint3D& aLeft, const TPoint3D& aRight) {
    return unitmath::LessThanOrEqual(aLeft.Norm(), aRight.Norm());
}
bool TPosition3DValue::GreaterThan(const TPoint3D& aLeft, const TPoint3D& aRight) {
    return unitmath::GreaterThan(aLeft.Norm(), aRight.Norm());
}
bool TPosition3DValue::GreaterThanOrEqual(const TPoint3D& aLeft, const TPoint3D& aRight) {
    return unitmath::GreaterThanOrEqual(aLeft.Norm(), aRight.Norm());
}

// Works per coordinate and returns a point, not a length: (-1, 2, -3) gives (1, 2, 3).
TPoint3D TPosition3DValue::Abs(const TPoint3D& aValue) {
    return TPoint3D{std::fabs(aValue.x), std::fabs(aValue.y), std::fabs(aValue.z)};
}

TPoint3D TPosition3DValue::RoundTo(const TPoint3D& aValue, int aDigit) {
    return TPoint3D{unitmath::RoundTo(aValue.x, aDigit), unitmath::RoundTo(aValue.y, aDigit),
                    unitmath::RoundTo(aValue.z, aDigit)};
}

double TPosition3DValue::Divide(const TPoint3D&, const TPoint3D&) {
    throw std::logic_error("TPosition3DValue.Divide not implemented for some reasons");
}

// The list is kept by hand, and nothing here checks it against the classes: a new quantity class
// must be added, or this function will not register it.
void TCustomUnit::RegisterAllTypes() {
    for (const char* name :
         {TLengthValue::ClassName, TLengthValue_Large::ClassName, TPosition3DValue::ClassName,
          TSurfaceValue::ClassName, TSectionModulusValue::ClassName, TAreaMomentOfInertiaValue::ClassName,
          TForceValue::ClassName, TMomentValue::ClassName, TWeightValue::ClassName, TLineLoadValue::ClassName,
          TLineMomentValue::ClassName, TStressValue::ClassName, TDensityValue::ClassName,
          TSpecificWeightValue::ClassName, TTemperatureValue::ClassName, TSpeedValue::ClassName})
        RegisterType(name);
}

}  // namespace pzw
