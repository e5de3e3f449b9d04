/*
 * Paints the icon in code at one fixed size, pen by pen on a black ground.
 */
#include "ui/common/window_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace kvir {

QIcon calculatorIcon()
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 0));
    QPainter painter(&image);
    // The beam.
    painter.setPen(QPen(QColor(255, 255, 255), 2));
    painter.drawLine(3, 16, 28, 16);
    // The two springs.
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    // For x = 9 the spring runs (9,17), (11,20), (7,23), (9,26), with its ground line from 6 to
    // 12.
    for (int x : {9, 22}) {
        painter.drawLine(x, 17, x + 2, 20);
        painter.drawLine(x + 2, 20, x - 2, 23);
        painter.drawLine(x - 2, 23, x, 26);
        painter.drawLine(x - 3, 27, x + 3, 27);
    }
    // The deflection wave.
    painter.setPen(QPen(QColor(255, 255, 0), 1));
    const QPoint wave[] = {{3, 12}, {8, 7}, {13, 6}, {16, 8}, {19, 10}, {24, 8}, {28, 5}};
    // The 7 is the number of points in wave and must change with it.
    painter.drawPolyline(wave, 7);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace kvir
