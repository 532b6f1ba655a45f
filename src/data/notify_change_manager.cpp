#include "data/notify_change_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pzw {

namespace {
// Resets the in-progress flag and the item in delivery on every way out of a loop.
struct TLoopGuard {
    bool& InProgress;
    std::optional<TNotifyChangeManager::TItem>& Delivering;
    ~TLoopGuard() {
        InProgress = false;
        Delivering.reset();
    }
};
// Ends a delivery that has gone on beyond the bound: what is queued goes with it.
template <class Queue>
void EndEndlessDelivery(int& aDelivered, Queue& aQueue, const char* aWhat) {
    if (++aDelivered <= TNotifyChangeManager::kMaxDeliveries) return;
    aQueue.clear();
    throw std::runtime_error(std::string("change notification: ") + aWhat + " queued each other beyond " +
                             std::to_string(TNotifyChangeManager::kMaxDeliveries) + " deliveries");
}
}  // namespace

template <class Deliver>
void TNotifyChangeManager::RunLoop(Deliver aDeliverAll) {
    if (FInProgress) return;
    FInProgress = true;
    TLoopGuard guard{FInProgress, FDelivering};
    aDeliverAll();
    // Still in progress: what OnDone queues waits for the next top-level call.
    if (OnDone) OnDone();
}

void TNotifyChangeManager::QueueNotifyChange(int aLastChangedItem, bool aIsUserAction,
                                             bool aSkipIfAlreadyInQueue) {
    if (aSkipIfAlreadyInQueue) {
        const bool queued = std::any_of(FItems.begin(), FItems.end(), [&](const TItem& aItem) {
            return aItem.LastChangedItem == aLastChangedItem;
        });
        if (queued || (FDelivering && FDelivering->LastChangedItem == aLastChangedItem)) return;
    }
    FItems.push_back(TItem{aLastChangedItem, aIsUserAction && IsUserActionNow()});
    RunLoop([this] {
        int delivered = 0;
        while (!FItems.empty()) {
            EndEndlessDelivery(delivered, FItems, "items");
            FDelivering = FItems.front();
            FItems.pop_front();
            if (OnChange) OnChange(FDelivering->LastChangedItem);
            FDelivering.reset();
        }
    });
}

void TNotifyChangeManager::QueueNotifyChange(TObject* aObject) {
    FObjItems.push_back(aObject);
    RunLoop([this] {
        int delivered = 0;
        while (!FObjItems.empty()) {
            EndEndlessDelivery(delivered, FObjItems, "objects");
            TObject* object = FObjItems.front();
            FObjItems.pop_front();
            if (OnObjectChange) OnObjectChange(object);
        }
    });
}

void TNotifyChangeManager::Clear() {
    FItems.clear();
    FObjItems.clear();
    FInProgress = false;
    NoUserActionOverride = false;
}

}  // namespace pzw
