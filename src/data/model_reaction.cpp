#include "data/model_reaction.h"

#include <algorithm>

#include "parameter/model/position.h"

namespace pzw {

std::vector<int> ApplyModelReactions(const std::vector<TModelReaction>& aReactions, TPZWPosition& aPosition) {
    const bool reinit = std::any_of(aReactions.begin(), aReactions.end(),
                                    [](const TModelReaction& aReaction) { return aReaction.ReinitPosition; });
    if (reinit) aPosition.ReinitPosition();
    std::vector<int> followUps;
    for (const TModelReaction& r : aReactions) {
        if (r.Write) r.Write(aPosition);
        followUps.insert(followUps.end(), r.FollowUps.begin(), r.FollowUps.end());
        if (r.Repair) {
            const std::vector<int> repaired = r.Repair(aPosition);
            followUps.insert(followUps.end(), repaired.begin(), repaired.end());
        }
    }
    return followUps;
}

}  // namespace pzw
