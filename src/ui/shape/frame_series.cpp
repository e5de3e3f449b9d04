/*
 * Draws one period frame by frame into a single reused image and writes each as a numbered PNG,
 * undoing the whole series on any exception.
 */
#include "ui/shape/frame_series.h"

#include "ui/common/picture_export.h"
#include "ui/common/save_file.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <algorithm>

namespace kvir {

QString frameFileName(const QString& stem, int k, int K)
{
    // The highest index is K - 1, so K = 1000 still needs three digits and K = 1001 needs four.
    const int digits = std::max(3, int(QString::number(K - 1).size()));
    return QStringLiteral("%1-%2.png").arg(stem).arg(k, digits, 10, QLatin1Char('0'));
}

void writeFrameSeries(const ShapePicture& picture, const QString& folder, const QString& stem, int K,
                      const ProgressCallback& progress)
{
    QStringList written;
    const auto takeBack = [&written] {
        for (const QString& path : written)
            QFile::remove(path);
    };
    QImage frame(ShapePicture::size(), QImage::Format_RGB32);
    try {
        for (int k = 0; k < K; ++k) {
            picture.draw(frame, 360.0 * k / K);
            const QString path = QDir(folder).filePath(frameFileName(stem, k, K));
            writeFileSafely(path, pngBytes(frame));
            // Listed before progress is told, so that a cancel also removes the frame just
            // written, even the last one.
            written << path;
            if (progress && !progress(std::size_t(k + 1), std::size_t(K)))
                throw Cancelled();
        }
    } catch (...) {
        takeBack();
        throw;
    }
}

}  // namespace kvir
