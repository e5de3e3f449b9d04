/*
 * Encodes a plot as PNG or SVG bytes in memory and hands them to writeFileSafely, so the encoding
 * is finished before writing starts. savePicture asks for the path and passes it to writePicture,
 * which picks the format by the suffix of the name.
 */
#include "ui/common/picture_export.h"

#include "ui/common/save_file.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QSvgGenerator>

namespace kvir {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("kvir::PictureExport", text);
}

}  // namespace

QStringList pictureFilters(bool vector)
{
    QStringList filters{tr("PNG picture (*.png)")};
    if (vector)
        filters << tr("SVG drawing (*.svg)");
    return filters;
}

bool isSvgChoice(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
}

QByteArray pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray svgBytes(const QSize& size, const QString& title, const PlotDrawing& drawing)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // With a view box equal to the size, one drawing unit is one pixel of the plot.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    // The generator completes the SVG when painting on it ends, so drawing must have ended its
    // painter by the time it returns; the bytes are returned right after.
    drawing(generator);
    return bytes;
}

void savePicture(QWidget* parent, const QImage& picture, const QString& suggestedName, const PlotDrawing& drawing)
{
    const SaveChoice choice = chooseSaveFile(parent, tr("Save the plot"), suggestedName, pictureFilters(bool(drawing)));
    if (!choice.path.isEmpty())
        writePicture(choice.path, picture, QFileInfo(choice.path).completeBaseName(), drawing);
}

void writePicture(const QString& path, const QImage& picture, const QString& title, const PlotDrawing& drawing)
{
    if (drawing && isSvgChoice(path))
        writeFileSafely(path, svgBytes(picture.size(), title, drawing));
    else
        writeFileSafely(path, pngBytes(picture));
}

void copyPicture(const QImage& picture)
{
    QApplication::clipboard()->setImage(picture);
}

}  // namespace kvir
