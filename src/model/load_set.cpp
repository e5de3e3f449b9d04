/*
 * Forms the complex amplitudes of loads, scales load sets and examines them in two ways.
 * checkLoads throws at the first number that is not finite, while loadsOffTheBeam refuses nothing
 * and returns notes for the user. Both name a load through loadName, which counts from 1.
 */
#include "model/load_set.h"

#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kvir {

const char* loadKindName(LoadKind kind)
{
    switch (kind) {
    case LoadKind::Force:
        return "force";
    case LoadKind::Moment:
        return "moment";
    case LoadKind::Distributed:
        break;
    }
    return "distributed";
}

TComplex phasor(double amplitude, double phaseDeg)
{
    // The phase within one turn, 0 <= r < 360: fmod is exact, and so is
    // adding 360 to a remainder above -360 but for the tiniest ones, which
    // round to 360 itself and go round to 0.
    double r = std::fmod(phaseDeg, 360.0);
    // fmod keeps the sign of the phase: -90 stays -90 here and becomes 270, which gives (0, -A).
    if (r < 0)
        r += 360.0;
    if (r >= 360.0)
        r = 0;
    // The quarter turns are taken out because pi is rounded: cos(phi) at 90 would leave a tiny
    // real part instead of 0. A phase of 450 arrives here as 90.
    if (r == 0)
        return CMake(amplitude, 0.0);
    if (r == 90)
        return CMake(0.0, amplitude);
    if (r == 180)
        return CMake(-amplitude, 0.0);
    if (r == 270)
        return CMake(0.0, -amplitude);
    const Extended phi = Extended(r) * std::numbers::pi_v<Extended> / 180;
    return CMake(double(amplitude * std::cos(phi)), double(amplitude * std::sin(phi)));
}

std::vector<BeamLoad> scaledLoads(const std::vector<BeamLoad>& loads, double s)
{
    std::vector<BeamLoad> scaled = loads;
    for (BeamLoad& load : scaled) {
        // Each product is formed in extended precision and rounded once. The fields of both point
        // and distributed loads are scaled, whatever the kind.
        load.amplitude = double(Extended(load.amplitude) * s);
        load.q1 = double(Extended(load.q1) * s);
        load.q2 = double(Extended(load.q2) * s);
    }
    return scaled;
}

std::string loadName(std::size_t index)
{
    return "load " + std::to_string(index + 1);
}

std::vector<std::string> loadsOffTheBeam(const std::vector<BeamLoad>& loads, double L)
{
    std::vector<std::string> notes;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const BeamLoad& load = loads[i];
        if (load.isPoint())
            continue;
        // The ends may come either way round, so they are sorted first.
        const double a = std::min(load.from, load.to), b = std::max(load.from, load.to);
        const std::string beam = " the beam (0 to " + roundTrip(L) + " m)";
        // The order matters: a load of zero length outside the beam gets this note alone. With L =
        // 2, a load over 2..3 lies beyond, and one over 1.5..3 reaches beyond.
        if (a == b)
            notes.push_back(loadName(i) + " has no length: it carries nothing");
        else if (b <= 0 || a >= L)
            notes.push_back(loadName(i) + " lies beyond" + beam + ": it carries nothing");
        else if (a < 0 || b > L)
            notes.push_back(loadName(i) + " reaches beyond" + beam + ": only its part on the beam acts");
    }
    return notes;
}

void checkLoads(const std::vector<BeamLoad>& loads)
{
    if (loads.size() > MaxLoads)
        throw std::invalid_argument("a beam carries at most " + std::to_string(MaxLoads) + " loads, not "
                                    + std::to_string(loads.size()));
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const BeamLoad& load = loads[i];
        const std::pair<const char*, double> numbers[] = {
            {"position", load.position},
            {"amplitude", load.amplitude},
            {"from", load.from},
            {"to", load.to},
            {"q1", load.q1},
            {"q2", load.q2},
            {"phase", load.phaseDeg},
        };
        // The kind is not consulted: a point force with an infinite q1 is refused too.
        for (const auto& [name, value] : numbers)
            if (!std::isfinite(value))
                throw std::invalid_argument(loadName(i) + ": " + name + " must be a finite number");
    }
}

}  // namespace kvir
