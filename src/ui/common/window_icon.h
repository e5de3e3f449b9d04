// The calculator's icon, on every one of its windows: a beam on two
// springs under a wave, 32 x 32 pixels in a few flat colours.
#pragma once

#include <QIcon>

namespace kvir {

// Named apart from QWidget::windowIcon(), which a window's own code would
// otherwise call in its place.
QIcon calculatorIcon();

}  // namespace kvir
