// The picture of the vibration shape on the screen. The still part is
// drawn once per run and quantity; every frame of the animation copies it
// and draws only the line at the new phase angle. paintEvent only shows
// the frame.
#pragma once

#include "ui/shape/shape_picture.h"

#include <QImage>
#include <QWidget>

namespace kvir {

class ShapePlot : public QWidget {
    Q_OBJECT
public:
    explicit ShapePlot(QWidget* parent = nullptr);

    void setRun(const BeamRun& run);
    void setQuantity(ResponseQuantity quantity);

    // Draws the frame at the phase angle [degrees] and schedules its
    // repaint.
    void showAngle(double degrees);
    double angle() const { return m_angle; }

    const ShapePicture& picture() const { return m_picture; }

    // The frame as it is on the screen.
    const QImage& frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawStill();

    ShapePicture m_picture;
    QImage m_still;
    QImage m_frame;
    double m_angle = 0;
};

}  // namespace kvir
