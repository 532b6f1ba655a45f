// The member definitions of TCustomResultList, included by the source files that instantiate it.
#pragma once

#include <algorithm>

#include "parameter/results/custom_result.h"
#include "persist/binary_backend.h"
#include "persist/persist.h"
#include "persist/persist_exceptions.h"

namespace pzw {

template <class T>
const TClassInfo& TCustomResultList<T>::StaticClass() {
    // The static local builds the class description once, on the first call. The name includes the
    // qualified name of T, so lists over different result classes get different names.
    static const TClassInfo& info = TClassBuilder<TCustomResultList<T>>::template Build<TObjectList<T>>(
        "CustomResult.TCustomResultList<" + T::StaticClass().QualifiedName() + ">",
        [](TClassBuilder<TCustomResultList<T>>& c) { c.Attributes(PersistObjectList(true, false)); });
    return info;
}

template <class T>
void TCustomResultList<T>::SaveToStream(TPersistMemoryStream& aStream) {
    aStream.Clear();
    TPersist_Binary::Object_SaveToStream(*this, &aStream, ResultStreamInstanceOptions(),
                                         TPersistSaveOptions{pscUncompressed, psoCompact});
}

template <class T>
void TCustomResultList<T>::Assign(TPersistStream& aStream) {
    // An earlier write or read may have left the position elsewhere.
    aStream.SetPosition(0);
    // Everything is read into a separate instance of the same dynamic class. This list changes
    // only in TakeOver, so an exception before that leaves its items and current result in place.
    std::unique_ptr<TObject> fresh = ClassType().CreateInstance();
    auto* read = dynamic_cast<TCustomResultList*>(fresh.get());
    if (!read) throw EPersistReadError("result list: " + ClassType().QualifiedName() + " cannot be created");
    // An engine that refuses stored class names outside the declared result classes instead of
    // falling back to the declared class.
    TPersist engine;
    engine.Options().Diag_TypeNotFound = true;
    engine.Options().Diag_NoDefaultConstructor = true;
    TPersistValue_Object* root = nullptr;
    if (!TPersist_Binary::PersistObject_LoadFromStream(&aStream, &engine, root) || !root)
        throw EPersistReadError("result list: the stream holds no readable list");
    TPersist::Object_LoadFromPersistObject(root, *read, ResultStreamInstanceOptions());
    TakeOver(*read);
}

template <class T>
void TCustomResultList<T>::TakeOver(TCustomResultList& aRead) {
    // The move frees the results held so far. Pointers handed out earlier become invalid, which is
    // why FCurrentResult is reset below.
    this->FItems = std::move(aRead.FItems);
    for (auto& item : this->FItems)
        if (item) item->UpdateAnkerschienenParentStrang();
    FCurrentResult = nullptr;
}

template <class T>
T* TCustomResultList<T>::GetAutoResult() const {
    T* r = nullptr;
    for (const auto& item : this->FItems)
        if (item->FAutoresult) r = item.get();
    return r;
}

template <class T>
int TCustomResultList<T>::GetMinStraenge() const {
    // Counts the strings of the layout, not the stored FAnzahlStraenge. Calculated results with 8
    // and 6 strings beside an uncalculated one with 4 give 6.
    int r = INT_MAX;
    for (const auto& item : this->FItems)
        if (item->IsCalculated()) r = std::min(r, static_cast<int>(item->Stranglist()->Count()));
    return r;
}

template <class T>
int TCustomResultList<T>::GetMinAnker() const {
    // Independent of GetMinStraenge: results with 6 strings and 30 studs and with 8 strings and 24
    // studs give the minima 6 and 24, which neither result meets together.
    int r = INT_MAX;
    for (const auto& item : this->FItems)
        if (item->IsCalculated()) r = std::min(r, item->Stranglist()->AnchorCount());
    return r;
}

template <class T>
bool TCustomResultList<T>::IsResult() const {
    // A result that needs no studs counts as well; a list holding only impossible or uncalculated
    // results gives false.
    return std::any_of(this->FItems.begin(), this->FItems.end(),
                       [](const auto& item) { return item->IsCalculated(); });
}

template <class T>
bool TCustomResultList<T>::IsResult(TResultKind aResultKind) const {
    return std::any_of(this->FItems.begin(), this->FItems.end(),
                       [aResultKind](const auto& item) { return item->FResultKind == aResultKind; });
}

template <class T>
int TCustomResultList<T>::IndexOf(const T* aResult) const {
    // Compares addresses, not contents, so a copy of a held result is not found.
    for (std::size_t i = 0; i < this->FItems.size(); ++i)
        if (this->FItems[i].get() == aResult) return static_cast<int>(i);
    return -1;
}

}  // namespace pzw
