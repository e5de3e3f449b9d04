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

// The largest change of the phase from one node to the next [degrees]
// that a line of the phase graph bridges.
inline constexpr double PhaseJump = 90;

// An amplitude smaller than this fraction of the largest one along the
// beam is too small for its phase to mean anything on the picture (the
// moment at a free end is round-off): no phase is drawn there.
inline constexpr double VanishingAmplitude = 1e-6;

// The range of the phase axis [degrees]: its ends lie 45° from the phases
// 0, -90, -180 and -270 (= +90) that a beam at or near a resonance takes,
// so that no curve runs along the frame.
inline constexpr double PhaseHigh = 45;
inline constexpr double PhaseLow = -315;

// |Q| along the beam, and arg Q [degrees] in PhaseLow < phase <= PhaseHigh,
// NaN where the amplitude vanishes. Each run of nodes whose phase changes
// by at most PhaseJump from one to the next keeps one branch as a whole,
// the one that puts it midway between the ends of the axis; only a run
// too wide for the axis is cut where it crosses an end.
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
// more than PhaseJump from one node to the next (through a node of the
// motion, or across the ends of the axis).
std::vector<std::pair<int, int>> phaseRuns(const std::vector<double>& phase);

}  // namespace kvir
