// The main window's icon: a beam on two springs under a wave, 32 x 32
// pixels in a few flat colours.
#pragma once

#include <QIcon>

namespace kvir {

QIcon windowIcon();

}  // namespace kvir
