#include "ui/calculator/key_commands.h"

#include "ui/calculator/keyboard_layout.h"

#include <QKeyEvent>

namespace kvir {

namespace {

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
    switch (event.key()) {
    case Qt::Key_F4:
        return KeyCommand::ShowTable;
    case Qt::Key_F5:
        return KeyCommand::ShowParameters;
    case Qt::Key_F6:
        return KeyCommand::ShowResponse;
    case Qt::Key_F7:
        return KeyCommand::ShowShape;
    case Qt::Key_F8:
        return KeyCommand::ShowAxialForce;
    case Qt::Key_F9:
        return KeyCommand::ShowBeam;
    case Qt::Key_F1:
        return KeyCommand::ShowHelp;
    default:
        break;
    }
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::NoModifier && event.key() == Qt::Key_Escape)
        return KeyCommand::CloseWindow;
    if (held == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_E:
            return KeyCommand::ExportPlot;
        case Qt::Key_C:
            return KeyCommand::CopyPlot;
        case Qt::Key_Z:
            return KeyCommand::Undo;
        case Qt::Key_Y:
            return KeyCommand::Redo;
        case Qt::Key_W:
            return KeyCommand::CloseWindow;
        case Qt::Key_O:
            return KeyCommand::OpenFile;
        case Qt::Key_S:
            return KeyCommand::SaveFile;
        default:
            break;
        }
    }
    if (held == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_Z)
        return KeyCommand::Redo;
    if (held == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_S)
        return KeyCommand::SaveFileAs;
    const StepKey step = stepKeyOf(event, layout);
    if (step == StepKey::Other)
        return KeyCommand::None;
    if (held == Qt::ControlModifier)
        return step == StepKey::Plus ? KeyCommand::FrequencyUp : KeyCommand::FrequencyDown;
    if (held == Qt::ShiftModifier)
        return step == StepKey::Plus ? KeyCommand::ForceUp : KeyCommand::ForceDown;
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
