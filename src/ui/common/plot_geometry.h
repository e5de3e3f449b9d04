// Pixel arithmetic of the plot, kept free of any drawing so that it can be
// checked on its own.
//
// Image coordinates: origin at the top left corner, x to the right, y
// downwards. The beam lies on the horizontal line y = 125 from x = 70 and
// takes half of the image width.
#pragma once

namespace kvir {

// Where the beam and its attachments lie on an image of width W pixels.
struct PlotGeometry {
    int PlotX0 = 70;   // x of the left end (node 0)
    int PlotY0 = 125;  // y of the beam axis, the zero line of every curve
    int PlotX1 = 70;   // x of the right end (node kE)
    int PlotY1 = 125;  // y of the axis at the right end
    int X1 = 70;       // x of the support c1
    int X2 = 70;       // x of the support c2
    int X3 = 70;       // x of the load
};

// sx = W/(2L) pixels per metre; each x is 70 + trunc(position·sx).
// L and the positions u1, u2, u3 in metres. Positions are not clipped to
// the beam; one that lies millions of pixels off is held at FarOff pixels
// from the left end, where it is just as invisible, so that the symbol
// arithmetic stays within integers.
inline constexpr int FarOff = 1 << 24;
PlotGeometry ComputePlotGeometry(int W, double L, double u1, double u2, double u3);

// The sizes of a support symbol for the size factor S = H/150: a = round(2S)
// (spring offset), b = round(5S) (half width), h = round(10S) (pin height)
// and r = round(a/2) (spring rise), all rounded with halves to even.
struct SupportSizes {
    int a = 0;
    int b = 0;
    int h = 0;
    int r = 0;
};
SupportSizes ComputeSupportSizes(double S);

// Rounds to the nearest integer, halves to even.
int roundHalfEven(double value);

// Truncates toward zero a value known to lie within the integer range.
int truncateToInt(double value);

// The sign (-1, 0, 1) of the axial force T [N] truncated toward zero: a
// force between -1 and 1 exclusive counts as none.
int truncatedSign(double T);

// The screen y of a curve value: the largest magnitude m of a quantity lies
// 100 pixels from the axis. A deflection is drawn downwards when positive
// (downward means positive y), rotation, moment and force upwards. k is
// the scale 100/m, 0 for a quantity that is zero everywhere.
int CurveY(int PlotY0, double k, double value, bool positiveIsDown);

// The screen x of node i with dx pixels per element.
int CurveX(int PlotX0, int i, double dx);

}  // namespace kvir
