// Key symbols from an XKB keymap, the keymap of X11 and of Qt's xcb
// platform: the native scan code of a key event is its XKB keycode.
#pragma once

#include "ui/calculator/keyboard_layout.h"

struct xkb_keymap;
struct xkb_state;

namespace kvir {

class XkbKeyboardLayout : public KeyboardLayout {
public:
    // Takes over a keymap and a state of it; the state tells which layout
    // group is active.
    XkbKeyboardLayout(xkb_keymap* keymap, xkb_state* state);
    ~XkbKeyboardLayout() override;
    XkbKeyboardLayout(const XkbKeyboardLayout&) = delete;
    XkbKeyboardLayout& operator=(const XkbKeyboardLayout&) = delete;

    KeySymbols symbols(quint32 nativeScanCode) const override;

protected:
    // Puts a new keymap and state in place of the old ones.
    void replace(xkb_keymap* keymap, xkb_state* state);
    xkb_state* state() const { return m_state; }

private:
    QString symbolAt(quint32 keycode, quint32 group, quint32 level) const;

    xkb_keymap* m_keymap;
    xkb_state* m_state;
};

// The keymap of the X server the application is connected to, kept
// current as the server reports a new keymap or a change of the active
// group; nullptr when the application does not run on X11.
std::unique_ptr<KeyboardLayout> x11KeyboardLayout();

}  // namespace kvir
