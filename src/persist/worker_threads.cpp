/*
 * Spreads indexed work over short-lived threads that draw the next index from one shared counter,
 * so a slow item holds up no other thread's share. The calling thread works as slot 0 and joins
 * the rest before it returns or raises, so aWork and the captured locals outlive their use.
 */
#include "persist/worker_threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pzw {

std::size_t WorkerThreadCount() {
    // The cores this process may run on (fewer than the machine's when it is bound to some).
    std::size_t cores = std::thread::hardware_concurrency();
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) cores = static_cast<std::size_t>(CPU_COUNT(&set));
    return std::clamp<std::size_t>(cores, 1, cMaxWorkerThreads);
}

void ForEachIndex(std::size_t aCount, std::size_t aThreads,
                  const std::function<void(std::size_t aIndex, std::size_t aSlot)>& aWork) {
    // The inner max keeps clamp's upper bound at 1 or more when aCount is 0.
    const std::size_t threads = std::clamp<std::size_t>(aThreads, 1, std::max<std::size_t>(aCount, 1));
    if (threads == 1) {
        for (std::size_t i = 0; i < aCount; ++i) aWork(i, 0);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex lock;
    std::size_t failedIndex = aCount;
    std::exception_ptr failure;
    const auto run = [&](std::size_t aSlot) {
        for (;;) {
            if (failed.load(std::memory_order_relaxed)) return;
            // Each index goes out once. Relaxed order is enough, since the joins make the items'
            // results visible to the caller.
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= aCount) return;
            try {
                aWork(i, aSlot);
            } catch (...) {
                const std::lock_guard guard(lock);
                // Several threads can fail before they see the flag: 7 may be recorded first and
                // then give way to 3.
                if (i < failedIndex) {
                    failedIndex = i;
                    failure = std::current_exception();
                }
                failed.store(true, std::memory_order_relaxed);
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        workers.reserve(threads - 1);
        try {
            for (std::size_t slot = 1; slot < threads; ++slot) workers.emplace_back(run, slot);
        } catch (const std::system_error&) {
            // No further thread to be had: the threads there are do the rest.
        }
        run(0);
    }  // every worker joined here
    if (failure) std::rethrow_exception(failure);
}

}  // namespace pzw
