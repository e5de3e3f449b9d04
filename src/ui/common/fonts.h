// The fonts of the windows and the plot.
//
// Sizes are given in pixels as they are at 96 dots per inch (8 points =
// 11 px, 9 points = 12 px, 10 points = 13 px), so that text fits the fixed
// pixel layout whatever resolution the screen reports. The fixed-pitch
// names resolve to a metric-compatible monospace font: 8 px per character
// at 13 px.
#pragma once

#include <QFont>

namespace kvir {

// "MS Sans Serif", 8 points: the font of every window and control.
QFont windowFont();

// The window font in bold.
QFont boldWindowFont();

// "Courier new", 10 points: every text on the plot.
QFont plotFont();

// "Courier New", 12 px character height: the lines of the result table.
QFont tableFont();

// "Courier", 8 points: the items of the load choice. Without "Courier"
// installed, the same face as "Courier New"; not antialiased.
QFont loadChoiceFont();

}  // namespace kvir
