// Variant B+ over decades of n: one complete solve per iteration of the
// default beam at 100 rad/s, without axial force (T = 0, as Variant A's
// benchmark) and with a tension of 1000 N, which adds the axial-force
// stiffness of every arm. Reported as time per solve and per node.
#include "variant_b/variant_b.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SolveVariantB(benchmark::State& state)
{
    kvir::TBeamModel model;
    model.kE = int(state.range(0));
    model.f = 100;
    const double T = double(state.range(1));
    kvir::VariantBSolver solver;
    kvir::TResults results;
    // One solve outside the timing: the workspace and the result arrays are
    // allocated then and reused by every timed solve.
    solver.SolveVariantB(model, T, 0, results);
    for (auto _ : state) {
        solver.SolveVariantB(model, T, 0, results);
        benchmark::DoNotOptimize(results.ResW.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_node"] = benchmark::Counter(double(state.iterations()) * double(model.kE + 1),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SolveVariantB)
    ->ArgNames({"n", "T"})
    ->ArgsProduct({{160, 1000, 10000, 100000, 1000000}, {0, 1000}})
    ->Unit(benchmark::kMicrosecond);
