// The step keys on a US and a German keyboard. The layouts are real XKB
// keymaps, compiled as an X server compiles them; the key events carry
// what Qt's xcb platform makes of a key press on such a keyboard: the
// native scan code (the XKB keycode), the keysym as native virtual key, the
// X modifier state and the typed text.
#include "ui/calculator/key_commands.h"
#include "ui/calculator/xkb_keyboard_layout.h"
#include "ui_tests.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QKeyEvent>

#include <xkbcommon/xkbcommon.h>

Q_DECLARE_METATYPE(kvir::KeyCommand)

namespace kvir {

namespace {

// Keycodes of a PC keyboard under the evdev rules.
constexpr quint32 AE10 = 19;  // 0 =  on a German keyboard
constexpr quint32 AE11 = 20;  // - _  on US, ß ? on German
constexpr quint32 AE12 = 21;  // = +  on US
constexpr quint32 AD12 = 35;  // + *  on German
constexpr quint32 AB10 = 61;  // - _  on German
constexpr quint32 KPSU = 82;  // keypad -
constexpr quint32 KPAD = 86;  // keypad +

// X modifier state bits.
constexpr quint32 ShiftMask = 1;
constexpr quint32 ControlMask = 4;

std::unique_ptr<KeyboardLayout> xkbLayout(const QString& name)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const QByteArray layout = name.toLatin1();
    const xkb_rule_names names{"evdev", "pc105", layout.constData(), "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    if (keymap == nullptr)
        return nullptr;
    return std::make_unique<XkbKeyboardLayout>(keymap, xkb_state_new(keymap));
}

// One key press as the xcb platform reports it.
struct KeyPress {
    quint32 scanCode;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 keysym;
    const char* text;

    QKeyEvent event() const
    {
        quint32 state = 0;
        if (modifiers & Qt::ShiftModifier)
            state |= ShiftMask;
        if (modifiers & Qt::ControlModifier)
            state |= ControlMask;
        return QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, keysym, state, QString::fromUtf8(text));
    }
};

}  // namespace

}  // namespace kvir

Q_DECLARE_METATYPE(kvir::KeyPress)

namespace kvir {

class KeyLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // The keymaps carry what the keyboards show on their keys; the
    // keypad's keys carry nothing for the step keys.
    void symbolsOfTheKeys_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<QString>("level1");
        QTest::addColumn<QString>("level2");
        QTest::newRow("US =/+") << "us" << AE12 << "="
                                << "+";
        QTest::newRow("US -/_") << "us" << AE11 << "-"
                                << "_";
        QTest::newRow("US keypad +") << "us" << KPAD << ""
                                     << "";
        QTest::newRow("German +/*") << "de" << AD12 << "+"
                                    << "*";
        QTest::newRow("German -/_") << "de" << AB10 << "-"
                                    << "_";
        QTest::newRow("German 0/=") << "de" << AE10 << "0"
                                    << "=";
        QTest::newRow("German keypad -") << "de" << KPSU << ""
                                         << "";
        QTest::newRow("no such key") << "de" << quint32(3) << ""
                                     << "";
    }
    void symbolsOfTheKeys()
    {
        QFETCH(QString, layout);
        QFETCH(quint32, scanCode);
        const std::unique_ptr<KeyboardLayout> keyboard = xkbLayout(layout);
        QVERIFY(keyboard != nullptr);
        const KeySymbols symbols = keyboard->symbols(scanCode);
        QTEST(symbols.level1, "level1");
        QTEST(symbols.level2, "level2");
    }

    // The commands follow the physical key: on a German keyboard Shift
    // with the "+" key types "*" and raises T, and Shift with the 0 key
    // types "=" and is no command.
    void commandsOnEachLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<KeyPress>("press");
        QTest::addColumn<KeyCommand>("command");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        QTest::newRow("US Ctrl =") << "us" << KeyPress{AE12, Qt::Key_Equal, ctrl, '=', "="} << KeyCommand::FrequencyUp;
        QTest::newRow("US Shift +") << "us" << KeyPress{AE12, Qt::Key_Plus, shift, '+', "+"} << KeyCommand::ForceUp;
        QTest::newRow("US Ctrl -") << "us" << KeyPress{AE11, Qt::Key_Minus, ctrl, '-', "-"}
                                   << KeyCommand::FrequencyDown;
        QTest::newRow("US Shift _") << "us" << KeyPress{AE11, Qt::Key_Underscore, shift, '_', "_"}
                                    << KeyCommand::ForceDown;
        QTest::newRow("US Shift keypad +")
            << "us" << KeyPress{KPAD, Qt::Key_Plus, shift | keypad, 0xffab, "+"} << KeyCommand::None;
        QTest::newRow("US Ctrl+Shift +") << "us" << KeyPress{AE12, Qt::Key_Plus, ctrl | shift, '+', "+"}
                                         << KeyCommand::FrequencyUp;
        QTest::newRow("German Shift *") << "de" << KeyPress{AD12, Qt::Key_Asterisk, shift, '*', "*"}
                                        << KeyCommand::ForceUp;
        QTest::newRow("German Ctrl +") << "de" << KeyPress{AD12, Qt::Key_Plus, ctrl, '+', "+"}
                                       << KeyCommand::FrequencyUp;
        QTest::newRow("German Shift _") << "de" << KeyPress{AB10, Qt::Key_Underscore, shift, '_', "_"}
                                        << KeyCommand::ForceDown;
        QTest::newRow("German Ctrl -") << "de" << KeyPress{AB10, Qt::Key_Minus, ctrl, '-', "-"}
                                       << KeyCommand::FrequencyDown;
        QTest::newRow("German Shift = (the 0 key)")
            << "de" << KeyPress{AE10, Qt::Key_Equal, shift, '=', "="} << KeyCommand::None;
        QTest::newRow("German Shift ? (the ß key)")
            << "de" << KeyPress{AE11, Qt::Key_Question, shift, '?', "?"} << KeyCommand::None;
        QTest::newRow("German Ctrl keypad -")
            << "de" << KeyPress{KPSU, Qt::Key_Minus, ctrl | keypad, 0xffad, "-"} << KeyCommand::None;
    }
    void commandsOnEachLayout()
    {
        QFETCH(QString, layout);
        QFETCH(KeyPress, press);
        const std::unique_ptr<KeyboardLayout> keyboard = xkbLayout(layout);
        QVERIFY(keyboard != nullptr);
        QTEST(keyCommand(press.event(), keyboard.get()), "command");
    }

    // With the events of a German keyboard, Shift with the "+" key raises
    // T by 100 and reruns; Shift with the 0 key ("=") changes nothing.
    void germanShiftPlusRaisesTAndReruns()
    {
        WindowsFixture w;
        w.main.setKeyboardLayout(xkbLayout("de"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        const std::vector<double> before = w.main.results().ResW;

        QKeyEvent equal = KeyPress{AE10, Qt::Key_Equal, Qt::ShiftModifier, '=', "="}.event();
        QApplication::sendEvent(w.main.bS, &equal);
        QCOMPARE(w.main.eT->text(), QStringLiteral("0"));

        QKeyEvent plus = KeyPress{AD12, Qt::Key_Asterisk, Qt::ShiftModifier, '*', "*"}.event();
        QApplication::sendEvent(w.main.bS, &plus);
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.main.eT->text(), QStringLiteral("100"));
        QCOMPARE(w.main.model().Ready, 1);
        // A tensile force stiffens the beam: the run took T = 100.
        QVERIFY(w.main.results().ResW != before);

        QKeyEvent minus = KeyPress{AB10, Qt::Key_Underscore, Qt::ShiftModifier, '_', "_"}.event();
        QApplication::sendEvent(w.main.bS, &minus);
        QCOMPARE(w.main.eT->text(), QStringLiteral("0"));
        QVERIFY(w.main.results().ResW == before);
    }
};

int runKeyLayoutTest(int argc, char** argv)
{
    KeyLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "key_layout_test.moc"
