// The result table (F4) and the parameter window (F5) in a comma locale:
// the default texts, the corrected values written back, the table lines.
#include "ui_tests.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QWindow>
#include <QLocale>

namespace kvir {

class TableAndParametersTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The default texts are written with the locale's comma, so the first
    // run reads the model defaults.
    void defaultTextsUseTheLocale()
    {
        WindowsFixture w;
        QCOMPARE(w.parameters.eU1->text(), QStringLiteral("0,5"));
        QCOMPARE(w.parameters.eU3->text(), QStringLiteral("1,0"));
        QCOMPARE(w.parameters.eU2->text(), QStringLiteral("1,5"));
        QCOMPARE(w.parameters.e_bE->text(), QStringLiteral("0,75e-5"));
        QCOMPARE(w.parameters.e_bM->text(), QStringLiteral("0,5e-2"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.model().bE, 7.5e-6);
        QCOMPARE(w.main.model().u2, 1.5);
    }

    // F4 after a default run: header, empty line and nodes 0..160; a
    // second F4 refills from empty; Escape hides, F4 shows it again.
    void tableOfTheDefaultRun()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(w.main.bS, Qt::Key_F4);
            QVERIFY(w.table.isVisible());
            QCOMPARE(w.table.LB->count(), 163);
        }
        QCOMPARE(w.table.width(), 600);
        QCOMPARE(w.table.LB->item(0)->text(),
                 QStringLiteral("     n      x             N              M              v              w"));
        QCOMPARE(w.table.LB->item(1)->text(), QString());
        // The header's tooltip says that w is −W, unlike the CSV.
        QVERIFY2(w.table.LB->item(0)->toolTip().contains(QString::fromUtf8("w [m] = −W")),
                 qPrintable(w.table.LB->item(0)->toolTip()));
        const QString first = w.table.LB->item(2)->text();
        const QString middle = w.table.LB->item(82)->text();
        const QString last = w.table.LB->item(162)->text();
        // Node, abscissa, and at the free ends the rotation and the
        // deflection with its sign reversed; the end forces are round-off.
        QCOMPARE(first.size(), 75);
        QCOMPARE(first.left(15), QStringLiteral("     0    0,000"));
        QCOMPARE(first.mid(45), QStringLiteral("      -6,61e-03       3,30e-03"));
        QCOMPARE(last.size(), 75);
        QCOMPARE(last.left(15), QStringLiteral("   160    2,000"));
        QCOMPARE(last.mid(45), QStringLiteral("       6,61e-03       3,30e-03"));
        // Under the load: the force jumps by the load, the moment is 249.75.
        QCOMPARE(middle.left(45), QStringLiteral("    80    1,000      -5,00e+02       2,50e+02"));

        QVERIFY(QTest::qWaitForWindowActive(&w.table));
        QTest::keyClick(w.table.LB, Qt::Key_Escape);
        QVERIFY(!w.table.isVisible());
        const QPoint place = w.table.pos();
        QTest::keyClick(w.main.bS, Qt::Key_F4);
        QVERIFY(w.table.isVisible());
        QCOMPARE(w.table.pos(), place);
    }

    // The table opens, and opens again after a refill, with no line
    // current: the list has the focus, and the header is drawn in grays on
    // black without the tint of a current line. The arrow keys still make
    // a line current.
    void tableOpensWithNoLineHighlighted()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(w.main.bS, Qt::Key_F4);
            QVERIFY(QTest::qWaitForWindowActive(&w.table));
            QCOMPARE(QApplication::focusWidget(), w.table.LB);
            QVERIFY(!w.table.LB->currentIndex().isValid());
            const QRect header = w.table.LB->visualItemRect(w.table.LB->item(0));
            const QImage image = w.table.LB->viewport()->grab(header).toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    QVERIFY2(c.red() == c.green() && c.green() == c.blue(), qPrintable(c.name()));
                }
            w.main.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.main));
        }
        QTest::keyClick(w.main.bS, Qt::Key_F4);
        QVERIFY(QTest::qWaitForWindowActive(&w.table));
        QTest::keyClick(w.table.LB, Qt::Key_Down);
        QVERIFY(w.table.LB->currentIndex().isValid());
    }

    // The table before any run has the header and the empty line only.
    void tableBeforeAnyRun()
    {
        WindowsFixture w;
        QTest::keyClick(w.main.bS, Qt::Key_F4);
        QCOMPARE(w.table.LB->count(), 2);
    }

    // The intake writes corrected values back into the edits, two decimals
    // in the locale, and the legend shows the corrected model values.
    void correctionsAreWrittenBack_data()
    {
        QTest::addColumn<QString>("u1");
        QTest::addColumn<QString>("u2");
        QTest::addColumn<QString>("u3");
        QTest::addColumn<QString>("bE");
        QTest::addColumn<QString>("shownU1");
        QTest::addColumn<QString>("shownU2");
        QTest::addColumn<QString>("shownU3");
        QTest::addColumn<QString>("shownBE");
        QTest::newRow("equal supports") << "1,5"
                                        << "1,5"
                                        << "1,0"
                                        << "0,75e-5"
                                        << "1,49"
                                        << "1,5"
                                        << "1,0"
                                        << "0,75e-5";
        QTest::newRow("beyond the end") << "0,5"
                                        << "2,5"
                                        << "3"
                                        << "0,75e-5"
                                        << "0,5"
                                        << "2,00"
                                        << "2,00"
                                        << "0,75e-5";
        QTest::newRow("swapped") << "1,8"
                                 << "1,2"
                                 << "1,0"
                                 << "-1e-5"
                                 << "1,20"
                                 << "1,80"
                                 << "1,0"
                                 << "0,00e+00";
        // Positions that no node carries go to the nearest node, written
        // back so that they read back to its abscissa.
        QTest::newRow("between nodes") << "-1"
                                       << "1,5"
                                       << "1,006"
                                       << "0,75e-5"
                                       << "0"
                                       << "1,5"
                                       << "1"
                                       << "0,75e-5";
        QTest::newRow("swapped beyond the end") << "3"
                                                << "1,5"
                                                << "1,0"
                                                << "0,75e-5"
                                                << "1,50"
                                                << "2"
                                                << "1,0"
                                                << "0,75e-5";
    }
    void correctionsAreWrittenBack()
    {
        QFETCH(QString, u1);
        QFETCH(QString, u2);
        QFETCH(QString, u3);
        QFETCH(QString, bE);
        WindowsFixture w;
        w.parameters.eU1->setText(u1);
        w.parameters.eU2->setText(u2);
        w.parameters.eU3->setText(u3);
        w.parameters.e_bE->setText(bE);
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QVERIFY(w.errors.isEmpty());
        QTEST(w.parameters.eU1->text(), "shownU1");
        QTEST(w.parameters.eU2->text(), "shownU2");
        QTEST(w.parameters.eU3->text(), "shownU3");
        QTEST(w.parameters.e_bE->text(), "shownBE");
        QCOMPARE(w.main.model().Ready, 1);
    }

    // F5 shows the window without a modal loop, centred over the main
    // window the first time and in front of it; it keeps its texts and its
    // tab order follows the rows u1, u3, u2, bE, bM. Enter runs, Escape and
    // Ctrl+W close it, a corrected position shows whole.
    void parameterWindow()
    {
        WindowsFixture w;
        QTest::keyClick(w.main.bS, Qt::Key_F5);
        QVERIFY(w.parameters.isVisible());
        QVERIFY(!w.parameters.isModal());
        // Within the width of a window frame, which is unknown before the
        // first showing.
        const QPoint offset = w.parameters.frameGeometry().center() - w.main.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 8, qPrintable(QStringLiteral("%1 %2").arg(offset.x()).arg(offset.y())));
        QCOMPARE(w.parameters.size(), QSize(236, 103));
        QCOMPARE(w.parameters.windowHandle()->transientParent(), w.main.windowHandle());

        QVERIFY(QTest::qWaitForWindowActive(&w.parameters));
        // The offscreen platform activates a window only when told.
        QApplication::setActiveWindow(&w.parameters);
        w.parameters.eU1->setFocus();
        const QWidget* expected[] = {w.parameters.eU3, w.parameters.eU2, w.parameters.e_bE, w.parameters.e_bM};
        for (const QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Shift with the plus key types here; Enter runs with the window's values.
        w.parameters.e_bM->setText(QStringLiteral("0,4e-2"));
        QTest::keyClick(w.parameters.e_bM, Qt::Key_Plus, Qt::ShiftModifier);
        QCOMPARE(w.main.eT->text(), QStringLiteral("0"));
        QCOMPARE(w.parameters.e_bM->text(), QStringLiteral("0,4e-2+"));
        w.parameters.e_bM->setText(QStringLiteral("0,4e-2"));
        QTest::keyClick(w.parameters.e_bM, Qt::Key_Return);
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QCOMPARE(w.main.model().bM, 0.004);
        QVERIFY(!w.main.results().ResW.empty());
        // A corrected position of a finer beam shows whole.
        w.parameters.eU1->setText(QStringLiteral("0,50625"));
        QVERIFY(w.parameters.eU1->fontMetrics().horizontalAdvance(w.parameters.eU1->text())
                < w.parameters.eU1->contentsRect().width() - 4);
        // Escape closes it, and so does Ctrl+W; the texts stay.
        QTest::keyClick(w.parameters.e_bM, Qt::Key_Escape);
        QVERIFY(!w.parameters.isVisible());
        QTest::keyClick(w.main.bS, Qt::Key_F5);
        QVERIFY(w.parameters.isVisible());
        QTest::keyClick(w.parameters.e_bM, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!w.parameters.isVisible());
        QTest::keyClick(w.main.bS, Qt::Key_F5);
        QCOMPARE(w.parameters.e_bM->text(), QStringLiteral("0,4e-2"));
    }
};

int runTableAndParametersTest(int argc, char** argv)
{
    TableAndParametersTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "table_and_parameters_test.moc"
