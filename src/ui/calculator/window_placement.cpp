#include "ui/calculator/window_placement.h"

#include <QLayout>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace kvir {

namespace {

// Set on a window once it has been placed; later it stays where the user put it.
const char* const PlacedProperty = "kvir.placed";

int clampInto(int start, int length, int lo, int hi)
{
    return std::max(lo, std::min(start, hi - length + 1));
}

}  // namespace

QPoint placeBeside(const QSize& size, const QRect& owner, const QRect& screen)
{
    const QPoint below(owner.left(), owner.bottom() + 1);
    const QPoint candidates[] = {below, QPoint(owner.left(), owner.top() - size.height()),
                                 QPoint(owner.right() + 1, owner.top()),
                                 QPoint(owner.left() - size.width(), owner.top())};
    for (QPoint corner : candidates) {
        // Along the owner's edge the window may slide to fit.
        const bool vertical = corner.x() == owner.left();
        if (vertical)
            corner.setX(clampInto(corner.x(), size.width(), screen.left(), screen.right()));
        else
            corner.setY(clampInto(corner.y(), size.height(), screen.top(), screen.bottom()));
        if (screen.contains(QRect(corner, size)))
            return corner;
    }
    return {clampInto(below.x(), size.width(), screen.left(), screen.right()),
            clampInto(below.y(), size.height(), screen.top(), screen.bottom())};
}

void showBeside(QWidget& window, const QWidget& owner)
{
    if (!window.property(PlacedProperty).toBool()) {
        // The size the window will show with, its layout's limits applied.
        if (window.layout() != nullptr)
            window.layout()->activate();
        // The window's frame is not known before it is shown: the owner's
        // title bar and borders stand in for it.
        const QSize decoration = owner.frameGeometry().size() - owner.size();
        const QRect screen = owner.screen()->availableGeometry();
        window.move(placeBeside(window.size() + decoration, owner.frameGeometry(), screen));
        window.setProperty(PlacedProperty, true);
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace kvir
