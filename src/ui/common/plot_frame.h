// The static picture of the model on the plot: the beam, the axial force
// arrows, the two elastic supports with their springs and ground, the load
// symbol and the dimension lines.
//
// All coordinates are pixels of the plot image; the beam axis is y = 125.
#pragma once

#include "model/load_set.h"
#include "ui/common/plot_canvas.h"
#include "ui/common/plot_geometry.h"

#include <vector>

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
// moment pair "M(t)" otherwise; or with the label given.
void DrawLoad(PlotCanvas& Canvas, int X, int Y, int loadKind);
void DrawLoad(PlotCanvas& Canvas, int X, int Y, int loadKind, const QString& label);

// The loads of a load set on the beam of length L [m] drawn from
// geometry.PlotX0 to PlotX1: each point load as the single load is drawn,
// labelled F1, M2, ... by its number in the set, and each distributed load
// as a row of downward arrows over the part of it on the beam, their
// lengths following |q| (the largest 35 pixels), joined at their tails
// and labelled q3, ...
void DrawLoadSet(PlotCanvas& Canvas, const PlotGeometry& geometry, const std::vector<BeamLoad>& loads, double L);

// The x of the position u [m] on a beam of length L [m] drawn from x0 to
// x1, held FarOff pixels away at most.
int LoadX(int x0, int x1, double L, double u);

// The axial force T as arrows beyond both beam ends: outwards for tension
// (Tsign > 0), inwards for compression (Tsign < 0), none for Tsign = 0.
void DrawAxialForce(PlotCanvas& Canvas, int Tsign, int PlotX1);

// In gray: the extension lines at both ends, the length dimension "L" and
// (unless loadPosition is false) the dimension "u3" of the load position.
void DrawDimensions(PlotCanvas& Canvas, const PlotGeometry& geometry, bool loadPosition = true);

// The model under the curves, in this order: the axial force arrows, the
// beam as a line 4 pixels wide, both supports, the load and the
// dimensions. Starts with a white pen of width 2. A beam with a load set
// (loads not empty, L its length [m]) shows the set in place of the load
// and has no dimension u3.
void DrawModel(PlotCanvas& Canvas, const PlotGeometry& geometry, double S, int Tsign, int loadKind,
               const std::vector<BeamLoad>& loads = {}, double L = 0);

}  // namespace kvir
