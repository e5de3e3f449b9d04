// Plots that leave the program: saved as a PNG picture or an SVG drawing,
// or copied to the clipboard as an image.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QPaintDevice;
class QWidget;

namespace kvir {

// Draws a plot on a device of the plot's size in pixels, so that an SVG
// holds the lines and texts themselves rather than a bitmap of them.
using PlotDrawing = std::function<void(QPaintDevice& device)>;

// The entries of the save dialog for a picture: PNG, and SVG when vector
// is true.
QStringList pictureFilters(bool vector);

// True when the chosen file is to be an SVG drawing.
bool isSvgChoice(const QString& path);

// The picture as PNG file contents.
QByteArray pngBytes(const QImage& picture);

// The plot of the given size [px] drawn by drawing, as SVG file contents.
QByteArray svgBytes(const QSize& size, const QString& title, const PlotDrawing& drawing);

// Writes the picture to path: an SVG drawn by drawing when the name ends
// in .svg and drawing is given, otherwise PNG. title names an SVG drawing.
// Throws SaveError.
void writePicture(const QString& path, const QImage& picture, const QString& title, const PlotDrawing& drawing);

// Ctrl+E of a plot window: asks for a file and writes the picture as PNG,
// or as SVG drawn by drawing when that is given and an SVG name chosen.
// Nothing happens when the dialog is cancelled; throws SaveError.
void savePicture(QWidget* parent, const QImage& picture, const QString& suggestedName, const PlotDrawing& drawing = {});

// Ctrl+C of a plot window: the picture on the clipboard.
void copyPicture(const QImage& picture);

}  // namespace kvir
