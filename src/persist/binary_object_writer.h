#pragma once
// Writes an object in the binary form straight from its members, without building its value tree
// first: the bytes are those TBinaryWriter writes of the tree the engine makes of the object
// (TPersist::Object_SaveToPersistObject), written as the engine's walk goes. Numbers, texts,
// enumerations, booleans, records (also those whose interceptor hands over their pairs) and lists
// of such values are written as they are read from the object, without nodes; other values (sets,
// colours, dates, arrays, other intercepted records) become small nodes in the engine's arena that
// are written at once. An instance that an interceptor takes, a compact list without a key, and
// an object whose keys could repeat (a later pair with the same key would replace an earlier one
// in the tree) are made as trees by the engine and written from them. The walk is TObjectWriter's;
// the values of an instance are written from a plan of its class made once per thread. The items
// of an object list and the instances under a class member are written by this form's own pieces,
// with what the walk found for the previous instance of the same dynamic type.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persist/object_writer.h"
#include "persist/persist.h"
#include "persist/persist_interceptors.h"
#include "persist/storage_stream.h"

namespace pzw {

// What the binary writer keeps of a class: its plan and the plan's steps, one per walked member.
namespace binary_plans {
struct TPlan;
struct TStep;
struct TRecordPlan;
struct TItemsKept;
}  // namespace binary_plans

class TBinaryObjectWriter final : public TObjectWriter, private TPersistPairSink {
  public:
    // Makes the body of aSource (tag 01 and its pairs) and hands its bytes to aUse, valid during
    // that call; nothing is handed over when the walk fails. The body is made in memory the
    // thread keeps for its next body (a body made within aUse gets memory of its own): fresh
    // memory for every result list cost more than writing it. aPersist does the walk; its nodes
    // should live in its arena (TPersist::SetNodesInArena).
    static void Write(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                      const std::function<void(std::span<const std::uint8_t>)>& aUse);
    // Appends the body to aTarget.
    static void Append(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                       TBytes& aTarget);

    // Bytes kept free past any room asked for, so that a piece of up to this size can be copied
    // whole (a fixed-size copy) and only its real length counted.
    static constexpr std::size_t cSlack = 64;

    // Memory a body is made in, not cleared before use.
    struct TBuffer {
        std::unique_ptr<std::uint8_t[]> Data;
        std::size_t Capacity = 0;
        bool InUse = false;
    };

  private:
    TBinaryObjectWriter(TPersist& aPersist, TBuffer& aBuffer) : TObjectWriter(aPersist), fOut(aBuffer) {}

    // aCount bytes at the end of the body to write into (and cSlack more that stay free).
    std::uint8_t* Room(std::size_t aCount) {
        if (aCount + cSlack > fOut.Capacity - fSize) Grow(aCount + cSlack);
        std::uint8_t* at = fOut.Data.get() + fSize;
        fSize += aCount;
        return at;
    }
    void Grow(std::size_t aCount);
    void Text(std::string_view aText);
    void Number(double aValue);
    void String(std::string_view aText);
    // A count of 0 to be set later; where it is.
    std::size_t CountPlaceholder();

    // TObjectWriter: the pieces of the body (an object is tag 01, an array tag 02, each with its
    // count), and the values written without nodes.
    TOpen BeginObject() override;
    void EndObject(const TOpen& aObject) override;
    TOpen BeginArray() override;
    void EndArray(const TOpen& aArray) override;
    void Key(TOpen& aObject, std::string_view aKey) override;
    void Element(TOpen& aArray) override;
    void Value(const TPersistValue& aValue) override;
    void NullValue() override;
    void StringValue(std::string_view aText) override;
    void TypeName(TOpen& aObject, const TClassInfo& aClass) override;
    void ItemValue(TOpen& aArray, const void* aItem, const TPersistType& aType) override;
    void WriteInstanceValues(TOpen& aObject, TObject& aInstance, const TPersistInstanceOptions& aOptions,
                             bool aIncludeByDefault) override;
    // The items that stream as instances of their own class are written by the pieces called
    // directly, with what the walk found of the first item of their dynamic type.
    void ObjectItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                     const TPersistInstanceOptions& aOptions) override;
    // Doubles, which cannot fail, are written at once without their path.
    void ValueItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess) override;
    // ObjectItems starting from what aKept holds of the items (found under the shared mark, which
    // is not 0, and the instance-data option of aOptions); aKept holds what was found last.
    void KeptObjectItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                         const TPersistInstanceOptions& aOptions, binary_plans::TItemsKept& aKept);
    // A list aList (aKind: how the list handlings take it) under the class member of aStep as
    // PrepareWalk writes it, aPlan its class's plan, aAccess the access to its items (null: none);
    // what is found of its items is kept in the step.
    void ListMember(TOpen& aObject, binary_plans::TStep& aStep, TObject& aList,
                    const TPersistInstanceOptions& aOptions, persist_lists::TListKind aKind,
                    binary_plans::TPlan& aPlan, const TListAccess* aAccess);

    // The value (storage of aType) as FromValue's node would be written, its tag first; false when
    // FromValue makes no node (nothing written then).
    bool PlainValue(const void* aValue, const TPersistType& aType, const TPersistMember* aMember);
    bool RecordValue(const void* aValue, const TPersistType& aType, const TPersistMember* aMember);
    // The same with the record interceptor class already found (null: none).
    bool RecordValue(const void* aValue, const TPersistType& aType, const TPersistMember* aMember,
                     TRecordInterceptorClass aClass);
    // A key and a value as PlainValue writes it, counted in aObject when written.
    void PlainPair(TOpen& aObject, std::string_view aKey, const void* aValue, const TPersistType& aType,
                   const TPersistMember* aMember);
    // The member of a class type (not a property) of aStep of aInstance as WriteClassMember
    // writes it, the nested instance's pieces called directly; what the walk finds of the nested
    // instance is kept in the step for the next instance of its dynamic type.
    void ClassMember(TOpen& aObject, TObject& aInstance, binary_plans::TStep& aStep,
                     const TPersistInstanceOptions& aOptions);
    // The values of aInstance as WriteInstanceValues writes them, from aPlan (its class's).
    void WriteValues(TOpen& aObject, TObject& aInstance, binary_plans::TPlan& aPlan,
                     const TPersistInstanceOptions& aOptions, bool aIncludeByDefault);
    // Whether a record can be written from aPlan here (not nested too deep).
    bool PlanFits(const binary_plans::TRecordPlan& aPlan) const;
    // The type pair of the class of aInstance as TypeName writes it, kept in aPlan (that class's).
    void PlanTypeName(TOpen& aObject, binary_plans::TPlan& aPlan, const TObject& aInstance);
    // Makes the type pair of aClass kept in aPlan under the shared mark aMark.
    void MakeTypePair(binary_plans::TPlan& aPlan, const TClassInfo& aClass, std::uint64_t aMark);
    // The record interceptor of the class, made once per writer.
    TRecordInterceptor& Interceptor(TRecordInterceptorClass aClass);
    // TPersistPairSink: a pair of a record handed over by its interceptor.
    void Pair(std::string_view aKey, const void* aValue, const TPersistType& aType) override;

    // The body so far is fOut's first fSize bytes; the rest is room.
    TBuffer& fOut;
    std::size_t fSize = 0;
    // The record interceptors made so far, by class.
    std::vector<std::pair<TRecordInterceptorClass, std::unique_ptr<TRecordInterceptor>>> fInterceptors;
    // The object the pairs handed over by a record interceptor go into.
    TOpen* fRecordObject = nullptr;
    // The key of the items array as stored (length and text; empty: not made yet).
    std::string fItemsKey;
};

}  // namespace pzw
