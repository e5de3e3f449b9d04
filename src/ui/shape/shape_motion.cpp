#include "ui/shape/shape_motion.h"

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

AmplitudePhase amplitudeAndPhase(const std::vector<TComplex>& values)
{
    AmplitudePhase out;
    out.amplitude.reserve(values.size());
    for (const TComplex& Q : values)
        out.amplitude.push_back(std::hypot(Q.Re, Q.Imag));
    const double floor = largestAmplitude(out.amplitude).value * VanishingAmplitude;
    out.phase.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!(out.amplitude[i] > floor)) {
            out.phase.push_back(std::nan(""));
            continue;
        }
        const double phase = std::atan2(values[i].Imag, values[i].Re) * (180 / std::numbers::pi);
        out.phase.push_back(phase > 90 ? phase - 360 : phase);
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
        const bool joins = known && first >= 0 && std::fabs(phase[std::size_t(i)] - phase[std::size_t(i) - 1]) <= PhaseJump;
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
