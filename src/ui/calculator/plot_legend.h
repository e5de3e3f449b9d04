// The parameter legend: the model values of the current run in a silver
// frame at the top right corner of the plot, after the corrections of the
// intake, so that every picture carries the values it was computed with.
#pragma once

#include "model/beam_model.h"
#include "model/number_text.h"
#include "ui/common/plot_canvas.h"

namespace kvir {

// loadKind 0 labels the load as a force "Q= ... N;", otherwise as a moment
// "M= ... Nm;".
void DrawLegend(PlotCanvas& Canvas, const TBeamModel& model, int loadKind, const NumberText& numbers);

}  // namespace kvir
