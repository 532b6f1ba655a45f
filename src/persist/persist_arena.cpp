/*
 * Serves the requests that the inline carving cannot fit and keeps the blocks of ended arenas in a
 * store shared by the process. A new block comes from the arena's own spares, else from the store,
 * else from the heap. Rewinding turns later blocks into spares, and the destructor offers both
 * kinds to the store before freeing what exceeds its cap.
 */
#include "persist/persist_arena.h"

#include <mutex>
#include <new>

namespace pzw {

namespace {

// Blocks of ended arenas, for the next ones. Never destroyed: arenas may end while static objects
// go away.
struct TKeptBlocks {
    std::mutex Lock;
    std::vector<void*> Blocks;
};

TKeptBlocks& Kept() {
    static auto* kept = new TKeptBlocks;
    return *kept;
}

constexpr std::align_val_t cBlockAlignment{64};

void* NewBlock() {
    TKeptBlocks& kept = Kept();
    {
        const std::lock_guard<std::mutex> lock(kept.Lock);
        if (!kept.Blocks.empty()) {
            void* block = kept.Blocks.back();
            kept.Blocks.pop_back();
            return block;
        }
    }
    return ::operator new(TPersistArena::cBlockBytes, cBlockAlignment);
}

}  // namespace

TPersistArena::~TPersistArena() {
    for (void* piece : fLarge) ::operator delete(piece, cBlockAlignment);
    fBlocks.insert(fBlocks.end(), fSpare.begin(), fSpare.end());
    TKeptBlocks& kept = Kept();
    std::size_t next = 0;
    {
        const std::lock_guard<std::mutex> lock(kept.Lock);
        // With 250 blocks kept and 10 here, 6 go into the store and the loop after the lock frees
        // the other 4.
        for (; next < fBlocks.size() && kept.Blocks.size() < cKeptBlocks; ++next)
            kept.Blocks.push_back(fBlocks[next]);
    }
    for (; next < fBlocks.size(); ++next) ::operator delete(fBlocks[next], cBlockAlignment);
}

void* TPersistArena::AllocateSlow(std::size_t aSize, std::size_t aAlignment) {
    if (aAlignment > static_cast<std::size_t>(cBlockAlignment)) throw std::bad_alloc();
    if (aSize > cBlockBytes / 4) {
        // Room is reserved first so that push_back cannot throw and lose the new piece; the same
        // holds for fBlocks below.
        fLarge.reserve(fLarge.size() + 1);
        void* piece = ::operator new(aSize, cBlockAlignment);
        fLarge.push_back(piece);
        fReservedBytes += aSize;
        return piece;
    }
    fBlocks.reserve(fBlocks.size() + 1);
    void* block = nullptr;
    if (fSpare.empty()) {
        block = NewBlock();
        fReservedBytes += cBlockBytes;
    } else {
        block = fSpare.back();
        fSpare.pop_back();
    }
    fBlocks.push_back(block);
    fNext = reinterpret_cast<std::uintptr_t>(block);
    fEnd = fNext + cBlockBytes;
    // Cannot come back here: a fresh block starts at a multiple of 64, so it needs no padding, and
    // the piece is at most a quarter of it.
    return Allocate(aSize, aAlignment);
}

void TPersistArena::RewindBlocks(const TMark& aMark) {
    // The later blocks in the order they were begun, so that carving goes on through them alike.
    fSpare.reserve(fSpare.size() + fBlocks.size() - aMark.Blocks);
    while (fBlocks.size() > aMark.Blocks) {
        fSpare.push_back(fBlocks.back());
        fBlocks.pop_back();
    }
    if (fBlocks.empty()) {
        fNext = fEnd = 0;
    } else {
        fNext = aMark.Next;
        // The mark holds no end address, so it is derived again from the block that is now last.
        fEnd = reinterpret_cast<std::uintptr_t>(fBlocks.back()) + cBlockBytes;
    }
}

}  // namespace pzw
