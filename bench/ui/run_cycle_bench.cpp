// One complete run cycle at the defaults with f = 100, as a click on Start
// runs it: intake, frame and legend, solve, curves and the repaint of the
// window. Held step keys rerun it at the keyboard's repeat rate, so one
// cycle should fit into a frame of 16 ms.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "ui/calculator/LB_Result.h"
#include "ui/calculator/Unit1.h"
#include "ui/calculator/Unit2.h"
#include "ui/common/radio_group.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void runCycle(benchmark::State& state)
{
    kvir::Tww main;
    kvir::TSSS table;
    kvir::TDaten parameters;
    main.show();
    QApplication::processEvents();
    main.Ew->setText(QStringLiteral("100"));
    main.VAB->setItemIndex(int(state.range(0)));
    for (auto _ : state) {
        main.bSClick();
        benchmark::DoNotOptimize(main.results().ResW.data());
    }
    state.SetLabel(state.range(0) == 0 ? "Variant A" : "Variant B+");
}
BENCHMARK(runCycle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
