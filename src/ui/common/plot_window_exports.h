// What leaves a window with a buffered plot (the frequency response and
// the axial-force windows): Ctrl+E saves the picture as PNG or SVG, or the
// numbers behind it as a CSV table; Ctrl+C copies the picture.
#pragma once

#include "ui/common/buffered_plot.h"

#include <QString>

#include <functional>
#include <string>

class QPainter;
class QWidget;

namespace kvir {

// The numbers behind a plot as a CSV table.
struct PlotTable {
    QString filter;   // the save dialog's entry, e.g. "Sweep as CSV table (*.csv)"
    std::string csv;  // the table; empty while the plot has no numbers
    QString missing;  // why there is nothing to save while csv is empty, e.g. "No sweep to save yet"
};

// Asks for a file and writes the table for a .csv name, the picture with
// the caption above the plot as SVG for an .svg name and as PNG for a .png
// name, the SVG titled by the window's title; a name without extension takes that of the chosen
// filter. The dialog is titled dialogTitle and offers suggestedName.
// Nothing happens when it is cancelled. Throws SaveError with
// table.missing, before asking, while the table is empty, and for a name
// whose extension names none of the formats.
void savePlotOrTable(QWidget* window, const BufferedPlot& plot, const QString& dialogTitle,
                     const QString& suggestedName, const PlotTable& table, const QString& caption);

// The plot as saved: the caption (the window's line naming the beam) in
// lines above it, wrapped to the plot's width, so that the picture says
// what it shows.
QSize captionedSize(const BufferedPlot& plot, const QString& caption);
void drawCaptioned(QPainter& p, const BufferedPlot& plot, const QString& caption);

// Ctrl+E in window runs save, reporting its failure as every handler does;
// Ctrl+C copies the plot's picture to the clipboard, also from an edit
// field or spin box, unless that field has selected text to copy.
void addPlotExportKeys(QWidget* window, const BufferedPlot& plot, std::function<void()> save);

}  // namespace kvir
