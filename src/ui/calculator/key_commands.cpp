// The keyboard commands of the calculator's windows, found in two tables:
// the keys named by what they type, and the step keys found by what the
// key carries.
#include "ui/calculator/key_commands.h"

#include "ui/calculator/keyboard_layout.h"

#include <QKeyEvent>

namespace kvir {

namespace {

// The keys named by what they type, the function keys with any
// modifiers; a new key is a new row.
struct KeyBinding {
    int key;
    Qt::KeyboardModifiers held;  // exactly these of Shift, Ctrl and Alt
    bool anyModifiers;           // or any of them
    KeyCommand command;
};

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const KeyBinding KeyBindings[] = {
    {Qt::Key_F1, {}, true, KeyCommand::ShowHelp},
    {Qt::Key_F4, {}, true, KeyCommand::ShowTable},
    {Qt::Key_F5, {}, true, KeyCommand::ShowParameters},
    {Qt::Key_F6, {}, true, KeyCommand::ShowResponse},
    {Qt::Key_F7, {}, true, KeyCommand::ShowShape},
    {Qt::Key_F8, {}, true, KeyCommand::ShowAxialForce},
    {Qt::Key_F9, {}, true, KeyCommand::ShowBeam},
    {Qt::Key_Escape, {}, false, KeyCommand::CloseWindow},
    {Qt::Key_W, Ctrl, false, KeyCommand::CloseWindow},
    {Qt::Key_E, Ctrl, false, KeyCommand::ExportPlot},
    {Qt::Key_C, Ctrl, false, KeyCommand::CopyPlot},
    {Qt::Key_Z, Ctrl, false, KeyCommand::Undo},
    {Qt::Key_Y, Ctrl, false, KeyCommand::Redo},
    {Qt::Key_Z, CtrlShift, false, KeyCommand::Redo},
    {Qt::Key_O, Ctrl, false, KeyCommand::OpenFile},
    {Qt::Key_S, Ctrl, false, KeyCommand::SaveFile},
    {Qt::Key_S, CtrlShift, false, KeyCommand::SaveFileAs},
};

// The step keys, found by what the key carries (stepKeyOf).
struct StepBinding {
    StepKey key;
    Qt::KeyboardModifiers held;  // exactly these of Shift, Ctrl and Alt
    KeyCommand command;
};

const StepBinding StepBindings[] = {
    {StepKey::Plus, Ctrl, KeyCommand::FrequencyUp},
    {StepKey::Minus, Ctrl, KeyCommand::FrequencyDown},
    // How a US keyboard types Ctrl and "+": Shift is needed for the "+".
    {StepKey::Plus, CtrlShift, KeyCommand::FrequencyUp},
    {StepKey::Minus, CtrlShift, KeyCommand::FrequencyDown},
    {StepKey::Plus, Qt::ShiftModifier, KeyCommand::ForceUp},
    {StepKey::Minus, Qt::ShiftModifier, KeyCommand::ForceDown},
};

StepKey stepKeyBySymbols(const KeySymbols& symbols)
{
    if (symbols.level1 == u"+" || symbols.level2 == u"+")
        return StepKey::Plus;
    if (symbols.level1 == u"-" || symbols.level2 == u"-")
        return StepKey::Minus;
    return StepKey::Other;
}

#ifdef Q_OS_WIN
// VK_OEM_PLUS and VK_OEM_MINUS name the "+" and "-" keys on every layout.
StepKey stepKeyByVirtualKey(quint32 virtualKey)
{
    if (virtualKey == 0xBB)
        return StepKey::Plus;
    if (virtualKey == 0xBD)
        return StepKey::Minus;
    return StepKey::Other;
}
#endif

// Without the layout: the key that typed = or + (with Shift held, the
// shifted character), and - or _.
StepKey stepKeyByCharacter(int key)
{
    if (key == Qt::Key_Equal || key == Qt::Key_Plus)
        return StepKey::Plus;
    if (key == Qt::Key_Minus || key == Qt::Key_Underscore)
        return StepKey::Minus;
    return StepKey::Other;
}

}  // namespace

StepKey stepKeyOf(const QKeyEvent& event, const KeyboardLayout* layout)
{
    if (event.modifiers() & Qt::KeypadModifier)
        return StepKey::Other;
    if (layout != nullptr && event.nativeScanCode() != 0)
        return stepKeyBySymbols(layout->symbols(event.nativeScanCode()));
#ifdef Q_OS_WIN
    if (event.nativeVirtualKey() != 0)
        return stepKeyByVirtualKey(event.nativeVirtualKey());
#endif
    return stepKeyByCharacter(event.key());
}

KeyCommand keyCommand(const QKeyEvent& event, const KeyboardLayout* layout)
{
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (const KeyBinding& binding : KeyBindings)
        if (event.key() == binding.key && (binding.anyModifiers || held == binding.held))
            return binding.command;
    const StepKey step = stepKeyOf(event, layout);
    if (step == StepKey::Other)
        return KeyCommand::None;
    for (const StepBinding& binding : StepBindings)
        if (step == binding.key && held == binding.held)
            return binding.command;
    return KeyCommand::None;
}

bool isStepCommand(KeyCommand command)
{
    return command == KeyCommand::FrequencyUp || command == KeyCommand::FrequencyDown || command == KeyCommand::ForceUp
           || command == KeyCommand::ForceDown;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace kvir
