// Where the windows that the main window opens (F1, F6, F7, F8, F9) first
// appear: beside the main window where the screen has room, clear of the
// main window's controls (T, f, Start) and of the calculator's other open
// windows as far as it can be, and never outside the screen's working
// area; a window smaller than it would like, down to its least size,
// rather than over the controls, and over the main window's plot rather
// than smaller. A window placed once stays where the
// user puts it, also in the next session.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace kvir {

// The frame rectangle of a window that would like the frame size
// `preferred` and needs at least `least`, placed near `owner` (frame
// geometry) within `screen` (the working area). In this order of
// importance the place covers as little as it can of `keepClear` (the
// owner's controls) and of `others` (the other open windows), keeps as
// much of the preferred size as it can, and covers as little of the owner
// as it can; among equals it is below the owner, above, right, left
// (sliding along the owner's edge), else nearest to the place below.
QRect placeWindow(const QSize& preferred, const QSize& least, const QRect& owner, const QRect& keepClear,
                  const QList<QRect>& others, const QRect& screen);

// Shows window, the first time placed by placeWindow with the rectangle
// keepClear of owner (in owner's coordinates) and the calculator's other
// visible windows, or where it stood in the last session; brings it to
// the front and makes it active.
void showBeside(QWidget& window, const QWidget& owner, const QRect& keepClear);

}  // namespace kvir
