#pragma once
// A benchmark of our code beside a peer doing the same work (a library that serves as the
// reference): both run in turn in every iteration, the order changing from one iteration to the
// next, and the "ratio" counter is the median of the ratios of their CPU times pair by pair. A
// machine whose speed drifts from one second to the next stretches both halves of a pair alike,
// where two benchmarks run one after the other each see another stretch of it.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace pzw::bench {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The CPU time of every thread of the process: for work that runs on threads of its own (a
// worker, a renderer's threads).
inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The time that passes (a steady clock): for work spread over threads, what the caller waits.
inline double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// aOurs and aPeer each do the work once. The iteration's time is that of both; the counters
// "ours_ms" and "peer_ms" are the medians of each half, measured with aClock (the calling
// thread's CPU time unless another clock is given).
// aAfterOurs (when given) runs after each of ours, outside the times: what undoes its work for
// the next iteration.
// aWallToo adds the medians of each half's wall time ("ours_wall_ms", "peer_wall_ms").
template <class FOurs, class FPeer>
void RunBesidePeer(benchmark::State& aState, FOurs&& aOurs, FPeer&& aPeer, double (*aClock)() = ThreadSeconds,
                   const std::function<void()>& aAfterOurs = {}, bool aWallToo = false) {
    std::vector<double> ours, peer, ratios, oursWall, peerWall;
    bool oursFirst = true;
    for (auto _ : aState) {
        double o = 0, p = 0;
        for (int half = 0; half < 2; ++half) {
            const bool runOurs = (half == 0) == oursFirst;
            const double start = aClock();
            const double wallStart = WallSeconds();
            if (runOurs)
                aOurs();
            else
                aPeer();
            (runOurs ? oursWall : peerWall).push_back(WallSeconds() - wallStart);
            (runOurs ? o : p) = aClock() - start;
            if (runOurs && aAfterOurs) aAfterOurs();
        }
        oursFirst = !oursFirst;
        ours.push_back(o);
        peer.push_back(p);
        ratios.push_back(p > 0 ? o / p : 0);
    }
    auto median = [](std::vector<double>& aValues) {
        if (aValues.empty()) return 0.0;
        auto middle = aValues.begin() + static_cast<std::ptrdiff_t>(aValues.size() / 2);
        std::nth_element(aValues.begin(), middle, aValues.end());
        return *middle;
    };
    aState.counters["ratio"] = median(ratios);
    aState.counters["ours_ms"] = 1e3 * median(ours);
    aState.counters["peer_ms"] = 1e3 * median(peer);
    if (aWallToo) {
        aState.counters["ours_wall_ms"] = 1e3 * median(oursWall);
        aState.counters["peer_wall_ms"] = 1e3 * median(peerWall);
    }
}

}  // namespace pzw::bench
