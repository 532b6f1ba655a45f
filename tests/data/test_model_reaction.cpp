// What the windows' rules make of an item, applied to the position: the new initialisation once,
// then per reaction its write, its repair and its fallback; the follow-ups first, the items of
// the fallbacks last (apart when asked for, to be delivered as the program's own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/model_reaction.h"
#include "parameter/model/position.h"

namespace pzw {
namespace {

// A reaction that notes what it does in aLog and answers with aFollowUp, aRepaired and aStored.
TModelReaction Noting(std::vector<std::string>& aLog, const std::string& aName, int aFollowUp, int aRepaired,
                      int aStored) {
    TModelReaction r;
    r.Write = [&aLog, aName](TPZWPosition&) { aLog.push_back(aName + " write"); };
    r.FollowUps = {aFollowUp};
    r.Repair = [&aLog, aName, aRepaired](TPZWPosition&) {
        aLog.push_back(aName + " repair");
        return std::vector<int>{aRepaired};
    };
    r.Fallback = [&aLog, aName, aStored](TPZWPosition&) {
        aLog.push_back(aName + " fallback");
        return std::vector<int>{aStored};
    };
    return r;
}

// Two windows' reactions (a, b), and the same two joined into one (a page and the dialog it has
// open): a's steps before b's, each write before its repair before its fallback; the follow-ups
// in order, then the repairs' items, then the fallbacks' items.
TEST(ModelReactionTest, StepsAndItemsInTheirOrder) {
    for (const bool joined : {false, true}) {
        SCOPED_TRACE(joined);
        std::vector<std::string> log;
        std::vector<TModelReaction> reactions{Noting(log, "a", 1, 11, 21)};
        if (joined)
            AppendModelReaction(reactions.front(), Noting(log, "b", 2, 12, 22));
        else
            reactions.push_back(Noting(log, "b", 2, 12, 22));
        TPZWPosition position(bvEC2);
        std::vector<int> own;
        const std::vector<int> followUps = ApplyModelReactions(reactions, position, &own);
        EXPECT_EQ(own, (std::vector<int>{21, 22}));
        const std::vector<std::string> steps =
            joined ? std::vector<std::string>{"a write",  "b write",    "a repair",
                                              "b repair", "a fallback", "b fallback"}
                   : std::vector<std::string>{"a write", "a repair", "a fallback",
                                              "b write", "b repair", "b fallback"};
        EXPECT_EQ(log, steps);
        EXPECT_EQ(followUps, joined ? (std::vector<int>{1, 2, 11, 12}) : (std::vector<int>{1, 11, 2, 12}));
        // without a list for the program's own items they come last
        log.clear();
        EXPECT_EQ(ApplyModelReactions(reactions, position), joined
                                                                ? (std::vector<int>{1, 2, 11, 12, 21, 22})
                                                                : (std::vector<int>{1, 11, 2, 12, 21, 22}));
    }
}

}  // namespace
}  // namespace pzw
