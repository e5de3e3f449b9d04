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

#include <QApplication>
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
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QList<QRect>>("others");
        QTest::addColumn<QRect>("expected");
        const QSize window(900, 400);
        const QSize least(500, 300);
        QTest::newRow("below") << QRect(100, 50, 876, 350) << window << least << QList<QRect>{}
                               << QRect(100, 400, 900, 400);
        QTest::newRow("below, slid into the screen")
            << QRect(500, 50, 876, 350) << window << least << QList<QRect>{} << QRect(380, 400, 900, 400);
        QTest::newRow("above") << QRect(100, 600, 876, 350) << window << least << QList<QRect>{}
                               << QRect(100, 200, 900, 400);
        QTest::newRow("right") << QRect(0, 300, 300, 350) << QSize(900, 700) << least << QList<QRect>{}
                               << QRect(300, 300, 900, 700);
        QTest::newRow("below taken: above") << QRect(100, 450, 876, 350) << window << least
                                            << QList<QRect>{QRect(100, 800, 900, 400)} << QRect(100, 50, 900, 400);
        QTest::newRow("smaller, to fit below")
            << QRect(100, 50, 876, 350) << QSize(900, 1000) << least << QList<QRect>{} << QRect(100, 400, 900, 800);
        // No room beside the owner (a shelf of other windows above it):
        // the window covers the owner's plot, not its controls, and as
        // little of the plot as it can.
        QTest::newRow("no room: over the plot, not the controls")
            << QRect(0, 600, 876, 350) << window << least << QList<QRect>{QRect(0, 0, 1280, 250)}
            << QRect(380, 256, 900, 400);
    }
    void windowsOpenBesideTheMainWindow()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QSize, least);
        QFETCH(QList<QRect>, others);
        const QRect controls(owner.left(), owner.bottom() - 54, owner.width(), 55);
        QTEST(placeWindow(size, least, owner, controls, others, QRect(0, 0, 1280, 1200)), "expected");
    }

    // Every window fits a screen of 1024 x 768 with its title bar and
    // borders, with the texts a run, a sweep and a map bring (each opens no
    // larger than its screen: windowsOpenBesideTheMainWindow).
    void everyWindowFitsA1024By768Screen()
    {
        WindowsFixture w;
        QTest::keyClick(w.main.bS, Qt::Key_Return);
        const Qt::Key keys[] = {Qt::Key_F1, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
        for (Qt::Key key : keys)
            QTest::keyClick(w.main.bS, key);
        QTRY_VERIFY_WITH_TIMEOUT(!w.main.response()->busy() && !w.main.axialForce()->busy(), 30000);
        // Room left by a title bar of 30 and borders of 8 pixels.
        const QSize room(1024 - 16, 768 - 38);
        QStringList tooLarge;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
            if (least.width() > room.width() || least.height() > room.height())
                tooLarge << QStringLiteral("%1 needs at least %2 x %3")
                                .arg(window->windowTitle())
                                .arg(least.width())
                                .arg(least.height());
        }
        QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge.join(QStringLiteral("; "))));
        QVERIFY(w.errors.isEmpty());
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
            const QRect controls(w.main.mapToGlobal(QPoint(0, w.main.Pa->geometry().bottom() + 1)),
                                 QSize(w.main.width(), w.main.height() - w.main.Pa->geometry().bottom() - 1));
            QVERIFY(!window->frameGeometry().intersects(controls));
            QVERIFY(screen.contains(window->frameGeometry()));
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
