/*
 * Rounds a buffer's range inward to whole 2 MiB pages and passes just those to Linux as a hint,
 * ignoring the answer.
 */
#include "persist/thread_kept_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pzw {

void AdviseLargePages([[maybe_unused]] void* aData, [[maybe_unused]] std::size_t aBytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t cLargePage = std::uintptr_t{2} << 20;
    if (aBytes < 4 * cLargePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(aData);
    // Start up, end down: 8 MiB beginning at 3 MiB gives 4 to 10 MiB.
    const std::uintptr_t first = (begin + cLargePage - 1) & ~(cLargePage - 1);
    const std::uintptr_t last = (begin + aBytes) & ~(cLargePage - 1);
    // A refusal (no large pages here) leaves the small ones.
    if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace pzw
