// Variant A over decades of n: one complete solve per iteration, reported
// as time per solve and per node.
#include "variant_a/variant_a.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SolveVariantA(benchmark::State& state)
{
    kvir::TBeamModel model;
    model.kE = int(state.range(0));
    model.f = 100;
    kvir::VariantASolver solver;
    kvir::TResults results;
    for (auto _ : state) {
        solver.SolveVariantA(model, 0.0, 0, results);
        benchmark::DoNotOptimize(results.ResW.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_node"] = benchmark::Counter(double(state.iterations()) * double(model.kE + 1),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SolveVariantA)->Arg(160)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
