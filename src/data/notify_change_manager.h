// The route from an edit to the refresh of every view: item ids (and objects) are queued and
// delivered one by one to the change handler; notifications raised while a delivery runs are
// queued and delivered by the running loop, in order. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <optional>

namespace pzw {

class TObject;

class TNotifyChangeManager {
  public:
    // The most items (or objects) one call delivers. One change brings a handful; a longer chain
    // is handlers queueing each other without end, which is ended with an error.
    static constexpr int kMaxDeliveries = 1000;

    struct TItem {
        int LastChangedItem = 0;
        bool IsUserAction = false;
    };
    using TNotifyChange = std::function<void(int aLastChangedItem)>;
    using TNotifyObjectChange = std::function<void(TObject* aObject)>;
    using TNotifyDone = std::function<void()>;

    // Whether an item queued now counts as the user's: not under the override, nor while an
    // item that is no user action is delivered (what its handlers raise follows from it).
    bool IsUserActionNow() const {
        return !NoUserActionOverride && (!FDelivering || FDelivering->IsUserAction);
    }
    // Queues the id (not when aSkipIfAlreadyInQueue finds it queued or being delivered) and,
    // unless a delivery runs, delivers the queue and then calls OnDone once. Each item is
    // taken off the queue before its handler runs: a handler that raises ends the loop, its
    // exception reaches this caller once, and the items behind it wait for the next call. The
    // item is the user's when aIsUserAction and IsUserActionNow. Beyond kMaxDeliveries the
    // queue is emptied and std::runtime_error raised.
    void QueueNotifyChange(int aLastChangedItem, bool aIsUserAction, bool aSkipIfAlreadyInQueue);
    // The same for objects, delivered to OnObjectChange.
    void QueueNotifyChange(TObject* aObject);
    // Empties both queues and resets both flags.
    void Clear();

    bool InProgress() const { return FInProgress; }
    const std::deque<TItem>& Items() const { return FItems; }
    // The item whose handler runs; none outside a delivery.
    const std::optional<TItem>& Delivering() const { return FDelivering; }

    bool NoUserActionOverride = false;
    TNotifyChange OnChange;
    TNotifyObjectChange OnObjectChange;
    TNotifyDone OnDone;

  private:
    template <class Deliver>
    void RunLoop(Deliver aDeliverAll);

    std::deque<TItem> FItems;
    std::deque<TObject*> FObjItems;
    std::optional<TItem> FDelivering;
    bool FInProgress = false;
};

}  // namespace pzw
