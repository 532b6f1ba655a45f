// The owning list under the layer, text-style and line-type tables: items with a name, a handle
// and a local ID, looked up exactly, the LAST match winning.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pzw {

template <class T>
class TCadSymbolTable {
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // The item at a valid index; std::out_of_range otherwise.
    T& Items(int aIndex) const { return *FItems.at(Checked(aIndex)); }
    // Replaces the item at a valid index; the old one is freed.
    void Put(int aIndex, std::unique_ptr<T> aItem) { FItems.at(Checked(aIndex)) = std::move(aItem); }
    // Appends the item unchanged; the table owns it from then on.
    int Add(std::unique_ptr<T> aItem) {
        FItems.push_back(std::move(aItem));
        return Count() - 1;
    }

    int IndexOfName(const std::string& aName) const {
        return LastIndexWhere([&](const T& t) { return t.Name() == aName; });
    }
    int IndexOfHandle(const std::string& aHandle) const {
        return LastIndexWhere([&](const T& t) { return t.Handle() == aHandle; });
    }
    int IndexOfID(int aID) const {
        return LastIndexWhere([&](const T& t) { return t.ID() == aID; });
    }
    T* ByName(const std::string& aName) const { return ItemOrNull(IndexOfName(aName)); }
    T* ByHandle(const std::string& aHandle) const { return ItemOrNull(IndexOfHandle(aHandle)); }
    T* ByID(int aID) const { return ItemOrNull(IndexOfID(aID)); }

    // The smallest non-negative integer that no item holds as its ID.
    int GetLocalFreeID() const {
        std::vector<bool> used(FItems.size() + 1, false);
        for (const auto& t : FItems)
            if (t->ID() >= 0 && static_cast<std::size_t>(t->ID()) < used.size()) used[t->ID()] = true;
        int id = 0;
        while (used[static_cast<std::size_t>(id)]) ++id;
        return id;
    }

    // Each item's SaveToDXF into the exchange collection, in table order.
    template <class C>
    void SaveEachToDXF(C& aCollection) const {
        for (const auto& t : FItems) t->SaveToDXF(aCollection);
    }

  protected:
    // Erases the item at aIndex unless it is protected; then aWarn runs and the answer is false.
    template <class W>
    bool EraseUnlessProtected(int aIndex, bool aProtected, W aWarn) {
        if (aProtected) {
            aWarn();
            return false;
        }
        Erase(aIndex);
        return true;
    }
    void Erase(int aIndex) { FItems.erase(FItems.begin() + Checked(aIndex)); }
    void ClearItems() { FItems.clear(); }
    T* ItemOrNull(int aIndex) const { return aIndex < 0 ? nullptr : FItems[aIndex].get(); }
    template <class F>
    int LastIndexWhere(F aTest) const {
        for (int i = Count() - 1; i >= 0; --i)
            if (aTest(*FItems[i])) return i;
        return -1;
    }
    std::size_t Checked(int aIndex) const {
        if (aIndex < 0 || aIndex >= Count()) throw std::out_of_range("list index out of bounds");
        return static_cast<std::size_t>(aIndex);
    }

    std::vector<std::unique_ptr<T>> FItems;
};

}  // namespace pzw
