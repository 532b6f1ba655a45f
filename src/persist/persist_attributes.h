#pragma once
// Attributes that mark persisted members and types. A member or type keeps its attributes in
// declaration order; a lookup matches by the attribute's qualified class name, ignoring case,
// so a derived attribute class never matches its base (PersistObjectList is not PersistList).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist_options.h"

namespace pzw {

class TPersist;
class TRecordInterceptor;
class TInstanceInterceptor;

// Interceptor "classes": factories that make an interceptor for one engine.
using TRecordInterceptorClass = std::unique_ptr<TRecordInterceptor> (*)(TPersist*);
using TInstanceInterceptorClass = std::unique_ptr<TInstanceInterceptor> (*)(TPersist*);

class TCustomAttribute {
  public:
    virtual ~TCustomAttribute() = default;
    virtual std::string_view QualifiedClassName() const = 0;
    virtual std::shared_ptr<const TCustomAttribute> Clone() const = 0;
};

#define PZW_PERSIST_ATTRIBUTE_CLASS(Cls)                                     \
    static constexpr std::string_view cQualifiedClassName = "Persist." #Cls; \
    std::string_view QualifiedClassName() const override {                   \
        return cQualifiedClassName;                                          \
    }                                                                        \
    std::shared_ptr<const TCustomAttribute> Clone() const override {         \
        return std::make_shared<Cls>(*this);                                 \
    }

// The member takes part in the walk even where members are not included by default; a
// non-empty name is its key, verbatim.
class Persist : public TCustomAttribute {
  public:
    PZW_PERSIST_ATTRIBUTE_CLASS(Persist)
    Persist() = default;
    explicit Persist(std::string aName) : fName(std::move(aName)) {}
    const std::string& Name() const { return fName; }

  private:
    std::string fName;
};

// Instance options for the nested instance reached through the member; merged in order.
class PersistInstance : public TCustomAttribute {
  public:
    PZW_PERSIST_ATTRIBUTE_CLASS(PersistInstance)
    explicit PersistInstance(TPersistInstanceOptions aOptions) : fInstanceOptions(aOptions) {}
    PersistInstance(TPersistInstanceData aData, TPersistInstanceNested aNested,
                    TPersistInstanceCreate aCreate, TPersistInstanceTypeName aTypeName)
        : fInstanceOptions{aData, aNested, aCreate, aTypeName} {}
    explicit PersistInstance(TPersistInstanceData aData)
        : fInstanceOptions(TPersistInstanceOptions::Create(aData)) {}
    explicit PersistInstance(TPersistInstanceNested aNested)
        : fInstanceOptions(TPersistInstanceOptions::Create(aNested)) {}
    explicit PersistInstance(TPersistInstanceCreate aCreate)
        : fInstanceOptions(TPersistInstanceOptions::Create(aCreate)) {}
    explicit PersistInstance(TPersistInstanceTypeName aTypeName)
        : fInstanceOptions(TPersistInstanceOptions::Create(aTypeName)) {}
    const TPersistInstanceOptions& InstanceOptions() const { return fInstanceOptions; }

  private:
    TPersistInstanceOptions fInstanceOptions;
};

// The member (or every instance of the marked class) is a list of values.
class PersistList : public TCustomAttribute {
  public:
    PZW_PERSIST_ATTRIBUTE_CLASS(PersistList)
    PersistList(bool aClearBeforeLoad, bool aCompact)
        : fClearBeforeLoad(aClearBeforeLoad), fCompact(aCompact) {}
    bool ClearBeforeLoad() const { return fClearBeforeLoad; }
    bool Compact() const { return fCompact; }

  private:
    bool fClearBeforeLoad;
    bool fCompact;
};

// The member (or every instance of the marked class) is a list of owned objects.
class PersistObjectList : public PersistList {
  public:
    PZW_PERSIST_ATTRIBUTE_CLASS(PersistObjectList)
    using PersistList::PersistList;
};

class DoNotPersist : public TCustomAttribute {
  public:
    PZW_PERSIST_ATTRIBUTE_CLASS(DoNotPersist)
};

class DoNotValidate : public TCustomAttribute {
  public:
    PZW_PERSIST_ATTRIBUTE_CLASS(DoNotValidate)
};

// Keys of the type's object node that are never reported as unused; the text is split at every
// "," without trimming, empty parts kept.
class DoNotValidateKeys : public TCustomAttribute {
  public:
    PZW_PERSIST_ATTRIBUTE_CLASS(DoNotValidateKeys)
    explicit DoNotValidateKeys(std::string_view aKeys);
    const std::vector<std::string>& Keys() const { return fKeys; }

  private:
    std::vector<std::string> fKeys;
};

// Chooses the interceptor of a member or a type.
class PersistInterceptorAttribute : public TCustomAttribute {
  public:
    PZW_PERSIST_ATTRIBUTE_CLASS(PersistInterceptorAttribute)
    explicit PersistInterceptorAttribute(TRecordInterceptorClass aClass) : fRecordInterceptorClass(aClass) {}
    explicit PersistInterceptorAttribute(TInstanceInterceptorClass aClass)
        : fInstanceInterceptorClass(aClass) {}
    TRecordInterceptorClass RecordInterceptorClass() const { return fRecordInterceptorClass; }
    TInstanceInterceptorClass InstanceInterceptorClass() const { return fInstanceInterceptorClass; }

  private:
    TRecordInterceptorClass fRecordInterceptorClass = nullptr;
    TInstanceInterceptorClass fInstanceInterceptorClass = nullptr;
};

#undef PZW_PERSIST_ATTRIBUTE_CLASS

using TAttributeList = std::vector<std::shared_ptr<const TCustomAttribute>>;

bool SameQualifiedClassName(std::string_view aLeft, std::string_view aRight);

// First attribute of class T in declaration order (exact class, by name), or null.
template <class T>
const T* GetAttribute(const TAttributeList* aAttributes) {
    if (!aAttributes) return nullptr;
    for (const auto& a : *aAttributes)
        if (SameQualifiedClassName(a->QualifiedClassName(), T::cQualifiedClassName))
            return static_cast<const T*>(a.get());
    return nullptr;
}

template <class T>
bool HasAttribute(const TAttributeList* aAttributes) {
    return GetAttribute<T>(aAttributes) != nullptr;
}

template <class T>
std::vector<const T*> GetAttributes(const TAttributeList* aAttributes) {
    std::vector<const T*> r;
    if (!aAttributes) return r;
    for (const auto& a : *aAttributes)
        if (SameQualifiedClassName(a->QualifiedClassName(), T::cQualifiedClassName))
            r.push_back(static_cast<const T*>(a.get()));
    return r;
}

// Builds an attribute list from attribute objects: MakeAttributes(Persist("size"), DoNotValidate()).
template <class... A>
TAttributeList MakeAttributes(const A&... aAttributes) {
    static_assert((std::is_base_of_v<TCustomAttribute, A> && ...), "only attribute objects");
    return TAttributeList{aAttributes.Clone()...};
}

// The parent's options merged with every PersistInstance attribute in declaration order.
TPersistInstanceOptions GetPersistInstanceOptions(const TAttributeList* aMemberAttributes,
                                                  const TPersistInstanceOptions& aParentInstanceOptions);

}  // namespace pzw
