/*
 * Chooses at compile time between the X11 keymap and no layout, which stepKeyOf accepts.
 */
#include "ui/calculator/keyboard_layout.h"

#ifdef KVIR_XKB_KEYMAP
#include "ui/calculator/xkb_keyboard_layout.h"
#endif

namespace kvir {

std::unique_ptr<KeyboardLayout> platformKeyboardLayout()
{
#ifdef KVIR_XKB_KEYMAP
    return x11KeyboardLayout();
#else
    return nullptr;
#endif
}

}  // namespace kvir
