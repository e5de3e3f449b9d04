// The parameter legend: the model values of the current run in a silver
// frame at the top right corner of the plot, after the corrections of the
// intake, so that every picture carries the values it was computed with.
#pragma once

#include "model/beam_model.h"
#include "model/number_text.h"
#include "ui/common/plot_canvas.h"

#include <QString>

#include <functional>
#include <vector>

namespace kvir {

// loadKind 0 labels the load as a force "Q= ... N;", otherwise as a moment
// "M= ... Nm;".
void DrawLegend(PlotCanvas& Canvas, const TBeamModel& model, int loadKind, const NumberText& numbers);

// One text of the legend and where it starts [px].
struct LegendPlace {
    int x;
    int y;
    QString text;
};

// The legend's texts in the frame whose left edge is at X [px]: each at
// its fixed place, unless the text before it on its line (a long value)
// reaches there; then one space after it. textWidth measures a text [px].
std::vector<LegendPlace> legendPlaces(const TBeamModel& model, int loadKind, const NumberText& numbers, int X,
                                      const std::function<int(const QString&)>& textWidth);

}  // namespace kvir
