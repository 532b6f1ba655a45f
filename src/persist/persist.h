#pragma once
// The persistence engine: turns registered objects and values into a value tree and back.
// Each save or load makes its own engine; engines share only the process-wide registries,
// which are filled at start-up and read under a shared lock.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persist/persist_attributes.h"
#include "persist/persist_exceptions.h"
#include "persist/persist_flat_cache.h"
#include "persist/persist_options.h"
#include "persist/persist_rtti.h"
#include "persist/persist_value.h"

namespace pzw {

namespace read_plans {
struct TReadStep;
}  // namespace read_plans

class TPersist {
  public:
    using TOptions = TPersistOptions;

    // Nested objects, records and arrays deeper than this are refused (ENestingTooDeep).
    static constexpr int cMaxNestingDepth = 256;
    // Visits of one instance in one walk above which the loop guard raises.
    static constexpr int cMaxVisits = 500;

    // Options start as a copy of the global options.
    TPersist();
    ~TPersist();
    TPersist(const TPersist&) = delete;
    TPersist& operator=(const TPersist&) = delete;

    TOptions& Options() { return fOptions; }
    const TOptions& Options() const { return fOptions; }
    const TPersistValue_Pair_Comparer& PairComparer() const { return fPairComparer; }

    // Root nodes owned by this engine, freed with it.
    TPersistValue_Object* CreateRootObject();
    TPersistValue_Array* CreateRootArray();
    // Frees every root node this engine made.
    void ClearCache();
    // The memory of the trees this engine parses (made at first use, freed with the engine).
    TPersistArena& Arena();
    // While set, the nodes this engine makes (and the objects and arrays its nodes add) come from
    // its arena too: for a tree that is written out and goes away with the engine. Binary nodes
    // keep their bytes on the heap and stay heap nodes.
    void SetNodesInArena(bool aOn) { fNodesInArena = aOn; }
    // Whether this engine has interceptors or type names of its own (beside the registries').
    bool HasOwnRegistrations() const {
        return !fRecordInterceptors.empty() || !fInstanceInterceptors.empty() || !fTypeMap.empty();
    }
    bool NodesInArena() const { return fNodesInArena; }
    // A new empty node of this engine (in its arena while NodesInArena).
    template <class T>
    std::unique_ptr<T> MakeNode() {
        if (!fNodesInArena) return std::make_unique<T>(this);
        TPersistArena& arena = Arena();
        return std::unique_ptr<T>(new (arena) T(this, &arena));
    }

    // Key of a member name under this engine's (or the given) name conversion.
    std::string GetConvertedName(std::string_view aName) const;
    static std::string GetConvertedName(std::string_view aName, TPersistNameConversion aNameConversion);
    // Key of a member: its Persist name when given, else the converted declared name.
    const std::string& MemberKey(const TPersistMember& aMember) const {
        return fOptions.NameConversion == pncPascalCase_CamelCase ? aMember.Index.CamelKey
                                                                  : aMember.Index.Key;
    }

    // ---- writing: conversions into new nodes owned by the caller ----
    TPersistValuePtr FromNull();
    TPersistValuePtr FromBoolean(bool aValue);
    TPersistValuePtr FromString(const std::string& aValue);
    TPersistValuePtr FromInt64(std::int64_t aValue);
    // A number node for finite values; "NaN", "Infinity", "-Infinity" or null as the options say.
    TPersistValuePtr FromDouble(double aValue);
    TPersistValuePtr FromBytes(const std::vector<std::uint8_t>& aBytes);
    // A value held in storage of aType; null when the type has no persisted form.
    TPersistValuePtr FromValue(const void* aValue, const TPersistType& aType,
                               const TPersistMember* aMember = nullptr);
    template <class T>
    TPersistValuePtr FromValue(const T& aValue) {
        return FromValue(&aValue, TypeOf<T>(), nullptr);
    }
    TPersistValuePtr FromValue_Property(TObject& aInstance, const TPersistMember& aProperty);

    // Writes the members of aInstance into aNode.
    void Persist_InstanceValues(TPersistValue_Object& aNode, TObject& aInstance,
                                const TPersistInstanceOptions& aInstanceOptions, bool aIncludeByDefault);
    // Adds the type key holding the class's stored name.
    void Persist_TypeName(TPersistValue_Object& aNode, const TClassInfo& aClass);
    // Writes a root object into aTarget (the target's engine does the work).
    static void Object_SaveToPersistObject(TObject& aSource, TPersistValue_Object* aTarget,
                                           const TPersistInstanceOptions& aInstanceOptions);

    // ---- reading ----
    bool ToBooleanDirect(const TPersistValue* aSource, bool& aValue);
    bool ToIntegerDirect(const TPersistValue* aSource, const TPersistType& aType, std::int64_t& aValue);
    bool ToInt64Direct(const TPersistValue* aSource, std::int64_t& aValue);
    bool ToFloatDirect(const TPersistValue* aSource, const TPersistType& aType, long double& aValue);
    bool ToStringDirect(const TPersistValue* aSource, std::string& aValue);
    bool ToEnumerationDirect(const TPersistValue* aSource, const TPersistType& aType, std::int64_t& aValue);
    bool ToSetDirect(const TPersistValue* aSource, const TPersistType& aType, std::int64_t& aValue);
    bool ToSetElements(const TPersistValue* aSource, const TPersistType& aType, bool aAllowBigSets,
                       std::vector<int>& aElementsInt, std::vector<std::string>& aElementsString);
    // Converts aSource into aTarget (storage of aType). aTarget changes only on success, except
    // that records and arrays are replaced as a whole.
    bool TryToValue(const TPersistValue* aSource, const TPersistType& aType, const TPersistMember* aMember,
                    void* aTarget);
    template <class T>
    bool TryToValue(const TPersistValue* aSource, T& aTarget) {
        return TryToValue(aSource, TypeOf<T>(), nullptr, &aTarget);
    }
    // TryToValue without a member, for a value read again and again: a name of an enumeration
    // that is the one at aHint is taken as that ordinal without a search, and aHint then holds
    // the ordinal read (where every name of the enumeration reads as its own ordinal).
    bool TryToValueHinted(const TPersistValue* aSource, const TPersistType& aType, std::size_t& aHint,
                          void* aTarget);

    // A new instance of the class, or null (ENoDefaultConstructor with its option).
    std::unique_ptr<TObject> CreateInstance(const TClassInfo* aClass);
    // The registered class named by the node's type key (after type mapping). No or an unknown
    // name gives aFallback; a registered class that does not derive from aFallback gives null.
    const TClassInfo* Load_TypeAsClass(TPersistValue_Object& aNode, const TClassInfo* aFallback);
    // The same for a stored type name that is not empty.
    const TClassInfo* TypeNameAsClass(std::string_view aTypeName, const TClassInfo* aFallback);
    // Fills the members of aInstance from aNode.
    void Load_InstanceValues(TPersistValue_Object& aNode, TObject& aInstance,
                             const TPersistInstanceOptions& aInstanceOptions, bool aIncludeByDefault);
    // Fills a root object from aSource; false for a null source.
    static bool Object_LoadFromPersistObject(TPersistValue_Object* aSource, TObject& aTarget,
                                             const TPersistInstanceOptions& aInstanceOptions);

    // Key list for the unused-data check: the node's keys minus its excluded keys and the keys of
    // the type's DoNotValidateKeys attribute.
    static void GetKeysForValidation(const TPersistValue_Object& aNode, const TAttributeList* aTypeAttributes,
                                     std::vector<std::string>& aList);
    static void UpdateKeysForValidation(const TPersistValue_Object& aNode, std::vector<std::string>& aList);

    // ---- interceptors and type mapping of this engine (the global twins are static) ----
    void Register_RecordInterceptor(const TPersistType& aType, TRecordInterceptorClass aInterceptor);
    void Unregister_RecordInterceptor(const TPersistType& aType);
    void Register_InstanceInterceptor(const TClassInfo& aClass, TInstanceInterceptorClass aInterceptor);
    void Unregister_InstanceInterceptor(const TClassInfo& aClass);
    void Register_TypeMapping(const std::string& aOldQualifiedName, const std::string& aNewQualifiedName);
    void Unregister_TypeMapping(const std::string& aOldQualifiedName);
    static void Register_Global_RecordInterceptor(const TPersistType& aType,
                                                  TRecordInterceptorClass aInterceptor);
    static void Unregister_Global_RecordInterceptor(const TPersistType& aType);
    static void Register_Global_InstanceInterceptor(const TClassInfo& aClass,
                                                    TInstanceInterceptorClass aInterceptor);
    static void Unregister_Global_InstanceInterceptor(const TClassInfo& aClass);
    static void Register_Global_TypeMapping(const std::string& aOldQualifiedName,
                                            const std::string& aNewQualifiedName);
    static void Unregister_Global_TypeMapping(const std::string& aOldQualifiedName);

    TRecordInterceptorClass GetRecordInterceptorClass(const TPersistType& aType,
                                                      const TPersistMember* aMember) const;
    TInstanceInterceptorClass GetInstanceInterceptorClass(const TClassInfo& aClass,
                                                          const TPersistMember* aMember) const;
    // The engine's mapping, else the global one, else the name itself (one step).
    std::string GetMappedTypeName(const std::string& aQualifiedName) const;

    // ---- diagnostics ----
    void Path_Init(const std::string& aTypeName);
    void Path_Push(const std::string& aName);
    // The member's declared name (kept by reference: members live as long as the process).
    void Path_Push(const TPersistMember& aMember);
    void Path_Push(std::size_t aIndex);
    void Path_Pop();
    // Empty, or CR LF "Current path: " and the path.
    std::string Path_Print() const;
    // Trace lines: class, member (with alias), path.
    std::string Diag_Trace(const TObject* aObject, const std::string* aName,
                           const TPersistMember* aMember) const;
    [[noreturn]] void Diag_UnhandledFieldOrPropType(const std::string& aFunctionName,
                                                    const std::string& aTypeName,
                                                    const TPersistMember* aMember) const;
    // Raises EMissingDataForFieldOrProp with its option, unless the member is DoNotValidate.
    void Validation_RequiredFieldOrPropMissing(const TObject* aObject, const std::string* aName,
                                               const TPersistMember* aMember) const;
    [[noreturn]] void Validation_UnusedData(const std::vector<std::string>& aUnusedKeys,
                                            const TObject* aObject) const;
    // List marking checks (each only with Diag_ListTypeError).
    void Diag_WarnIfList(const TObject& aObject, const std::string* aName,
                         const TPersistMember* aMember) const;
    void Diag_WarnIfObjectList(const TObject& aObject, const std::string* aName,
                               const TPersistMember* aMember) const;
    void Diag_WarnIfNotList(const TObject& aObject, const std::string* aName,
                            const TPersistMember* aMember) const;
    void Diag_WarnIfNotObjectList(const TObject& aObject, const std::string* aName,
                                  const TPersistMember* aMember) const;
    void Diag_InfiniteLoopReset() { fKnownObjects.clear(); }
    void Diag_InfiniteLoopCheckAndWarn(const TObject& aObject, const std::string* aName,
                                       const TPersistMember* aMember);

    // Recognition of generic lists by ancestry.
    static bool IsList(const TObject* aObject);
    static bool IsObjectList(const TObject* aObject);

  private:
    friend class TNestingGuard;
    friend class TBinaryObjectWriter;
    friend class TObjectWriter;
    friend class TBinaryObjectReader;
    // The members a walk of the class visits for the instance-data option (none for pidNone and
    // pidUnchanged).
    static std::span<const TPersistMember* const> WalkedMembers(const TClassInfo& aClass,
                                                                TPersistInstanceData aData);
    // Whether the generic walk offers an instance of aClass under aMember (null for a root or a
    // list item) to the list handlings: a generic list class, or a list attribute of either.
    static bool OffersToListHandlings(const TClassInfo& aClass, const TPersistMember* aMember);
    // Offers an instance to its interceptor, then to the list handlings; false when one took it
    // (or the options walk nothing). Otherwise runs the list and loop checks of the generic walk.
    // aClass is PersistClassOf(aInstance).
    bool PrepareGenericWalk(bool aLoading, TPersistValue_Object& aParent, const std::string* aName,
                            TObject& aInstance, const TClassInfo& aClass, const TPersistMember* aMember,
                            const TPersistInstanceOptions& aOptions);
    // The members a load of the class walks under the instance-data option, made once per thread
    // (aInstance, of the class, gives the places of its fields).
    std::vector<read_plans::TReadStep>& ReadSteps(const TClassInfo& aClass, TPersistInstanceData aData,
                                                  TObject& aInstance);
    // The member of aStep of aInstance (of aClass; its field at aField) converted from aNode
    // (null: its key is missing) as the walk converts a value without a direct form: a record
    // with an interceptor through it, any other value through ReadPlainMember.
    void ConvertMember(read_plans::TReadStep& aStep, TPersistValue* aNode, TObject& aInstance,
                       const TClassInfo& aClass, void* aField);
    // Load_InstanceValues for an instance whose class (PersistClassOf) is known.
    void LoadInstanceValues(TPersistValue_Object& aNode, TObject& aInstance, const TClassInfo& aClass,
                            const TPersistInstanceOptions& aInstanceOptions, bool aIncludeByDefault);
    void WriteNestedInstance(TPersistValue_Object& aParent, const std::string& aKey, TObject& aInstance,
                             const TPersistMember* aMember, const TPersistInstanceOptions& aParentOptions);
    // aNode is the value under aKey in aParent, already looked up.
    void ReadNestedInstance(TPersistValue_Object& aParent, const std::string& aKey, TPersistValue* aNode,
                            TObject& aInstance, const TPersistMember* aMember,
                            const TPersistInstanceOptions& aParentOptions);
    TPersistValuePtr FromSet(const void* aValue, const TPersistType& aType, bool aAsProperty);
    TPersistValuePtr FromArray(const void* aValue, const TPersistType& aType);
    TPersistValuePtr FromRecord(const void* aValue, const TPersistType& aType, const TPersistMember* aMember);
    bool TryToArray(const TPersistValue* aSource, const TPersistType& aType, void* aTarget);
    bool TryToRecord(const TPersistValue* aSource, const TPersistType& aType, const TPersistMember* aMember,
                     void* aTarget);
    bool ReadPlainMember(TPersistValue* aNode, TObject& aInstance, const TPersistMember& aMember);
    [[noreturn]] void RaiseConvert(const std::string& aMessage) const;

    // One step of the member path; the text is made only when the path is printed.
    struct TPathItem {
        std::string Text;                     // a name given as text
        const std::string* Member = nullptr;  // a member's declared name
        std::size_t Index = 0;
        bool IsIndex = false;
    };
    // What was found in the registries about registered classes (their interceptors, the classes
    // of stored type names) is kept for as long as no registration changes: by the thread while
    // the engine has no registrations of its own (what is found is then the same for every such
    // engine), else by the engine. CheckRegistryCaches answers the caches in use, emptied when
    // the global registries changed since they were filled. Interceptors of record types are kept
    // by the engine only, as a type may be described for a while only (classes are registered for
    // the life of the process).
    struct TPersistTextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view aText) const { return std::hash<std::string_view>{}(aText); }
    };
    // A number no caches had before; what was taken from caches stays valid while their number
    // is the same (every emptying gives them a new one).
    static std::uint64_t NewCachesEpoch();
    struct TRegistryCaches {
        std::uint64_t Generation = 0;
        std::uint64_t Epoch = NewCachesEpoch();
        TFlatCache<const TClassInfo*, TInstanceInterceptorClass, TPointerHash> Instances;
        // Looked up by the text of a node, without a copy of it.
        std::unordered_map<std::string, const TClassInfo*, TPersistTextHash, std::equal_to<>> TypeNames;
        void Clear() {
            Instances.Clear();
            TypeNames.clear();
            Epoch = NewCachesEpoch();
        }
    };
    TRegistryCaches& CheckRegistryCaches() const;
    // The record interceptor class of a member of aType (a type that lives as long as the
    // process): the member's own, else the type's as GetRecordInterceptorClass finds it, kept in
    // aClass while aEpoch is the number of the caches in use (any registration changes it).
    TRecordInterceptorClass RecordInterceptorClassOf(const TPersistType& aType, const TPersistMember* aMember,
                                                     std::uint64_t& aEpoch,
                                                     TRecordInterceptorClass& aClass) const {
        if (aMember && aMember->Index.Interceptor && aMember->Index.Interceptor->RecordInterceptorClass())
            return aMember->Index.Interceptor->RecordInterceptorClass();
        const std::uint64_t epoch = CheckRegistryCaches().Epoch;
        if (aEpoch != epoch) {
            aClass = GetRecordInterceptorClass(aType, nullptr);
            aEpoch = epoch;
        }
        return aClass;
    }
    // The record interceptor made by aClass for this engine, made once and kept with it.
    TRecordInterceptor& RecordInterceptorOf(TRecordInterceptorClass aClass);
    // The parent's instance options merged with the member's PersistInstance attributes.
    static TPersistInstanceOptions MemberInstanceOptions(const TPersistMember* aMember,
                                                         const TPersistInstanceOptions& aParentOptions) {
        if (!aMember || !aMember->Index.HasInstanceOptions) return aParentOptions;
        return GetPersistInstanceOptions(&aMember->Attributes, aParentOptions);
    }

    TOptions fOptions;
    TPersistValue_Pair_Comparer fPairComparer;
    // Before the root nodes: their parsed nodes live in it.
    std::unique_ptr<TPersistArena> fArena;
    std::vector<TPersistValuePtr> fOwnedItems;
    bool fNodesInArena = false;
    std::map<std::string, TRecordInterceptorClass> fRecordInterceptors;
    std::map<std::string, TInstanceInterceptorClass> fInstanceInterceptors;
    std::map<std::string, std::string> fTypeMap;
    std::map<const TObject*, int> fKnownObjects;
    std::vector<TPathItem> fCurrentPath;
    int fDepth = 0;
    mutable TRegistryCaches fRegistryCaches;
    mutable std::uint64_t fRecordInterceptorGeneration = 0;
    mutable TFlatCache<const TPersistType*, TRecordInterceptorClass, TPointerHash> fRecordInterceptorCache;
    std::vector<std::pair<TRecordInterceptorClass, std::unique_ptr<TRecordInterceptor>>>
        fRecordInterceptorObjects;
    // The persisted fields of a record type as TryToRecord reads them, with where each lies from
    // the start of the record; kept by the engine, as a record type may be described for a while
    // only.
    struct TRecordFieldStep {
        const TPersistMember* Field = nullptr;
        std::ptrdiff_t Offset = 0;
        bool IsDouble = false;
    };
    TFlatCache<const TPersistType*, std::vector<TRecordFieldStep>, TPointerHash> fRecordFieldSteps;
    // The stored type name found last and its class (the items of a list mostly name one class),
    // kept while the number of the caches it was found in is the same.
    std::string fLastTypeName;
    const TClassInfo* fLastTypeClass = nullptr;
    std::uint64_t fLastTypeEpoch = 0;
};

// The steps of the walk that push a path entry for every member and item, inline.
inline void TPersist::Path_Push(const TPersistMember& aMember) {
    fCurrentPath.emplace_back().Member = &aMember.Name;
}

inline void TPersist::Path_Push(std::size_t aIndex) {
    TPathItem& item = fCurrentPath.emplace_back();
    item.Index = aIndex;
    item.IsIndex = true;
}

inline void TPersist::Path_Pop() {
    if (!fCurrentPath.empty()) fCurrentPath.pop_back();
}

// Counts one level of nesting for the scope; refuses data nested too deep.
class TNestingGuard {
  public:
    explicit TNestingGuard(TPersist& aPersist);
    ~TNestingGuard() { --fPersist.fDepth; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

  private:
    TPersist& fPersist;
};

// Pushes a path entry for the scope.
class TPathEntry {
  public:
    template <class N>
    TPathEntry(TPersist& aPersist, const N& aName) : fPersist(aPersist) {
        fPersist.Path_Push(aName);
    }
    ~TPathEntry() { fPersist.Path_Pop(); }
    TPathEntry(const TPathEntry&) = delete;
    TPathEntry& operator=(const TPathEntry&) = delete;

  private:
    TPersist& fPersist;
};

// ---- value-tree conversions through the owning engine ----

template <class T>
TPersistValue* TPersistValue_Object::AddValue(const std::string& aKey, const T& aValue,
                                              const TPersistMember* aMember) {
    TPersistValuePtr node = ParentPersist()->FromValue(&aValue, TypeOf<T>(), aMember);
    if (!node) return nullptr;
    return Add_PersistValue(aKey, std::move(node));
}

template <class T>
TPersistValue* TPersistValue_Array::AddValue(const T& aValue, const TPersistMember* aMember) {
    TPersistValuePtr node = ParentPersist()->FromValue(&aValue, TypeOf<T>(), aMember);
    if (!node) return nullptr;
    return Add_PersistValue(std::move(node));
}

template <class T>
bool TPersistValue_Object::GetValue(const std::string& aKey, T& aValue) const {
    TPersistValue* node = GetValueByKey(aKey);
    aValue = T{};
    if (!node) return false;
    ParentPersist()->TryToValue(node, TypeOf<T>(), nullptr, &aValue);
    return true;
}

template <class T>
T TPersistValue_Object::GetValueOrDefault(const std::string& aKey, const T& aDefault) const {
    T v{};
    return GetValue(aKey, v) ? v : aDefault;
}

template <class T>
std::vector<T> TPersistValue_Object::GetAllValues(bool aSortByKey) const {
    std::vector<T> r;
    for (TPersistValue* node : GetAll_Value(aSortByKey)) {
        T v{};
        if (ParentPersist()->TryToValue(node, TypeOf<T>(), nullptr, &v)) r.push_back(std::move(v));
    }
    return r;
}

template <class T>
bool TPersistValue_Array::GetValue(int aIndex, T& aValue) const {
    aValue = T{};
    if (aIndex < 0 || aIndex >= Count()) return false;
    ParentPersist()->TryToValue(Get_Value(aIndex), TypeOf<T>(), nullptr, &aValue);
    return true;
}

template <class T>
T TPersistValue_Array::GetValueOrDefault(int aIndex, const T& aDefault) const {
    T v{};
    return GetValue(aIndex, v) ? v : aDefault;
}

}  // namespace pzw
