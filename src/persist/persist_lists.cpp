/*
 * Writes lists into the node tree and reads them back, for lists of values and lists of owned
 * objects alike. Each handler first settles whether it takes the instance and with which settings,
 * then passes on to one shared writer or reader, with a flag telling the two kinds apart. Items
 * are reached through the TListAccess of the list's class, so nothing here depends on an item
 * type. Reader and writer must agree on three layouts: an object node with an items array, a bare
 * array under a key, and numbered keys in a root node.
 */
#include "persist/persist_lists.h"

#include "persist/persist.h"

namespace pzw::persist_lists {

namespace {

// Filled in by Decide, and meaningful only when Decide answers true. Compact selects the bare
// form, which holds the items alone; the other form also stores the members of the list object
// itself.
struct TListSettings {
    bool ClearBeforeLoad = true;
    bool Compact = false;
};

// Steps shared by both kinds: find the attribute (member, then class), decide whether the
// instance is taken, check its kind and settle the settings.
// The member's attribute of the kind, else the class's (both looked up when they were described).
const PersistList* ListAttribute(const TPersistMember* aMember, const TClassInfo& aClass, bool aObjectList) {
    // The member's attribute replaces the class's as a whole: if the member says Compact and the
    // class does not, the member's ClearBeforeLoad counts as well, and nothing is merged.
    if (aObjectList) {
        if (aMember && aMember->Index.ObjectList) return aMember->Index.ObjectList;
        return aClass.ObjectListAttribute();
    }
    if (aMember && aMember->Index.List) return aMember->Index.List;
    return aClass.ListAttribute();
}

// Whether the handling of the kind takes the instance, and its settings; nothing is reported.
bool Decide(const TPersist& aPersist, const TObject& aInstance, const TPersistMember* aMember,
            bool aObjectList, TListSettings& aSettings) {
    const PersistList* attr = ListAttribute(aMember, aInstance.ClassType(), aObjectList);
    const bool ancestry = aObjectList ? TPersist::IsObjectList(&aInstance) : TPersist::IsList(&aInstance);
    // An attribute is enough to take an instance, even one that is no list by ancestry. Without
    // one, ancestry decides, and only while AutoList_RequireAttributes is off.
    if (!attr && (aPersist.Options().AutoList_RequireAttributes || !ancestry)) return false;
    if (attr) {
        aSettings.ClearBeforeLoad = attr->ClearBeforeLoad();
        aSettings.Compact = attr->Compact();
    } else {
        aSettings.ClearBeforeLoad = true;
        aSettings.Compact = aPersist.Options().AutoList_Compact;
    }
    return true;
}

bool Take(TPersist& aPersist, TObject& aInstance, const std::string* aName, const TPersistMember* aMember,
          bool aObjectList, TListSettings& aSettings) {
    // The kind check comes after the decision, so an instance that this kind does not take causes
    // no warning.
    if (!Decide(aPersist, aInstance, aMember, aObjectList, aSettings)) return false;
    if (aObjectList)
        aPersist.Diag_WarnIfNotObjectList(aInstance, aName, aMember);
    else
        aPersist.Diag_WarnIfNotList(aInstance, aName, aMember);
    return true;
}

// The access points of the list when they fit the kind, else null (the list is then written
// empty and read as nothing).
const TListAccess* Access(const TObject& aInstance, bool aObjectList) {
    const TListAccess* a = aInstance.ClassType().ListAccess();
    if (!a) return nullptr;
    // TList fills in ItemType and TObjectList fills in ItemClass, so the filled pointer shows
    // which of the other access functions may be called.
    return (aObjectList ? a->ItemClass != nullptr : a->ItemType != nullptr) ? a : nullptr;
}

// ---- writing ----

TPersistValuePtr ItemNode(TPersist& aPersist, TObject& aList, const TListAccess& aAccess, bool aObjectList,
                          std::size_t aIndex, const TPersistInstanceOptions& aOptions) {
    // No member is passed, since an item has none of its own; the item type alone decides the
    // conversion.
    if (!aObjectList) return aPersist.FromValue(aAccess.ItemAt(&aList, aIndex), *aAccess.ItemType, nullptr);
    TObject* item = aAccess.ObjectAt(&aList, aIndex);
    // A missing item is written as null instead of failing the whole save.
    if (!item) return aPersist.FromNull();
    auto node = aPersist.MakeNode<TPersistValue_Object>();
    TPersist::Object_SaveToPersistObject(*item, node.get(), aOptions);
    // The stored name is what lets LoadObjectItem create a derived class instead of the list's
    // declared item class.
    if (aOptions.PersistInstanceTypeName == pitSaveTypeInObjectList)
        aPersist.Persist_TypeName(*node, item->ClassType());
    return node;
}

// Writes every item through aAdd (the path gets "[i]" around each).
template <class Add>
void WriteItems(TPersist& aPersist, TObject& aList, bool aObjectList, const TPersistInstanceOptions& aOptions,
                Add aAdd) {
    const TListAccess* access = Access(aList, aObjectList);
    if (!access) return;
    const std::size_t n = access->Count(&aList);
    for (std::size_t i = 0; i < n; ++i) {
        // The entry lives for one pass of the loop, so anything reported while item 2 is converted
        // carries "[2]" in its path.
        TPathEntry path(aPersist, i);
        // A null pointer means there is no node to add. This differs from a missing object, for
        // which ItemNode returns a real null node that keeps the item's place.
        if (TPersistValuePtr node = ItemNode(aPersist, aList, *access, aObjectList, i, aOptions))
            aAdd(i, std::move(node));
    }
}

void ItemsToArray(TPersist& aPersist, TObject& aList, bool aObjectList, TPersistValue_Array& aArray,
                  const TPersistInstanceOptions& aOptions) {
    // The list's count is an upper bound for the nodes to come, as an item may yield none.
    if (const TListAccess* access = Access(aList, aObjectList)) aArray.Reserve(access->Count(&aList));
    WriteItems(aPersist, aList, aObjectList, aOptions,
               [&aArray](std::size_t, TPersistValuePtr aNode) { aArray.Add_PersistValue(std::move(aNode)); });
}

void ItemsToKeys(TPersist& aPersist, TObject& aList, bool aObjectList, TPersistValue_Object& aParent,
                 const TPersistInstanceOptions& aOptions) {
    // The key is the item's index in the list, so three items are stored under "0", "1" and "2",
    // the keys the compact root reader looks up.
    WriteItems(aPersist, aList, aObjectList, aOptions, [&aParent](std::size_t i, TPersistValuePtr aNode) {
        aParent.Add_PersistValue(std::to_string(i), std::move(aNode));
    });
}

void WriteList(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName, TObject& aList,
               bool aObjectList, const TListSettings& aSettings, const TPersistInstanceOptions& aOptions) {
    if (!aSettings.Compact) {
        // A root has no key of its own, so its items array and members go straight into the node
        // it was given.
        TPersistValue_Object& node = aName ? *aParent.Add_Object(*aName) : aParent;
        if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType)
            aPersist.Persist_TypeName(node, aList.ClassType());
        TPersistValue_Array* items = node.Add_Array(aPersist.Options().NameItemsArray);
        items->Meta_Assign(&node);
        ItemsToArray(aPersist, aList, aObjectList, *items, aOptions);
        // The list's own members share the node with the items array, and LoadList reads both from
        // there.
        aPersist.Persist_InstanceValues(node, aList, aOptions, false);
    } else if (aName) {
        ItemsToArray(aPersist, aList, aObjectList, *aParent.Add_Array(*aName), aOptions);
    } else {
        // An XML element name cannot start with a digit, so the number keys need a tag name to
        // stand in for them. One that is already set is kept; otherwise the array item tag is
        // used, or "item" when there is none.
        if (!aParent.Meta_HasKey("XmlObjectKeyOverrideTageName")) {
            std::string tag;
            if (!aParent.Meta_TryGetValue("XmlArrayItemTagName", tag)) tag = "item";
            aParent.Meta_Add("XmlObjectKeyOverrideTageName", tag);
        }
        ItemsToKeys(aPersist, aList, aObjectList, aParent, aOptions);
    }
}

// ---- reading ----

void ClearIfAsked(TObject& aList, const TListSettings& aSettings) {
    if (aSettings.ClearBeforeLoad)
        if (const TListAccess* a = aList.ClassType().ListAccess()) a->Clear(&aList);
}

void LoadItems(TPersist& aPersist, TObject& aList, bool aObjectList,
               const std::vector<TPersistValue*>& aNodes, const TPersistInstanceOptions& aOptions) {
    const TListAccess* access = Access(aList, aObjectList);
    if (!access) return;
    if (!aObjectList) {
        // The count comes from nodes that exist; an unconvertible item stays empty and still counts.
        access->Resize(&aList, aNodes.size());
        for (std::size_t i = 0; i < aNodes.size(); ++i) {
            TPathEntry path(aPersist, i);
            aPersist.TryToValue(aNodes[i], *access->ItemType, nullptr, access->ItemAddress(&aList, i));
        }
        return;
    }
    const TClassInfo& itemClass = access->ItemClass();
    // The objects are collected aside and handed over in one step, which replaces the old items
    // and passes ownership to the list.
    std::vector<std::unique_ptr<TObject>> items;
    items.reserve(aNodes.size());
    for (TPersistValue* v : aNodes)
        if (auto item = LoadObjectItem(aPersist, *v, itemClass, items.size(), aOptions))
            items.push_back(std::move(item));
    access->SetObjects(&aList, std::move(items));
}

void LoadItemsFromObject(TPersist& aPersist, TObject& aList, bool aObjectList, TPersistValue_Object& aNode,
                         bool aUntyped, const TListSettings& aSettings, const TPersistMember* aMember,
                         const TPersistInstanceOptions& aOptions) {
    ClearIfAsked(aList, aSettings);
    const auto& itemsKey = aPersist.Options().NameItemsArray;
    std::vector<TPersistValue*> nodes;
    // Untyped means that aNode itself is the collection and its values are the items; otherwise
    // the items are sought under the configured key.
    if (aUntyped) {
        nodes = aNode.GetAll_Value(true);
    } else if (auto* arr = aNode.Get_Array(itemsKey)) {
        nodes = arr->GetAll_Value();
    } else if (auto* obj = aNode.Get_Object(itemsKey); obj && aPersist.Options().AllowLoadFromUntyped) {
        nodes = obj->GetAll_Value(true);
    } else {
        // Loading goes on with no nodes after this report, so a list whose access fits the kind
        // ends up empty.
        aPersist.Validation_RequiredFieldOrPropMissing(&aList, nullptr, aMember);
    }
    LoadItems(aPersist, aList, aObjectList, nodes, aOptions);
}

void LoadList(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName, TObject& aList,
              bool aObjectList, const TListSettings& aSettings, const TPersistMember* aMember,
              const TPersistInstanceOptions& aOptions) {
    if (aSettings.Compact) {
        if (!aName) {
            // A compact root list keeps its items under "0", "1", ... of the root node itself.
            ClearIfAsked(aList, aSettings);
            std::vector<TPersistValue*> nodes;
            // Items are looked up by key because the root node may hold other keys too. Count is
            // therefore only an upper limit: with "0", "1" and a type name it is 3, but the loop
            // stops at the missing "2" with two nodes.
            for (int i = 0; i < aParent.Count(); ++i) {
                TPersistValue* v = aParent.GetValueByKey(std::to_string(i));
                if (!v) break;
                nodes.push_back(v);
            }
            LoadItems(aPersist, aList, aObjectList, nodes, aOptions);
            return;
        }
        // Clearing waits until the data has been found, so a missing key is reported and the list
        // keeps its items.
        if (auto* arr = aParent.Get_Array(*aName)) {
            ClearIfAsked(aList, aSettings);
            LoadItems(aPersist, aList, aObjectList, arr->GetAll_Value(), aOptions);
        } else if (auto* obj = aParent.Get_Object(*aName); obj && aPersist.Options().AllowLoadFromUntyped) {
            LoadItemsFromObject(aPersist, aList, aObjectList, *obj, true, aSettings, aMember, aOptions);
        } else {
            aPersist.Validation_RequiredFieldOrPropMissing(&aList, aName, aMember);
        }
        return;
    }
    TPersistValue_Object* node = aName ? aParent.Get_Object(*aName) : &aParent;
    if (!node) {
        aPersist.Validation_RequiredFieldOrPropMissing(&aList, aName, aMember);
        return;
    }
    // The items are read first and the list's own members second, in the order WriteList stores
    // them.
    LoadItemsFromObject(aPersist, aList, aObjectList, *node, false, aSettings, aMember, aOptions);
    aPersist.Load_InstanceValues(*node, aList, aOptions, false);
}

}  // namespace

std::unique_ptr<TObject> LoadObjectItem(TPersist& aPersist, TPersistValue& aNode,
                                        const TClassInfo& aItemClass, std::size_t aIndex,
                                        const TPersistInstanceOptions& aOptions) {
    auto* node = PersistValueAs<TPersistValue_Object>(&aNode);
    if (!node) return nullptr;
    // The declared item class is passed along as the choice for a node that names no class.
    auto item = aPersist.CreateInstance(aPersist.Load_TypeAsClass(*node, &aItemClass));
    if (!item) return nullptr;
    // The path entry has to outlive the load call below, so that reports from inside the item show
    // its index.
    TPathEntry path(aPersist, aIndex);
    TPersist::Object_LoadFromPersistObject(node, *item, aOptions);
    return item;
}

// False means that nothing was written and the caller may offer the instance to the next handling.
// The four handlers differ only in the kind flag given to Take and in whether they write or read.
bool HandleList_Persist(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName,
                        TObject& aInstance, const TPersistMember* aMember,
                        const TPersistInstanceOptions& aOptions) {
    TListSettings s;
    if (!Take(aPersist, aInstance, aName, aMember, false, s)) return false;
    WriteList(aPersist, aParent, aName, aInstance, false, s, aOptions);
    return true;
}

bool HandleList_Load(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName,
                     TObject& aInstance, const TPersistMember* aMember,
                     const TPersistInstanceOptions& aOptions) {
    TListSettings s;
    if (!Take(aPersist, aInstance, aName, aMember, false, s)) return false;
    LoadList(aPersist, aParent, aName, aInstance, false, s, aMember, aOptions);
    return true;
}

bool HandleObjectList_Persist(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName,
                              TObject& aInstance, const TPersistMember* aMember,
                              const TPersistInstanceOptions& aOptions) {
    TListSettings s;
    if (!Take(aPersist, aInstance, aName, aMember, true, s)) return false;
    WriteList(aPersist, aParent, aName, aInstance, true, s, aOptions);
    return true;
}

bool HandleObjectList_Load(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName,
                           TObject& aInstance, const TPersistMember* aMember,
                           const TPersistInstanceOptions& aOptions) {
    TListSettings s;
    if (!Take(aPersist, aInstance, aName, aMember, true, s)) return false;
    LoadList(aPersist, aParent, aName, aInstance, true, s, aMember, aOptions);
    return true;
}

TListKind ListKindForWriting(const TPersist& aPersist, const TObject& aInstance,
                             const TPersistMember* aMember) {
    TListSettings s;
    // Plain lists are tried first, in the order the handlers are asked, so an instance marked with
    // both attributes counts as a plain list. Changing the order here alone would make this answer
    // differ from what the handlers do.
    for (const bool objectList : {false, true})
        if (Decide(aPersist, aInstance, aMember, objectList, s)) return {true, objectList, s.Compact};
    return {};
}

TListReadKind ListKindForReading(const TPersist& aPersist, const TObject& aInstance,
                                 const TPersistMember* aMember) {
    TListSettings s;
    for (const bool objectList : {false, true})
        if (Decide(aPersist, aInstance, aMember, objectList, s))
            return {{true, objectList, s.Compact}, s.ClearBeforeLoad};
    return {};
}

const TListAccess* ListAccessForWriting(const TObject& aList, bool aObjectList) {
    return Access(aList, aObjectList);
}

}  // namespace pzw::persist_lists
