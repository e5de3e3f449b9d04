// One Variant B+ solve of the default beam at 100 rad/s, with the number of
// elements n varied over decades. The counter time_per_node is the time of
// one solve divided by the n + 1 nodes; it stays flat when the work is
// linear in n.
#include "sweep/variant_b.h"

#include <benchmark/benchmark.h>

namespace {

void SolveVariantB(benchmark::State& state)
{
    kvir::TBeamModel model;
    model.kE = static_cast<int>(state.range(0));
    model.f = 100.0;
    kvir::VariantBSolver solver;
    kvir::TResults results;
    // One solve outside the timing: the workspace and the result arrays are
    // allocated then and reused by every timed solve.
    solver.SolveVariantB(model, 1000.0, 0, results);
    for (auto _ : state) {
        solver.SolveVariantB(model, 1000.0, 0, results);
        benchmark::DoNotOptimize(results.ResW.data());
        benchmark::ClobberMemory();
    }
    state.counters["time_per_node"] =
        benchmark::Counter(double(model.kE + 1),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(SolveVariantB)->Arg(160)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
