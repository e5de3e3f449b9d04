#include "ui/common/plot_geometry.h"

#include <algorithm>
#include <cmath>

namespace kvir {

namespace {

// 70 + trunc(offset): the x of a point offset pixels right of the left end.
int fromLeftEnd(double offset)
{
    return 70 + truncateToInt(std::clamp(offset, -double(FarOff), double(FarOff)));
}

}  // namespace

int roundHalfEven(double value)
{
    // The default rounding mode rounds halves to the even neighbour.
    return int(std::lrint(value));
}

int truncateToInt(double value)
{
    return int(std::trunc(value));
}

int truncatedSign(double T)
{
    if (T <= -1)
        return -1;
    if (T >= 1)
        return 1;
    return 0;
}

PlotGeometry ComputePlotGeometry(int W, double L, double u1, double u2, double u3)
{
    const double sx = W / (2 * L);
    PlotGeometry g;
    g.PlotX1 = fromLeftEnd(L * sx);
    g.X1 = fromLeftEnd(u1 * sx);
    g.X2 = fromLeftEnd(u2 * sx);
    g.X3 = fromLeftEnd(u3 * sx);
    return g;
}

SupportSizes ComputeSupportSizes(double S)
{
    SupportSizes s;
    s.a = roundHalfEven(2 * S);
    s.b = roundHalfEven(5 * S);
    s.h = roundHalfEven(10 * S);
    s.r = roundHalfEven(s.a / 2.0);
    return s;
}

int CurveY(int PlotY0, double k, double value, bool positiveIsDown)
{
    const int offset = roundHalfEven(k * value);
    return positiveIsDown ? PlotY0 + offset : PlotY0 - offset;
}

int CurveX(int PlotX0, int i, double dx)
{
    return PlotX0 + roundHalfEven(i * dx);
}

}  // namespace kvir
