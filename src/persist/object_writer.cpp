#include "persist/object_writer.h"

#include <unordered_set>

#include "persist/persist_interceptors.h"
#include "persist/persist_lists.h"

namespace pzw {

void TObjectWriter::TypeName(TOpen& aObject, const TClassInfo& aClass) {
    Pair(aObject, fPersist.Options().NameTypeString, *fPersist.FromString(aClass.QualifiedName()));
}

void TObjectWriter::PairsOf(TOpen& aObject, const TPersistValue_Object& aNode) {
    for (const TPersistValueMember& member : aNode.Members()) Pair(aObject, member.Key, *member.Value);
}

// ---- what streams ----

bool TObjectWriter::KeysAreDistinct(std::span<const TPersistMember* const> aMembers) {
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

bool TObjectWriter::Streams(TObject& aInstance, const TPersistMember* aMember,
                            const TPersistInstanceOptions& aOptions, bool aNamed) {
    const TClassInfo& cls = PersistClassOf(aInstance);
    if (fPersist.GetInstanceInterceptorClass(cls, aMember)) return false;
    const persist_lists::TListKind list = persist_lists::ListKindForWriting(fPersist, aInstance, aMember);
    if (list.Taken && list.Compact && !aNamed) return false;
    return KeysAreDistinct(TPersist::WalkedMembers(cls, aOptions.PersistInstanceData));
}

// ---- the walk (the engine's, pair by pair) ----

void TObjectWriter::WriteObject(TObject& aSource, const TPersistInstanceOptions& aOptions, bool aTypeAfter) {
    if (!Streams(aSource, nullptr, aOptions, false)) {
        auto node = fPersist.MakeNode<TPersistValue_Object>();
        TPersist::Object_SaveToPersistObject(aSource, node.get(), aOptions);
        if (aTypeAfter) fPersist.Persist_TypeName(*node, aSource.ClassType());
        Value(*node);
        return;
    }
    if (fPersist.Options().Diag_InfiniteLoop) fPersist.Diag_InfiniteLoopReset();
    fPersist.Path_Init(PersistClassOf(aSource).QualifiedName());
    TOpen object = BeginObject();
    if (PrepareWalk(object, nullptr, aSource, nullptr, aOptions)) {
        if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(object, aSource.ClassType());
        WriteInstanceValues(object, aSource, aOptions, true);
    }
    if (aTypeAfter) TypeName(object, aSource.ClassType());
    EndObject(object);
}

bool TObjectWriter::PrepareWalk(TOpen& aParent, const std::string* aName, TObject& aInstance,
                                const TPersistMember* aMember, const TPersistInstanceOptions& aOptions) {
    const persist_lists::TListKind list = persist_lists::ListKindForWriting(fPersist, aInstance, aMember);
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
        TOpen& node = aName ? named : aParent;
        if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(node, aInstance.ClassType());
        Key(node, fPersist.Options().NameItemsArray);
        WriteItems(aInstance, list.ObjectList, aOptions);
        WriteInstanceValues(node, aInstance, aOptions, false);
        if (aName) EndObject(named);
        return false;
    }
    if (aOptions.PersistInstanceData == pidNone) return false;
    fPersist.Diag_WarnIfList(aInstance, aName, aMember);
    fPersist.Diag_WarnIfObjectList(aInstance, aName, aMember);
    if (aName) fPersist.Diag_InfiniteLoopCheckAndWarn(aInstance, aName, aMember);
    return true;
}

void TObjectWriter::WriteNested(TOpen& aParent, const std::string& aKey, TObject& aInstance,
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
    Key(aParent, aKey);
    TOpen object = BeginObject();
    if (options.PersistInstanceTypeName == pitAlwaysSaveType) TypeName(object, aInstance.ClassType());
    WriteInstanceValues(object, aInstance, options, true);
    EndObject(object);
}

void TObjectWriter::WriteInstanceValues(TOpen& aObject, TObject& aInstance,
                                        const TPersistInstanceOptions& aOptions, bool aIncludeByDefault) {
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

void TObjectWriter::WriteItems(TObject& aList, bool aObjectList, const TPersistInstanceOptions& aOptions) {
    TOpen array = BeginArray();
    if (const TListAccess* access = persist_lists::ListAccessForWriting(aList, aObjectList)) {
        const std::size_t n = access->Count(&aList);
        for (std::size_t i = 0; i < n; ++i) {
            TPathEntry path(fPersist, i);
            if (!aObjectList) {
                if (const TPersistValuePtr node =
                        fPersist.FromValue(access->ItemAt(&aList, i), *access->ItemType, nullptr)) {
                    Element(array);
                    Value(*node);
                }
                continue;
            }
            Element(array);
            // A missing item is written as null instead of failing the whole save.
            if (TObject* item = access->ObjectAt(&aList, i))
                WriteObject(*item, aOptions, aOptions.PersistInstanceTypeName == pitSaveTypeInObjectList);
            else
                Value(*fPersist.FromNull());
        }
    }
    EndArray(array);
}

}  // namespace pzw
