// The run cycle and the commands of the main window, driven end to end by
// real mouse clicks and key presses.
#include "ui/common/radio_group.h"
#include "ui_tests.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

namespace kvir {

namespace {

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// The curves are drawn: some yellow deflection pixel lies on the beam's span.
bool curvesShown(const WindowsFixture& w)
{
    return w.count(PlotColour::Yellow, QRect(70, 0, 440, 267)) > 0;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

class RunCycleTest : public QObject {
    Q_OBJECT
private slots:
    // Start by mouse: the whole cycle runs, the results of the default
    // beam are there and drawn, Ready is 1 and the focus is on Start.
    void startRunsTheCycle()
    {
        WindowsFixture w;
        QVERIFY(w.main.results().ResM.empty());
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.model().Ready, 1);
        QCOMPARE(w.main.results().ResM.size(), std::size_t(161));
        QVERIFY(std::abs(w.main.results().ResM[80] - 249.75) < 1e-4);
        QVERIFY(curvesShown(w));
        QCOMPARE(QApplication::focusWidget(), w.main.bS);
    }

    // A run paints the plot before its handler returns; after a failure
    // the plot as the failure left it reaches the screen too.
    void plotReachesTheScreen()
    {
        WindowsFixture w;
        PaintCounter paints(w.main.Im);
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(paints.count > 0);
        const int afterStart = paints.count;
        press(w.main.bS, Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(paints.count > afterStart);
        const int afterStep = paints.count;
        w.main.eT->setText(QStringLiteral("x"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.main.model().Ready, 0);
        QTRY_VERIFY(paints.count > afterStep);
    }

    // A held step key steps once per picture seen: the repeats pressed
    // while a run was under way (here all at the first press's time, as an
    // X server stamps repeats queued behind a slow run) are dropped, and
    // nothing runs after the key is let go; repeats pressed after a run
    // each step, as a single press always does.
    void heldStepKeyRunsOncePerPictureSeen()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        const auto hold = [&w](ulong timestamp, bool repeat) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier, QStringLiteral("="), repeat);
            event.setTimestamp(timestamp);
            QApplication::sendEvent(w.main.bS, &event);
        };
        hold(1000, false);
        QCOMPARE(w.main.Ew->text(), QStringLiteral("1"));
        for (int i = 0; i < 30; ++i)
            hold(1000, true);
        QCoreApplication::processEvents();
        QCOMPARE(w.main.Ew->text(), QStringLiteral("1"));
        // Repeats a second apart, each after the run before it: all run.
        for (ulong t = 2000; t <= 6000; t += 1000)
            hold(t, true);
        QCOMPARE(w.main.Ew->text(), QStringLiteral("6"));
        // A new press always steps.
        hold(6000, false);
        QCOMPARE(w.main.Ew->text(), QStringLiteral("7"));
        QVERIFY(w.errors.isEmpty());
    }

    // Enter in the T or f field first clears the curves, then runs, and
    // leaves the focus on Start.
    void enterRunsFromEitherField()
    {
        WindowsFixture w;
        for (QLineEdit* field : {w.main.eT, w.main.Ew}) {
            field->setFocus();
            press(field, Qt::Key_Return);
            QVERIFY(w.errors.isEmpty());
            QCOMPARE(QApplication::focusWidget(), w.main.bS);
            QVERIFY(curvesShown(w));
            QCOMPARE(w.main.model().Ready, 1);
        }
    }

    // Tab out of the f field leaves frame and legend without curves.
    void leavingAFieldClearsTheCurves()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(curvesShown(w));
        w.main.Ew->setFocus();
        press(w.main.Ew, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.main.eT);
        QVERIFY(!curvesShown(w));
        QCOMPARE(w.count(PlotColour::Lime, QRect(620, 157, 250, 60)), 0);
        QCOMPARE(w.pixel(574, 50), PlotColour::Silver);
        QCOMPARE(w.pixel(300, 125), PlotColour::White);
        QCOMPARE(w.main.model().Ready, 1);
    }

    // The step keys from a completed run: the new text of the field, or no
    // change at all for keys that are no commands.
    void stepKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("runs");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::newRow("f up") << "Ew"
                              << "0" << int(Qt::Key_Equal) << ctrl << "1" << true;
        QTest::newRow("f 0.5 down to 0") << "Ew"
                                         << "0.5" << int(Qt::Key_Minus) << ctrl << "0" << true;
        QTest::newRow("f 0 stays 0") << "Ew"
                                     << "0" << int(Qt::Key_Minus) << ctrl << "0" << true;
        QTest::newRow("f 0.5 up") << "Ew"
                                  << "0.5" << int(Qt::Key_Equal) << ctrl << "1.5" << true;
        QTest::newRow("T up") << "eT"
                              << "0" << int(Qt::Key_Plus) << shift << "100" << true;
        QTest::newRow("T down below 0") << "eT"
                                        << "-100" << int(Qt::Key_Underscore) << shift << "-200" << true;
        QTest::newRow("Ctrl+Shift + (US Ctrl +)") << "Ew"
                                                  << "0" << int(Qt::Key_Plus) << (ctrl | shift) << "1" << true;
        QTest::newRow("Alt+Shift -") << "eT"
                                     << "0" << int(Qt::Key_Underscore) << (shift | Qt::AltModifier) << "0" << false;
        QTest::newRow("keypad +") << "eT"
                                  << "0" << int(Qt::Key_Plus) << (shift | Qt::KeypadModifier) << "0" << false;
        QTest::newRow("keypad -") << "Ew"
                                  << "3" << int(Qt::Key_Minus) << (ctrl | Qt::KeypadModifier) << "3" << false;
    }
    void stepKeys()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        WindowsFixture w;
        QLineEdit* edit = field == "Ew" ? w.main.Ew : w.main.eT;
        edit->setText(before);
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        w.main.FormShow();
        QVERIFY(!curvesShown(w));

        press(w.main.bS, key, modifiers);
        QVERIFY(w.errors.isEmpty());
        QTEST(edit->text(), "after");
        QTEST(curvesShown(w), "runs");
    }

    // A step key writes a long number with its leading digits in view:
    // the cursor stands at the start of the field.
    void stepKeysShowTheLeadingDigits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::newRow("f down") << "Ew"
                                << "1.00001" << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "1.00000000000655E-5";
        QTest::newRow("T up") << "eT"
                              << "-123456.789012345" << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                              << "-123356.789012345";
    }
    void stepKeysShowTheLeadingDigits()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        WindowsFixture w;
        QLineEdit* edit = field == "Ew" ? w.main.Ew : w.main.eT;
        edit->setText(before);
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        press(w.main.bS, key, modifiers);
        QVERIFY(w.errors.isEmpty());
        QTEST(edit->text(), "after");
        QCOMPARE(edit->cursorPosition(), 0);
    }

    // An arrow key in a choice selects the neighbouring item and runs;
    // afterwards the focus is on Start, as after every run.
    void arrowKeyInAChoiceRunsAndFocusesStart_data()
    {
        QTest::addColumn<bool>("solver");
        QTest::addColumn<int>("key");
        QTest::newRow("Down in the solver choice") << true << int(Qt::Key_Down);
        QTest::newRow("Right in the load choice") << false << int(Qt::Key_Right);
    }
    void arrowKeyInAChoiceRunsAndFocusesStart()
    {
        QFETCH(bool, solver);
        QFETCH(int, key);
        WindowsFixture w;
        RadioGroup* choice = solver ? w.main.VAB : w.main.QM;
        choice->item(0)->setFocus();
        press(choice->item(0), key);
        QCOMPARE(choice->itemIndex(), 1);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.model().Ready, 1);
        QVERIFY(curvesShown(w));
        QCOMPARE(QApplication::focusWidget(), w.main.bS);
        // Up from the first item goes nowhere and starts nothing.
        const std::vector<double> W = w.main.results().ResW;
        choice->item(0)->setFocus();
        press(choice->item(0), Qt::Key_Up);
        QCOMPARE(choice->itemIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), choice->item(0));
        QVERIFY(w.main.results().ResW == W);
    }

    // Enter on the focused Start button runs, as Space does; the focus
    // stays on Start for the next Enter.
    void enterOnStartRuns_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterOnStartRuns()
    {
        QFETCH(int, key);
        WindowsFixture w;
        QCOMPARE(QApplication::focusWidget(), w.main.bS);
        press(w.main.bS, key);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.results().ResW.size(), std::size_t(161));
        QVERIFY(curvesShown(w));
        QCOMPARE(QApplication::focusWidget(), w.main.bS);
    }

    // A conversion error in a run leaves Ready at 0 and the plot as it
    // was; the step keys are inert until Start completes a run, while F4
    // and F5 keep working.
    void readyGatesTheStepKeys()
    {
        WindowsFixture w;
        w.parameters.eU1->setText(QStringLiteral("abc"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.errors, QStringList{QString::fromUtf8("'abc' ist kein gültiger Gleitkommawert.")});
        QCOMPARE(w.main.model().Ready, 0);
        QVERIFY(!curvesShown(w));
        QCOMPARE(w.pixel(574, 50), PlotColour::Silver);

        press(w.main.bS, Qt::Key_Plus, Qt::ShiftModifier);
        QCOMPARE(w.main.eT->text(), QStringLiteral("0"));
        press(w.main.bS, Qt::Key_F4);
        QVERIFY(w.table.isVisible());
        press(w.main.bS, Qt::Key_F5);
        QVERIFY(w.parameters.isVisible());

        w.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.main));
        w.parameters.eU1->setText(QStringLiteral("0.5"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.main.model().Ready, 1);
        press(w.main.bS, Qt::Key_Plus, Qt::ShiftModifier);
        QCOMPARE(w.main.eT->text(), QStringLiteral("100"));
        QCOMPARE(w.errors.size(), 1);
    }

    // Where a bad text is met decides what is left: a bad T in a run leaves
    // the plot black; a bad field under a step key starts no run and keeps
    // Ready; an empty f is reported with empty quotes.
    void failuresLeaveTheStateDescribed()
    {
        WindowsFixture w;
        w.main.eT->setText(QStringLiteral("x"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.errors.last(), QString::fromUtf8("'x' ist kein gültiger Gleitkommawert."));
        QCOMPARE(w.main.model().Ready, 0);
        QCOMPARE(w.count(PlotColour::Black, QRect(0, 0, 874, 267)), 874 * 267);

        w.main.eT->setText(QStringLiteral("0"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.main.model().Ready, 1);
        w.main.Ew->setText(QStringLiteral("1,5"));
        press(w.main.bS, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(w.errors.last(), QString::fromUtf8("'1,5' ist kein gültiger Gleitkommawert."));
        QCOMPARE(w.main.Ew->text(), QStringLiteral("1,5"));
        QCOMPARE(w.main.model().Ready, 1);

        w.main.Ew->clear();
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.errors.last(), QString::fromUtf8("'' ist kein gültiger Gleitkommawert."));
        QCOMPARE(w.main.model().Ready, 0);
        QCOMPARE(w.errors.size(), 3);
    }

    // A typed negative frequency is refused with its text, as the step keys
    // never reach one: no run, the plot and f stay as they were, Ready 0.
    void negativeFrequencyIsRefused()
    {
        WindowsFixture w;
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        const QImage plot = w.main.Im->canvas();
        w.main.Ew->setText(QStringLiteral("-5"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.errors,
                 QStringList{QString::fromUtf8("'-5' ist keine gültige Frequenz: f darf nicht negativ sein.")});
        QCOMPARE(w.main.model().Ready, 0);
        QCOMPARE(w.main.model().f, 100.0);
        QCOMPARE(w.main.lastRun().f, 100.0);
        QVERIFY(w.main.Im->canvas() == plot);
    }

    // A frequency so high that the node inertia overflows: the run ends
    // with the overflow message, in German as everywhere in the windows,
    // and Ready stays 0. (A support far beyond the end, u1 = 1e306 swapped
    // into u2, no longer overflows the drawing: it is placed on the end
    // node.)
    void floatingPointFaultEndsTheRun()
    {
        WindowsFixture w;
        w.parameters.eU1->setText(QStringLiteral("1e306"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.parameters.eU2->text(), QStringLiteral("2"));
        QCOMPARE(w.main.model().u2, 2.0);
        w.main.Ew->setText(QStringLiteral("1e200"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.errors, QStringList{QString::fromUtf8("Gleitkommaüberlauf.")});
        QCOMPARE(w.main.model().Ready, 0);
    }

    // Enter in a T field that is no number: the exit redraw fails first,
    // reports once and starts no run.
    void badTextInTheFieldBeingLeftIsReportedOnce()
    {
        WindowsFixture w;
        w.main.eT->setFocus();
        w.main.eT->setText(QStringLiteral("1e999"));
        press(w.main.eT, Qt::Key_Return);
        QCOMPARE(w.errors, QStringList{QString::fromUtf8("'1e999' ist kein gültiger Gleitkommawert.")});
        QCOMPARE(w.main.model().Ready, 1);
        QVERIFY(w.main.results().ResW.empty());
    }

    // Picking the selected item again starts nothing; picking the other one
    // runs with the new choice.
    void choicesRunOnlyOnChange()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.VAB->item(0), Qt::LeftButton);
        QTest::mouseClick(w.main.QM->item(0), Qt::LeftButton);
        QVERIFY(w.main.results().ResW.empty());

        QTest::mouseClick(w.main.QM->item(1), Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.model().Ready, 1);
        // A moment load at midspan: the deflection is antisymmetric.
        const TResults& r = w.main.results();
        QVERIFY(std::abs(r.ResW[40] + r.ResW[120]) < 1e-4 * std::abs(r.ResW[40]));
        QCOMPARE(QApplication::focusWidget(), w.main.bS);
    }

    // The solver choice: Variant B+ computes the same default beam, writes
    // W, V, N, M and leaves the abscissae of the last Variant A run.
    void variantBPlusAfterVariantA()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        const std::vector<double> abscissae = w.main.results().ResX;
        QTest::mouseClick(w.main.VAB->item(1), Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.model().Variant, 1);
        QCOMPARE(w.main.model().Ready, 1);
        const TResults& r = w.main.results();
        QVERIFY(r.ResX == abscissae);
        QVERIFY(std::abs(r.ResM[80] - 249.75) < 1e-3);
        QVERIFY(curvesShown(w));
        QCOMPARE(QApplication::focusWidget(), w.main.bS);
    }

    // Variant B+ alone: the table lists the nodes with abscissae from the
    // beam length, since no run has written ResX.
    void tableAfterVariantBPlusAlone()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.VAB->item(1), Qt::LeftButton);
        QVERIFY(w.main.results().ResX.empty());
        press(w.main.bS, Qt::Key_F4);
        QCOMPARE(w.table.LB->count(), 163);
        QCOMPARE(w.table.LB->item(162)->text().left(15), QStringLiteral("   160    2.000"));
    }

    // A load that no node carries (Variant A matches a quarter element
    // around each node, Variant B+ half an element) goes to the nearest
    // node, half-way to the lower one, and its field shows where: the
    // beam is loaded, not silently unloaded.
    void loadBetweenNodesActsOnTheNearestNode_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("u3");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("placed");
        QTest::newRow("Variant A") << 0 << QStringLiteral("0.52") << QStringLiteral("0.525") << 0.525;
        QTest::newRow("Variant B+") << 1 << QStringLiteral("0.00625") << QStringLiteral("0") << 0.0;
    }
    void loadBetweenNodesActsOnTheNearestNode()
    {
        QFETCH(int, variant);
        QFETCH(QString, u3);
        QFETCH(QString, shown);
        QFETCH(double, placed);
        WindowsFixture w;
        w.parameters.eU3->setText(u3);
        w.main.VAB->setItemIndex(variant);
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.model().Variant, variant);
        QCOMPARE(w.main.model().u3, placed);
        QCOMPARE(w.parameters.eU3->text(), shown);
        QVERIFY(w.main.results().ResW != std::vector<double>(161, 0.0));
        QCOMPARE(w.main.model().Ready, 1);
        QVERIFY(curvesShown(w));
        // The next run reads the shown text back to the same node.
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.main.model().u3, placed);
    }

    // Beyond the buckling load (-23316.75 N), or where rounding spoils the
    // response near f = 0, the main plot says so in red below the beam's
    // dimensions; a stable beam's picture has no red there.
    void buckledBeamIsNotedInRed()
    {
        WindowsFixture w;
        const QRect note(70, 243, 500, 20);
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.count(PlotColour::Red, note), 0);
        w.main.eT->setText(QStringLiteral("-30000"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QVERIFY(w.count(PlotColour::Red, note) > 20);
        QVERIFY(w.main.lastRun().unstable.find("the beam has buckled") == 0);
        w.main.eT->setText(QStringLiteral("-20000"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.count(PlotColour::Red, note), 0);
        QVERIFY(w.main.lastRun().unstable.empty());
        w.main.Ew->setText(QStringLiteral("1e-300"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.count(PlotColour::Red, note) > 20);
        QVERIFY(w.main.lastRun().solution.roundingLimited);
    }

    // Tab visits Start, f, T, the solver choice and the load choice.
    void tabOrder()
    {
        WindowsFixture w;
        QCOMPARE(QApplication::focusWidget(), w.main.bS);
        const QWidget* expected[] = {w.main.Ew, w.main.eT, w.main.VAB->item(0), w.main.QM->item(0), w.main.bS};
        for (const QWidget* next : expected) {
            press(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Tab out of f and T only redrew the frame: nothing ran.
        QVERIFY(w.main.results().ResW.empty());
    }

    // The window keeps its size: the plot image stays 874 x 267.
    void layoutOfTheFixedWindow()
    {
        WindowsFixture w;
        QCOMPARE(w.main.minimumSize(), QSize(876, 324));
        QCOMPARE(w.main.maximumSize(), QSize(876, 324));
        QVERIFY(!(w.main.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.main.bS->pos(), QPoint(761, 287));
        QCOMPARE(w.main.Ew->pos(), QPoint(646, 279));
        QCOMPARE(w.main.eT->pos(), QPoint(496, 279));
        QCOMPARE(w.main.VAB->pos(), QPoint(8, 268));
        QCOMPARE(w.main.QM->pos(), QPoint(357, 272));
        QCOMPARE(w.main.L4->pos(), QPoint(438, 305));
        QCOMPARE(w.main.L5->pos(), QPoint(598, 305));
    }
};

int runRunCycleTest(int argc, char** argv)
{
    RunCycleTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "run_cycle_test.moc"
