// What each function key of the main window opens, in one list: the
// tooltips of the hint labels name them all, so that keys beyond the two
// the labels show can be found.
#pragma once

#include <QString>

namespace kvir {

// One line per function key, "F4 - ...", in key order.
QString functionKeysToolTip();

}  // namespace kvir
