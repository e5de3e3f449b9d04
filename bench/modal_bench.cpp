// Natural frequencies and buckling of the default beam: the map of the
// first 6 modes at 200 axial forces from 1.2 times the buckling load in
// compression to as much in tension (n = 160, one or two threads), one
// set of the first 6 modes and one buckling load, each over decades of n.
// Wall-clock time, since the map runs on several threads.
#include "modal/axial_force_map.h"
#include "modal/natural_frequencies.h"
#include "modal/zero_frequency_forces.h"

#include <benchmark/benchmark.h>

namespace {

using kvir::SolverVariant;
using kvir::TBeamModel;

TBeamModel beamOf(std::int64_t n)
{
    TBeamModel model;
    model.kE = int(n);
    return model;
}

// Arguments: threads.
void axialForceMap(benchmark::State& state)
{
    const TBeamModel model;
    const double load = *kvir::bucklingLoad(model, SolverVariant::A);
    const std::vector<double> forces = kvir::forceGrid(1.2 * load, -1.2 * load, 200);
    for (auto _ : state) {
        kvir::AxialForceMap map = kvir::mapAxialForce(model, SolverVariant::A, forces, 6, int(state.range(0)));
        benchmark::DoNotOptimize(map.f.data());
        benchmark::ClobberMemory();
    }
}

// Arguments: n.
void naturalModes(benchmark::State& state)
{
    const TBeamModel model = beamOf(state.range(0));
    for (auto _ : state) {
        std::vector<kvir::NaturalMode> modes = kvir::naturalModes(model, SolverVariant::A, 0, 6);
        benchmark::DoNotOptimize(modes.data());
    }
}

// Arguments: n.
void bucklingLoad(benchmark::State& state)
{
    const TBeamModel model = beamOf(state.range(0));
    for (auto _ : state) {
        std::optional<double> load = kvir::bucklingLoad(model, SolverVariant::A);
        benchmark::DoNotOptimize(load);
    }
}

BENCHMARK(axialForceMap)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(naturalModes)
    ->ArgNames({"n"})
    ->Arg(16)
    ->Arg(160)
    ->Arg(1600)
    ->Arg(16000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(bucklingLoad)
    ->ArgNames({"n"})
    ->Arg(16)
    ->Arg(160)
    ->Arg(1600)
    ->Arg(16000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
