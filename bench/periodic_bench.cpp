// Loads that are not one harmonic, over decades of n: a periodic load of
// six harmonics (the six solves and the envelope over 360 instants of the
// period), and the RMS under a random load over a band holding the first
// natural frequencies given by a table of 10^4 points.
#include "response/periodic_response.h"
#include "response/random_response.h"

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

void BM_RandomRms(benchmark::State& state)
{
    kvir::ResponseCase c;
    c.model.kE = int(state.range(0));
    // A measured density of 10^4 points, falling as 1/f over the band.
    kvir::LoadDensity measured;
    for (int i = 0; i < 10000; ++i) {
        measured.f.push_back(20 + 280.0 * i / 9999);
        measured.S.push_back(2e5 / measured.f.back());
    }
    std::size_t solved = 0;
    for (auto _ : state) {
        const kvir::RandomResponse r = kvir::randomResponse(c, measured, {76.96, 126.2});
        solved = r.frequencies.size();
        benchmark::DoNotOptimize(r.rms.data());
    }
    state.counters["frequencies"] = double(solved);
}

BENCHMARK(BM_RandomRms)->Arg(160)->Arg(1000)->Unit(benchmark::kMillisecond);
