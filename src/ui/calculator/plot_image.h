// The image `Im` that carries the plot.
//
// The drawing goes into a bitmap outside of any paint event; painting only
// copies the bitmap to the screen, so the plot survives minimizing and
// restoring the window.
#pragma once

#include <QImage>
#include <QWidget>

namespace kvir {

class PlotImage : public QWidget {
    Q_OBJECT
public:
    explicit PlotImage(QWidget* parent);

    // The bitmap to draw on; after discard() the next access creates a new
    // one of the widget's current size. Whatever is drawn on it reaches the
    // screen at the next repaint, also when a failure ends the drawing.
    QImage& canvas();

    // Throws the bitmap away.
    void discard();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage& bitmap();  // sized to the widget

    QImage m_bitmap;
};

}  // namespace kvir
