// What leaves a window with a buffered plot (the frequency response and
// the axial-force windows): Ctrl+S saves the picture as PNG or SVG, or the
// numbers behind it as a CSV table; Ctrl+C copies the picture.
#pragma once

#include "ui/common/buffered_plot.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace kvir {

// The numbers behind a plot as a CSV table.
struct PlotTable {
    QString filter;   // the save dialog's entry, e.g. "Sweep as CSV table (*.csv)"
    std::string csv;  // the table; empty while the plot has no numbers
};

// Asks for a file and writes the table when a .csv name is chosen and the
// table has numbers, otherwise the picture (SVG for an .svg name, else
// PNG) titled by the window's title. The dialog is titled dialogTitle and
// offers suggestedName. Nothing happens when it is cancelled; throws
// SaveError.
void savePlotOrTable(QWidget* window, const BufferedPlot& plot, const QString& dialogTitle,
                     const QString& suggestedName, const PlotTable& table);

// Ctrl+S in window runs save, reporting its failure as every handler does;
// Ctrl+C copies the plot's picture to the clipboard.
void addPlotExportKeys(QWidget* window, const BufferedPlot& plot, std::function<void()> save);

}  // namespace kvir
