/*
 * Describes the unit enumerations and quantity classes to the persistence engine. Each quantity is
 * a record type without a field list; its shared value-and-unit interceptor does the conversion
 * and reaches the object through a small access struct. That struct reads the internal number and
 * unit and writes both in one silent call, so number and unit change together.
 */
#include "parameter/persistence/quantity_persist.h"

#include <string>

#include "parameter/persistence/value_unit_interceptor.h"

namespace pzw {

PZW_PERSIST_ENUM(TMomentUnit, "Units.TMomentUnit", "mu_kNm", "mu_Nm", "mu_kgfm", "mu_kgfcm", "mu_lbf_in",
                 "mu_lbf_ft", "mu_daNm", "mu_Nmm", "mu_kipfft")
PZW_PERSIST_ENUM(TLineLoadUnit, "Units.TLineLoadUnit", "llu_kN_m", "llu_kg_m", "llu_lbf_m", "llu_lbf_ft",
                 "llu_lbf_in", "llu_kN_ft", "llu_kN_in", "llu_kg_ft", "llu_kg_in", "llu_daN_m", "llu_N_m",
                 "llu_kipf_m", "llu_kipf_ft", "llu_N_mm")
PZW_PERSIST_ENUM(TAreaMomentOfInertiaUnit, "Units.TAreaMomentOfInertiaUnit", "amu_mm4", "amu_cm4", "amu_m4",
                 "amu_in4")

namespace {

// A quantity object's stored value and unit, unconverted.
template <class Q>
struct TQuantityAccess {
    using TValue = typename Q::ValueType;
    using TUnit = typename Q::UnitType;
    static TValue Value(const Q& q) { return q.InternalValue(); }
    static TUnit Unit(const Q& q) { return q.InternalUnit(); }
    // Silent: reading never calls the change callback.
    static void Set(Q& q, const TValue& v, TUnit u) { q.SetValueAndUnit(v, u, true); }
};

// Builds the description for one quantity class. The engine handles objects as void*, so New,
// Delete and MoveAssign cast back to Q; Delete needs the real type to run the right destructor.
template <class Q>
TPersistType MakeQuantityType(const char* aQualifiedName) {
    TPersistType t;
    t.Kind = TTypeKind::Record;
    t.QualifiedName = aQualifiedName;
    // Takes the part after the last dot: "Units.TForceValue" gives "TForceValue". A name without a
    // dot would be kept whole, since npos + 1 is 0.
    t.Name = t.QualifiedName.substr(t.QualifiedName.rfind('.') + 1);
    t.Attributes = ValueAndUnitAttributes<Q, TQuantityAccess<Q>>();
    t.New = []() -> void* { return new Q(); };
    t.Delete = [](void* p) { delete static_cast<Q*>(p); };
    // Value and unit only: the receiving object keeps its own change callback.
    t.MoveAssign = [](void* aTarget, void* aSource) {
        const Q& source = *static_cast<const Q*>(aSource);
        static_cast<Q*>(aTarget)->SetValueAndUnit(source.InternalValue(), source.InternalUnit(), true);
    };
    return t;
}

}  // namespace

// #Q turns the class name into text, so renaming a class also changes its qualified name.
#define PZW_PERSIST_QUANTITY_(Q)                                        \
    const TPersistType& PersistTypeOf(Q*) {                             \
        static const TPersistType t = MakeQuantityType<Q>("Units." #Q); \
        return t;                                                       \
    }
PZW_PERSIST_QUANTITY_(TLengthValue)
PZW_PERSIST_QUANTITY_(TSurfaceValue)
PZW_PERSIST_QUANTITY_(TForceValue)
PZW_PERSIST_QUANTITY_(TMomentValue)
PZW_PERSIST_QUANTITY_(TLineLoadValue)
PZW_PERSIST_QUANTITY_(TStressValue)
PZW_PERSIST_QUANTITY_(TPosition3DValue)
PZW_PERSIST_QUANTITY_(TAreaMomentOfInertiaValue)
#undef PZW_PERSIST_QUANTITY_

}  // namespace pzw
