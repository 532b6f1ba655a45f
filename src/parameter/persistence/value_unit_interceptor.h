// Reading and writing of a number (or point) that belongs to a unit, used by the quantity
// objects and the length, surface, force and stress records: stored as {"FValue": ...,
// "FUnit": unit member name}; read only as a pair, so that a damaged value or unit leaves the
// receiver as it was instead of pairing a number with a unit it was not stored in.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "persist/persist.h"
#include "persist/persist_interceptors.h"

namespace pzw {

// A: static Value(const R&), Unit(const R&), Set(R&, value, unit); types TValue and TUnit.
template <class R, class A>
class TValueAndUnitInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;

    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        if (!aRecord) return Persist().FromNull();
        const R& r = *static_cast<const R*>(aRecord);
        auto node = Persist().template MakeNode<TPersistValue_Object>();
        const typename A::TValue value = A::Value(r);
        const typename A::TUnit unit = A::Unit(r);
        if (auto stored = Persist().FromValue(value))
            node->Add_PersistValue(Persist().GetConvertedName("FValue"), std::move(stored));
        if (auto stored = Persist().FromValue(unit))
            node->Add_PersistValue(Persist().GetConvertedName("FUnit"), std::move(stored));
        return node;
    }

    bool PairsOfRecord(const void* aRecord, const TPersistType&, const TPersistMember*,
                       TPersistPairSink& aSink) override {
        const R& r = *static_cast<const R*>(aRecord);
        const typename A::TValue value = A::Value(r);
        const typename A::TUnit unit = A::Unit(r);
        // The keys as GetConvertedName makes them.
        const bool camel = Persist().Options().NameConversion == pncPascalCase_CamelCase;
        aSink.Pair(camel ? "fValue" : "FValue", &value, TypeOf<typename A::TValue>());
        aSink.Pair(camel ? "fUnit" : "FUnit", &unit, TypeOf<typename A::TUnit>());
        return true;
    }

    // The pairs PairsOfRecord hands over, read without a call through the sink.
    const TRecordPairsShape* PairsShape(const TPersistType&, const TPersistMember*) override {
        if constexpr (std::is_trivially_copyable_v<TStored> && std::is_standard_layout_v<TStored>) {
            static const TRecordPairsShape shape{
                {{"FValue", &TypeOf<typename A::TValue>(), offsetof(TStored, Value)},
                 {"FUnit", &TypeOf<typename A::TUnit>(), offsetof(TStored, Unit)}},
                sizeof(TStored),
                [](const void* aRecord, void* aStorage) {
                    const R& r = *static_cast<const R*>(aRecord);
                    new (aStorage) TStored{A::Value(r), A::Unit(r)};
                },
                [](void* aRecord, const void* aStorage) {
                    const TStored& stored = *static_cast<const TStored*>(aStorage);
                    A::Set(*static_cast<R*>(aRecord), stored.Value, stored.Unit);
                }};
            return &shape;
        } else {
            return nullptr;
        }
    }

    // ToRecord reads the value and the unit as a pair and sets both at once.
    const TRecordPairsShape* ReadShape(const TPersistType& aType, const TPersistMember* aMember) override {
        return PairsShape(aType, aMember);
    }

    void ToRecord(const TPersistValue* aSource, const TPersistType&, const TPersistMember* aMember,
                  void* aTarget) override {
        const auto* node = PersistValueAs<TPersistValue_Object>(aSource);
        typename A::TValue value{};
        typename A::TUnit unit{};
        // The keys as GetConvertedName makes them, looked up in the order they are written.
        const bool camel = Persist().Options().NameConversion == pncPascalCase_CamelCase;
        std::size_t next = 0;
        if (node && ReadValue(node->GetValueByKey(camel ? "fValue" : "FValue", next), value) &&
            Persist().TryToValueHinted(node->GetValueByKey(camel ? "fUnit" : "FUnit", next), fUnitType,
                                       fUnitHint, &unit)) {
            A::Set(*static_cast<R*>(aTarget), value, unit);
            return;
        }
        Persist().Validation_RequiredFieldOrPropMissing(nullptr, nullptr, aMember);
    }

  private:
    // The value and the unit as PairsShape's Read stores them.
    struct TStored {
        typename A::TValue Value;
        typename A::TUnit Unit;
    };

    // A stored number into a double is taken as it is (what the general conversion sets too).
    bool ReadValue(const TPersistValue* aSource, typename A::TValue& aValue) {
        if constexpr (std::is_same_v<typename A::TValue, double>) {
            if (const auto* n = PersistValueAs<TPersistValue_Number>(aSource)) {
                aValue = n->Value();
                return true;
            }
        }
        return Persist().TryToValue(aSource, fValueType, nullptr, &aValue);
    }

    const TPersistType& fValueType = TypeOf<typename A::TValue>();
    const TPersistType& fUnitType = TypeOf<typename A::TUnit>();
    // The ordinal of the unit read last (the interceptor lives as long as its engine).
    std::size_t fUnitHint = 0;
};

// The interceptor as a type attribute.
template <class R, class A>
TAttributeList ValueAndUnitAttributes() {
    return MakeAttributes(
        PersistInterceptorAttribute(RecordInterceptorClass<TValueAndUnitInterceptor<R, A>>()));
}

}  // namespace pzw
