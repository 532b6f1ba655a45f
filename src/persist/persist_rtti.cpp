/*
 * Builds the descriptions of the basic types and of the root class, and does the untemplated part
 * of describing other classes. Descriptions are function-local statics made on first request, so
 * one can refer to another whatever the initialisation order of the source files. A class passes
 * through FinishClassInfo, which joins its members with the inherited ones and checks their keys,
 * then enters the registry, and KeepClassInfo takes ownership. Afterwards a description is reached
 * by stored name through the registry or from an instance through PersistClassOf.
 */
#include "persist/persist_rtti.h"

#include <charconv>
#include <mutex>
#include <set>

#include "persist/persist.h"
#include "persist/persist_exceptions.h"
#include "persist/persist_registry.h"

namespace pzw {

namespace {

// The static belongs to the instantiation, not to the arguments: the first call for a T fixes its
// names and special kind, so each T needs its own C++ type and a single set of arguments.
template <class T>
const TPersistType& FloatType(const char* aName, const char* aQualifiedName, TFloatSpecial aSpecial) {
    static const TPersistType t = persist_detail::MakeFloatType<T>(aName, aQualifiedName, aSpecial);
    return t;
}

// Changes A to Z only and ignores the locale, so the bytes of multi-byte UTF-8 characters stay as
// they are.
std::string AsciiLower(std::string_view aText) {
    std::string lower(aText);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return lower;
}

}  // namespace

TEnumNameIndex::TEnumNameIndex(const std::vector<std::string>& aNames) {
    // emplace keeps an existing entry, so for the names "Red", "red" the key "red" stays at
    // ordinal 0. The second loop then finds 0 for index 1 and clears the flag.
    for (std::size_t i = 0; i < aNames.size(); ++i)
        fOrdinals.emplace(AsciiLower(aNames[i]), static_cast<std::int64_t>(i));
    for (std::size_t i = 0; i < aNames.size() && fNamesFindThemselves; ++i) {
        const std::string& name = aNames[i];
        std::int64_t ordinal = 0;
        // from_chars stops at the first character that is not part of a number. "12" is consumed
        // to its end and clears the flag, while "12a" stops at the letter and passes. Find needs
        // the map complete, hence the separate loop.
        fNamesFindThemselves = !name.empty() &&
                               std::from_chars(name.data(), name.data() + name.size(), ordinal).ptr !=
                                   name.data() + name.size() &&
                               Find(name) == static_cast<std::int64_t>(i);
    }
}

std::int64_t TEnumNameIndex::Find(std::string_view aName) const {
    const auto it = fOrdinals.find(AsciiLower(aName));
    return it == fOrdinals.end() ? -1 : it->second;
}

// Works without a lock: several threads may build an index at once, but one is published and the
// others are freed by their unique_ptr. The names must not change after the first call, since a
// published index is not rebuilt.
const TEnumNameIndex& TEnumIndexSlot::Get(const std::vector<std::string>& aNames) const {
    if (const TEnumNameIndex* index = fIndex.load(std::memory_order_acquire)) return *index;
    auto made = std::make_unique<const TEnumNameIndex>(aNames);
    const TEnumNameIndex* expected = nullptr;
    // The strong form is needed: it fails only if another index is already there, which it puts
    // into expected. A spurious failure of the weak form would leave expected null for the
    // dereference below.
    if (fIndex.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return *made.release();
    return *expected;  // another thread was first
}

const TPersistType& TPersistTypeOf<std::uint64_t>::Get() {
    static const TPersistType t = [] {
        auto r = persist_detail::MakeOrdinalType<std::uint64_t>(TTypeKind::Int64, "UInt64", "System.UInt64");
        // Ordinals travel as signed 64-bit values, so 18446744073709551615 arrives as -1. This
        // flag tells the reader of the ordinal to take it as unsigned.
        r.IsUnsigned64 = true;
        return r;
    }();
    return t;
}

const TPersistType& TPersistTypeOf<bool>::Get() {
    static const TPersistType t = [] {
        auto r = persist_detail::MakeOrdinalType<bool>(TTypeKind::Enumeration, "Boolean", "System.Boolean");
        r.SetOrdinal = [](void* p, std::int64_t v) { *static_cast<bool*>(p) = v != 0; };
        r.IsBoolean = true;
        // The position is the ordinal: false is 0, true is 1.
        r.EnumNames = {"False", "True"};
        return r;
    }();
    return t;
}

const TPersistType& TPersistTypeOf<float>::Get() {
    return FloatType<float>("Single", "System.Single", TFloatSpecial::None);
}
const TPersistType& TPersistTypeOf<double>::Get() {
    return FloatType<double>("Double", "System.Double", TFloatSpecial::None);
}
const TPersistType& TPersistTypeOf<long double>::Get() {
    return FloatType<long double>("Extended", "System.Extended", TFloatSpecial::None);
}
// TDate, TTime and TDateTime are not floating-point types themselves, so MakeFloatType reads and
// writes their Value member, with the same range check as for plain floats.
const TPersistType& TPersistTypeOf<TDate>::Get() {
    return FloatType<TDate>("TDate", "System.TDate", TFloatSpecial::Date);
}
const TPersistType& TPersistTypeOf<TTime>::Get() {
    return FloatType<TTime>("TTime", "System.TTime", TFloatSpecial::Time);
}
const TPersistType& TPersistTypeOf<TDateTime>::Get() {
    return FloatType<TDateTime>("TDateTime", "System.TDateTime", TFloatSpecial::DateTime);
}

const TPersistType& TPersistTypeOf<std::string>::Get() {
    static const TPersistType t = [] {
        TPersistType r;
        r.Kind = TTypeKind::String;
        r.Name = "string";
        r.QualifiedName = "System.string";
        persist_detail::FillStorageOps<std::string>(r);
        return r;
    }();
    return t;
}

const TPersistType& TPersistTypeOf<TColor>::Get() {
    static const TPersistType t = [] {
        TPersistType r;
        r.Kind = TTypeKind::Integer;
        r.Name = "TColor";
        r.QualifiedName = "System.UITypes.TColor";
        r.IsColor = true;
        persist_detail::FillStorageOps<TColor>(r);
        r.GetOrdinal = [](const void* p) {
            return static_cast<std::int64_t>(static_cast<const TColor*>(p)->Value);
        };
        r.SetOrdinal = [](void* p, std::int64_t v) {
            // Going through uint32_t keeps the low 32 bits, so a colour given unsigned and one
            // given signed store the same value: 4278190096 (hex FF000010) becomes -16777200.
            static_cast<TColor*>(p)->Value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        };
        return r;
    }();
    return t;
}

const TPersistType& TPersistTypeOf<TGUID>::Get() {
    static const TPersistType t = [] {
        TPersistType r;
        r.Kind = TTypeKind::Record;
        r.Name = "TGUID";
        r.QualifiedName = "System.TGUID";
        persist_detail::FillStorageOps<TGUID>(r);
        auto field = [&r](const char* aName, const TPersistType& aType, void* (*aAddress)(void*)) {
            TPersistMember m;
            m.Name = aName;
            m.Type = &aType;
            m.Address = aAddress;
            // Must follow the assignment of Name, from which the stored keys are derived, and come
            // before the member is moved away.
            m.IndexAttributes();
            r.RecordFields.push_back(std::move(m));
        };
        field("D1", TypeOf<std::uint32_t>(), [](void* p) -> void* { return &static_cast<TGUID*>(p)->D1; });
        field("D2", TypeOf<std::uint16_t>(), [](void* p) -> void* { return &static_cast<TGUID*>(p)->D2; });
        field("D3", TypeOf<std::uint16_t>(), [](void* p) -> void* { return &static_cast<TGUID*>(p)->D3; });
        // Described as a static array whose name works out as "array[0..7] of Byte".
        field("D4", TypeOf<std::array<std::uint8_t, 8>>(),
              [](void* p) -> void* { return &static_cast<TGUID*>(p)->D4; });
        return r;
    }();
    return t;
}

// Starts from an empty index, so a repeated call leaves nothing behind from earlier attributes.
// Call it again if Name or Attributes change, because the index does not follow them.
void TPersistMember::IndexAttributes() {
    Index = TPersistMemberIndex{};
    const Persist* persist = GetAttribute<pzw::Persist>(&Attributes);
    // A Persist attribute without a name still marks the member, but the key then comes from the
    // declared name. A given name is exempt from conversion: Persist("width") on FWidth makes both
    // keys "width".
    const bool verbatim = persist && !persist->Name().empty();
    Index.Key = verbatim ? persist->Name() : Name;
    Index.CamelKey = verbatim ? Index.Key : TPersist::GetConvertedName(Name, pncPascalCase_CamelCase);
    Index.Marked = persist != nullptr;
    Index.NotPersisted = HasAttribute<DoNotPersist>(&Attributes);
    Index.NotValidated = HasAttribute<DoNotValidate>(&Attributes);
    Index.HasInstanceOptions = HasAttribute<PersistInstance>(&Attributes);
    Index.Interceptor = GetAttribute<PersistInterceptorAttribute>(&Attributes);
    Index.List = GetAttribute<PersistList>(&Attributes);
    Index.ObjectList = GetAttribute<PersistObjectList>(&Attributes);
}

// The root is described by hand because TClassBuilder::Build requires a parent that differs from
// the class. It is finished before it is registered, so that a thread finding it in the registry
// sees it complete.
const TClassInfo& TObject::StaticClass() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        auto* i = new TClassInfo();  // lives for the whole process
        i->fName = "TObject";
        i->fQualifiedName = "System.TObject";
        i->fCppType = typeid(TObject);
        i->fFactory = []() -> std::unique_ptr<TObject> { return std::make_unique<TObject>(); };
        persist_detail::FinishClassInfo(*i, i->fType, i->fAllFields, i->fAllProperties);
        RegisterPersistClass(*i);
        return *i;
    }();
    return info;
}

// An override of ClassType is inherited, so a class derived from TBox without its own description
// would answer with that of TBox. Comparing the dynamic C++ type with the described one exposes
// this, and the call throws instead of treating the object as a TBox.
const TClassInfo& PersistClassOf(const TObject& aInstance) {
    const TClassInfo& info = aInstance.ClassType();
    if (info.CppType() != std::type_index(typeid(aInstance)))
        throw EPersistRegistration(
            std::string("Class without its own persistence description, derived from ") +
            info.QualifiedName());
    return info;
}

// A class counts as inheriting from itself. Descriptions are compared by address, which relies on
// there being one object per class.
bool TClassInfo::InheritsFrom(const TClassInfo& aAncestor) const {
    // Bounded by the depth of the class chain, which is finite and acyclic by construction.
    for (const TClassInfo* c = this; c; c = c->fParent)
        if (c == &aAncestor) return true;
    return false;
}

void RegisterPersistClass(const TClassInfo& aClass) {
    persist_registry::AddClass(aClass);
}

const TClassInfo* FindPersistClass(std::string_view aQualifiedName) {
    return persist_registry::FindClass(aQualifiedName);
}

// Derives the keys by the same rule as TPersistMember::IndexAttributes; the two must change
// together, or a clash could go unnoticed here. Members marked DoNotPersist take no key and cannot
// clash.
void CheckPersistMemberKeys(const std::string& aOwnerName,
                            const std::vector<const TPersistMember*>& aMembers) {
    // Two sets, because names that differ as declared may meet after conversion: "Width" and a
    // verbatim "width" clash only in the second set if the conversion turns the first into
    // "width".
    std::set<std::string> keys, camelKeys;
    for (const TPersistMember* m : aMembers) {
        if (HasAttribute<DoNotPersist>(&m->Attributes)) continue;
        const Persist* p = GetAttribute<Persist>(&m->Attributes);
        const bool verbatim = p && !p->Name().empty();
        const std::string key = verbatim ? p->Name() : m->Name;
        // The keys must differ under either name conversion of the engine.
        const std::string camel = verbatim ? key : TPersist::GetConvertedName(key, pncPascalCase_CamelCase);
        if (!keys.insert(key).second || !camelKeys.insert(camel).second)
            throw EPersistRegistration("Two persisted members of " + aOwnerName + " share the key " + key);
    }
}

namespace persist_detail {

// Call it once, after the last member has been added: the collected pointers lead into the
// declared vectors, and a later push_back could move the members away from under them.
void FinishClassInfo(TClassInfo& aInfo, TPersistType& aType, std::vector<const TPersistMember*>& aAllFields,
                     std::vector<const TPersistMember*>& aAllProperties) {
    aType.Kind = TTypeKind::Class;
    aType.Name = aInfo.Name();
    aType.QualifiedName = aInfo.QualifiedName();
    aType.Attributes = aInfo.Attributes();
    for (const auto& f : aInfo.DeclaredFields()) aAllFields.push_back(&f);
    for (const auto& p : aInfo.DeclaredProperties()) aAllProperties.push_back(&p);
    // The parent's lists already contain its own ancestors, so one level is enough: for C derived
    // from B derived from A the order becomes C, B, A. This needs the parent finished first, which
    // Build ensures by calling Parent::StaticClass at its start.
    if (const TClassInfo* parent = aInfo.Parent()) {
        aAllFields.insert(aAllFields.end(), parent->AllFields().begin(), parent->AllFields().end());
        aAllProperties.insert(aAllProperties.end(), parent->AllProperties().begin(),
                              parent->AllProperties().end());
    }
    // Fields and properties are checked apart, so a field and a property may share a key.
    CheckPersistMemberKeys(aInfo.QualifiedName(), aAllFields);
    CheckPersistMemberKeys(aInfo.QualifiedName(), aAllProperties);
}

// Growth of the vector moves the unique_ptrs but not the descriptions, so references handed out
// earlier stay valid. The mutex is needed because different classes can be described on different
// threads at once.
const TClassInfo& KeepClassInfo(std::unique_ptr<TClassInfo> aInfo) {
    static std::mutex lock;
    static std::vector<std::unique_ptr<TClassInfo>> infos;
    std::lock_guard guard(lock);
    infos.push_back(std::move(aInfo));
    return *infos.back();
}

// Runs while the class is still being described. That works because the mapping stores names only
// and does not look the new one up. If two classes claim the same former name, the later call
// wins.
void RegisterFormerName(const std::string& aOldQualifiedName, const std::string& aNewQualifiedName) {
    persist_registry::AddTypeMapping(aOldQualifiedName, aNewQualifiedName);
}

}  // namespace persist_detail

}  // namespace pzw
