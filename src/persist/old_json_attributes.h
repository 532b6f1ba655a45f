#pragma once
// Options and member attributes of the older JSON persistence (unit xPersistence). They carry the
// same names as those of the newer persistence but are classes of their own: neither engine sees
// the other's attributes, and these option enumerations have no "keep the inherited value" member.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "persist/persist_attributes.h"

namespace pzw::xPersistence {

enum TPersistInstanceData : std::uint8_t {
    pidNone = 0,
    pidFields = 1,
    pidDeclaredFields = 2,
    pidProperties = 3,
    pidDeclaredProperties = 4
};
enum TPersistInstanceNested : std::uint8_t { pinExcludeNestedInstances = 0, pinIncludedNestedInstances = 1 };
enum TPersistInstanceCreate : std::uint8_t { picNeverCreate = 0, picCreateIfNil = 1 };
enum TPersistInstanceTypeName : std::uint8_t {
    pitNeverSaveType = 0,
    pitAlwaysSaveType = 1,
    pitSaveTypeInObjectList = 2
};

// Four bytes, one per field in this order.
struct TPersistInstanceOptions {
    TPersistInstanceData PersistInstanceData = pidFields;
    TPersistInstanceNested PersistInstanceNested = pinIncludedNestedInstances;
    TPersistInstanceCreate PersistInstanceCreate = picNeverCreate;
    TPersistInstanceTypeName PersistInstanceTypeName = pitSaveTypeInObjectList;

    static constexpr TPersistInstanceOptions Create(TPersistInstanceData aData,
                                                    TPersistInstanceNested aNested,
                                                    TPersistInstanceCreate aCreate,
                                                    TPersistInstanceTypeName aTypeName) {
        return TPersistInstanceOptions{aData, aNested, aCreate, aTypeName};
    }
    friend bool operator==(const TPersistInstanceOptions&, const TPersistInstanceOptions&) = default;
};
static_assert(sizeof(TPersistInstanceOptions) == 4);

enum TPersistSaveCompressed : std::uint8_t { pscCompressed = 0, pscUncompressed = 1 };
enum TPersistSaveOutput : std::uint8_t { psoCompact = 0, psoPrettyPrint = 1 };

struct TPersistSaveOptions {
    TPersistSaveCompressed Compression = pscCompressed;
    TPersistSaveOutput Text = psoCompact;
    friend bool operator==(const TPersistSaveOptions&, const TPersistSaveOptions&) = default;
};
static_assert(sizeof(TPersistSaveOptions) == 2);

// How the root object is walked.
enum TPersistInstanceBehavior : std::uint8_t { pibObject = 0, pibList = 1, pibObjectList = 2 };

// All fields, nested objects included, absent objects never created, type names in object lists.
inline constexpr TPersistInstanceOptions DefaultInstanceOptions{};
// Compressed, compact.
inline constexpr TPersistSaveOptions DefaultSaveOptions{};

class TJsonPersist;
class TRecordInterceptor;
class TInstanceInterceptor;

// Interceptor "classes": factories that make an interceptor for one engine.
using TRecordInterceptorClass = std::unique_ptr<TRecordInterceptor> (*)(TJsonPersist*);
using TInstanceInterceptorClass = std::unique_ptr<TInstanceInterceptor> (*)(TJsonPersist*);

#define PZW_XPERSISTENCE_ATTRIBUTE_CLASS(Cls)                                     \
    static constexpr std::string_view cQualifiedClassName = "xPersistence." #Cls; \
    std::string_view QualifiedClassName() const override {                        \
        return cQualifiedClassName;                                               \
    }                                                                             \
    std::shared_ptr<const TCustomAttribute> Clone() const override {              \
        return std::make_shared<Cls>(*this);                                      \
    }

// The member is persisted; a non-empty name is its key. A class-typed member with it is
// persisted even when nested objects are excluded.
class Persist : public TCustomAttribute {
  public:
    PZW_XPERSISTENCE_ATTRIBUTE_CLASS(Persist)
    Persist() = default;
    explicit Persist(std::string aName) : fName(std::move(aName)) {}
    const std::string& Name() const { return fName; }

  private:
    std::string fName;
};

// Replaces all four instance options for the member's object and everything below it.
class PersistInstance : public TCustomAttribute {
  public:
    PZW_XPERSISTENCE_ATTRIBUTE_CLASS(PersistInstance)
    explicit PersistInstance(TPersistInstanceOptions aOptions) : fInstanceOptions(aOptions) {}
    PersistInstance(TPersistInstanceData aData, TPersistInstanceNested aNested,
                    TPersistInstanceCreate aCreate, TPersistInstanceTypeName aTypeName)
        : fInstanceOptions{aData, aNested, aCreate, aTypeName} {}
    const TPersistInstanceOptions& InstanceOptions() const { return fInstanceOptions; }

  private:
    TPersistInstanceOptions fInstanceOptions;
};

// The member's object (or every object of the marked class) is a list of plain values.
class PersistList : public TCustomAttribute {
  public:
    PZW_XPERSISTENCE_ATTRIBUTE_CLASS(PersistList)
    explicit PersistList(bool aClearBeforeLoad) : fClearBeforeLoad(aClearBeforeLoad) {}
    bool ClearBeforeLoad() const { return fClearBeforeLoad; }

  private:
    bool fClearBeforeLoad;
};

// The object is a list of objects (never taken for a PersistList).
class PersistObjectList : public PersistList {
  public:
    PZW_XPERSISTENCE_ATTRIBUTE_CLASS(PersistObjectList)
    using PersistList::PersistList;
};

// Names the interceptor of a member or a type.
class PersistInterceptor : public TCustomAttribute {
  public:
    PZW_XPERSISTENCE_ATTRIBUTE_CLASS(PersistInterceptor)
    explicit PersistInterceptor(TRecordInterceptorClass aClass) : fRecordInterceptorClass(aClass) {}
    explicit PersistInterceptor(TInstanceInterceptorClass aClass) : fInstanceInterceptorClass(aClass) {}
    TRecordInterceptorClass RecordInterceptorClass() const { return fRecordInterceptorClass; }
    TInstanceInterceptorClass InstanceInterceptorClass() const { return fInstanceInterceptorClass; }

  private:
    TRecordInterceptorClass fRecordInterceptorClass = nullptr;
    TInstanceInterceptorClass fInstanceInterceptorClass = nullptr;
};

// The member is never written or read.
class DoNotPersist : public TCustomAttribute {
  public:
    PZW_XPERSISTENCE_ATTRIBUTE_CLASS(DoNotPersist)
};

#undef PZW_XPERSISTENCE_ATTRIBUTE_CLASS

}  // namespace pzw::xPersistence
