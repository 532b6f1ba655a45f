// What a window's rules make of a delivered item in the model: the change handler applies it
// before it rebuilds the position's derived state, so that no window writes the model or raises
// an item while an item is being delivered. A window's rules answer with one for each item
// (nothing for most); the window's NotifyChange then only shows what changed.
#pragma once

#include <functional>
#include <vector>

namespace pzw {

class TPZWPosition;

struct TModelReaction {
    // The position is initialised anew for its member (done once however many windows ask).
    bool ReinitPosition = false;
    // A default chosen or a value repaired, written after the new initialisation.
    std::function<void(TPZWPosition&)> Write;
    // Items delivered after the current one, in this order (what the write means to others).
    std::vector<int> FollowUps;
    // A repair made after the write where what it finds asks for one (a check that drops what it
    // found wrong); the items it answers come after FollowUps.
    std::function<std::vector<int>(TPZWPosition&)> Repair;
    // A stored value a list no longer offers, replaced as the list's own choice would store it
    // (after the repair). The program's own store: its items are delivered after the others as
    // no edit of the user (they mark nothing changed and drop no results).
    std::function<std::vector<int>(TPZWPosition&)> Fallback;
};

// aMore after aInto: both writes in that order, the follow-ups of both, both repairs and both
// fallbacks in that order (what one window's rules make of an item together with a dialog it
// has open).
void AppendModelReaction(TModelReaction& aInto, TModelReaction aMore);

// The windows' reactions to one item written into aPosition in the windows' order (the new
// initialisation first, once however many ask); their follow-up items in order. The items of
// the fallbacks go to *aProgramsOwn when given, else after the others.
std::vector<int> ApplyModelReactions(const std::vector<TModelReaction>& aReactions, TPZWPosition& aPosition,
                                     std::vector<int>* aProgramsOwn = nullptr);

}  // namespace pzw
