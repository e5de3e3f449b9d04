// Pixel probes on the plot: the frame of the default model on the 874 x 267
// image (beam ends, supports, ground, dimension lines, legend frame), the
// axial force arrows, the load symbols, and the scaling of the curves.
#include "model/number_text.h"
#include "ui/calculator/plot_results.h"
#include "ui/common/fonts.h"
#include "ui/common/plot_canvas.h"
#include "ui/common/radio_group.h"
#include "ui_tests.h"
#include "windows_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>

namespace kvir {

namespace {

const QColor Black = PlotColour::Black;
const QColor White = PlotColour::White;
const QColor Gray = PlotColour::Gray;
const QColor Silver = PlotColour::Silver;

// Where a quantity's largest magnitude must lie, and what its curve looks like.
struct CurveCase {
    const std::vector<double>* values;
    QColor colour;
    bool positiveIsDown;
};

int nodeOfLargestMagnitude(const std::vector<double>& values)
{
    int node = 0;
    for (int i = 0; i < int(values.size()); ++i)
        if (std::fabs(values[std::size_t(i)]) > std::fabs(values[std::size_t(node)]))
            node = i;
    return node;
}

}  // namespace

class PlotTest : public QObject {
    Q_OBJECT
private slots:
    // "Courier new" at 10 points is a fixed-pitch font of 8 px per character.
    void plotFontIsEightPixelsPerCharacter()
    {
        QImage image(100, 20, QImage::Format_RGB32);
        PlotCanvas canvas(image);
        QCOMPARE(canvas.textWidth(QStringLiteral("u1= 0,50 m;")), 11 * 8);
        QCOMPARE(canvas.textWidth(QStringLiteral("Po= 7,80e+03 kg/m^3;")), 20 * 8);
        QVERIFY(QFontInfo(plotFont()).fixedPitch());
    }

    // The frame of the default model as the window shows it first.
    void frameOfTheDefaultModel()
    {
        WindowsFixture w;
        QCOMPARE(w.main.Im->canvas().size(), QSize(874, 267));
        QCOMPARE(w.main.PlotX1, 507);

        // Beam from 70 to 507 on y 125, extension lines at both ends.
        QCOMPARE(w.pixel(300, 125), White);
        QCOMPARE(w.pixel(507, 110), Gray);
        QCOMPARE(w.pixel(506, 110), Black);
        QCOMPARE(w.pixel(508, 110), Black);
        QCOMPARE(w.pixel(70, 85), Gray);
        QCOMPARE(w.pixel(520, 125), Black);

        // Support 1 at x 179: ground lines at y 159 (x 166..192) and
        // y 163 (x 174..184), with a gap between them; the gray extension
        // line of its dimension crosses them.
        QCOMPARE(w.count(White, QRect(166, 159, 27, 1)), 26);
        QCOMPARE(w.count(White, QRect(174, 163, 11, 1)), 10);
        QCOMPARE(w.pixel(179, 159), Gray);
        QCOMPARE(w.pixel(160, 159), Black);
        QCOMPARE(w.pixel(170, 161), Black);
        // Its pin: the triangle's apex on the beam and its base at y 143.
        QCOMPARE(w.pixel(175, 143), White);
        // Dimension lines of the supports at y 168 (u1) and y 177 (u2).
        QCOMPARE(w.pixel(100, 168), Gray);
        QCOMPARE(w.pixel(300, 177), Gray);
        QCOMPARE(w.pixel(300, 168), Black);
        // Length dimension at y 215 and load position dimension at y 90.
        QCOMPARE(w.pixel(400, 215), Gray);
        QCOMPARE(w.pixel(250, 90), Gray);
        QCOMPARE(w.pixel(350, 90), Black);

        // The legend frame spans x 574..869 and y 3..137.
        QCOMPARE(w.pixel(574, 50), Silver);
        QCOMPARE(w.pixel(869, 50), Silver);
        QCOMPARE(w.pixel(573, 50), Black);
        QCOMPARE(w.pixel(870, 50), Black);
        QCOMPARE(w.pixel(700, 3), Silver);
        QCOMPARE(w.pixel(700, 137), Silver);
        QCOMPARE(w.pixel(700, 2), Black);
        QCOMPARE(w.pixel(700, 138), Black);
        // Its texts are silver and stay inside it.
        QVERIFY(w.count(Silver, QRect(576, 5, 292, 131)) > 500);
    }

    // Tension pulls outwards at both ends, compression pushes inwards, and
    // a force below 1 in magnitude draws no arrows.
    void axialForceArrows_data()
    {
        QTest::addColumn<QString>("T");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("outwards");
        QTest::newRow("100") << QStringLiteral("100") << true << true;
        QTest::newRow("-100") << QStringLiteral("-100") << true << false;
        QTest::newRow("0.5") << QStringLiteral("0.5") << false << false;
    }
    void axialForceArrows()
    {
        QFETCH(QString, T);
        QFETCH(bool, arrows);
        QFETCH(bool, outwards);
        WindowsFixture w;
        w.main.eT->setText(T);
        w.main.FormShow();
        QVERIFY(w.errors.isEmpty());

        // Strokes of a left-pointing head with its tip at (11, 125) and of
        // a right-pointing one with its tip at (54, 125); likewise at the
        // right end with the tips at PlotX1 + 59 and PlotX1 + 16.
        const int leftOut = w.count(White, QRect(18, 121, 3, 3));
        const int leftIn = w.count(White, QRect(45, 121, 3, 3));
        const int rightOut = w.count(White, QRect(557, 121, 3, 3));
        const int rightIn = w.count(White, QRect(530, 121, 3, 3));
        QCOMPARE(leftOut > 0, arrows && outwards);
        QCOMPARE(leftIn > 0, arrows && !outwards);
        QCOMPARE(rightOut > 0, arrows && outwards);
        QCOMPARE(rightIn > 0, arrows && !outwards);
        // The shafts and the "T" labels.
        QCOMPARE(w.pixel(30, 125) == White, arrows);
        QCOMPARE(w.pixel(540, 125) == White, arrows);
        QCOMPARE(w.count(White, QRect(30, 102, 10, 15)) > 0, arrows);
        QCOMPARE(w.count(White, QRect(537, 102, 10, 15)) > 0, arrows);
    }

    // A force is a white arrow down onto the beam; a moment a thin gray
    // marker with a white bar and two arms at x 288.
    void loadSymbols()
    {
        WindowsFixture w;
        QCOMPARE(w.pixel(288, 95), White);
        QCOMPARE(w.pixel(288, 150), Black);
        QCOMPARE(w.pixel(298, 150), Black);

        QTest::mouseClick(w.main.QM->item(1), Qt::LeftButton);
        QCOMPARE(w.main.QM->itemIndex(), 1);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.pixel(288, 95), Gray);
        QCOMPARE(w.pixel(288, 140), White);
        QCOMPARE(w.pixel(298, 150), White);
        QCOMPARE(w.pixel(278, 100), White);
        // The arrowheads at the ends of the arms.
        QCOMPARE(w.pixel(303, 150), White);
        QCOMPARE(w.pixel(273, 100), White);
    }

    // After a run at f = 100 every quantity's largest magnitude lies 100 px
    // from the axis, deflection positive downwards, the others positive
    // upwards, and no curve leaves that band.
    void curvesAreScaledToTheirMaxima_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("Variant A") << 0;
        QTest::newRow("Variant B+") << 1;
    }
    void curvesAreScaledToTheirMaxima()
    {
        QFETCH(int, variant);
        WindowsFixture w;
        w.main.Ew->setText(QStringLiteral("100"));
        w.main.VAB->setItemIndex(variant);
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(w.main.model().Variant, variant);
        QVERIFY(w.errors.isEmpty());

        const TResults& r = w.main.results();
        const CurveCase cases[] = {
            {&r.ResW, PlotColour::Yellow, true},
            {&r.ResV, PlotColour::Red, false},
            {&r.ResM, PlotColour::LightBlue, false},
            {&r.ResN, PlotColour::Lime, false},
        };
        const double dx = (507 - 70) / 160.0;
        for (const CurveCase& c : cases) {
            const int node = nodeOfLargestMagnitude(*c.values);
            const double value = (*c.values)[std::size_t(node)];
            const bool down = (value > 0) == c.positiveIsDown;
            const int x = 70 + int(std::lrint(node * dx));
            const int y = down ? 225 : 25;
            QVERIFY2(w.pixel(x, y) == c.colour, qPrintable(c.colour.name()));
            QCOMPARE(w.count(c.colour, QRect(60, 0, 460, 25)), 0);
            QCOMPARE(w.count(c.colour, QRect(60, 226, 460, 41)), 0);
            // Its maximum text, at x 620 in the rows from y 157 down.
            QVERIFY(w.count(c.colour, QRect(620, 157, 250, 60)) > 0);
        }
    }

    // A quantity that is zero everywhere lies flat on the axis; the others
    // keep their scale.
    void zeroQuantityLiesOnTheAxis()
    {
        QImage image(874, 267, QImage::Format_RGB32);
        image.fill(Black);
        TResults r;
        r.ResW.assign(161, 0.0);
        r.ResV.assign(161, 0.0);
        r.ResM.assign(161, 0.0);
        r.ResN.assign(161, 0.0);
        r.ResM[80] = -5e-7;
        {
            PlotCanvas canvas(image);
            PlotGeometry g;
            g.PlotX1 = 507;
            DrawResults(canvas, r, 160, g, NumberText(","));
        }
        // N is drawn last, flat over the whole beam.
        for (int x : {70, 200, 507})
            QCOMPARE(image.pixelColor(x, 125), PlotColour::Lime);
        QCOMPARE(image.pixelColor(70 + 218, 225), PlotColour::LightBlue);
    }
};

int runPlotTest(int argc, char** argv)
{
    PlotTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "plot_test.moc"
