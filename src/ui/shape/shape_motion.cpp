#include "ui/shape/shape_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvir {

double angleAfter(double start, std::int64_t elapsed)
{
    const double angle = std::fmod(start + 360.0 * double(elapsed % PeriodOnScreen) / PeriodOnScreen, 360.0);
    return angle < 0 ? angle + 360 : angle;
}

TComplex phasor(double degrees)
{
    const double turn = std::fmod(degrees, 360.0);
    const double reduced = turn < 0 ? turn + 360 : turn;
    if (reduced == 0)
        return {1, 0};
    if (reduced == 90)
        return {0, 1};
    if (reduced == 180)
        return {-1, 0};
    if (reduced == 270)
        return {0, -1};
    const double radians = reduced * (std::numbers::pi / 180);
    return {std::cos(radians), std::sin(radians)};
}

double valueAt(TComplex Q, TComplex rotation)
{
    return Q.Re * rotation.Re - Q.Imag * rotation.Imag;
}

namespace {

// The angle [degrees] moved by whole turns into (PhaseLow, PhaseHigh].
double ontoAxis(double phase)
{
    return phase - 360 * std::ceil((phase - PhaseHigh) / 360);
}

// The phase change from a to b [degrees] taken the short way round.
double shortestTurn(double a, double b)
{
    return std::remainder(b - a, 360.0);
}

// Puts the unwrapped phases [first, last] on the axis: shifted by whole
// turns as one curve, midway between the ends, when they fit; otherwise
// each on its own, so that the curve is cut where it crosses an end.
void placeRun(std::vector<double>& phase, std::size_t first, std::size_t last)
{
    double lo = phase[first], hi = phase[first];
    for (std::size_t i = first; i <= last; ++i) {
        lo = std::min(lo, phase[i]);
        hi = std::max(hi, phase[i]);
    }
    const double middle = (PhaseHigh + PhaseLow) / 2;
    const double shift = 360 * std::round((middle - (lo + hi) / 2) / 360);
    const bool fits = lo + shift > PhaseLow && hi + shift <= PhaseHigh;
    for (std::size_t i = first; i <= last; ++i)
        phase[i] = fits ? phase[i] + shift : ontoAxis(phase[i]);
}

}  // namespace

AmplitudePhase amplitudeAndPhase(const std::vector<TComplex>& values)
{
    AmplitudePhase out;
    out.amplitude.reserve(values.size());
    for (const TComplex& Q : values)
        out.amplitude.push_back(std::hypot(Q.Re, Q.Imag));
    const double floor = largestAmplitude(out.amplitude).value * VanishingAmplitude;
    // The phase of every node with an amplitude, unwrapped along each run
    // of nodes it joins, and each run then placed on the axis.
    out.phase.assign(values.size(), std::nan(""));
    std::size_t first = 0;
    for (std::size_t i = 0; i <= values.size(); ++i) {
        const bool known = i < values.size() && out.amplitude[i] > floor;
        const double raw = known ? std::atan2(values[i].Imag, values[i].Re) * (180 / std::numbers::pi) : 0;
        const bool joins = known && i > first && !std::isnan(out.phase[i - 1])
                           && std::fabs(shortestTurn(out.phase[i - 1], raw)) <= PhaseJump;
        if (i > first && !joins && !std::isnan(out.phase[i - 1]))
            placeRun(out.phase, first, i - 1);
        if (!known)
            first = i + 1;
        else if (joins)
            out.phase[i] = out.phase[i - 1] + shortestTurn(out.phase[i - 1], raw);
        else {
            first = i;
            out.phase[i] = raw;
        }
    }
    return out;
}

LargestAmplitude largestAmplitude(const std::vector<double>& amplitude)
{
    LargestAmplitude largest;
    for (std::size_t i = 0; i < amplitude.size(); ++i)
        if (amplitude[i] > largest.value) {
            largest.value = amplitude[i];
            largest.node = int(i);
        }
    return largest;
}

std::vector<std::pair<int, int>> phaseRuns(const std::vector<double>& phase)
{
    std::vector<std::pair<int, int>> runs;
    int first = -1;
    for (int i = 0; i <= int(phase.size()); ++i) {
        const bool known = i < int(phase.size()) && !std::isnan(phase[std::size_t(i)]);
        const bool joins =
            known && first >= 0 && std::fabs(phase[std::size_t(i)] - phase[std::size_t(i) - 1]) <= PhaseJump;
        if (first >= 0 && !joins) {
            runs.emplace_back(first, i - 1);
            first = -1;
        }
        if (known && first < 0)
            first = i;
    }
    return runs;
}

}  // namespace kvir
