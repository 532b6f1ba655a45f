#pragma once
// Writes an object in the binary form straight from its members, without building its value tree
// first: the bytes are those TBinaryWriter writes of the tree the engine makes of the object
// (TPersist::Object_SaveToPersistObject), written as the engine's walk goes. Numbers, texts,
// enumerations, booleans, records (also those whose interceptor hands over their pairs) and lists
// of such values are written as they are read from the object, without nodes; other values (sets,
// colours, dates, arrays, other intercepted records) become small nodes in the engine's arena that
// are written at once. An instance that an interceptor takes, a compact list without a key, and
// an object whose keys could repeat (a later pair with the same key would replace an earlier one
// in the tree) are made as trees by the engine and written from them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persist/persist.h"
#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"
#include "persist/storage_stream.h"

namespace pzw {

class TBinaryObjectWriter : private TPersistPairSink {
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

    // Memory a body is made in, not cleared before use.
    struct TBuffer {
        std::unique_ptr<std::uint8_t[]> Data;
        std::size_t Capacity = 0;
        bool InUse = false;
    };

  private:
    TBinaryObjectWriter(TPersist& aPersist, TBuffer& aBuffer) : fPersist(aPersist), fOut(aBuffer) {}

    // An object whose pairs are being written: where its count goes, and the pairs so far.
    struct TOpenObject {
        std::size_t CountAt = 0;
        std::size_t Count = 0;
    };
    // aCount bytes at the end of the body to write into.
    std::uint8_t* Room(std::size_t aCount) {
        if (aCount > fOut.Capacity - fSize) Grow(aCount);
        std::uint8_t* at = fOut.Data.get() + fSize;
        fSize += aCount;
        return at;
    }
    void Grow(std::size_t aCount);
    void Text(std::string_view aText);
    void Value(const TPersistValue& aValue);
    void Number(double aValue);
    void String(std::string_view aText);
    // The value (storage of aType) as FromValue's node would be written, its tag first; false when
    // FromValue makes no node (nothing written then).
    bool PlainValue(const void* aValue, const TPersistType& aType, const TPersistMember* aMember);
    bool RecordValue(const void* aValue, const TPersistType& aType, const TPersistMember* aMember);
    // A key and a value as PlainValue writes it, counted in aObject when written.
    void PlainPair(TOpenObject& aObject, std::string_view aKey, const void* aValue, const TPersistType& aType,
                   const TPersistMember* aMember);
    // The record interceptor of the class, made once per writer.
    TRecordInterceptor& Interceptor(TRecordInterceptorClass aClass);
    // TPersistPairSink: a pair of a record handed over by its interceptor.
    void Pair(std::string_view aKey, const void* aValue, const TPersistType& aType) override;
    // A count of 0 to be set later; where it is.
    std::size_t CountPlaceholder();

    TOpenObject BeginObject();
    void EndObject(const TOpenObject& aObject);
    void Pair(TOpenObject& aObject, std::string_view aKey, const TPersistValue& aValue);
    void TypeName(TOpenObject& aObject, const TClassInfo& aClass);
    // Every pair of a node made by the engine, into aObject.
    void PairsOf(TOpenObject& aObject, const TPersistValue_Object& aNode);

    // What the walk asks of an instance of a class under a member (or as the root): the same for
    // every instance of it within one save, as the registries do not change during it.
    struct TInstanceFacts {
        bool Intercepted = false;
        persist_lists::TListKind List;
        bool Distinct = false;
    };
    const TInstanceFacts& Facts(const TClassInfo& aClass, const TObject& aInstance,
                                const TPersistMember* aMember, TPersistInstanceData aData);
    // Whether the instance can be written as it goes (see the top of this file).
    bool Streams(TObject& aInstance, const TPersistMember* aMember, const TPersistInstanceOptions& aOptions,
                 bool aNamed);
    // No two keys alike among the members the walk may write and the type and items keys.
    bool KeysAreDistinct(std::span<const TPersistMember* const> aMembers);
    // No two keys alike among the persisted fields of a record.
    bool RecordKeysAreDistinct(const TPersistType& aType);

    // An object as Object_SaveToPersistObject writes it into an empty node; aTypeAfter adds the
    // type name after its values (an item of an object list).
    void WriteObject(TObject& aSource, const TPersistInstanceOptions& aOptions, bool aTypeAfter);
    // The steps of TPersist::PrepareGenericWalk for an instance that streams: a list is written
    // (into aParent under aName, or into aParent itself) and false returned; false for pidNone.
    bool PrepareWalk(TOpenObject& aParent, const std::string* aName, TObject& aInstance,
                     const TPersistMember* aMember, const TPersistInstanceOptions& aOptions);
    void WriteNested(TOpenObject& aParent, const std::string& aKey, TObject& aInstance,
                     const TPersistMember* aMember, const TPersistInstanceOptions& aParentOptions);
    // The instance's class is its own (Streams checked it).
    void WriteInstanceValues(TOpenObject& aObject, TObject& aInstance,
                             const TPersistInstanceOptions& aOptions, bool aIncludeByDefault);
    // The items of a list as the elements of an array (tag 02 and its elements).
    void WriteItems(TObject& aList, bool aObjectList, const TPersistInstanceOptions& aOptions);

    TPersist& fPersist;
    // The body so far is fOut's first fSize bytes; the rest is room.
    TBuffer& fOut;
    std::size_t fSize = 0;
    // The facts found so far, by class, member and instance data.
    using TFactsKey = std::tuple<const TClassInfo*, const TPersistMember*, TPersistInstanceData>;
    struct TFactsKeyHash {
        std::size_t operator()(const TFactsKey& aKey) const {
            return std::hash<const void*>{}(std::get<0>(aKey)) * 31 +
                   std::hash<const void*>{}(std::get<1>(aKey)) * 7 + std::get<2>(aKey);
        }
    };
    std::unordered_map<TFactsKey, TInstanceFacts, TFactsKeyHash> fFacts;
    // The record interceptors made so far, by class.
    std::vector<std::pair<TRecordInterceptorClass, std::unique_ptr<TRecordInterceptor>>> fInterceptors;
    // The object the pairs handed over by a record interceptor go into.
    TOpenObject* fRecordObject = nullptr;
};

}  // namespace pzw
