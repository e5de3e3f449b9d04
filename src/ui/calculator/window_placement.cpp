#include "ui/calculator/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace kvir {

namespace {

// Set on a window once it has been placed; later it stays where the user put it.
const char* const PlacedProperty = "kvir.placed";

// The grid of places tried where no place beside the owner will do [px].
constexpr int GridStep = 8;

int clampInto(int start, int length, int lo, int hi)
{
    return std::max(lo, std::min(start, hi - length + 1));
}

long long overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// Positions from lo to the last that keeps length inside hi, GridStep apart.
std::vector<int> gridPositions(int lo, int hi, int length)
{
    std::vector<int> positions;
    const int last = hi - length + 1;
    for (int p = lo; p < last; p += GridStep)
        positions.push_back(p);
    positions.push_back(std::max(lo, last));
    return positions;
}

// The settings key of a window's place: its class, as there is one of each.
QString placeKey(const QWidget& window)
{
    return QStringLiteral("windows/%1").arg(QString::fromLatin1(window.metaObject()->className()).remove("kvir::"));
}

// Keeps a window's place in the user's settings whenever it is hidden.
class PlaceMemory : public QObject {
public:
    explicit PlaceMemory(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            auto* window = static_cast<QWidget*>(watched);
            QSettings(QStringLiteral("kvir"), QStringLiteral("kvir"))
                .setValue(placeKey(*window), window->saveGeometry());
        }
        return false;
    }
};

}  // namespace

QRect placeWindow(const QSize& preferred, const QSize& least, const QRect& owner, const QRect& keepClear,
                  const QList<QRect>& others, const QRect& screen)
{
    // The sizes tried: the preferred one within the screen, and the ones
    // that fit into the room below, above, right and left of the owner,
    // and above and below its controls.
    const QSize whole = preferred.boundedTo(screen.size()).expandedTo(least);
    const QSize rooms[] = {
        {screen.width(), screen.bottom() - owner.bottom()}, {screen.width(), owner.top() - screen.top()},
        {screen.right() - owner.right(), screen.height()},  {owner.left() - screen.left(), screen.height()},
        {screen.width(), keepClear.top() - screen.top()},   {screen.width(), screen.bottom() - keepClear.bottom()}};
    std::vector<QSize> sizes{whole};
    for (const QSize& room : rooms) {
        const QSize fitted = whole.boundedTo(room).expandedTo(least);
        if (std::find(sizes.begin(), sizes.end(), fitted) == sizes.end())
            sizes.push_back(fitted);
    }

    using Cost = std::tuple<long long, long long, long long, long long, double>;
    const auto costOf = [&](const QRect& place, double distance) {
        long long covered = 0;
        for (const QRect& other : others)
            covered += overlap(place, other);
        const long long lost = static_cast<long long>(whole.width()) * whole.height()
                               - static_cast<long long>(place.width()) * place.height();
        return Cost{overlap(place, keepClear), covered, lost, overlap(place, owner), distance};
    };

    QRect best;
    Cost bestCost{};
    bool found = false;
    const auto consider = [&](const QRect& place, double distance) {
        if (!screen.contains(place))
            return;
        const Cost cost = costOf(place, distance);
        if (!found || cost < bestCost) {
            best = place;
            bestCost = cost;
            found = true;
        }
    };
    for (const QSize& size : sizes) {
        // Beside the owner first, sliding along its edge; distance -1 puts
        // them before any place of the grid that covers as much.
        const QPoint beside[] = {
            {clampInto(owner.left(), size.width(), screen.left(), screen.right()), owner.bottom() + 1},
            {clampInto(owner.left(), size.width(), screen.left(), screen.right()), owner.top() - size.height()},
            {owner.right() + 1, clampInto(owner.top(), size.height(), screen.top(), screen.bottom())},
            {owner.left() - size.width(), clampInto(owner.top(), size.height(), screen.top(), screen.bottom())}};
        for (int i = 0; i < 4; ++i)
            consider(QRect(beside[i], size), -4.0 + i);
        // Then everywhere on the screen, nearest to the place below first.
        const QPoint below(clampInto(owner.left(), size.width(), screen.left(), screen.right()),
                           clampInto(owner.bottom() + 1, size.height(), screen.top(), screen.bottom()));
        for (int y : gridPositions(screen.top(), screen.bottom(), size.height()))
            for (int x : gridPositions(screen.left(), screen.right(), size.width()))
                consider(QRect(QPoint(x, y), size), std::hypot(x - below.x(), y - below.y()));
    }
    return best;
}

void showBeside(QWidget& window, const QWidget& owner, const QRect& keepClear)
{
    if (!window.property(PlacedProperty).toBool()) {
        window.setProperty(PlacedProperty, true);
        new PlaceMemory(window);
        const QRect screen = owner.screen()->availableGeometry();
        const QByteArray stored =
            QSettings(QStringLiteral("kvir"), QStringLiteral("kvir")).value(placeKey(window)).toByteArray();
        if (stored.isEmpty() || !window.restoreGeometry(stored) || !screen.intersects(window.frameGeometry())) {
            // The size the window will show with, its layout's limits applied.
            if (window.layout() != nullptr)
                window.layout()->activate();
            // The window's frame is not known before it is shown: the owner's
            // title bar and borders stand in for it.
            const QSize decoration = owner.frameGeometry().size() - owner.size();
            QList<QRect> others;
            for (const QWidget* other : QApplication::topLevelWidgets())
                if (other != &window && other != &owner && other->isVisible() && other->isWindow())
                    others << other->frameGeometry();
            const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
            // The window's own frame may be taller than the owner's (a
            // resizable window gets a grip at its bottom) and its least size
            // larger than its layout said: a title bar's height of room
            // above the controls absorbs both.
            const QRect controls =
                keepClear.translated(owner.mapToGlobal(QPoint(0, 0))).adjusted(0, -decoration.height(), 0, 0);
            const QRect place = placeWindow(window.size() + decoration, least + decoration, owner.frameGeometry(),
                                            controls, others, screen);
            window.resize(place.size() - decoration);
            window.move(place.topLeft());
        }
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace kvir
