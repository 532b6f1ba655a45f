#pragma once
// A long piece of work spread over a few threads for the time of one call: the items are taken
// one after the other by whichever thread is free, and the caller gets back what each item made
// in the items' order, so that the outcome never depends on how many threads there were.

#include <cstddef>
#include <functional>

namespace pzw {

// The most threads one piece of work is spread over: beyond them the memory, not the cores,
// bounds a save or open of a project.
inline constexpr std::size_t cMaxWorkerThreads = 8;

// The cores the process may run on, 1 to cMaxWorkerThreads.
std::size_t WorkerThreadCount();

// Calls aWork(aIndex, aSlot) once for every index below aCount, on up to aThreads threads, the
// calling thread one of them; aSlot (below aThreads) names the thread, for state a thread keeps
// from one item to the next. With one thread or one item every call runs on the calling thread in
// index order. When calls raise, no further index is started and the exception of the lowest
// index that raised is raised again once every thread has ended.
void ForEachIndex(std::size_t aCount, std::size_t aThreads,
                  const std::function<void(std::size_t aIndex, std::size_t aSlot)>& aWork);

}  // namespace pzw
