// The keyboard commands of the main window.
//
// The plus key is the main keyboard's key that types = and +, the minus key
// the one that types - and _; the keys of the numeric keypad are no
// commands. "Exactly Ctrl" and "exactly Shift" mean that of Shift, Ctrl and
// Alt only the named one is held.
#pragma once

#include <Qt>

namespace kvir {

enum class KeyCommand {
    None,
    ShowTable,       // F4, any modifiers
    ShowParameters,  // F5, any modifiers
    ShowResponse,    // F6, any modifiers: the frequency response window
    ShowShape,       // F7, any modifiers: the vibration shape window
    SavePlot,        // Ctrl+S: the plot as a PNG file
    CopyPlot,        // Ctrl+C: the plot on the clipboard
    FrequencyUp,     // Ctrl and the plus key: f + 1
    FrequencyDown,   // Ctrl and the minus key: f - 1, not below 0
    ForceUp,         // Shift and the plus key: T + 100
    ForceDown,       // Shift and the minus key: T - 100
};

KeyCommand keyCommand(int key, Qt::KeyboardModifiers modifiers);

// True for the key that starts a run from the T and f fields: Enter, with
// any modifiers.
bool isEnterKey(int key);

}  // namespace kvir
