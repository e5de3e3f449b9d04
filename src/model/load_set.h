// The loads as they come: any number of transverse point forces, point
// bending moments and transverse loads distributed over a part of the
// span, each with its own phase, all harmonic at the one excitation
// frequency f. A load of amplitude A and phase φ is Re(A·e^(iφ)·e^(i·f·t)):
// its complex amplitude is A·e^(iφ), and a phase of 90° leads the time
// origin by a quarter period.
//
// A beam with no load set carries the single load of TBeamModel (LoadAmp
// at u3, a force or a moment as the load kind says); a beam with a set
// carries the set alone.
#pragma once

#include "numerics/K_VIR.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvir {

enum class LoadKind : std::uint8_t {
    Force,        // transverse force [N] at a point
    Moment,       // bending moment [N·m] at a point
    Distributed,  // transverse load [N/m] over from..to, linear from q1 at `from` to q2 at `to`
};

struct BeamLoad {
    LoadKind kind = LoadKind::Force;
    double position = 0;   // a point load's position [m]
    double amplitude = 0;  // a point load's amplitude [N or N·m]
    double from = 0;       // a distributed load's ends [m], either way round
    double to = 0;
    double q1 = 0;  // a distributed load's intensity at `from` and at `to` [N/m]
    double q2 = 0;
    double phaseDeg = 0;  // phase against the time origin [degrees]

    bool isPoint() const { return kind != LoadKind::Distributed; }
    bool operator==(const BeamLoad&) const = default;
};

// Most loads a beam may carry.
inline constexpr std::size_t MaxLoads = 1000;

// A point force and moment and a distributed load as the tools spell
// their kind: "force", "moment", "distributed".
const char* loadKindName(LoadKind kind);

// The complex amplitude A·e^(iφ) of an amplitude A and a phase φ [degrees].
// Phases that differ by whole turns give the same bits; a phase that is a
// whole multiple of 90° gives A or -A exactly, on the real or the
// imaginary axis with the other part 0 (phase 0: (A, 0), so that a real
// load goes through the same arithmetic as the single load).
TComplex phasor(double amplitude, double phaseDeg);

// The load set scaled by a real factor s (the amplitude of one harmonic
// of a periodic load, say): every amplitude times s, positions and
// phases as they are.
std::vector<BeamLoad> scaledLoads(const std::vector<BeamLoad>& loads, double s);

// Throws std::invalid_argument naming the load ("load 2: ...", counted
// from 1) unless there are at most MaxLoads loads and every number of
// every load is finite.
void checkLoads(const std::vector<BeamLoad>& loads);

// "load 2" for the load of index 1.
std::string loadName(std::size_t index);

// A sentence for each distributed load that does not act as a whole on a
// beam of length L [m]: one of zero length carries nothing, and neither
// does the part of one beyond the beam's ends ("load 3 reaches beyond the
// beam (0 to 2 m): only its part on the beam acts").
std::vector<std::string> loadsOffTheBeam(const std::vector<BeamLoad>& loads, double L);

}  // namespace kvir
