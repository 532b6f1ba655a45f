// Quantity values: a number (or a point) together with the unit it was entered in.
//
// Every quantity class owns its class-level state: the global (display) unit and three tables
// indexed by unit ordinal (decimals, suffix, conversion factor). The state is plain static
// data of the quantity's template instantiation, so each shared library linking its own copy
// of this layer has its own display units.
//
// The class-level operations that differ per quantity (FormatQuantity, IsMetric, ConvertValue,
// the comparisons, Abs, RoundTo, Add, Negative, Scale, Divide) are static functions of the
// quantity class, reached through the CRTP parameter `Derived`.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "units/format_settings.h"

namespace pzw {

// Raised for a total of decimals below zero.
class EFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Raised by the checked build (the calculation libraries) where the program itself carries on.
class EAssertionFailed : public std::logic_error {
  public:
    EAssertionFailed(const std::string& msg, const char* file, int line);
};

#ifdef PZW_UNITS_CHECKED
#define PZW_UNITS_ASSERT(cond, msg)                                            \
    do {                                                                       \
        if (!(cond)) throw ::pzw::EAssertionFailed((msg), __FILE__, __LINE__); \
    } while (0)
#else
#define PZW_UNITS_ASSERT(cond, msg) \
    do {                            \
    } while (0)
#endif

// Options for turning a quantity into text.
class TCustomUnitFormatSettings {
  public:
    bool WithUnit = false;
    bool Shortest = false;
    bool AbsoluteValue = false;
    bool WithSeparator = false;

    // A record filled field by field uses the program-wide number format at formatting time.
    TCustomUnitFormatSettings() { FFormatSettings.DecimalSeparator.clear(); }

    // Copies the program-wide number format current now.
    static TCustomUnitFormatSettings Create(bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                                            bool aWithSeparator);
    static TCustomUnitFormatSettings Create(bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                                            bool aWithSeparator, const TFormatSettings& aFormatSettings);

    // The record's own number format when its decimal separator is set, else the program's.
    const TFormatSettings& EffectiveFormat() const;

  private:
    TFormatSettings FFormatSettings;
};

// Common ancestor of every quantity class.
class TCustomUnit {
  public:
    virtual ~TCustomUnit() = default;

    // Hands the sixteen quantity classes, in their fixed order, to RegisterType.
    static void RegisterAllTypes();
    // Reads the class name; has no further effect.
    static void RegisterType(std::string_view aClassName);
    // Names seen by RegisterType, in order (for inspection).
    static const std::vector<std::string>& RegisteredTypes();
};

// Shared arithmetic on plain numbers, used by the floating-point quantities and the 3D
// position alike.
namespace unitmath {

// |l - r| <= max(min(|l|, |r|) * 1e-12, 1e-12)
bool Equal(double aLeft, double aRight);
// Order with tolerant equality; two infinite operands compare by sign.
bool LessThan(double aLeft, double aRight);
bool LessThanOrEqual(double aLeft, double aRight);
bool GreaterThan(double aLeft, double aRight);
bool GreaterThanOrEqual(double aLeft, double aRight);
// Rounds to a multiple of 10^aDigit, ties to even, in extended precision.
// aDigit outside -20..20 raises std::invalid_argument.
double RoundTo(double aValue, int aDigit);
// Value moved away from zero by a relative 1e-12 (at most 1e-12), then rounded to
// aDecimals decimals: halfway values round away from zero.
double NudgedRound(double aValue, int aDecimals);
// Text of an already rounded number per the options (fixed, grouped, shortest).
std::string FormatNumber(double r, int n, const TCustomUnitFormatSettings& o, const TFormatSettings& fs);
// Shortest form with thousands separators.
std::string FormatShortestWithSeparator(double r, int n, const TFormatSettings& fs);

}  // namespace unitmath

// The generic quantity over a unit enumeration TUnit (with N members) and a value type TValue.
template <class Derived, class TUnit, class TValue, std::size_t N>
class TCustomUnitT : public TCustomUnit {
  public:
    using UnitType = TUnit;
    using ValueType = TValue;
    using TOnChange = std::function<void()>;
    static constexpr std::size_t UnitCount = N;

    struct TUnitTables {
        std::array<int, N> UnitDecimalPlaces{};
        std::array<std::string, N> UnitSuffixes{};
        std::array<double, N> UnitSIValues{};
    };

    // The current display unit of the quantity; writable at any time.
    static inline TUnit GlobalUnit = Derived::StartupGlobalUnit;

    // --- class-level table access -------------------------------------------------------
    static TUnitTables& Tables() {
        static TUnitTables tables = Derived::StartupTables();
        return tables;
    }
    static int GetDecimalPlaces() { return GetDecimalPlaces(GlobalUnit); }
    static int GetDecimalPlaces(TUnit aUnit) { return Tables().UnitDecimalPlaces[Index(aUnit)]; }
    static void SetDecimalPlaces(TUnit aUnit, int aValue) {
        Tables().UnitDecimalPlaces[Index(aUnit)] = aValue;
    }
    static std::string GetUnitSuffix() { return GetUnitSuffix(GlobalUnit); }
    static std::string GetUnitSuffix(TUnit aUnit) { return Tables().UnitSuffixes[Index(aUnit)]; }
    static void SetUnitSuffix(TUnit aUnit, const std::string& aSuffix) {
        Tables().UnitSuffixes[Index(aUnit)] = aSuffix;
    }
    static double GetUnitSIValue(TUnit aUnit) { return Tables().UnitSIValues[Index(aUnit)]; }
    static void SetUnitSIValue(TUnit aUnit, double aValue) { Tables().UnitSIValues[Index(aUnit)] = aValue; }

    // "%.3n" or "%.3f" for 3 decimals of the global unit.
    static std::string GetFormatString(bool aWithSeparator) {
        return "%." + std::to_string(GetDecimalPlaces()) + (aWithSeparator ? "n" : "f");
    }

    // --- class-level conversions and texts ----------------------------------------------
    static TValue ConvertedValue(const TValue& aValue, TUnit aFromUnit) {
        return Derived::ConvertValue(aValue, aFromUnit, GlobalUnit);
    }
    // A value given in the global unit, expressed in aUnit.
    static TValue GetValueIn(const TValue& aValue, TUnit aUnit) {
        return Derived::ConvertValue(aValue, GlobalUnit, aUnit);
    }
    static TValue Subtract(const TValue& aLeft, const TValue& aRight) {
        return Derived::Add(aLeft, Derived::Negative(aRight));
    }
    static std::string AsString(const TValue& aValue, const TCustomUnitFormatSettings& aFormatOptions,
                                int aAdditionalDecimalPlaces) {
        return Derived::FormatQuantity(aValue, GlobalUnit, aFormatOptions, aAdditionalDecimalPlaces);
    }
    static std::string AsString(const TValue& aValue, bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                                int aAdditionalDecimalPlaces) {
        return AsString(aValue,
                        TCustomUnitFormatSettings::Create(aWithUnit, aShortest, aAbsoluteValue, false),
                        aAdditionalDecimalPlaces);
    }
    static std::string ConvertedValueAsString(const TValue& aValue, TUnit aFromUnit, TUnit aToUnit,
                                              const TCustomUnitFormatSettings& aFormatOptions,
                                              int aAdditionalDecimalPlaces) {
        return Derived::FormatQuantity(Derived::ConvertValue(aValue, aFromUnit, aToUnit), aToUnit,
                                       aFormatOptions, aAdditionalDecimalPlaces);
    }
    static std::string ConvertedValueAsString(const TValue& aValue, TUnit aFromUnit, TUnit aToUnit,
                                              bool aWithUnit, bool aShortest, int aAdditionalDecimalPlaces) {
        return ConvertedValueAsString(aValue, aFromUnit, aToUnit,
                                      TCustomUnitFormatSettings::Create(aWithUnit, aShortest, false, false),
                                      aAdditionalDecimalPlaces);
    }
    static std::string ConvertedValueAsString(const TValue& aValue, TUnit aFromUnit,
                                              const TCustomUnitFormatSettings& aFormatOptions,
                                              int aAdditionalDecimalPlaces) {
        return AsString(ConvertedValue(aValue, aFromUnit), aFormatOptions, aAdditionalDecimalPlaces);
    }
    static std::string ConvertedValueAsString(const TValue& aValue, TUnit aFromUnit, bool aWithUnit,
                                              bool aShortest, int aAdditionalDecimalPlaces) {
        return ConvertedValueAsString(aValue, aFromUnit,
                                      TCustomUnitFormatSettings::Create(aWithUnit, aShortest, false, false),
                                      aAdditionalDecimalPlaces);
    }

    // --- objects ----------------------------------------------------------------------
    explicit TCustomUnitT(TOnChange aOnChange = {})
        : FValue{}, FUnit(GlobalUnit), FOnChange(std::move(aOnChange)) {}
    TCustomUnitT(const TValue& aValue, TUnit aUnit, TOnChange aOnChange = {})
        : FValue(aValue), FUnit(aUnit), FOnChange(std::move(aOnChange)) {}

    // Copies value and unit; the own callback stays and is not called. No source: value 0 in
    // the first unit of the enumeration.
    void Assign(const Derived* aSource) {
        if (aSource) {
            FValue = aSource->FValue;
            FUnit = aSource->FUnit;
        } else {
            FValue = TValue{};
            FUnit = static_cast<TUnit>(0);
        }
    }
    void Assign(const Derived& aSource) { Assign(&aSource); }

    TUnit InternalUnit() const { return FUnit; }
    // The stored value in the object's own unit, unconverted.
    const TValue& InternalValue() const { return FValue; }
    // The stored value expressed in the current global unit.
    TValue Value() const { return Derived::ConvertValue(FValue, FUnit, GlobalUnit); }
    TValue GetValueIn(TUnit aUnit) const { return Derived::ConvertValue(FValue, FUnit, aUnit); }
    const TOnChange& OnChange() const { return FOnChange; }
    void SetOnChange(TOnChange aOnChange) { FOnChange = std::move(aOnChange); }

    void SetValueAndUnit(const TValue& aValue, TUnit aUnit, bool aSilent) {
        FValue = aValue;
        FUnit = aUnit;
        if (!aSilent) DoChange();
    }
    void SetValueInGlobalUnit(const TValue& aValue, bool aSilent) {
        SetValueAndUnit(aValue, GlobalUnit, aSilent);
    }

    std::string AsString(const TCustomUnitFormatSettings& aFormatOptions,
                         int aAdditionalDecimalPlaces) const {
        return Derived::FormatQuantity(Value(), GlobalUnit, aFormatOptions, aAdditionalDecimalPlaces);
    }
    std::string AsString(bool aWithUnit, bool aShortest, bool aAbsoluteValue,
                         int aAdditionalDecimalPlaces) const {
        return AsString(Value(), aWithUnit, aShortest, aAbsoluteValue, aAdditionalDecimalPlaces);
    }
    std::string ConvertedValueAsString(TUnit aToUnit, const TCustomUnitFormatSettings& aFormatOptions,
                                       int aAdditionalDecimalPlaces) const {
        return ConvertedValueAsString(FValue, FUnit, aToUnit, aFormatOptions, aAdditionalDecimalPlaces);
    }
    std::string ConvertedValueAsString(TUnit aToUnit, bool aWithUnit, bool aShortest,
                                       int aAdditionalDecimalPlaces) const {
        return ConvertedValueAsString(FValue, FUnit, aToUnit, aWithUnit, aShortest, aAdditionalDecimalPlaces);
    }

    // Both values read in the global unit.
    bool Equal(const Derived& aValue) const { return Derived::Equal(Value(), aValue.Value()); }
    // The object forms below leave the object in the global unit and always notify.
    void Add(const Derived& aValueToAdd) {
        SetValueInGlobalUnit(Derived::Add(aValueToAdd.Value(), Value()), false);
    }
    void Negate() { SetValueInGlobalUnit(Derived::Negative(Value()), false); }
    void Subtract(const Derived& aValueToSubtract) {
        SetValueInGlobalUnit(Subtract(Value(), aValueToSubtract.Value()), false);
    }

    using TCustomUnit::RegisterType;

  protected:
    static std::size_t Index(TUnit aUnit) { return static_cast<std::size_t>(aUnit); }
    void DoChange() {
        if (FOnChange) FOnChange();
    }

    TValue FValue;
    TUnit FUnit;
    TOnChange FOnChange;
};

// The generic quantity specialised for 64-bit floating-point values. Quantity classes supply
// IsMetric (and temperature its own ConvertValue).
template <class Derived, class TUnit, std::size_t N>
class TCustomFloatUnit : public TCustomUnitT<Derived, TUnit, double, N> {
    using Base = TCustomUnitT<Derived, TUnit, double, N>;

  public:
    using Base::Add;
    using Base::AsString;
    using Base::Base;
    using Base::ConvertedValueAsString;
    using Base::Equal;
    using Base::GetValueIn;
    using Base::Subtract;

    static std::string FormatQuantity(double aValue, TUnit aUnit,
                                      const TCustomUnitFormatSettings& aFormatOptions,
                                      int aAdditionalDecimalPlaces) {
        const TFormatSettings& fs = aFormatOptions.EffectiveFormat();
        std::string text;
        if (std::isinf(aValue)) {
            text = "\u221E";
        } else {
            if (aFormatOptions.AbsoluteValue) aValue = Derived::Abs(aValue);
            const int n = Base::GetDecimalPlaces(aUnit) + aAdditionalDecimalPlaces;
            PZW_UNITS_ASSERT(n >= 0,
                             "Sum of decimal places must not be less than 0 (is " + std::to_string(n) + ")");
            if (n < 0) throw EFormatError("Invalid number of decimal places: " + std::to_string(n));
            text = unitmath::FormatNumber(unitmath::NudgedRound(aValue, n), n, aFormatOptions, fs);
        }
        if (aFormatOptions.WithUnit) {
            text += ' ';
            text += Base::GetUnitSuffix(aUnit);
        }
        return text;
    }

    // (factor(from) * value) / factor(to), the product kept in extended precision. Within one
    // unit that is the value itself (the extended product and quotient round back to it), so
    // the common case of a value stored in the display unit skips the arithmetic.
    static double ConvertValue(double aValue, TUnit aFromUnit, TUnit aToUnit) {
        if (aFromUnit == aToUnit) return aValue;
        const long double product =
            static_cast<long double>(Base::GetUnitSIValue(aFromUnit)) * static_cast<long double>(aValue);
        return static_cast<double>(product / static_cast<long double>(Base::GetUnitSIValue(aToUnit)));
    }
    static bool Equal(double aLeft, double aRight) { return unitmath::Equal(aLeft, aRight); }
    static bool LessThan(double aLeft, double aRight) { return unitmath::LessThan(aLeft, aRight); }
    static bool LessThanOrEqual(double aLeft, double aRight) {
        return unitmath::LessThanOrEqual(aLeft, aRight);
    }
    static bool GreaterThan(double aLeft, double aRight) { return unitmath::GreaterThan(aLeft, aRight); }
    static bool GreaterThanOrEqual(double aLeft, double aRight) {
        return unitmath::GreaterThanOrEqual(aLeft, aRight);
    }
    static double Abs(double aValue) { return std::fabs(aValue); }
    static double RoundTo(double aValue, int aDigit) { return unitmath::RoundTo(aValue, aDigit); }
    static double Add(double aLeft, double aRight) { return aLeft + aRight; }
    static double Negative(double aValue) { return -aValue; }
    static double Scale(double aValue, double aScale) { return aValue * aScale; }
    static double Divide(double aDivident, double aDivisor) { return aDivident / aDivisor; }
};

}  // namespace pzw
