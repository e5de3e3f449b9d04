// Frequency sweeps of the default beam (n = 160): 10,000 frequencies from
// 0 to 5000 rad/s, each solver variant, one or two threads, keeping every
// node or the load node alone. Wall-clock time, since the work runs on
// several threads; "items" are frequencies.
//
// sweep is sweepFrequencies as a caller gets it, on the frequency engine
// (its widest SIMD target) or by extended single solves; its result is
// allocated anew each time, 103 MB when every node is kept, whose first
// touch costs more than the solves on a virtual machine. engineSweep is
// the engine's share alone: the same threads and ranges writing into
// storage kept from one sweep to the next.
#include "response/frequency_engine.h"
#include "response/frequency_sweep.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <span>
#include <vector>

namespace {

using kvir::ResponseCase;
using kvir::SolverVariant;

constexpr std::size_t FrequencyCount = 10000;
constexpr int LoadNode = 80;

std::vector<double> benchFrequencies()
{
    std::vector<double> f(FrequencyCount);
    for (std::size_t i = 0; i < FrequencyCount; ++i)
        f[i] = 0.5 * double(i);
    return f;
}

std::vector<int> keptNodes(const ResponseCase& c, bool loadNodeOnly)
{
    if (loadNodeOnly)
        return {LoadNode};
    std::vector<int> nodes(std::size_t(c.model.kE) + 1);
    std::iota(nodes.begin(), nodes.end(), 0);
    return nodes;
}

// Arguments: variant (0 A, 1 B+), threads, 0 for all nodes or 1 for the
// load node, 0 for the engine or 1 for extended single solves.
void sweep(benchmark::State& state)
{
    ResponseCase c;
    c.variant = SolverVariant(state.range(0));
    c.arithmetic = state.range(3) == 0 ? kvir::ResponseArithmetic::Lanes : kvir::ResponseArithmetic::Extended;
    const int threads = int(state.range(1));
    const std::vector<int> nodes = state.range(2) == 0 ? std::vector<int>{} : std::vector<int>{LoadNode};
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

// Arguments: variant (0 A, 1 B+), threads, 0 for all nodes or 1 for the
// load node.
void engineSweep(benchmark::State& state)
{
    ResponseCase c;
    c.variant = SolverVariant(state.range(0));
    const int threads = int(state.range(1));
    const std::vector<int> nodes = keptNodes(c, state.range(2) == 1);
    const std::vector<double> frequencies = benchFrequencies();
    std::vector<kvir::NodeAmplitude> out(frequencies.size() * nodes.size());
    std::vector<kvir::FrequencyStatus> status(frequencies.size());
    std::vector<kvir::FrequencyEngine> engines(static_cast<std::size_t>(threads));
    const std::size_t range = 2 * engines.front().lanes();
    const std::size_t width = nodes.size();
    auto solveRange = [&](int worker, std::size_t begin, std::size_t end) {
        engines[std::size_t(worker)].solve(c, std::span(frequencies).subspan(begin, end - begin), nodes,
                                           std::span(out).subspan(begin * width, (end - begin) * width),
                                           std::span(status).subspan(begin, end - begin));
    };
    kvir::forEachRangeInParallel(frequencies.size(), range, threads, solveRange, {});  // first touch
    for (auto _ : state) {
        kvir::forEachRangeInParallel(frequencies.size(), range, threads, solveRange, {});
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(FrequencyCount));
}

BENCHMARK(engineSweep)
    ->ArgNames({"variant", "threads", "loadNodeOnly"})
    ->ArgsProduct({{0, 1}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
