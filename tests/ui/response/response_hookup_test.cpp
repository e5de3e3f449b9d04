// The response window as the calculator opens it: F6 in the main window,
// and a chosen frequency running the main window's run cycle.
#include "response/frequency_grid.h"
#include "response/resonance_search.h"
#include "save_dialogs.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/radio_group.h"
#include "ui/response/response_window.h"
#include "ui/shape/shape_plot.h"
#include "ui/shape/shape_window.h"
#include "variant_a/variant_a.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvir;

class ResponseHookupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The folder remembered by the save dialog stays out of the
        // user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    void f6SweepsTheBeamOfTheMainWindow();
    void chosenPeakRunsTheMainWindowThere();
    void f6WithABadForceTextReportsIt();
    void chosenPeakShowsTheModeShape();
    void sweepSavesAsCsv();
    void everySweepTakesTheBeamOfTheMainWindowThen();
    void sweepWithABadForceTextSaysSoInTheWindow();
    void openWindowFollowsEveryRunsBeam();

private:
    static void openResponse(WindowsFixture& w);
    static void sweepAgain(WindowsFixture& w);
    static void showRotation(WindowsFixture& w);
    QTemporaryDir m_settings;
};

void ResponseHookupTest::openResponse(WindowsFixture& w)
{
    QSignalSpy finished(w.main.response(), &ResponseWindow::sweepFinished);
    QTest::keyClick(w.main.bS, Qt::Key_F6);
    QVERIFY(w.main.response()->isVisible());
    if (w.main.response()->busy())
        QVERIFY(finished.wait(30000));
}

// The rotation picked in the open response window, and its sweep.
void ResponseHookupTest::showRotation(WindowsFixture& w)
{
    QSignalSpy finished(w.main.response(), &ResponseWindow::sweepFinished);
    w.main.response()->findChild<QComboBox*>("quantity")->setCurrentIndex(int(ResponseQuantity::V));
    if (w.main.response()->busy())
        QVERIFY(finished.wait(30000));
}

// The Sweep button of the open response window, and the sweep it starts.
void ResponseHookupTest::sweepAgain(WindowsFixture& w)
{
    QSignalSpy finished(w.main.response(), &ResponseWindow::sweepFinished);
    QPushButton* sweep = nullptr;
    for (QPushButton* button : w.main.response()->findChildren<QPushButton*>())
        if (button->text() == "Sweep")
            sweep = button;
    QVERIFY(sweep != nullptr);
    QTest::mouseClick(sweep, Qt::LeftButton);
    if (w.main.response()->busy())
        QVERIFY(finished.wait(30000));
}

void ResponseHookupTest::f6SweepsTheBeamOfTheMainWindow()
{
    // Variant B+, a moment load and a compressive force, all picked in the
    // main window, reach the sweep: its peaks are those of that beam.
    WindowsFixture w;
    w.main.eT->setText("-500");
    w.main.VAB->setItemIndex(1);
    w.main.QM->setItemIndex(1);
    QTest::keyClick(w.main.bS, Qt::Key_Return);  // a run with these choices
    QCOMPARE(w.main.model().Variant, 1);

    openResponse(w);
    // Under the moment at the middle of the symmetric beam the deflection
    // vanishes; the rotation there has the peaks.
    QCOMPARE(w.main.response()->findChild<QLabel*>("status")->text(),
             QString("zero at this node (by symmetry or a node of the response)"));
    QVERIFY(w.main.response()->peaks().empty());
    showRotation(w);

    ResponseCase c;
    c.variant = SolverVariant::BPlus;
    c.qm = 1;
    c.T = -500;
    const std::vector<Resonance> expected =
        findResonances(c, {loadNode(c.model), ResponseQuantity::V}, frequencyGrid(10, 5000, 1500, true));
    QVERIFY(!expected.empty());
    QCOMPARE(w.main.response()->peaks().size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        QVERIFY(w.main.response()->peaks()[k].f == expected[k].f);  // bit for bit, not fuzzy
    QVERIFY(w.errors.isEmpty());
}

void ResponseHookupTest::chosenPeakRunsTheMainWindowThere()
{
    WindowsFixture w;
    openResponse(w);
    auto* list = w.main.response()->findChild<QListWidget*>("peaks");
    QVERIFY(list->count() >= 1);

    const double f = w.main.response()->peaks().front().f;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());

    // Seven significant digits, the resolution of the peak's refinement.
    QCOMPARE(w.main.Ew->text(), QString::number(f, 'g', 7));
    QCOMPARE(w.main.Ew->cursorPosition(), 0);
    QVERIFY(std::abs(w.main.model().f / f - 1) < 5e-7);
    QCOMPARE(w.main.model().Ready, 1);
    QCOMPARE(w.main.results().ResW.size(), std::size_t(w.main.model().kE) + 1);
    QVERIFY(w.errors.isEmpty());
}

void ResponseHookupTest::f6WithABadForceTextReportsIt()
{
    WindowsFixture w;
    w.main.eT->setText("abc");
    QTest::keyClick(w.main.bS, Qt::Key_F6);

    QCOMPARE(w.errors.size(), 1);
    QVERIFY(w.errors.front().contains("'abc'"));
    QVERIFY(!w.main.response()->isVisible());
}

void ResponseHookupTest::chosenPeakShowsTheModeShape()
{
    // With the shape window open, a picked peak sets it swinging at the
    // peak's frequency, with the amplitudes of a solve there.
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_F7);
    openResponse(w);
    auto* list = w.main.response()->findChild<QListWidget*>("peaks");
    QVERIFY(list->count() >= 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());

    const BeamRun& shown = w.main.shape()->plot()->picture().run();
    QCOMPARE(shown.f, w.main.model().f);
    QVERIFY(std::abs(shown.f / w.main.response()->peaks()[1].f - 1) < 5e-7);
    TBeamModel model = w.main.model();
    VariantASolver solver;
    TResults results;
    solver.SolveVariantA(model, 0.0, 0, results);
    QCOMPARE(shown.solution.amplitude.size(), solver.amplitudes().size());
    for (std::size_t i = 0; i < shown.solution.amplitude.size(); ++i)
        QVERIFY(shown.solution.amplitude[i].W.Re == solver.amplitudes()[i].W.Re
                && shown.solution.amplitude[i].W.Imag == solver.amplitudes()[i].W.Imag);
    QVERIFY(w.main.shape()->windowTitle().contains(QString::fromStdString(localeNumbers().general(shown.f))));
    QVERIFY(w.errors.isEmpty());
}

void ResponseHookupTest::sweepSavesAsCsv()
{
    // Ctrl+E in the response window offers the sweep as CSV: one line per
    // frequency of the grid with re, im, abs and the phase.
    WindowsFixture w;
    openResponse(w);
    QTRY_COMPARE(QApplication::activeWindow(), w.main.response());
    QTemporaryDir dir;
    DialogAnswers answers(dir.filePath("sweep.csv"));
    QTest::keyClick(w.main.response(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(w.errors.isEmpty());

    QFile file(dir.filePath("sweep.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const std::vector<double> grid = frequencyGrid(10, 5000, 1500, true);
    QCOMPARE(lines.size(), int(grid.size()) + 1);
    QCOMPARE(lines[0], QString("f,re,im,abs,phase_deg"));
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const QStringList cells = lines[int(i) + 1].split(',');
        QCOMPARE(cells.size(), 5);
        QVERIFY(cells[0].toDouble() == grid[i]);
        const double re = cells[1].toDouble(), im = cells[2].toDouble();
        QVERIFY(std::abs(cells[3].toDouble() - std::hypot(re, im)) <= 1e-15 * cells[3].toDouble());
        QVERIFY(std::abs(cells[4].toDouble() - std::atan2(im, re) * 180 / M_PI) < 1e-9);
    }
}

void ResponseHookupTest::everySweepTakesTheBeamOfTheMainWindowThen()
{
    // Opened on the default beam; then T, the solver and the load kind
    // change in the main window. The next sweep is that of the new beam,
    // and the line above the plot says which beam it is.
    WindowsFixture w;
    openResponse(w);
    auto* info = w.main.response()->findChild<QLabel*>("info");
    const QString before = info != nullptr ? info->text() : QString();

    w.main.eT->setText("-500");
    QTest::keyClick(w.main.eT, Qt::Key_Return);
    QTest::mouseClick(w.main.VAB->item(1), Qt::LeftButton);
    QTest::mouseClick(w.main.QM->item(1), Qt::LeftButton);
    QVERIFY(w.errors.isEmpty());
    showRotation(w);

    ResponseCase c;
    c.variant = SolverVariant::BPlus;
    c.qm = 1;
    c.T = -500;
    const std::vector<Resonance> expected =
        findResonances(c, {loadNode(c.model), ResponseQuantity::V}, frequencyGrid(10, 5000, 1500, true));
    QVERIFY(!expected.empty());
    QCOMPARE(w.main.response()->peaks().size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        QVERIFY(w.main.response()->peaks()[k].f == expected[k].f);
    QVERIFY(info != nullptr);
    // Within an item the spaces do not break the line.
    const QString after = info->text().replace(QChar::Nbsp, u' ');
    QVERIFY2(QString(before).replace(QChar::Nbsp, u' ').contains("T = 0 N; Variant A; Q(t) force"), qPrintable(before));
    QVERIFY2(after.contains("T = -500 N; Variant B+; M(t) moment"), qPrintable(after));
}

void ResponseHookupTest::sweepWithABadForceTextSaysSoInTheWindow()
{
    // A T that is no number when the sweep starts: no curve, no progress,
    // the conversion message in the window's status line and, in place of
    // the beam, where the text stands.
    WindowsFixture w;
    openResponse(w);
    w.main.eT->setText("abc");
    sweepAgain(w);

    QVERIFY(!w.main.response()->busy());
    QVERIFY(w.main.response()->peaks().empty());
    QVERIFY(w.main.response()->findChild<QProgressBar*>("progress")->text().isEmpty());
    const QString message = QString::fromUtf8("T in the main window: 'abc' ist kein gültiger Gleitkommawert");
    QCOMPARE(w.main.response()->findChild<QLabel*>("status")->text(), message);
    auto* info = w.main.response()->findChild<QLabel*>("info");
    QVERIFY(info != nullptr);
    QCOMPARE(info->text(), message);
    QVERIFY(w.errors.isEmpty());
}

void ResponseHookupTest::openWindowFollowsEveryRunsBeam()
{
    // A step of T in the main window sweeps the new beam at once; a step
    // of f alone leaves the curve, which f is no part of.
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    openResponse(w);
    auto* info = w.main.response()->findChild<QLabel*>("info");
    QSignalSpy finished(w.main.response(), &ResponseWindow::sweepFinished);
    QTest::keyClick(w.main.bS, Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(w.main.eT->text(), QStringLiteral("100"));
    QVERIFY(w.main.response()->busy());
    QVERIFY(finished.wait(30000));
    QVERIFY2(info->text().replace(QChar::Nbsp, u' ').contains("T = 100 N"), qPrintable(info->text()));
    QTest::keyClick(w.main.bS, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(w.main.model().f, 1.0);
    QVERIFY(!w.main.response()->busy());
    QVERIFY(!w.main.response()->peaks().empty());
    QVERIFY(w.errors.isEmpty());
}

QTEST_MAIN(ResponseHookupTest)
#include "response_hookup_test.moc"
