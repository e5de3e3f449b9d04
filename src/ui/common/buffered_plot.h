// A plot of a window beside the main one: drawn into an image whenever
// its data or its size change, while paintEvent only copies the image to
// the screen. A marker that moves often (the main window's point) is
// drawn over a kept copy of the rest, so that moving it does not draw the
// curves again. Black background, a fixed-pitch font, a cross cursor for
// picking a point; what the plot shows its subclass places and draws.
#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

namespace kvir {

class BufferedPlot : public QWidget {
    Q_OBJECT

public:
    // The picture as shown, and the same drawn on any device of the
    // widget's size (an SVG drawing keeps its lines and texts).
    const QImage& image() const { return m_image; }
    void drawOn(QPaintDevice& device) const;
    void drawOn(QPainter& p) const;

    // The fixed-pitch font the plot is drawn in.
    static QFont drawingFont();

protected:
    explicit BufferedPlot(QWidget* parent);

    // Places the axes for the data and the size, and draws the image anew;
    // every change of the data ends with it.
    void redraw();
    // Draws the marker anew over the rest as it was drawn last.
    void redrawMarker();

    // The axes for the data and the widget's size, in widget pixels.
    virtual void placeAxes() = 0;
    // Draws the plot over the black background, in the plot font.
    virtual void draw(QPainter& p) const = 0;
    // Draws the marker over the plot; none by default.
    virtual void drawMarker(QPainter&) const {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;     // the picture as shown
    QImage m_unmarked;  // the same without the marker
};

}  // namespace kvir
