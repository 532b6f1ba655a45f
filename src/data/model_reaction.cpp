#include "data/model_reaction.h"

#include <algorithm>
#include <utility>

#include "parameter/model/position.h"

namespace pzw {

std::vector<int> ApplyModelReactions(const std::vector<TModelReaction>& aReactions, TPZWPosition& aPosition,
                                     std::vector<int>* aProgramsOwn) {
    const bool reinit = std::any_of(aReactions.begin(), aReactions.end(),
                                    [](const TModelReaction& aReaction) { return aReaction.ReinitPosition; });
    if (reinit) aPosition.ReinitPosition();
    std::vector<int> followUps;
    std::vector<int> programsOwn;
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
    if (aProgramsOwn)
        *aProgramsOwn = std::move(programsOwn);
    else
        followUps.insert(followUps.end(), programsOwn.begin(), programsOwn.end());
    return followUps;
}

}  // namespace pzw
