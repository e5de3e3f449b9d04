// The vibration shape window: its line against the main plot's curve at
// phase 0 and against the imaginary parts at a quarter period, the
// envelope around the motion, gaps in the phase, and how it follows the
// main window and the user's keys.
#include "ui/shape/shape_plot.h"
#include "ui/shape/shape_window.h"
#include "ui_tests.h"
#include "windows_fixture.h"

#include "response/solver_agreement.h"
#include "ui/common/radio_group.h"
#include "ui/shape/solver_check.h"
#include "variant_a/variant_a.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QSlider>

#include <cmath>
#include <set>

namespace kvir {

namespace {

// The rows of the picture above the texts below the beam, and the columns
// of the beam.
constexpr int CurveRows = 230;

QImage pictureAt(const BeamRun& run, ResponseQuantity quantity, double degrees)
{
    ShapePicture picture;
    picture.setRun(run);
    picture.setQuantity(quantity);
    QImage image(ShapePicture::size(), QImage::Format_RGB32);
    picture.draw(image, degrees);
    return image;
}

QImage stillOf(const BeamRun& run, ResponseQuantity quantity)
{
    ShapePicture picture;
    picture.setRun(run);
    picture.setQuantity(quantity);
    QImage image(ShapePicture::size(), QImage::Format_RGB32);
    PlotCanvas Canvas(image);
    picture.drawStill(Canvas);
    return image;
}

// Pixels of one colour in the beam's columns, above the texts.
std::set<std::pair<int, int>> pixelsOf(const QImage& image, const QColor& colour, int x0, int x1)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < CurveRows; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.pixelColor(x, y) == colour)
                pixels.insert({x, y});
    return pixels;
}

// The run with every amplitude multiplied by i: its real parts are the
// original's imaginary parts negated.
BeamRun turnedByQuarter(BeamRun run)
{
    for (NodeAmplitude& a : run.solution.amplitude)
        for (TComplex* z : {&a.W, &a.V, &a.N, &a.M})
            *z = {-z->Imag, z->Re};
    return run;
}

BeamRun solvedRun(double f, int qm)
{
    BeamRun run;
    run.beam.qm = qm;
    run.f = f;
    run.beam.model.f = f;
    VariantASolver solver;
    TResults results;
    solver.SolveVariantA(run.beam.model, 0.0, qm, results);
    run.solution.amplitude = solver.amplitudes();
    return run;
}

// The solvers' agreement in the shape window's info line, once checked.
QString agreementLine(ShapeWindow& shape)
{
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!shape.checking(), 30000); }();
    auto* info = shape.findChild<QLabel*>(QStringLiteral("info"));
    return info != nullptr ? info->text() : QStringLiteral("(no info line)");
}

// The figure of "Variant A and B+ agree to 3e-14", -1 when the line says
// no such thing.
double agreementFigure(const QString& line)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Variant A and B\\+ agree to (\\S+)$")).match(line);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

void openShape(WindowsFixture& w)
{
    QTest::keyClick(w.main.bS, Qt::Key_F7);
    QVERIFY(w.main.shape()->isVisible());
    w.main.shape()->setAngle(0);
}

}  // namespace

class ShapeWindowTest : public QObject {
    Q_OBJECT
private slots:
    // At phase 0 the line is the main plot's W curve pixel for pixel. At
    // f = 0 the response has no imaginary part, so both are scaled alike.
    void phaseZeroIsTheMainPlotCurve_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("qm");
        QTest::newRow("Variant A, force") << 0 << 0;
        QTest::newRow("Variant B+, moment") << 1 << 1;
    }
    void phaseZeroIsTheMainPlotCurve()
    {
        QFETCH(int, variant);
        QFETCH(int, qm);
        WindowsFixture w;
        w.main.VAB->setItemIndex(variant);
        w.main.QM->setItemIndex(qm);
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        openShape(w);
        for (const NodeAmplitude& a : w.main.lastRun().solution.amplitude)
            QCOMPARE(a.W.Imag, 0.0);

        const QImage& main = w.main.Im->canvas();
        const QImage& shape = w.main.shape()->plot()->frame();
        const int x0 = w.main.PlotX0;
        const int x1 = w.main.PlotX1;
        const auto line = pixelsOf(shape, PlotColour::Yellow, x0, x1);
        const auto mainW = pixelsOf(main, PlotColour::Yellow, x0, x1);
        QVERIFY(mainW.size() > 300);
        // Every W pixel of the main plot is on the line, and every pixel
        // of the line is the main plot's W or a curve drawn over it.
        for (const auto& p : mainW)
            QVERIFY2(line.count(p) == 1, qPrintable(QString("%1,%2").arg(p.first).arg(p.second)));
        const std::set<QColor, bool (*)(const QColor&, const QColor&)> curves(
            {PlotColour::Yellow, PlotColour::Red, PlotColour::LightBlue, PlotColour::Lime},
            [](const QColor& a, const QColor& b) { return a.rgb() < b.rgb(); });
        for (const auto& [x, y] : line)
            QVERIFY(curves.count(main.pixelColor(x, y)) == 1);
    }

    // A quarter period on, the line is -Im Q: the picture of the run at
    // 90° is the picture at 0° of the run whose real parts are -Im Q.
    void quarterPeriodShowsMinusTheImaginaryParts_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("f");
        QTest::newRow("W near the first resonance") << int(ResponseQuantity::W) << 77.0;
        QTest::newRow("M at 100 rad/s") << int(ResponseQuantity::M) << 100.0;
    }
    void quarterPeriodShowsMinusTheImaginaryParts()
    {
        QFETCH(int, quantity);
        QFETCH(double, f);
        const BeamRun run = solvedRun(f, 0);
        const auto q = ResponseQuantity(quantity);
        const QImage quarter = pictureAt(run, q, 90);
        const QImage turned = pictureAt(turnedByQuarter(run), q, 0);
        const QImage start = pictureAt(run, q, 0);
        const QColor colour = curveColour(q);
        const auto quarterLine = pixelsOf(quarter, colour, 70, 507);
        QVERIFY(quarterLine == pixelsOf(turned, colour, 70, 507));
        // The motion is no standing still: the line has moved.
        QVERIFY(quarterLine != pixelsOf(start, colour, 70, 507));
    }

    // |Q| is never below |Re Q|, and at every phase the line stays
    // between the envelopes ±|Q|.
    void envelopeBoundsTheMotion_data()
    {
        QTest::addColumn<int>("quantity");
        for (int q = 0; q < 4; ++q)
            QTest::newRow(qPrintable(quantityName(ResponseQuantity(q)))) << q;
    }
    void envelopeBoundsTheMotion()
    {
        QFETCH(int, quantity);
        const auto q = ResponseQuantity(quantity);
        const BeamRun run = solvedRun(77, 1);
        ShapePicture picture;
        picture.setRun(run);
        picture.setQuantity(q);
        for (std::size_t i = 0; i < run.solution.amplitude.size(); ++i)
            QVERIFY(picture.amplitudePhase().amplitude[i] >= std::fabs(picture.values()[i].Re));

        const QImage still = stillOf(run, q);
        const QColor faint =
            still.pixelColor(CurveX(70, picture.largest().node, 437.0 / 160), q == ResponseQuantity::W ? 25 : 225);
        QVERIFY(faint != PlotColour::Black && faint != curveColour(q));
        for (double degrees = 0; degrees < 360; degrees += 15) {
            const QImage frame = pictureAt(run, q, degrees);
            for (int x = 70; x <= 507; ++x) {
                int top = CurveRows, bottom = -1;
                for (int y = 0; y < CurveRows; ++y)
                    if (still.pixelColor(x, y) == faint) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                for (int y = 0; y < CurveRows; ++y)
                    if (frame.pixelColor(x, y) == curveColour(q))
                        QVERIFY2(y >= top - 1 && y <= bottom + 1,
                                 qPrintable(QString("%1° x %2 y %3").arg(degrees).arg(x).arg(y)));
            }
        }
    }

    // The phase is drawn in runs: a vanishing amplitude and a jump of
    // more than 90° between neighbours break it.
    void phaseRunsBreakAtGapsAndJumps()
    {
        const double nan = std::nan("");
        QCOMPARE(phaseRuns({0, 1, nan, -179, -178}), (std::vector<std::pair<int, int>>{{0, 1}, {3, 4}}));
        QCOMPARE(phaseRuns({0, -170, -175}), (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}}));
        QCOMPARE(phaseRuns({nan, nan}), (std::vector<std::pair<int, int>>{}));
        QCOMPARE(phaseRuns({-80, 10, 89}), (std::vector<std::pair<int, int>>{{0, 2}}));

        // A run from 0 to past 180° is too wide for the axis and is cut
        // where it crosses an end.
        const AmplitudePhase ap = amplitudeAndPhase({{1, 0}, {0, 1}, {-1, 1e-3}, {-1, -1e-3}, {1e-7, 1e-7}});
        QCOMPARE(ap.phase[0], 0.0);
        QCOMPARE(ap.phase[1], -270.0);
        QVERIFY(std::fabs(ap.phase[2] + 180.0573) < 1e-3);  // just past -180: a lag, not +179.9
        QVERIFY(std::fabs(ap.phase[3] + 179.9427) < 1e-3);
        QVERIFY(std::isnan(ap.phase[4]));  // 1e-7 of the largest amplitude: too small for a phase
    }

    // Each curve of the phase graph keeps one branch as a whole, clear of
    // the frame: at a resonance the overhangs at +90° (= -270°), which lay
    // on the frame line, and the span between the supports at -90°.
    void phaseCurvesLieClearOfTheFrame_data()
    {
        QTest::addColumn<QList<double>>("degrees");  // of unit amplitudes along the beam
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("overhang at +90") << QList<double>{89.5, 90, 90.5} << QList<double>{-270.5, -270, -269.5};
        QTest::newRow("through 180") << QList<double>{170, 180, -170} << QList<double>{-190, -180, -170};
        QTest::newRow("near 0") << QList<double>{-10, 0, 10} << QList<double>{-10, 0, 10};
        QTest::newRow("two curves") << QList<double>{90, 91, -90, -89} << QList<double>{-270, -269, -90, -89};
    }
    void phaseCurvesLieClearOfTheFrame()
    {
        QFETCH(QList<double>, degrees);
        QFETCH(QList<double>, expected);
        std::vector<TComplex> values;
        for (const double d : degrees)
            values.push_back(phasor(d));
        const AmplitudePhase ap = amplitudeAndPhase(values);
        for (qsizetype i = 0; i < degrees.size(); ++i) {
            QVERIFY2(std::fabs(ap.phase[std::size_t(i)] - expected[i]) < 1e-9,
                     qPrintable(QString("%1: %2").arg(i).arg(ap.phase[std::size_t(i)])));
            QVERIFY(ap.phase[std::size_t(i)] > PhaseLow + 30 && ap.phase[std::size_t(i)] < PhaseHigh - 30);
        }
    }

    // A beam whose deflection vanishes at its middle node and changes
    // sign there: no phase pixel between the two sides of the gap.
    void phaseGraphLeavesAGapWhereTheAmplitudeVanishes()
    {
        BeamRun run = solvedRun(100, 0);
        const int n = run.lastNode();
        for (int i = 0; i <= n; ++i)
            run.solution.amplitude[std::size_t(i)].W = i < n / 2    ? TComplex{1e-3, 1e-6}
                                                       : i == n / 2 ? TComplex{0, 0}
                                                                    : TComplex{-1e-3, 1e-6};
        const QImage still = stillOf(run, ResponseQuantity::W);
        const int before = 600 + roundHalfEven((n / 2 - 1) * 260.0 / n);
        const int after = 600 + roundHalfEven((n / 2 + 1) * 260.0 / n);
        int yellow = 0;
        for (int y = 138; y < 227; ++y) {
            for (int x = before + 1; x < after; ++x)
                QVERIFY(still.pixelColor(x, y) != PlotColour::Yellow);
            yellow += still.pixelColor(before, y) == PlotColour::Yellow;
        }
        QCOMPARE(yellow, 1);  // the end of the run, no vertical line
    }

    // F7 shows the last run; the window follows every later run, whatever
    // started it, with the frequency and the solver in its title.
    void followsEveryRunOfTheMainWindow()
    {
        WindowsFixture w;
        QTest::keyClick(w.main.bS, Qt::Key_F7);
        QCOMPARE(w.main.shape()->windowTitle(), QStringLiteral("Vibration shape: no run yet"));
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.main.shape()->windowTitle(), QStringLiteral("Vibration shape: f = 100 rad/s, Variant A"));
        QTest::keyClick(w.main.bS, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(w.main.shape()->plot()->picture().run().f, 101.0);
        w.main.VAB->setItemIndex(1);
        QCOMPARE(w.main.shape()->windowTitle(), QStringLiteral("Vibration shape: f = 101 rad/s, Variant B+"));
        // The amplitudes are those of the main window's solve.
        const std::vector<NodeAmplitude>& shown = w.main.shape()->plot()->picture().run().solution.amplitude;
        QCOMPARE(shown.size(), w.main.results().ResW.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            QVERIFY(shown[i].W.Re == w.main.results().ResW[i] && shown[i].M.Re == w.main.results().ResM[i]);
    }

    // A run that fails (a text that is no number, an overflow at f = 1e200)
    // leaves no older run on show as if it were the current one: the window
    // says that the run failed and why, also when it is opened only after
    // the failure, until a run completes.
    void aFailedRunShowsNoOlderShape()
    {
        WindowsFixture w;
        ShapeWindow* shape = w.main.shape();
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        openShape(w);
        const auto showsFailure = [&](const QString& message) {
            const ShapePicture& picture = shape->plot()->picture();
            QVERIFY(picture.run().empty());
            QCOMPARE(picture.failure(), message);
            QCOMPARE(shape->windowTitle(), QStringLiteral("Vibration shape: the last run failed"));
            QVERIFY(!shape->checking());
            QVERIFY(agreementLine(*shape).isEmpty());
            // The picture says so in red.
            int red = 0;
            const QImage& frame = shape->plot()->frame();
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    red += frame.pixelColor(x, y) == PlotColour::Red;
            QVERIFY(red > 20);
        };

        w.main.Ew->setText(QStringLiteral("x"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.errors.size(), 1);
        showsFailure(w.errors.last());

        w.main.Ew->setText(QStringLiteral("1e200"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.errors.size(), 2);
        QCOMPARE(w.errors.last(), QStringLiteral("Gleitkommaüberlauf."));
        showsFailure(w.errors.last());

        // Closed while a run completes and another fails: F7 shows the failure.
        shape->close();
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        w.main.Ew->setText(QStringLiteral("1e200"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        openShape(w);
        showsFailure(QStringLiteral("Gleitkommaüberlauf."));

        w.main.Ew->setText(QStringLiteral("102"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(shape->plot()->picture().run().f, 102.0);
        QVERIFY(shape->plot()->picture().failure().isEmpty());
        QCOMPARE(shape->windowTitle(), QStringLiteral("Vibration shape: f = 102 rad/s, Variant A"));
    }

    // Below the picture: how well Variant A and B+ agree on the run shown,
    // the core's figure to one digit, checked again after every run, and
    // the fault when a solve faults.
    void infoLineSaysHowWellTheSolversAgree()
    {
        WindowsFixture w;
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        ShapeWindow* shape = w.main.shape();
        QVERIFY(!shape->checking());  // a closed window checks nothing
        openShape(w);
        const QString line = agreementLine(*shape);
        const double figure = agreementFigure(line);
        QVERIFY2(figure > 0 && figure < 1e-9, qPrintable(line));
        const BeamRun& run = shape->plot()->picture().run();
        QCOMPARE(line.section(' ', -1), QString::number(compareSolvers(run.beam, run.f).worst(), 'e', 0));

        // u1 = 0.52 m lies 0.005 m from node 42, where Variant B+ attaches
        // c1; Variant A would attach it nowhere, but the intake puts it on
        // node 42, and both solve the same beam.
        w.parameters.eU1->setText(QStringLiteral("0.52"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.parameters.eU1->text(), QStringLiteral("0.525"));
        const QString placed = agreementLine(*shape);
        QVERIFY2(agreementFigure(placed) > 0 && agreementFigure(placed) < 1e-9, qPrintable(placed));

        // A run the solvers cannot both take: the piece names the fault.
        BeamRun huge = shape->plot()->picture().run();
        huge.f = 1e200;
        shape->follow(huge);
        std::string fault;
        try {
            compareSolvers(huge.beam, huge.f);
        } catch (const std::exception& e) {
            fault = e.what();
        }
        QVERIFY(!fault.empty());
        QCOMPARE(agreementLine(*shape),
                 QStringLiteral("Variant A and B+ not compared: ") + QString::fromStdString(fault));
    }

    // At the first resonance of the undamped beam the amplitudes are set by
    // rounding, and the info line says so; the next run off resonance
    // takes the notice away.
    void infoLineSaysWhenTheResponseIsUnbounded()
    {
        WindowsFixture w;
        w.parameters.e_bE->setText(QStringLiteral("0"));
        w.parameters.e_bM->setText(QStringLiteral("0"));
        w.main.Ew->setText(QStringLiteral("76.96303323921946"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        openShape(w);
        const QString notice = QStringLiteral("The response is unbounded");
        QVERIFY2(agreementLine(*w.main.shape()).contains(notice), qPrintable(agreementLine(*w.main.shape())));
        // Rounding alone sets both answers there: no comparison is shown.
        QVERIFY2(!agreementLine(*w.main.shape()).contains(QStringLiteral("Variant A and B+")),
                 qPrintable(agreementLine(*w.main.shape())));

        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY2(!agreementLine(*w.main.shape()).contains(notice), qPrintable(agreementLine(*w.main.shape())));
    }

    // The window can be resized like F6 and F8, the picture scaling with
    // it; its height stays when the line below the picture needs a second
    // line (the notice of an unbounded response).
    void resizesAndKeepsItsHeight()
    {
        ShapeWindow shape;
        shape.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shape));
        QVERIFY(shape.minimumSize() != shape.maximumSize());
        QCOMPARE(shape.plot()->pictureRect().size(), ShapePicture::size());

        shape.resize(640, shape.height());
        QTRY_COMPARE(shape.width(), 640);
        const QSize start = shape.size();
        BeamRun run = solvedRun(100, 0);
        run.solution.unbounded = true;
        shape.follow(run);
        auto* info = shape.findChild<QLabel*>(QStringLiteral("info"));
        QTRY_VERIFY(info->text().contains(QStringLiteral("unbounded")));
        QVERIFY(info->fontMetrics().horizontalAdvance(info->text()) > info->width());  // it wraps
        QApplication::processEvents();
        QCOMPARE(shape.size(), start);

        shape.resize(1300, start.height() + 200);
        QTRY_VERIFY(shape.plot()->pictureRect().width() > ShapePicture::size().width() * 5 / 4);
        QCOMPARE(shape.plot()->frame().size(), ShapePicture::size());  // what is saved keeps its size
    }

    // Beyond the buckling load, and near f = 0 where rounding spoils the
    // response, the info line says so.
    void infoLineSaysWhenTheBeamHasBuckledOrRoundingRules()
    {
        WindowsFixture w;
        w.main.eT->setText(QStringLiteral("-30000"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        openShape(w);
        QVERIFY2(agreementLine(*w.main.shape()).contains(QStringLiteral("The beam has buckled")),
                 qPrintable(agreementLine(*w.main.shape())));
        w.main.eT->setText(QStringLiteral("0"));
        w.main.Ew->setText(QStringLiteral("1e-13"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        const QString line = agreementLine(*w.main.shape());
        QVERIFY2(!line.contains(QStringLiteral("buckled")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("The response at f = 1e-13 rad/s is limited by rounding")),
                 qPrintable(line));
    }

    // A beam of many elements: the check runs while the window keeps
    // answering, says that it runs, and then gives its figure.
    void longCheckKeepsTheWindowAnswering()
    {
        ShapeWindow shape;
        shape.show();
        BeamRun run;
        run.f = 100;
        run.beam.model.kE = 100000;
        run.solution.amplitude.resize(std::size_t(run.beam.model.kE) + 1);
        shape.follow(run);
        QVERIFY(shape.checking());
        bool answered = false;
        QTimer::singleShot(0, &shape, [&] { answered = shape.checking(); });
        auto* info = shape.findChild<QLabel*>(QStringLiteral("info"));
        QTRY_COMPARE(info->text(), QStringLiteral("Variant A and B+ being compared..."));
        QVERIFY(answered);
        const double figure = agreementFigure(agreementLine(shape));
        QVERIFY2(figure > 0 && figure < 1e-9, qPrintable(info->text()));
    }

    // Requests that come while a check runs wait; only the newest is
    // checked next, and only its text is reported.
    void onlyTheNewestRequestIsReported()
    {
        SolverCheck check;
        QSignalSpy checked(&check, &SolverCheck::checked);
        ResponseCase slow;
        slow.model.kE = 100000;
        // Two different supports on node 40: Variant B+ attaches c2 there,
        // Variant A's forward sweep c2 and its backward sweep c1.
        ResponseCase apart;
        apart.model.u2 = 0.501;
        apart.model.c1 = 3e7;
        apart.model.c2 = 1e9;
        check.request(slow, 100);
        check.request(ResponseCase{}, 100);
        check.request(apart, 100);
        QTRY_VERIFY_WITH_TIMEOUT(!check.busy(), 30000);
        QCOMPARE(checked.size(), 1);
        const QString text = checked[0][0].toString();
        QVERIFY2(agreementFigure(text) > 1e-3, qPrintable(text));
    }

    // Space plays and pauses, the letters pick the quantity, the slider
    // sets the phase angle and pauses.
    void keysAndSlider()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QTest::keyClick(w.main.bS, Qt::Key_F7);
        ShapeWindow* shape = w.main.shape();
        QTRY_COMPARE(QApplication::activeWindow(), shape);
        QVERIFY(shape->playing());
        QTRY_VERIFY(shape->angle() > 0);

        QTest::keyClick(shape, Qt::Key_Space);
        QVERIFY(!shape->playing());
        QCOMPARE(shape->findChild<QPushButton*>("play")->text(), QStringLiteral("Play"));
        const double paused = shape->angle();
        QTest::qWait(100);
        QCOMPARE(shape->angle(), paused);

        QTest::keyClick(shape, Qt::Key_M);
        QCOMPARE(shape->quantity(), ResponseQuantity::M);
        auto* slider = shape->findChild<QSlider*>("angle");
        slider->setValue(90);
        QCOMPARE(shape->angle(), 90.0);
        QTest::keyClick(shape, Qt::Key_Space);
        QVERIFY(shape->playing());
        QTRY_VERIFY(shape->angle() != 90.0);
    }
};

int runShapeWindowTest(int argc, char** argv)
{
    ShapeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "shape_window_test.moc"
