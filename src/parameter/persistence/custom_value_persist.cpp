// The four quantity records and their unit enumerations as types of the persistence engine.
#include <string>

#include "parameter/core/custom_value.h"
#include "parameter/persistence/value_unit_interceptor.h"

namespace pzw {

PZW_PERSIST_ENUM(TLengthUnit, "CustomUnits.TLengthUnit", "lu_mm", "lu_cm", "lu_m", "lu_in", "lu_ft", "lu_km",
                 "lu_mi")
PZW_PERSIST_ENUM(TSurfaceUnit, "CustomUnits.TSurfaceUnit", "su_mm2", "su_cm2", "su_m2", "su_in2", "su_ft2")
PZW_PERSIST_ENUM(TForceUnit, "CustomUnits.TForceUnit", "fu_N", "fu_daN", "fu_kN", "fu_lbf", "fu_kipf",
                 "fu_kgf")
PZW_PERSIST_ENUM(TStressUnit, "CustomUnits.TStressUnit", "su_kN_m2", "su_N_mm2", "su_psi", "su_ksi", "su_mpa",
                 "su_kg_mm2", "su_psf", "su_kg_m2", "su_Pa", "su_kPa")

namespace {

template <typename R>
struct TRecordAccess {
    using TValue = decltype(R::FValue);
    using TUnit = decltype(R::FUnit);
    static TValue Value(const R& r) { return r.FValue; }
    static TUnit Unit(const R& r) { return r.FUnit; }
    static void Set(R& r, TValue v, TUnit u) {
        r.FValue = v;
        r.FUnit = u;
    }
};

template <typename R>
void DescribeRecord(TRecordBuilder<R>& r) {
    PZW_RECORD_FIELD(FValue);
    PZW_RECORD_FIELD(FUnit);
}

}  // namespace

template <typename TUnit, typename TNumber, typename TQuantity>
const TPersistType& PersistTypeOf(CustomValue<TUnit, TNumber, TQuantity>*) {
    using R = CustomValue<TUnit, TNumber, TQuantity>;
    static const TPersistType type = [] {
        TPersistType t = BuildRecordType<R>("PZWTypeDefs.CustomValue<CustomUnits." + TypeOf<TUnit>().Name +
                                                ",System.Double,CustomUnits." + TQuantity::ClassName + ">",
                                            &DescribeRecord<R>);
        // Value and unit are read as a pair; a damaged one leaves the record as it was.
        t.Attributes = ValueAndUnitAttributes<R, TRecordAccess<R>>();
        // A record read from storage takes value and unit; the receiver keeps its callback.
        t.MoveAssign = [](void* aTarget, void* aSource) {
            auto& target = *static_cast<R*>(aTarget);
            const auto& source = *static_cast<const R*>(aSource);
            target.FValue = source.FValue;
            target.FUnit = source.FUnit;
        };
        return t;
    }();
    return type;
}

template const TPersistType& PersistTypeOf(TLengthRecord*);
template const TPersistType& PersistTypeOf(TSurfaceRecord*);
template const TPersistType& PersistTypeOf(TForceRecord*);
template const TPersistType& PersistTypeOf(TStressRecord*);

}  // namespace pzw
