/*
 * Makes quantities and two of their unit enumerations known to the persistence engine. Each
 * quantity type carries an interceptor that writes the object as a small node with a value and a
 * unit, and reads it back by converting both parts into locals before it touches the target. The
 * type description also supplies creation, deletion and transfer of a quantity.
 */
#include "parameter/quantity_persist.h"

#include <memory>
#include <string>

#include "persist/persist.h"
#include "persist/persist_interceptors.h"

namespace pzw {

PZW_PERSIST_ENUM(TMomentUnit, "Units.TMomentUnit", "mu_kNm", "mu_Nm", "mu_kgfm", "mu_kgfcm", "mu_lbf_in",
                 "mu_lbf_ft", "mu_daNm", "mu_Nmm", "mu_kipfft")
PZW_PERSIST_ENUM(TLineLoadUnit, "Units.TLineLoadUnit", "llu_kN_m", "llu_kg_m", "llu_lbf_m", "llu_lbf_ft",
                 "llu_lbf_in", "llu_kN_ft", "llu_kN_in", "llu_kg_ft", "llu_kg_in", "llu_daN_m", "llu_N_m",
                 "llu_kipf_m", "llu_kipf_ft", "llu_N_mm")

namespace {

// Writes and reads a quantity as {"FValue": ..., "FUnit": ...}.
template <class Q>
class TQuantityInterceptor : public TRecordInterceptor {
public:
    using TRecordInterceptor::TRecordInterceptor;

    // A null record becomes the engine's null value. Otherwise the internal number and unit are
    // written as they stand, without conversion; a part for which FromValue returns nothing is
    // left out of the node.
    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        if (!aRecord) return Persist().FromNull();
        const Q& q = *static_cast<const Q*>(aRecord);
        auto node = std::make_unique<TPersistValue_Object>(&Persist());
        if (auto value = Persist().FromValue(q.InternalValue()))
            node->Add_PersistValue(Persist().GetConvertedName("FValue"), std::move(value));
        const typename Q::UnitType unit = q.InternalUnit();
        if (auto stored = Persist().FromValue(unit))
            node->Add_PersistValue(Persist().GetConvertedName("FUnit"), std::move(stored));
        return node;
    }

    // Both keys pass through GetConvertedName, as in FromRecord, so reading finds what was written
    // under the same naming option.
    void ToRecord(const TPersistValue* aSource, const TPersistType&, const TPersistMember* aMember,
                  void* aTarget) override {
        const auto* node = PersistValueAs<TPersistValue_Object>(aSource);
        // Conversion goes into these locals, so a value that converts followed by a unit that
        // fails leaves the target untouched.
        typename Q::ValueType value{};
        typename Q::UnitType unit{};
        // Value and unit belong together: one without the other changes nothing.
        if (node && Persist().TryToValue(node->GetValueByKey(Persist().GetConvertedName("FValue")), value) &&
            Persist().TryToValue(node->GetValueByKey(Persist().GetConvertedName("FUnit")), unit)) {
            static_cast<Q*>(aTarget)->SetValueAndUnit(value, unit, true);
            return;
        }
        // Reached when the source is no object node, or when the value or the unit is not
        // converted.
        Persist().Validation_RequiredFieldOrPropMissing(nullptr, nullptr, aMember);
    }
};

// Fills the description shared by the quantity classes. No fields are listed, because the
// interceptor attribute takes over reading and writing.
template <class Q>
TPersistType MakeQuantityType(const char* aQualifiedName) {
    TPersistType t;
    t.Kind = TTypeKind::Record;
    t.QualifiedName = aQualifiedName;
    // "Units.TMomentValue" is cut after its last dot and gives "TMomentValue".
    t.Name = t.QualifiedName.substr(t.QualifiedName.rfind('.') + 1);
    t.Attributes = MakeAttributes(PersistInterceptorAttribute(RecordInterceptorClass<TQuantityInterceptor<Q>>()));
    t.New = []() -> void* { return new Q(); };
    // The cast back to Q is needed so that the destructor of the quantity runs.
    t.Delete = [](void* p) { delete static_cast<Q*>(p); };
    // Value and unit only: the receiving object keeps its own change callback.
    t.MoveAssign = [](void* aTarget, void* aSource) {
        const Q& source = *static_cast<const Q*>(aSource);
        static_cast<Q*>(aTarget)->SetValueAndUnit(source.InternalValue(), source.InternalUnit(), true);
    };
    return t;
}

}  // namespace

// The function-local static builds each description on first use and returns the same object from
// then on, so references to it stay valid.
#define PZW_PERSIST_QUANTITY_(Q)                                                  \
    const TPersistType& PersistTypeOf(Q*) {                                       \
        static const TPersistType t = MakeQuantityType<Q>("Units." #Q);           \
        return t;                                                                 \
    }
PZW_PERSIST_QUANTITY_(TLengthValue)
PZW_PERSIST_QUANTITY_(TSurfaceValue)
PZW_PERSIST_QUANTITY_(TForceValue)
PZW_PERSIST_QUANTITY_(TMomentValue)
PZW_PERSIST_QUANTITY_(TLineLoadValue)
PZW_PERSIST_QUANTITY_(TStressValue)
PZW_PERSIST_QUANTITY_(TPosition3DValue)
#undef PZW_PERSIST_QUANTITY_

}  // namespace pzw
