/*
 * Keeps the plot in a bitmap that starts white, is replaced when the widget's size differs and is
 * copied to the screen on repaint.
 */
#include "ui/calculator/plot_image.h"

#include <QPaintEvent>
#include <QPainter>

namespace kvir {

PlotImage::PlotImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& PlotImage::canvas()
{
    // Only schedules the repaint, which therefore comes after the caller's drawing.
    update();
    return bitmap();
}

QImage& PlotImage::bitmap()
{
    if (m_bitmap.size() != size()) {
        m_bitmap = QImage(size(), QImage::Format_RGB32);
        m_bitmap.fill(Qt::white);
    }
    return m_bitmap;
}

void PlotImage::discard()
{
    m_bitmap = QImage();
}

void PlotImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), bitmap(), event->rect());
}

}  // namespace kvir
