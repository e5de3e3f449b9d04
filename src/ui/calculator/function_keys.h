// What each function key of the calculator opens, in one list: the
// tooltips of the hint labels name them all, so that keys beyond the two
// the labels show can be found.
#pragma once

#include <QString>

namespace kvir {

// One line per function key, "F1 - ...", in key order, and a last line
// with the file, export and undo keys.
QString functionKeysToolTip();

}  // namespace kvir
