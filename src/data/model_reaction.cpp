/*
 * Joins several reactions into one and carries a list of them out on a position. Joining only
 * chains the callables, so no position is touched until ApplyModelReactions runs them. That pass
 * takes the reactions one by one and gathers the items they answer, duplicates included.
 */
#include "data/model_reaction.h"

#include <algorithm>
#include <utility>

#include "parameter/model/position.h"

namespace pzw {

namespace {

// A step that answers the items it wrote, run after the one already there: both run, in order,
// and their items are joined.
void AppendItemStep(std::function<std::vector<int>(TPZWPosition&)>& aInto,
                    std::function<std::vector<int>(TPZWPosition&)> aMore) {
    if (!aMore) return;
    // An empty std::function throws when called, so only two filled steps are chained; a lone one
    // is moved over.
    if (!aInto) {
        aInto = std::move(aMore);
        return;
    }
    aInto = [first = std::move(aInto), then = std::move(aMore)](TPZWPosition& aPosition) {
        std::vector<int> items = first(aPosition);
        const std::vector<int> more = then(aPosition);
        items.insert(items.end(), more.begin(), more.end());
        return items;
    };
}

}  // namespace

void AppendModelReaction(TModelReaction& aInto, TModelReaction aMore) {
    aInto.ReinitPosition = aInto.ReinitPosition || aMore.ReinitPosition;
    if (aMore.Write) {
        if (aInto.Write)
            aInto.Write = [first = std::move(aInto.Write),
                           then = std::move(aMore.Write)](TPZWPosition& aPosition) {
                first(aPosition);
                then(aPosition);
            };
        else
            aInto.Write = std::move(aMore.Write);
    }
    // Joining changes the order: follow-ups {1} and {2} with repairs answering {3} and {4} give 1,
    // 2, 3, 4 joined, but 1, 3, 2, 4 as separate reactions.
    aInto.FollowUps.insert(aInto.FollowUps.end(), aMore.FollowUps.begin(), aMore.FollowUps.end());
    AppendItemStep(aInto.Repair, std::move(aMore.Repair));
    AppendItemStep(aInto.Fallback, std::move(aMore.Fallback));
}

std::vector<int> ApplyModelReactions(const std::vector<TModelReaction>& aReactions, TPZWPosition& aPosition,
                                     std::vector<int>* aProgramsOwn) {
    // Asked of all reactions beforehand, since a new initialisation after the first Write could
    // overwrite it.
    const bool reinit = std::any_of(aReactions.begin(), aReactions.end(),
                                    [](const TModelReaction& aReaction) { return aReaction.ReinitPosition; });
    if (reinit) aPosition.ReinitPosition();
    std::vector<int> followUps;
    std::vector<int> programsOwn;
    // A reaction finishes all its steps before the next starts, so later ones see its changes.
    for (const TModelReaction& r : aReactions) {
        if (r.Write) r.Write(aPosition);
        followUps.insert(followUps.end(), r.FollowUps.begin(), r.FollowUps.end());
        if (r.Repair) {
            const std::vector<int> repaired = r.Repair(aPosition);
            followUps.insert(followUps.end(), repaired.begin(), repaired.end());
        }
        if (r.Fallback) {
            const std::vector<int> stored = r.Fallback(aPosition);
            programsOwn.insert(programsOwn.end(), stored.begin(), stored.end());
        }
    }
    // Replaces the caller's vector, leaving it empty when no fallback answered anything.
    if (aProgramsOwn)
        *aProgramsOwn = std::move(programsOwn);
    else
        followUps.insert(followUps.end(), programsOwn.begin(), programsOwn.end());
    return followUps;
}

}  // namespace pzw
