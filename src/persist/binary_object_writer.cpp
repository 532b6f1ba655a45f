#include "persist/binary_object_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "persist/binary_form.h"
#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"

namespace pzw {

namespace {

// Memory kept by a thread for its next body up to this size; a larger one is given back.
constexpr std::size_t cKeptBufferBytes = std::size_t{4} << 20;

thread_local TBinaryObjectWriter::TBuffer tKeptBuffer;

// A count or length as the form stores it (four bytes, least significant first); a count too large
// for the form is refused as TBinaryWriter refuses it.
inline void PutCount(std::size_t aCount, std::uint8_t* aAt) {
    if (aCount > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        TBinaryWriter::PutCount(aCount, aAt);
    const auto bits = static_cast<std::uint32_t>(aCount);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(aAt, &bits, 4);
    } else {
        for (int i = 0; i < 4; ++i) aAt[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// A number's tag and its eight bytes (least significant first) at aAt.
inline void PutNumber(double aValue, std::uint8_t* aAt) {
    *aAt = btNumber;
    auto bits = std::bit_cast<std::uint64_t>(aValue);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(aAt + 1, &bits, 8);
    } else {
        for (int i = 1; i <= 8; ++i) {
            aAt[i] = static_cast<std::uint8_t>(bits);
            bits >>= 8;
        }
    }
}

// A key as stored (its length and text).
std::string StoredKey(std::string_view aKey) {
    std::string bytes(4, '\0');
    PutCount(aKey.size(), reinterpret_cast<std::uint8_t*>(bytes.data()));
    bytes += aKey;
    return bytes;
}

// A text value as stored (tag, length and text).
std::string StoredText(std::string_view aText) {
    std::string bytes(5, '\0');
    bytes[0] = static_cast<char>(btString);
    PutCount(aText.size(), reinterpret_cast<std::uint8_t*>(bytes.data() + 1));
    bytes += aText;
    return bytes;
}

// A pair of the type key aKey and the text aName as stored (key, tag and text).
std::string TypePairBytes(std::string_view aKey, std::string_view aName) {
    std::string bytes(4 + aKey.size() + 1 + 4 + aName.size(), '\0');
    auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
    PutCount(aKey.size(), at);
    std::memcpy(at + 4, aKey.data(), aKey.size());
    at += 4 + aKey.size();
    *at = btString;
    PutCount(aName.size(), at + 1);
    std::memcpy(at + 5, aName.data(), aName.size());
    return bytes;
}

// A path entry (an item's place) for the scope where it is wanted, else none.
class TPlacedEntry {
  public:
    TPlacedEntry(TPersist& aPersist, std::size_t aIndex, bool aWanted)
        : fPersist(aWanted ? &aPersist : nullptr) {
        if (fPersist) fPersist->Path_Push(aIndex);
    }
    ~TPlacedEntry() {
        if (fPersist) fPersist->Path_Pop();
    }
    TPlacedEntry(const TPlacedEntry&) = delete;
    TPlacedEntry& operator=(const TPlacedEntry&) = delete;

  private:
    TPersist* fPersist;
};

// The type of double, found once.
const TPersistType& DoubleType() {
    static const TPersistType& type = TypeOf<double>();
    return type;
}

}  // namespace

void TBinaryObjectWriter::Write(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                                const std::function<void(std::span<const std::uint8_t>)>& aUse) {
    TBuffer own;
    TBuffer& buffer = tKeptBuffer.InUse ? own : tKeptBuffer;
    struct TRelease {
        TBuffer& Buffer;
        ~TRelease() {
            Buffer.InUse = false;
            if (Buffer.Capacity > cKeptBufferBytes) {
                Buffer.Data.reset();
                Buffer.Capacity = 0;
            }
        }
    } release{buffer};
    buffer.InUse = true;
    TBinaryObjectWriter writer(aPersist, buffer);
    writer.WriteObject(aSource, aOptions, false);
    aUse(std::span<const std::uint8_t>(buffer.Data.get(), writer.fSize));
}

void TBinaryObjectWriter::Append(TPersist& aPersist, TObject& aSource,
                                 const TPersistInstanceOptions& aOptions, TBytes& aTarget) {
    Write(aPersist, aSource, aOptions, [&aTarget](std::span<const std::uint8_t> aBody) {
        aTarget.insert(aTarget.end(), aBody.begin(), aBody.end());
    });
}

// ---- pieces of the body ----

void TBinaryObjectWriter::Grow(std::size_t aCount) {
    const std::size_t capacity = std::max({fOut.Capacity * 2, fSize + aCount, std::size_t{64} << 10});
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[capacity]);
    if (fSize > 0) std::memcpy(data.get(), fOut.Data.get(), fSize);
    fOut.Data = std::move(data);
    fOut.Capacity = capacity;
}

void TBinaryObjectWriter::Text(std::string_view aText) {
    std::uint8_t* at = Room(4 + aText.size());
    PutCount(aText.size(), at);
    if (!aText.empty()) std::memcpy(at + 4, aText.data(), aText.size());
}

void TBinaryObjectWriter::Value(const TPersistValue& aValue) {
    TBinaryWriter::PutValue(aValue, Room(TBinaryWriter::ValueSize(aValue)));
}

void TBinaryObjectWriter::Number(double aValue) {
    PutNumber(aValue, Room(9));
}

void TBinaryObjectWriter::String(std::string_view aText) {
    *Room(1) = btString;
    Text(aText);
}

namespace binary_plans {

// How a member is written.
enum class TStepKind : std::uint8_t {
    Double,       // a double: a number when finite
    Int32,        // a 32-bit integer: a number
    Bool,         // true or false
    String,       // a std::string: its text
    Enumeration,  // an enumeration (not a boolean): its name or ordinal
    Plain,        // another number, text or enumeration (cannot fail)
    Record,       // a record, with its path
    Other,        // another value (sets, arrays, ...), with its path
    Property,
    Class,  // a nested instance
};

// How WriteValues writes a member through its own cursor: the kinds whose stored key is kept in
// the step (see cHeadBytes) and whose value is a number, a boolean, a text, an enumeration or a
// record written from a record plan; General for every other member, which goes through the
// pieces.
enum class TQuickKind : std::uint8_t { Double, Int32, Bool, String, Enumeration, Record, General };

// The stored key of a step of up to this many bytes (its length first) is kept in the step itself
// and copied whole (see TBinaryObjectWriter::cSlack).
constexpr std::size_t cHeadBytes = 48;
static_assert(cHeadBytes <= TBinaryObjectWriter::cSlack);

// Stored bytes (a key, a tagged text, a pair) as they are written: in Head when they fit (copied
// whole into the slack), else in Long.
struct TStoredBytes {
    std::array<std::uint8_t, cHeadBytes> Head{};
    std::uint32_t Size = 0;
    std::string Long;

    explicit TStoredBytes(std::string_view aBytes) : Size(static_cast<std::uint32_t>(aBytes.size())) {
        if (Size > cHeadBytes)
            Long = aBytes;
        else if (Size > 0)  // none (a place still to be made) may have no data at all
            std::memcpy(Head.data(), aBytes.data(), Size);
    }
    // The bytes at aAt (room for them and the slack); past them.
    std::uint8_t* Put(std::uint8_t* aAt) const {
        if (Size <= cHeadBytes)
            std::memcpy(aAt, Head.data(), cHeadBytes);
        else
            std::memcpy(aAt, Long.data(), Size);
        return aAt + Size;
    }
};

// What a record is written from when its pairs are numbers (doubles), booleans and enumerations
// only, which cannot fail: those its interceptor hands over when it gives their form
// (TRecordPairsShape), or the persisted fields of a record without an interceptor whose keys are
// distinct. Per pair its stored key (length and text), how its value is written, where it lies
// (in the shape's storage or the record), and for an enumeration its names as stored texts (tag,
// length and text) by ordinal. Made once per thread by shape or type and name conversion.
struct TRecordPlan {
    enum class TKind : std::uint8_t { Double, Boolean, Enumeration };
    struct TPairStep {
        TStoredBytes Key{{}};
        TKind Kind = TKind::Double;
        const TPersistType* Type = nullptr;
        std::size_t Offset = 0;
        std::vector<TStoredBytes> Names;
    };
    // The shape whose Read gives the values (null: they are the record's fields).
    const TRecordPairsShape* Shape = nullptr;
    std::vector<TPairStep> Pairs;
    // The most bytes the record takes: the object's tag and count, and its pairs.
    std::size_t MaxBytes = 0;
};

// What KeptObjectItems found of the items of a list: the dynamic type of the items last found to
// stream as instances (not lists), null for none, and their class's plan. What the walk finds of
// an item is the same for every item of that type.
struct TItemsKept {
    const std::type_info* Type = nullptr;
    TPlan* Plan = nullptr;
};

// One walked member: its stored key as written (length and bytes) and where its field lies from
// the start of the instance (a field of a class is one fixed step from its TObject).
struct TStep {
    const TPersistMember* Member = nullptr;
    const std::string* Key = nullptr;
    std::ptrdiff_t Offset = 0;
    TStepKind Kind = TStepKind::Other;
    TQuickKind Quick = TQuickKind::General;
    bool Marked = false;
    // The most bytes the members of a quick kind of a fixed most size (numbers, booleans,
    // enumerations) after this one take.
    std::uint32_t FixedAfter = 0;
    // The stored key: in Head when it fits (KeySize bytes of it), else in LongKey.
    std::uint32_t KeySize = 0;
    std::array<std::uint8_t, cHeadBytes> Head{};
    std::string LongKey;
    // An enumeration's names as stored texts (tag, length and text) by ordinal.
    std::vector<TStoredBytes> Names;
    // A record's interceptor class as found under the writers' shared mark RecordMark (0: none).
    std::uint64_t RecordMark = 0;
    TRecordInterceptorClass RecordInterceptor = nullptr;
    // Under the same mark (not 0): the plan of the record's pairs, when there is one.
    const TRecordPlan* RecordPlan = nullptr;
    // What ClassMember found of the instance it last wrote under a class member: its dynamic
    // type (null: none kept), with the shared mark and the instance-data option it was found
    // under, how the list handlings take it, its plan (for pidNone only for a list), and for a
    // list the access to its items (null: written without items).
    const std::type_info* NestedType = nullptr;
    std::uint64_t NestedMark = 0;
    TPersistInstanceData NestedData = pidNone;
    persist_lists::TListKind NestedList;
    TPlan* NestedPlan = nullptr;
    const TListAccess* NestedAccess = nullptr;
    // What KeptObjectItems found of the items of the object list last written under the member,
    // with the shared mark (0: nothing kept) and the instance-data option it was found under.
    std::uint64_t ItemsMark = 0;
    TPersistInstanceData ItemsData = pidNone;
    TItemsKept Items;
};

// The walked members of a class under one instance-data option and one name conversion, and its
// type pair (key, tag and name) as made under the writers' shared mark TypeMark (0: not made).
struct TPlan {
    std::vector<TStep> Steps;
    std::uint64_t TypeMark = 0;
    TStoredBytes TypePair{{}};
    // Whether a step is marked (written also where only the marked ones are).
    bool AnyMarked = false;
    // Whether every step is a number, a boolean, a text or an enumeration: nothing written of an
    // instance can fail (or needs its place in the path).
    bool CannotFail = true;
    // The most bytes the steps of a quick kind of a fixed most size take (see TStep::FixedAfter).
    std::size_t FixedBytes = 0;
};

}  // namespace binary_plans

namespace {

using binary_plans::cHeadBytes;
using binary_plans::TItemsKept;
using binary_plans::TPlan;
using binary_plans::TQuickKind;
using binary_plans::TRecordPlan;
using binary_plans::TStep;
using binary_plans::TStepKind;
using binary_plans::TStoredBytes;

// The most bytes of storage a record plan's shape may ask for.
constexpr std::size_t cWriterShapeStorageBytes = 64;

// The pairs of a record plan: key (converted), type and place of each value.
struct TPlannedPair {
    std::string Key;
    const TPersistType* Type;
    std::size_t Offset;
};

// A record plan of aPairs read through aShape (null: from the record), or null when a pair is
// not a number, a boolean or an enumeration.
std::unique_ptr<TRecordPlan> MakeRecordPlan(const TRecordPairsShape* aShape,
                                            const std::vector<TPlannedPair>& aPairs) {
    auto plan = std::make_unique<TRecordPlan>();
    plan->Shape = aShape;
    plan->MaxBytes = 5;
    for (const TPlannedPair& pair : aPairs) {
        const TPersistType& type = *pair.Type;
        TRecordPlan::TPairStep step;
        step.Type = &type;
        step.Offset = pair.Offset;
        step.Key = TStoredBytes(StoredKey(pair.Key));
        std::size_t valueBytes = 0;
        if (&type == &DoubleType()) {
            step.Kind = TRecordPlan::TKind::Double;
            valueBytes = 1 + 4 + std::string_view("-Infinity").size();  // the longest form
        } else if (type.Kind == TTypeKind::Enumeration && type.IsBoolean) {
            step.Kind = TRecordPlan::TKind::Boolean;
            valueBytes = 1;
        } else if (type.Kind == TTypeKind::Enumeration) {
            step.Kind = TRecordPlan::TKind::Enumeration;
            valueBytes = 9;
            for (const std::string& name : type.EnumNames)
                valueBytes =
                    std::max<std::size_t>(valueBytes, step.Names.emplace_back(StoredText(name)).Size);
        } else {
            return nullptr;
        }
        plan->MaxBytes += step.Key.Size + valueBytes;
        plan->Pairs.push_back(std::move(step));
    }
    return plan;
}

// The plans of records by shape or type, and name conversion (null: none), made once per thread;
// shapes and types live as long as the process.
thread_local std::map<std::pair<const void*, TPersistNameConversion>, std::unique_ptr<TRecordPlan>>
    tRecordPlans;

// The plan of the pairs aShape gives.
const TRecordPlan* RecordPlanOf(const TRecordPairsShape* aShape, TPersistNameConversion aConversion) {
    if (!aShape || !aShape->Read || aShape->StorageSize > cWriterShapeStorageBytes) return nullptr;
    const auto [it, added] = tRecordPlans.try_emplace({aShape, aConversion});
    if (!added) return it->second.get();
    try {
        std::vector<TPlannedPair> pairs;
        for (const TRecordPairsShape::TPair& pair : aShape->Pairs)
            pairs.push_back({TPersist::GetConvertedName(pair.Name, aConversion), pair.Type, pair.Offset});
        it->second = MakeRecordPlan(aShape, pairs);
    } catch (...) {
        tRecordPlans.erase(it);
        throw;
    }
    return it->second.get();
}

// The plan of the persisted fields of aRecord, a record of aType without an interceptor whose
// keys are distinct.
const TRecordPlan* FieldsPlanOf(TPersist& aPersist, const TPersistType& aType, const void* aRecord) {
    const auto [it, added] = tRecordPlans.try_emplace({&aType, aPersist.Options().NameConversion});
    if (!added) return it->second.get();
    try {
        std::vector<TPlannedPair> pairs;
        auto* data = const_cast<void*>(aRecord);
        for (const TPersistMember& f : aType.RecordFields) {
            if (f.Index.NotPersisted) continue;
            // A field of a record is one fixed step from its start.
            pairs.push_back(
                {aPersist.MemberKey(f), f.Type,
                 static_cast<std::size_t>(static_cast<char*>(f.Address(data)) - static_cast<char*>(data))});
        }
        it->second = MakeRecordPlan(nullptr, pairs);
    } catch (...) {
        tRecordPlans.erase(it);
        throw;
    }
    return it->second.get();
}

// A double at aAt as PlainValue writes it under aOptions; past it.
inline std::uint8_t* PutDouble(double aValue, const TPersistOptions& aOptions, std::uint8_t* aAt) {
    if (std::isfinite(aValue)) [[likely]] {
        PutNumber(aValue, aAt);
        return aAt + 9;
    }
    std::string_view text;
    if (std::isnan(aValue)) {
        if (aOptions.PersistNanAsString) text = "NaN";
    } else if (aOptions.PersistInfinityAsString) {
        text = aValue > 0 ? "Infinity" : "-Infinity";
    }
    if (text.empty()) {
        *aAt = btNull;
        return aAt + 1;
    }
    *aAt = btString;
    PutCount(text.size(), aAt + 1);
    std::memcpy(aAt + 5, text.data(), text.size());
    return aAt + 5 + text.size();
}

// The record at aAt (room for aPlan.MaxBytes) as RecordValue writes it; past it.
std::uint8_t* PutPlannedRecord(const TRecordPlan& aPlan, const void* aRecord, const TPersistOptions& aOptions,
                               std::uint8_t* aAt) {
    alignas(std::max_align_t) std::uint8_t storage[cWriterShapeStorageBytes];
    const std::uint8_t* values = static_cast<const std::uint8_t*>(aRecord);
    if (aPlan.Shape) {
        aPlan.Shape->Read(aRecord, storage);
        values = storage;
    }
    *aAt = btObject;
    PutCount(aPlan.Pairs.size(), aAt + 1);
    std::uint8_t* out = aAt + 5;
    for (const TRecordPlan::TPairStep& pair : aPlan.Pairs) {
        out = pair.Key.Put(out);
        const void* value = values + pair.Offset;
        switch (pair.Kind) {
            case TRecordPlan::TKind::Double: {
                double v;
                std::memcpy(&v, value, sizeof v);
                out = PutDouble(v, aOptions, out);
                break;
            }
            case TRecordPlan::TKind::Boolean:
                *out++ = pair.Type->GetOrdinal(value) != 0 ? btTrue : btFalse;
                break;
            case TRecordPlan::TKind::Enumeration: {
                const std::int64_t ord = pair.Type->GetOrdinal(value);
                if (aOptions.PersistEnumAsString && ord >= 0 &&
                    static_cast<std::size_t>(ord) < pair.Names.size()) {
                    out = pair.Names[static_cast<std::size_t>(ord)].Put(out);
                } else {
                    PutNumber(static_cast<double>(ord), out);
                    out += 9;
                }
                break;
            }
        }
    }
    return out;
}

// The plans, made once per thread (classes and their members live as long as the process). The
// recent ones sit in slots by class.
using TPlanKey = std::tuple<const TClassInfo*, TPersistInstanceData, TPersistNameConversion>;
struct TPlanKeyHash {
    std::size_t operator()(const TPlanKey& aKey) const {
        return std::hash<const void*>{}(std::get<0>(aKey)) * 31 + std::get<1>(aKey) * 7 + std::get<2>(aKey);
    }
};
thread_local std::unordered_map<TPlanKey, TPlan, TPlanKeyHash> tPlans;

struct TPlanSlot {
    const TClassInfo* Class = nullptr;
    TPersistInstanceData Data = pidNone;
    TPersistNameConversion Conversion = pncNone;
    TPlan* Plan = nullptr;
};
constexpr std::size_t cPlanSlotBits = 8;
thread_local std::array<TPlanSlot, std::size_t{1} << cPlanSlotBits> tRecentPlans;

TPlan& MakePlan(TPersist& aPersist, TObject& aInstance, TPersistInstanceData aData,
                std::span<const TPersistMember* const> aMembers) {
    const TClassInfo& cls = aInstance.ClassType();
    const auto [it, added] = tPlans.try_emplace({&cls, aData, aPersist.Options().NameConversion});
    TPlan& plan = it->second;
    if (!added) return plan;
    try {
        auto* origin = reinterpret_cast<char*>(static_cast<void*>(&aInstance));
        for (const TPersistMember* member : aMembers) {
            const TPersistMember& m = *member;
            if (m.Index.NotPersisted || !m.Readable()) continue;
            TStep step;
            step.Member = &m;
            step.Key = &aPersist.MemberKey(m);
            step.KeySize = static_cast<std::uint32_t>(4 + step.Key->size());
            if (step.KeySize <= cHeadBytes) {
                PutCount(step.Key->size(), step.Head.data());
                std::memcpy(step.Head.data() + 4, step.Key->data(), step.Key->size());
            } else {
                step.LongKey.resize(4);
                PutCount(step.Key->size(), reinterpret_cast<std::uint8_t*>(step.LongKey.data()));
                step.LongKey += *step.Key;
            }
            step.Marked = m.Index.Marked;
            if (step.Marked) plan.AnyMarked = true;
            if (m.IsProperty) {
                step.Kind = m.Type->Kind == TTypeKind::Class ? TStepKind::Class : TStepKind::Property;
            } else {
                step.Offset = static_cast<char*>(m.Address(&aInstance)) - origin;
                if (m.Type == &TypeOf<double>())
                    step.Kind = TStepKind::Double;
                else if (m.Type == &TypeOf<std::int32_t>())
                    step.Kind = TStepKind::Int32;
                else if (m.Type == &TypeOf<bool>())
                    step.Kind = TStepKind::Bool;
                else if (m.Type == &TypeOf<std::string>())
                    step.Kind = TStepKind::String;
                else if (m.Type->Kind == TTypeKind::Enumeration && !m.Type->IsBoolean) {
                    step.Kind = TStepKind::Enumeration;
                    for (const std::string& name : m.Type->EnumNames)
                        step.Names.emplace_back(StoredText(name));
                } else
                    switch (m.Type->Kind) {
                        case TTypeKind::Integer:
                        case TTypeKind::Int64:
                        case TTypeKind::String:
                        case TTypeKind::Enumeration:
                        case TTypeKind::Float:
                            step.Kind = TStepKind::Plain;
                            break;
                        case TTypeKind::Record:
                            step.Kind = TStepKind::Record;
                            break;
                        case TTypeKind::Class:
                            step.Kind = TStepKind::Class;
                            break;
                        default:
                            step.Kind = TStepKind::Other;
                            break;
                    }
            }
            switch (step.Kind) {
                case TStepKind::Double:
                case TStepKind::Int32:
                case TStepKind::Bool:
                case TStepKind::String:
                case TStepKind::Enumeration:
                    break;
                default:
                    plan.CannotFail = false;
                    break;
            }
            if (step.KeySize <= cHeadBytes) {
                switch (step.Kind) {
                    case TStepKind::Double:
                        step.Quick = TQuickKind::Double;
                        break;
                    case TStepKind::Int32:
                        step.Quick = TQuickKind::Int32;
                        break;
                    case TStepKind::Bool:
                        step.Quick = TQuickKind::Bool;
                        break;
                    case TStepKind::String:
                        step.Quick = TQuickKind::String;
                        break;
                    case TStepKind::Enumeration:
                        step.Quick = TQuickKind::Enumeration;
                        break;
                    case TStepKind::Record:
                        step.Quick = TQuickKind::Record;
                        break;
                    default:
                        break;
                }
            }
            plan.Steps.push_back(std::move(step));
        }
        // The fixed most sizes, summed from the last step.
        std::size_t after = 0;
        for (auto step = plan.Steps.rbegin(); step != plan.Steps.rend(); ++step) {
            step->FixedAfter = static_cast<std::uint32_t>(after);
            switch (step->Quick) {
                case TQuickKind::Double:
                case TQuickKind::Int32:
                    after += step->KeySize + 9;
                    break;
                case TQuickKind::Bool:
                    after += step->KeySize + 1;
                    break;
                case TQuickKind::Enumeration: {
                    std::size_t value = 9;
                    for (const TStoredBytes& name : step->Names)
                        value = std::max<std::size_t>(value, name.Size);
                    after += step->KeySize + value;
                    break;
                }
                default:
                    break;
            }
        }
        plan.FixedBytes = after;
    } catch (...) {
        tPlans.erase(it);
        throw;
    }
    return plan;
}

// The step's stored key at aAt (which has room for it and the slack); past it.
std::uint8_t* PutKey(const TStep& aStep, std::uint8_t* aAt) {
    if (aStep.KeySize <= cHeadBytes)
        std::memcpy(aAt, aStep.Head.data(), cHeadBytes);  // whole: a fixed-size copy into the slack
    else
        std::memcpy(aAt, aStep.LongKey.data(), aStep.KeySize);
    return aAt + aStep.KeySize;
}

// aMembers(): the walked members of the instance's class, asked for when its plan is made.
template <class M>
TPlan& PlanOf(TPersist& aPersist, TObject& aInstance, TPersistInstanceData aData, M aMembers) {
    const TClassInfo* cls = &aInstance.ClassType();
    const TPersistNameConversion conversion = aPersist.Options().NameConversion;
    const std::uint64_t h = (reinterpret_cast<std::uintptr_t>(cls) ^ aData) * 0x9E3779B97F4A7C15ULL;
    TPlanSlot& slot = tRecentPlans[static_cast<std::size_t>(h >> (64 - cPlanSlotBits))];
    if (slot.Class == cls && slot.Data == aData && slot.Conversion == conversion) return *slot.Plan;
    TPlan& plan = MakePlan(aPersist, aInstance, aData, aMembers());
    slot = {cls, aData, conversion, &plan};
    return plan;
}

}  // namespace

inline void TBinaryObjectWriter::PlanTypeName(TOpen& aObject, TPlan& aPlan, const TObject& aInstance) {
    const std::uint64_t mark = SharedMark();
    if (aPlan.TypeMark != mark || mark == 0) [[unlikely]] {
        if (mark == 0) {
            TObjectWriter::TypeName(aObject, aInstance.ClassType());
            return;
        }
        MakeTypePair(aPlan, aInstance.ClassType(), mark);
    }
    aPlan.TypePair.Put(Room(aPlan.TypePair.Size));
    ++aObject.Count;
}

void TBinaryObjectWriter::MakeTypePair(TPlan& aPlan, const TClassInfo& aClass, std::uint64_t aMark) {
    aPlan.TypePair = TStoredBytes(TypePairBytes(fPersist.Options().NameTypeString, aClass.QualifiedName()));
    aPlan.TypeMark = aMark;
}

// ---- values without nodes (the cases of TPersist::FromValue, FromDouble and FromRecord) ----

bool TBinaryObjectWriter::PlainValue(const void* aValue, const TPersistType& aType,
                                     const TPersistMember* aMember) {
    const TPersistOptions& options = fPersist.Options();
    switch (aType.Kind) {
        case TTypeKind::Integer:
            if (aType.IsColor) break;
            Number(static_cast<double>(aType.GetOrdinal(aValue)));
            return true;
        case TTypeKind::Int64: {
            const std::int64_t v = aType.GetOrdinal(aValue);
            Number(aType.IsUnsigned64 ? static_cast<double>(static_cast<std::uint64_t>(v))
                                      : static_cast<double>(v));
            return true;
        }
        case TTypeKind::String:
            String(*static_cast<const std::string*>(aValue));
            return true;
        case TTypeKind::Enumeration: {
            const std::int64_t ord = aType.GetOrdinal(aValue);
            if (aType.IsBoolean)
                *Room(1) = ord != 0 ? btTrue : btFalse;
            else if (options.PersistEnumAsString && ord >= 0 &&
                     static_cast<std::size_t>(ord) < aType.EnumNames.size())
                String(aType.EnumNames[static_cast<std::size_t>(ord)]);
            else
                Number(static_cast<double>(ord));
            return true;
        }
        case TTypeKind::Float: {
            if (aType.FloatSpecial != TFloatSpecial::None) break;
            double v;
            if (&aType == &DoubleType())
                std::memcpy(&v, aValue, sizeof v);  // as GetFloat reads it, without the call
            else
                v = static_cast<double>(aType.GetFloat(aValue));
            if (std::isnan(v)) {
                if (options.PersistNanAsString)
                    String("NaN");
                else
                    *Room(1) = btNull;
            } else if (std::isinf(v)) {
                if (options.PersistInfinityAsString)
                    String(v > 0 ? "Infinity" : "-Infinity");
                else
                    *Room(1) = btNull;
            } else {
                Number(v);
            }
            return true;
        }
        case TTypeKind::Record:
            return RecordValue(aValue, aType, aMember);
        default:
            break;
    }
    const TPersistValuePtr node = fPersist.FromValue(aValue, aType, aMember);
    if (!node) return false;
    Value(*node);
    return true;
}

void TBinaryObjectWriter::ClassMember(TOpen& aObject, TObject& aInstance, TStep& aStep,
                                      const TPersistInstanceOptions& aOptions) {
    const TPersistMember& member = *aStep.Member;
    TPathEntry path(fPersist, member);
    if (aOptions.PersistInstanceNested != pinIncludedNestedInstances && !aStep.Marked) return;
    const std::uint8_t* keyBytes = aStep.KeySize <= cHeadBytes
                                       ? aStep.Head.data()
                                       : reinterpret_cast<const std::uint8_t*>(aStep.LongKey.data());
    const std::size_t keySize = aStep.KeySize;
    TObject* nested = member.Type->GetObject(member.Address(&aInstance));
    if (!nested) {
        std::uint8_t* at = Room(keySize + 1);
        std::memcpy(at, keyBytes, keySize);
        at[keySize] = btNull;
        ++aObject.Count;
        return;
    }
    const TPersistInstanceOptions options = TPersist::MemberInstanceOptions(&member, aOptions);
    // What the walk finds of an instance depends on its dynamic type (which fixes its class), the
    // member, the instance-data option and what the shared mark covers: kept in the step (read
    // into locals, as the nested walk may write under the same step).
    const std::uint64_t mark = SharedMark();
    const std::type_info* type = &typeid(*nested);
    persist_lists::TListKind list;
    TPlan* plan = nullptr;
    const TListAccess* access = nullptr;
    const TPersistInstanceData data = options.PersistInstanceData;
    if (mark != 0 && aStep.NestedType == type && aStep.NestedMark == mark && aStep.NestedData == data) {
        list = aStep.NestedList;
        plan = aStep.NestedPlan;
        access = aStep.NestedAccess;
    } else {
        aStep.NestedType = nullptr;
        if (!Streams(*nested, &member, options, true, list)) {
            WriteNested(aObject, *aStep.Key, *nested, &member, aOptions);  // made as a tree
            return;
        }
        // A list writes its marked values even for pidNone (which walks no members).
        if (list.Taken || data != pidNone) {
            plan = &PlanOf(fPersist, *nested, data,
                           [nested, data] { return TPersist::WalkedMembers(nested->ClassType(), data); });
        }
        if (list.Taken) access = persist_lists::ListAccessForWriting(*nested, list.ObjectList);
        if (mark != 0) {
            aStep.NestedType = type;
            aStep.NestedMark = mark;
            aStep.NestedData = data;
            aStep.NestedList = list;
            aStep.NestedPlan = plan;
            aStep.NestedAccess = access;
        }
    }
    TNestingGuard depth(fPersist);
    if (list.Taken && mark != 0) {
        ListMember(aObject, aStep, *nested, options, list, *plan, access);
        return;
    }
    if (!PrepareWalk(aObject, aStep.Key, *nested, &member, options, list)) return;
    std::memcpy(Room(keySize), keyBytes, keySize);
    ++aObject.Count;
    TOpen object = TBinaryObjectWriter::BeginObject();
    if (options.PersistInstanceTypeName == pitAlwaysSaveType) PlanTypeName(object, *plan, *nested);
    WriteValues(object, *nested, *plan, options, true);
    TBinaryObjectWriter::EndObject(object);
}

TRecordInterceptor& TBinaryObjectWriter::Interceptor(TRecordInterceptorClass aClass) {
    for (const auto& [cls, interceptor] : fInterceptors)
        if (cls == aClass) return *interceptor;
    fInterceptors.emplace_back(aClass, aClass(&fPersist));
    return *fInterceptors.back().second;
}

bool TBinaryObjectWriter::RecordValue(const void* aValue, const TPersistType& aType,
                                      const TPersistMember* aMember) {
    return RecordValue(aValue, aType, aMember, fPersist.GetRecordInterceptorClass(aType, aMember));
}

bool TBinaryObjectWriter::RecordValue(const void* aValue, const TPersistType& aType,
                                      const TPersistMember* aMember, TRecordInterceptorClass aClass) {
    if (aClass) {
        TRecordInterceptor& interceptor = Interceptor(aClass);
        if (aValue) {
            const std::size_t start = fSize;
            TOpen object = BeginObject();
            TOpen* outer = std::exchange(fRecordObject, &object);
            bool handed = false;
            try {
                handed = interceptor.PairsOfRecord(aValue, aType, aMember, *this);
            } catch (...) {
                fRecordObject = outer;
                throw;
            }
            fRecordObject = outer;
            if (handed) {
                EndObject(object);
                return true;
            }
            fSize = start;
        }
        const TPersistValuePtr node = interceptor.FromRecord(aValue, aType, aMember);
        if (!node) return false;
        Value(*node);
        return true;
    }
    // Keys that could repeat: the tree keeps the later pair only.
    if (!RecordKeysAreDistinct(aType)) {
        const TPersistValuePtr node = fPersist.FromValue(aValue, aType, aMember);
        if (!node) return false;
        Value(*node);
        return true;
    }
    TNestingGuard depth(fPersist);
    TOpen object = BeginObject();
    void* data = const_cast<void*>(aValue);
    for (const TPersistMember& f : aType.RecordFields) {
        if (f.Index.NotPersisted) continue;
        PlainPair(object, fPersist.MemberKey(f), f.Address(data), *f.Type, &f);
    }
    EndObject(object);
    return true;
}

void TBinaryObjectWriter::PlainPair(TOpen& aObject, std::string_view aKey, const void* aValue,
                                    const TPersistType& aType, const TPersistMember* aMember) {
    const std::size_t start = fSize;
    Text(aKey);
    if (PlainValue(aValue, aType, aMember))
        ++aObject.Count;
    else
        fSize = start;
}

void TBinaryObjectWriter::Pair(std::string_view aKey, const void* aValue, const TPersistType& aType) {
    if (&aType == &DoubleType()) {  // a finite double (the value of most value-and-unit records)
        double value;
        std::memcpy(&value, aValue, sizeof value);
        if (std::isfinite(value)) {
            std::uint8_t* at = Room(4 + aKey.size() + 9);
            PutCount(aKey.size(), at);
            if (!aKey.empty()) std::memcpy(at + 4, aKey.data(), aKey.size());
            PutNumber(value, at + 4 + aKey.size());
            ++fRecordObject->Count;
            return;
        }
    }
    PlainPair(*fRecordObject, aKey, aValue, aType, nullptr);
}

std::size_t TBinaryObjectWriter::CountPlaceholder() {
    const std::size_t at = fSize;
    PutCount(0, Room(4));
    return at;
}

TObjectWriter::TOpen TBinaryObjectWriter::BeginObject() {
    std::uint8_t* at = Room(5);
    *at = btObject;
    PutCount(0, at + 1);
    return {fSize - 4, 0};
}

void TBinaryObjectWriter::EndObject(const TOpen& aObject) {
    PutCount(aObject.Count, fOut.Data.get() + aObject.At);
}

TObjectWriter::TOpen TBinaryObjectWriter::BeginArray() {
    std::uint8_t* at = Room(5);
    *at = btArray;
    PutCount(0, at + 1);
    return {fSize - 4, 0};
}

void TBinaryObjectWriter::EndArray(const TOpen& aArray) {
    PutCount(aArray.Count, fOut.Data.get() + aArray.At);
}

void TBinaryObjectWriter::Key(TOpen& aObject, std::string_view aKey) {
    Text(aKey);
    ++aObject.Count;
}

void TBinaryObjectWriter::Element(TOpen& aArray) {
    ++aArray.Count;
}

void TBinaryObjectWriter::NullValue() {
    *Room(1) = btNull;
}

void TBinaryObjectWriter::StringValue(std::string_view aText) {
    String(aText);
}

namespace {

// The type pair of a class as stored (key, tag and name), kept by each thread under the writers'
// shared mark (which changes with the type key) in slots by class.
struct TTypePairSlot {
    const TClassInfo* Class = nullptr;
    std::uint64_t Mark = 0;
    std::string Bytes;
};
constexpr std::size_t cTypePairSlotBits = 7;
thread_local std::array<TTypePairSlot, std::size_t{1} << cTypePairSlotBits> tTypePairs;

}  // namespace

void TBinaryObjectWriter::TypeName(TOpen& aObject, const TClassInfo& aClass) {
    const std::uint64_t mark = SharedMark();
    if (mark == 0) {
        TObjectWriter::TypeName(aObject, aClass);
        return;
    }
    const std::uint64_t h = reinterpret_cast<std::uintptr_t>(&aClass) * 0x9E3779B97F4A7C15ULL;
    TTypePairSlot& slot = tTypePairs[static_cast<std::size_t>(h >> (64 - cTypePairSlotBits))];
    if (slot.Class != &aClass || slot.Mark != mark) {
        slot = {&aClass, mark, TypePairBytes(fPersist.Options().NameTypeString, aClass.QualifiedName())};
    }
    std::memcpy(Room(slot.Bytes.size()), slot.Bytes.data(), slot.Bytes.size());
    ++aObject.Count;
}

void TBinaryObjectWriter::ItemValue(TOpen& aArray, const void* aItem, const TPersistType& aType) {
    if (PlainValue(aItem, aType, nullptr)) ++aArray.Count;
}

void TBinaryObjectWriter::WriteInstanceValues(TOpen& aObject, TObject& aInstance,
                                              const TPersistInstanceOptions& aOptions,
                                              bool aIncludeByDefault) {
    const TPersistInstanceData data = aOptions.PersistInstanceData;
    WriteValues(aObject, aInstance,
                PlanOf(fPersist, aInstance, data,
                       [&aInstance, data] { return TPersist::WalkedMembers(aInstance.ClassType(), data); }),
                aOptions, aIncludeByDefault);
}

void TBinaryObjectWriter::ValueItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess) {
    if (aAccess.ItemType != &DoubleType()) {
        TObjectWriter::ValueItems(aArray, aList, aAccess);
        return;
    }
    const std::size_t n = aAccess.Count(&aList);
    constexpr std::size_t cMostBytes = 1 + 4 + std::string_view("-Infinity").size();  // of one item
    const TPersistOptions& options = fPersist.Options();
    std::uint8_t* const start = Room(n * cMostBytes);
    std::uint8_t* out = start;
    for (std::size_t i = 0; i < n; ++i) {
        double value;
        std::memcpy(&value, aAccess.ItemAt(&aList, i), sizeof value);
        out = PutDouble(value, options, out);
    }
    fSize -= n * cMostBytes - static_cast<std::size_t>(out - start);
    aArray.Count += n;
}

void TBinaryObjectWriter::ObjectItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                                      const TPersistInstanceOptions& aOptions) {
    TItemsKept kept;
    KeptObjectItems(aArray, aList, aAccess, aOptions, kept);
}

void TBinaryObjectWriter::KeptObjectItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                                          const TPersistInstanceOptions& aOptions, TItemsKept& aKept) {
    if (SharedMark() == 0) {  // nothing found is kept: each item as WriteObject writes it
        TObjectWriter::ObjectItems(aArray, aList, aAccess, aOptions);
        return;
    }
    const bool typeFirst = aOptions.PersistInstanceTypeName == pitAlwaysSaveType;
    const bool typeAfter = aOptions.PersistInstanceTypeName == pitSaveTypeInObjectList;
    const TPersistInstanceData data = aOptions.PersistInstanceData;
    const TPersistOptions& options = fPersist.Options();
    // Read into locals: an item's own walk may keep what it finds in the same place.
    const std::type_info* known = aKept.Type;
    TPlan* plan = aKept.Plan;
    const std::uint64_t mark = SharedMark();
    const std::size_t n = aAccess.Count(&aList);
    for (std::size_t i = 0; i < n; ++i) {
        ++aArray.Count;
        TObject* item = aAccess.ObjectAt(&aList, i);
        if (!item) {  // written as null instead of failing the whole save
            *Room(1) = btNull;
            continue;
        }
        const std::type_info* type = &typeid(*item);
        if (type != known) {
            const TPathEntry path(fPersist, i);
            known = nullptr;
            persist_lists::TListKind list;
            if (data == pidNone || !Streams(*item, nullptr, aOptions, false, list) || list.Taken) {
                WriteObject(*item, aOptions, typeAfter);
                continue;
            }
            known = type;
            plan = &PlanOf(fPersist, *item, data,
                           [item, data] { return TPersist::WalkedMembers(item->ClassType(), data); });
        }
        // The type pair as PlanTypeName writes it: made again when a writer of other options made
        // it meanwhile.
        if ((typeFirst || typeAfter) && plan->TypeMark != mark) [[unlikely]]
            MakeTypePair(*plan, item->ClassType(), mark);
        // As WriteObject writes an instance of its own class that streams, in the path where
        // something written could fail or be reported.
        const TPlacedEntry path(fPersist, i, !plan->CannotFail || options.Diag_ListTypeError);
        if (options.Diag_InfiniteLoop) fPersist.Diag_InfiniteLoopReset();
        const std::size_t first = typeFirst ? plan->TypePair.Size : 0;
        std::uint8_t* at = Room(5 + first);
        *at = btObject;
        PutCount(0, at + 1);
        TOpen object{fSize - first - 4, 0};
        if (options.Diag_ListTypeError) {  // PrepareWalk's checks of an instance
            fPersist.Diag_WarnIfList(*item, nullptr, nullptr);
            fPersist.Diag_WarnIfObjectList(*item, nullptr, nullptr);
        }
        if (typeFirst) {
            plan->TypePair.Put(at + 5);
            object.Count = 1;
        }
        WriteValues(object, *item, *plan, aOptions, true);
        if (typeAfter) {
            plan->TypePair.Put(Room(plan->TypePair.Size));
            ++object.Count;
        }
        PutCount(object.Count, fOut.Data.get() + object.At);
    }
    aKept = {known, plan};
}

void TBinaryObjectWriter::ListMember(TOpen& aObject, TStep& aStep, TObject& aList,
                                     const TPersistInstanceOptions& aOptions, persist_lists::TListKind aKind,
                                     TPlan& aPlan, const TListAccess* aAccess) {
    const TPersistOptions& options = fPersist.Options();
    if (options.Diag_ListTypeError) {  // the checks do nothing without it
        if (aKind.ObjectList)
            fPersist.Diag_WarnIfNotObjectList(aList, aStep.Key, aStep.Member);
        else
            fPersist.Diag_WarnIfNotList(aList, aStep.Key, aStep.Member);
    }
    PutKey(aStep, Room(aStep.KeySize));
    ++aObject.Count;
    // The items as WriteItems writes them, with what was found of them under this member.
    const auto items = [&] {
        TOpen array = TBinaryObjectWriter::BeginArray();
        if (aAccess) {
            if (!aKind.ObjectList) {
                TBinaryObjectWriter::ValueItems(array, aList, *aAccess);
            } else {
                const std::uint64_t mark = SharedMark();
                const TPersistInstanceData data = aOptions.PersistInstanceData;
                TItemsKept kept;
                if (aStep.ItemsMark == mark && aStep.ItemsData == data) kept = aStep.Items;
                KeptObjectItems(array, aList, *aAccess, aOptions, kept);
                aStep.ItemsMark = mark;
                aStep.ItemsData = data;
                aStep.Items = kept;
            }
        }
        TBinaryObjectWriter::EndArray(array);
    };
    if (aKind.Compact) {  // under its key
        items();
        return;
    }
    TOpen named = TBinaryObjectWriter::BeginObject();
    if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) PlanTypeName(named, aPlan, aList);
    if (fItemsKey.empty()) fItemsKey = StoredKey(options.NameItemsArray);
    std::memcpy(Room(fItemsKey.size()), fItemsKey.data(), fItemsKey.size());
    ++named.Count;
    items();
    if (aPlan.AnyMarked) WriteValues(named, aList, aPlan, aOptions, false);
    TBinaryObjectWriter::EndObject(named);
}

bool TBinaryObjectWriter::PlanFits(const TRecordPlan& aPlan) const {
    // The fields of a record count one level of nesting; the general way refuses one too deep.
    return aPlan.Shape || fPersist.fDepth < TPersist::cMaxNestingDepth;
}

void TBinaryObjectWriter::WriteValues(TOpen& aObject, TObject& aInstance, TPlan& aPlan,
                                      const TPersistInstanceOptions& aOptions, bool aIncludeByDefault) {
    char* origin = reinterpret_cast<char*>(static_cast<void*>(&aInstance));
    // The step's key, and room for aAfter bytes after it.
    const auto key = [this](const TStep& aStep, std::size_t aAfter) {
        return PutKey(aStep, Room(aStep.KeySize + aAfter));
    };
    // A step as the pieces of the body write it.
    const auto write = [&](TStep& step, void* field) {
        switch (step.Kind) {
            case TStepKind::Double: {
                double value;
                std::memcpy(&value, field, sizeof value);
                if (!std::isfinite(value)) {  // as the options say
                    PlainPair(aObject, *step.Key, field, *step.Member->Type, step.Member);
                    return;
                }
                PutNumber(value, key(step, 9));
                ++aObject.Count;
                return;
            }
            case TStepKind::Int32: {
                std::int32_t value;
                std::memcpy(&value, field, sizeof value);
                PutNumber(static_cast<double>(value), key(step, 9));
                ++aObject.Count;
                return;
            }
            case TStepKind::Bool: {
                bool value;
                std::memcpy(&value, field, sizeof value);
                *key(step, 1) = value ? btTrue : btFalse;
                ++aObject.Count;
                return;
            }
            case TStepKind::String:
            case TStepKind::Enumeration:
            case TStepKind::Plain: {
                const TPersistMember& m = *step.Member;
                // Numbers, texts and enumerations cannot fail: the path is needed for the others only.
                const std::size_t start = fSize;
                key(step, 0);
                if (PlainValue(field, *m.Type, &m))
                    ++aObject.Count;
                else
                    fSize = start;
                return;
            }
            case TStepKind::Record: {
                const TPersistMember& m = *step.Member;
                TPathEntry path(fPersist, m);
                const std::uint64_t mark = SharedMark();
                if (mark == 0 || step.RecordMark != mark) {
                    step.RecordInterceptor = fPersist.GetRecordInterceptorClass(*m.Type, &m);
                    step.RecordPlan = nullptr;
                    if (mark != 0 && step.RecordInterceptor)
                        step.RecordPlan =
                            RecordPlanOf(Interceptor(step.RecordInterceptor).PairsShape(*m.Type, &m),
                                         fPersist.Options().NameConversion);
                    else if (mark != 0 && RecordKeysAreDistinct(*m.Type))
                        step.RecordPlan = FieldsPlanOf(fPersist, *m.Type, field);
                    step.RecordMark = mark;
                }
                if (const TRecordPlan* plan = step.RecordPlan; plan && PlanFits(*plan)) {
                    std::uint8_t* end =
                        PutPlannedRecord(*plan, field, fPersist.Options(), key(step, plan->MaxBytes));
                    fSize = static_cast<std::size_t>(end - fOut.Data.get());
                    ++aObject.Count;
                    return;
                }
                const std::size_t start = fSize;
                key(step, 0);
                if (RecordValue(field, *m.Type, &m, step.RecordInterceptor))
                    ++aObject.Count;
                else
                    fSize = start;
                return;
            }
            case TStepKind::Other: {
                const TPersistMember& m = *step.Member;
                TPathEntry path(fPersist, m);
                PlainPair(aObject, *step.Key, field, *m.Type, &m);
                return;
            }
            case TStepKind::Property: {
                const TPersistMember& m = *step.Member;
                TPathEntry path(fPersist, m);
                if (const TPersistValuePtr node = fPersist.FromValue_Property(aInstance, m)) {
                    Key(aObject, *step.Key);
                    Value(*node);
                }
                return;
            }
            case TStepKind::Class:
                if (step.Member->IsProperty)
                    WriteClassMember(aObject, aInstance, *step.Member, *step.Key, aOptions);
                else
                    ClassMember(aObject, aInstance, step, aOptions);
                return;
        }
    };
    // Where only the marked members are written (the values of a list), the few go through the
    // pieces.
    if (!aIncludeByDefault) {
        for (TStep& step : aPlan.Steps)
            if (step.Marked) write(step, origin + step.Offset);
        return;
    }
    // The members of a quick kind are written through a cursor of this function (which no byte
    // written can change), the others through the pieces: the cursor is handed back before and
    // taken again after them. Room for the cursor ends at limit (the slack lies past it); there is
    // always room for the members of a fixed most size still to come, so that only the others ask
    // for room.
    std::uint8_t* base = fOut.Data.get();
    std::uint8_t* out = base + fSize;
    std::uint8_t* limit = out + (fOut.Capacity - fSize > cSlack ? fOut.Capacity - fSize - cSlack : 0);
    std::size_t count = aObject.Count;
    const auto handBack = [&] {
        fSize = static_cast<std::size_t>(out - base);
        aObject.Count = count;
    };
    const auto takeAgain = [&] {
        base = fOut.Data.get();
        out = base + fSize;
        limit = out + (fOut.Capacity - fSize > cSlack ? fOut.Capacity - fSize - cSlack : 0);
        count = aObject.Count;
    };
    // Room for aCount bytes (and the slack) at the cursor.
    const auto room = [&](std::size_t aCount) {
        if (aCount <= static_cast<std::size_t>(limit - out)) [[likely]]
            return;
        handBack();
        Grow(aCount + cSlack);
        takeAgain();
    };
    room(aPlan.FixedBytes);
    const TPersistOptions& options = fPersist.Options();
    for (TStep& step : aPlan.Steps) {
        void* field = origin + step.Offset;
        const std::size_t keySize = step.KeySize;
        if (step.Quick == TQuickKind::Double) {  // most members
            double value;
            std::memcpy(&value, field, sizeof value);
            if (std::isfinite(value)) [[likely]] {
                std::memcpy(out, step.Head.data(), cHeadBytes);
                PutNumber(value, out + keySize);
                out += keySize + 9;
                ++count;
                continue;
            }
        } else {
            switch (step.Quick) {
                case TQuickKind::Int32: {
                    std::int32_t value;
                    std::memcpy(&value, field, sizeof value);
                    std::memcpy(out, step.Head.data(), cHeadBytes);
                    PutNumber(static_cast<double>(value), out + keySize);
                    out += keySize + 9;
                    ++count;
                    continue;
                }
                case TQuickKind::Bool: {
                    bool value;
                    std::memcpy(&value, field, sizeof value);
                    std::memcpy(out, step.Head.data(), cHeadBytes);
                    out[keySize] = value ? btTrue : btFalse;
                    out += keySize + 1;
                    ++count;
                    continue;
                }
                case TQuickKind::String: {
                    const std::string& text = *static_cast<const std::string*>(field);
                    const std::size_t size = keySize + 5 + text.size();
                    room(size + step.FixedAfter);
                    std::memcpy(out, step.Head.data(), cHeadBytes);
                    out[keySize] = btString;
                    PutCount(text.size(), out + keySize + 1);
                    if (!text.empty()) std::memcpy(out + keySize + 5, text.data(), text.size());
                    out += size;
                    ++count;
                    continue;
                }
                case TQuickKind::Enumeration: {
                    const std::int64_t ord = step.Member->Type->GetOrdinal(field);
                    std::memcpy(out, step.Head.data(), cHeadBytes);
                    if (options.PersistEnumAsString && ord >= 0 &&
                        static_cast<std::size_t>(ord) < step.Names.size()) {
                        out = step.Names[static_cast<std::size_t>(ord)].Put(out + keySize);
                    } else {
                        PutNumber(static_cast<double>(ord), out + keySize);
                        out += keySize + 9;
                    }
                    ++count;
                    continue;
                }
                case TQuickKind::Record: {
                    // A record whose pairs have a plan, under the mark it was found with.
                    const TRecordPlan* plan = step.RecordPlan;
                    if (!plan || step.RecordMark != SharedMark() || !PlanFits(*plan)) break;
                    room(keySize + plan->MaxBytes + step.FixedAfter);
                    std::memcpy(out, step.Head.data(), cHeadBytes);
                    out = PutPlannedRecord(*plan, field, options, out + keySize);
                    ++count;
                    continue;
                }
                case TQuickKind::Double:
                case TQuickKind::General:
                    break;
            }
        }
        handBack();
        write(step, field);
        takeAgain();
        room(step.FixedAfter);
    }
    handBack();
}

}  // namespace pzw
