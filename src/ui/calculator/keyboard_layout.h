// The keyboard layout as the step keys need it: which symbols a physical
// key carries. The plus and minus keys are found by what they carry, not by
// what they type with the modifiers held, so they stay the same keys on
// every layout (Shift with the "+" key types "*" on a German keyboard).
#pragma once

#include <QString>

#include <memory>

namespace kvir {

// The symbols on the first level (the key alone) and on the second level
// (usually with Shift) of one key; empty where the key has none.
struct KeySymbols {
    QString level1;
    QString level2;
};

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The symbols of the key with this native scan code in the active
    // layout group. Keys of the numeric keypad and unknown codes give
    // empty symbols.
    virtual KeySymbols symbols(quint32 nativeScanCode) const = 0;
};

// The layout of the keyboard the application reads: the X server's keymap
// on X11; nullptr on platforms whose key events name the key otherwise.
std::unique_ptr<KeyboardLayout> platformKeyboardLayout();

}  // namespace kvir
