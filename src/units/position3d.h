// A point in space with one length unit for all three coordinates.
#pragma once

#include "geometry/point3d.h"
#include "units/quantities.h"

namespace pzw {

class TPosition3DValue : public TCustomUnitT<TPosition3DValue, TLengthUnit, TPoint3D, 7> {
    using Base = TCustomUnitT<TPosition3DValue, TLengthUnit, TPoint3D, 7>;

  public:
    using Base::Add;
    using Base::Base;
    using Base::Equal;
    using Base::Subtract;
    static constexpr const char* ClassName = "TPosition3DValue";
    static constexpr TLengthUnit StartupGlobalUnit = lu_mm;
    // Own tables, separate from the length's; km and mi carry no factor.
    static TUnitTables StartupTables();

    // "x = 1 mm ;y = 2 mm ;z = 3 mm ;" with the length quantity's decimals and suffixes.
    static std::string FormatQuantity(const TPoint3D& aValue, TLengthUnit aUnit,
                                      const TCustomUnitFormatSettings& aFormatOptions,
                                      int aAdditionalDecimalPlaces);
    static bool IsMetric(TLengthUnit aUnit) { return TLengthValue::IsMetric(aUnit); }
    // The point scaled by factor(from) / factor(to), the ratio rounded before it is applied.
    static TPoint3D ConvertValue(const TPoint3D& aValue, TLengthUnit aFromUnit, TLengthUnit aToUnit);
    static bool Equal(const TPoint3D& aLeft, const TPoint3D& aRight) { return aLeft.Equals(aRight, 0.0f); }
    // Order by the squared lengths.
    static bool LessThan(const TPoint3D& aLeft, const TPoint3D& aRight);
    static bool LessThanOrEqual(const TPoint3D& aLeft, const TPoint3D& aRight);
    static bool GreaterThan(const TPoint3D& aLeft, const TPoint3D& aRight);
    static bool GreaterThanOrEqual(const TPoint3D& aLeft, const TPoint3D& aRight);
    static TPoint3D Abs(const TPoint3D& aValue);
    static TPoint3D RoundTo(const TPoint3D& aValue, int aDigit);
    static TPoint3D Add(const TPoint3D& aLeft, const TPoint3D& aRight) { return aLeft.Add(aRight); }
    static TPoint3D Negative(const TPoint3D& aValue) { return TPoint3D{-aValue.x, -aValue.y, -aValue.z}; }
    static TPoint3D Scale(const TPoint3D& aValue, double aScale) { return aValue.Scale(aScale); }
    // Not available for points: always raises std::logic_error.
    [[noreturn]] static double Divide(const TPoint3D& aDivident, const TPoint3D& aDivisor);
};

}  // namespace pzw
