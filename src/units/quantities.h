// The floating-point physical quantities with their unit enumerations and start-up tables.
#pragma once

#include <cstdint>

#include "units/custom_unit.h"

namespace pzw {

// The enumerator values index the unit tables, here kLength and the arrays in
// TPosition3DValue::StartupTables, so a member may be added or moved only together with its rows.
// The enumeration is unscoped, which puts its names straight into the namespace; the large variant
// repeats them and has to be an enum class.
enum TLengthUnit : std::uint8_t { lu_mm, lu_cm, lu_m, lu_in, lu_ft, lu_km, lu_mi };
// A type of its own with the same members as TLengthUnit.
enum class TLengthUnit_Large : std::uint8_t { lu_mm, lu_cm, lu_m, lu_in, lu_ft, lu_km, lu_mi };
// The prefix su_ is shared with the stress and speed units below. As all three are unscoped, each
// name must stay unique across them.
enum TSurfaceUnit : std::uint8_t { su_mm2, su_cm2, su_m2, su_in2, su_ft2 };
enum TSectionModulusUnit : std::uint8_t { smu_mm3, smu_cm3, smu_m3, smu_in3 };
enum TAreaMomentOfInertiaUnit : std::uint8_t { amu_mm4, amu_cm4, amu_m4, amu_in4 };
// fu_kgf stands last but is the unit with factor 1.0; the order carries no ranking by size or by
// system.
enum TForceUnit : std::uint8_t { fu_N, fu_daN, fu_kN, fu_lbf, fu_kipf, fu_kgf };
enum TMomentUnit : std::uint8_t {
    mu_kNm,
    mu_Nm,
    mu_kgfm,
    mu_kgfcm,
    mu_lbf_in,
    mu_lbf_ft,
    mu_daNm,
    mu_Nmm,
    mu_kipfft
};
// These are masses, kept apart from the forces: lb here and lbf in TForceUnit have the same factor
// but are different quantities, joined only by the two gravity conversions.
enum TWeightUnit : std::uint8_t { wu_g, wu_kg, wu_lb };
enum TLineLoadUnit : std::uint8_t {
    llu_kN_m,
    llu_kg_m,
    llu_lbf_m,
    llu_lbf_ft,
    llu_lbf_in,
    llu_kN_ft,
    llu_kN_in,
    llu_kg_ft,
    llu_kg_in,
    llu_daN_m,
    llu_N_m,
    llu_kipf_m,
    llu_kipf_ft,
    llu_N_mm
};
enum TLineMomentUnit : std::uint8_t { lmu_kNm_m };
// su_mpa and su_N_mm2 are equal in size, as are su_kPa and su_kN_m2, yet they are distinct values:
// compare converted amounts, not units, to find equal stresses.
enum TStressUnit : std::uint8_t {
    su_kN_m2,
    su_N_mm2,
    su_psi,
    su_ksi,
    su_mpa,
    su_kg_mm2,
    su_psf,
    su_kg_m2,
    su_Pa,
    su_kPa
};
enum TDensityUnit : std::uint8_t { du_kg_m3, du_kg_dm3 };
enum TSpecificWeightUnit : std::uint8_t { swu_kN_m3 };
// tu_GradFahrenheit must stay the last member, because the conversion uses it as the upper limit
// of known units and treats everything that isn't Celsius as Fahrenheit.
enum TTemperatureUnit : std::uint8_t { tu_GradCelsius, tu_GradFahrenheit };
enum TSpeedUnit : std::uint8_t { su_m_s, su_mi_h, su_km_h };

// The members every floating-point quantity class declares.
#define PZW_FLOAT_QUANTITY_BODY(Class, Unit, Startup)  \
    using TCustomFloatUnit::TCustomFloatUnit;          \
    static constexpr const char* ClassName = #Class;   \
    static constexpr Unit StartupGlobalUnit = Startup; \
    static TUnitTables StartupTables();                \
    static bool IsMetric(Unit aUnit);

// Count must match the enumeration and the rows in the source file; a table of another length
// stops the build in MakeTables. Startup is the display unit the class names as its initial one.
// Classes that need an extra member are written out by hand and use the body macro directly.
#define PZW_FLOAT_QUANTITY(Class, Unit, Count, Startup)         \
    class Class : public TCustomFloatUnit<Class, Unit, Count> { \
      public:                                                   \
        PZW_FLOAT_QUANTITY_BODY(Class, Unit, Startup)           \
    };

PZW_FLOAT_QUANTITY(TLengthValue, TLengthUnit, 7, lu_mm)
PZW_FLOAT_QUANTITY(TLengthValue_Large, TLengthUnit_Large, 7, TLengthUnit_Large::lu_m)
PZW_FLOAT_QUANTITY(TSurfaceValue, TSurfaceUnit, 5, su_mm2)
PZW_FLOAT_QUANTITY(TSectionModulusValue, TSectionModulusUnit, 4, smu_mm3)
PZW_FLOAT_QUANTITY(TAreaMomentOfInertiaValue, TAreaMomentOfInertiaUnit, 4, amu_mm4)

class TForceValue : public TCustomFloatUnit<TForceValue, TForceUnit, 6> {
  public:
    PZW_FLOAT_QUANTITY_BODY(TForceValue, TForceUnit, fu_kN)
    // The mass whose weight under standard gravity is the given force.
    static double ConvertValueToWeightValue(double aValue, TForceUnit aFromUnit, TWeightUnit aToUnit);
};

PZW_FLOAT_QUANTITY(TMomentValue, TMomentUnit, 9, mu_kNm)

class TWeightValue : public TCustomFloatUnit<TWeightValue, TWeightUnit, 3> {
  public:
    PZW_FLOAT_QUANTITY_BODY(TWeightValue, TWeightUnit, wu_kg)
    // The weight force of the given mass under standard gravity.
    static double ConvertValueToForceValue(double aValue, TWeightUnit aFromUnit, TForceUnit aToUnit);
};

PZW_FLOAT_QUANTITY(TLineLoadValue, TLineLoadUnit, 14, llu_kN_m)
PZW_FLOAT_QUANTITY(TLineMomentValue, TLineMomentUnit, 1, lmu_kNm_m)
PZW_FLOAT_QUANTITY(TStressValue, TStressUnit, 10, su_N_mm2)
PZW_FLOAT_QUANTITY(TDensityValue, TDensityUnit, 2, du_kg_m3)
PZW_FLOAT_QUANTITY(TSpecificWeightValue, TSpecificWeightUnit, 1, swu_kN_m3)

class TTemperatureValue : public TCustomFloatUnit<TTemperatureValue, TTemperatureUnit, 2> {
  public:
    // The ConvertValue declared below hides the inherited one for calls made through this class,
    // so the °F factor in the table plays no part in them.
    PZW_FLOAT_QUANTITY_BODY(TTemperatureValue, TTemperatureUnit, tu_GradCelsius)
    // Affine, not by the ratio of the factors; a unit outside the enumeration gives 0.
    static double ConvertValue(double aValue, TTemperatureUnit aFromUnit, TTemperatureUnit aToUnit);
};

PZW_FLOAT_QUANTITY(TSpeedValue, TSpeedUnit, 3, su_m_s)

#undef PZW_FLOAT_QUANTITY

}  // namespace pzw
