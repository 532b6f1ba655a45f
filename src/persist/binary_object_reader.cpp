#include "persist/binary_object_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "persist/persist_lists.h"
#include "persist/read_plan.h"

namespace pzw {

using read_plans::FindSelfFindingName;
using read_plans::TReadKind;
using read_plans::TReadStep;
using read_plans::TruncToInt64;

namespace {

// Leaves the reader where the bytes or the classes take a way it does not follow.
struct TOtherWay {};

[[noreturn]] void OtherWay() {
    throw TOtherWay{};
}

std::span<const std::uint8_t> BodyOf(std::span<const std::uint8_t> aBytes) {
    return aBytes.size() < cBinaryHeaderPlain.size() ? std::span<const std::uint8_t>{} : aBytes.subspan(4);
}

// Whether the options leave every check of the load walk silent (then the walk reads what this
// reader reads and reports nothing).
bool QuietOptions(const TPersistOptions& aOptions) {
    return !aOptions.Diag_NumberConvertError && !aOptions.Diag_DateTimeConvertError &&
           !aOptions.Diag_EnumConvertError && !aOptions.Diag_UnhandledFieldOrPropType &&
           !aOptions.Diag_TypeNotFound && !aOptions.Diag_ListTypeError && !aOptions.Diag_InfiniteLoop &&
           !aOptions.Diag_NoDefaultConstructor && !aOptions.Diag_SuspiciousConstructorChain &&
           !aOptions.Diag_NoInterfaceInterceptor && !aOptions.Validation_AllFieldsOrPropsRequired &&
           !aOptions.Validation_NoUnusedData;
}

// How a record stored in the form of its interceptor's read shape is read: per pair its stored
// key, and a number, a name or a record of numbers at the pair's place in the shape's storage.
struct TShapePair {
    enum class TKind : std::uint8_t { Double, Enumeration, Numbers };
    std::string Key;
    TKind Kind = TKind::Double;
    const TPersistType* Type = nullptr;
    std::size_t Offset = 0;
    // Enumeration: the ordinal of the name read last, tried first.
    std::size_t EnumHint = 0;
    // Numbers: the key of each persisted field (all doubles) and its place in the record.
    std::vector<std::pair<std::string, std::size_t>> Fields;
    // Numbers: the record type's interceptor as last found (there must be none).
    std::uint64_t RecordEpoch = 0;
    TRecordInterceptorClass RecordClass = nullptr;
};
struct TShapePlan {
    const TRecordPairsShape* Shape = nullptr;
    TPersistNameConversion Conversion = pncNone;
    bool Usable = false;
    std::vector<TShapePair> Pairs;
};

constexpr std::size_t cShapeStorageBytes = 64;

// The plan of a shape under a name conversion, made once per thread (shapes live as long as the
// process).
TShapePlan& ShapePlanOf(const TRecordPairsShape& aShape, TPersistNameConversion aConversion) {
    thread_local std::vector<std::unique_ptr<TShapePlan>> plans;
    for (const auto& plan : plans)
        if (plan->Shape == &aShape && plan->Conversion == aConversion) return *plan;
    auto plan = std::make_unique<TShapePlan>();
    plan->Shape = &aShape;
    plan->Conversion = aConversion;
    plan->Usable = aShape.Write && aShape.StorageSize <= cShapeStorageBytes;
    for (const TRecordPairsShape::TPair& pair : aShape.Pairs) {
        TShapePair step;
        step.Key = TPersist::GetConvertedName(pair.Name, aConversion);
        step.Type = pair.Type;
        step.Offset = pair.Offset;
        const TPersistType& type = *pair.Type;
        if (&type == &TypeOf<double>()) {
            step.Kind = TShapePair::TKind::Double;
        } else if (type.Kind == TTypeKind::Enumeration && !type.IsBoolean &&
                   type.EnumIndex.Get(type.EnumNames).NamesFindThemselves()) {
            step.Kind = TShapePair::TKind::Enumeration;
        } else if (type.Kind == TTypeKind::Record && type.NewAt && type.Size <= cShapeStorageBytes &&
                   type.Align <= alignof(std::max_align_t)) {
            step.Kind = TShapePair::TKind::Numbers;
            // The places of the fields, found on a record made for it.
            alignas(std::max_align_t) unsigned char storage[cShapeStorageBytes];
            auto* record = static_cast<unsigned char*>(type.NewAt(storage));
            for (const TPersistMember& f : type.RecordFields) {
                if (f.Index.NotPersisted) continue;
                if (f.Type != &TypeOf<double>()) plan->Usable = false;
                step.Fields.emplace_back(
                    aConversion == pncPascalCase_CamelCase ? f.Index.CamelKey : f.Index.Key,
                    static_cast<std::size_t>(static_cast<unsigned char*>(f.Address(record)) - record));
            }
            type.Destroy(record);
        } else {
            plan->Usable = false;
        }
        plan->Pairs.push_back(std::move(step));
    }
    plans.push_back(std::move(plan));
    return *plans.back();
}

}  // namespace

TBinaryObjectReader::TBinaryObjectReader(TPersist& aPersist, std::span<const std::uint8_t> aBytes)
    : fPersist(aPersist), fNodes(BodyOf(aBytes)) {
    const std::span<const std::uint8_t> body = BodyOf(aBytes);
    if (body.empty()) return;
    if (std::equal(cBinaryHeaderCompressed.begin(), cBinaryHeaderCompressed.end(), aBytes.begin())) return;
    if (body.front() != btObject || !QuietOptions(aPersist.Options())) return;
    fBody = body.data() + 1;
    fUsable = true;
}

// ---- pieces of the body, read and checked by the tree reader's own pieces ----

inline std::string_view TBinaryObjectReader::ReadText(const std::uint8_t*& aAt) const {
    const std::span<const std::uint8_t> bytes = fNodes.ReadCounted(aAt);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void TBinaryObjectReader::SkipValue(std::uint8_t aTag, const std::uint8_t*& aAt, int aDepth) const {
    switch (aTag) {
        case btObject: {
            if (aDepth + 1 > TBinaryReader::cMaxDepth) OtherWay();
            const std::int32_t count = fNodes.ReadInt32(aAt);
            for (std::int32_t i = 0; i < count; ++i) {
                ReadText(aAt);
                SkipValue(fNodes.ReadByte(aAt), aAt, aDepth + 1);
            }
            return;
        }
        case btArray: {
            if (aDepth + 1 > TBinaryReader::cMaxDepth) OtherWay();
            const std::int32_t count = fNodes.ReadInt32(aAt);
            for (std::int32_t i = 0; i < count; ++i) SkipValue(fNodes.ReadByte(aAt), aAt, aDepth + 1);
            return;
        }
        case btString:
        case btBinary:
            ReadText(aAt);
            return;
        case btNumber:
            fNodes.ReadNumber(aAt);
            return;
        case btFalse:
        case btTrue:
        case btNull:
            return;
        default:
            OtherWay();
    }
}

TPersistValuePtr TBinaryObjectReader::ValueNode(std::uint8_t aTag, const std::uint8_t*& aAt, int aDepth) {
    TPersistValuePtr node;
    if (!fNodes.ReadValueAt(aTag, aAt, node, fPersist, aDepth)) OtherWay();
    return node;
}

TBinaryObjectReader::TPairs TBinaryObjectReader::OpenObject(const std::uint8_t*& aAt, int aDepth) const {
    if (aDepth > TBinaryReader::cMaxDepth) OtherWay();
    TPairs pairs;
    pairs.Left = fNodes.ReadInt32(aAt);
    if (pairs.Left < 0) OtherWay();
    pairs.At = aAt;
    pairs.Depth = aDepth;
    return pairs;
}

void TBinaryObjectReader::CloseObject(const TPairs& aPairs, const std::uint8_t*& aAt) const {
    if (aPairs.Left != 0) OtherWay();
    aAt = aPairs.At;
}

// ---- the walk ----

TPersistValuePtr TBinaryObjectReader::RootValue(std::string_view aKey) {
    if (!fUsable) return nullptr;
    try {
        const std::uint8_t* at = fBody;
        TPairs pairs = OpenObject(at, 1);
        for (; pairs.Left > 0; --pairs.Left) {
            const std::string_view key = ReadText(pairs.At);
            const std::uint8_t tag = fNodes.ReadByte(pairs.At);
            if (key == aKey) return ValueNode(tag, pairs.At, pairs.Depth);
            SkipValue(tag, pairs.At, pairs.Depth);
        }
    } catch (const TOtherWay&) {
    } catch (const EPersistReadError&) {
    }
    return nullptr;
}

bool TBinaryObjectReader::LoadRootValues(TObject& aTarget, const TPersistInstanceOptions& aOptions,
                                         const TMakeNested& aMakeNested) {
    if (!fUsable) return false;
    fMakeNested = aMakeNested;
    // The failures the general way reports as unreadable bytes or a failed conversion are left
    // to it as well: it reads the bytes again and answers as it does.
    try {
        const TClassInfo& cls = PersistClassOf(aTarget);
        fPersist.Path_Init(cls.QualifiedName());
        const std::uint8_t* at = fBody;
        TPairs pairs = OpenObject(at, 1);
        LoadValues(pairs, aTarget, cls, aOptions, true);
        CloseObject(pairs, at);
        return true;
    } catch (const TOtherWay&) {
    } catch (const EPersistenceError&) {
    } catch (const EConvertError&) {
    } catch (const EPersistReadError&) {
    }
    return false;
}

void TBinaryObjectReader::LoadValues(TPairs& aPairs, TObject& aInstance, const TClassInfo& aClass,
                                     const TPersistInstanceOptions& aOptions, bool aIncludeByDefault) {
    const TPersistInstanceData data = aOptions.PersistInstanceData;
    if (data == pidNone || data == pidUnchanged) return;
    char* origin = reinterpret_cast<char*>(static_cast<void*>(&aInstance));
    std::vector<TReadStep>& plan = fPersist.ReadSteps(aClass, data, aInstance);
    const std::uint8_t* at = aPairs.At;
    for (TReadStep& step : plan) {
        if (!aIncludeByDefault && !step.Marked) continue;
        // A nested instance left out by the options is not looked for (nor written).
        if (step.Kind == TReadKind::Class && aOptions.PersistInstanceNested != pinIncludedNestedInstances &&
            !step.Marked)
            continue;
        const TPersistMember& m = *step.Member;
        // The next pair is the member's.
        if (aPairs.Left <= 0) OtherWay();
        --aPairs.Left;
        if (!SamePersistKey(ReadText(at), *step.Key)) OtherWay();
        const std::uint8_t tag = fNodes.ReadByte(at);
        if (step.Kind == TReadKind::Class) {
            TPathEntry path(fPersist, m);
            void* slot = m.Address(&aInstance);
            TObject* nested = m.Type->GetObject(slot);
            // No object stored and no instance: the walk reads nothing.
            if (tag == btNull && !nested) continue;
            if (tag != btObject) OtherWay();
            if (!nested) {
                if (TPersist::MemberInstanceOptions(&m, aOptions).PersistInstanceCreate == picCreateIfNil)
                    OtherWay();
                if (fMakeNested) fMakeNested(aInstance, m);
                nested = m.Type->GetObject(slot);
                if (!nested) OtherWay();
            }
            ReadNested(at, aPairs.Depth + 1, *nested, &m, aOptions);
            continue;
        }
        void* field = origin + step.Offset;
        // The direct forms, as the walk takes them from their nodes.
        switch (step.Kind) {
            case TReadKind::Double:
                if (tag != btNumber) break;
                *static_cast<double*>(field) = fNodes.ReadNumber(at);
                continue;
            case TReadKind::Int32: {
                if (tag != btNumber) break;
                const std::uint8_t* number = at;
                std::int64_t v;
                if (!TruncToInt64(fNodes.ReadNumber(number), v)) break;
                at = number;
                m.Type->SetOrdinal(field, v);
                continue;
            }
            case TReadKind::Bool:
                if (tag != btTrue && tag != btFalse) break;
                m.Type->SetOrdinal(field, tag == btTrue ? 1 : 0);
                continue;
            case TReadKind::Enumeration: {
                if (tag != btString) break;
                const std::uint8_t* text = at;
                // A name found is well-formed: the tree's node would hold the same text.
                const std::int64_t ord = FindSelfFindingName(*m.Type, ReadText(text), step.EnumHint);
                if (ord < 0) break;
                at = text;
                m.Type->SetOrdinal(field, ord);
                continue;
            }
            case TReadKind::Record:
            case TReadKind::Plain:
            case TReadKind::Class:
                break;
        }
        // A record its interceptor reads from a shape of pairs, taken where they lie when the
        // stored record has that form.
        if (step.Kind == TReadKind::Record && tag == btObject)
            if (const TRecordInterceptorClass interceptor =
                    fPersist.RecordInterceptorClassOf(*m.Type, &m, step.RecordEpoch, step.RecordClass))
                if (const TRecordPairsShape* shape =
                        fPersist.RecordInterceptorOf(interceptor).ReadShape(*m.Type, &m))
                    if (ReadShaped(*shape, at, aPairs.Depth, field)) continue;
        // Any other value: its node, converted as the walk converts it.
        const TPersistValuePtr node = ValueNode(tag, at, aPairs.Depth);
        fPersist.ConvertMember(step, node.get(), aInstance, aClass, field);
    }
    aPairs.At = at;
}

bool TBinaryObjectReader::ReadShaped(const TRecordPairsShape& aShape, const std::uint8_t*& aAt, int aDepth,
                                     void* aRecord) {
    TShapePlan& plan = ShapePlanOf(aShape, fPersist.Options().NameConversion);
    if (!plan.Usable) return false;
    const std::uint8_t* at = aAt;
    TPairs pairs = OpenObject(at, aDepth + 1);
    if (static_cast<std::size_t>(pairs.Left) != plan.Pairs.size()) return false;
    // What the interceptor reads into: the value and the unit, value-initialised.
    alignas(std::max_align_t) unsigned char storage[cShapeStorageBytes];
    for (TShapePair& pair : plan.Pairs) {
        if (!SamePersistKey(ReadText(at), pair.Key)) return false;
        const std::uint8_t tag = fNodes.ReadByte(at);
        unsigned char* value = storage + pair.Offset;
        switch (pair.Kind) {
            case TShapePair::TKind::Double:
                if (tag != btNumber) return false;
                *reinterpret_cast<double*>(value) = fNodes.ReadNumber(at);
                break;
            case TShapePair::TKind::Enumeration: {
                if (tag != btString) return false;
                const std::int64_t ord = FindSelfFindingName(*pair.Type, ReadText(at), pair.EnumHint);
                if (ord < 0) return false;
                pair.Type->SetOrdinal(value, ord);
                break;
            }
            case TShapePair::TKind::Numbers: {
                // As TPersist::TryToRecord reads a record without an interceptor.
                if (tag != btObject ||
                    fPersist.RecordInterceptorClassOf(*pair.Type, nullptr, pair.RecordEpoch,
                                                      pair.RecordClass) ||
                    fPersist.fDepth + 1 > TPersist::cMaxNestingDepth)
                    return false;
                TPairs fields = OpenObject(at, aDepth + 2);
                if (static_cast<std::size_t>(fields.Left) != pair.Fields.size()) return false;
                pair.Type->NewAt(value);
                for (const auto& [key, offset] : pair.Fields) {
                    if (!SamePersistKey(ReadText(at), key) || fNodes.ReadByte(at) != btNumber) return false;
                    *reinterpret_cast<double*>(value + offset) = fNodes.ReadNumber(at);
                }
                break;
            }
        }
    }
    aShape.Write(aRecord, storage);
    aAt = at;
    return true;
}

void TBinaryObjectReader::ReadNested(const std::uint8_t*& aAt, int aDepth, TObject& aInstance,
                                     const TPersistMember* aMember,
                                     const TPersistInstanceOptions& aParentOptions) {
    // As TPersist::ReadNestedInstance takes an instance.
    TNestingGuard depth(fPersist);
    const TPersistInstanceOptions options = TPersist::MemberInstanceOptions(aMember, aParentOptions);
    TPairs pairs = OpenObject(aAt, aDepth);
    ReadInstance(pairs, aInstance, PersistClassOf(aInstance), aMember, options);
    CloseObject(pairs, aAt);
}

void TBinaryObjectReader::ReadInstance(TPairs& aPairs, TObject& aInstance, const TClassInfo& aClass,
                                       const TPersistMember* aMember,
                                       const TPersistInstanceOptions& aOptions) {
    // As TPersist::PrepareGenericWalk offers the instance to an interceptor and the list
    // handlings before its values are read.
    if (fPersist.GetInstanceInterceptorClass(aClass, aMember)) OtherWay();
    if (TPersist::OffersToListHandlings(aClass, aMember)) {
        const persist_lists::TListReadKind kind =
            persist_lists::ListKindForReading(fPersist, aInstance, aMember);
        if (kind.Kind.Taken) {
            if (!kind.Kind.ObjectList || kind.Kind.Compact) OtherWay();
            ReadObjectList(aPairs, aInstance, kind, aOptions);
            return;
        }
    }
    if (aOptions.PersistInstanceData == pidNone) OtherWay();
    LoadValues(aPairs, aInstance, aClass, aOptions, true);
}

std::string_view TBinaryObjectReader::ItemTypeName(const std::uint8_t* aAt, int aDepth) const {
    TPairs pairs = OpenObject(aAt, aDepth);
    if (pairs.Left == 0) OtherWay();
    const std::string& typeKey = fPersist.Options().NameTypeString;
    for (; pairs.Left > 1; --pairs.Left) {
        ReadText(pairs.At);
        SkipValue(fNodes.ReadByte(pairs.At), pairs.At, aDepth);
    }
    if (ReadText(pairs.At) != typeKey || fNodes.ReadByte(pairs.At) != btString) OtherWay();
    return ReadText(pairs.At);
}

void TBinaryObjectReader::ReadObjectList(TPairs& aPairs, TObject& aList,
                                         const persist_lists::TListReadKind& aKind,
                                         const TPersistInstanceOptions& aOptions) {
    // As the object list handling loads a list kept under its member: the items under "@Items",
    // then the list's own marked members.
    const TListAccess* access = aList.ClassType().ListAccess();
    if (!access || !access->ItemClass) OtherWay();
    if (aKind.ClearBeforeLoad) access->Clear(&aList);
    if (aPairs.Left <= 0) OtherWay();
    --aPairs.Left;
    if (ReadText(aPairs.At) != fPersist.Options().NameItemsArray || fNodes.ReadByte(aPairs.At) != btArray)
        OtherWay();
    const int itemsDepth = aPairs.Depth + 1;
    if (itemsDepth > TBinaryReader::cMaxDepth) OtherWay();
    const std::int32_t count = fNodes.ReadInt32(aPairs.At);
    const TClassInfo& itemClass = access->ItemClass();
    const std::string& typeKey = fPersist.Options().NameTypeString;
    std::vector<std::unique_ptr<TObject>> items;
    items.reserve(static_cast<std::size_t>(std::clamp(count, 0, 256)));
    // The class of the items is found from the type name behind the first item's values; the
    // next items are read as of the same class and must carry the same name.
    std::string_view typeName;
    const TClassInfo* cls = nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        if (fNodes.ReadByte(aPairs.At) != btObject) OtherWay();
        if (!cls) {
            typeName = ItemTypeName(aPairs.At, itemsDepth + 1);
            if (typeName.empty()) OtherWay();
            cls = fPersist.TypeNameAsClass(typeName, &itemClass);
            if (!cls) OtherWay();
        }
        std::unique_ptr<TObject> item = fPersist.CreateInstance(cls);
        if (!item) OtherWay();
        TPathEntry path(fPersist, items.size());
        // As TPersist::Object_LoadFromPersistObject loads the item.
        const TClassInfo& actual = PersistClassOf(*item);
        fPersist.Path_Init(actual.QualifiedName());
        TPairs pairs = OpenObject(aPairs.At, itemsDepth + 1);
        ReadInstance(pairs, *item, actual, nullptr, aOptions);
        if (pairs.Left != 1 || ReadText(pairs.At) != typeKey || fNodes.ReadByte(pairs.At) != btString ||
            ReadText(pairs.At) != typeName)
            OtherWay();
        pairs.Left = 0;
        CloseObject(pairs, aPairs.At);
        items.push_back(std::move(item));
    }
    access->SetObjects(&aList, std::move(items));
    LoadValues(aPairs, aList, PersistClassOf(aList), aOptions, false);
}

}  // namespace pzw
