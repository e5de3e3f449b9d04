// A series of K pictures of one period of the vibration shape, at the
// phase angles 360°·k/K, written as PNG files "<stem>-000.png"... into a
// folder. A series either is written whole or leaves nothing behind.
#pragma once

#include "numerics/parallel_indices.h"
#include "ui/shape/shape_picture.h"

#include <QString>

namespace kvir {

// The name of frame k of a series of K frames: "<stem>-007.png", with at
// least three digits and as many as K - 1 needs.
QString frameFileName(const QString& stem, int k, int K);

// Writes the series. progress(done, K) is told after every frame; when it
// returns false the frames written so far are removed and Cancelled is
// thrown. A failed write removes them too and throws SaveError.
void writeFrameSeries(const ShapePicture& picture, const QString& folder, const QString& stem, int K,
                      const ProgressCallback& progress);

}  // namespace kvir
