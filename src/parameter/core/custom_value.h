// Value records of the parameter classes: a number, the unit it was entered in and an optional
// change callback. All unit knowledge (factors, display unit, decimals, texts) stays with the
// quantity class; the record only forwards to it.
#pragma once

#include <memory>
#include <string>

#include "persist/persist_rtti.h"
#include "units/quantities.h"

namespace pzw {

template <typename TUnit, typename TNumber, typename TQuantity>
struct CustomValue {
    using TOnChange = typename TQuantity::TOnChange;
    using UnitType = TUnit;
    using QuantityType = TQuantity;

    TNumber FValue{};
    TUnit FUnit = static_cast<TUnit>(0);
    TOnChange FOnChange;

    // Value 0 in the unit of ordinal 0, no callback: the state inside a new parameter object.
    CustomValue() = default;
    explicit CustomValue(TOnChange aOnChange) : FOnChange(std::move(aOnChange)) {}
    CustomValue(TNumber aValue, TUnit aUnit, TOnChange aOnChange = {})
        : FValue(aValue), FUnit(aUnit), FOnChange(std::move(aOnChange)) {}
    // Implicit conversion from a quantity object: CreateFromCustomUnit on an empty record.
    CustomValue(const TQuantity& aCustomUnit) { CreateFromCustomUnit(&aCustomUnit); }

    // Attaches the callback; value and unit stay.
    void Create(TOnChange aOnChange) { FOnChange = std::move(aOnChange); }
    void Create(TNumber aValue, TUnit aUnit, TOnChange aOnChange) {
        FValue = aValue;
        FUnit = aUnit;
        FOnChange = std::move(aOnChange);
    }
    // Takes value, unit and callback of a quantity object; the callback held before (if any)
    // is told of the new value. No object: the record stays as it is.
    void CreateFromCustomUnit(const TQuantity* aCustomUnit) {
        if (!aCustomUnit) return;
        const TUnit unit = aCustomUnit->InternalUnit();
        SetValueAndUnit(aCustomUnit->GetValueIn(unit), unit, false);
        FOnChange = aCustomUnit->OnChange();
    }
    // Value 0 in the global display unit, no callback.
    static CustomValue Empty() { return CustomValue(TNumber{}, GetGlobalUnit()); }

    void Assign(const CustomValue& aSource) { *this = aSource; }

    // Stores value and unit first, then (unless silent) calls the callback, which therefore
    // sees the new value.
    void SetValueAndUnit(TNumber aValue, TUnit aUnit, bool aSilent) {
        FValue = aValue;
        FUnit = aUnit;
        if (!aSilent && FOnChange) FOnChange();
    }
    void SetValueInGlobalUnit(TNumber aValue, bool aSilent) {
        SetValueAndUnit(aValue, GetGlobalUnit(), aSilent);
    }

    // A new quantity object with this value and unit and no callback; the caller owns it.
    std::unique_ptr<TQuantity> GetAsCustomUnitValue() const {
        return std::make_unique<TQuantity>(FValue, FUnit);
    }

    // ---- reading and converting ----
    static TUnit GetGlobalUnit() { return TQuantity::GlobalUnit; }
    TNumber GetValue() const { return TQuantity::ConvertValue(FValue, FUnit, GetGlobalUnit()); }
    TNumber GetValueIn(TUnit aUnit) const { return TQuantity::ConvertValue(FValue, FUnit, aUnit); }
    static TNumber GetValueIn(TNumber aValue, TUnit aUnit) { return TQuantity::GetValueIn(aValue, aUnit); }
    static TNumber ConvertValue(TNumber aValue, TUnit aFromUnit, TUnit aToUnit) {
        return TQuantity::ConvertValue(aValue, aFromUnit, aToUnit);
    }
    static TNumber ConvertedValue(TNumber aValue, TUnit aFromUnit) {
        return TQuantity::ConvertedValue(aValue, aFromUnit);
    }
    static bool IsMetric(TUnit aUnit) { return TQuantity::IsMetric(aUnit); }
    static std::string GetUnitSuffix() { return TQuantity::GetUnitSuffix(); }
    static std::string GetUnitSuffix(TUnit aUnit) { return TQuantity::GetUnitSuffix(aUnit); }
    static int GetDecimalPlaces() { return TQuantity::GetDecimalPlaces(); }
    static int GetDecimalPlaces(TUnit aUnit) { return TQuantity::GetDecimalPlaces(aUnit); }
    static void SetDecimalPlaces(TUnit aUnit, int aValue) { TQuantity::SetDecimalPlaces(aUnit, aValue); }
    static std::string GetFormatString(bool aWithSeparator) {
        return TQuantity::GetFormatString(aWithSeparator);
    }

    // ---- text ----
    std::string AsString(const TCustomUnitFormatSettings& aFormatOptions,
                         int aAdditionalDecimalPlaces) const {
        return TQuantity::AsString(GetValue(), aFormatOptions, aAdditionalDecimalPlaces);
    }
    std::string AsString(bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                         int aAdditionalDecimalPlaces) const {
        return TQuantity::AsString(GetValue(), aWithUnit, aShortest, aAbsoluteValue,
                                   aAdditionalDecimalPlaces);
    }
    static std::string AsString(TNumber aValue, const TCustomUnitFormatSettings& aFormatOptions,
                                int aAdditionalDecimalPlaces) {
        return TQuantity::AsString(aValue, aFormatOptions, aAdditionalDecimalPlaces);
    }
    static std::string AsString(TNumber aValue, bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                                int aAdditionalDecimalPlaces) {
        return TQuantity::AsString(aValue, aWithUnit, aShortest, aAbsoluteValue, aAdditionalDecimalPlaces);
    }
    static std::string ConvertedValueAsString(TNumber aValue, TUnit aFromUnit, TUnit aToUnit,
                                              const TCustomUnitFormatSettings& aFormatOptions,
                                              int aAdditionalDecimalPlaces) {
        return TQuantity::ConvertedValueAsString(aValue, aFromUnit, aToUnit, aFormatOptions,
                                                 aAdditionalDecimalPlaces);
    }
    static std::string ConvertedValueAsString(TNumber aValue, TUnit aFromUnit, TUnit aToUnit, bool aWithUnit,
                                              bool aShortest, int aAdditionalDecimalPlaces) {
        return TQuantity::ConvertedValueAsString(aValue, aFromUnit, aToUnit, aWithUnit, aShortest,
                                                 aAdditionalDecimalPlaces);
    }
    static std::string ConvertedValueAsString(TNumber aValue, TUnit aFromUnit,
                                              const TCustomUnitFormatSettings& aFormatOptions,
                                              int aAdditionalDecimalPlaces) {
        return TQuantity::ConvertedValueAsString(aValue, aFromUnit, aFormatOptions, aAdditionalDecimalPlaces);
    }
    static std::string ConvertedValueAsString(TNumber aValue, TUnit aFromUnit, bool aWithUnit, bool aShortest,
                                              int aAdditionalDecimalPlaces) {
        return TQuantity::ConvertedValueAsString(aValue, aFromUnit, aWithUnit, aShortest,
                                                 aAdditionalDecimalPlaces);
    }
    std::string ConvertedValueAsString(TUnit aToUnit, const TCustomUnitFormatSettings& aFormatOptions,
                                       int aAdditionalDecimalPlaces) const {
        return ConvertedValueAsString(FValue, FUnit, aToUnit, aFormatOptions, aAdditionalDecimalPlaces);
    }
    std::string ConvertedValueAsString(TUnit aToUnit, bool aWithUnit, bool aShortest,
                                       int aAdditionalDecimalPlaces) const {
        return ConvertedValueAsString(FValue, FUnit, aToUnit, aWithUnit, aShortest, aAdditionalDecimalPlaces);
    }

    // ---- arithmetic: new records ----
    CustomValue Abs() const { return CustomValue(TQuantity::Abs(FValue), FUnit, FOnChange); }
    static CustomValue Abs(const CustomValue& aValue) { return aValue.Abs(); }
    // Rounds to a multiple of 10^aDigit (negative for decimals), halves to even.
    CustomValue RoundTo(int aDigit) const {
        return CustomValue(TQuantity::RoundTo(FValue, aDigit), FUnit, FOnChange);
    }
    static CustomValue RoundTo(const CustomValue& aValue, int aDigit) { return aValue.RoundTo(aDigit); }

    friend CustomValue operator-(const CustomValue& a) {
        return CustomValue(TQuantity::Negative(a.FValue), a.FUnit, a.FOnChange);
    }
    // Sum and difference in the left operand's unit, without callback.
    friend CustomValue operator+(const CustomValue& l, const CustomValue& r) {
        return CustomValue(TQuantity::Add(l.FValue, r.InUnitOf(l)), l.FUnit);
    }
    friend CustomValue operator-(const CustomValue& l, const CustomValue& r) {
        return CustomValue(TQuantity::Subtract(l.FValue, r.InUnitOf(l)), l.FUnit);
    }
    friend CustomValue operator*(const CustomValue& a, TNumber s) {
        return CustomValue(TQuantity::Scale(a.FValue, s), a.FUnit, a.FOnChange);
    }
    friend CustomValue operator*(TNumber s, const CustomValue& a) { return a * s; }
    friend CustomValue operator/(const CustomValue& a, TNumber s) {
        return CustomValue(TQuantity::Scale(a.FValue, 1.0 / s), a.FUnit, a.FOnChange);
    }
    // The ratio of two quantities, the right one taken in the left one's unit.
    friend TNumber operator/(const CustomValue& l, const CustomValue& r) {
        return TQuantity::Divide(l.FValue, r.InUnitOf(l));
    }

    // ---- comparison: tolerant, in the global display unit (> and >= in the left's unit) ----
    friend bool operator==(const CustomValue& l, const CustomValue& r) {
        return TQuantity::Equal(l.GetValue(), r.GetValue());
    }
    friend bool operator!=(const CustomValue& l, const CustomValue& r) { return !(l == r); }
    friend bool operator<(const CustomValue& l, const CustomValue& r) {
        return TQuantity::LessThan(l.GetValue(), r.GetValue());
    }
    friend bool operator<=(const CustomValue& l, const CustomValue& r) {
        return TQuantity::LessThanOrEqual(l.GetValue(), r.GetValue());
    }
    friend bool operator>(const CustomValue& l, const CustomValue& r) {
        return TQuantity::GreaterThan(l.FValue, r.InUnitOf(l));
    }
    friend bool operator>=(const CustomValue& l, const CustomValue& r) {
        return TQuantity::GreaterThanOrEqual(l.FValue, r.InUnitOf(l));
    }

    // ---- conversions ----
    explicit operator TNumber() const { return GetValue(); }
    // Shortest text with unit, e.g. "35.4 mm".
    operator std::string() const { return AsString(true, true, false, 0); }

    // This record's value expressed in the unit of aOther.
    TNumber InUnitOf(const CustomValue& aOther) const {
        return TQuantity::ConvertValue(FValue, FUnit, aOther.FUnit);
    }
};

using TLengthRecord = CustomValue<TLengthUnit, double, TLengthValue>;
using TSurfaceRecord = CustomValue<TSurfaceUnit, double, TSurfaceValue>;
using TForceRecord = CustomValue<TForceUnit, double, TForceValue>;
using TStressRecord = CustomValue<TStressUnit, double, TStressValue>;

// The smaller of two lengths as a copy of the chosen record (its own unit and callback);
// ties give a.
inline TLengthRecord MinLengthValue(const TLengthRecord& a, const TLengthRecord& b) {
    return TLengthValue::LessThanOrEqual(a.FValue, b.InUnitOf(a)) ? a : b;
}
// The larger of two lengths, likewise; ties give a.
inline TLengthRecord MaxLengthValue(const TLengthRecord& a, const TLengthRecord& b) {
    return TLengthValue::GreaterThanOrEqual(a.FValue, b.InUnitOf(a)) ? a : b;
}

// Descriptions for the persistence engine: a record travels as its value "FValue" and unit
// "FUnit" (by member name); the callback is run-time state and is kept by the receiving record
// when a stored one is read into it. Defined in custom_value_persist.cpp.
PZW_PERSIST_DECLARE_TYPE(TLengthUnit);
PZW_PERSIST_DECLARE_TYPE(TSurfaceUnit);
PZW_PERSIST_DECLARE_TYPE(TForceUnit);
PZW_PERSIST_DECLARE_TYPE(TStressUnit);
template <typename TUnit, typename TNumber, typename TQuantity>
const TPersistType& PersistTypeOf(CustomValue<TUnit, TNumber, TQuantity>*);

// A pair of lengths, such as the web spacings of a steel shear head.
struct TLengthValuePoint {
    TLengthRecord x;
    TLengthRecord y;
};

}  // namespace pzw
