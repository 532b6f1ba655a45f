// What a window's rules (an input or result page's, the graphics window's) make of one delivered
// item, in one answer: what the model needs (the change handler writes it before the position's
// derived state is rebuilt) and what the window shows when it is told (the window's own flags).
// The window keeps the shown part from the handler's question (ModelReaction) to its turn
// (NotifyChange), applies it there and decodes the item no more. What the rules need of the
// window comes to them as data (a page's TPageState).
#pragma once

#include <optional>
#include <utility>

#include "data/model_reaction.h"

namespace pzw {

template <class TShow>
struct TPageReaction {
    TModelReaction Model;
    TShow Show;
};

// The shown part of the answer to the item being delivered, kept from the question to the turn.
template <class TShow>
class TKeptShow {
  public:
    void Keep(int aItem, const TShow& aShow) {
        fItem = aItem;
        fShow = aShow;
    }
    // What was kept for aItem, once; else what aAsk() answers now (a window told of an item it
    // was not asked about, as a test may tell a page directly).
    template <class TAsk>
    TShow Take(int aItem, TAsk&& aAsk) {
        std::optional<TShow> kept = std::exchange(fShow, std::nullopt);
        if (kept && fItem == aItem) return *kept;
        return std::forward<TAsk>(aAsk)();
    }

  private:
    int fItem = 0;
    std::optional<TShow> fShow;
};

}  // namespace pzw
