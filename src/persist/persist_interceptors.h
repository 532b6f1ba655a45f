#pragma once
// Interceptors take over the persistence of a type instead of the generic member walk:
// record interceptors for records (structs), instance interceptors for classes. They are found
// through the member's or the type's PersistInterceptorAttribute, then the engine's registry,
// then the global one (classes: the class and each ancestor, nearest first).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist.h"

namespace pzw {

class TCustomInterceptor {
  public:
    explicit TCustomInterceptor(TPersist* aParentPersist) : fPersist(aParentPersist) {}
    virtual ~TCustomInterceptor() = default;
    TPersist& Persist() const { return *fPersist; }

  protected:
    TPersist* fPersist;
};

// Takes the pairs of a record that its interceptor hands over instead of making a node (see
// TRecordInterceptor::PairsOfRecord).
class TPersistPairSink {
  public:
    // A key and a value in storage of aType, stored as FromValue stores such a value.
    virtual void Pair(std::string_view aKey, const void* aValue, const TPersistType& aType) = 0;

  protected:
    ~TPersistPairSink() = default;
};

// The pairs a record interceptor hands over when they are the same for every record: their keys
// and types, and a plain function that reads their values (see TRecordInterceptor::PairsShape).
struct TRecordPairsShape {
    struct TPair {
        // The key as it is given to TPersist::GetConvertedName.
        std::string_view Name;
        const TPersistType* Type = nullptr;
        // Where Read puts the value (storage of Type) in its storage.
        std::size_t Offset = 0;
    };
    std::vector<TPair> Pairs;
    // The bytes of the storage Read fills (aligned as std::max_align_t); its values need no
    // destruction.
    std::size_t StorageSize = 0;
    // Puts the value of each pair of the record (not null) at the pair's offset in aStorage.
    void (*Read)(const void* aRecord, void* aStorage) = nullptr;
    // The reverse, for readers that take the values where they lie (see
    // TRecordInterceptor::ReadShape): sets the record from the value of each pair in aStorage.
    void (*Write)(void* aRecord, const void* aStorage) = nullptr;
};

class TRecordInterceptor : public TCustomInterceptor {
  public:
    using TCustomInterceptor::TCustomInterceptor;
    // For writers that store as they go and keep what they find per member: the form of what
    // PairsOfRecord hands over for every record of aType under aMember (these pairs in this
    // order, keys converted as GetConvertedName converts them, values as Read reads them), alive
    // as long as the process; null when the pairs vary from record to record or engine to
    // engine in another way.
    virtual const TRecordPairsShape* PairsShape(const TPersistType& /*aType*/,
                                                const TPersistMember* /*aMember*/) {
        return nullptr;
    }
    // For readers that take values where they lie: the form of the pairs ToRecord reads when they
    // all convert (an object with these pairs in this order, keys converted as GetConvertedName
    // converts them), and what it then does (Write sets the record from the values read); null
    // where ToRecord reads otherwise. Where the pairs of a stored record do not take this form,
    // or a value does not read without a conversion, ToRecord is asked.
    virtual const TRecordPairsShape* ReadShape(const TPersistType& /*aType*/,
                                               const TPersistMember* /*aMember*/) {
        return nullptr;
    }
    // For writers that store as they go: hands the record (not null) over as the pairs of the
    // object node FromRecord would make, in its order, and answers true; false (nothing handed
    // over) when the interceptor has no such form, FromRecord is used then.
    virtual bool PairsOfRecord(const void* /*aRecord*/, const TPersistType& /*aType*/,
                               const TPersistMember* /*aMember*/, TPersistPairSink& /*aSink*/) {
        return false;
    }
    // The node for the record (null adds nothing).
    virtual TPersistValuePtr FromRecord(const void* aRecord, const TPersistType& aType,
                                        const TPersistMember* aMember) = 0;
    // Fills aTarget, a record of aType holding the member's current value (or an empty record),
    // from aSource (null when the key is missing). Counts as success in any case.
    virtual void ToRecord(const TPersistValue* aSource, const TPersistType& aType,
                          const TPersistMember* aMember, void* aTarget) = 0;
};

// aParent holds the member and aName is its key; for a root object aName is null and aParent
// is the root's own node.
class TInstanceInterceptor : public TCustomInterceptor {
  public:
    using TCustomInterceptor::TCustomInterceptor;
    virtual void Persist_InstanceValues(TPersistValue_Object& aParent, const std::string* aName,
                                        TObject& aInstance, const TPersistMember* aMember,
                                        const TPersistInstanceOptions& aInstanceOptions) = 0;
    virtual void Load_InstanceValues(TPersistValue_Object& aParent, const std::string* aName,
                                     TObject& aInstance, const TPersistMember* aMember,
                                     const TPersistInstanceOptions& aInstanceOptions) = 0;
};

// The "class" of an interceptor type I: RecordInterceptorClass<TGuidInterceptor>().
template <class I>
TRecordInterceptorClass RecordInterceptorClass() {
    static_assert(std::is_base_of_v<TRecordInterceptor, I>);
    return [](TPersist* p) -> std::unique_ptr<TRecordInterceptor> { return std::make_unique<I>(p); };
}
template <class I>
TInstanceInterceptorClass InstanceInterceptorClass() {
    static_assert(std::is_base_of_v<TInstanceInterceptor, I>);
    return [](TPersist* p) -> std::unique_ptr<TInstanceInterceptor> { return std::make_unique<I>(p); };
}

// GUIDs as their braced text; the zero GUID as null. An empty text reads as the zero GUID, a
// missing key leaves the GUID as it was.
class TGuidInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType& aType,
                                const TPersistMember* aMember) override;
    void ToRecord(const TPersistValue* aSource, const TPersistType& aType, const TPersistMember* aMember,
                  void* aTarget) override;
};

// Graphics and pictures as an object {"ImageData": binary}.
class TImageInterceptor : public TInstanceInterceptor {
  public:
    using TInstanceInterceptor::TInstanceInterceptor;
    void Persist_InstanceValues(TPersistValue_Object& aParent, const std::string* aName, TObject& aInstance,
                                const TPersistMember* aMember,
                                const TPersistInstanceOptions& aInstanceOptions) override;
    void Load_InstanceValues(TPersistValue_Object& aParent, const std::string* aName, TObject& aInstance,
                             const TPersistMember* aMember,
                             const TPersistInstanceOptions& aInstanceOptions) override;
};

}  // namespace pzw
