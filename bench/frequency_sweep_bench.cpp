// Frequency sweeps of the default beam (n = 160): 10,000 frequencies from
// 0 to 5000 rad/s, each solver variant, one or two threads, keeping every
// node or the load node alone, on the frequency engine (its widest SIMD
// target) or by extended single solves. Wall-clock time, since the work
// runs on several threads; "items" are frequencies.
#include "response/frequency_sweep.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using kvir::ResponseCase;
using kvir::SolverVariant;

constexpr std::size_t FrequencyCount = 10000;

std::vector<double> benchFrequencies()
{
    std::vector<double> f(FrequencyCount);
    for (std::size_t i = 0; i < FrequencyCount; ++i)
        f[i] = 0.5 * double(i);
    return f;
}

// Arguments: variant (0 A, 1 B+), threads, 0 for all nodes or 1 for the
// load node, 0 for the engine or 1 for extended single solves.
void sweep(benchmark::State& state)
{
    ResponseCase c;
    c.variant = SolverVariant(state.range(0));
    c.arithmetic = state.range(3) == 0 ? kvir::ResponseArithmetic::Lanes : kvir::ResponseArithmetic::Extended;
    const int threads = int(state.range(1));
    const std::vector<int> nodes = state.range(2) == 0 ? std::vector<int>{} : std::vector<int>{80};
    const std::vector<double> frequencies = benchFrequencies();
    for (auto _ : state) {
        kvir::SweepResult r = kvir::sweepFrequencies(c, frequencies, nodes, threads);
        benchmark::DoNotOptimize(r.amplitudes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(FrequencyCount));
}

BENCHMARK(sweep)
    ->ArgNames({"variant", "threads", "loadNodeOnly", "extended"})
    ->ArgsProduct({{0, 1}, {1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
