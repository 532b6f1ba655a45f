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
    // A repair made after the write where what it finds asks for one (a list without the stored
    // value, a check that drops what it found wrong); the items it answers come after FollowUps.
    std::function<std::vector<int>(TPZWPosition&)> Repair;
};

// aMore after aInto: both writes in that order, the follow-ups of both, both repairs in that
// order (what one window's rules make of an item together with a dialog it has open).
void AppendModelReaction(TModelReaction& aInto, TModelReaction aMore);

// The windows' reactions to one item written into aPosition in the windows' order (the new
// initialisation first, once however many ask); their follow-up items in order.
std::vector<int> ApplyModelReactions(const std::vector<TModelReaction>& aReactions, TPZWPosition& aPosition);

}  // namespace pzw
