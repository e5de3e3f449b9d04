// The vibration shape window under a periodic load: the line is the sum of
// the single solves of the harmonics, the faint lines are the envelope
// over the period, and the harmonics editor switches the window, follows
// the main window's f, refuses bad rows without changing anything and
// names a harmonic whose response is unbounded.
#include "ui/shape/periodic_load_editor.h"
#include "ui/shape/periodic_shape.h"
#include "ui/shape/shape_plot.h"
#include "ui/shape/shape_window.h"
#include "ui_tests.h"
#include "windows_fixture.h"

#include "response/beam_solution.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace kvir {

namespace {

// The machine of the example: 1×, 2× and 3× of ω = 40 rad/s.
const std::vector<LoadHarmonic> ThreeHarmonics = {{1, 999, 0}, {2, 300, 30}, {3, 100, -45}};
const QString ThreeRows = QStringLiteral("k,amplitude,phase_deg\n1,999,0\n2,300,30\n3,100,-45\n");

BeamRun runAt(const ResponseCase& c, double f)
{
    BeamRun run;
    run.beam = c;
    run.f = f;
    run.solution = solveBeam(c, f);
    return run;
}

PeriodicShape periodicShape(const ResponseCase& c, double omega, const std::vector<LoadHarmonic>& harmonics)
{
    return solvePeriodicShape(c, omega, harmonics, [] { return false; });
}

// Re Σ_k A_k·e^(i·φ_k)·H_k·e^(i·k·θ) from one solve per harmonic, with the
// load amplitude set to A_k.
double summedSolves(const ResponseCase& c, double omega, ResponseQuantity q, int node, double degrees)
{
    double sum = 0;
    for (const LoadHarmonic& h : ThreeHarmonics) {
        ResponseCase one = c;
        one.model.LoadAmp = h.amplitude;
        const BeamSolution solution = solveBeam(one, h.k * omega);
        const NodeAmplitude& a = solution.amplitude[std::size_t(node)];
        const TComplex z = q == ResponseQuantity::W   ? a.W
                           : q == ResponseQuantity::V ? a.V
                           : q == ResponseQuantity::N ? a.N
                                                      : a.M;
        const double angle = (h.phaseDeg + h.k * degrees) * std::numbers::pi / 180;
        sum += z.Re * std::cos(angle) - z.Imag * std::sin(angle);
    }
    return sum;
}

QString infoText(ShapeWindow& shape)
{
    return shape.findChild<QLabel*>(QStringLiteral("info"))->text();
}

void runMain(WindowsFixture& w, const QString& f)
{
    w.main.Ew->setText(f);
    QTest::mouseClick(w.main.bS, Qt::LeftButton);
    QVERIFY(w.errors.isEmpty());
}

void openShape(WindowsFixture& w)
{
    QTest::keyClick(w.main.bS, Qt::Key_F7);
    QVERIFY(w.main.shape()->isVisible());
}

// Switches on the periodic load with the rows and waits for its response.
void choosePeriodic(ShapeWindow& shape, const QString& rows)
{
    shape.loadEditor()->setText(rows);
    QTest::mouseClick(shape.loadEditor()->findChild<QPushButton*>(QStringLiteral("applyHarmonics")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!shape.computingPeriodic(), 30000);
}

}  // namespace

class PeriodicShapeTest : public QObject {
    Q_OBJECT
private slots:
    // At every phase angle the line is the sum of three single solves,
    // each at k·ω with its amplitude and turned by its phase, to 1e-12 of
    // the largest value; a moment load and Variant B+ alike.
    void lineIsTheSumOfTheSingleSolves_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("qm");
        QTest::addColumn<int>("quantity");
        QTest::newRow("Variant A, force, W") << 0 << 0 << int(ResponseQuantity::W);
        QTest::newRow("Variant A, force, M") << 0 << 0 << int(ResponseQuantity::M);
        QTest::newRow("Variant B+, moment, V") << 1 << 1 << int(ResponseQuantity::V);
    }
    void lineIsTheSumOfTheSingleSolves()
    {
        QFETCH(int, variant);
        QFETCH(int, qm);
        QFETCH(int, quantity);
        const auto q = ResponseQuantity(quantity);
        ResponseCase c;
        c.variant = solverVariant(variant);
        c.qm = qm;
        ShapePicture picture;
        picture.setRun(runAt(c, 40), periodicShape(c, 40, ThreeHarmonics));
        picture.setQuantity(q);
        const double peak = picture.largest().value;
        QVERIFY(peak > 0);
        for (const double degrees : {0.0, 50.0, 137.0, 300.0}) {
            const std::vector<double> line = picture.lineAt(degrees);
            for (int i = 0; i < int(line.size()); i += 8)
                QVERIFY2(std::fabs(line[std::size_t(i)] - summedSolves(c, 40, q, i, degrees)) <= 1e-12 * peak,
                         qPrintable(QString("%1° node %2").arg(degrees).arg(i)));
        }
    }

    // The faint lines are ±the envelope over the period, not ±|W| of one
    // harmonic: the line never leaves them, touches them at the node of
    // the largest value, and they lie 100 px off the axis there.
    void envelopeBoundsTheLineOverThePeriod()
    {
        const ResponseCase c;
        ShapePicture picture;
        picture.setRun(runAt(c, 40), periodicShape(c, 40, ThreeHarmonics));
        const int node = picture.largest().node;
        const double peak = picture.largest().value;
        double reached = 0;
        for (int degrees = 0; degrees < 360; ++degrees) {
            const std::vector<double> line = picture.lineAt(degrees);
            for (std::size_t i = 0; i < line.size(); ++i)
                QVERIFY(std::fabs(line[i])
                        <= quantityOf(picture.periodic()->envelope[i], ResponseQuantity::W) * (1 + 1e-12));
            reached = std::max(reached, std::fabs(line[std::size_t(node)]));
        }
        QVERIFY2(reached > 0.999 * peak, qPrintable(QString("%1 of %2").arg(reached).arg(peak)));

        // The single harmonic's |W| is another curve: its largest value differs.
        ShapePicture single;
        single.setRun(runAt(c, 40));
        QVERIFY(std::fabs(single.largest().value - peak) > 1e-3 * peak);

        QImage still(ShapePicture::size(), QImage::Format_RGB32);
        PlotCanvas Canvas(still);
        picture.drawStill(Canvas);
        const PlotGeometry& g = picture.geometry();
        const int x = CurveX(g.PlotX0, node, double(g.PlotX1 - g.PlotX0) / (int(picture.lineAt(0).size()) - 1));
        const QColor faint = still.pixelColor(x, g.PlotY0 + 100);
        QVERIFY(faint != PlotColour::Black && faint != curveColour(ResponseQuantity::W));
        QCOMPARE(still.pixelColor(x, g.PlotY0 - 100), faint);
    }

    // The check box and the rows switch F7 to the periodic response of the
    // main window's beam at ω = its f, which then follows every run; off
    // again, the single harmonic is back.
    void editorSwitchesToThePeriodicResponse()
    {
        WindowsFixture w;
        runMain(w, QStringLiteral("40"));
        openShape(w);
        ShapeWindow& shape = *w.main.shape();
        QVERIFY(!shape.plot()->picture().periodic());
        choosePeriodic(shape, ThreeRows);
        QVERIFY(shape.loadEditor()->periodic());
        const auto& periodic = shape.plot()->picture().periodic();
        QVERIFY(periodic.has_value());
        QCOMPARE(periodic->response.omega, 40.0);
        QCOMPARE(periodic->response.harmonics.size(), std::size_t(3));
        QVERIFY2(infoText(shape).contains(QStringLiteral("Periodic load: harmonics k = 1, 2, 3 of ω = 40 rad/s")),
                 qPrintable(infoText(shape)));
        QCOMPARE(shape.windowTitle(), QStringLiteral("Vibration shape: periodic load of ω = 40 rad/s, Variant A"));

        runMain(w, QStringLiteral("41"));
        QTRY_VERIFY_WITH_TIMEOUT(!shape.computingPeriodic(), 30000);
        QCOMPARE(shape.plot()->picture().periodic()->response.omega, 41.0);

        shape.loadEditor()->findChild<QCheckBox*>(QStringLiteral("periodic"))->click();
        QVERIFY(!shape.plot()->picture().periodic());
        QCOMPARE(shape.plot()->picture().run().f, 41.0);
        QVERIFY(!infoText(shape).contains(QStringLiteral("Periodic")));
        QCOMPARE(shape.windowTitle(), QStringLiteral("Vibration shape: f = 41 rad/s, Variant A"));
    }

    // Rows that are no harmonics say what is wrong and where, and change
    // nothing: neither the single harmonic nor a periodic load shown.
    void badRowsChangeNothing_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << QStringLiteral("k,amplitude,phase_deg\n1,x,0\n")
                                   << QStringLiteral("the harmonics, line 2: 'x' is not a number");
        QTest::newRow("no header") << QStringLiteral("1,999,0\n")
                                   << QStringLiteral("the harmonics, line 1: the header must be k,amplitude,phase_deg");
        QTest::newRow("negative k") << QStringLiteral("k,amplitude,phase_deg\n-1,5,0\n")
                                    << QStringLiteral("the harmonics, line 2: k must be a whole number");
        QTest::newRow("no rows") << QStringLiteral("k,amplitude,phase_deg\n")
                                 << QStringLiteral("the harmonics: no harmonics after the header");
    }
    void badRowsChangeNothing()
    {
        QFETCH(QString, rows);
        QFETCH(QString, message);
        WindowsFixture w;
        runMain(w, QStringLiteral("40"));
        openShape(w);
        ShapeWindow& shape = *w.main.shape();

        choosePeriodic(shape, rows);
        QVERIFY(!shape.loadEditor()->periodic());
        QVERIFY(!shape.plot()->picture().periodic());
        QVERIFY2(infoText(shape).contains(QStringLiteral("Harmonics not taken: ") + message),
                 qPrintable(infoText(shape)));

        choosePeriodic(shape, ThreeRows);
        choosePeriodic(shape, rows);
        QVERIFY(shape.loadEditor()->periodic());
        QCOMPARE(shape.plot()->picture().periodic()->response.harmonics.size(), std::size_t(3));
        QVERIFY2(infoText(shape).contains(message), qPrintable(infoText(shape)));
        QVERIFY(w.errors.isEmpty());
    }

    // A harmonic on an undamped natural frequency is named with the
    // warning of the single harmonic; the others are not.
    void unboundedHarmonicIsNamed()
    {
        WindowsFixture w;
        w.parameters.e_bE->setText(QStringLiteral("0"));
        w.parameters.e_bM->setText(QStringLiteral("0"));
        // Half the first natural frequency: its second harmonic is on it.
        runMain(w, QString::number(76.96303323921946 / 2, 'g', 17));
        openShape(w);
        ShapeWindow& shape = *w.main.shape();
        choosePeriodic(shape, QStringLiteral("k,amplitude,phase_deg\n0,50,0\n1,999,0\n2,300,0\n"));
        const QString info = infoText(shape);
        QVERIFY2(info.contains(QStringLiteral("Harmonic k = 2: the response is unbounded at f = 76.96")),
                 qPrintable(info));
        QVERIFY2(!info.contains(QStringLiteral("Harmonic k = 1")) && !info.contains(QStringLiteral("Harmonic k = 0")),
                 qPrintable(info));
        QVERIFY(shape.plot()->picture().periodic()->response.unbounded[2]);
    }

    // A harmonic that cannot be solved leaves the run's own harmonic on
    // show, not an older periodic picture, and says why.
    void failedPeriodicResponseSaysWhy()
    {
        ShapeWindow shape;
        shape.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shape));
        BeamRun run = runAt(ResponseCase{}, 40);
        shape.follow(run);
        choosePeriodic(shape, ThreeRows);
        QVERIFY(shape.plot()->picture().periodic().has_value());

        run.f = 1e303;  // its 1000000th harmonic lies beyond the largest number
        shape.follow(run);
        choosePeriodic(shape, QStringLiteral("k,amplitude,phase_deg\n1000000,1,0\n"));
        QVERIFY(!shape.plot()->picture().periodic());
        QCOMPARE(shape.plot()->picture().run().f, 1e303);
        QVERIFY2(infoText(shape).contains(QStringLiteral(
                     "No periodic response: harmonic k = 1000000: k·omega is beyond the largest number")),
                 qPrintable(infoText(shape)));
    }
};

int runPeriodicShapeTest(int argc, char** argv)
{
    PeriodicShapeTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "periodic_shape_test.moc"
