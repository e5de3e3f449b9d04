// The pixel arithmetic of the plot and the reading of the command keys.
#include "ui/calculator/key_commands.h"
#include "ui/calculator/plot_legend.h"
#include "ui/common/plot_geometry.h"
#include "ui_tests.h"

#include <QKeyEvent>
#include <QTest>

Q_DECLARE_METATYPE(kvir::KeyCommand)

namespace kvir {

class PlotArithmeticTest : public QObject {
    Q_OBJECT
private slots:
    // The default beam on an image 874 pixels wide: 218.5 px per metre.
    // The legend's texts keep their places on the default beam; on a beam
    // of 10 km each line's texts stand apart, inside the frame.
    void legendTextsStandApart()
    {
        const NumberText numbers(".");
        const auto width = [](const QString& text) { return 7 * int(text.size()); };  // the plot's 7 px per character
        const std::vector<LegendPlace> plain = legendPlaces(TBeamModel(), 0, numbers, 574, width);
        QCOMPARE(plain[0].x, 574 + 15);
        QCOMPARE(plain[1].x, 574 + 100);
        QCOMPARE(plain[0].text, QStringLiteral("L= 2.00 m;"));
        TBeamModel wide;
        wide.L = 10000;
        wide.u1 = 2500;
        wide.u2 = 7500;
        wide.u3 = 5000;
        const std::vector<LegendPlace> places = legendPlaces(wide, 0, numbers, 574, width);
        QCOMPARE(places[0].text, QStringLiteral("L= 10000 m;"));
        for (std::size_t i = 1; i < places.size(); ++i)
            if (places[i].y == places[i - 1].y)
                QVERIFY2(places[i].x > places[i - 1].x + width(places[i - 1].text), qPrintable(places[i].text));
        for (const LegendPlace& place : places)
            QVERIFY2(place.x + width(place.text) <= 574 + 296, qPrintable(place.text));
    }

    void geometryOfTheDefaultBeam()
    {
        const PlotGeometry g = ComputePlotGeometry(874, 2.0, 0.5, 1.5, 1.0);
        QCOMPARE(g.PlotX0, 70);
        QCOMPARE(g.PlotY0, 125);
        QCOMPARE(g.PlotX1, 507);
        QCOMPARE(g.PlotY1, 125);
        QCOMPARE(g.X1, 179);
        QCOMPARE(g.X2, 397);
        QCOMPARE(g.X3, 288);
    }

    // Positions are truncated toward zero, also left of the beam, and
    // positions far beyond it stay within integer arithmetic.
    void positionsAreTruncatedNotClipped()
    {
        const PlotGeometry g = ComputePlotGeometry(874, 2.0, -0.01, 1e300, 2.5);
        QCOMPARE(g.X1, 70 - 2);
        QCOMPARE(g.X2, 70 + FarOff);
        QCOMPARE(g.X3, 70 + 546);
    }

    void supportSizes_data()
    {
        QTest::addColumn<double>("S");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("r");
        QTest::newRow("image 267 high") << 267 / 150.0 << 4 << 9 << 18 << 2;
        // 2S = 2.5 and 5S = 6.25: the half rounds to the even 2; r = round(1) = 1.
        QTest::newRow("half to even") << 1.25 << 2 << 6 << 12 << 1;
        // a = round(3) = 3, r = round(1.5) = 2.
        QTest::newRow("odd spring offset") << 1.5 << 3 << 8 << 15 << 2;
    }
    void supportSizes()
    {
        QFETCH(double, S);
        const SupportSizes s = ComputeSupportSizes(S);
        QTEST(s.a, "a");
        QTEST(s.b, "b");
        QTEST(s.h, "h");
        QTEST(s.r, "r");
    }

    void roundingHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.500001") << 2.500001 << 3;
    }
    void roundingHalvesToEven()
    {
        QFETCH(double, value);
        QTEST(roundHalfEven(value), "rounded");
    }

    // The largest magnitude lies 100 px from the axis: a positive deflection
    // below it, a positive rotation, moment or force above it.
    void curveDirections()
    {
        const double m = 3.7e-3;
        const double k = 100 / m;
        QCOMPARE(CurveY(125, k, m, true), 225);
        QCOMPARE(CurveY(125, k, -m, true), 25);
        QCOMPARE(CurveY(125, k, m, false), 25);
        QCOMPARE(CurveY(125, k, -m, false), 225);
        QCOMPARE(CurveY(125, 0, 0.0, false), 125);
        // The last node of 160 on the 437 px beam lands on the right end.
        QCOMPARE(CurveX(70, 160, 437.0 / 160), 507);
        QCOMPARE(CurveX(70, 1, 437.0 / 160), 73);
    }

    void axialForceSign_data()
    {
        QTest::addColumn<double>("T");
        QTest::addColumn<int>("sign");
        QTest::newRow("100") << 100.0 << 1;
        QTest::newRow("-100") << -100.0 << -1;
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("-0.99") << -0.99 << 0;
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("-1e300") << -1e300 << -1;
    }
    void axialForceSign()
    {
        QFETCH(double, T);
        QTEST(truncatedSign(T), "sign");
    }

    void keyCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<KeyCommand>("command");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::newRow("F4") << int(Qt::Key_F4) << none << KeyCommand::ShowTable;
        QTest::newRow("Ctrl+Alt+F4") << int(Qt::Key_F4) << (ctrl | Qt::AltModifier) << KeyCommand::ShowTable;
        QTest::newRow("F5 with Shift") << int(Qt::Key_F5) << shift << KeyCommand::ShowParameters;
        QTest::newRow("F6") << int(Qt::Key_F6) << none << KeyCommand::ShowResponse;
        QTest::newRow("Ctrl and =") << int(Qt::Key_Equal) << ctrl << KeyCommand::FrequencyUp;
        QTest::newRow("Ctrl and -") << int(Qt::Key_Minus) << ctrl << KeyCommand::FrequencyDown;
        QTest::newRow("Shift and +") << int(Qt::Key_Plus) << shift << KeyCommand::ForceUp;
        QTest::newRow("Shift and _") << int(Qt::Key_Underscore) << shift << KeyCommand::ForceDown;
        // How a US keyboard types Ctrl and "+".
        QTest::newRow("Ctrl+Shift and +") << int(Qt::Key_Plus) << (ctrl | shift) << KeyCommand::FrequencyUp;
        QTest::newRow("Ctrl+Shift and _") << int(Qt::Key_Underscore) << (ctrl | shift) << KeyCommand::FrequencyDown;
        QTest::newRow("Alt+Shift and _") << int(Qt::Key_Underscore) << (shift | Qt::AltModifier) << KeyCommand::None;
        QTest::newRow("keypad + with Shift") << int(Qt::Key_Plus) << (shift | Qt::KeypadModifier) << KeyCommand::None;
        QTest::newRow("keypad - with Ctrl") << int(Qt::Key_Minus) << (ctrl | Qt::KeypadModifier) << KeyCommand::None;
        QTest::newRow("+ alone") << int(Qt::Key_Plus) << none << KeyCommand::None;
        QTest::newRow("F9") << int(Qt::Key_F9) << none << KeyCommand::ShowBeam;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << KeyCommand::ShowHelp;
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << KeyCommand::ExportPlot;
        QTest::newRow("Ctrl+S saves the beam") << int(Qt::Key_S) << ctrl << KeyCommand::SaveFile;
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << (ctrl | shift) << KeyCommand::SaveFileAs;
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << KeyCommand::OpenFile;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << KeyCommand::Undo;
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << KeyCommand::Redo;
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << KeyCommand::Redo;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << KeyCommand::CloseWindow;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << ctrl << KeyCommand::CloseWindow;
        QTest::newRow("Z alone") << int(Qt::Key_Z) << none << KeyCommand::None;
    }
    // Without a keymap (offscreen, or events without a scan code) the
    // character a key typed tells the step keys.
    void keyCommands()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QTEST(keyCommand(event, nullptr), "command");
    }
};

int runPlotArithmeticTest(int argc, char** argv)
{
    PlotArithmeticTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "plot_arithmetic_test.moc"
