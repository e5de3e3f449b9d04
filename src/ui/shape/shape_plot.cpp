#include "ui/shape/shape_plot.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstring>

namespace kvir {

ShapePlot::ShapePlot(QWidget* parent)
    : QWidget(parent)
    , m_still(ShapePicture::size(), QImage::Format_RGB32)
{
    setFixedSize(ShapePicture::size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    drawStill();
}

void ShapePlot::setRun(const BeamRun& run)
{
    m_picture.setRun(run);
    drawStill();
}

void ShapePlot::setQuantity(ResponseQuantity quantity)
{
    m_picture.setQuantity(quantity);
    drawStill();
}

void ShapePlot::drawStill()
{
    PlotCanvas Canvas(m_still);
    m_picture.drawStill(Canvas);
    showAngle(m_angle);
}

void ShapePlot::showAngle(double degrees)
{
    m_angle = degrees;
    // The still part copied into the frame's own bitmap, without a new one
    // for every frame.
    if (m_frame.size() != m_still.size() || m_frame.format() != m_still.format())
        m_frame = QImage(m_still.size(), m_still.format());
    std::memcpy(m_frame.bits(), m_still.constBits(), std::size_t(m_still.sizeInBytes()));
    PlotCanvas Canvas(m_frame);
    m_picture.drawMotion(Canvas, degrees);
    update();
}

void ShapePlot::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_frame, event->rect());
}

}  // namespace kvir
