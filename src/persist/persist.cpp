/*
 * Writes values, records and objects as a tree of persist nodes, and keeps the interceptor and
 * type name registrations that steer this. Object_SaveToPersistObject starts at a root instance;
 * PrepareGenericWalk offers it to an interceptor and then to the list handlings, and if none takes
 * it, Persist_InstanceValues walks its members. Plain members go through the From methods, nested
 * objects through WriteNestedInstance, which repeats the same steps one level down. Depth and path
 * are state of the engine that the whole walk shares. Interceptor lookups are cached for one
 * generation of the global registry.
 */
#include "persist/persist.h"

#include <atomic>
#include <cmath>
#include <typeinfo>

#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"
#include "persist/persist_registry.h"
#include "persist/persist_text.h"
#include "persist/storage_utf8.h"

namespace pzw {

namespace {

// The text of a character code.
std::string CharText(std::uint32_t aCode) {
    std::string s;
    AppendUtf8(s, aCode);
    return s;
}

}  // namespace

TNestingGuard::TNestingGuard(TPersist& aPersist) : fPersist(aPersist) {
    // A constructor that throws gets no destructor call, so the count is taken back by hand before
    // the throw. The level equal to cMaxNestingDepth is still allowed.
    if (++fPersist.fDepth > TPersist::cMaxNestingDepth) {
        --fPersist.fDepth;
        throw ENestingTooDeep("xPersistence: Data nested deeper than " +
                              std::to_string(TPersist::cMaxNestingDepth) + " levels" + fPersist.Path_Print());
    }
}

TPersist::TPersist() {
    fOptions.Assign(&GlobalPersistOptions());
}

TPersist::~TPersist() = default;

TPersistValue_Object* TPersist::CreateRootObject() {
    auto node = MakeNode<TPersistValue_Object>();
    // Taken before the move, which leaves node null. The pointer is valid until ClearCache or the
    // end of this TPersist, as fOwnedItems owns the node.
    auto* raw = node.get();
    fOwnedItems.push_back(std::move(node));
    return raw;
}

TPersistValue_Array* TPersist::CreateRootArray() {
    auto node = MakeNode<TPersistValue_Array>();
    auto* raw = node.get();
    fOwnedItems.push_back(std::move(node));
    return raw;
}

void TPersist::ClearCache() {
    // Ends the life of the roots handed out by CreateRootObject and CreateRootArray, so no pointer
    // to one may be used afterwards. fArena is left as it is.
    fOwnedItems.clear();
}

TPersistArena& TPersist::Arena() {
    if (!fArena) fArena = std::make_unique<TPersistArena>();
    return *fArena;
}

std::string TPersist::GetConvertedName(std::string_view aName) const {
    return GetConvertedName(aName, fOptions.NameConversion);
}

std::string TPersist::GetConvertedName(std::string_view aName, TPersistNameConversion aNameConversion) {
    std::string r(aName);
    // Just the first character changes, and just an ASCII capital: CustomerName becomes
    // customerName, URLPath becomes uRLPath.
    if (aNameConversion == pncPascalCase_CamelCase && !r.empty() && r[0] >= 'A' && r[0] <= 'Z')
        r[0] = static_cast<char>(r[0] + ('a' - 'A'));
    return r;
}

// ---- leaf conversions ----

TPersistValuePtr TPersist::FromNull() {
    return MakeNode<TPersistValue_Null>();
}

TPersistValuePtr TPersist::FromBoolean(bool aValue) {
    auto node = MakeNode<TPersistValue_Boolean>();
    node->SetValue(aValue);
    return node;
}

TPersistValuePtr TPersist::FromString(const std::string& aValue) {
    auto node = MakeNode<TPersistValue_String>();
    node->SetValue(aValue);
    return node;
}

TPersistValuePtr TPersist::FromInt64(std::int64_t aValue) {
    auto node = MakeNode<TPersistValue_Number>();
    // The number node is given a double, so integers are exact up to 2^53; 9007199254740993 is
    // stored as 9007199254740992.
    node->SetValue(static_cast<double>(aValue));
    return node;
}

TPersistValuePtr TPersist::FromDouble(double aValue) {
    // JSON has no number for NaN or the infinities, so they are settled before a number node is
    // made: as text if the option asks for it, otherwise as null.
    if (std::isnan(aValue)) return fOptions.PersistNanAsString ? FromString("NaN") : FromNull();
    if (std::isinf(aValue)) {
        if (!fOptions.PersistInfinityAsString) return FromNull();
        return FromString(aValue > 0 ? "Infinity" : "-Infinity");
    }
    auto node = MakeNode<TPersistValue_Number>();
    node->SetValue(aValue);
    return node;
}

TPersistValuePtr TPersist::FromBytes(const std::vector<std::uint8_t>& aBytes) {
    auto node = std::make_unique<TPersistValue_Binary>(this);
    node->SetValue(aBytes);
    return node;
}

// ---- writing values ----

TPersistValuePtr TPersist::FromValue(const void* aValue, const TPersistType& aType,
                                     const TPersistMember* aMember) {
    switch (aType.Kind) {
        case TTypeKind::Integer: {
            if (aType.IsColor)
                return FromString(ColorToString(TColor{static_cast<std::int32_t>(aType.GetOrdinal(aValue))}));
            return FromInt64(aType.GetOrdinal(aValue));
        }
        case TTypeKind::Int64: {
            const std::int64_t v = aType.GetOrdinal(aValue);
            // GetOrdinal's result is held as a signed value. Cast back to unsigned, the largest
            // 64-bit value becomes about 1.8e19 instead of -1.
            if (aType.IsUnsigned64) {
                auto node = MakeNode<TPersistValue_Number>();
                node->SetValue(static_cast<double>(static_cast<std::uint64_t>(v)));
                return node;
            }
            return FromInt64(v);
        }
        case TTypeKind::Char:
            // The cast drops any sign extension, so a character with code 233 isn't taken for -23.
            return FromString(CharText(static_cast<std::uint8_t>(aType.GetOrdinal(aValue))));
        case TTypeKind::WideChar:
            return FromString(CharText(static_cast<std::uint16_t>(aType.GetOrdinal(aValue))));
        case TTypeKind::String:
            return FromString(*static_cast<const std::string*>(aValue));
        case TTypeKind::Enumeration: {
            const std::int64_t ord = aType.GetOrdinal(aValue);
            if (aType.IsBoolean) return FromBoolean(ord != 0);
            if (fOptions.PersistEnumAsString && ord >= 0 &&
                static_cast<std::size_t>(ord) < aType.EnumNames.size())
                return FromString(aType.EnumNames[static_cast<std::size_t>(ord)]);
            // A value outside the enumeration has no name; it keeps its ordinal.
            return FromInt64(ord);
        }
        case TTypeKind::Float: {
            const long double v = aType.GetFloat(aValue);
            // Dates and times are floating-point values marked by FloatSpecial; they are written
            // as text and don't reach FromDouble with its NaN and infinity rules.
            switch (aType.FloatSpecial) {
                case TFloatSpecial::Date:
                    return FromString(persist_text::String_FromDate(this, static_cast<double>(v)));
                case TFloatSpecial::Time:
                    return FromString(persist_text::String_FromTime(this, static_cast<double>(v)));
                case TFloatSpecial::DateTime:
                    return FromString(persist_text::String_FromDateTime(this, static_cast<double>(v)));
                case TFloatSpecial::None:
                    break;
            }
            return FromDouble(static_cast<double>(v));
        }
        case TTypeKind::Set:
            return FromSet(aValue, aType, false);
        case TTypeKind::StaticArray:
        case TTypeKind::DynamicArray:
            return FromArray(aValue, aType);
        case TTypeKind::Record:
            return FromRecord(aValue, aType, aMember);
        case TTypeKind::Class:
        case TTypeKind::Unsupported:
            break;
    }
    // Class instances aren't written as plain values; Persist_InstanceValues sends them to
    // WriteNestedInstance instead. Null tells the caller to leave the value out, whether or not
    // the diagnostic is on.
    if (fOptions.Diag_UnhandledFieldOrPropType) {
        const std::string name = aType.Kind == TTypeKind::Class ? aType.ClassInfo().Name() : aType.Name;
        Diag_UnhandledFieldOrPropType("TPersist.FromValue", name, aMember);
    }
    return nullptr;
}

TPersistValuePtr TPersist::FromValue_Property(TObject& aInstance, const TPersistMember& aProperty) {
    const TPersistType& type = *aProperty.Type;
    if (type.Kind == TTypeKind::Class || type.Kind == TTypeKind::Unsupported) {
        if (fOptions.Diag_UnhandledFieldOrPropType)
            Diag_UnhandledFieldOrPropType("TPersist.FromValue_Property", type.QualifiedName, &aProperty);
        return nullptr;
    }
    // The getter fills a temporary of the property's type, and that is then converted as a field's
    // value would be.
    TPersistTempValue value(type);
    aProperty.Getter(&aInstance, value.Get());
    // Goes straight to FromSet because a set property's text has no brackets, while FromValue asks
    // for them.
    if (type.Kind == TTypeKind::Set) return FromSet(value.Get(), type, true);
    return FromValue(value.Get(), type, &aProperty);
}

TPersistValuePtr TPersist::FromSet(const void* aValue, const TPersistType& aType, bool aAsProperty) {
    const auto bits = static_cast<std::uint64_t>(aType.GetOrdinal(aValue));
    std::vector<std::string> names;
    const auto& members = aType.ElementType->EnumNames;
    // The mask has 64 bits, and a shift by 64 or more would be undefined. With names A, B, C and
    // bits 5 the result is A and C; a set bit without a name is skipped.
    for (std::size_t i = 0; i < 64 && i < members.size(); ++i)
        if (bits & (std::uint64_t{1} << i)) names.push_back(members[i]);
    if (fOptions.PersistSetAsArray) {
        auto arr = MakeNode<TPersistValue_Array>();
        for (const auto& n : names) arr->Add_PersistValue(FromString(n));
        return arr;
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) text += ',';
        text += names[i];
    }
    // The same set is written as A,C for a property and as [A,C] for a field or an array element.
    if (aAsProperty) return FromString(text);
    return FromString("[" + text + "]");
}

TPersistValuePtr TPersist::FromArray(const void* aValue, const TPersistType& aType) {
    TNestingGuard depth(*this);
    auto arr = MakeNode<TPersistValue_Array>();
    void* data = const_cast<void*>(aValue);
    const std::size_t n = aType.ArraySize(data);
    arr->Reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        TPathEntry path(*this, i);
        // An element without a node gets no slot, so the result can hold fewer than n items, with
        // the later ones moved up.
        if (TPersistValuePtr node = FromValue(aType.ArrayElement(data, i), *aType.ElementType, nullptr))
            arr->Add_PersistValue(std::move(node));
    }
    return arr;
}

TPersistValuePtr TPersist::FromRecord(const void* aValue, const TPersistType& aType,
                                      const TPersistMember* aMember) {
    // An interceptor replaces the whole field walk below, so the NotPersisted marks aren't looked
    // at here for its records.
    if (TRecordInterceptorClass cls = GetRecordInterceptorClass(aType, aMember)) {
        auto interceptor = cls(this);
        return interceptor->FromRecord(aValue, aType, aMember);
    }
    TNestingGuard depth(*this);
    auto obj = MakeNode<TPersistValue_Object>();
    void* data = const_cast<void*>(aValue);
    for (const TPersistMember& f : aType.RecordFields) {
        if (f.Index.NotPersisted) continue;
        if (TPersistValuePtr node = FromValue(f.Address(data), *f.Type, &f)) {
            TPathEntry path(*this, f);
            obj->Add_PersistValue(MemberKey(f), std::move(node));
        }
    }
    return obj;
}

// ---- writing objects ----

void TPersist::Persist_TypeName(TPersistValue_Object& aNode, const TClassInfo& aClass) {
    aNode.Add_PersistValue(fOptions.NameTypeString, FromString(aClass.QualifiedName()));
}

std::span<const TPersistMember* const> TPersist::WalkedMembers(const TClassInfo& aClass,
                                                               TPersistInstanceData aData) {
    switch (aData) {
        case pidNone:
        case pidUnchanged:
            return {};
        case pidProperties:
            return aClass.AllProperties();
        // The class's own members come first in the lists that hold the ancestors' too.
        case pidDeclaredFields:
            // With two own and three inherited fields AllFields holds five, and first(2) gives the
            // class's own. The span refers to the lists of aClass without copying them.
            return std::span(aClass.AllFields()).first(aClass.DeclaredFields().size());
        case pidDeclaredProperties:
            return std::span(aClass.AllProperties()).first(aClass.DeclaredProperties().size());
        default:
            return aClass.AllFields();
    }
}

void TPersist::Persist_InstanceValues(TPersistValue_Object& aNode, TObject& aInstance,
                                      const TPersistInstanceOptions& aInstanceOptions,
                                      bool aIncludeByDefault) {
    const std::span<const TPersistMember* const> members =
        WalkedMembers(PersistClassOf(aInstance), aInstanceOptions.PersistInstanceData);
    // One more for the type name that an item of an object list gets after its values.
    aNode.Reserve(static_cast<std::size_t>(aNode.Count()) + members.size() + 1);
    for (const TPersistMember* member : members) {
        const TPersistMember& m = *member;
        // Tested before the mark, so NotPersisted wins when a member has both.
        if (m.Index.NotPersisted || !m.Readable()) continue;
        const bool marked = m.Index.Marked;
        // The calls from WriteNestedInstance and Object_SaveToPersistObject pass true; with false,
        // a member needs a mark to be written.
        if (!aIncludeByDefault && !marked) continue;
        const std::string& key = MemberKey(m);
        TPathEntry path(*this, m);
        if (m.Type->Kind != TTypeKind::Class) {
            TPersistValuePtr node = m.IsProperty ? FromValue_Property(aInstance, m)
                                                 : FromValue(m.Address(&aInstance), *m.Type, &m);
            // A missing node leaves the key out altogether, unlike a null object below, which is
            // written as an explicit null.
            if (node) aNode.Add_PersistValue(key, std::move(node));
            continue;
        }
        if (aInstanceOptions.PersistInstanceNested != pinIncludedNestedInstances && !marked) continue;
        TObject* nested = m.Type->GetObject(m.Address(&aInstance));
        if (!nested) {
            aNode.Add_PersistValue(key, FromNull());
            continue;
        }
        WriteNestedInstance(aNode, key, *nested, &m, aInstanceOptions);
    }
}

bool TPersist::OffersToListHandlings(const TClassInfo& aClass, const TPersistMember* aMember) {
    return aClass.GenericListKind() != TGenericListKind::None || aClass.ListAttribute() ||
           aClass.ObjectListAttribute() || (aMember && (aMember->Index.List || aMember->Index.ObjectList));
}

// Returns true when the caller has to walk the members itself, false when an interceptor or a list
// handling has done the work or there is nothing to walk. aName is null for a root. The
// interceptor comes first, so it takes list classes as well; of the two list handlings the second
// runs just when the first declines.
bool TPersist::PrepareGenericWalk(bool aLoading, TPersistValue_Object& aParent, const std::string* aName,
                                  TObject& aInstance, const TClassInfo& aClass, const TPersistMember* aMember,
                                  const TPersistInstanceOptions& aOptions) {
    if (TInstanceInterceptorClass ic = GetInstanceInterceptorClass(aClass, aMember)) {
        auto interceptor = ic(this);
        if (aLoading)
            interceptor->Load_InstanceValues(aParent, aName, aInstance, aMember, aOptions);
        else
            interceptor->Persist_InstanceValues(aParent, aName, aInstance, aMember, aOptions);
        return false;
    }
    // The list handlings take only an instance with a list attribute (of its member or class) or
    // of a generic list class.
    const bool taken =
        OffersToListHandlings(aClass, aMember) &&
        (aLoading
             ? persist_lists::HandleList_Load(*this, aParent, aName, aInstance, aMember, aOptions) ||
                   persist_lists::HandleObjectList_Load(*this, aParent, aName, aInstance, aMember, aOptions)
             : persist_lists::HandleList_Persist(*this, aParent, aName, aInstance, aMember, aOptions) ||
                   persist_lists::HandleObjectList_Persist(*this, aParent, aName, aInstance, aMember,
                                                           aOptions));
    // pidNone is tested after the interceptor and the lists, so those still run for it; it stops
    // just the member walk.
    if (taken || aOptions.PersistInstanceData == pidNone) return false;
    Diag_WarnIfList(aInstance, aName, aMember);
    Diag_WarnIfObjectList(aInstance, aName, aMember);
    // The loop guard counts nested instances, not roots.
    if (aName) Diag_InfiniteLoopCheckAndWarn(aInstance, aName, aMember);
    return true;
}

void TPersist::WriteNestedInstance(TPersistValue_Object& aParent, const std::string& aKey, TObject& aInstance,
                                   const TPersistMember* aMember,
                                   const TPersistInstanceOptions& aParentOptions) {
    // Taken before the interceptor and the list handlings run, so they count towards the depth
    // limit too.
    TNestingGuard depth(*this);
    const TPersistInstanceOptions options = MemberInstanceOptions(aMember, aParentOptions);
    if (!PrepareGenericWalk(false, aParent, &aKey, aInstance, PersistClassOf(aInstance), aMember, options))
        return;
    // Added after PrepareGenericWalk, so an instance handled elsewhere doesn't get an empty object
    // under the same key.
    TPersistValue_Object* node = aParent.Add_Object(aKey);
    // The type name comes from ClassType(), while members are looked up through PersistClassOf. It
    // is written ahead of the values, so it comes first in the node.
    if (options.PersistInstanceTypeName == pitAlwaysSaveType) Persist_TypeName(*node, aInstance.ClassType());
    Persist_InstanceValues(*node, aInstance, options, true);
}

void TPersist::Object_SaveToPersistObject(TObject& aSource, TPersistValue_Object* aTarget,
                                          const TPersistInstanceOptions& aInstanceOptions) {
    if (!aTarget) return;
    // The engine is the one the target belongs to, so its options, path and registrations apply.
    // ParentPersist() must not be null.
    TPersist& engine = *aTarget->ParentPersist();
    // Loop counts and path start afresh for each root; otherwise those of an earlier save would
    // carry over into this one.
    if (engine.fOptions.Diag_InfiniteLoop) engine.Diag_InfiniteLoopReset();
    engine.Path_Init(PersistClassOf(aSource).QualifiedName());
    // The null name marks a root, which keeps it out of the loop check. The values go straight
    // into aTarget, without a node in between.
    if (!engine.PrepareGenericWalk(false, *aTarget, nullptr, aSource, PersistClassOf(aSource), nullptr,
                                   aInstanceOptions))
        return;
    if (aInstanceOptions.PersistInstanceTypeName == pitAlwaysSaveType)
        engine.Persist_TypeName(*aTarget, aSource.ClassType());
    engine.Persist_InstanceValues(*aTarget, aSource, aInstanceOptions, true);
}

// ---- interceptor registries and type mapping ----

void TPersist::Register_RecordInterceptor(const TPersistType& aType, TRecordInterceptorClass aInterceptor) {
    // A null interceptor leaves an existing registration in place; Unregister_RecordInterceptor
    // removes one.
    if (aInterceptor) fRecordInterceptors[aType.QualifiedName] = aInterceptor;
    fRecordInterceptorCache.Clear();
    fRegistryCaches.Clear();
}
void TPersist::Unregister_RecordInterceptor(const TPersistType& aType) {
    fRecordInterceptors.erase(aType.QualifiedName);
    fRecordInterceptorCache.Clear();
    fRegistryCaches.Clear();
}
void TPersist::Register_InstanceInterceptor(const TClassInfo& aClass,
                                            TInstanceInterceptorClass aInterceptor) {
    if (aInterceptor) fInstanceInterceptors[aClass.QualifiedName()] = aInterceptor;
    fRegistryCaches.Clear();
}
void TPersist::Unregister_InstanceInterceptor(const TClassInfo& aClass) {
    fInstanceInterceptors.erase(aClass.QualifiedName());
    fRegistryCaches.Clear();
}
void TPersist::Register_TypeMapping(const std::string& aOld, const std::string& aNew) {
    // A name mapped to itself would change nothing, so it isn't stored.
    if (aOld.empty() || SameQualifiedClassName(aOld, aNew)) return;
    fTypeMap[aOld] = aNew;
    fRegistryCaches.Clear();
}
void TPersist::Unregister_TypeMapping(const std::string& aOld) {
    fTypeMap.erase(aOld);
    fRegistryCaches.Clear();
}
void TPersist::Register_Global_RecordInterceptor(const TPersistType& aType,
                                                 TRecordInterceptorClass aInterceptor) {
    // No cache is cleared from here; lookups notice a change by comparing
    // persist_registry::Generation() with the generation they cached under.
    persist_registry::AddRecordInterceptor(aType.QualifiedName, aInterceptor);
}
void TPersist::Unregister_Global_RecordInterceptor(const TPersistType& aType) {
    persist_registry::RemoveRecordInterceptor(aType.QualifiedName);
}
void TPersist::Register_Global_InstanceInterceptor(const TClassInfo& aClass,
                                                   TInstanceInterceptorClass aInterceptor) {
    persist_registry::AddInstanceInterceptor(aClass.QualifiedName(), aInterceptor);
}
void TPersist::Unregister_Global_InstanceInterceptor(const TClassInfo& aClass) {
    persist_registry::RemoveInstanceInterceptor(aClass.QualifiedName());
}
void TPersist::Register_Global_TypeMapping(const std::string& aOld, const std::string& aNew) {
    persist_registry::AddTypeMapping(aOld, aNew);
}
void TPersist::Unregister_Global_TypeMapping(const std::string& aOld) {
    persist_registry::RemoveTypeMapping(aOld);
}

namespace {

// Stored type names kept by a thread at most; past them the cache starts again.
constexpr std::size_t cMaxCachedTypeNames = 4096;

}  // namespace

std::uint64_t TPersist::NewCachesEpoch() {
    static std::atomic<std::uint64_t> sLast{0};
    // fetch_add returns the old count, so the first epoch is 1, not 0. Relaxed order still gives
    // concurrent callers different numbers; it orders no other memory.
    return sLast.fetch_add(1, std::memory_order_relaxed) + 1;
}

TPersist::TRegistryCaches& TPersist::CheckRegistryCaches() const {
    thread_local TRegistryCaches tThreadCaches;
    // Engines without registrations of their own depend on the global registry alone, so they
    // share one cache per thread, which needs no lock. One registration of any kind moves an
    // engine to its private cache, which keeps its answers away from the others.
    TRegistryCaches& caches = fRecordInterceptors.empty() && fInstanceInterceptors.empty() && fTypeMap.empty()
                                  ? tThreadCaches
                                  : fRegistryCaches;
    const std::uint64_t generation = persist_registry::Generation();
    // Entries belong to one generation of the global registry. A change made after this read is
    // picked up at the next check.
    if (generation != caches.Generation) {
        caches.Clear();
        caches.Generation = generation;
    }
    if (caches.TypeNames.size() > cMaxCachedTypeNames) caches.TypeNames.clear();
    return caches;
}

TRecordInterceptor& TPersist::RecordInterceptorOf(TRecordInterceptorClass aClass) {
    for (const auto& [cls, object] : fRecordInterceptorObjects)
        if (cls == aClass) return *object;
    std::unique_ptr<TRecordInterceptor> made = aClass(this);
    // The reference is to the heap object, so it stays good when the pointer moves into the list
    // and when the list grows.
    TRecordInterceptor& result = *made;
    fRecordInterceptorObjects.emplace_back(aClass, std::move(made));
    return result;
}

// The order of precedence is the member's attribute, the type's attribute, this engine's
// registration, then the global one. The member's choice isn't cached, since the cache is keyed by
// type alone and other members can have the same type.
TRecordInterceptorClass TPersist::GetRecordInterceptorClass(const TPersistType& aType,
                                                            const TPersistMember* aMember) const {
    if (aMember && aMember->Index.Interceptor && aMember->Index.Interceptor->RecordInterceptorClass())
        return aMember->Index.Interceptor->RecordInterceptorClass();
    const std::uint64_t generation = persist_registry::Generation();
    if (generation != fRecordInterceptorGeneration) {
        fRecordInterceptorCache.Clear();
        fRecordInterceptorGeneration = generation;
    }
    // A cached null is an answer too: it means the type has no interceptor, and it saves the
    // searches below.
    if (const TRecordInterceptorClass* cached = fRecordInterceptorCache.Find(&aType)) return *cached;
    TRecordInterceptorClass found = nullptr;
    if (const auto* a = GetAttribute<PersistInterceptorAttribute>(&aType.Attributes))
        found = a->RecordInterceptorClass();
    if (!found) {
        const auto it = fRecordInterceptors.find(aType.QualifiedName);
        found = it != fRecordInterceptors.end()
                    ? it->second
                    : persist_registry::FindRecordInterceptor(aType.QualifiedName);
    }
    fRecordInterceptorCache.Get(&aType).first = found;
    return found;
}

TInstanceInterceptorClass TPersist::GetInstanceInterceptorClass(const TClassInfo& aClass,
                                                                const TPersistMember* aMember) const {
    if (aMember && aMember->Index.Interceptor && aMember->Index.Interceptor->InstanceInterceptorClass())
        return aMember->Index.Interceptor->InstanceInterceptorClass();
    TRegistryCaches& caches = CheckRegistryCaches();
    if (const TInstanceInterceptorClass* cached = caches.Instances.Find(&aClass)) return *cached;
    TInstanceInterceptorClass found = nullptr;
    if (const auto* a = GetAttribute<PersistInterceptorAttribute>(&aClass.Attributes()))
        found = a->InstanceInterceptorClass();
    // Bounded by the depth of the class chain.
    for (const TClassInfo* c = &aClass; c && !found; c = c->Parent()) {
        // At each class the engine's entry comes before the global one, but a nearer class beats a
        // farther one: a global entry for a class wins over an engine entry for its parent.
        const auto it = fInstanceInterceptors.find(c->QualifiedName());
        found = it != fInstanceInterceptors.end()
                    ? it->second
                    : persist_registry::FindInstanceInterceptor(c->QualifiedName());
    }
    caches.Instances.Get(&aClass).first = found;
    return found;
}

std::string TPersist::GetMappedTypeName(const std::string& aQualifiedName) const {
    const auto it = fTypeMap.find(aQualifiedName);
    // An engine mapping is used as it stands: with A mapped to B and B to C, A gives B. A name
    // without a mapping comes back unchanged.
    if (it != fTypeMap.end()) return it->second;
    std::string global = persist_registry::FindTypeMapping(aQualifiedName);
    return global.empty() ? aQualifiedName : global;
}

}  // namespace pzw
