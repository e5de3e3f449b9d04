/*
 * Wraps a QPainter in calls that work with a pen position in whole pixels. Colour and width of the
 * pen are kept here, and applyPen builds the painter's pen from them; text has a colour of its
 * own. The painter stays active on the device until the canvas is destroyed, so the device must
 * outlive the canvas, and an SVG is complete only after that.
 */
#include "ui/common/plot_canvas.h"

#include "ui/common/fonts.h"

#include <QFontMetrics>
#include <QPen>

namespace kvir {

PlotCanvas::PlotCanvas(QPaintDevice& device) : m_painter(&device), m_width(device.width()), m_height(device.height())
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    m_painter.setFont(plotFont());
    m_painter.setBrush(PlotColour::Black);
    applyPen();
}

QColor curveColour(ResponseQuantity quantity)
{
    switch (quantity) {
    case ResponseQuantity::W:
        return PlotColour::Yellow;
    case ResponseQuantity::V:
        return PlotColour::Red;
    case ResponseQuantity::N:
        return PlotColour::Lime;
    case ResponseQuantity::M:
        return PlotColour::LightBlue;
    }
    return PlotColour::White;
}

void PlotCanvas::setPen(const QColor& colour, int width)
{
    m_penColour = colour;
    m_penWidth = width;
    applyPen();
}

void PlotCanvas::setPenColour(const QColor& colour)
{
    setPen(colour, m_penWidth);
}

void PlotCanvas::setPenWidth(int width)
{
    setPen(m_penColour, width);
}

void PlotCanvas::applyPen()
{
    // A one-pixel line covers both of its end points, so that the corner
    // of a polyline (the peak of a curve) is always drawn.
    const Qt::PenCapStyle cap = m_penWidth > 1 ? Qt::RoundCap : Qt::SquareCap;
    m_painter.setPen(QPen(m_penColour, m_penWidth, Qt::SolidLine, cap, Qt::RoundJoin));
}

void PlotCanvas::moveTo(int x, int y)
{
    m_penPosition = QPoint(x, y);
}

void PlotCanvas::lineTo(int x, int y)
{
    const QPoint to(x, y);
    m_painter.drawLine(m_penPosition, to);
    m_penPosition = to;
}

void PlotCanvas::line(int x1, int y1, int x2, int y2)
{
    moveTo(x1, y1);
    lineTo(x2, y2);
}

void PlotCanvas::clear()
{
    m_painter.fillRect(0, 0, m_width, m_height, PlotColour::Black);
}

void PlotCanvas::rectangle(int left, int top, int right, int bottom)
{
    // With a one-pixel pen, drawRect covers one pixel more than the width it is given, hence the -
    // 1: left 10 and right 20 give an outline from 10 to 19.
    m_painter.fillRect(left, top, right - left, bottom - top, PlotColour::Black);
    m_painter.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void PlotCanvas::textOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    // The background goes first, so the text blots out lines beneath it. drawText wants the
    // baseline, which lies one ascent below the top edge y.
    m_painter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(), PlotColour::Black);
    // Saving the state brings the line pen back after the text has been drawn in the font colour.
    m_painter.save();
    m_painter.setPen(m_fontColour);
    m_painter.drawText(x, y + metrics.ascent(), text);
    m_painter.restore();
}

int PlotCanvas::textWidth(const QString& text) const
{
    return m_painter.fontMetrics().horizontalAdvance(text);
}

int PlotCanvas::textHeight() const
{
    return m_painter.fontMetrics().height();
}

}  // namespace kvir
