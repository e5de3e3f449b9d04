// The picture of the vibration shape on the screen. The still part is
// drawn once per run and quantity; every frame of the animation copies it
// and draws only the line at the new phase angle. paintEvent only shows
// the frame, scaled to the widget's size.
#pragma once

#include "ui/shape/shape_picture.h"

#include <QImage>
#include <QWidget>

namespace kvir {

class ShapePlot : public QWidget {
    Q_OBJECT
public:
    explicit ShapePlot(QWidget* parent = nullptr);

    void setRun(const BeamRun& run, std::optional<PeriodicShape> periodic = {});
    void setFailure(const QString& message);
    void setQuantity(ResponseQuantity quantity);

    // Draws the frame at the phase angle [degrees] and schedules its
    // repaint.
    void showAngle(double degrees);
    double angle() const { return m_angle; }

    const ShapePicture& picture() const { return m_picture; }

    // The frame as it is drawn, at the picture's own size; the screen
    // shows it scaled into pictureRect.
    const QImage& frame() const { return m_frame; }

    // Where the frame lies in the widget: as large as fits, centred.
    QRect pictureRect() const;

    QSize sizeHint() const override;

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
