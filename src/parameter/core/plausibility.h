// Check messages of a position and the list that keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parameter/core/domain_enums.h"
#include "persist/persist_lists.h"

namespace pzw {

// One check message: the number of the check that raised it (2000 and up), its severity, the
// stage that produced it and its text. Persisted under its field names.
class TPlausibility : public TObject {
    PZW_PERSIST_CLASS(TPlausibility)
  public:
    TPlausibility() = default;
    TPlausibility(std::int32_t aID, TPlausibilityType aTyp, TPlausibilityModeType aMode,
                  std::string aDescription)
        : FID(aID), FType(aTyp), FMode(aMode), FDescription(std::move(aDescription)) {}

    void Assign(const TPlausibility& aSource) { *this = aSource; }

    std::int32_t ID() const { return FID; }
    TPlausibilityType Typ() const { return FType; }
    TPlausibilityModeType Mode() const { return FMode; }
    const std::string& Description() const { return FDescription; }

    std::int32_t FID = 0;
    TPlausibilityType FType = ptError;
    TPlausibilityModeType FMode = pmtNone;
    std::string FDescription;
};

// Orders messages by severity only: errors, warnings, notes.
struct TPlausibilityComparer {
    static int Compare(const TPlausibility& aLeft, const TPlausibility& aRight) {
        const int l = EnumOrdinal(aLeft.Typ()), r = EnumOrdinal(aRight.Typ());
        return l < r ? -1 : (l > r ? 1 : 0);
    }
};

// The owning list of a position's check messages. Each check number occurs at most once, and
// the messages stay ordered errors, warnings, notes; within one severity in the order added.
// Persisted as the list of its messages. Add messages through AddPlausibility only, which
// keeps the order and the unique ids.
class TPlausibilityList : public TObjectList<TPlausibility> {
    PZW_PERSIST_CLASS(TPlausibilityList)
  public:
    TPlausibilityList() = default;
    TPlausibilityList(const TPlausibilityList&) = delete;
    TPlausibilityList& operator=(const TPlausibilityList&) = delete;

    // Adds a message unless one with this id is already kept. When the kept one is less severe
    // than the new one, the new one replaces it, so an error is never lost behind an earlier
    // warning of the same check. Returns the message added, or nullptr when nothing changed.
    // The pointer stays valid until the message is removed or the list cleared.
    TPlausibility* AddPlausibility(std::int32_t aID, TPlausibilityType aTyp, TPlausibilityModeType aMode,
                                   const std::string& aDescription);

    // Empties this list, then adds a copy of every message of aSource in its order.
    void Assign(const TPlausibilityList& aSource);

    bool Contains(std::int32_t aID) const;
    // Messages of one severity; pmtNone counts every stage, another mode only its own.
    int CountErrors(TPlausibilityModeType aMode) const { return CountOf(ptError, aMode); }
    int CountWarnings(TPlausibilityModeType aMode) const { return CountOf(ptWarning, aMode); }
    int CountNotes(TPlausibilityModeType aMode) const { return CountOf(ptNote, aMode); }
    bool IsOk(TPlausibilityModeType aMode) const { return CountErrors(aMode) == 0; }

    void DeletePlausibility(std::int32_t aID);
    void DeleteItems(TPlausibilityType aTyp);
    void DeleteErrors() { DeleteItems(ptError); }
    void DeleteWarnings() { DeleteItems(ptWarning); }
    void DeleteNotes() { DeleteItems(ptNote); }
    void DeleteAll() { FItems.clear(); }

    const TPlausibility& operator[](std::size_t aIndex) const { return *FItems.at(aIndex); }
    TPlausibility& operator[](std::size_t aIndex) { return *FItems.at(aIndex); }

  private:
    int CountOf(TPlausibilityType aTyp, TPlausibilityModeType aMode) const;
    std::vector<std::unique_ptr<TPlausibility>>::iterator Find(std::int32_t aID);
};

}  // namespace pzw
