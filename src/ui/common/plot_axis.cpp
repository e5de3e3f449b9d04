/*
 * Maps values to pixels and back, and picks tick values and value ranges. The two mappings are
 * inverse to each other and divide by the span of the axis, so lo and hi must differ.
 */
#include "ui/common/plot_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvir {

namespace {

double scaled(double value, bool logarithmic)
{
    return logarithmic ? std::log10(value) : value;
}

}  // namespace

double PlotAxis::toPixel(double value) const
{
    const double t0 = scaled(lo, logarithmic);
    const double t = (scaled(value, logarithmic) - t0) / (scaled(hi, logarithmic) - t0);
    return p0 + t * (p1 - p0);
}

double PlotAxis::fromPixel(double pixel) const
{
    const double t0 = scaled(lo, logarithmic);
    const double t = t0 + (pixel - p0) / (p1 - p0) * (scaled(hi, logarithmic) - t0);
    return logarithmic ? std::pow(10.0, t) : t;
}

std::vector<double> axisTicks(double lo, double hi, bool logarithmic)
{
    std::vector<double> ticks;
    if (!(lo < hi))
        return ticks;
    if (logarithmic) {
        // The 1e-9 keeps a decade at an end of the range when log10 lands just beside a whole
        // number.
        for (double k = std::ceil(std::log10(lo) - 1e-9); k <= std::log10(hi) + 1e-9; ++k)
            ticks.push_back(std::pow(10.0, k));
        // With fewer than two decades the linear steps below take over: 2 to 8 holds no decade and
        // gets 2, 4, 6, 8.
        if (ticks.size() >= 2)
            return ticks;
        ticks.clear();
    }
    // Steps 10, 5, 2, 1 times a power of ten, from the decade above the
    // span downwards, until at least four multiples fall in [lo, hi].
    const double span = hi - lo;
    const double slack = 1e-9;
    auto first = [&](double step) { return std::ceil(lo / step - slack); };
    auto last = [&](double step) { return std::floor(hi / step + slack); };
    const double shrink[] = {0.5, 0.4, 0.5};
    double step = std::pow(10.0, std::ceil(std::log10(span)));
    for (int k = 0; last(step) - first(step) + 1 < 4; ++k)
        step *= shrink[k % 3];
    for (double k = first(step); k <= last(step); ++k)
        ticks.push_back(k * step == 0 ? 0.0 : k * step);
    return ticks;
}

std::string tickLabel(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

ValueRange magnitudeRange(const std::vector<double>& magnitudes, bool logarithmic)
{
    double smallest = INFINITY;
    double largest = 0;
    for (double m : magnitudes) {
        if (!(m > 0) || !std::isfinite(m))
            continue;
        smallest = std::min(smallest, m);
        largest = std::max(largest, m);
    }
    if (largest == 0)
        return {0, 1};
    if (!logarithmic)
        return {0, 1.05 * largest};
    const double top = std::ceil(std::log10(largest));
    // Magnitudes from 3e-20 to 50 give top 2, and the bottom is raised from -20 to -10. A lone 100
    // gives 2 for both, and the bottom is lowered to 1 so that the range is not empty.
    const double bottom = std::clamp(std::floor(std::log10(smallest)), top - 12, top - 1);
    return {std::pow(10.0, bottom), std::pow(10.0, top)};
}

}  // namespace kvir
