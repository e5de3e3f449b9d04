// What the main window shows a user beside the plot: the icon on every
// window, the load choice's face, and the tooltips that name the function
// keys.
#include "ui/axial_force/axial_force_window.h"
#include "ui/calculator/key_commands.h"
#include "ui/calculator/window_placement.h"
#include "ui/common/fonts.h"
#include "ui/common/radio_group.h"
#include "ui/response/response_window.h"
#include "ui/shape/shape_window.h"
#include "ui_tests.h"
#include "windows_fixture.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyleOptionButton>

namespace kvir {

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The main window, the table, the parameter window, the response and
    // the shape window all carry the calculator's icon of 32 x 32 pixels in
    // at most 16 colours.
    void everyWindowHasTheIcon()
    {
        WindowsFixture w;
        const QWidget* windows[] = {&w.main, &w.table, &w.parameters, w.main.response(), w.main.shape()};
        for (const QWidget* window : windows) {
            const QIcon icon = window->windowIcon();
            QVERIFY2(!icon.isNull(), qPrintable(window->windowTitle()));
            QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        }
        const QImage image = w.main.windowIcon().pixmap(QSize(32, 32)).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() >= 3 && colours.size() <= 16);
    }

    // "Courier" is not installed here: the items take the face that
    // "Courier New" resolves to, as the plot does, and its text is drawn in
    // the pure text colour on the face colour, without antialiased shades.
    void loadChoiceInTheFaceOfCourierNew()
    {
        WindowsFixture w;
        const QString courierNew = QFontInfo(tableFont()).family();
        for (int i = 0; i < 2; ++i) {
            auto* item = static_cast<QRadioButton*>(w.main.QM->item(i));
            QCOMPARE(QFontInfo(item->font()).family(), courierNew);
            QCOMPARE(QFontInfo(item->font()).pixelSize(), 11);

            QStyleOptionButton option;
            option.initFrom(item);
            option.text = item->text();
            const QRect text = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            const QImage image = item->grab(text).toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() == 2, qPrintable(QString::number(colours.size())));
        }
    }

    // Both hint labels name, in their tooltips, every function key that is
    // a command of the main window, and the windows on F7 and F8.
    void hintTooltipsNameEveryFunctionKey()
    {
        WindowsFixture w;
        QStringList named;
        for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key) {
            const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            const QString name = QStringLiteral("F%1 - ").arg(key - Qt::Key_F1 + 1);
            if (keyCommand(event, nullptr) != KeyCommand::None)
                named << name;
        }
        QVERIFY(named.contains(QStringLiteral("F6 - ")));
        named << QStringLiteral("F7 - ") << QStringLiteral("F8 - ");
        for (const QLabel* hint : {w.main.L1, w.main.L9})
            for (const QString& name : named)
                QVERIFY2(hint->toolTip().contains(name), qPrintable(name));
        // The labels themselves keep their texts.
        QCOMPARE(w.main.L1->text(), QString::fromUtf8("F4 - Числовой вывод результатов"));
        QCOMPARE(w.main.L9->text(), QString::fromUtf8("F5 - Изменение параметров"));
    }

    // The windows the main window opens appear beside it: below it, else
    // above, right or left, within the screen, and where none fits, below
    // it moved into the screen; never in the corner by default.
    void windowsOpenBesideTheMainWindow_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        const QSize window(900, 400);
        QTest::newRow("below") << QRect(100, 50, 876, 350) << window << QPoint(100, 400);
        QTest::newRow("below, slid into the screen") << QRect(500, 50, 876, 350) << window << QPoint(380, 400);
        QTest::newRow("above") << QRect(100, 600, 876, 350) << window << QPoint(100, 200);
        QTest::newRow("right") << QRect(0, 300, 300, 350) << QSize(900, 700) << QPoint(300, 300);
        QTest::newRow("none fits") << QRect(200, 300, 876, 350) << QSize(1100, 800) << QPoint(180, 400);
    }
    void windowsOpenBesideTheMainWindow()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        QCOMPARE(placeBeside(size, owner, QRect(0, 0, 1280, 1200)), expected);
    }

    void f6F7F8OpenBesideTheMainWindow()
    {
        WindowsFixture w;
        const QRect screen = w.main.screen()->availableGeometry();
        const struct {
            Qt::Key key;
            QWidget* window;
        } opened[] = {{Qt::Key_F6, w.main.response()}, {Qt::Key_F7, w.main.shape()}, {Qt::Key_F8, w.main.axialForce()}};
        for (const auto& [key, window] : opened) {
            w.main.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.main));
            QTest::keyClick(w.main.bS, key);
            QVERIFY(window->isVisible());
            QCOMPARE(window->pos(), placeBeside(window->frameGeometry().size(), w.main.frameGeometry(), screen));
            QVERIFY(window->pos() != QPoint(0, 0));
        }
    }
};

int runMainWindowTest(int argc, char** argv)
{
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "main_window_test.moc"
