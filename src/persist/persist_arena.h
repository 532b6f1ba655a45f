#pragma once
// The memory of the trees one engine parses: nodes, keys, strings and member lists are carved in
// order from blocks of 1 MiB and given back all at once when the arena ends (nothing is freed
// before). Freed blocks are kept for the next arena, up to cKeptBlocks in the process, so that a
// parse does not touch fresh memory page by page. A writer that makes short-lived nodes one after
// another may give their memory back in between (Mark, Rewind), so that the next ones reuse it.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace pzw {

class TPersistArena final : public std::pmr::memory_resource {
  public:
    static constexpr std::size_t cBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t cKeptBlocks = 256;

    TPersistArena() = default;
    ~TPersistArena() override;
    TPersistArena(const TPersistArena&) = delete;
    TPersistArena& operator=(const TPersistArena&) = delete;

    std::pmr::memory_resource* Memory() { return this; }
    void* Allocate(std::size_t aSize, std::size_t aAlignment) {
        const std::uintptr_t at = (fNext + (aAlignment - 1)) & ~static_cast<std::uintptr_t>(aAlignment - 1);
        if (at + aSize <= fEnd) {
            fNext = at + aSize;
            return reinterpret_cast<void*>(at);
        }
        return AllocateSlow(aSize, aAlignment);
    }
    // Where the next piece would be carved: what a later Rewind gives back.
    struct TMark {
        std::uintptr_t Next = 0;
        std::size_t Blocks = 0;
    };
    TMark Mark() const { return {fNext, fBlocks.size()}; }
    // Gives back what was carved since aMark, which nothing may use any more (its nodes are
    // destroyed): carving goes on at aMark, and the blocks begun since serve this arena again
    // (large pieces stay taken).
    void Rewind(const TMark& aMark) {
        if (fBlocks.size() == aMark.Blocks) {
            if (!fBlocks.empty()) fNext = aMark.Next;
            return;
        }
        RewindBlocks(aMark);
    }
    // Bytes taken from the heap (whole blocks and large pieces).
    std::size_t ReservedBytes() const { return fReservedBytes; }

    // True once some arena node holds memory from elsewhere: nodes are then destroyed one by one.
    bool MustDestroyNodes() const { return fMustDestroyNodes; }
    void HoldsOuterMemory() { fMustDestroyNodes = true; }

  private:
    void* do_allocate(std::size_t aSize, std::size_t aAlignment) override {
        return Allocate(aSize, aAlignment);
    }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& aOther) const noexcept override {
        return this == &aOther;
    }
    void* AllocateSlow(std::size_t aSize, std::size_t aAlignment);
    void RewindBlocks(const TMark& aMark);

    std::uintptr_t fNext = 0;
    std::uintptr_t fEnd = 0;
    std::vector<void*> fBlocks;  // of cBlockBytes each
    std::vector<void*> fSpare;   // given back by Rewind, for the next blocks
    std::vector<void*> fLarge;   // pieces larger than a quarter block, one heap block each
    std::size_t fReservedBytes = 0;
    bool fMustDestroyNodes = false;
};

}  // namespace pzw
