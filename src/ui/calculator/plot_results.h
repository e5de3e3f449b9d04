// The result curves: deflection W, rotation V, bending moment M and
// transverse force N along the beam, each scaled on its own so that its
// largest magnitude lies 100 pixels from the beam axis, with the four
// maximum magnitudes as coloured texts.
#pragma once

#include "model/number_text.h"
#include "model/results.h"
#include "ui/common/plot_canvas.h"
#include "ui/common/plot_geometry.h"

namespace kvir {

// Draws nodes 0..kE of results over the frame whose geometry is given. A
// quantity that is zero everywhere lies flat on the axis and shows the
// maximum 0. Throws FloatingPointError when a scale overflows.
void DrawResults(PlotCanvas& Canvas, const TResults& results, int kE, const PlotGeometry& geometry,
                 const NumberText& numbers);

// In red below the beam's dimensions, where nothing else is drawn: a
// short note that the numbers are not the beam's steady response (for
// example "buckled: T beyond T_cr = -23316.75 N").
void DrawWarningNote(PlotCanvas& Canvas, const PlotGeometry& geometry, const QString& note);

}  // namespace kvir
