#pragma once
// A small cache of values by a key that hashes cheaply (pointers and a few small numbers), as the
// engine keeps what it found out about classes and types: one open-addressed table of slots and
// a power-of-two size, so that a look-up is a multiplication, a shift and mostly one compare.
// Values stay where they were made until the cache is cleared.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace pzw {

// Hash answers a well-spread std::uint64_t of a key; Key is compared with ==.
template <class Key, class Value, class Hash>
class TFlatCache {
  public:
    // The value kept for aKey, or null.
    Value* Find(const Key& aKey) const {
        if (fSlots.empty()) return nullptr;
        for (std::size_t slot = SlotOf(aKey);; slot = (slot + 1) & (fSlots.size() - 1)) {
            const TSlot& s = fSlots[slot];
            if (!s.Kept) return nullptr;
            if (s.Stored == aKey) return s.Kept;
        }
    }
    // The value kept for aKey, made value-initialised when there is none (second: made now).
    std::pair<Value&, bool> Get(const Key& aKey) {
        if (Value* found = Find(aKey)) return {*found, false};
        // At most half the slots in use, so that every search ends at an empty slot soon.
        if ((fValues.size() + 1) * 2 > fSlots.size()) Grow();
        Value& made = fValues.emplace_back();
        Place(aKey, &made);
        return {made, true};
    }
    void Clear() {
        fSlots.clear();
        fValues.clear();
        fShift = 64;
    }
    std::size_t Size() const { return fValues.size(); }

  private:
    struct TSlot {
        Key Stored{};
        Value* Kept = nullptr;
    };
    std::size_t SlotOf(const Key& aKey) const {
        return static_cast<std::size_t>((Hash{}(aKey)*0x9E3779B97F4A7C15ull) >> fShift);
    }
    void Place(const Key& aKey, Value* aValue) {
        std::size_t slot = SlotOf(aKey);
        while (fSlots[slot].Kept) slot = (slot + 1) & (fSlots.size() - 1);
        fSlots[slot] = {aKey, aValue};
    }
    void Grow() {
        const std::size_t size = fSlots.empty() ? 16 : fSlots.size() * 2;
        std::vector<TSlot> old(size);
        old.swap(fSlots);
        fShift = 64 - std::countr_zero(size);
        for (const TSlot& s : old)
            if (s.Kept) Place(s.Stored, s.Kept);
    }

    std::vector<TSlot> fSlots;
    std::deque<Value> fValues;
    int fShift = 64;
};

// The hash of a pointer for TFlatCache.
struct TPointerHash {
    std::uint64_t operator()(const void* aPointer) const {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(aPointer));
    }
};

}  // namespace pzw
