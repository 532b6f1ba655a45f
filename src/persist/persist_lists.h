#pragma once
// Generic lists and their handling: a list of values (TList<T>) and a list of owned objects
// (TObjectList<T>) are written as an array of items, under "@Items" of an object node or, in
// compact form, as a bare array, and read back by replacing their items as a whole.
//
// A list class of the program derives from one of the two and may mark itself:
//   class TRailList : public TObjectList<TRail> { PZW_PERSIST_CLASS(TRailList) };
//   PZW_PERSIST_REGISTER(TRailList, TObjectList<TRail>, "Unit.TRailList") {
//     c.Attributes(PersistObjectList(true, false));
//   }

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "persist/persist_rtti.h"

namespace pzw {

template <class T>
class TList : public TObject {
  public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }

    void Add(T aItem) { FItems.push_back(std::move(aItem)); }
    void Clear() { FItems.clear(); }
    std::size_t Count() const { return FItems.size(); }
    T& operator[](std::size_t aIndex) { return FItems.at(aIndex); }
    const T& operator[](std::size_t aIndex) const { return FItems.at(aIndex); }

    std::vector<T> FItems;
};

// Owns its items; an item may be null.
template <class T>
class TObjectList : public TObject {
  public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }

    T* Add(std::unique_ptr<T> aItem) {
        FItems.push_back(std::move(aItem));
        return FItems.back().get();
    }
    void Clear() { FItems.clear(); }
    std::size_t Count() const { return FItems.size(); }
    T* operator[](std::size_t aIndex) const { return FItems.at(aIndex).get(); }

    std::vector<std::unique_ptr<T>> FItems;
};

template <class T>
const TClassInfo& TList<T>::StaticClass() {
    static const TListAccess access = [] {
        TListAccess a;
        a.ItemType = &TypeOf<T>();
        a.Count = [](const TObject* l) { return static_cast<const TList<T>*>(l)->FItems.size(); };
        a.Clear = [](TObject* l) { static_cast<TList<T>*>(l)->FItems.clear(); };
        a.ItemAt = [](const TObject* l, std::size_t i) -> const void* {
            return &static_cast<const TList<T>*>(l)->FItems[i];
        };
        a.Resize = [](TObject* l, std::size_t n) {
            auto& items = static_cast<TList<T>*>(l)->FItems;
            items.clear();
            items.resize(n);
        };
        a.ItemAddress = [](TObject* l, std::size_t i) -> void* {
            return &static_cast<TList<T>*>(l)->FItems[i];
        };
        return a;
    }();
    static const TClassInfo& info = TClassBuilder<TList<T>>::template Build<TObject>(
        "System.Generics.Collections.TList<" + TypeOf<T>().QualifiedName + ">",
        [](TClassBuilder<TList<T>>& c) { c.GenericList(TGenericListKind::List, &access); });
    return info;
}

template <class T>
const TClassInfo& TObjectList<T>::StaticClass() {
    static const TListAccess access = [] {
        TListAccess a;
        a.ItemClass = []() -> const TClassInfo& { return T::StaticClass(); };
        a.Count = [](const TObject* l) { return static_cast<const TObjectList<T>*>(l)->FItems.size(); };
        a.Clear = [](TObject* l) { static_cast<TObjectList<T>*>(l)->FItems.clear(); };
        a.ObjectAt = [](const TObject* l, std::size_t i) -> TObject* {
            return static_cast<const TObjectList<T>*>(l)->FItems[i].get();
        };
        a.SetObjects = [](TObject* l, std::vector<std::unique_ptr<TObject>>&& aItems) {
            std::vector<std::unique_ptr<T>> items;
            items.reserve(aItems.size());
            for (auto& o : aItems) {
                // An item of the list's own class needs no search of its class chain.
                TObject* item = o.get();
                T* t = item && typeid(*item) == typeid(T) ? static_cast<T*>(item) : dynamic_cast<T*>(item);
                if (!t) continue;  // the reader only creates fitting classes
                o.release();
                items.emplace_back(t);
            }
            static_cast<TObjectList<T>*>(l)->FItems = std::move(items);
        };
        return a;
    }();
    static const TClassInfo& info = TClassBuilder<TObjectList<T>>::template Build<TObject>(
        "System.Generics.Collections.TObjectList<" + T::StaticClass().QualifiedName() + ">",
        [](TClassBuilder<TObjectList<T>>& c) { c.GenericList(TGenericListKind::ObjectList, &access); });
    return info;
}

class TPersist;
class TPersistValue;
class TPersistValue_Object;

// The handling the walk offers every nested instance and every root (aName null), plain lists
// first. True when the instance was taken.
namespace persist_lists {
// How the handlings below take an instance for writing (HandleList_Persist is asked first);
// nothing is checked or reported.
struct TListKind {
    bool Taken = false;
    bool ObjectList = false;
    bool Compact = false;
};
TListKind ListKindForWriting(const TPersist& aPersist, const TObject& aInstance,
                             const TPersistMember* aMember);
// The access to the items the handlings write (null: the list is written without items).
const TListAccess* ListAccessForWriting(const TObject& aList, bool aObjectList);
// How the handlings take an instance for reading (HandleList_Load is asked first), with whether
// its items are cleared first; nothing is checked or reported.
struct TListReadKind {
    TListKind Kind;
    bool ClearBeforeLoad = true;
};
TListReadKind ListKindForReading(const TPersist& aPersist, const TObject& aInstance,
                                 const TPersistMember* aMember);

// One item of an object list as the handlings read it from its node: an instance of the class the
// node names (aItemClass when it names none) loaded from the node, with aIndex as its place in the
// path; null, and nothing read, when the node is no object or its class cannot be made.
std::unique_ptr<TObject> LoadObjectItem(TPersist& aPersist, TPersistValue& aNode,
                                        const TClassInfo& aItemClass, std::size_t aIndex,
                                        const TPersistInstanceOptions& aOptions);

bool HandleList_Persist(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName,
                        TObject& aInstance, const TPersistMember* aMember,
                        const TPersistInstanceOptions& aOptions);
bool HandleList_Load(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName,
                     TObject& aInstance, const TPersistMember* aMember,
                     const TPersistInstanceOptions& aOptions);
bool HandleObjectList_Persist(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName,
                              TObject& aInstance, const TPersistMember* aMember,
                              const TPersistInstanceOptions& aOptions);
bool HandleObjectList_Load(TPersist& aPersist, TPersistValue_Object& aParent, const std::string* aName,
                           TObject& aInstance, const TPersistMember* aMember,
                           const TPersistInstanceOptions& aOptions);
}  // namespace persist_lists

}  // namespace pzw
