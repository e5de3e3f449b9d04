/*
 * Maps a key press to a command without carrying it out. The order of the tests matters: function
 * keys are matched before modifiers are looked at, keypad keys are then dropped, and only the rest
 * is compared with exact modifier combinations.
 */
#include "ui/key_commands.h"

namespace kvir {

KeyCommand keyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F4)
        return KeyCommand::ShowTable;
    if (key == Qt::Key_F5)
        return KeyCommand::ShowParameters;
    if (key == Qt::Key_F6)
        return KeyCommand::ShowResponse;
    if (key == Qt::Key_F7)
        return KeyCommand::ShowShape;
    // Must come before the plus and minus tests, because the keypad's keys report Key_Plus and
    // Key_Minus too.
    if (modifiers & Qt::KeypadModifier)
        return KeyCommand::None;

    // With Shift held the keys report their shifted characters.
    const bool plus = key == Qt::Key_Equal || key == Qt::Key_Plus;
    const bool minus = key == Qt::Key_Minus || key == Qt::Key_Underscore;
    // Ctrl+Shift with the plus key leaves both bits set, equals neither case below and gives None.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::ControlModifier) {
        if (key == Qt::Key_S)
            return KeyCommand::SavePlot;
        if (key == Qt::Key_C)
            return KeyCommand::CopyPlot;
        if (plus)
            return KeyCommand::FrequencyUp;
        if (minus)
            return KeyCommand::FrequencyDown;
    }
    if (held == Qt::ShiftModifier) {
        if (plus)
            return KeyCommand::ForceUp;
        if (minus)
            return KeyCommand::ForceDown;
    }
    return KeyCommand::None;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace kvir
