// The frequency engine on each SIMD target over decades of n, one thread:
// sixteen frequencies per iteration (two AVX-512 blocks, four AVX2 blocks,
// eight scalar ones) at every node of the default beam, reported as time
// per node and per frequency: from 100 rad/s up in steps of 50 rad/s, and
// near f = 0 (0.01 rad/s up in steps of 0.01 rad/s), where the engine
// carries the parts' stiffness instead of their compliance. Arguments:
// variant (0 A, 1 B+), the target's index in availableSimdTargets() (0 the
// widest), n.
#include "response/frequency_engine.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using kvir::SimdTarget;

constexpr std::size_t FrequenciesPerIteration = 16;

void runEngine(benchmark::State& state, double lowest, double step)
{
    const std::vector<SimdTarget> targets = kvir::availableSimdTargets();
    const std::size_t index = std::size_t(state.range(1));
    if (index >= targets.size()) {
        state.SkipWithError("this machine has fewer SIMD targets");
        return;
    }
    kvir::ResponseCase c;
    c.variant = kvir::SolverVariant(state.range(0));
    c.model.kE = int(state.range(2));
    std::vector<int> nodes(std::size_t(c.model.kE) + 1);
    std::iota(nodes.begin(), nodes.end(), 0);
    std::vector<double> f(FrequenciesPerIteration);
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = lowest + step * double(i);
    std::vector<kvir::NodeAmplitude> out(f.size() * nodes.size());
    std::vector<kvir::FrequencyStatus> status(f.size());
    kvir::FrequencyEngine engine(targets[index]);
    state.SetLabel(kvir::simdTargetName(targets[index]));
    engine.solve(c, f, nodes, out, status);  // allocates the workspace
    for (auto _ : state) {
        engine.solve(c, f, nodes, out, status);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_node_frequency"] =
        benchmark::Counter(double(state.iterations()) * double(nodes.size() * f.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrequencyEngine(benchmark::State& state)
{
    runEngine(state, 100.0, 50.0);
}

void BM_FrequencyEngineNearZero(benchmark::State& state)
{
    runEngine(state, 0.01, 0.01);
}

}  // namespace

BENCHMARK(BM_FrequencyEngine)
    ->ArgNames({"variant", "target", "n"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {160, 1000, 10000, 100000}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrequencyEngineNearZero)
    ->ArgNames({"variant", "target", "n"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {160, 10000}})
    ->Unit(benchmark::kMicrosecond);
