#pragma once
// Every allocation of a benchmark program that links AllocationCounter.cpp is counted (it
// replaces the global operator new); cases read the count around their timed loops.
#include <benchmark/benchmark.h>

class AllocationCounter {
public:
    static long long Count();

    // Runs `frame` to warm up (textures, capacities, caches), then in the timed loop, and
    // reports the allocations made per iteration as "allocs_per_frame".
    template <class F>
    static void PerFrame(benchmark::State& state, F&& frame, int warmFrames = 120) {
        for (int i = 0; i < warmFrames; ++i) frame();
        const long long before = Count();
        for (auto _ : state) frame();
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(Count() - before), benchmark::Counter::kAvgIterations);
    }
};
