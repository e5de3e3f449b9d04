/*
 * Draws grid lines, tick marks and labels for both axes, then the frame around them. The tick
 * values come from axisTicks and their places from PlotAxis::toPixel, while the painter's current
 * font decides how far the labels are shifted.
 */
#include "ui/common/plot_axes.h"

#include <QFontMetrics>

#include <cmath>

namespace kvir {

void drawAxes(QPainter& p, const PlotAxis& x, const PlotAxis& y, std::string (*xLabel)(double))
{
    const QColor gray(128, 128, 128);
    const int x0 = int(x.p0), x1 = int(x.p1);
    const int y0 = int(y.p0), y1 = int(y.p1);
    const QFontMetrics metrics(p.font());

    for (double value : axisTicks(x.lo, x.hi, x.logarithmic)) {
        const int px = int(std::lround(x.toPixel(value)));
        p.setPen(QPen(gray, 1, value == 0 ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(px, y0, px, y1);
        p.setPen(Qt::white);
        p.drawLine(px, y0, px, y0 + 4);
        const QString label = QString::fromStdString(xLabel(value));
        p.drawText(px - metrics.horizontalAdvance(label) / 2, y0 + 4 + metrics.ascent(), label);
    }
    for (double value : axisTicks(y.lo, y.hi, y.logarithmic)) {
        const int py = int(std::lround(y.toPixel(value)));
        p.setPen(QPen(gray, 1, Qt::DotLine));
        p.drawLine(x0, py, x1, py);
        p.setPen(Qt::white);
        p.drawLine(x0 - 4, py, x0, py);
        const QString label = QString::fromStdString(tickLabel(value));
        p.drawText(x0 - 6 - metrics.horizontalAdvance(label), py + metrics.ascent() / 2, label);
    }

    p.setPen(QPen(Qt::white, 1));
    // y0 is the bottom edge and y1 the top, hence the height y0 - y1. drawRect also fills with the
    // painter's brush, so the caller must have none set or the grid would be covered.
    p.drawRect(x0, y1, x1 - x0, y0 - y1);
}

}  // namespace kvir
