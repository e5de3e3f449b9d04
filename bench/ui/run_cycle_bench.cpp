// One complete run cycle at the defaults with f = 100, as a click on Start
// runs it: intake, frame and legend, solve, curves and the repaint of the
// window. Held step keys rerun it at the keyboard's repeat rate, so one
// cycle should fit into a frame of 16 ms, also with a fine axial-force map
// open.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "ui/axial_force/axial_force_plot.h"
#include "ui/axial_force/axial_force_window.h"
#include "ui/calculator/LB_Result.h"
#include "ui/calculator/Unit1.h"
#include "ui/calculator/Unit2.h"
#include "ui/common/radio_group.h"

#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include <string>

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

// The same with the axial-force window open on a map of 1000 forces x 20
// modes, the step key's case: each run moves the map's cross, which must
// not draw the map again.
void runCycleWithFineForceMap(benchmark::State& state)
{
    kvir::Tww main;
    kvir::TSSS table;
    kvir::TDaten parameters;
    main.show();
    main.Ew->setText(QStringLiteral("100"));
    main.bSClick();
    QTest::keyClick(main.bS, Qt::Key_F8);
    main.axialForce()->findChild<QSpinBox*>(QStringLiteral("modes"))->setValue(20);
    main.axialForce()->findChild<QSpinBox*>(QStringLiteral("steps"))->setValue(int(state.range(0)));
    while (main.axialForce()->busy())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    double f = 100;
    for (auto _ : state) {
        main.Ew->setText(QString::number(++f));
        main.bSClick();
        QApplication::processEvents();
        benchmark::DoNotOptimize(main.axialForce()->plot()->image().constBits());
    }
    state.SetLabel(std::to_string(state.range(0)) + " forces x 20 modes");
}
BENCHMARK(runCycleWithFineForceMap)->Arg(1000)->Unit(benchmark::kMillisecond);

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
