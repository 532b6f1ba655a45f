/*
 * Keeps check messages unique by id and sorted by severity, and registers both classes for
 * persistence. AddPlausibility enforces both rules: it looks up the id, drops a less severe
 * duplicate, appends and sorts again. Assign fills the list through it, while the delete methods
 * only remove items and so need no sort.
 */
#include "parameter/core/plausibility.h"

#include <algorithm>

#include "persist/persist.h"

namespace pzw {

PZW_PERSIST_REGISTER(TPlausibility, TObject, "PZWPlausibility.TPlausibility") {
    PZW_FIELD(FID);
    PZW_FIELD(FType);
    PZW_FIELD(FMode);
    PZW_FIELD(FDescription);
}

PZW_PERSIST_REGISTER(TPlausibilityList, TObjectList<TPlausibility>, "PZWPlausibility.TPlausibilityList") {
    c.Attributes(PersistObjectList(true, false));
}

std::vector<std::unique_ptr<TPlausibility>>::iterator TPlausibilityList::Find(std::int32_t aID) {
    return std::find_if(FItems.begin(), FItems.end(), [aID](const auto& p) { return p->ID() == aID; });
}

TPlausibility* TPlausibilityList::AddPlausibility(std::int32_t aID, TPlausibilityType aTyp,
                                                  TPlausibilityModeType aMode,
                                                  const std::string& aDescription) {
    const auto kept = Find(aID);
    // On equal severity the first message stays, even if the new one has another mode or text.
    if (kept != FItems.end()) {
        // A lower ordinal is the more severe message.
        if (EnumOrdinal((*kept)->Typ()) <= EnumOrdinal(aTyp)) return nullptr;
        FItems.erase(kept);
    }
    FItems.push_back(std::make_unique<TPlausibility>(aID, aTyp, aMode, aDescription));
    // Taken before the sort, since back() may be another message afterwards. Sorting moves the
    // unique_ptrs, not the objects they own, so the pointer holds.
    TPlausibility* added = FItems.back().get();
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& l, const auto& r) { return TPlausibilityComparer::Compare(*l, *r) < 0; });
    return added;
}

void TPlausibilityList::Assign(const TPlausibilityList& aSource) {
    // Without this check DeleteAll would empty the source before it is copied.
    if (&aSource == this) return;
    DeleteAll();
    for (const auto& p : aSource.FItems) AddPlausibility(p->ID(), p->Typ(), p->Mode(), p->Description());
}

bool TPlausibilityList::Contains(std::int32_t aID) const {
    return std::any_of(FItems.begin(), FItems.end(), [aID](const auto& p) { return p->ID() == aID; });
}

int TPlausibilityList::CountOf(TPlausibilityType aTyp, TPlausibilityModeType aMode) const {
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [&](const auto& p) {
        // pmtNone acts as a wildcard, so messages stored with that mode cannot be counted
        // separately.
        return p->Typ() == aTyp && (aMode == pmtNone || p->Mode() == aMode);
    }));
}

void TPlausibilityList::DeletePlausibility(std::int32_t aID) {
    const auto it = Find(aID);
    // An unknown id leaves the list unchanged.
    if (it != FItems.end()) FItems.erase(it);
}

void TPlausibilityList::DeleteItems(TPlausibilityType aTyp) {
    std::erase_if(FItems, [aTyp](const auto& p) { return p->Typ() == aTyp; });
}

}  // namespace pzw
