// The response to a periodic load of six harmonics over decades of n: the
// six solves and the envelope over 360 instants of the period.
#include "response/periodic_response.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PeriodicEnvelope(benchmark::State& state)
{
    kvir::ResponseCase c;
    c.model.kE = int(state.range(0));
    const std::vector<kvir::LoadHarmonic> harmonics{{0, 100, 0},  {1, 999, 0}, {2, 300, 30},
                                                    {3, 100, 60}, {4, 50, 90}, {5, 20, 120}};
    for (auto _ : state) {
        const kvir::PeriodicResponse r = kvir::solvePeriodic(c, 40, harmonics);
        const std::vector<kvir::NodeValues> peak = kvir::periodicEnvelope(r, 360);
        benchmark::DoNotOptimize(peak.data());
    }
}

}  // namespace

BENCHMARK(BM_PeriodicEnvelope)->Arg(160)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
