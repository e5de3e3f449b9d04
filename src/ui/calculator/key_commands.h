// The keyboard commands of the calculator's windows.
//
// The plus key is the key of the main block that carries "+" on its first
// or second level (=/+ on a US keyboard, +/* on a German one), the minus
// key the one that carries "-"; the keys of the numeric keypad are no
// commands. "Exactly Ctrl" and "exactly Shift" mean that of Shift, Ctrl and
// Alt only the named one is held.
#pragma once

#include <Qt>

class QKeyEvent;

namespace kvir {

class KeyboardLayout;

enum class KeyCommand {
    None,
    ShowTable,       // F4, any modifiers
    ShowParameters,  // F5, any modifiers
    ShowResponse,    // F6, any modifiers: the frequency response window
    ShowShape,       // F7, any modifiers: the vibration shape window
    ShowAxialForce,  // F8, any modifiers: the natural frequencies against T
    ShowBeam,        // F9, any modifiers: every parameter of the beam
    ShowHelp,        // F1, any modifiers: the keys, the windows and the units
    ExportPlot,      // Ctrl+E: the plot as a PNG file
    CopyPlot,        // Ctrl+C: the plot on the clipboard
    FrequencyUp,     // Ctrl (or Ctrl+Shift) and the plus key: f + 1
    FrequencyDown,   // Ctrl (or Ctrl+Shift) and the minus key: f - 1, not below 0
    ForceUp,         // Shift and the plus key: T + 100
    ForceDown,       // Shift and the minus key: T - 100
    Undo,            // Ctrl+Z: the parameters before the last change, rerun
    Redo,            // Ctrl+Shift+Z or Ctrl+Y: the change undone last, rerun
    CloseWindow,     // Escape or Ctrl+W: closes the window beside the main one
    OpenFile,        // Ctrl+O: open a beam file
    SaveFile,        // Ctrl+S: save the beam to its file (asks for one the first time)
    SaveFileAs,      // Ctrl+Shift+S: save the beam to a file asked for
};

// True for the step keys, which act only after a completed run.
bool isStepCommand(KeyCommand command);

// Which key of the main block a key event comes from, as far as the step
// keys care.
enum class StepKey { Other, Plus, Minus };

// The step key of an event: its native scan code looked up in layout where
// there is one (X11), the native virtual key on Windows, and otherwise the
// character the key typed.
StepKey stepKeyOf(const QKeyEvent& event, const KeyboardLayout* layout);

KeyCommand keyCommand(const QKeyEvent& event, const KeyboardLayout* layout);

// True for the key that starts a run from the T and f fields and from the
// Start button: Enter, with any modifiers.
bool isEnterKey(int key);

}  // namespace kvir
