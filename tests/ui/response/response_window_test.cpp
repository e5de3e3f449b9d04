#include "modal/natural_frequencies.h"
#include "response/frequency_grid.h"
#include "response/resonance_search.h"
#include "response/solver_agreement.h"
#include "ui/common/beam_summary.h"
#include "ui/common/info_line.h"
#include "ui/common/plot_axis.h"
#include "ui/common/plot_canvas.h"
#include "ui/response/response_plot.h"
#include "ui/response/response_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace kvir;

namespace {

// The pieces of an info line, on one line or on lines of their own.
QStringList pieces(const QLabel* info)
{
    return info->text().split(QRegularExpression("\n|   \\|   "));
}

}  // namespace

class ResponseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The window's remembered choices stay out of the user's settings,
        // and every test starts from the defaults.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    void init() { QSettings(QStringLiteral("kvir"), QStringLiteral("kvir")).clear(); }
    void choicesAreRememberedAcrossSessions();
    void rangeTakesAnyPositiveNumber_data();
    void rangeTakesAnyPositiveNumber();
    void axisMapsValuesToPixels_data();
    void axisMapsValuesToPixels();
    void axisTicks_data();
    void axisTicks();

    void sweepRunsOffTheUiThread();
    void showsThePeaksOfTheCore_data();
    void showsThePeaksOfTheCore();
    void clickingAListedPeakChoosesItsFrequency();
    void clickingTheCurveChoosesTheFrequencyThere();
    void closingDropsTheSweep();
    void badRangeIsReported();
    void crowdedPeakNumbersAreThinned();
    void refinedPeakLiesOnTheCurve();
    void unloadedBeamShowsNoPeaks();
    void infoLineNamesTheBeam();
    void infoLineSaysHowWellTheSolversAgree();
    void infoLineBreaksOnlyBetweenPieces();
    void largestPeakSaysHowFarTheContinuousBeamIs();
    void beamLineBreaksOnlyBetweenItems();
    void unboundedPeaksAreNamedNotMeasured();
    void zeroQuantityHasNoPeaks();
    void undampedPeaksAreThePoles();
    void infoLineSaysTheBeamHasBuckled();
    void linearAxisTakesInEveryPeak_data();
    void linearAxisTakesInEveryPeak();
    void peakListUsesTheLocale();

private:
    static void waitForSweep(ResponseWindow& window);
    QTemporaryDir m_settings;
    static void showSweep(ResponseWindow& window, const TBeamModel& model);
};

void ResponseWindowTest::axisMapsValuesToPixels_data()
{
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("pixel");
    // Axis from 10 to 1000 over the pixels 100 to 500.
    QTest::newRow("linear start") << false << 10.0 << 100.0;
    QTest::newRow("linear middle") << false << 505.0 << 300.0;
    QTest::newRow("log start") << true << 10.0 << 100.0;
    QTest::newRow("log one decade up") << true << 100.0 << 300.0;
    QTest::newRow("log end") << true << 1000.0 << 500.0;
}

void ResponseWindowTest::axisMapsValuesToPixels()
{
    QFETCH(bool, logarithmic);
    QFETCH(double, value);
    QFETCH(double, pixel);
    const PlotAxis axis{10, 1000, logarithmic, 100, 500};
    QVERIFY(std::abs(axis.toPixel(value) - pixel) < 1e-9);
    QVERIFY(std::abs(axis.fromPixel(pixel) / value - 1) < 1e-12);
}

void ResponseWindowTest::axisTicks_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<std::vector<double>>("ticks");
    QTest::newRow("linear 0..100") << 0.0 << 100.0 << false << std::vector<double>{0, 20, 40, 60, 80, 100};
    QTest::newRow("linear 10..5000") << 10.0 << 5000.0 << false << std::vector<double>{1000, 2000, 3000, 4000, 5000};
    QTest::newRow("log decades") << 10.0 << 5000.0 << true << std::vector<double>{10, 100, 1000};
    QTest::newRow("log within a decade") << 2.0 << 9.0 << true << std::vector<double>{2, 4, 6, 8};
}

void ResponseWindowTest::axisTicks()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(bool, logarithmic);
    QFETCH(std::vector<double>, ticks);
    const std::vector<double> got = kvir::axisTicks(lo, hi, logarithmic);
    QCOMPARE(got.size(), ticks.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        QVERIFY(std::abs(got[i] - ticks[i]) <= 1e-12 * std::abs(ticks[i]));
}

void ResponseWindowTest::waitForSweep(ResponseWindow& window)
{
    QSignalSpy finished(&window, &ResponseWindow::sweepFinished);
    if (window.busy())
        QVERIFY(finished.wait(30000));
}

// Shows the window and sweeps the beam with Variant A under a force load.
void ResponseWindowTest::showSweep(ResponseWindow& window, const TBeamModel& model)
{
    window.resize(800, 600);
    window.show();
    window.request(model, 0, 0, 0.0);
    waitForSweep(window);
}

void ResponseWindowTest::choicesAreRememberedAcrossSessions()
{
    // Range, steps, axes, quantity and node set in one session are where
    // the window starts in the next; an explicit node still wins.
    {
        ResponseWindow window;
        window.request(TBeamModel{}, 0, 0, 0.0);
        window.findChild<QDoubleSpinBox*>("from")->setValue(0.001);
        window.findChild<QDoubleSpinBox*>("to")->setValue(2e4);
        window.findChild<QSpinBox*>("steps")->setValue(300);
        window.findChild<QCheckBox*>("logF")->setChecked(false);
        window.findChild<QCheckBox*>("logM")->setChecked(false);
        window.findChild<QComboBox*>("quantity")->setCurrentIndex(int(ResponseQuantity::M));
        window.findChild<QSpinBox*>("node")->setValue(17);
        window.close();
    }
    ResponseWindow window;
    QCOMPARE(window.findChild<QDoubleSpinBox*>("from")->value(), 0.001);
    QCOMPARE(window.findChild<QDoubleSpinBox*>("to")->value(), 2e4);
    QCOMPARE(window.findChild<QSpinBox*>("steps")->value(), 300);
    QVERIFY(!window.findChild<QCheckBox*>("logF")->isChecked());
    QVERIFY(!window.findChild<QCheckBox*>("logM")->isChecked());
    QCOMPARE(window.findChild<QComboBox*>("quantity")->currentIndex(), int(ResponseQuantity::M));
    window.request(TBeamModel{}, 0, 0, 0.0);
    QCOMPARE(window.findChild<QSpinBox*>("node")->value(), 17);
    QCOMPARE(window.findChild<QLabel*>("nodeX")->text(), QString("x = 0.2125 m"));
    window.close();
    window.request(TBeamModel{}, 0, 0, 0.0, 3);
    QCOMPARE(window.findChild<QSpinBox*>("node")->value(), 3);
}

void ResponseWindowTest::rangeTakesAnyPositiveNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("exponent") << "1e-3" << 0.001 << "0.001 rad/s";
    QTest::newRow("below 0.01") << "0.0005" << 0.0005 << "0.0005 rad/s";
    QTest::newRow("large") << "2.5E6" << 2.5e6 << "2500000 rad/s";
    QTest::newRow("many digits") << "76.9630332" << 76.9630332 << "76.96303 rad/s";
}

void ResponseWindowTest::rangeTakesAnyPositiveNumber()
{
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, shown);
    ResponseWindow window;
    auto* from = window.findChild<QDoubleSpinBox*>("from");
    auto* edit = from->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(from, typed);
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(from->value(), value);
    QCOMPARE(from->text(), shown);
}

void ResponseWindowTest::sweepRunsOffTheUiThread()
{
    // A long sweep: while it runs, the event loop delivers a timer and the
    // progress bar moves through intermediate values.
    ResponseWindow window;
    window.findChild<QSpinBox*>("steps")->setValue(40000);
    auto* progress = window.findChild<QProgressBar*>("progress");
    QSignalSpy finished(&window, &ResponseWindow::sweepFinished);
    QSignalSpy moved(progress, &QProgressBar::valueChanged);
    bool timerRanDuringSweep = false;
    QTimer::singleShot(0, &window, [&] { timerRanDuringSweep = window.busy(); });

    window.request(TBeamModel{}, 0, 0, 0.0);

    QVERIFY(window.busy());
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(60000));
    QVERIFY(timerRanDuringSweep);
    QVERIFY(moved.count() >= 3);
    QCOMPARE(progress->value(), 40000);
}

void ResponseWindowTest::showsThePeaksOfTheCore_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("Variant A") << 0;
    QTest::newRow("Variant B+") << 1;
}

void ResponseWindowTest::showsThePeaksOfTheCore()
{
    QFETCH(int, variant);
    ResponseWindow window;
    window.request(TBeamModel{}, variant, 0, 0.0);
    waitForSweep(window);

    // The default window sweep: deflection at the load node, 1500
    // frequencies from 10 to 5000 rad/s on a log scale.
    ResponseCase c;
    c.variant = solverVariant(variant);
    const std::vector<Resonance> expected =
        findResonances(c, {loadNode(c.model), ResponseQuantity::W}, frequencyGrid(10, 5000, 1500, true));
    QVERIFY(expected.size() >= 4);
    QCOMPARE(window.peaks().size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        QVERIFY(window.peaks()[k].f == expected[k].f);  // bit for bit, not fuzzy
    QCOMPARE(window.findChild<QListWidget*>("peaks")->count(), int(expected.size()));
}

void ResponseWindowTest::clickingAListedPeakChoosesItsFrequency()
{
    ResponseWindow window;
    showSweep(window, TBeamModel{});
    QSignalSpy chosen(&window, &ResponseWindow::frequencyChosen);

    auto* list = window.findChild<QListWidget*>("peaks");
    QVERIFY(list->count() >= 2);
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());

    QCOMPARE(chosen.count(), 1);
    QVERIFY(chosen.at(0).at(0).toDouble() == window.peaks()[1].f);
}

void ResponseWindowTest::clickingTheCurveChoosesTheFrequencyThere()
{
    ResponseWindow window;
    showSweep(window, TBeamModel{});
    QSignalSpy chosen(&window, &ResponseWindow::frequencyChosen);

    // 500 rad/s lies between the second and third peaks, far from both.
    ResponsePlot* plot = window.plot();
    const int x = int(std::lround(plot->frequencyAxis().toPixel(500)));
    const int y = int(std::lround((plot->magnitudeAxis().p0 + plot->magnitudeAxis().p1) / 2));
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(x, y));

    QCOMPARE(chosen.count(), 1);
    const double f = chosen.at(0).at(0).toDouble();
    QVERIFY2(std::abs(f / 500 - 1) < 0.01, qPrintable(QString::number(f)));

    // On the marker of a peak the click takes the peak's own frequency.
    const Resonance& first = window.peaks().front();
    QTest::mouseClick(plot, Qt::LeftButton, {},
                      QPoint(int(std::lround(plot->frequencyAxis().toPixel(first.f))) + 2, y));
    QCOMPARE(chosen.count(), 2);
    QVERIFY(chosen.at(1).at(0).toDouble() == first.f);
}

void ResponseWindowTest::closingDropsTheSweep()
{
    ResponseWindow window;
    window.findChild<QSpinBox*>("steps")->setValue(100000);
    window.show();
    QSignalSpy finished(&window, &ResponseWindow::sweepFinished);
    window.request(TBeamModel{}, 0, 0, 0.0);
    QVERIFY(window.busy());

    window.close();

    QVERIFY(!window.busy());
    QTest::qWait(100);
    QCOMPARE(finished.count(), 0);
}

void ResponseWindowTest::badRangeIsReported()
{
    ResponseWindow window;
    window.request(TBeamModel{}, 0, 0, 0.0);
    waitForSweep(window);
    window.findChild<QDoubleSpinBox*>("from")->setValue(6000);  // above "to"

    QVERIFY(!window.busy());
    QVERIFY(window.peaks().empty());
    QVERIFY(window.findChild<QLabel*>("status")->text().contains("must rise"));
    // The bar of the last sweep does not stay at 100 %.
    QCOMPARE(window.findChild<QProgressBar*>("progress")->text(), QString());
    // No made-up axes: the plot shows the reason and no frame or tick.
    const QImage plot = window.plot()->image();
    int white = 0;
    for (int y = 0; y < plot.height(); ++y)
        for (int x = 0; x < plot.width(); ++x)
            white += plot.pixelColor(x, y) == QColor(Qt::white);
    QCOMPARE(white, 0);
    int lit = 0;  // the reason's text
    for (int y = 0; y < plot.height(); ++y)
        for (int x = 0; x < plot.width(); ++x)
            lit += plot.pixelColor(x, y) != QColor(Qt::black);
    QVERIFY(lit > 50);
}

void ResponseWindowTest::crowdedPeakNumbersAreThinned()
{
    // Thirteen peaks side by side: the numbers that would overlap give way
    // to the larger peak's, the largest keeps its number, and no two
    // numbers shown share a pixel.
    ResponsePlot plot;
    plot.resize(600, 300);
    std::vector<double> f, m;
    std::vector<Resonance> peaks;
    for (int i = 0; i <= 130; ++i) {
        f.push_back(100 + i);
        m.push_back(1);
    }
    for (int k = 0; k < 13; ++k)
        peaks.push_back({110.0 + k, k == 6 ? 100.0 : 10.0 + k, ResonanceKind::Peak});
    plot.setLogarithmic(false, false);
    plot.setCurve(f, m, peaks, ResponseQuantity::W);
    const std::vector<std::size_t> shown = plot.labelledPeaks();
    QVERIFY(shown.size() < 13 && shown.size() >= 3);
    QVERIFY(std::find(shown.begin(), shown.end(), std::size_t(6)) != shown.end());
    QVERIFY(std::find(shown.begin(), shown.end(), std::size_t(12)) != shown.end());
}

void ResponseWindowTest::refinedPeakLiesOnTheCurve()
{
    // Coarse samples around a sharp peak: on linear axes the marker of the
    // refined peak sits on the line, which runs through the refined point.
    ResponsePlot plot;
    plot.resize(600, 300);
    plot.setLogarithmic(false, false);
    plot.setCurve({100, 200, 300}, {1, 2, 1}, {{240, 50, ResonanceKind::Peak}}, ResponseQuantity::W);
    const QImage image = plot.image();
    const QPoint top(int(std::lround(plot.frequencyAxis().toPixel(240))),
                     int(std::lround(plot.magnitudeAxis().toPixel(50))));
    int curve = 0;
    for (int y = top.y() - 4; y <= top.y() + 4; ++y)
        for (int x = top.x() - 4; x <= top.x() + 4; ++x)
            curve += image.pixelColor(x, y) == curveColour(ResponseQuantity::W);
    QVERIFY2(curve >= 3, qPrintable(QString::number(curve)));
}

void ResponseWindowTest::unloadedBeamShowsNoPeaks()
{
    // u3 = 0.52 m lies on no node of Variant A: nothing drives the beam, the
    // curve is zero throughout and has no peaks, and drawing it is no fault.
    TBeamModel model;
    model.u3 = 0.52;
    ResponseWindow window;
    showSweep(window, model);

    QVERIFY(window.peaks().empty());
    QCOMPARE(window.findChild<QLabel*>("status")->text(), QString("0 peaks"));
}

void ResponseWindowTest::infoLineNamesTheBeam()
{
    TBeamModel model;
    model.u1 = 0.25;
    model.c2 = 2.5e7;
    model.bE = 0;
    ResponseWindow window;
    window.request(model, 1, 1, -1500.5);
    waitForSweep(window);
    auto* info = window.findChild<QLabel*>("info");
    QVERIFY(info != nullptr);
    QCOMPARE(pieces(info).value(0).replace(QChar::Nbsp, u' '),
             QString::fromUtf8("L = 2 m; n = 160; u1 = 0.25 m; u2 = 1.5 m; u3 = 1 m; c1 = 1e+08 N/m; "
                               "c2 = 2.5e+07 N/m; bE = 0 s; bM = 0.005 N·s/m; T = -1500.5 N; Variant B+; "
                               "M(t) moment"));
    // The model options follow, where they differ from the default; bM is
    // then per unit length.
    model.Options = {true, true, true};
    ResponseCase optioned;
    optioned.model = model;
    const QString withOptions = beamSummary(optioned, QLocale::c()).replace(QChar::Nbsp, u' ');
    QVERIFY2(withOptions.endsWith("bM = 0.005 N·s/m² per length; T = 0 N; Variant A; Q(t) force; end masses halved; "
                                  "physical rotary inertia"),
             qPrintable(withOptions));
    QVERIFY(modalBeamSummary(model, SolverVariant::A, QLocale::c())
                .replace(QChar::Nbsp, u' ')
                .endsWith(u"; physical rotary inertia"));
}

void ResponseWindowTest::largestPeakSaysHowFarTheContinuousBeamIs()
{
    // The default beam's largest peak is its first mode, 76.963 rad/s with
    // 160 elements and 77.868 rad/s for the continuous beam.
    ResponseWindow window;
    window.request(TBeamModel{}, 0, 0, 0);
    waitForSweep(window);
    const QStringList lines = pieces(window.findChild<QLabel*>("info"));
    QVERIFY2(lines.contains("Largest peak: mode 1 at 76.963 rad/s with 160 elements, continuous beam about "
                            "77.868 rad/s (1.2 % apart)"),
             qPrintable(lines.join(" / ")));
}

void ResponseWindowTest::beamLineBreaksOnlyBetweenItems()
{
    // At the default width the line naming a Variant B+ beam under a
    // moment needs two lines: they break after a semicolon, never inside
    // an item such as "M(t) moment".
    TBeamModel model;
    model.u1 = 0.25123;
    model.c2 = 2.5e7;
    ResponseWindow window;
    window.show();
    window.request(model, 1, 1, -1500.5);
    auto* info = window.findChild<QLabel*>("info");
    const QString beam = info->text().section(u'\n', 0, 0);
    QTextLayout layout(beam, info->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(info->contentsRect().width());
        lines << beam.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join('|')));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(lines[i].trimmed().endsWith(u';'), qPrintable(lines.join('|')));
}

void ResponseWindowTest::infoLineSaysHowWellTheSolversAgree()
{
    // After the beam: how well Variant A and B+ agree at the largest peak,
    // the core's figure to one digit; a new beam gets its own figure.
    const QRegularExpression agreement("^Variant A and B\\+ agree to (\\S+) at f = ([0-9.]+) rad/s$");
    ResponseWindow window;
    auto* info = window.findChild<QLabel*>("info");
    QVERIFY(info != nullptr);
    auto agreementOf = [&](const TBeamModel& model) {
        showSweep(window, model);
        return agreement.match(pieces(info).value(1));
    };

    const QRegularExpressionMatch same = agreementOf(TBeamModel{});
    QVERIFY2(same.hasMatch(), qPrintable(info->text()));
    const double figure = same.captured(1).toDouble();
    QVERIFY2(figure > 0 && figure < 1e-9, qPrintable(info->text()));
    const auto largest =
        std::max_element(window.peaks().begin(), window.peaks().end(),
                         [](const Resonance& a, const Resonance& b) { return a.magnitude < b.magnitude; });
    QVERIFY(largest != window.peaks().end());
    QCOMPARE(same.captured(2), QString::number(largest->f, 'f', 3));
    ResponseCase c;
    QCOMPARE(same.captured(1), QString::number(compareSolvers(c, largest->f).worst(), 'e', 0));

    // u1 = 0.52 m lies 0.005 m from node 42: Variant B+ attaches c1 there,
    // and the check puts it there for Variant A as well, so both solve the
    // same beam.
    TBeamModel apart;
    apart.u1 = 0.52;
    const QRegularExpressionMatch between = agreementOf(apart);
    QVERIFY2(between.hasMatch() && between.captured(1).toDouble() < 1e-9, qPrintable(info->text()));
}

void ResponseWindowTest::infoLineBreaksOnlyBetweenPieces()
{
    // Side by side while they fit; otherwise each piece on a line of its
    // own, never a separator at a line's end. An emptied piece goes.
    InfoLine info;
    info.setPiece("beam", "L = 2 m; n = 160");
    info.setPiece("agreement", "Variant A and B+ agree to 3e-14");
    info.resize(1000, 60);
    info.show();
    QCOMPARE(info.text(), QString("L = 2 m; n = 160   |   Variant A and B+ agree to 3e-14"));
    info.resize(150, 60);
    QCOMPARE(info.text(), QString("L = 2 m; n = 160\nVariant A and B+ agree to 3e-14"));
    info.setPiece("beam", QString());
    QCOMPARE(info.text(), QString("Variant A and B+ agree to 3e-14"));
}

void ResponseWindowTest::linearAxisTakesInEveryPeak_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("logF");
    QTest::newRow("|N|, log f") << int(ResponseQuantity::N) << true;
    QTest::newRow("|N|, linear f") << int(ResponseQuantity::N) << false;
    QTest::newRow("|W|, log f") << int(ResponseQuantity::W) << true;
}

void ResponseWindowTest::linearAxisTakesInEveryPeak()
{
    // A refined peak rises above the samples beside it; on a linear
    // magnitude axis each marker still sits at its listed height, inside
    // the plot area.
    QFETCH(int, quantity);
    QFETCH(bool, logF);
    ResponseWindow window;
    window.findChild<QCheckBox*>("logM")->setChecked(false);
    window.findChild<QCheckBox*>("logF")->setChecked(logF);
    window.findChild<QComboBox*>("quantity")->setCurrentIndex(quantity);
    showSweep(window, TBeamModel{});

    const PlotAxis& axis = window.plot()->magnitudeAxis();
    QVERIFY(!axis.logarithmic);
    QVERIFY(!window.peaks().empty());
    for (const Resonance& peak : window.peaks()) {
        QVERIFY2(peak.magnitude <= axis.hi, qPrintable(QString("%1 above %2").arg(peak.magnitude).arg(axis.hi)));
        QVERIFY(axis.toPixel(peak.magnitude) >= axis.p1);
    }
}

void ResponseWindowTest::unboundedPeaksAreNamedNotMeasured()
{
    // A beam on no support, swept from f = 0 on a linear axis: at f = 0 the
    // load moves it as a rigid body, which the list names instead of
    // printing a magnitude set by rounding; the two solvers are compared
    // where the response is finite, not at f = 0.
    TBeamModel free;
    free.c1 = 0;
    free.c2 = 0;
    ResponseWindow window;
    window.findChild<QCheckBox*>("logF")->setChecked(false);
    window.findChild<QDoubleSpinBox*>("from")->setValue(0);
    window.findChild<QDoubleSpinBox*>("to")->setValue(300);
    window.findChild<QSpinBox*>("steps")->setValue(301);
    showSweep(window, free);

    QVERIFY(!window.peaks().empty());
    QCOMPARE(window.peaks().front().kind, ResonanceKind::RigidBody);
    const QString first = window.findChild<QListWidget*>("peaks")->item(0)->text();
    QVERIFY2(first.contains("|W| unbounded: rigid-body motion"), qPrintable(first));
    QVERIFY2(!first.contains("inf"), qPrintable(first));

    const QRegularExpression agreement("^Variant A and B\\+ agree to (\\S+) at f = ([0-9.]+) rad/s$");
    const QRegularExpressionMatch match = agreement.match(pieces(window.findChild<QLabel*>("info")).value(1));
    QVERIFY2(match.hasMatch(), qPrintable(window.findChild<QLabel*>("info")->text()));
    QVERIFY2(match.captured(2).toDouble() > 0, qPrintable(match.captured(0)));
}

void ResponseWindowTest::peakListUsesTheLocale()
{
    // In a comma locale the peak list writes commas, like the spin boxes.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ResponseWindow window;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    window.request(TBeamModel{}, 0, 0, 0.0);
    waitForSweep(window);

    auto* list = window.findChild<QListWidget*>("peaks");
    QVERIFY(list->count() >= 1);
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int k : {0, list->count() - 1}) {
        const Resonance& peak = window.peaks()[std::size_t(k)];
        const QString text = list->item(k)->text();
        QVERIFY2(text.contains("f = " + german.toString(peak.f, 'f', 3) + " rad/s"), qPrintable(text));
        QVERIFY2(text.contains("|W| = " + german.toString(peak.magnitude, 'e', 3) + " m"), qPrintable(text));
        QVERIFY2(!text.contains('.'), qPrintable(text));
    }
    auto* to = window.findChild<QDoubleSpinBox*>("to");
    to->setValue(2500.5);
    QCOMPARE(to->text(), QString("2500,5 rad/s"));
}

QTEST_MAIN(ResponseWindowTest)
void ResponseWindowTest::zeroQuantityHasNoPeaks()
{
    // The rotation under the load of the symmetric beam vanishes: its
    // sweep is rounding, which has no peaks and where the solvers are not
    // compared.
    ResponseWindow window;
    window.findChild<QComboBox*>("quantity")->setCurrentIndex(int(ResponseQuantity::V));
    showSweep(window, TBeamModel{});
    QVERIFY(window.peaks().empty());
    QCOMPARE(window.findChild<QListWidget*>("peaks")->count(), 0);
    QCOMPARE(window.findChild<QLabel*>("status")->text(),
             QString("zero at this node (by symmetry or a node of the response)"));
    QVERIFY(!window.findChild<QLabel*>("info")->text().contains("agree"));
}

void ResponseWindowTest::undampedPeaksAreThePoles()
{
    // Without damping the transverse force under the load has a pole at
    // every excited natural frequency: unbounded, at that frequency, on the
    // window's default grid as on a fine one, and not a check point.
    TBeamModel undamped;
    undamped.bE = 0;
    undamped.bM = 0;
    ResponseCase c;
    c.model = undamped;
    const double f1 = undampedPoles(c, 10, 5000).front();
    for (int steps : {1500, 20000}) {
        ResponseWindow window;
        window.findChild<QComboBox*>("quantity")->setCurrentIndex(int(ResponseQuantity::N));
        window.findChild<QSpinBox*>("steps")->setValue(steps);
        showSweep(window, undamped);
        QVERIFY(!window.peaks().empty());
        QCOMPARE(window.peaks().front().kind, ResonanceKind::Unbounded);
        QCOMPARE(window.peaks().front().f, f1);
        QVERIFY(window.findChild<QListWidget*>("peaks")->item(0)->text().contains("unbounded"));
        QVERIFY(!window.findChild<QLabel*>("info")->text().contains("at f = 76.963"));
        // Every unbounded peak is marked in the plot: a dashed white line
        // over the plot's height at its frequency.
        ResponsePlot* plot = window.plot();
        const QImage image = plot->grab().toImage();
        for (const Resonance& peak : window.peaks()) {
            const int x = int(std::lround(plot->frequencyAxis().toPixel(peak.f)));
            int white = 0;
            for (int y = int(plot->magnitudeAxis().p1); y <= int(plot->magnitudeAxis().p0); ++y) {
                bool light = false;
                for (int dx = -1; dx <= 1; ++dx)
                    light = light || image.pixelColor(x + dx, y).lightness() > 200;
                white += light;
            }
            QVERIFY2(white > (plot->magnitudeAxis().p0 - plot->magnitudeAxis().p1) / 4,
                     qPrintable(QString::number(peak.f)));
        }
    }
}

void ResponseWindowTest::infoLineSaysTheBeamHasBuckled()
{
    ResponseWindow window;
    window.resize(800, 600);
    window.show();
    window.request(TBeamModel{}, 0, 0, -30000.0);
    waitForSweep(window);
    QVERIFY2(window.findChild<QLabel*>("info")->text().contains(
                 "The beam has buckled: the axial force T = -30000 N is beyond its buckling load T_cr = -23316.7"),
             qPrintable(window.findChild<QLabel*>("info")->text()));
    window.request(TBeamModel{}, 0, 0, -20000.0);
    waitForSweep(window);
    QVERIFY(!window.findChild<QLabel*>("info")->text().contains("buckled"));
    QVERIFY(!window.findChild<QLabel*>("info")->text().contains("rounding"));

    // Close to f = 0 the frequency engine keeps its digits: no word of
    // rounding, and no peaks.
    window.findChild<QCheckBox*>("logF")->setChecked(false);
    window.findChild<QDoubleSpinBox*>("from")->setValue(0);
    window.findChild<QDoubleSpinBox*>("to")->setValue(0.01);
    window.findChild<QSpinBox*>("steps")->setValue(101);
    auto* info = window.findChild<QLabel*>("info");
    QTRY_VERIFY2_WITH_TIMEOUT(!window.busy() && info->text().contains("agree"), qPrintable(info->text()), 30000);
    QVERIFY2(!info->text().contains("rounding"), qPrintable(info->text().replace('\n', " / ")));
    QVERIFY(window.peaks().empty());
    // The solvers are checked where rounding leaves them their digits.
    QVERIFY2(info->text().contains(QRegularExpression("agree to \\S+e-(0[89]|1[0-9]) at f = 0\\.0(0[89]|10)")),
             qPrintable(info->text().replace('\n', " / ")));
}

#include "response_window_test.moc"
