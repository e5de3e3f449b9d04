// The vibration shape window's animation: one frame (the still part
// copied, the line at the next phase angle drawn, the widget repainted),
// and the still part that every new run or quantity redraws. At about 66
// frames a second a frame must fit well into 16 ms.

#include "ui/shape/shape_plot.h"
#include "variant_a/variant_a.h"

#include <benchmark/benchmark.h>

namespace {

// The default beam at f = 100 rad/s with a force load.
kvir::BeamRun defaultRun()
{
    kvir::BeamRun run;
    run.f = 100;
    run.beam.model.f = 100;
    kvir::VariantASolver solver;
    kvir::TResults results;
    solver.SolveVariantA(run.beam.model, 0.0, 0, results);
    run.solution.amplitude = solver.amplitudes();
    return run;
}

void shapeFrame(benchmark::State& state)
{
    kvir::ShapePlot plot;
    plot.setRun(defaultRun());
    plot.setQuantity(kvir::ResponseQuantity(state.range(0)));
    plot.show();
    double degrees = 0;
    for (auto _ : state) {
        degrees = degrees + 3.6 < 360 ? degrees + 3.6 : 0;
        plot.showAngle(degrees);
        plot.repaint();
        benchmark::DoNotOptimize(plot.frame().constBits());
    }
    state.SetLabel(state.range(0) == 0 ? "W" : "M");
}
BENCHMARK(shapeFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void shapeStill(benchmark::State& state)
{
    kvir::ShapePlot plot;
    plot.setRun(defaultRun());
    int q = 0;
    for (auto _ : state) {
        q = (q + 1) % 4;
        plot.setQuantity(kvir::ResponseQuantity(q));
        benchmark::DoNotOptimize(plot.frame().constBits());
    }
}
BENCHMARK(shapeStill)->Unit(benchmark::kMillisecond);

}  // namespace
