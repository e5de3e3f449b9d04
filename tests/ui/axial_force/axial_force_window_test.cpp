#include "modal/axial_force_map.h"
#include "modal/natural_frequencies.h"
#include "modal/natural_frequency_csv.h"
#include "modal/zero_frequency_forces.h"
#include "model/errors.h"
#include "save_dialogs.h"
#include "ui/axial_force/axial_force_plot.h"
#include "ui/axial_force/axial_force_window.h"
#include "ui/axial_force/force_map_axes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <numbers>

using namespace kvir;

class AxialForceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The folder the save dialog remembers stays out of the user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    void defaultForceRange_data();
    void defaultForceRange();
    void frequencyAxis();
    void roundToResolution_data();
    void roundToResolution();
    void labelsMoveApart();

    void mapRunsOffTheUiThread();
    void showsTheMapOfTheCore_data();
    void showsTheMapOfTheCore();
    void clickNearACurveChoosesItsExactFrequency();
    void clickAwayFromTheCurvesChoosesThePointItself();
    void theSameBeamKeepsItsMapAndMovesTheCross();
    void logarithmicAxisRedrawsWithoutComputing();
    void closingDropsTheWork();
    void reopeningFinishesTheMapAskedFor_data();
    void reopeningFinishesTheMapAskedFor();
    void aRangeThatDoesNotRiseLeavesNoFullBar();
    void aFailedMapSaysWhy();
    void statusSaysWhenTheCrossIsBeyondBuckling();
    void statusGivesTheContinuousBucklingLoad();
    void savesTheMapAndCopiesThePlot();

private:
    static void waitForMap(AxialForceWindow& window);
    static void showMap(AxialForceWindow& window, const TBeamModel& model, double T = 0, double f = 0);
    QTemporaryDir m_settings;
};

void AxialForceWindowTest::defaultForceRange_data()
{
    QTest::addColumn<double>("buckling");  // NAN: none
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("buckles") << -1000.0 << -1200.0 << 1200.0;
    QTest::newRow("does not buckle") << double(NAN) << -60.0 << 60.0;  // 1.2 times the Euler load 50
    QTest::newRow("any compression") << 0.0 << -60.0 << 60.0;
    QTest::newRow("needs tension") << 30.0 << -60.0 << 60.0;
}

void AxialForceWindowTest::defaultForceRange()
{
    QFETCH(double, buckling);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const std::optional<double> load = std::isnan(buckling) ? std::nullopt : std::optional<double>(buckling);
    const ValueRange range = kvir::defaultForceRange(load, 50);
    QCOMPARE(range.lo, lo);
    QCOMPARE(range.hi, hi);
}

void AxialForceWindowTest::frequencyAxis()
{
    AxialForceMap map;
    map.forces = {-1, 0, 1};
    map.modes = 2;
    map.f.resize(6);
    const double f[] = {NAN, 0.002, 0, 30, 850, 900};  // an unstable mode, a rigid-body mode
    for (std::size_t i = 0; i < 6; ++i)
        map.f[i].f = f[i];
    const ValueRange linear = kvir::frequencyRange(map, false);
    QCOMPARE(linear.lo, 0.0);
    QCOMPARE(linear.hi, 945.0);
    // Four decades below the top at most, however close to 0 a mode comes.
    const ValueRange logarithmic = kvir::frequencyRange(map, true);
    QCOMPARE(logarithmic.lo, 0.1);
    QCOMPARE(logarithmic.hi, 1000.0);
    QCOMPARE(kvir::frequencyRange(AxialForceMap{}, true).hi, 10.0);
}

void AxialForceWindowTest::roundToResolution_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("rounded");
    QTest::newRow("step 50") << -12347.8 << 72.7 << -12350.0;
    QTest::newRow("step 20") << 1234.5 << 25.0 << 1240.0;
    QTest::newRow("step 10") << -987.0 << 19.0 << -990.0;
    QTest::newRow("fine") << 0.123456 << 0.001 << 0.123;
    QTest::newRow("no resolution") << 5.5 << 0.0 << 5.5;
}

void AxialForceWindowTest::roundToResolution()
{
    QFETCH(double, value);
    QFETCH(double, resolution);
    QFETCH(double, rounded);
    QVERIFY(std::abs(kvir::roundToResolution(value, resolution) - rounded) <= 1e-9 * std::abs(rounded));
}

void AxialForceWindowTest::labelsMoveApart()
{
    // Labels far apart stay; a crowd moves apart by the spacing, centred
    // on where it wants to be, in the same order.
    const std::vector<double> apart = spreadLabels({100, 10, 50}, 12);
    QCOMPARE(apart, (std::vector<double>{100, 10, 50}));
    const std::vector<double> crowd = spreadLabels({60, 58, 200, 61}, 10);
    QVERIFY(crowd[1] < crowd[0] && crowd[0] < crowd[3]);
    QVERIFY(std::abs(crowd[0] - crowd[1] - 10) < 1e-9 && std::abs(crowd[3] - crowd[0] - 10) < 1e-9);
    QVERIFY(std::abs((crowd[0] + crowd[1] + crowd[3]) / 3 - (60 + 58 + 61) / 3.0) < 1e-9);
    QCOMPARE(crowd[2], 200.0);
}

void AxialForceWindowTest::waitForMap(AxialForceWindow& window)
{
    QSignalSpy finished(&window, &AxialForceWindow::mapFinished);
    if (window.busy())
        QVERIFY(finished.wait(60000));
}

// Shows the window and maps the beam with Variant A.
void AxialForceWindowTest::showMap(AxialForceWindow& window, const TBeamModel& model, double T, double f)
{
    window.resize(900, 560);
    window.show();
    window.request(model, 0, T, f);
    waitForMap(window);
}

void AxialForceWindowTest::mapRunsOffTheUiThread()
{
    // A long map: while it runs, the event loop delivers a timer and the
    // progress bar moves through intermediate values.
    AxialForceWindow window;
    window.findChild<QSpinBox*>("steps")->setValue(3000);
    auto* progress = window.findChild<QProgressBar*>("progress");
    QSignalSpy finished(&window, &AxialForceWindow::mapFinished);
    QSignalSpy moved(progress, &QProgressBar::valueChanged);
    bool timerRanDuringMap = false;
    QTimer::singleShot(0, &window, [&] { timerRanDuringMap = window.busy(); });

    window.request(TBeamModel{}, 0, 0, 0);

    QVERIFY(window.busy());
    QVERIFY(finished.wait(60000));
    QVERIFY(timerRanDuringMap);
    QVERIFY(moved.count() >= 3);
    QCOMPARE(progress->value(), 3000);
}

void AxialForceWindowTest::showsTheMapOfTheCore_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("Variant A") << 0;
    QTest::newRow("Variant B+") << 1;
}

void AxialForceWindowTest::showsTheMapOfTheCore()
{
    // Supports between nodes, which the two variants place differently:
    // Variant A attaches u2 nowhere, so that any compression rotates its
    // beam about the one support, and its range comes from Euler's load.
    QFETCH(int, variant);
    TBeamModel model;
    model.u1 = 0.51;
    model.u2 = 1.52;
    const SolverVariant v = solverVariant(variant);
    AxialForceWindow window;
    window.request(model, variant, 0, 0);
    waitForMap(window);

    // Six modes over 200 forces from 1.2 times the buckling load in
    // compression to as much in tension, as the core computes them.
    const std::optional<double> load = bucklingLoad(model, v);
    QVERIFY(load && (variant == 0 ? *load == 0 : *load < 0));
    QVERIFY(window.bucklingLoad() == load);
    const double euler = std::numbers::pi * std::numbers::pi * model.Eo * model.Jo / (model.L * model.L);
    const ValueRange range = kvir::defaultForceRange(load, euler);
    const AxialForceMap expected = mapAxialForce(model, v, forceGrid(range.lo, range.hi, 200), 6);
    const AxialForceMap& shown = window.plot()->map();
    QCOMPARE(shown.modes, 6);
    QVERIFY(shown.forces == expected.forces);
    for (std::size_t i = 0; i < shown.f.size(); ++i)
        QVERIFY(shown.f[i].squaredFrequency == expected.f[i].squaredFrequency);  // bit for bit
    QCOMPARE(window.findChild<QDoubleSpinBox*>("from")->value(), std::round(10 * range.lo) / 10);
}

void AxialForceWindowTest::clickNearACurveChoosesItsExactFrequency()
{
    AxialForceWindow window;
    showMap(window, TBeamModel{});
    QSignalSpy chosen(&window, &AxialForceWindow::pointChosen);

    // Three pixels off the first curve at T = -10000 N.
    AxialForcePlot* plot = window.plot();
    const int x = int(std::lround(plot->forceAxis().toPixel(-1e4)));
    const std::optional<double> y = plot->curvePixel(0, plot->forceAxis().fromPixel(x));
    QVERIFY(y);
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(x, int(std::lround(*y)) - 3));

    QCOMPARE(chosen.count(), 1);
    const double T = chosen.at(0).at(0).toDouble();
    const double f = chosen.at(0).at(1).toDouble();
    const double perPixel =
        (plot->forceAxis().hi - plot->forceAxis().lo) / (plot->forceAxis().p1 - plot->forceAxis().p0);
    QVERIFY2(std::abs(T + 1e4) <= perPixel, qPrintable(QString::number(T)));
    QVERIFY(std::abs(std::remainder(T, 50)) < 1e-9);  // rounded as far as a pixel resolves
    QVERIFY(f == naturalModes(TBeamModel{}, SolverVariant::A, T, 1)[0].f);
}

void AxialForceWindowTest::clickAwayFromTheCurvesChoosesThePointItself()
{
    AxialForceWindow window;
    showMap(window, TBeamModel{});
    QSignalSpy chosen(&window, &AxialForceWindow::pointChosen);

    // 450 rad/s at T = 0 lies between the third and fourth curves.
    AxialForcePlot* plot = window.plot();
    QTest::mouseClick(
        plot, Qt::LeftButton, {},
        QPoint(int(std::lround(plot->forceAxis().toPixel(0))), int(std::lround(plot->frequencyAxis().toPixel(450)))));
    QCOMPARE(chosen.count(), 1);
    QVERIFY(std::abs(chosen.at(0).at(1).toDouble() / 450 - 1) < 0.01);
}

void AxialForceWindowTest::theSameBeamKeepsItsMapAndMovesTheCross()
{
    AxialForceWindow window;
    showMap(window, TBeamModel{}, 0, 500);
    AxialForcePlot* plot = window.plot();
    auto crossAt = [&](double T, double f) {
        const QImage image = plot->grab().toImage();
        const QPoint centre(int(std::lround(plot->forceAxis().toPixel(T))) + 5,
                            int(std::lround(plot->frequencyAxis().toPixel(f))));
        return image.pixelColor(centre) == QColor(Qt::white);
    };
    QVERIFY(crossAt(0, 500));

    // Another T, f, damping and load: the natural frequencies stay, so
    // nothing is computed; the cross moves.
    TBeamModel damped;
    damped.bE = 1e-4;
    damped.u3 = 0.3;
    window.request(damped, 0, 5000, 700);
    QVERIFY(!window.busy());
    QVERIFY(crossAt(5000, 700));
    QVERIFY(!crossAt(0, 500));

    // Another support: the map is computed anew.
    TBeamModel moved;
    moved.u1 = 0.3;
    window.request(moved, 0, 0, 0);
    QVERIFY(window.busy());
    waitForMap(window);

    // Damping per unit length leaves the natural frequencies; halved end
    // masses and the physical rotary inertia change them.
    moved.Options.dampingPerLength = true;
    window.request(moved, 0, 0, 0);
    QVERIFY(!window.busy());
    for (const BeamOptions options : {BeamOptions{true, false, false}, BeamOptions{false, true, false}}) {
        moved.Options = options;
        window.request(moved, 0, 0, 0);
        QVERIFY(window.busy());
        waitForMap(window);
    }
}

void AxialForceWindowTest::logarithmicAxisRedrawsWithoutComputing()
{
    AxialForceWindow window;
    showMap(window, TBeamModel{});
    QVERIFY(!window.plot()->frequencyAxis().logarithmic);
    window.findChild<QCheckBox*>("logF")->setChecked(true);
    QVERIFY(!window.busy());
    QVERIFY(window.plot()->frequencyAxis().logarithmic);
    QCOMPARE(window.plot()->frequencyAxis().lo, 1.0);  // four decades below 1e4:
    QCOMPARE(window.plot()->frequencyAxis().hi, 1e4);  // mode 1 falls towards 0
}

void AxialForceWindowTest::closingDropsTheWork()
{
    AxialForceWindow window;
    window.findChild<QSpinBox*>("steps")->setValue(5000);
    window.show();
    QSignalSpy finished(&window, &AxialForceWindow::mapFinished);
    window.request(TBeamModel{}, 0, 0, 0);
    QVERIFY(window.busy());
    window.close();
    QVERIFY(!window.busy());
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    // Shown again for the same beam, it computes the map it never finished.
    window.findChild<QSpinBox*>("steps")->setValue(20);
    window.show();
    window.request(TBeamModel{}, 0, 0, 0);
    waitForMap(window);
    QCOMPARE(window.plot()->map().forces.size(), std::size_t(20));
}

void AxialForceWindowTest::reopeningFinishesTheMapAskedFor_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::newRow("more steps") << "steps" << 300;
    QTest::newRow("one mode more") << "modes" << 7;
}

void AxialForceWindowTest::reopeningFinishesTheMapAskedFor()
{
    // A map of this beam is shown; the user asks for another and closes
    // the window before it is done. Shown again for the same beam, the
    // window computes what was asked for instead of keeping the old map
    // under a status that says it computes.
    QFETCH(QString, box);
    QFETCH(int, value);
    AxialForceWindow window;
    showMap(window, TBeamModel{});
    window.findChild<QSpinBox*>(box)->setValue(value);
    QVERIFY(window.busy());
    window.close();

    window.show();
    window.request(TBeamModel{}, 0, 0, 0);
    QVERIFY(window.busy());
    waitForMap(window);
    const AxialForceMap& map = window.plot()->map();
    QCOMPARE(box == "steps" ? int(map.forces.size()) : map.modes, value);
    QVERIFY(!window.findChild<QLabel*>("status")->text().contains("computing"));
    QCOMPARE(window.findChild<QProgressBar*>("progress")->value(),
             window.findChild<QProgressBar*>("progress")->maximum());
}

void AxialForceWindowTest::aRangeThatDoesNotRiseLeavesNoFullBar()
{
    // After a finished map, a range that does not rise: no map, the reason,
    // and the bar no longer at 100 %.
    AxialForceWindow window;
    window.findChild<QSpinBox*>("steps")->setValue(5);
    showMap(window, TBeamModel{});
    auto* progress = window.findChild<QProgressBar*>("progress");
    QCOMPARE(progress->value(), progress->maximum());
    window.findChild<QDoubleSpinBox*>("to")->setValue(window.findChild<QDoubleSpinBox*>("from")->value() - 1);
    QVERIFY(!window.busy());
    QVERIFY(window.plot()->map().forces.empty());
    QCOMPARE(window.findChild<QLabel*>("status")->text(), QString("the force range must rise"));
    QCOMPARE(progress->text(), QString());
    // No made-up axes: no frame, tick or cross, only the reason.
    const QImage plot = window.plot()->image();
    int white = 0;
    for (int y = 0; y < plot.height(); ++y)
        for (int x = 0; x < plot.width(); ++x)
            white += plot.pixelColor(x, y) == QColor(Qt::white);
    QCOMPARE(white, 0);
}

void AxialForceWindowTest::aFailedMapSaysWhy()
{
    // A density near the end of the range of double: the modal solves overflow.
    // Whoever waits for the map hears of the failure, with the core's message.
    TBeamModel model;
    model.Po = 1e300;
    AxialForceWindow window;
    QSignalSpy finished(&window, &AxialForceWindow::mapFinished);
    QSignalSpy failed(&window, &AxialForceWindow::mapFailed);
    window.request(model, 0, 0, 0);
    QVERIFY(failed.wait(60000));
    QCOMPARE(failed.at(0).at(0).toString(), QString::fromUtf8(OverflowMessage));
    QVERIFY(!window.busy());
    QCOMPARE(finished.count(), 0);
    QVERIFY(window.plot()->map().forces.empty());
}

void AxialForceWindowTest::savesTheMapAndCopiesThePlot()
{
    AxialForceWindow window;
    window.findChild<QSpinBox*>("steps")->setValue(5);
    showMap(window, TBeamModel{});
    QTemporaryDir folder;
    const QString path = folder.filePath("map.csv");
    DialogAnswers answers(path);

    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QCOMPARE(csv, QByteArray::fromStdString(axialForceMapCsv(window.plot()->map())));
    QVERIFY(csv.startsWith("T,mode,f\n"));
    QCOMPARE(csv.count('\n'), 1 + 5 * 6);

    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), window.plot()->image());
}

QTEST_MAIN(AxialForceWindowTest)
void AxialForceWindowTest::statusSaysWhenTheCrossIsBeyondBuckling()
{
    AxialForceWindow window;
    showMap(window, TBeamModel{}, -25850, 100);
    auto* status = window.findChild<QLabel*>("status");
    QVERIFY2(status->text().contains("The beam has buckled: the axial force T = -25850 N is beyond its buckling load"),
             qPrintable(status->text()));
    window.setCurrentPoint(-20000, 100);
    QVERIFY2(!status->text().contains("buckled:"), qPrintable(status->text()));
    QVERIFY(status->text().contains("buckling load T_cr"));
}

void AxialForceWindowTest::statusGivesTheContinuousBucklingLoad()
{
    // On two end supports the discrete load converges at second order to
    // Euler's -23316.94 N; at n = 160 it is 8e-6 above it.
    TBeamModel model;
    model.u1 = 0;
    model.u2 = 2;
    model.c1 = 1e12;
    model.c2 = 1e12;
    AxialForceWindow window;
    showMap(window, model);
    const QString text = window.findChild<QLabel*>("status")->text();
    QVERIFY2(text.contains("buckling load T_cr = -23316.75312 N (continuous beam about -23316.9404 N: the 160 "
                           "elements' value is within 0.2 N of it)"),
             qPrintable(text));
}

#include "axial_force_window_test.moc"
