/*
 * Keeps the picture in two layers: redraw paints background and curves into m_unmarked, then
 * redrawMarker copies that to m_image and adds the marker. drawOn passes both images by and
 * repeats the drawing on the given painter, with the axes as redraw last placed them.
 */
#include "ui/common/buffered_plot.h"

#include <QFont>
#include <QPainter>

namespace kvir {

QFont BufferedPlot::drawingFont()
{
    QFont font("Courier New", 10);
    font.setStyleHint(QFont::Monospace);
    return font;
}

BufferedPlot::BufferedPlot(QWidget* parent) : QWidget(parent)
{
    // Small enough that its window fits below the main window on a screen
    // of 1024 x 768.
    setMinimumSize(360, 160);
    setCursor(Qt::CrossCursor);
}

void BufferedPlot::drawOn(QPaintDevice& device) const
{
    QPainter p(&device);
    drawOn(p);
}

void BufferedPlot::drawOn(QPainter& p) const
{
    p.save();
    p.fillRect(rect(), Qt::black);
    p.setFont(drawingFont());
    draw(p);
    drawMarker(p);
    p.restore();
}

void BufferedPlot::redraw()
{
    m_unmarked = QImage(size(), QImage::Format_RGB32);
    placeAxes();
    QPainter p(&m_unmarked);
    p.fillRect(rect(), Qt::black);
    p.setFont(drawingFont());
    draw(p);
    p.end();
    redrawMarker();
}

void BufferedPlot::redrawMarker()
{
    // Also true before the first redraw, while m_unmarked is still null. redraw makes the sizes
    // equal before it calls back here, so the two do not loop.
    if (m_unmarked.size() != size()) {
        redraw();
        return;
    }
    m_image = m_unmarked.copy();
    QPainter p(&m_image);
    p.setFont(drawingFont());
    drawMarker(p);
    p.end();
    update();
}

void BufferedPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void BufferedPlot::resizeEvent(QResizeEvent*)
{
    redraw();
}

}  // namespace kvir
