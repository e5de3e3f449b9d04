// The axial-force window as the calculator opens it: F8 in the main
// window, and a point on the map running the main window's run cycle.
#include "modal/natural_frequencies.h"
#include "modal/zero_frequency_forces.h"
#include "ui/axial_force/axial_force_plot.h"
#include "ui/axial_force/axial_force_window.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/radio_group.h"
#include "windows_fixture.h"

#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace kvir;

class AxialForceHookupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // What the windows remember stays out of the user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    void f8MapsTheBeamOfTheMainWindow();
    void clickNearTheFirstCurveRunsTheMainWindowAtResonance();
    void crossFollowsEveryRun();
    void f8WithABadForceTextReportsIt();

private:
    static void openMap(WindowsFixture& w);
    QTemporaryDir m_settings;
};

void AxialForceHookupTest::openMap(WindowsFixture& w)
{
    QSignalSpy finished(w.main.axialForce(), &AxialForceWindow::mapFinished);
    QTest::keyClick(w.main.bS, Qt::Key_F8);
    QVERIFY(w.main.axialForce()->isVisible());
    if (w.main.axialForce()->busy())
        QVERIFY(finished.wait(60000));
}

void AxialForceHookupTest::f8MapsTheBeamOfTheMainWindow()
{
    // Variant B+ picked in the main window decides where the supports act.
    WindowsFixture w;
    w.parameters.eU1->setText("0.52");
    w.main.VAB->setItemIndex(1);
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QCOMPARE(w.main.model().Variant, 1);
    QCOMPARE(w.main.model().u1, 0.52);

    openMap(w);

    const std::optional<double> load = bucklingLoad(w.main.model(), SolverVariant::BPlus);
    QVERIFY(load);
    QVERIFY(w.main.axialForce()->bucklingLoad() == load);
    QVERIFY(*load != *bucklingLoad(w.main.model(), SolverVariant::A));
    QVERIFY(w.errors.isEmpty());
}

void AxialForceHookupTest::clickNearTheFirstCurveRunsTheMainWindowAtResonance()
{
    WindowsFixture w;
    openMap(w);
    AxialForcePlot* plot = w.main.axialForce()->plot();
    const int x = int(std::lround(plot->forceAxis().toPixel(-1e4)));
    const std::optional<double> y = plot->curvePixel(0, plot->forceAxis().fromPixel(x));
    QVERIFY(y);

    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(x, int(std::lround(*y)) + 2));

    // T and f went into eT and Ew, and the run cycle ran there: at the
    // first natural frequency at that force, to the 7 significant digits
    // that a frequency picked in the response window has, which the
    // 65-pixel field shows whole.
    const NumberText numbers = localeNumbers();
    const double T = numbers.toDouble(w.main.eT->text().toStdString());
    QVERIFY(std::abs(T + 1e4) < 100);
    const double f1 = naturalModes(w.main.model(), SolverVariant::A, T, 1)[0].f;
    QCOMPARE(w.main.Ew->text(), QString::number(f1, 'g', 7));
    QVERIFY(std::abs(w.main.model().f / f1 - 1) < 1e-6);
    QVERIFY(w.main.Ew->fontMetrics().horizontalAdvance(w.main.Ew->text()) < w.main.Ew->width() - 6);
    QCOMPARE(w.main.model().Ready, 1);
    QCOMPARE(w.main.results().ResW.size(), std::size_t(w.main.model().kE) + 1);
    QVERIFY(w.errors.isEmpty());
}

void AxialForceHookupTest::crossFollowsEveryRun()
{
    // A step key and the Start button run the main window; the cross goes
    // with them and the map of the same beam stays.
    WindowsFixture w;
    openMap(w);
    AxialForcePlot* plot = w.main.axialForce()->plot();
    const std::vector<double> forces = plot->map().forces;
    QTest::keyClick(w.main.bS, Qt::Key_Plus, Qt::ShiftModifier);
    QVERIFY(plot->cross() == std::pair(100.0, 0.0));
    w.main.Ew->setText("250");
    QTest::mouseClick(w.main.bS, Qt::LeftButton);
    QVERIFY(plot->cross() == std::pair(100.0, 250.0));
    QVERIFY(!w.main.axialForce()->busy());
    QVERIFY(plot->map().forces == forces);

    // Another solver attaches the supports anew: the map is recomputed.
    w.main.VAB->setItemIndex(1);
    QVERIFY(w.main.axialForce()->busy());
    QVERIFY(w.errors.isEmpty());
}

void AxialForceHookupTest::f8WithABadForceTextReportsIt()
{
    WindowsFixture w;
    w.main.eT->setText("abc");
    QTest::keyClick(w.main.bS, Qt::Key_F8);

    QCOMPARE(w.errors.size(), 1);
    QVERIFY(w.errors.front().contains("'abc'"));
    QVERIFY(!w.main.axialForce()->isVisible());
}

QTEST_MAIN(AxialForceHookupTest)
#include "axial_force_hookup_test.moc"
