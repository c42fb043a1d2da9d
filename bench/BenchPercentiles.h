// Percentiles of per-iteration timings, shared by the benchmarks that report p50 and p99 next
// to Google Benchmark's mean.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

struct Percentiles {
    double p50 = 0;
    double p99 = 0;
};

inline Percentiles Summarize(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[static_cast<size_t>(q * (samples.size() - 1))]; };
    return {at(0.50), at(0.99)};
}

inline void Report(benchmark::State& state, const Percentiles& p) {
    state.counters["p50_us"] = p.p50;
    state.counters["p99_us"] = p.p99;
}

}  // namespace bench
