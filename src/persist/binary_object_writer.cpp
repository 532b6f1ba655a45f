#include "persist/binary_object_writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "persist/binary_form.h"
#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"

namespace pzw {

void TBinaryObjectWriter::Append(TPersist& aPersist, TObject& aSource,
                                 const TPersistInstanceOptions& aOptions, TBytes& aTarget) {
    TBinaryObjectWriter writer(aPersist, aTarget);
    writer.fSize = aTarget.size();
    // Cut back to what was there when the walk fails; to the body's end when it is done.
    struct TCut {
        TBinaryObjectWriter& Writer;
        ~TCut() { Writer.fOut.resize(Writer.fSize); }
    } cut{writer};
    const std::size_t start = writer.fSize;
    try {
        writer.WriteObject(aSource, aOptions, false);
    } catch (...) {
        writer.fSize = start;
        throw;
    }
}

// ---- pieces of the body ----

void TBinaryObjectWriter::Grow(std::size_t aCount) {
    fOut.resize(std::max({fOut.size() * 2, fSize + aCount, std::size_t{4096}}));
}

void TBinaryObjectWriter::Text(std::string_view aText) {
    std::uint8_t* at = Room(4 + aText.size());
    TBinaryWriter::PutCount(aText.size(), at);
    if (!aText.empty()) std::memcpy(at + 4, aText.data(), aText.size());
}

void TBinaryObjectWriter::Value(const TPersistValue& aValue) {
    TBinaryWriter::PutValue(aValue, Room(TBinaryWriter::ValueSize(aValue)));
}

std::size_t TBinaryObjectWriter::CountPlaceholder() {
    const std::size_t at = fSize;
    TBinaryWriter::PutCount(0, Room(4));
    return at;
}

TBinaryObjectWriter::TOpenObject TBinaryObjectWriter::BeginObject() {
    *Room(1) = btObject;
    return {CountPlaceholder(), 0};
}

void TBinaryObjectWriter::EndObject(const TOpenObject& aObject) {
    TBinaryWriter::PutCount(aObject.Count, fOut.data() + aObject.CountAt);
}

void TBinaryObjectWriter::Pair(TOpenObject& aObject, std::string_view aKey, const TPersistValue& aValue) {
    Text(aKey);
    Value(aValue);
    ++aObject.Count;
}

void TBinaryObjectWriter::TypeName(TOpenObject& aObject, const TClassInfo& aClass) {
    Pair(aObject, fPersist.Options().NameTypeString, *fPersist.FromString(aClass.QualifiedName()));
}

void TBinaryObjectWriter::PairsOf(TOpenObject& aObject, const TPersistValue_Object& aNode) {
    for (const TPersistValueMember& member : aNode.Members()) Pair(aObject, member.Key, *member.Value);
}

// ---- what streams ----

bool TBinaryObjectWriter::KeysAreDistinct(std::span<const TPersistMember* const> aMembers) {
    const auto [it, added] = fDistinct.try_emplace({aMembers.data(), aMembers.size()}, true);
    if (!added) return it->second;
    std::unordered_set<std::string_view> keys{fPersist.Options().NameTypeString,
                                              fPersist.Options().NameItemsArray};
    bool distinct = keys.size() == 2;
    for (const TPersistMember* member : aMembers)
        if (!keys.insert(fPersist.MemberKey(*member)).second) distinct = false;
    it->second = distinct;
    return distinct;
}

bool TBinaryObjectWriter::Streams(TObject& aInstance, const TPersistMember* aMember,
                                  const TPersistInstanceOptions& aOptions, bool aNamed) {
    const TClassInfo& cls = PersistClassOf(aInstance);
    if (fPersist.GetInstanceInterceptorClass(cls, aMember)) return false;
    const persist_lists::TListKind list = persist_lists::ListKindForWriting(fPersist, aInstance, aMember);
    if (list.Taken && list.Compact && !aNamed) return false;
    return KeysAreDistinct(TPersist::WalkedMembers(cls, aOptions.PersistInstanceData));
}

// ---- the walk (the engine's, pair by pair) ----

void TBinaryObjectWriter::WriteObject(TObject& aSource, const TPersistInstanceOptions& aOptions,
                                      bool aTypeAfter) {
    if (!Streams(aSource, nullptr, aOptions, false)) {
        auto node = fPersist.MakeNode<TPersistValue_Object>();
        TPersist::Object_SaveToPersistObject(aSource, node.get(), aOptions);
        if (aTypeAfter) fPersist.Persist_TypeName(*node, aSource.ClassType());
        Value(*node);
        return;
    }
    if (fPersist.Options().Diag_InfiniteLoop) fPersist.Diag_InfiniteLoopReset();
    fPersist.Path_Init(PersistClassOf(aSource).QualifiedName());
    TOpenObject object = BeginObject();
    if (PrepareWalk(object, nullptr, aSource, nullptr, aOptions)) {
        if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(object, aSource.ClassType());
        WriteInstanceValues(object, aSource, aOptions, true);
    }
    if (aTypeAfter) TypeName(object, aSource.ClassType());
    EndObject(object);
}

bool TBinaryObjectWriter::PrepareWalk(TOpenObject& aParent, const std::string* aName, TObject& aInstance,
                                      const TPersistMember* aMember,
                                      const TPersistInstanceOptions& aOptions) {
    const persist_lists::TListKind list = persist_lists::ListKindForWriting(fPersist, aInstance, aMember);
    if (list.Taken) {
        if (list.ObjectList)
            fPersist.Diag_WarnIfNotObjectList(aInstance, aName, aMember);
        else
            fPersist.Diag_WarnIfNotList(aInstance, aName, aMember);
        if (list.Compact) {  // under its key (a compact list without one does not stream)
            Text(*aName);
            WriteItems(aInstance, list.ObjectList, aOptions);
            ++aParent.Count;
            return false;
        }
        TOpenObject named;
        if (aName) {
            Text(*aName);
            named = BeginObject();
        }
        TOpenObject& node = aName ? named : aParent;
        if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(node, aInstance.ClassType());
        Text(fPersist.Options().NameItemsArray);
        WriteItems(aInstance, list.ObjectList, aOptions);
        ++node.Count;
        WriteInstanceValues(node, aInstance, aOptions, false);
        if (aName) {
            EndObject(named);
            ++aParent.Count;
        }
        return false;
    }
    if (aOptions.PersistInstanceData == pidNone) return false;
    fPersist.Diag_WarnIfList(aInstance, aName, aMember);
    fPersist.Diag_WarnIfObjectList(aInstance, aName, aMember);
    if (aName) fPersist.Diag_InfiniteLoopCheckAndWarn(aInstance, aName, aMember);
    return true;
}

void TBinaryObjectWriter::WriteNested(TOpenObject& aParent, const std::string& aKey, TObject& aInstance,
                                      const TPersistMember* aMember,
                                      const TPersistInstanceOptions& aParentOptions) {
    const TPersistInstanceOptions options = TPersist::MemberInstanceOptions(aMember, aParentOptions);
    if (!Streams(aInstance, aMember, options, true)) {
        // The engine's own step into a node of its own, whose pairs are then the parent's.
        auto node = fPersist.MakeNode<TPersistValue_Object>();
        fPersist.WriteNestedInstance(*node, aKey, aInstance, aMember, aParentOptions);
        PairsOf(aParent, *node);
        return;
    }
    TNestingGuard depth(fPersist);
    if (!PrepareWalk(aParent, &aKey, aInstance, aMember, options)) return;
    Text(aKey);
    TOpenObject object = BeginObject();
    if (options.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(object, aInstance.ClassType());
    WriteInstanceValues(object, aInstance, options, true);
    EndObject(object);
    ++aParent.Count;
}

void TBinaryObjectWriter::WriteInstanceValues(TOpenObject& aObject, TObject& aInstance,
                                              const TPersistInstanceOptions& aOptions,
                                              bool aIncludeByDefault) {
    for (const TPersistMember* member :
         TPersist::WalkedMembers(PersistClassOf(aInstance), aOptions.PersistInstanceData)) {
        const TPersistMember& m = *member;
        if (m.Index.NotPersisted || !m.Readable()) continue;
        const bool marked = m.Index.Marked;
        if (!aIncludeByDefault && !marked) continue;
        const std::string& key = fPersist.MemberKey(m);
        TPathEntry path(fPersist, m);
        if (m.Type->Kind != TTypeKind::Class) {
            const TPersistValuePtr node = m.IsProperty
                                              ? fPersist.FromValue_Property(aInstance, m)
                                              : fPersist.FromValue(m.Address(&aInstance), *m.Type, &m);
            if (node) Pair(aObject, key, *node);
            continue;
        }
        if (aOptions.PersistInstanceNested != pinIncludedNestedInstances && !marked) continue;
        TObject* nested = m.Type->GetObject(m.Address(&aInstance));
        if (!nested) {
            Pair(aObject, key, *fPersist.FromNull());
            continue;
        }
        WriteNested(aObject, key, *nested, &m, aOptions);
    }
}

void TBinaryObjectWriter::WriteItems(TObject& aList, bool aObjectList,
                                     const TPersistInstanceOptions& aOptions) {
    *Room(1) = btArray;
    const std::size_t countAt = CountPlaceholder();
    std::size_t count = 0;
    if (const TListAccess* access = persist_lists::ListAccessForWriting(aList, aObjectList)) {
        const std::size_t n = access->Count(&aList);
        for (std::size_t i = 0; i < n; ++i) {
            TPathEntry path(fPersist, i);
            if (!aObjectList) {
                if (const TPersistValuePtr node =
                        fPersist.FromValue(access->ItemAt(&aList, i), *access->ItemType, nullptr)) {
                    Value(*node);
                    ++count;
                }
                continue;
            }
            ++count;
            // A missing item is written as null instead of failing the whole save.
            if (TObject* item = access->ObjectAt(&aList, i))
                WriteObject(*item, aOptions, aOptions.PersistInstanceTypeName == pitSaveTypeInObjectList);
            else
                Value(*fPersist.FromNull());
        }
    }
    TBinaryWriter::PutCount(count, fOut.data() + countAt);
}

}  // namespace pzw
