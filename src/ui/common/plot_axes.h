// The axes of the plots beside the main window (frequency response, axial
// force): grid, ticks with their labels and the frame of the plot area,
// drawn alike in each.
#pragma once

#include "ui/common/plot_axis.h"

#include <QPainter>

#include <string>

namespace kvir {

// The dotted grid at the ticks of the horizontal axis x and the vertical
// axis y, the ticks labelled (those of x with xLabel), and the frame of
// the plot area; a zero inside x gets a solid line. The axes' titles are
// the plot's own.
void drawAxes(QPainter& p, const PlotAxis& x, const PlotAxis& y, std::string (*xLabel)(double));

}  // namespace kvir
