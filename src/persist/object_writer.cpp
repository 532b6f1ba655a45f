/*
 * Writes objects as a stream of pairs and elements, building value nodes only where it must.
 * WriteObject and WriteNested ask Streams whether an instance can be walked directly; if not, the
 * engine builds its node and that node is written. PrepareWalk deals with lists and diagnostics,
 * then WriteInstanceValues walks the members, and class members and list items lead back into
 * WriteNested and WriteObject. What Streams needs to know is cached, per thread where the engine
 * has no interceptors of its own and per writer otherwise.
 */
#include "persist/object_writer.h"

#include <array>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <utility>

#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"
#include "persist/persist_registry.h"

namespace pzw {

// Notes how far the arena is filled, so that nodes made during the scope can be dropped together.
// When nodes do not live in the arena, nothing is noted and the destructor has nothing to rewind.
TObjectWriter::TNodeScope::TNodeScope(TPersist& aPersist) : fPersist(aPersist) {
    if (!aPersist.NodesInArena()) return;
    fArena = &aPersist.Arena();
    fMark = fArena->Mark();
    fRoots = aPersist.fOwnedItems.size();
}

// If fOwnedItems has changed size meanwhile, the arena is left as it is, since rewinding could
// free memory that a newly owned item still uses.
TObjectWriter::TNodeScope::~TNodeScope() {
    if (fArena && fPersist.fOwnedItems.size() == fRoots) fArena->Rewind(fMark);
}

void TObjectWriter::PairsOf(TOpen& aObject, const TPersistValue_Object& aNode) {
    for (const TPersistValueMember& member : aNode.Members()) Pair(aObject, member.Key, *member.Value);
}

void TObjectWriter::ItemValue(TOpen& aArray, const void* aItem, const TPersistType& aType) {
    // Declared before the node, because locals are destroyed in reverse order: the node has to be
    // gone before its memory is rewound.
    const TNodeScope nodes(fPersist);
    // The element is begun only once there is a node. An item without one leaves no gap: three
    // items of which the second gives null make an array of two.
    if (const TPersistValuePtr node = fPersist.FromValue(aItem, aType, nullptr)) {
        Element(aArray);
        Value(*node);
    }
}

// ---- what streams ----

namespace {

// What KeysAreDistinct and RecordKeysAreDistinct found, kept by each thread for the member lists
// (which live as long as the process) under the key options it was found with.
struct TDistinctCache {
    std::string TypeKey;
    std::string ItemsKey;
    TPersistNameConversion Conversion = pncNone;
    std::map<std::pair<const void*, std::size_t>, bool> Found;

    // Holds results for one set of key options at a time. A change of any of the three empties the
    // map, because the same members may then have other keys.
    std::map<std::pair<const void*, std::size_t>, bool>& For(const TPersistOptions& aOptions) {
        if (aOptions.NameTypeString != TypeKey || aOptions.NameItemsArray != ItemsKey ||
            aOptions.NameConversion != Conversion) {
            TypeKey = aOptions.NameTypeString;
            ItemsKey = aOptions.NameItemsArray;
            Conversion = aOptions.NameConversion;
            Found.clear();
        }
        return Found;
    }
};

thread_local TDistinctCache tDistinct;

}  // namespace

// Seeds the set with the type-name and items-array keys, so a member that uses one of them counts
// as a clash. Members that are not persisted are included as well, which can only turn the answer
// to false and send the instance through a node.
bool TObjectWriter::KeysAreDistinct(std::span<const TPersistMember* const> aMembers) {
    auto& found = tDistinct.For(fPersist.Options());
    const auto [it, added] = found.try_emplace({aMembers.data(), aMembers.size()}, true);
    if (!added) return it->second;
    std::unordered_set<std::string_view> keys{fPersist.Options().NameTypeString,
                                              fPersist.Options().NameItemsArray};
    // If the two reserved names are equal, the set holds one entry and the answer is false
    // whatever the members are.
    bool distinct = keys.size() == 2;
    for (const TPersistMember* member : aMembers)
        if (!keys.insert(fPersist.MemberKey(*member)).second) distinct = false;
    it->second = distinct;
    return distinct;
}

// Unlike KeysAreDistinct, this reserves no names and passes over fields that are not persisted.
bool TObjectWriter::RecordKeysAreDistinct(const TPersistType& aType) {
    auto& found = tDistinct.For(fPersist.Options());
    // A record's fields are keyed by the type (no member list starts there) and a length of 0.
    const auto [it, added] = found.try_emplace({&aType, 0}, true);
    if (!added) return it->second;
    std::unordered_set<std::string_view> keys;
    for (const TPersistMember& f : aType.RecordFields)
        if (!f.Index.NotPersisted && !keys.insert(fPersist.MemberKey(f)).second) it->second = false;
    return it->second;
}

// The list kind is read from aInstance, yet callers store the result by class, member and instance
// data. It therefore has to hold for all instances that share those three.
TObjectWriter::TInstanceFacts TObjectWriter::FindFacts(const TClassInfo& aClass, const TObject& aInstance,
                                                       const TPersistMember* aMember,
                                                       TPersistInstanceData aData) {
    TInstanceFacts facts;
    facts.Intercepted = fPersist.GetInstanceInterceptorClass(aClass, aMember) != nullptr;
    facts.List = persist_lists::ListKindForWriting(fPersist, aInstance, aMember);
    facts.Distinct = KeysAreDistinct(TPersist::WalkedMembers(aClass, aData));
    return facts;
}

// The facts a thread keeps across saves (under its mark tSharedMark), with what they were found
// under: the registries' generation and the options that ListKindForWriting and KeysAreDistinct
// read. The recent ones sit in slots by class, member and instance data (a slot holds the last
// one that fell there).
struct TObjectWriter::TSharedFacts {
    std::uint64_t Generation = 0;
    std::string TypeKey;
    std::string ItemsKey;
    TPersistNameConversion Conversion = pncNone;
    bool RequireAttributes = false;
    bool AutoCompact = false;
    // Keeps all facts found under the current options; a slot of Recent that is overwritten costs
    // only a lookup here.
    std::unordered_map<TFactsKey, TInstanceFacts, TFactsKeyHash> Found;
    struct TSlot {
        const TClassInfo* Class = nullptr;
        const TPersistMember* Member = nullptr;
        TPersistInstanceData Data = pidNone;
        TInstanceFacts Facts;
    };
    static constexpr std::size_t cSlotBits = 8;
    std::array<TSlot, std::size_t{1} << cSlotBits> Recent{};

    // Takes the top 8 bits of the product, giving 0 to 255, as the low bits of aligned addresses
    // vary little. Two keys may share a slot, so Facts compares the full key before it uses one.
    static std::size_t SlotOf(const TClassInfo* aClass, const TPersistMember* aMember,
                              TPersistInstanceData aData) {
        const std::uint64_t h = (reinterpret_cast<std::uintptr_t>(aClass) ^
                                 (reinterpret_cast<std::uintptr_t>(aMember) << 1) ^ aData) *
                                0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(h >> (64 - cSlotBits));
    }
};

thread_local TObjectWriter::TSharedFacts TObjectWriter::tSharedFacts;

// 0 means that this thread has not filled its shared facts yet; RenewMark then sets them up and
// moves the mark to 1.
constinit thread_local std::uint64_t TObjectWriter::tSharedMark = 0;

// Returns the mark under which the thread's shared facts may be used, or 0 when this writer must
// keep its own. Interceptors registered on the engine itself would make shared facts wrong for
// other engines, and once seen they settle the matter for the rest of the writer's life.
std::uint64_t TObjectWriter::RenewMark() {
    TSharedFacts& shared = tSharedFacts;
    if (fOwnRegistries) return 0;
    if (!fPersist.fRecordInterceptors.empty() || !fPersist.fInstanceInterceptors.empty()) {
        fOwnRegistries = true;
        return 0;
    }
    const TPersistOptions& options = fPersist.Options();
    const std::uint64_t generation = persist_registry::Generation();
    // Compares everything the facts depend on. An option newly read by ListKindForWriting or
    // KeysAreDistinct has to be added here and stored below, or facts found under its old value
    // would be used again.
    if (tSharedMark == 0 || shared.Generation != generation || shared.TypeKey != options.NameTypeString ||
        shared.ItemsKey != options.NameItemsArray || shared.Conversion != options.NameConversion ||
        shared.RequireAttributes != options.AutoList_RequireAttributes ||
        shared.AutoCompact != options.AutoList_Compact) {
        shared.Found.clear();
        // The slots hold copies of the facts, so clearing Found alone would leave stale ones in
        // use.
        shared.Recent.fill({});
        shared.Generation = generation;
        shared.TypeKey = options.NameTypeString;
        shared.ItemsKey = options.NameItemsArray;
        shared.Conversion = options.NameConversion;
        shared.RequireAttributes = options.AutoList_RequireAttributes;
        shared.AutoCompact = options.AutoList_Compact;
        // Moving from 5 to 6, say, shows a writer on this thread that still holds 5 in fMark that
        // the facts were replaced.
        ++tSharedMark;
    }
    fMark = tSharedMark;
    return fMark;
}

// The reference may point into a slot that a later call overwrites, so callers take what they need
// before asking again.
const TObjectWriter::TInstanceFacts& TObjectWriter::Facts(const TClassInfo& aClass, const TObject& aInstance,
                                                          const TPersistMember* aMember,
                                                          TPersistInstanceData aData) {
    if (SharedMark() == 0) {
        const auto [it, added] = fFacts.try_emplace({&aClass, aMember, aData});
        if (added) {
            try {
                it->second = FindFacts(aClass, aInstance, aMember, aData);
            } catch (...) {
                // An entry left behind with default facts would pass for a found one at the next
                // call.
                fFacts.erase(it);
                throw;
            }
        }
        return it->second;
    }
    TSharedFacts& shared = tSharedFacts;
    TSharedFacts::TSlot& slot = shared.Recent[TSharedFacts::SlotOf(&aClass, aMember, aData)];
    // The common case: the same class under the same member as last time, answered without hashing
    // into Found.
    if (slot.Class == &aClass && slot.Member == aMember && slot.Data == aData) return slot.Facts;
    const auto [it, added] = shared.Found.try_emplace({&aClass, aMember, aData});
    if (added) {
        try {
            it->second = FindFacts(aClass, aInstance, aMember, aData);
        } catch (...) {
            shared.Found.erase(it);
            throw;
        }
    }
    slot = {&aClass, aMember, aData, it->second};
    return slot.Facts;
}

bool TObjectWriter::Streams(TObject& aInstance, const TPersistMember* aMember,
                            const TPersistInstanceOptions& aOptions, bool aNamed,
                            persist_lists::TListKind& aList) {
    const TInstanceFacts& facts =
        Facts(PersistClassOf(aInstance), aInstance, aMember, aOptions.PersistInstanceData);
    // Copied out before the checks, so the caller has the list kind even when the answer is false,
    // and nested calls that reuse the slot cannot change it.
    aList = facts.List;
    if (facts.Intercepted) return false;
    // A compact list is a bare array under a key. Without a key there is nowhere to put it, and
    // PrepareWalk relies on this when it dereferences aName.
    if (facts.List.Taken && facts.List.Compact && !aNamed) return false;
    return facts.Distinct;
}

// ---- the walk (the engine's, pair by pair) ----

void TObjectWriter::WriteObject(TObject& aSource, const TPersistInstanceOptions& aOptions, bool aTypeAfter) {
    persist_lists::TListKind list;
    if (!Streams(aSource, nullptr, aOptions, false, list)) {
        // The instance cannot stream: its whole node is built first, the type name is added if
        // asked for, and the node is written in one go.
        const TNodeScope nodes(fPersist);
        auto node = fPersist.MakeNode<TPersistValue_Object>();
        TPersist::Object_SaveToPersistObject(aSource, node.get(), aOptions);
        if (aTypeAfter) fPersist.Persist_TypeName(*node, aSource.ClassType());
        Value(*node);
        return;
    }
    if (fPersist.Options().Diag_InfiniteLoop) fPersist.Diag_InfiniteLoopReset();
    // Its own class (checked by Streams); a path already begun is kept.
    if (fPersist.fCurrentPath.empty()) fPersist.Path_Init(aSource.ClassType().QualifiedName());
    TOpen object = BeginObject();
    // On false the list has already been written, or no instance data is wanted; the object is
    // still closed below, so the latter gives an empty object.
    if (PrepareWalk(object, nullptr, aSource, nullptr, aOptions, list)) {
        if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(object, aSource.ClassType());
        WriteInstanceValues(object, aSource, aOptions, true);
    }
    // ObjectItems asks for this only under pitSaveTypeInObjectList, while the type name at the
    // front needs pitAlwaysSaveType, so a list item does not get it twice.
    if (aTypeAfter) TypeName(object, aSource.ClassType());
    EndObject(object);
}

// Writes a list completely, or runs the diagnostics for a plain object. True means that the caller
// still has to write the members; false means that nothing is left to do.
bool TObjectWriter::PrepareWalk(TOpen& aParent, const std::string* aName, TObject& aInstance,
                                const TPersistMember* aMember, const TPersistInstanceOptions& aOptions,
                                const persist_lists::TListKind& aList) {
    const persist_lists::TListKind list = aList;
    if (list.Taken) {
        if (list.ObjectList)
            fPersist.Diag_WarnIfNotObjectList(aInstance, aName, aMember);
        else
            fPersist.Diag_WarnIfNotList(aInstance, aName, aMember);
        if (list.Compact) {  // under its key (a compact list without one does not stream)
            Key(aParent, *aName);
            WriteItems(aInstance, list.ObjectList, aOptions);
            return false;
        }
        TOpen named;
        if (aName) {
            Key(aParent, *aName);
            named = BeginObject();
        }
        // Without a name, WriteObject has already opened the object, so the items go straight into
        // it.
        TOpen& node = aName ? named : aParent;
        if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(node, aInstance.ClassType());
        Key(node, fPersist.Options().NameItemsArray);
        WriteItems(aInstance, list.ObjectList, aOptions);
        // Passing false restricts the list's own members to the marked ones.
        WriteInstanceValues(node, aInstance, aOptions, false);
        if (aName) EndObject(named);
        return false;
    }
    if (aOptions.PersistInstanceData == pidNone) return false;
    const TPersistOptions& options = fPersist.Options();
    if (options.Diag_ListTypeError) {  // the checks do nothing without it
        fPersist.Diag_WarnIfList(aInstance, aName, aMember);
        fPersist.Diag_WarnIfObjectList(aInstance, aName, aMember);
    }
    if (aName && options.Diag_InfiniteLoop) fPersist.Diag_InfiniteLoopCheckAndWarn(aInstance, aName, aMember);
    return true;
}

void TObjectWriter::WriteNested(TOpen& aParent, const std::string& aKey, TObject& aInstance,
                                const TPersistMember* aMember,
                                const TPersistInstanceOptions& aParentOptions) {
    const TPersistInstanceOptions options = TPersist::MemberInstanceOptions(aMember, aParentOptions);
    persist_lists::TListKind list;
    if (!Streams(aInstance, aMember, options, true, list)) {
        // The engine's own step into a node of its own, whose pairs are then the parent's.
        const TNodeScope nodes(fPersist);
        auto node = fPersist.MakeNode<TPersistValue_Object>();
        fPersist.WriteNestedInstance(*node, aKey, aInstance, aMember, aParentOptions);
        PairsOf(aParent, *node);
        return;
    }
    // Held until the method returns, so it also covers the levels written below this member.
    TNestingGuard depth(fPersist);
    // Must come before the key: with pidNone nothing is written and the member is left out, and a
    // list has written its key itself.
    if (!PrepareWalk(aParent, &aKey, aInstance, aMember, options, list)) return;
    Key(aParent, aKey);
    TOpen object = BeginObject();
    if (options.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(object, aInstance.ClassType());
    WriteInstanceValues(object, aInstance, options, true);
    EndObject(object);
}

// With aIncludeByDefault false, as for a list beside its items, only marked members are written.
// Members go out in the order WalkedMembers gives them.
void TObjectWriter::WriteInstanceValues(TOpen& aObject, TObject& aInstance,
                                        const TPersistInstanceOptions& aOptions, bool aIncludeByDefault) {
    for (const TPersistMember* member :
         TPersist::WalkedMembers(aInstance.ClassType(), aOptions.PersistInstanceData)) {
        const TPersistMember& m = *member;
        if (m.Index.NotPersisted || !m.Readable()) continue;
        const bool marked = m.Index.Marked;
        if (!aIncludeByDefault && !marked) continue;
        const std::string& key = fPersist.MemberKey(m);
        if (m.Type->Kind != TTypeKind::Class) {
            TPathEntry path(fPersist, m);
            // One scope per member, so the nodes of a large instance do not pile up in the arena.
            const TNodeScope nodes(fPersist);
            const TPersistValuePtr node = m.IsProperty
                                              ? fPersist.FromValue_Property(aInstance, m)
                                              : fPersist.FromValue(m.Address(&aInstance), *m.Type, &m);
            // A value without a node leaves out its key too, whereas a null class member is
            // written as null.
            if (node) Pair(aObject, key, *node);
            continue;
        }
        WriteClassMember(aObject, aInstance, m, key, aOptions);
    }
}

void TObjectWriter::WriteClassMember(TOpen& aObject, TObject& aInstance, const TPersistMember& aMember,
                                     const std::string& aKey, const TPersistInstanceOptions& aOptions) {
    TPathEntry path(fPersist, aMember);
    // A mark on the member overrides the option that leaves nested instances out.
    if (aOptions.PersistInstanceNested != pinIncludedNestedInstances && !aMember.Index.Marked) return;
    TObject* nested = aMember.Type->GetObject(aMember.Address(&aInstance));
    if (!nested) {
        Key(aObject, aKey);
        NullValue();
        return;
    }
    WriteNested(aObject, aKey, *nested, &aMember, aOptions);
}

// Callers have already written the key or begun the element, so the array is opened and closed
// even without list access, which gives an empty one.
void TObjectWriter::WriteItems(TObject& aList, bool aObjectList, const TPersistInstanceOptions& aOptions) {
    TOpen array = BeginArray();
    if (const TListAccess* access = persist_lists::ListAccessForWriting(aList, aObjectList)) {
        if (aObjectList)
            ObjectItems(array, aList, *access, aOptions);
        else
            ValueItems(array, aList, *access);
    }
    EndArray(array);
}

void TObjectWriter::ValueItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess) {
    // The count is read once, so the list must not shrink while its items are written.
    const std::size_t n = aAccess.Count(&aList);
    for (std::size_t i = 0; i < n; ++i) {
        // The path carries the index in the list, which can run ahead of the position in the array
        // when ItemValue skips an item.
        TPathEntry path(fPersist, i);
        ItemValue(aArray, aAccess.ItemAt(&aList, i), *aAccess.ItemType);
    }
}

void TObjectWriter::ObjectItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                                const TPersistInstanceOptions& aOptions) {
    const std::size_t n = aAccess.Count(&aList);
    for (std::size_t i = 0; i < n; ++i) {
        TPathEntry path(fPersist, i);
        // Begun before the item is looked at: each index gives one element, so positions match the
        // list's, unlike in ValueItems.
        Element(aArray);
        // A missing item is written as null instead of failing the whole save.
        if (TObject* item = aAccess.ObjectAt(&aList, i))
            WriteObject(*item, aOptions, aOptions.PersistInstanceTypeName == pitSaveTypeInObjectList);
        else
            NullValue();
    }
}

}  // namespace pzw
