/*
 * Turns an axial-force map and mouse picks into numbers a plot can use: spans for both axes, tick
 * text, label positions and rounded forces. The functions share no state and do not call each
 * other, so they can be used in any order. Unusable frequencies and resolutions are sorted out
 * before a logarithm is taken of them.
 */
#include "ui/axial_force/force_map_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace kvir {

ValueRange defaultForceRange(const std::optional<double>& bucklingLoad, double eulerLoad)
{
    // A missing, zero or positive load falls back to eulerLoad; a load of -1000 gives the range
    // -1200 to 1200.
    const double magnitude = bucklingLoad && *bucklingLoad < 0 ? -*bucklingLoad : eulerLoad;
    return {-1.2 * magnitude, 1.2 * magnitude};
}

ValueRange frequencyRange(const AxialForceMap& map, bool logarithmic)
{
    double lowest = INFINITY;
    double highest = 0;
    for (const NaturalMode& mode : map.f) {
        // Written as a negated comparison so that NaN is skipped too, along with zero and negative
        // values.
        if (!(mode.f > 0) || !std::isfinite(mode.f))
            continue;
        lowest = std::min(lowest, mode.f);
        highest = std::max(highest, mode.f);
    }
    if (highest == 0)
        return logarithmic ? ValueRange{1, 10} : ValueRange{0, 1};
    if (!logarithmic)
        return {0, 1.05 * highest};
    const double top = std::ceil(std::log10(highest));
    // The clamp keeps one to four decades. Frequencies from 0.02 to 350 give top 3 and a bottom of
    // -2 raised to -1; a single frequency of 100 gives top 2 and a bottom lowered to 1, so the
    // axis never has zero width.
    const double bottom = std::clamp(std::floor(std::log10(lowest)), top - 4, top - 1);
    return {std::pow(10.0, bottom), std::pow(10.0, top)};
}

std::string forceTickLabel(double T)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", T);
    return text;
}

std::vector<double> spreadLabels(const std::vector<double>& wanted, double spacing)
{
    std::vector<std::size_t> order(wanted.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps labels that want the same position in the order they were given.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
    // Push each label below the one above it, then shift every group of
    // touching labels up so that it sits centred on what it wants.
    std::vector<double> placed(wanted.size());
    std::vector<std::pair<std::size_t, std::size_t>> groups;  // [first, last] in `order`
    for (std::size_t j = 0; j < order.size(); ++j) {
        placed[order[j]] = wanted[order[j]];
        if (j > 0 && placed[order[j]] < placed[order[j - 1]] + spacing) {
            placed[order[j]] = placed[order[j - 1]] + spacing;
            groups.back().second = j;
        } else {
            groups.push_back({j, j});
        }
    }
    for (const auto& [first, last] : groups) {
        double excess = 0;
        for (std::size_t j = first; j <= last; ++j)
            excess += placed[order[j]] - wanted[order[j]];
        const double shift = excess / double(last - first + 1);
        for (std::size_t j = first; j <= last; ++j)
            placed[order[j]] -= shift;
    }
    return placed;
}

double roundToResolution(double value, double resolution)
{
    if (!(resolution > 0) || !std::isfinite(resolution))
        return value;
    const double decade = std::pow(10.0, std::floor(std::log10(resolution)));
    double step = decade;
    // The larger factor is tried first. A resolution of 30 has the decade 10: 50 is too coarse, 20
    // fits, and a value of 47 becomes 40.
    for (double factor : {5.0, 2.0})
        if (factor * decade <= resolution) {
            step = factor * decade;
            break;
        }
    return std::round(value / step) * step;
}

}  // namespace kvir
