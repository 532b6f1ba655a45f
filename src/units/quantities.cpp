/*
 * Holds the start-up data of the scalar quantities and the few conversions that a plain ratio of
 * factors can't express. Each constant table has one row per unit, in the order of the unit's
 * enumeration; a template copies the rows into the class's own tables, and another reads the
 * metric flag straight from the constant rows. Changing a class's tables later therefore never
 * changes the answer of IsMetric. Temperature converts with an offset, and force and mass convert
 * into each other through newtons and kilograms.
 */
#include "units/quantities.h"

#include <string>

namespace pzw {
namespace {

// Factor is the size of one unit in the base unit of its quantity, the row with factor 1.0 where
// there is one. Decimals is only the starting value copied into the class's tables.
struct TUnitRow {
    const char* Suffix;
    double Factor;
    int Decimals;
    bool Metric;
};

template <class Q, std::size_t N>
typename Q::TUnitTables MakeTables(const TUnitRow (&rows)[N]) {
    // Catches a missing or extra row at compile time, but not two rows in the wrong order: those
    // would silently give a unit the suffix and factor of another.
    static_assert(N == Q::UnitCount, "one row per unit");
    typename Q::TUnitTables t;
    for (std::size_t i = 0; i < N; ++i) {
        t.UnitSuffixes[i] = rows[i].Suffix;
        t.UnitSIValues[i] = rows[i].Factor;
        t.UnitDecimalPlaces[i] = rows[i].Decimals;
    }
    return t;
}

template <class Q, class U, std::size_t N>
bool MetricOf(const TUnitRow (&rows)[N], U aUnit) {
    const auto i = static_cast<std::size_t>(aUnit);
    PZW_UNITS_ASSERT(i < N, std::string(Q::ClassName) + ".IsMetric: Unknown unit " + std::to_string(i));
    // The range is tested again so that an unknown unit yields false instead of a read past the
    // array, whatever the assertion does.
    return i < N && rows[i].Metric;
}

// kgf-based factors: 1 N = 1/9.80665 kgf.
constexpr double kN = 101.97162129779282;
// The force factors are counted in kgf, not in newtons, although they end up in UnitSIValues. Use
// them only as ratios within one quantity: kN to N is 101.97... / 0.10197... = 1000.
constexpr double N_ = 0.10197162129779283;
constexpr double daN = 1.0197162129779282;

const TUnitRow kLength[] = {
    {"mm", 0.001, 0, true},   {"cm", 0.01, 1, true},   {"m", 1.0, 3, true},        {"in", 0.0254, 3, false},
    {"ft", 0.3048, 3, false}, {"km", 1000.0, 1, true}, {"mi", 1609.344, 1, false},
};
const TUnitRow kSurface[] = {
    {"mm\u00B2", 1e-06, 0, true},       {"cm\u00B2", 0.0001, 2, true},      {"m\u00B2", 1.0, 2, true},
    {"in\u00B2", 0.00064516, 3, false}, {"ft\u00B2", 0.09290304, 3, false},
};
const TUnitRow kSectionModulus[] = {
    {"mm\u00B3", 1e-09, 0, true},
    {"cm\u00B3", 1e-06, 1, true},
    {"m\u00B3", 1.0, 3, true},
    {"in\u00B3", 1.6387064e-05, 1, false},
};
const TUnitRow kAreaMoment[] = {
    {"mm^4", 1e-12, 0, true},
    {"cm^4", 1e-08, 1, true},
    {"m^4", 1.0, 3, true},
    {"in^4", 4.162314256e-07, 1, false},
};
const TUnitRow kForce[] = {
    {"N", N_, 1, true},
    {"daN", daN, 1, true},
    {"kN", kN, 2, true},
    {"lbf", 0.45359237, 0, false},
    {"kipf", 453.59237, 2, false},
    {"kgf", 1.0, 1, true},
};
// Each factor is force times lever arm in kgf and metres: lbf·ft is 0.45359237 × 0.3048 =
// 0.138254954376, and kipf·ft is a thousand times that.
const TUnitRow kMoment[] = {
    {"kNm", kN, 2, true},
    {"Nm", N_, 2, true},
    {"kgf\u00B7m", 1.0, 2, true},
    {"kgf\u00B7cm", 0.01, 2, true},
    {"lbf\u00B7in", 0.011521246198, 0, false},
    {"lbf\u00B7ft", 0.138254954376, 1, false},
    {"daNm", daN, 2, true},
    {"Nmm", 0.00010197162129779283, 0, true},
    {"kipf\u00B7ft", 138.254954376, 1, false},
};
const TUnitRow kWeight[] = {
    {"g", 0.001, 0, true},
    {"kg", 1.0, 2, true},
    {"lb", 0.45359237, 1, false},
};
// Here the length divides, so a shorter length gives a larger factor: lbf/ft is 0.45359237 /
// 0.3048 = 1.488..., lbf/in is 0.45359237 / 0.0254 = 17.857... N/mm and kN/m are the same size and
// share kN.
const TUnitRow kLineLoad[] = {
    {"kN/m", kN, 2, true},
    {"kg/m", 1.0, 1, true},
    {"lbf/m", 0.45359237, 1, false},
    {"lbf/ft", 1.4881639435695537, 1, false},
    {"lbf/in", 17.857967322834646, 1, false},
    {"kN/ft", 334.5525633129686, 1, true},
    {"kN/in", 4014.630759755623, 1, true},
    {"kg/ft", 3.2808398950131235, 1, true},
    {"kg/in", 39.37007874015748, 1, true},
    {"daN/m", daN, 1, true},
    {"N/m", N_, 1, true},
    {"kipf/m", 453.59237, 1, false},
    {"kipf/ft", 1488.1639435695538, 1, false},
    {"N/mm", kN, 2, true},
};
const TUnitRow kLineMoment[] = {{"kNm/m", kN, 0, true}};
// Force factor over area factor: psi is 0.45359237 / 0.00064516 = 703.069... MPa repeats N/mm² and
// kPa repeats kN/m², differing only in suffix.
const TUnitRow kStress[] = {
    {"kN/m\u00B2", kN, 2, true},
    {"N/mm\u00B2", 101971.62129779282, 2, true},
    {"psi", 703.0695796391593, 2, false},
    {"ksi", 703069.5796391593, 2, false},
    {"MPa", 101971.62129779282, 2, true},
    {"kg/mm\u00B2", 1000000.0, 2, true},
    {"lb/ft\u00B2", 4.88242763638305, 2, false},
    {"kg/m\u00B2", 1.0, 2, true},
    {"Pa", N_, 2, true},
    {"kPa", kN, 2, true},
};
const TUnitRow kDensity[] = {{"kg/m\u00B3", 1.0, 0, true}, {"kg/dm\u00B3", 1000.0, 0, true}};
const TUnitRow kSpecificWeight[] = {{"kN/m\u00B3", kN, 0, true}};
// The factors give only the size of a degree, 5/9 for °F; the offset of 32 is found in
// TTemperatureValue::ConvertValue alone.
const TUnitRow kTemperature[] = {{"\u00B0C", 1.0, 0, true}, {"\u00B0F", 0.5555555555555556, 0, false}};
const TUnitRow kSpeed[] = {
    {"m/s", 1.0, 0, true}, {"mi/h", 0.44704, 0, false}, {"km/h", 0.2777777777777778, 0, true}};

// Standard gravity, held in extended precision.
constexpr long double kStandardGravity = 9.80665L;

}  // namespace

#define PZW_QUANTITY_TABLES(Class, Unit, Rows)  \
    Class::TUnitTables Class::StartupTables() { \
        return MakeTables<Class>(Rows);         \
    }                                           \
    bool Class::IsMetric(Unit aUnit) {          \
        return MetricOf<Class>(Rows, aUnit);    \
    }

// Pair each class with its own table with care, as only the row count is checked:
// TSectionModulusValue and TAreaMomentOfInertiaValue both have four units, so swapping their
// tables would still compile.
PZW_QUANTITY_TABLES(TLengthValue, TLengthUnit, kLength)
PZW_QUANTITY_TABLES(TSurfaceValue, TSurfaceUnit, kSurface)
PZW_QUANTITY_TABLES(TSectionModulusValue, TSectionModulusUnit, kSectionModulus)
PZW_QUANTITY_TABLES(TAreaMomentOfInertiaValue, TAreaMomentOfInertiaUnit, kAreaMoment)
PZW_QUANTITY_TABLES(TForceValue, TForceUnit, kForce)
PZW_QUANTITY_TABLES(TMomentValue, TMomentUnit, kMoment)
PZW_QUANTITY_TABLES(TWeightValue, TWeightUnit, kWeight)
PZW_QUANTITY_TABLES(TLineLoadValue, TLineLoadUnit, kLineLoad)
PZW_QUANTITY_TABLES(TLineMomentValue, TLineMomentUnit, kLineMoment)
PZW_QUANTITY_TABLES(TStressValue, TStressUnit, kStress)
PZW_QUANTITY_TABLES(TDensityValue, TDensityUnit, kDensity)
PZW_QUANTITY_TABLES(TSpecificWeightValue, TSpecificWeightUnit, kSpecificWeight)
PZW_QUANTITY_TABLES(TTemperatureValue, TTemperatureUnit, kTemperature)
PZW_QUANTITY_TABLES(TSpeedValue, TSpeedUnit, kSpeed)

#undef PZW_QUANTITY_TABLES

// The large length starts as a copy of the length tables at start-up, with two decimals for m.
TLengthValue_Large::TUnitTables TLengthValue_Large::StartupTables() {
    // Copies the constant rows, not the current tables of TLengthValue, so decimals or suffixes
    // changed there at run time don't carry over.
    TUnitTables t = MakeTables<TLengthValue_Large>(kLength);
    t.UnitDecimalPlaces[static_cast<std::size_t>(TLengthUnit_Large::lu_m)] = 2;
    return t;
}

bool TLengthValue_Large::IsMetric(TLengthUnit_Large aUnit) {
    // The cast is valid only while both length enumerations list the same members in the same
    // order.
    return TLengthValue::IsMetric(static_cast<TLengthUnit>(aUnit));
}

double TTemperatureValue::ConvertValue(double aValue, TTemperatureUnit aFromUnit, TTemperatureUnit aToUnit) {
    // The enumerations are unsigned, so the upper bound is the whole range check.
    const bool known = aFromUnit <= tu_GradFahrenheit && aToUnit <= tu_GradFahrenheit;
    PZW_UNITS_ASSERT(known, "Unknown TemperatureUnit");
    if (!known) return 0.0;
    if (aFromUnit == aToUnit) return aValue;
    // 100 °C gives 100 × 1.8 + 32 = 212 °F, and the last line turns 212 back into (212 - 32) × 5/9
    // = 100. The sum is formed in long double and rounded to double once.
    if (aFromUnit == tu_GradCelsius) return static_cast<double>(static_cast<long double>(aValue) * 1.8L + 32);
    return static_cast<double>((static_cast<long double>(aValue) - 32) * (5.0L / 9.0L));
}

// Goes through newtons because the gravity constant links newtons to kilograms: 9.80665 N gives 1
// kg. Dividing a value still in kN would be wrong by a factor of 1000.
double TForceValue::ConvertValueToWeightValue(double aValue, TForceUnit aFromUnit, TWeightUnit aToUnit) {
    const double n = ConvertValue(aValue, aFromUnit, fu_N);
    const double m = static_cast<double>(n / kStandardGravity);
    return TWeightValue::ConvertValue(m, wu_kg, aToUnit);
}

// The inverse path: the mass is brought to kilograms before multiplying, so 2 kg gives 19.6133 N,
// which is then converted to aToUnit.
double TWeightValue::ConvertValueToForceValue(double aValue, TWeightUnit aFromUnit, TForceUnit aToUnit) {
    const double m = ConvertValue(aValue, aFromUnit, wu_kg);
    const double n = static_cast<double>(m * kStandardGravity);
    return TForceValue::ConvertValue(n, fu_N, aToUnit);
}

}  // namespace pzw
