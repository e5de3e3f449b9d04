// The cost of a load set in a sweep: the default beam (n = 160), 10,000
// frequencies from 0 to 5000 rad/s on the frequency engine, one thread,
// every node kept or the middle node alone, with its single load against a set of five point loads
// (forces and moments with phases) and two distributed loads, for each
// solver variant. The goal is at most 1.2 times the single load's time.
// Each of Variant A's marches carries the load displacements GW, GV only
// from the first loaded node it crosses: the single load at mid-span, the
// node kept, needs them in neither march, while a distributed load over
// the whole beam makes both carry them all the way and adds its force at
// every node (with the middle node alone about 1.4 times the single load's
// time; the five point loads alone about 1.15). Report the medians.
#include "response/frequency_sweep.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using kvir::BeamLoad;
using kvir::LoadKind;
using kvir::ResponseCase;
using kvir::SolverVariant;

constexpr std::size_t FrequencyCount = 10000;

// Arguments: variant (0 A, 1 B+), 0 for the single load or 1 for the set,
// 0 for every node or 1 for the middle node alone.
void loadSetSweep(benchmark::State& state)
{
    ResponseCase c;
    c.variant = SolverVariant(state.range(0));
    if (state.range(1) == 1)
        c.model.loads = {
            {LoadKind::Force, 0.25, 300.0, 0, 0, 0, 0, 0},
            {LoadKind::Force, 0.8, 200.0, 0, 0, 0, 0, 45},
            {LoadKind::Moment, 1.0, 50.0, 0, 0, 0, 0, 90},
            {LoadKind::Force, 1.4, 500.0, 0, 0, 0, 0, -30},
            {LoadKind::Moment, 1.9, 20.0, 0, 0, 0, 0, 0},
            {LoadKind::Distributed, 0, 0, 0.0, 2.0, 100.0, 100.0, 0},
            {LoadKind::Distributed, 0, 0, 0.3, 1.1, 400.0, 0.0, 60},
        };
    const std::vector<int> nodes = state.range(2) == 0 ? std::vector<int>{} : std::vector<int>{80};
    std::vector<double> frequencies(FrequencyCount);
    for (std::size_t i = 0; i < FrequencyCount; ++i)
        frequencies[i] = 0.5 * double(i);
    for (auto _ : state) {
        kvir::SweepResult r = kvir::sweepFrequencies(c, frequencies, nodes, 1);
        benchmark::DoNotOptimize(r.amplitudes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(FrequencyCount));
}

BENCHMARK(loadSetSweep)
    ->ArgNames({"variant", "loadSet", "middleNodeOnly"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
