#include "ui/shape/shape_plot.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cstring>

namespace kvir {

ShapePlot::ShapePlot(QWidget* parent) : QWidget(parent), m_still(ShapePicture::size(), QImage::Format_RGB32)
{
    // The picture keeps the main plot's size and look; the widget shows it
    // scaled to whatever size the window gives it.
    setMinimumSize(ShapePicture::size() / 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
    drawStill();
}

void ShapePlot::setRun(const BeamRun& run, std::optional<PeriodicShape> periodic)
{
    m_picture.setRun(run, std::move(periodic));
    drawStill();
}

void ShapePlot::setFailure(const QString& message)
{
    m_picture.setFailure(message);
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

QSize ShapePlot::sizeHint() const
{
    return ShapePicture::size();
}

QRect ShapePlot::pictureRect() const
{
    QSize scaled = ShapePicture::size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
}

void ShapePlot::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect target = pictureRect();
    if (target.size() == m_frame.size()) {
        painter.drawImage(target.topLeft(), m_frame);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
    }
    // Black around the picture where the window's shape differs from it.
    const QRegion around = QRegion(event->rect()).subtracted(target);
    for (const QRect& r : around)
        painter.fillRect(r, Qt::black);
}

}  // namespace kvir
