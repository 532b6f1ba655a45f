#pragma once
// Writes an object in a stored form straight from its members, without building its value tree
// first: the output is what the form's writer makes of the tree the engine makes of the object
// (TPersist::Object_SaveToPersistObject), written as the engine's walk goes. Values and records
// still become small nodes (in the engine's arena) that are written at once; an instance that an
// interceptor takes, a compact list without a key, and an object whose keys could repeat (a later
// pair with the same key would replace an earlier one in the tree) are made as trees by the
// engine and written from them. A form supplies the pieces (objects, arrays, keys, values) and may
// write some values its own faster way (see the hooks below); the walk is shared.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "persist/persist.h"
#include "persist/persist_arena.h"
#include "persist/persist_lists.h"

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
    // A null value and a text value after their key or element; by default as nodes.
    virtual void NullValue() { Value(*fPersist.FromNull()); }
    virtual void StringValue(std::string_view aText) { Value(*fPersist.FromString(std::string(aText))); }
    // The type key with the class's stored name as the next pair of aObject.
    virtual void TypeName(TOpen& aObject, const TClassInfo& aClass) {
        Key(aObject, fPersist.Options().NameTypeString);
        StringValue(aClass.QualifiedName());
    }
    // An item (storage of aType) of a list of values as the next element of aArray; nothing when
    // FromValue makes no node of it.
    virtual void ItemValue(TOpen& aArray, const void* aItem, const TPersistType& aType);
    // The values of an instance that streams (its class is its own, Streams checked it), pair by
    // pair into aObject: every walked member, or only the marked ones unless aIncludeByDefault.
    // A form may write them its own way; a nested instance goes to WriteClassMember.
    virtual void WriteInstanceValues(TOpen& aObject, TObject& aInstance,
                                     const TPersistInstanceOptions& aOptions, bool aIncludeByDefault);

    // The items of an object list (aAccess its access) as the elements of aArray, each as
    // WriteObject writes an item; a form may write them its own way.
    virtual void ObjectItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                             const TPersistInstanceOptions& aOptions);
    // The items of a list of values as the elements of aArray, each as ItemValue writes it; a
    // form may write them its own way.
    virtual void ValueItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess);

    // An object as Object_SaveToPersistObject writes it into an empty node; aTypeAfter adds the
    // type name after its values (an item of an object list).
    void WriteObject(TObject& aSource, const TPersistInstanceOptions& aOptions, bool aTypeAfter);
    // A member aMember (of a class type, readable, persisted) of aInstance under aKey: the nested
    // instance, null, or nothing when nested instances are left out and the member is not marked.
    void WriteClassMember(TOpen& aObject, TObject& aInstance, const TPersistMember& aMember,
                          const std::string& aKey, const TPersistInstanceOptions& aOptions);
    // No two keys alike among the persisted fields of a record.
    bool RecordKeysAreDistinct(const TPersistType& aType);
    // Non-zero while what this writer finds of classes and types in the registries may be kept by
    // its thread past this save (its engine has no interceptors of its own): the mark of what is
    // kept so far, which changes whenever the registries or the options the walk reads change.
    // A form keeping findings of its own keeps them with this mark.
    std::uint64_t SharedMark() {
        if (fMark != 0 && fMark == tSharedMark) [[likely]]
            return fMark;
        return RenewMark();
    }

    // Whether the instance can be written as it goes (see the top of this file); aList is set to
    // how the list handlings take it.
    bool Streams(TObject& aInstance, const TPersistMember* aMember, const TPersistInstanceOptions& aOptions,
                 bool aNamed, persist_lists::TListKind& aList);
    // The steps of TPersist::PrepareGenericWalk for an instance that streams (aList: what Streams
    // found): a list is written (into aParent under aName, or into aParent itself) and false
    // returned; false for pidNone.
    bool PrepareWalk(TOpen& aParent, const std::string* aName, TObject& aInstance,
                     const TPersistMember* aMember, const TPersistInstanceOptions& aOptions,
                     const persist_lists::TListKind& aList);
    void WriteNested(TOpen& aParent, const std::string& aKey, TObject& aInstance,
                     const TPersistMember* aMember, const TPersistInstanceOptions& aParentOptions);

    TPersist& fPersist;

    // The nodes made while one lives (declared before them, so they go first) are written and
    // gone at its end: their arena memory is given back for the next ones, so a long walk keeps
    // reusing a little memory instead of touching fresh pages for every value. Nothing is given
    // back when a root node was made meanwhile (it lives on with the engine).
    class TNodeScope {
      public:
        explicit TNodeScope(TPersist& aPersist);
        ~TNodeScope();
        TNodeScope(const TNodeScope&) = delete;
        TNodeScope& operator=(const TNodeScope&) = delete;

      private:
        TPersist& fPersist;
        TPersistArena* fArena = nullptr;
        TPersistArena::TMark fMark;
        std::size_t fRoots = 0;
    };

  private:
    void Pair(TOpen& aObject, std::string_view aKey, const TPersistValue& aValue) {
        Key(aObject, aKey);
        Value(aValue);
    }
    // Every pair of a node made by the engine, into aObject.
    void PairsOf(TOpen& aObject, const TPersistValue_Object& aNode);

    // What the walk asks of an instance of a class under a member (or as the root): the same for
    // every instance of it as long as the registries and the options the walk reads stay the same.
    struct TInstanceFacts {
        bool Intercepted = false;
        persist_lists::TListKind List;
        bool Distinct = false;
    };
    // The kept facts, valid until the next call (read in place: a copy of the small struct
    // costs more than its look-up).
    const TInstanceFacts& Facts(const TClassInfo& aClass, const TObject& aInstance,
                                const TPersistMember* aMember, TPersistInstanceData aData);
    TInstanceFacts FindFacts(const TClassInfo& aClass, const TObject& aInstance,
                             const TPersistMember* aMember, TPersistInstanceData aData);
    // SharedMark when the thread's kept facts may not be this writer's (any more).
    std::uint64_t RenewMark();
    // The mark of the facts the thread keeps (0: none found yet).
    static constinit thread_local std::uint64_t tSharedMark;
    // The facts kept by each thread across saves (see SharedMark).
    struct TSharedFacts;
    static thread_local TSharedFacts tSharedFacts;
    // This writer's mark of the kept facts (0: not known yet), and whether it keeps none.
    std::uint64_t fMark = 0;
    bool fOwnRegistries = false;
    // No two keys alike among the members the walk may write and the type and items keys.
    bool KeysAreDistinct(std::span<const TPersistMember* const> aMembers);

    // The items of a list as the elements of an array.
    void WriteItems(TObject& aList, bool aObjectList, const TPersistInstanceOptions& aOptions);

    // The facts found by a writer whose engine has interceptors of its own, by class, member and
    // instance data.
    using TFactsKey = std::tuple<const TClassInfo*, const TPersistMember*, TPersistInstanceData>;
    struct TFactsKeyHash {
        std::size_t operator()(const TFactsKey& aKey) const {
            return std::hash<const void*>{}(std::get<0>(aKey)) * 31 +
                   std::hash<const void*>{}(std::get<1>(aKey)) * 7 + std::get<2>(aKey);
        }
    };
    std::unordered_map<TFactsKey, TInstanceFacts, TFactsKeyHash> fFacts;
};

}  // namespace pzw
