#include "ui/calculator/xkb_keyboard_layout.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace kvir {

XkbKeyboardLayout::XkbKeyboardLayout(xkb_keymap* keymap, xkb_state* state) : m_keymap(keymap), m_state(state) {}

XkbKeyboardLayout::~XkbKeyboardLayout()
{
    replace(nullptr, nullptr);
}

void XkbKeyboardLayout::replace(xkb_keymap* keymap, xkb_state* state)
{
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
}

KeySymbols XkbKeyboardLayout::symbols(quint32 nativeScanCode) const
{
    if (m_keymap == nullptr || nativeScanCode < xkb_keymap_min_keycode(m_keymap)
        || nativeScanCode > xkb_keymap_max_keycode(m_keymap))
        return {};
    // The group the key is read in now: with several layouts loaded, the
    // one the user has switched to.
    const xkb_layout_index_t group = xkb_state_key_get_layout(m_state, nativeScanCode);
    if (group == XKB_LAYOUT_INVALID)
        return {};
    return {symbolAt(nativeScanCode, group, 0), symbolAt(nativeScanCode, group, 1)};
}

QString XkbKeyboardLayout::symbolAt(quint32 keycode, quint32 group, quint32 level) const
{
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(m_keymap, keycode, group, level, &syms) != 1)
        return {};
    // The keypad's + and - are no step keys.
    if (syms[0] >= XKB_KEY_KP_Space && syms[0] <= XKB_KEY_KP_Equal)
        return {};
    char text[8];
    const int size = xkb_keysym_to_utf8(syms[0], text, sizeof text);
    return size > 1 ? QString::fromUtf8(text, size - 1) : QString();
}

namespace {

// The XKB notifications as the X protocol lays them out (the XKB header of
// xcb cannot be read by a C++ compiler): every one starts with the fields
// up to deviceID; the state fields belong to a state notification.
struct XkbNotification {
    std::uint8_t response_type;
    std::uint8_t xkbType;
    std::uint16_t sequence;
    std::uint32_t time;
    std::uint8_t deviceID;
    std::uint8_t mods;
    std::uint8_t baseMods;
    std::uint8_t latchedMods;
    std::uint8_t lockedMods;
    std::uint8_t group;
    std::int16_t baseGroup;
    std::int16_t latchedGroup;
    std::uint8_t lockedGroup;
};

enum XkbNotificationType : std::uint8_t {
    NewKeyboardNotify = 0,
    MapNotify = 1,
    StateNotify = 2,
};

bool loadKeymap(xkb_context* context, xcb_connection_t* connection, std::int32_t device, xkb_keymap*& keymap,
                xkb_state*& state)
{
    keymap = xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    state = keymap == nullptr ? nullptr : xkb_x11_state_new_from_device(keymap, connection, device);
    if (state != nullptr)
        return true;
    xkb_keymap_unref(keymap);
    keymap = nullptr;
    return false;
}

// The X server's keymap of the core keyboard. Qt's xcb platform asks the
// server for the XKB notifications of a new keymap and of state changes
// on the connection both share; this layout reads them as they pass.
class X11KeyboardLayout : public XkbKeyboardLayout, public QAbstractNativeEventFilter {
public:
    // Takes over the context and a keymap and state loaded from the device.
    X11KeyboardLayout(xcb_connection_t* connection, xkb_context* context, std::int32_t device, std::uint8_t eventBase,
                      xkb_keymap* keymap, xkb_state* state)
        : XkbKeyboardLayout(keymap, state), m_connection(connection), m_context(context), m_device(device),
          m_eventBase(eventBase)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11KeyboardLayout() override
    {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
        replace(nullptr, nullptr);
        xkb_context_unref(m_context);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const XkbNotification*>(message);
        if ((event->response_type & 0x7f) != m_eventBase || event->deviceID != m_device)
            return false;
        switch (event->xkbType) {
        case NewKeyboardNotify:
        case MapNotify:
            reload();
            break;
        case StateNotify:
            xkb_state_update_mask(state(), event->baseMods, event->latchedMods, event->lockedMods,
                                  xkb_layout_index_t(event->baseGroup), xkb_layout_index_t(event->latchedGroup),
                                  event->lockedGroup);
            break;
        default:
            break;
        }
        // Qt's own keyboard handling reads the same events.
        return false;
    }

private:
    void reload()
    {
        // A keymap that cannot be read leaves the one known before.
        xkb_keymap* keymap = nullptr;
        xkb_state* state = nullptr;
        if (loadKeymap(m_context, m_connection, m_device, keymap, state))
            replace(keymap, state);
    }

    xcb_connection_t* m_connection;
    xkb_context* m_context;
    std::int32_t m_device;
    std::uint8_t m_eventBase;
};

}  // namespace

std::unique_ptr<KeyboardLayout> x11KeyboardLayout()
{
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return nullptr;
    xcb_connection_t* connection = x11->connection();
    std::uint8_t eventBase = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase, nullptr))
        return nullptr;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    if (device < 0 || context == nullptr || !loadKeymap(context, connection, device, keymap, state)) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::make_unique<X11KeyboardLayout>(connection, context, device, eventBase, keymap, state);
}

}  // namespace kvir
