/*
 * Turns a picked model object into a value of sort order and index, and such a value back into the
 * object. Rail strings are counted by the same walk in both directions, so the index given out on
 * picking is the one found on looking up. The index describes the position as it was when counted:
 * adding or removing an opening or string in front of it makes the value name another one.
 */
#include "app/clicked_construction.h"

#include <cstddef>
#include <functional>

#include "parameter/core/item_ids.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/custom_result.h"
#include "parameter/results/result_eu.h"

namespace pzw {

namespace {

// Calls aVisit with each rail string of the current result, in the order the index counts them;
// stops when aVisit returns true.
void ForEachRailString(const TPZWPosition& aPosition, const std::function<bool(TSchienenstrang*)>& aVisit) {
    const TCustomResult* result = aPosition.CurrentResult();
    if (!result) return;
    const auto visit = [&aVisit](TCustomSchienenstrangList* aList) {
        // A null list counts as empty, as the pointer is tested before Count is called.
        for (std::size_t i = 0; aList && i < aList->Count(); ++i)
            if (aVisit((*aList)[i])) return true;
        return false;
    };
    // The count runs on across both lists: with 3 strings in the first, the first shear string has
    // index 3. A stop in the first list has to end the walk here, or the visitor would be called
    // again after asking to stop.
    if (visit(result->Stranglist())) return;
    if (const auto* z = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result))
        visit(z->FStranglistQuerkraft.get());
}

}  // namespace

TClickedConstruction ClickedConstruction(int aSortOrder, const void* aData, const TPZWPosition* aPosition) {
    TClickedConstruction clicked{aSortOrder, -1};
    if (!aData || !aPosition) return clicked;
    if (aSortOrder == sortorder::kAussparung && aPosition->FBeton) {
        const TAussparungList& openings = aPosition->FBeton->FAussparungen;
        // Openings are matched by address, so a copy with equal values is not found and the index
        // stays -1.
        for (int i = 0; i < openings.Count(); ++i)
            if (&openings[i] == aData) clicked.Index = i;
    } else if (aSortOrder == sortorder::kSchienenstrang) {
        int i = 0;
        ForEachRailString(*aPosition, [&](TSchienenstrang* aString) {
            if (aString == aData) clicked.Index = i;
            ++i;
            // The index is -1 until a match, so this test also ends the walk.
            return clicked.Index >= 0;
        });
    }
    return clicked;
}

TAussparung* ClickedOpening(const TClickedConstruction& aClicked, const TPZWPosition* aPosition) {
    if (aClicked.SortOrder != sortorder::kAussparung || aClicked.Index < 0 || !aPosition ||
        !aPosition->FBeton)
        return nullptr;
    TAussparungList& openings = aPosition->FBeton->FAussparungen;
    return aClicked.Index < openings.Count() ? &openings[aClicked.Index] : nullptr;
}

TSchienenstrang* ClickedRailString(const TClickedConstruction& aClicked, const TPZWPosition* aPosition) {
    if (aClicked.SortOrder != sortorder::kSchienenstrang || aClicked.Index < 0 || !aPosition) return nullptr;
    TSchienenstrang* found = nullptr;
    int i = 0;
    ForEachRailString(*aPosition, [&](TSchienenstrang* aString) {
        // The comparison uses the count before it is raised, so the first string is 0; an index
        // past the last string leaves the result null.
        if (i++ == aClicked.Index) found = aString;
        return found != nullptr;
    });
    return found;
}

}  // namespace pzw
