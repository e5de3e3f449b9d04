// Where the windows that the main window opens (F6, F7, F8) first appear:
// beside the main window, where they cover none of it if the screen has
// room, and never outside the screen's working area. A window manager
// would otherwise be needed to keep them from all opening in the corner.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace kvir {

// The top-left corner, frame included, of a window of frame size `size`
// placed beside `owner` (frame geometry) within `screen` (the working
// area): below the owner, else above, right, left; where none fits, the
// place below moved into the screen.
QPoint placeBeside(const QSize& size, const QRect& owner, const QRect& screen);

// Shows window, placed beside owner the first time it is shown, brings
// it to the front and makes it active.
void showBeside(QWidget& window, const QWidget& owner);

}  // namespace kvir
