// The motion of one node quantity along the beam at one frequency.
//
// A quantity with the complex amplitude Q moves as q(t) = Re(Q·e^(i·f·t)).
// Over one period the phase angle ωt = f·t runs from 0 to 360°: at 0 the
// value is Re Q, the part in phase with the load that the main plot shows,
// at 90° it is -Im Q. The amplitude |Q| bounds the motion (the envelope)
// and arg Q is its phase against the load.
#pragma once

#include "numerics/K_VIR.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kvir {

// One period of the animation takes this long on the screen [ms],
// whatever the frequency.
inline constexpr int PeriodOnScreen = 1500;

// The phase angle [degrees, 0 <= angle < 360] reached elapsed [ms] after
// the animation started at the angle start [degrees].
double angleAfter(double start, std::int64_t elapsed);

// e^(i·angle) for an angle in degrees; exactly 1, i, -1 or -i at the
// multiples of 90°, so that the quarter period gives -Im Q exactly.
TComplex phasor(double degrees);

// Re(Q·e^(i·angle)) with e^(i·angle) from phasor.
double valueAt(TComplex Q, TComplex rotation);

// An amplitude smaller than this fraction of the largest one along the
// beam is round-off: its phase means nothing.
inline constexpr double VanishingAmplitude = 1e-9;

// |Q| along the beam, and arg Q [degrees] in -270 < phase <= 90, so that
// the phases near 0 and near -180 of a lightly damped beam both lie clear
// of the ends. The phase is NaN where the amplitude vanishes.
struct AmplitudePhase {
    std::vector<double> amplitude;
    std::vector<double> phase;
};
AmplitudePhase amplitudeAndPhase(const std::vector<TComplex>& values);

// The largest amplitude and the first node that has it (0, node 0 for an
// empty list).
struct LargestAmplitude {
    double value = 0;
    int node = 0;
};
LargestAmplitude largestAmplitude(const std::vector<double>& amplitude);

// The runs of nodes [first, last] along which the phase is drawn as one
// line: a run ends at a vanishing amplitude and where the phase jumps by
// more than 90° from one node to the next (through a node of the motion,
// or across the ends of the range).
inline constexpr double PhaseJump = 90;
std::vector<std::pair<int, int>> phaseRuns(const std::vector<double>& phase);

}  // namespace kvir
