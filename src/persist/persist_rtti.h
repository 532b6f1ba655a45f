#pragma once
// The type descriptions the persistence engine walks (C++ has no run-time field information).
//
// Every persisted class derives from TObject and registers one TClassInfo: its stored qualified
// name, its parent, its fields (and properties) in order with key attributes and type, and a
// factory. Records (structs), enumerations and sets describe themselves through
// PersistTypeOf(T*), found by argument-dependent lookup. Descriptions are built once (at
// start-up, thread-safe) and only read afterwards. See docs/architecture.md.
//
//   // header
//   class TBox : public TObject {
//     PZW_PERSIST_CLASS(TBox)
//   public:
//     double FWidth = 0;
//     std::unique_ptr<TLid> FLid;
//   };
//   // source file
//   PZW_PERSIST_REGISTER(TBox, TObject, "Geo.TBox") {
//     PZW_FIELD(FWidth, Persist("width"));
//     PZW_FIELD(FLid);
//   }

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "persist/persist_attributes.h"
#include "persist/persist_types.h"

namespace pzw {

class TClassInfo;
class TObject;

enum class TTypeKind : std::uint8_t {
    Integer,       // ordinal integers up to 32 bits (and TColor)
    Int64,         // 64-bit integers
    Char,          // one-byte character
    WideChar,      // UTF-16 code unit
    String,        // std::string (UTF-8)
    Enumeration,   // enumerations and bool
    Float,         // float, double, long double, TDate, TTime, TDateTime
    Set,           // sets of enumeration members (bits)
    StaticArray,   // std::array
    DynamicArray,  // std::vector
    Record,        // registered structs
    Class,         // std::unique_ptr to a registered class
    Unsupported    // raw pointers and other kinds without a persisted form
};

enum class TFloatSpecial : std::uint8_t { None, Date, Time, DateTime };

struct TPersistMember;

// The ordinals of an enumeration's member names, found ignoring ASCII case (the first member of a
// name wins).
class TEnumNameIndex {
  public:
    explicit TEnumNameIndex(const std::vector<std::string>& aNames);
    // The ordinal, or -1.
    std::int64_t Find(std::string_view aName) const;
    // Whether every name is found as its own ordinal (no name alike but for case comes before it)
    // and none could be taken for an ordinal written as text: a name then reads as its ordinal.
    bool NamesFindThemselves() const { return fNamesFindThemselves; }

  private:
    std::unordered_map<std::string, std::int64_t> fOrdinals;
    bool fNamesFindThemselves = true;
};

// A type's name index, made from its names on first use (by any thread); a copy of the type
// starts without one.
class TEnumIndexSlot {
  public:
    TEnumIndexSlot() = default;
    TEnumIndexSlot(const TEnumIndexSlot&) {}
    TEnumIndexSlot& operator=(const TEnumIndexSlot&) {
        delete fIndex.exchange(nullptr);
        return *this;
    }
    ~TEnumIndexSlot() { delete fIndex.load(); }
    const TEnumNameIndex& Get(const std::vector<std::string>& aNames) const;

  private:
    mutable std::atomic<const TEnumNameIndex*> fIndex{nullptr};
};

// The run-time description of one C++ type. Storage of the type is reached through the
// function pointers, which know the real C++ type.
struct TPersistType {
    TTypeKind Kind = TTypeKind::Unsupported;
    std::string Name;           // declared name ("Integer", "TColor", "TBox")
    std::string QualifiedName;  // unit, point, name ("System.Integer")
    TAttributeList Attributes;  // attributes of the type itself

    void* (*New)() = nullptr;  // a value-initialised instance of the type
    void (*Delete)(void*) = nullptr;
    // The same in storage the caller holds (Size bytes aligned to Align); null where the type
    // is only made by New.
    void* (*NewAt)(void* aStorage) = nullptr;
    void (*Destroy)(void*) = nullptr;  // ends what NewAt began, the storage kept
    std::size_t Size = 0;
    std::size_t Align = 0;
    void (*MoveAssign)(void* aTarget, void* aSource) = nullptr;

    // Integer, Int64, Char, WideChar, Enumeration (ordinal), Set (member bits).
    std::int64_t (*GetOrdinal)(const void*) = nullptr;
    void (*SetOrdinal)(void*, std::int64_t) = nullptr;
    bool IsBoolean = false;
    bool IsColor = false;
    bool IsUnsigned64 = false;
    std::vector<std::string> EnumNames;         // Enumeration: member names by ordinal
    TEnumIndexSlot EnumIndex;                   // Enumeration: the names' index, made on first use
    const TPersistType* ElementType = nullptr;  // Set: the enumeration; arrays: the element

    // Float.
    TFloatSpecial FloatSpecial = TFloatSpecial::None;
    long double (*GetFloat)(const void*) = nullptr;
    // Stores the value; false for a finite value beyond the type's range (it would become
    // infinite), which leaves the member as it was.
    bool (*SetFloat)(void*, long double) = nullptr;

    // Arrays.
    std::size_t StaticCount = 0;
    std::size_t (*ArraySize)(const void*) = nullptr;
    void (*ArrayResize)(void*, std::size_t) = nullptr;  // dynamic arrays only
    void* (*ArrayElement)(void*, std::size_t) = nullptr;

    // Record: fields in declaration order.
    std::vector<TPersistMember> RecordFields;

    // Class: the declared class and the object held by a std::unique_ptr.
    const TClassInfo& (*ClassInfo)() = nullptr;
    TObject* (*GetObject)(const void*) = nullptr;
    // Takes the object over and answers it as now held; null (the object freed) when it does
    // not fit the declared class, the member then unchanged.
    TObject* (*SetObject)(void*, std::unique_ptr<TObject>) = nullptr;
};

// A value-initialised value of a described type, freed at the end of its scope. A small value
// lives inside this object, a larger one (or one that only New makes) on the heap.
class TPersistTempValue {
  public:
    static constexpr std::size_t cInlineSize = 64;
    explicit TPersistTempValue(const TPersistType& aType)
        : fType(aType),
          fInline(aType.NewAt && aType.Size <= cInlineSize && aType.Align <= alignof(std::max_align_t)),
          fData(fInline ? aType.NewAt(fStorage) : aType.New()) {}
    ~TPersistTempValue() {
        if (fInline)
            fType.Destroy(fData);
        else
            fType.Delete(fData);
    }
    TPersistTempValue(const TPersistTempValue&) = delete;
    TPersistTempValue& operator=(const TPersistTempValue&) = delete;
    void* Get() const { return fData; }
    bool IsInline() const { return fInline; }

  private:
    const TPersistType& fType;
    bool fInline;
    alignas(std::max_align_t) unsigned char fStorage[cInlineSize];
    void* fData;
};

// What the engine asks of a member's attributes on every walk, looked up once when the member is
// described (TPersistMember::IndexAttributes).
struct TPersistMemberIndex {
    std::string Key;                  // the stored key: a Persist attribute's name, else the declared name
    std::string CamelKey;             // the same under the camel-case name conversion
    bool NotPersisted = false;        // DoNotPersist
    bool Marked = false;              // Persist
    bool NotValidated = false;        // DoNotValidate
    bool HasInstanceOptions = false;  // PersistInstance
    const PersistInterceptorAttribute* Interceptor = nullptr;
    const PersistList* List = nullptr;
    const PersistObjectList* ObjectList = nullptr;
};

// A field or property of a class, or a field of a record.
struct TPersistMember {
    std::string Name;  // declared name ("FWidth")
    const TPersistType* Type = nullptr;
    TAttributeList Attributes;
    bool IsProperty = false;
    // Fields: the address of the field inside its owner (class instance or record).
    std::function<void*(void* aOwner)> Address;
    // Properties: copy the value into aValue (storage of Type) / assign it from aValue.
    std::function<void(void* aOwner, void* aValue)> Getter;
    std::function<void(void* aOwner, void* aValue)> Setter;
    TPersistMemberIndex Index;
    bool Readable() const { return !IsProperty || static_cast<bool>(Getter); }
    bool Writable() const { return !IsProperty || static_cast<bool>(Setter); }
    // Fills Index from Name and Attributes; the builders call it once the member is complete.
    void IndexAttributes();
};

// Root of every persisted class.
class TObject {
  public:
    virtual ~TObject() = default;
    static const TClassInfo& StaticClass();
    virtual const TClassInfo& ClassType() const { return StaticClass(); }
};

// Generic list classes (TList<T>, TObjectList<T>) describe how their items are reached.
enum class TGenericListKind : std::uint8_t { None, List, ObjectList };

struct TListAccess {
    const TPersistType* ItemType = nullptr;      // lists of values
    const TClassInfo& (*ItemClass)() = nullptr;  // lists of objects
    std::size_t (*Count)(const TObject*) = nullptr;
    void (*Clear)(TObject*) = nullptr;
    // Lists of values.
    const void* (*ItemAt)(const TObject*, std::size_t) = nullptr;
    void (*Resize)(TObject*, std::size_t) = nullptr;
    void* (*ItemAddress)(TObject*, std::size_t) = nullptr;
    // Lists of objects (items may be null).
    TObject* (*ObjectAt)(const TObject*, std::size_t) = nullptr;
    void (*SetObjects)(TObject*, std::vector<std::unique_ptr<TObject>>&&) = nullptr;
};

class TClassInfo {
  public:
    using TFactory = std::function<std::unique_ptr<TObject>()>;

    const std::string& Name() const { return fName; }
    const std::string& QualifiedName() const { return fQualifiedName; }
    const TClassInfo* Parent() const { return fParent; }
    const TAttributeList& Attributes() const { return fAttributes; }
    const TPersistType& Type() const { return fType; }
    std::type_index CppType() const { return fCppType; }

    // Own members in declaration order, and all members: own first, then each ancestor's.
    const std::vector<TPersistMember>& DeclaredFields() const { return fFields; }
    const std::vector<TPersistMember>& DeclaredProperties() const { return fProperties; }
    const std::vector<const TPersistMember*>& AllFields() const { return fAllFields; }
    const std::vector<const TPersistMember*>& AllProperties() const { return fAllProperties; }

    bool InheritsFrom(const TClassInfo& aAncestor) const;
    // A new instance, or null when the class has no parameterless construction.
    std::unique_ptr<TObject> CreateInstance() const { return fFactory ? fFactory() : nullptr; }
    bool HasFactory() const { return static_cast<bool>(fFactory); }
    // Set when the factory reproduces an ancestor's parameterless constructor although a nearer
    // class declares constructors with parameters: (class of the constructor used, nearest class).
    const std::string& InheritedConstructorFrom() const { return fInheritedConstructorFrom; }
    const std::string& NearestConstructorClass() const { return fNearestConstructorClass; }

    // Generic list classes and every class derived from one.
    TGenericListKind GenericListKind() const { return fGenericListKind; }
    const TListAccess* ListAccess() const { return fListAccess; }
    // The class's own list attributes, looked up once when it is described.
    const PersistList* ListAttribute() const { return fListAttribute; }
    const PersistObjectList* ObjectListAttribute() const { return fObjectListAttribute; }

  private:
    template <class C>
    friend class TClassBuilder;
    friend const TClassInfo& TObject::StaticClass();
    TClassInfo() : fCppType(typeid(void)) {}

    std::string fName;
    std::string fQualifiedName;
    const TClassInfo* fParent = nullptr;
    TAttributeList fAttributes;
    TPersistType fType;
    std::type_index fCppType;
    std::vector<TPersistMember> fFields;
    std::vector<TPersistMember> fProperties;
    std::vector<const TPersistMember*> fAllFields;
    std::vector<const TPersistMember*> fAllProperties;
    TFactory fFactory;
    std::string fInheritedConstructorFrom;
    std::string fNearestConstructorClass;
    TGenericListKind fGenericListKind = TGenericListKind::None;
    const TListAccess* fListAccess = nullptr;
    const PersistList* fListAttribute = nullptr;
    const PersistObjectList* fObjectListAttribute = nullptr;
};

// The instance's class description; refuses an instance whose class lacks its own
// PZW_PERSIST_CLASS (it would otherwise pass for its parent).
const TClassInfo& PersistClassOf(const TObject& aInstance);

// ---- registries (filled at start-up, read under a shared lock) ----

// Adds the class to the name registry (duplicates of one qualified name are refused).
void RegisterPersistClass(const TClassInfo& aClass);
// The registered class with exactly this qualified name, or null.
const TClassInfo* FindPersistClass(std::string_view aQualifiedName);

// Refuses two persisted members of one class (own or inherited) or record with the same key.
void CheckPersistMemberKeys(const std::string& aOwnerName,
                            const std::vector<const TPersistMember*>& aMembers);

// ---- TypeOf<T>: the description of a C++ type ----

template <class T, class Enable = void>
struct TPersistTypeOf {
    // Records, enumerations and sets describe themselves with PersistTypeOf(T*) (ADL).
    static const TPersistType& Get() { return PersistTypeOf(static_cast<T*>(nullptr)); }
};

template <class T>
const TPersistType& TypeOf() {
    return TPersistTypeOf<std::remove_cv_t<T>>::Get();
}

namespace persist_detail {

template <class T>
void FillStorageOps(TPersistType& t) {
    t.New = []() -> void* { return new T{}; };
    t.Delete = [](void* p) { delete static_cast<T*>(p); };
    t.NewAt = [](void* aStorage) -> void* { return ::new (aStorage) T{}; };
    t.Destroy = [](void* p) { std::destroy_at(static_cast<T*>(p)); };
    t.Size = sizeof(T);
    t.Align = alignof(T);
    t.MoveAssign = [](void* d, void* s) { *static_cast<T*>(d) = std::move(*static_cast<T*>(s)); };
}

template <class T>
TPersistType MakeOrdinalType(TTypeKind aKind, const char* aName, const char* aQualifiedName) {
    TPersistType t;
    t.Kind = aKind;
    t.Name = aName;
    t.QualifiedName = aQualifiedName;
    FillStorageOps<T>(t);
    t.GetOrdinal = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
    t.SetOrdinal = [](void* p, std::int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    return t;
}

// aValue as a T (float, double or long double) in aTarget: a value beyond T's largest is no T, but
// one that rounds to it (as the 15 digits of text written of the largest float do) is the largest.
template <class T>
bool StoreFloat(T& aTarget, long double aValue) {
    if constexpr (!std::is_same_v<T, long double>) {
        const T top = std::numeric_limits<T>::max();
        const long double largest = top;
        // Halfway between the largest and the next power of two, where rounding turns to infinity.
        const long double halfway =
            largest + (largest - static_cast<long double>(std::nextafter(top, T{0}))) / 2;
        if (std::isfinite(aValue) && std::fabs(aValue) > largest) {
            if (std::fabs(aValue) >= halfway) return false;
            aValue = aValue < 0 ? -largest : largest;
        }
    }
    aTarget = static_cast<T>(aValue);
    return true;
}

template <class T>
TPersistType MakeFloatType(const char* aName, const char* aQualifiedName, TFloatSpecial aSpecial) {
    TPersistType t;
    t.Kind = TTypeKind::Float;
    t.Name = aName;
    t.QualifiedName = aQualifiedName;
    t.FloatSpecial = aSpecial;
    FillStorageOps<T>(t);
    if constexpr (std::is_floating_point_v<T>) {
        t.GetFloat = [](const void* p) { return static_cast<long double>(*static_cast<const T*>(p)); };
        t.SetFloat = [](void* p, long double v) { return StoreFloat(*static_cast<T*>(p), v); };
    } else {
        t.GetFloat = [](const void* p) { return static_cast<long double>(static_cast<const T*>(p)->Value); };
        t.SetFloat = [](void* p, long double v) { return StoreFloat(static_cast<T*>(p)->Value, v); };
    }
    return t;
}

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

template <class T>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {};

}  // namespace persist_detail

#define PZW_PERSIST_ORDINAL_TYPE(CppType, Kind, Name)                                 \
    template <>                                                                       \
    struct TPersistTypeOf<CppType> {                                                  \
        static const TPersistType& Get() {                                            \
            static const TPersistType t =                                             \
                persist_detail::MakeOrdinalType<CppType>(Kind, Name, "System." Name); \
            return t;                                                                 \
        }                                                                             \
    };
PZW_PERSIST_ORDINAL_TYPE(std::int8_t, TTypeKind::Integer, "ShortInt")
PZW_PERSIST_ORDINAL_TYPE(std::uint8_t, TTypeKind::Integer, "Byte")
PZW_PERSIST_ORDINAL_TYPE(std::int16_t, TTypeKind::Integer, "SmallInt")
PZW_PERSIST_ORDINAL_TYPE(std::uint16_t, TTypeKind::Integer, "Word")
PZW_PERSIST_ORDINAL_TYPE(std::int32_t, TTypeKind::Integer, "Integer")
PZW_PERSIST_ORDINAL_TYPE(std::uint32_t, TTypeKind::Integer, "Cardinal")
PZW_PERSIST_ORDINAL_TYPE(std::int64_t, TTypeKind::Int64, "Int64")
PZW_PERSIST_ORDINAL_TYPE(char, TTypeKind::Char, "AnsiChar")
PZW_PERSIST_ORDINAL_TYPE(char16_t, TTypeKind::WideChar, "Char")
#undef PZW_PERSIST_ORDINAL_TYPE

template <>
struct TPersistTypeOf<std::uint64_t> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<bool> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<float> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<double> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<long double> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<TDate> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<TTime> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<TDateTime> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<std::string> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<TColor> {
    static const TPersistType& Get();
};
template <>
struct TPersistTypeOf<TGUID> {
    static const TPersistType& Get();
};

// Raw pointers have no persisted form (back references are marked DoNotPersist).
template <class T>
struct TPersistTypeOf<T*> {
    static const TPersistType& Get() {
        static const TPersistType t = [] {
            TPersistType r;
            r.Kind = TTypeKind::Unsupported;
            r.Name = "Pointer";
            r.QualifiedName = "System.Pointer";
            persist_detail::FillStorageOps<T*>(r);
            return r;
        }();
        return t;
    }
};

template <class T, std::size_t N>
struct TPersistTypeOf<std::array<T, N>> {
    static const TPersistType& Get() {
        static const TPersistType t = [] {
            using A = std::array<T, N>;
            TPersistType r;
            r.Kind = TTypeKind::StaticArray;
            r.ElementType = &TypeOf<T>();
            r.Name = "array[0.." + std::to_string(N == 0 ? 0 : N - 1) + "] of " + r.ElementType->Name;
            r.QualifiedName = r.Name;
            r.StaticCount = N;
            persist_detail::FillStorageOps<A>(r);
            r.ArraySize = [](const void*) { return N; };
            r.ArrayElement = [](void* p, std::size_t i) -> void* { return &(*static_cast<A*>(p))[i]; };
            return r;
        }();
        return t;
    }
};

template <class T>
struct TPersistTypeOf<std::vector<T>, std::enable_if_t<!std::is_same_v<T, bool>>> {
    static const TPersistType& Get() {
        static const TPersistType t = [] {
            using V = std::vector<T>;
            TPersistType r;
            r.Kind = TTypeKind::DynamicArray;
            r.ElementType = &TypeOf<T>();
            r.Name = "TArray<" + r.ElementType->QualifiedName + ">";
            r.QualifiedName = "System." + r.Name;
            persist_detail::FillStorageOps<V>(r);
            r.ArraySize = [](const void* p) { return static_cast<const V*>(p)->size(); };
            r.ArrayResize = [](void* p, std::size_t n) { static_cast<V*>(p)->resize(n); };
            r.ArrayElement = [](void* p, std::size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
            return r;
        }();
        return t;
    }
};

template <class E>
struct TPersistTypeOf<TSet<E>> {
    static const TPersistType& Get() {
        static const TPersistType t = [] {
            TPersistType r;
            r.Kind = TTypeKind::Set;
            r.ElementType = &TypeOf<E>();
            r.Name = "set of " + r.ElementType->Name;
            r.QualifiedName = r.Name;
            persist_detail::FillStorageOps<TSet<E>>(r);
            r.GetOrdinal = [](const void* p) {
                return static_cast<std::int64_t>(static_cast<const TSet<E>*>(p)->Bits());
            };
            r.SetOrdinal = [](void* p, std::int64_t v) {
                static_cast<TSet<E>*>(p)->SetBits(static_cast<std::uint64_t>(v));
            };
            return r;
        }();
        return t;
    }
};

template <class C>
struct TPersistTypeOf<std::unique_ptr<C>> {
    static_assert(std::is_base_of_v<TObject, C>, "object members hold classes derived from TObject");
    static const TPersistType& Get() {
        static const TPersistType t = [] {
            using P = std::unique_ptr<C>;
            TPersistType r;
            r.Kind = TTypeKind::Class;
            persist_detail::FillStorageOps<P>(r);
            r.ClassInfo = []() -> const TClassInfo& { return C::StaticClass(); };
            r.GetObject = [](const void* p) -> TObject* { return static_cast<const P*>(p)->get(); };
            r.SetObject = [](void* p, std::unique_ptr<TObject> o) -> TObject* {
                if (o && !dynamic_cast<C*>(o.get())) return nullptr;
                P& held = *static_cast<P*>(p);
                held.reset(static_cast<C*>(o.release()));
                return held.get();
            };
            return r;
        }();
        // The names come from the class, which may not be described yet while t is built.
        return t;
    }
};

// Describes an enumeration with member names by ordinal (used by PZW_PERSIST_ENUM).
template <class E>
TPersistType MakeEnumType(std::string aQualifiedName, std::vector<std::string> aNames) {
    static_assert(std::is_enum_v<E>);
    TPersistType t = persist_detail::MakeOrdinalType<E>(TTypeKind::Enumeration, "", "");
    t.QualifiedName = std::move(aQualifiedName);
    const auto dot = t.QualifiedName.rfind('.');
    t.Name = dot == std::string::npos ? t.QualifiedName : t.QualifiedName.substr(dot + 1);
    t.EnumNames = std::move(aNames);
    return t;
}

// Describes a set held in any C++ type S through its member bits.
template <class S>
TPersistType MakeSetType(std::string aQualifiedName, const TPersistType& aElementType,
                         std::int64_t (*aGetBits)(const void*), void (*aSetBits)(void*, std::int64_t)) {
    TPersistType t;
    t.Kind = TTypeKind::Set;
    t.QualifiedName = std::move(aQualifiedName);
    const auto dot = t.QualifiedName.rfind('.');
    t.Name = dot == std::string::npos ? t.QualifiedName : t.QualifiedName.substr(dot + 1);
    t.ElementType = &aElementType;
    persist_detail::FillStorageOps<S>(t);
    t.GetOrdinal = aGetBits;
    t.SetOrdinal = aSetBits;
    return t;
}

// ---- describing records ----

template <class R>
class TRecordBuilder {
  public:
    explicit TRecordBuilder(TPersistType& aType) : fType(aType) {}
    template <class T, class... A>
    TRecordBuilder& Field(std::string aName, T R::*aField, const A&... aAttributes) {
        TPersistMember m;
        m.Name = std::move(aName);
        m.Type = &TypeOf<T>();
        m.Attributes = MakeAttributes(aAttributes...);
        m.Address = [aField](void* aOwner) -> void* { return &(static_cast<R*>(aOwner)->*aField); };
        m.IndexAttributes();
        fType.RecordFields.push_back(std::move(m));
        return *this;
    }
    template <class... A>
    TRecordBuilder& Attributes(const A&... aAttributes) {
        fType.Attributes = MakeAttributes(aAttributes...);
        return *this;
    }

  private:
    TPersistType& fType;
};

template <class R>
TPersistType BuildRecordType(std::string aQualifiedName, void (*aDescribe)(TRecordBuilder<R>&)) {
    TPersistType t;
    t.Kind = TTypeKind::Record;
    t.QualifiedName = std::move(aQualifiedName);
    const auto dot = t.QualifiedName.rfind('.');
    t.Name = dot == std::string::npos ? t.QualifiedName : t.QualifiedName.substr(dot + 1);
    persist_detail::FillStorageOps<R>(t);
    TRecordBuilder<R> b(t);
    aDescribe(b);
    std::vector<const TPersistMember*> members;
    for (const auto& m : t.RecordFields) members.push_back(&m);
    CheckPersistMemberKeys(t.QualifiedName, members);
    return t;
}

// ---- describing classes ----

namespace persist_detail {
const TClassInfo& KeepClassInfo(std::unique_ptr<TClassInfo> aInfo);
}  // namespace persist_detail

template <class C>
class TClassBuilder {
  public:
    explicit TClassBuilder(TClassInfo& aInfo) : fInfo(aInfo) {}

    template <class T, class Owner, class... A>
    TClassBuilder& Field(std::string aName, T Owner::*aField, const A&... aAttributes) {
        static_assert(std::is_base_of_v<Owner, C>, "the field belongs to another class");
        TPersistMember m;
        m.Name = std::move(aName);
        m.Type = &TypeOf<T>();
        m.Attributes = MakeAttributes(aAttributes...);
        m.Address = [aField](void* aOwner) -> void* {
            return &(static_cast<C*>(static_cast<TObject*>(aOwner))->*aField);
        };
        m.IndexAttributes();
        fInfo.fFields.push_back(std::move(m));
        return *this;
    }

    // A property read through aGetter and written through aSetter.
    template <class T, class... A>
    TClassBuilder& Property(std::string aName, T (C::*aGetter)() const, void (C::*aSetter)(T),
                            const A&... aAttributes) {
        using V = std::remove_cvref_t<T>;
        static_assert(!persist_detail::IsUniquePtr<V>::value, "object members are fields");
        TPersistMember m;
        m.Name = std::move(aName);
        m.Type = &TypeOf<V>();
        m.Attributes = MakeAttributes(aAttributes...);
        m.IsProperty = true;
        m.Getter = [aGetter](void* o, void* v) {
            *static_cast<V*>(v) = (static_cast<C*>(static_cast<TObject*>(o))->*aGetter)();
        };
        if (aSetter)
            m.Setter = [aSetter](void* o, void* v) {
                (static_cast<C*>(static_cast<TObject*>(o))->*aSetter)(std::move(*static_cast<V*>(v)));
            };
        m.IndexAttributes();
        fInfo.fProperties.push_back(std::move(m));
        return *this;
    }

    // A property without a setter.
    template <class T, class... A>
    TClassBuilder& ReadOnlyProperty(std::string aName, T (C::*aGetter)() const, const A&... aAttributes) {
        return Property(std::move(aName), aGetter, static_cast<void (C::*)(T)>(nullptr), aAttributes...);
    }

    template <class... A>
    TClassBuilder& Attributes(const A&... aAttributes) {
        fInfo.fAttributes = MakeAttributes(aAttributes...);
        return *this;
    }

    // Replaces the default factory (new C()); null: the class cannot be created by the reader.
    TClassBuilder& Factory(TClassInfo::TFactory aFactory) {
        fInfo.fFactory = std::move(aFactory);
        return *this;
    }

    // The factory reproduces the parameterless constructor of aUsedFrom although aNearest declares
    // constructors with parameters (reported with the constructor-chain diagnostic).
    TClassBuilder& InheritedConstructor(std::string aUsedFrom, std::string aNearest) {
        fInfo.fInheritedConstructorFrom = std::move(aUsedFrom);
        fInfo.fNearestConstructorClass = std::move(aNearest);
        return *this;
    }

    // Stored names the class was known by; files carrying them create this class.
    TClassBuilder& FormerName(const std::string& aOldQualifiedName);

    TClassBuilder& GenericList(TGenericListKind aKind, const TListAccess* aAccess) {
        fInfo.fGenericListKind = aKind;
        fInfo.fListAccess = aAccess;
        return *this;
    }

    template <class Parent>
    static const TClassInfo& Build(std::string aQualifiedName, void (*aDescribe)(TClassBuilder<C>&),
                                   bool aRegister = true) {
        static_assert(std::is_base_of_v<Parent, C> && !std::is_same_v<Parent, C>,
                      "Parent must be a base of the class");
        static_assert(std::is_base_of_v<TObject, C>, "persisted classes derive from TObject");
        std::unique_ptr<TClassInfo> info(new TClassInfo());
        info->fParent = &Parent::StaticClass();
        info->fQualifiedName = std::move(aQualifiedName);
        const auto dot = info->fQualifiedName.rfind('.');
        info->fName = dot == std::string::npos ? info->fQualifiedName : info->fQualifiedName.substr(dot + 1);
        info->fCppType = typeid(C);
        info->fGenericListKind = info->fParent->GenericListKind();
        info->fListAccess = info->fParent->ListAccess();
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            info->fFactory = []() -> std::unique_ptr<TObject> { return std::make_unique<C>(); };
        TClassBuilder<C> b(*info);
        if (aDescribe) aDescribe(b);
        Finish(*info);
        if (aRegister) RegisterPersistClass(*info);
        return persist_detail::KeepClassInfo(std::move(info));
    }

  private:
    static void Finish(TClassInfo& aInfo);
    TClassInfo& fInfo;
};

namespace persist_detail {
void FinishClassInfo(TClassInfo& aInfo, TPersistType& aType, std::vector<const TPersistMember*>& aAllFields,
                     std::vector<const TPersistMember*>& aAllProperties);
void RegisterFormerName(const std::string& aOldQualifiedName, const std::string& aNewQualifiedName);
// Keeps a class description for the rest of the process.
const TClassInfo& KeepClassInfo(std::unique_ptr<TClassInfo> aInfo);
}  // namespace persist_detail

template <class C>
void TClassBuilder<C>::Finish(TClassInfo& aInfo) {
    persist_detail::FinishClassInfo(aInfo, aInfo.fType, aInfo.fAllFields, aInfo.fAllProperties);
    aInfo.fListAttribute = GetAttribute<PersistList>(&aInfo.fAttributes);
    aInfo.fObjectListAttribute = GetAttribute<PersistObjectList>(&aInfo.fAttributes);
}

template <class C>
TClassBuilder<C>& TClassBuilder<C>::FormerName(const std::string& aOldQualifiedName) {
    persist_detail::RegisterFormerName(aOldQualifiedName, fInfo.fQualifiedName);
    return *this;
}

// The class or record a builder describes.
template <class B>
struct TPersistBuilderOwner;
template <class C>
struct TPersistBuilderOwner<TClassBuilder<C>> {
    using Type = C;
};
template <class R>
struct TPersistBuilderOwner<TRecordBuilder<R>> {
    using Type = R;
};

// A field stored under the name of its member, in the block of PZW_PERSIST_REGISTER
// (PZW_FIELD(FName, attributes...)) or of PZW_PERSIST_RECORD (PZW_RECORD_FIELD(x)). A field
// stored under another name is described with c.Field("Name", &TFoo::FMember, ...).
#define PZW_FIELD(Member, ...)                                                                          \
    c.Field(#Member,                                                                                    \
            &::pzw::TPersistBuilderOwner<std::remove_cvref_t<decltype(c)>>::Type::Member __VA_OPT__(, ) \
                __VA_ARGS__)
#define PZW_RECORD_FIELD(Member, ...)                                                                   \
    r.Field(#Member,                                                                                    \
            &::pzw::TPersistBuilderOwner<std::remove_cvref_t<decltype(r)>>::Type::Member __VA_OPT__(, ) \
                __VA_ARGS__)

// In the class body: the class's own description and its dynamic class.
#define PZW_PERSIST_CLASS(Cls)                            \
  public:                                                 \
    static const ::pzw::TClassInfo& StaticClass();        \
    const ::pzw::TClassInfo& ClassType() const override { \
        return StaticClass();                             \
    }                                                     \
                                                          \
  private:

// In one source file (next to the class's other methods): the description of Cls, derived
// from Parent, stored as QualifiedName. The block that follows fills the builder `c`.
#define PZW_PERSIST_REGISTER(Cls, Parent, QualifiedName)                                              \
    static void PzwPersistDescribe_##Cls(::pzw::TClassBuilder<Cls>& c);                               \
    const ::pzw::TClassInfo& Cls::StaticClass() {                                                     \
        static const ::pzw::TClassInfo& info =                                                        \
            ::pzw::TClassBuilder<Cls>::Build<Parent>(QualifiedName, &PzwPersistDescribe_##Cls);       \
        return info;                                                                                  \
    }                                                                                                 \
    [[maybe_unused]] static const ::pzw::TClassInfo& pzwPersistRegistered_##Cls = Cls::StaticClass(); \
    static void PzwPersistDescribe_##Cls([[maybe_unused]] ::pzw::TClassBuilder<Cls>& c)

// Next to a record, enumeration or set type in its header.
#define PZW_PERSIST_DECLARE_TYPE(T) const ::pzw::TPersistType& PersistTypeOf(T*)

// In one source file, in the namespace of the record: its fields, filled into the builder `r`.
#define PZW_PERSIST_RECORD(R, QualifiedName)                                   \
    static void PzwPersistDescribe_##R(::pzw::TRecordBuilder<R>& r);           \
    const ::pzw::TPersistType& PersistTypeOf(R*) {                             \
        static const ::pzw::TPersistType t =                                   \
            ::pzw::BuildRecordType<R>(QualifiedName, &PzwPersistDescribe_##R); \
        return t;                                                              \
    }                                                                          \
    static void PzwPersistDescribe_##R([[maybe_unused]] ::pzw::TRecordBuilder<R>& r)

// In one source file, in the namespace of the enumeration: its member names by ordinal.
#define PZW_PERSIST_ENUM(E, QualifiedName, ...)                                                    \
    const ::pzw::TPersistType& PersistTypeOf(E*) {                                                 \
        static const ::pzw::TPersistType t = ::pzw::MakeEnumType<E>(QualifiedName, {__VA_ARGS__}); \
        return t;                                                                                  \
    }

}  // namespace pzw
