// The main window on a real X server: the key presses come from the
// server (through its XTEST extension), as from a keyboard, and are looked
// up in the server's own keymap; the window manager reads the icon from
// the window's _NET_WM_ICON property.
#include "ui/beam/beam_window.h"
#include "ui/calculator/keyboard_layout.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <memory>

namespace kvir {

namespace {

// Keycodes of the server's keymap (evdev rules, US layout).
constexpr std::uint8_t AE11 = 20;  // - _
constexpr std::uint8_t AE12 = 21;  // = +
constexpr std::uint8_t LeftCtrl = 37;
constexpr std::uint8_t LeftShift = 50;
constexpr std::uint8_t KeypadPlus = 86;
constexpr std::uint8_t AB01 = 52;  // z
constexpr std::uint8_t Escape = 9;
constexpr std::uint8_t F9 = 75;

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Presses and releases a key while a modifier key is held down.
void pressWith(std::uint8_t modifier, std::uint8_t key)
{
    xcb_connection_t* c = connection();
    xcb_test_fake_input(c, XCB_KEY_PRESS, modifier, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, modifier, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
}

// Presses and releases a key alone.
void press(std::uint8_t key)
{
    xcb_connection_t* c = connection();
    xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
}

}  // namespace

class X11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // What the windows remember stays out of the user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }

    // The server's keymap as the step keys read it.
    void serverKeymap()
    {
        const std::unique_ptr<KeyboardLayout> layout = platformKeyboardLayout();
        QVERIFY(layout != nullptr);
        QCOMPARE(layout->symbols(AE12).level1, QStringLiteral("="));
        QCOMPARE(layout->symbols(AE12).level2, QStringLiteral("+"));
        QCOMPARE(layout->symbols(AE11).level1, QStringLiteral("-"));
        QVERIFY(layout->symbols(KeypadPlus).level1.isEmpty());
    }

    // Keys pressed on the server: Shift and Ctrl with the plus and minus
    // keys step T and f and run; Ctrl with the keypad's + does nothing.
    void stepKeysFromTheServer()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w.main.bS);

        pressWith(LeftShift, AE12);
        QTRY_COMPARE(w.main.eT->text(), QStringLiteral("100"));
        pressWith(LeftCtrl, AE12);
        QTRY_COMPARE(w.main.Ew->text(), QStringLiteral("1"));
        QCOMPARE(w.main.model().f, 1.0);
        pressWith(LeftCtrl, KeypadPlus);
        pressWith(LeftShift, AE11);
        QTRY_COMPARE(w.main.eT->text(), QStringLiteral("0"));
        QCOMPARE(w.main.Ew->text(), QStringLiteral("1"));
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.model().Ready, 1);
    }

    // The calculator's keys from the server in a window beside the main
    // one: F9 opens the beam window, the step key and Ctrl+Z act there as
    // in the main window, and Escape closes it.
    void calculatorKeysInTheBeamWindow()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        press(F9);
        QTRY_VERIFY(w.main.beam()->isVisible());
        w.main.beam()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main.beam()));
        pressWith(LeftCtrl, AE12);
        QTRY_COMPARE(w.main.Ew->text(), QStringLiteral("1"));
        QCOMPARE(w.main.model().f, 1.0);
        pressWith(LeftCtrl, AB01);
        QTRY_COMPARE(w.main.Ew->text(), QStringLiteral("0"));
        QCOMPARE(w.main.model().f, 0.0);
        press(Escape);
        QTRY_VERIFY(!w.main.beam()->isVisible());
        QVERIFY(w.errors.isEmpty());
    }

    // The window manager finds a 32 x 32 icon on the main window.
    void iconPropertyOfTheMainWindow()
    {
        WindowsFixture w;
        xcb_connection_t* c = connection();
        const char name[] = "_NET_WM_ICON";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
        QVERIFY(atom != nullptr && atom->atom != XCB_NONE);
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(w.main.winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 16),
            nullptr);
        free(atom);
        QVERIFY(property != nullptr);
        const int length = xcb_get_property_value_length(property) / 4;
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(property));
        // Width, height and the pixels of each size the icon comes in.
        const bool has32 = length >= 2 + 32 * 32 && data[0] == 32 && data[1] == 32;
        free(property);
        QVERIFY2(has32, qPrintable(QString::number(length)));
    }

private:
    QTemporaryDir m_settings;
};

}  // namespace kvir

QTEST_MAIN(kvir::X11Test)
#include "x11_test.moc"
