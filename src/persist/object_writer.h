#pragma once
// Writes an object in a stored form straight from its members, without building its value tree
// first: the output is what the form's writer makes of the tree the engine makes of the object
// (TPersist::Object_SaveToPersistObject), written as the engine's walk goes. Values and records
// still become small nodes (in the engine's arena) that are written at once; an instance that an
// interceptor takes, a compact list without a key, and an object whose keys could repeat (a later
// pair with the same key would replace an earlier one in the tree) are made as trees by the
// engine and written from them. A form supplies the pieces (objects, arrays, keys, values); the
// walk is shared.

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "persist/persist.h"

namespace pzw {

class TObjectWriter {
  public:
    TObjectWriter(const TObjectWriter&) = delete;
    TObjectWriter& operator=(const TObjectWriter&) = delete;

  protected:
    explicit TObjectWriter(TPersist& aPersist) : fPersist(aPersist) {}
    virtual ~TObjectWriter() = default;

    // An object or array being written: a place of the form's own (where its count goes, say)
    // and the pairs or elements so far.
    struct TOpen {
        std::size_t At = 0;
        std::size_t Count = 0;
    };
    virtual TOpen BeginObject() = 0;
    virtual void EndObject(const TOpen& aObject) = 0;
    virtual TOpen BeginArray() = 0;
    virtual void EndArray(const TOpen& aArray) = 0;
    // The key of the next pair of aObject, which counts it; the next element of aArray, counted.
    virtual void Key(TOpen& aObject, std::string_view aKey) = 0;
    virtual void Element(TOpen& aArray) = 0;
    // A whole value (a node of any kind) after its key or element.
    virtual void Value(const TPersistValue& aValue) = 0;

    // An object as Object_SaveToPersistObject writes it into an empty node; aTypeAfter adds the
    // type name after its values (an item of an object list).
    void WriteObject(TObject& aSource, const TPersistInstanceOptions& aOptions, bool aTypeAfter);

    TPersist& fPersist;

  private:
    void Pair(TOpen& aObject, std::string_view aKey, const TPersistValue& aValue) {
        Key(aObject, aKey);
        Value(aValue);
    }
    void TypeName(TOpen& aObject, const TClassInfo& aClass);
    // Every pair of a node made by the engine, into aObject.
    void PairsOf(TOpen& aObject, const TPersistValue_Object& aNode);

    // Whether the instance can be written as it goes (see the top of this file).
    bool Streams(TObject& aInstance, const TPersistMember* aMember, const TPersistInstanceOptions& aOptions,
                 bool aNamed);
    // No two keys alike among the members the walk may write and the type and items keys.
    bool KeysAreDistinct(std::span<const TPersistMember* const> aMembers);

    // The steps of TPersist::PrepareGenericWalk for an instance that streams: a list is written
    // (into aParent under aName, or into aParent itself) and false returned; false for pidNone.
    bool PrepareWalk(TOpen& aParent, const std::string* aName, TObject& aInstance,
                     const TPersistMember* aMember, const TPersistInstanceOptions& aOptions);
    void WriteNested(TOpen& aParent, const std::string& aKey, TObject& aInstance,
                     const TPersistMember* aMember, const TPersistInstanceOptions& aParentOptions);
    void WriteInstanceValues(TOpen& aObject, TObject& aInstance, const TPersistInstanceOptions& aOptions,
                             bool aIncludeByDefault);
    // The items of a list as the elements of an array.
    void WriteItems(TObject& aList, bool aObjectList, const TPersistInstanceOptions& aOptions);

    // KeysAreDistinct per member list (its start and length).
    std::map<std::pair<const void*, std::size_t>, bool> fDistinct;
};

}  // namespace pzw
