#pragma once
// A text buffer a thread keeps for its next save or open: a text of tens of megabytes costs less
// to write than to grow, and to touch, in fresh memory. Taking it moves the kept buffer out, so a
// use within a use gets a fresh one; at the end it is kept again unless it grew past the bound.

#include <cstddef>
#include <utility>

namespace pzw {

// Asks the system to back the whole 2 MiB pages inside [aData, aData + aBytes) with large pages
// when they are first touched (nothing for a buffer under a few of them): one fault then fills
// 2 MiB instead of 4 KiB, and a fault costs far more than the writing. Only a hint; the memory and
// its contents stay as they are.
void AdviseLargePages(void* aData, std::size_t aBytes);

// The largest text buffer a thread keeps.
inline constexpr std::size_t cKeptTextCapacity = std::size_t{64} * 1024 * 1024;

template <class TBuffer>
class TThreadKeptBuffer {
  public:
    TThreadKeptBuffer() : fBuffer(std::move(Kept())) {}
    ~TThreadKeptBuffer() {
        if (fBuffer.capacity() <= cKeptTextCapacity) Kept() = std::move(fBuffer);
    }
    TThreadKeptBuffer(const TThreadKeptBuffer&) = delete;
    TThreadKeptBuffer& operator=(const TThreadKeptBuffer&) = delete;

    TBuffer& Get() { return fBuffer; }

  private:
    static TBuffer& Kept() {
        thread_local TBuffer tKept;
        return tKept;
    }

    TBuffer fBuffer;
};

}  // namespace pzw
