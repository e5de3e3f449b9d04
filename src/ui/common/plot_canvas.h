// A drawing surface over the plot bitmap (or any paint device, such as an
// SVG drawing of the plot) with a current pen position, pen and font
// colour, as the plot's drawing steps use them.
//
// Lines are drawn without antialiasing, including both end points. Pens
// wider than one pixel have round ends and joins. Text is placed by its top left corner on the
// background of the brush, which is black throughout the plot.
#pragma once

#include "model/response_case.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

namespace kvir {

// The colours of the plot.
namespace PlotColour {
inline const QColor Black(0, 0, 0);
inline const QColor White(255, 255, 255);
inline const QColor Gray(128, 128, 128);
inline const QColor Silver(192, 192, 192);
inline const QColor Yellow(255, 255, 0);
inline const QColor Red(255, 0, 0);
inline const QColor LightBlue(94, 174, 255);
inline const QColor Lime(0, 255, 0);
}  // namespace PlotColour

// The colour of a quantity's curve on every plot: W yellow, V red, N lime,
// M light blue.
QColor curveColour(ResponseQuantity quantity);

class PlotCanvas {
public:
    // Draws on device with the plot font, a white pen of width 1 and a
    // black brush.
    explicit PlotCanvas(QPaintDevice& device);

    int width() const { return m_width; }
    int height() const { return m_height; }

    void setPen(const QColor& colour, int width);
    void setPenColour(const QColor& colour);
    void setPenWidth(int width);
    QColor penColour() const { return m_penColour; }
    int penWidth() const { return m_penWidth; }
    void setFontColour(const QColor& colour) { m_fontColour = colour; }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void line(int x1, int y1, int x2, int y2);

    // Fills the whole image with the brush.
    void clear();

    // Outlined with the pen and filled with the brush; right and bottom
    // are exclusive.
    void rectangle(int left, int top, int right, int bottom);

    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight() const;

private:
    void applyPen();

    QPainter m_painter;
    int m_width;
    int m_height;
    QColor m_penColour = PlotColour::White;
    int m_penWidth = 1;
    QColor m_fontColour = PlotColour::White;
    QPoint m_penPosition;
};

}  // namespace kvir
