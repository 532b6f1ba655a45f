#pragma once
// The older JSON persistence (unit xPersistence): maps objects straight onto JSON values and back,
// driven by the type descriptions of persist_rtti.h and by the attributes of old_json_attributes.h.
// It has its own interceptors and registries and knows no meta information, validation or key
// conversion. Keys are the members' names as declared ("fFileName") unless a Persist attribute
// names them.
//
//   TJsonPersist persist;
//   TJsonObjectProxy* root = persist.CreateRootObject();
//   root->AddInstanceValues(list, DefaultInstanceOptions);
//   std::string text = FormatJson(root->JsonObject(), false);

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persist/old_json_attributes.h"
#include "persist/old_json_value.h"
#include "persist/persist_rtti.h"

namespace pzw::xPersistence {

class TCustomJsonProxy;
class TJsonObjectProxy;
class TJsonArrayProxy;

// ---- interceptors ----

class TCustomInterceptor {
  public:
    explicit TCustomInterceptor(TJsonPersist* aJsonPersist) : fJsonPersist(aJsonPersist) {}
    virtual ~TCustomInterceptor() = default;
    TJsonPersist* JsonPersist() const { return fJsonPersist; }

  protected:
    TJsonPersist* fJsonPersist;
};

class TRecordInterceptor : public TCustomInterceptor {
  public:
    using TCustomInterceptor::TCustomInterceptor;
    // The JSON value of the record aRecord of aType; null leaves the member out.
    virtual TJSONValuePtr RecordToJson(const void* aRecord, const TPersistType& aType,
                                       const TPersistMember* aFieldOrProperty) = 0;
    // Fills aTarget, a value-initialised record of aType, from aSource (never null).
    virtual void JsonToRecord(const TJSONValue& aSource, const TPersistType& aType,
                              const TPersistMember* aFieldOrProperty, void* aTarget) = 0;
};

class TInstanceInterceptor : public TCustomInterceptor {
  public:
    using TCustomInterceptor::TCustomInterceptor;
    // Writes aInstance under aName of aParent.
    virtual void AddInstanceValue(TJsonObjectProxy* aParent, const std::string& aName, TObject* aInstance,
                                  const TPersistMember* aFieldOrProperty,
                                  const TPersistInstanceOptions& aInstanceOptions) = 0;
    // Reads aInstance from aName of aParent.
    virtual void SetInstanceValue(TJsonObjectProxy* aParent, const std::string& aName, TObject* aInstance,
                                  const TPersistMember* aFieldOrProperty,
                                  const TPersistInstanceOptions& aInstanceOptions) = 0;
};

template <class I>
TRecordInterceptorClass RecordInterceptorClass() {
    static_assert(std::is_base_of_v<TRecordInterceptor, I>);
    return [](TJsonPersist* p) -> std::unique_ptr<TRecordInterceptor> { return std::make_unique<I>(p); };
}
template <class I>
TInstanceInterceptorClass InstanceInterceptorClass() {
    static_assert(std::is_base_of_v<TInstanceInterceptor, I>);
    return [](TJsonPersist* p) -> std::unique_ptr<TInstanceInterceptor> { return std::make_unique<I>(p); };
}

// A GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", the empty GUID as null. Reading takes a
// string (a text that is not a GUID raises EConvertError); anything else gives the empty GUID.
class TGuidInterceptor : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    TJSONValuePtr RecordToJson(const void* aRecord, const TPersistType& aType,
                               const TPersistMember* aFieldOrProperty) override;
    void JsonToRecord(const TJSONValue& aSource, const TPersistType& aType,
                      const TPersistMember* aFieldOrProperty, void* aTarget) override;
};

// A graphic or picture as {"ImageData": Base64 text of its stream form}.
class TImageInterceptor : public TInstanceInterceptor {
  public:
    using TInstanceInterceptor::TInstanceInterceptor;
    void AddInstanceValue(TJsonObjectProxy* aParent, const std::string& aName, TObject* aInstance,
                          const TPersistMember* aFieldOrProperty,
                          const TPersistInstanceOptions& aInstanceOptions) override;
    void SetInstanceValue(TJsonObjectProxy* aParent, const std::string& aName, TObject* aInstance,
                          const TPersistMember* aFieldOrProperty,
                          const TPersistInstanceOptions& aInstanceOptions) override;
};

// ---- unit-wide registries (filled at start-up, only read afterwards) ----
// Keys are qualified type names. An absent interceptor is not registered; a second registration
// of a key replaces the first. A type mapping from an empty name or to the same name (ignoring
// case) is ignored.

void Register_Global_RecordInterceptor(const TPersistType& aType, TRecordInterceptorClass aInterceptor);
void Register_Global_InstanceInterceptor(const TPersistType& aType, TInstanceInterceptorClass aInterceptor);
void Register_Global_InstanceInterceptor(const TClassInfo& aClass, TInstanceInterceptorClass aInterceptor);
void Register_Global_TypeMapping(const std::string& aOldQualifiedName, const std::string& aNewQualifiedName);
void Unregister_Global_RecordInterceptor(const TPersistType& aType);
void Unregister_Global_InstanceInterceptor(const TPersistType& aType);
void Unregister_Global_InstanceInterceptor(const TClassInfo& aClass);
void Unregister_Global_TypeMapping(const std::string& aOldQualifiedName);

// ---- the engine ----

// Counts the objects being walked; deeper than the newer engine follows raises ENestingTooDeep.
class TNestingGuard {
  public:
    explicit TNestingGuard(TJsonPersist& aJsonPersist);
    ~TNestingGuard();
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

  private:
    TJsonPersist& fJsonPersist;
};

// One conversion run: registries that take precedence over the unit-wide ones, caches of type
// lookups, and every proxy and JSON root it made.
class TJsonPersist {
  public:
    // The description of a list class (TList<T>, TObjectList<T> and classes derived from them).
    struct TListInfo {
        bool Valid = false;
        const TPersistType* ItemType = nullptr;  // lists of values
        const TClassInfo* ItemClass = nullptr;   // lists of objects
        const TListAccess* Access = nullptr;
    };

    TJsonPersist() = default;
    TJsonPersist(const TJsonPersist&) = delete;
    TJsonPersist& operator=(const TJsonPersist&) = delete;
    ~TJsonPersist();

    // A new empty JSON object or array owned by the engine.
    TJsonObjectProxy* CreateRootObject();
    TJsonArrayProxy* CreateRootArray();
    // A proxy over the caller's object or array, which stays the caller's.
    TJsonObjectProxy* SetRootObject(TJSONValue* aJsonObject);
    TJsonArrayProxy* SetRootArray(TJSONValue* aJsonArray);
    // Keeps aRoot until the engine ends or is flushed, and returns a proxy over it.
    TJsonObjectProxy* AdoptRootObject(TJSONValuePtr aRoot);

    // Empties the caches and releases every proxy and owned root (all become invalid).
    void Flush();

    TListInfo GetListInfo(const TClassInfo& aListClass);

    void Register_RecordInterceptor(const TPersistType& aType, TRecordInterceptorClass aInterceptor);
    void Register_InstanceInterceptor(const TPersistType& aType, TInstanceInterceptorClass aInterceptor);
    void Register_InstanceInterceptor(const TClassInfo& aClass, TInstanceInterceptorClass aInterceptor);
    void Register_TypeMapping(const std::string& aOldQualifiedName, const std::string& aNewQualifiedName);
    void Unregister_RecordInterceptor(const TPersistType& aType);
    void Unregister_InstanceInterceptor(const TPersistType& aType);
    void Unregister_InstanceInterceptor(const TClassInfo& aClass);
    void Unregister_TypeMapping(const std::string& aOldQualifiedName);

    // The name after the engine's type map, then the unit-wide one.
    std::string MapTypeName(const std::string& aQualifiedName) const;
    // The registered class that aQualifiedName (mapped) names, when it is aDeclared or derived
    // from it and can be created; otherwise null.
    const TClassInfo* FindCreatableClass(const std::string& aQualifiedName,
                                         const TClassInfo& aDeclared) const;
    // A new object of aClass through its parameterless construction (cached per class), or null.
    std::unique_ptr<TObject> CreateInstance(const TClassInfo& aClass);

    TInstanceInterceptorClass FindInstanceInterceptor(const TClassInfo& aClass,
                                                      const TPersistMember* aFieldOrProperty) const;
    TRecordInterceptorClass FindRecordInterceptor(const TPersistType& aType,
                                                  const TPersistMember* aFieldOrProperty) const;

    // Value conversion. ValueToJson: null when the value converts to nothing. JsonToValue fills
    // aTarget, a value-initialised value of aType; EConvertError for an integer that is not one or
    // too large, a wrong static array length, a GUID text that is not a GUID.
    TJSONValuePtr ValueToJson(const void* aValue, const TPersistType& aType,
                              const TPersistMember* aFieldOrProperty);
    void JsonToValue(const TJSONValue& aSource, const TPersistType& aType,
                     const TPersistMember* aFieldOrProperty, void* aTarget);

  private:
    friend class TJsonObjectProxy;
    friend class TJsonArrayProxy;
    friend class TNestingGuard;
    template <class P>
    P* Keep(std::unique_ptr<P> aProxy);

    std::map<std::string, TRecordInterceptorClass> fRecordInterceptors;
    std::map<std::string, TInstanceInterceptorClass> fInstanceInterceptors;
    std::map<std::string, std::string> fTypeMap;
    std::map<std::string, bool> fConstructors;
    std::map<std::string, TListInfo> fListInfos;
    std::vector<std::unique_ptr<TCustomJsonProxy>> fOwnedProxies;
    std::vector<TJSONValuePtr> fOwnedRoots;
    int fDepth = 0;  // objects being walked
};

// ---- proxies ----

class TCustomJsonProxy {
  public:
    virtual ~TCustomJsonProxy() = default;
    TJsonPersist& JsonPersist() const { return *fJsonPersist; }

    // Iterates over the JSON values (an object's pair values, or an array's elements).
    class TEnumerator {
      public:
        TEnumerator(const TJSONValue* aValue, std::size_t aIndex) : fValue(aValue), fIndex(aIndex) {}
        TJSONValue* operator*() const {
            return fValue->IsObject() ? fValue->Pair(fIndex).Value.get() : fValue->Element(fIndex);
        }
        TEnumerator& operator++() {
            ++fIndex;
            return *this;
        }
        bool operator!=(const TEnumerator& aOther) const { return fIndex != aOther.fIndex; }

      private:
        const TJSONValue* fValue;
        std::size_t fIndex;
    };

  protected:
    explicit TCustomJsonProxy(TJsonPersist& aJsonPersist) : fJsonPersist(&aJsonPersist) {}
    TJsonPersist* fJsonPersist;
};

class TJsonObjectProxy : public TCustomJsonProxy {
  public:
    // A proxy over aJsonObject, owned by aOwner.
    static TJsonObjectProxy* Create(TJSONValue* aJsonObject, TJsonPersist& aOwner);

    TJSONValue* JsonObject() const { return fJsonObject; }
    std::size_t Count() const { return fJsonObject->Count(); }
    // The value of the first pair named exactly aName, or null.
    TJSONValue* Items(std::string_view aName) const { return fJsonObject->Find(aName); }
    const TJSONValue::TPair& Pairs(std::size_t aIndex) const { return fJsonObject->Pair(aIndex); }
    TEnumerator begin() const { return TEnumerator(fJsonObject, 0); }
    TEnumerator end() const { return TEnumerator(fJsonObject, Count()); }

    // ---- writing (a pair never replaces one of the same name) ----
    TJsonObjectProxy* AddObject(const std::string& aName);
    TJsonArrayProxy* AddArray(const std::string& aName);
    void AddValue(const std::string& aName, const void* aValue, const TPersistType& aType,
                  const TPersistMember* aFieldOrProperty);
    template <class T>
    void AddValue(const std::string& aName, const T& aValue) {
        AddValue(aName, &aValue, TypeOf<T>(), nullptr);
    }
    void AddJsonValue(const std::string& aName, TJSONValuePtr aValue);
    void AddString(const std::string& aName, const std::string& aValue);
    void AddTypeName(const TPersistType& aType);
    void AddTypeName(const TClassInfo& aClass);
    void AddInstanceValues(TObject& aInstance, const TPersistInstanceOptions& aInstanceOptions);
    void AddListInstanceValues(TObject& aInstance);
    void AddObjectListInstanceValues(TObject& aInstance, const TPersistInstanceOptions& aInstanceOptions);

    // ---- reading (keys compared exactly; the first pair of a name counts) ----
    TJsonObjectProxy* GetObject(std::string_view aName);
    TJsonArrayProxy* GetArray(std::string_view aName);
    TJSONValue* GetJsonValue(std::string_view aName) const { return Items(aName); }
    // The name and value at aIndex; an empty name and null outside the range.
    std::pair<std::string, TJSONValue*> GetJsonPair(std::size_t aIndex) const;
    // Whether the key exists; aTarget (a value of aType) receives the converted value.
    bool GetValue(std::string_view aName, const TPersistType& aType, void* aTarget);
    template <class T>
    bool GetValue(std::string_view aName, T& aValue) {
        T value{};
        if (!GetValue(aName, TypeOf<T>(), &value)) return false;
        aValue = std::move(value);
        return true;
    }
    template <class T>
    T GetValueOrDefault(std::string_view aName, T aDefault = T{}) {
        GetValue(aName, aDefault);
        return aDefault;
    }
    // A string's or a number's text; empty (or aDefault) otherwise.
    std::string GetString(std::string_view aName) const { return GetStringOrDefault(aName, std::string()); }
    std::string GetStringOrDefault(std::string_view aName, const std::string& aDefault) const;
    // The type named by "@Type" (after the type maps), else aFallbackValue.
    const TPersistType* GetTypeName(const TPersistType* aFallbackValue) const;
    const TClassInfo* GetTypeAsClass(const TClassInfo* aFallbackValue) const;
    void SetInstanceValues(TObject& aInstance, const TPersistInstanceOptions& aInstanceOptions);
    void SetListInstanceValues(TObject& aInstance, bool aClearListBeforeLoad);
    void SetObjectListInstanceValues(TObject& aInstance, const TPersistInstanceOptions& aInstanceOptions,
                                     bool aClearListBeforeLoad);

  private:
    friend class TJsonPersist;
    TJsonObjectProxy(TJSONValue* aJsonObject, TJsonPersist& aOwner)
        : TCustomJsonProxy(aOwner), fJsonObject(aJsonObject) {}
    void AddMemberInstance(const std::string& aName, TObject& aInstance, const TPersistMember* aMember,
                           TPersistInstanceOptions aInstanceOptions);
    void LoadMemberInstance(const std::string& aName, TObject& aInstance, const TPersistMember* aMember,
                            TPersistInstanceOptions aInstanceOptions);
    TJSONValue* fJsonObject;
};

class TJsonArrayProxy : public TCustomJsonProxy {
  public:
    static TJsonArrayProxy* Create(TJSONValue* aJsonArray, TJsonPersist& aOwner);

    TJSONValue* JsonArray() const { return fJsonArray; }
    std::size_t Count() const { return fJsonArray->Count(); }
    TJSONValue* Items(std::size_t aIndex) const { return fJsonArray->Element(aIndex); }
    TEnumerator begin() const { return TEnumerator(fJsonArray, 0); }
    TEnumerator end() const { return TEnumerator(fJsonArray, Count()); }

    TJsonObjectProxy* AddObject();
    TJsonArrayProxy* AddArray();
    void AddValue(const void* aValue, const TPersistType& aType, const TPersistMember* aFieldOrProperty);
    template <class T>
    void AddValue(const T& aValue) {
        AddValue(&aValue, TypeOf<T>(), nullptr);
    }
    void AddJsonValue(TJSONValuePtr aValue);

    // Proxies over the elements that are objects, in order.
    std::vector<TJsonObjectProxy*> GetObjects();
    // The element at aIndex, or null outside the range.
    TJSONValue* GetJsonValue(std::size_t aIndex) const;
    // Whether the element exists; aTarget receives the converted value.
    bool GetValue(std::size_t aIndex, const TPersistType& aType, void* aTarget);
    template <class T>
    T GetValueOrDefault(std::size_t aIndex, T aDefault = T{}) {
        T value{};
        if (GetValue(aIndex, TypeOf<T>(), &value)) aDefault = std::move(value);
        return aDefault;
    }

  private:
    friend class TJsonPersist;
    TJsonArrayProxy(TJSONValue* aJsonArray, TJsonPersist& aOwner)
        : TCustomJsonProxy(aOwner), fJsonArray(aJsonArray) {}
    TJSONValue* fJsonArray;
};

// Number text of this persistence: 15 significant digits, "." as decimal separator, fixed
// notation for 0.00001 <= |x| < 1E15, otherwise "1E20" / "1.5E-7"; not-finite values give null.
TJSONValuePtr NewFloatNumber(double aValue);

// Base64 text (RFC 4648, "=" padding) with CR LF after every 76 characters, also at the very end,
// except after a last group that holds padding.
std::string EncodeBase64Text(std::span<const std::uint8_t> aBytes);

}  // namespace pzw::xPersistence
