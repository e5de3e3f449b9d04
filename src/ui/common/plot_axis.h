// Axes of the plots beside the main window (frequency response, axial
// force): the map between a value and a pixel on a linear or logarithmic
// scale, and the values that get a labelled tick.
// Plain arithmetic, free of Qt, so that tests can check it directly.
#pragma once

#include <string>
#include <vector>

namespace kvir {

struct PlotAxis {
    double lo = 0;             // value at pixel p0
    double hi = 1;             // value at pixel p1
    bool logarithmic = false;  // evenly spaced in log10 of the value; needs lo > 0
    double p0 = 0;             // pixel of lo (left end, or bottom end of a vertical axis)
    double p1 = 1;             // pixel of hi

    double toPixel(double value) const;
    double fromPixel(double pixel) const;
};

// Values between lo and hi that carry a tick: whole decades on a
// logarithmic axis that spans at least one, otherwise the multiples of the
// largest step 1, 2 or 5 times a power of ten that gives at least four.
std::vector<double> axisTicks(double lo, double hi, bool logarithmic);

// Tick label: at most four significant digits, exponent form for very
// large or small magnitudes ("0.5", "250", "1e-05").
std::string tickLabel(double value);

// The value range a curve of positive magnitudes is drawn in. Logarithmic:
// from the decade at or below the smallest positive finite magnitude to
// the decade at or above the largest, at most twelve decades. Linear: from
// 0 to 5 % above the largest. {0, 1} when no magnitude is positive and finite.
struct ValueRange {
    double lo;
    double hi;
};
ValueRange magnitudeRange(const std::vector<double>& magnitudes, bool logarithmic);

}  // namespace kvir
