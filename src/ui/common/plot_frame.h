// The static picture of the model on the plot: the beam, the axial force
// arrows, the two elastic supports with their springs and ground, the load
// symbol and the dimension lines.
//
// All coordinates are pixels of the plot image; the beam axis is y = 125.
#pragma once

#include "ui/common/plot_canvas.h"
#include "ui/common/plot_geometry.h"

namespace kvir {

// An open arrowhead of two strokes, 4·Size long and Size high, with the
// current pen. Its tip lies Gap pixels inside X: at (X + Gap, Y) when it
// points left, at (X - Gap, Y) when it points right.
void DrawArrow(PlotCanvas& Canvas, int X, int Y, int Size, int Gap, bool PointsLeft);

// Text horizontally centred on X with its bottom edge on Y.
void TextCentered(PlotCanvas& Canvas, int X, int Y, const QString& Text);

// Elastic support Index (1 or 2) at XS under the beam axis Y: pin
// triangle, spring zigzag, label "c1"/"c2", two ground lines, and in gray
// its dimension line from the left end X0. S = H/150 scales the symbol.
void DrawSupport(PlotCanvas& Canvas, int Index, int XS, int Y, int X0, double S);

// The load at (X, Y): a downward force arrow "Q(t)" for loadKind 0, a
// moment pair "M(t)" otherwise.
void DrawLoad(PlotCanvas& Canvas, int X, int Y, int loadKind);

// The axial force T as arrows beyond both beam ends: outwards for tension
// (Tsign > 0), inwards for compression (Tsign < 0), none for Tsign = 0.
void DrawAxialForce(PlotCanvas& Canvas, int Tsign, int PlotX1);

// In gray: the extension lines at both ends, the length dimension "L" and
// the dimension "u3" of the load position.
void DrawDimensions(PlotCanvas& Canvas, const PlotGeometry& geometry);

// The model under the curves, in this order: the axial force arrows, the
// beam as a line 4 pixels wide, both supports, the load and the
// dimensions. Starts with a white pen of width 2.
void DrawModel(PlotCanvas& Canvas, const PlotGeometry& geometry, double S, int Tsign, int loadKind);

}  // namespace kvir
