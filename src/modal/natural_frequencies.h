// The natural frequencies of the undamped discrete beam (ModalBeam): the
// first K eigenvalues λ = f² of K(T) - λ·M, each found by bisection on the
// eigenvalue count until it is the only one in its bracket, then by
// Newton steps on det(K(T) - λ·M) kept inside the bracket. The count sees
// every eigenvalue, so none is missed: not a mode with a node at the load
// point or at any other point, not one of a close pair, not a rigid-body
// mode of a free beam.
#pragma once

#include "modal/modal_beam.h"
#include "model/beam_model.h"
#include "model/response_case.h"

#include <vector>

namespace kvir {

struct NaturalMode {
    // λ = f² [rad²/s²]. Negative when the axial force has made the mode
    // unstable: it no longer vibrates but diverges.
    double squaredFrequency = 0;
    // Natural frequency f = √λ, circular [rad/s], no factor 2π; 0 for a
    // rigid-body mode; NaN for an unstable mode.
    double f = 0;

    bool unstable() const { return squaredFrequency < 0; }
};

// Relative accuracy of every eigenvalue λ; f is as accurate to within a
// factor of two.
inline constexpr double SquaredFrequencyTolerance = 1e-13;

// Throws std::invalid_argument unless 1 <= count <= beam.modeCount().
void checkModeCount(const ModalBeam& beam, int count);

// The first `count` modes of the beam at its current axial force, in
// increasing order of λ; its rigidBodyModeCount() rigid-body modes are
// exactly 0. Throws std::invalid_argument unless 1 <= count <=
// beam.modeCount(), and FloatingPointError when the count overflows.
std::vector<NaturalMode> naturalModes(const ModalBeam& beam, int count);

// The same for a model at the axial force T [N], with the supports where
// `variant` attaches them. Throws std::invalid_argument as ModalBeam does.
std::vector<NaturalMode> naturalModes(const TBeamModel& model, SolverVariant variant, double T, int count);

// The natural frequencies [rad/s] of the stable modes between 0 and top,
// at most maxModes of them, where a random load's response peaks; none
// when the beam's modes cannot be counted (no mass, no stiffness).
std::vector<double> naturalFrequenciesBelow(const TBeamModel& model, SolverVariant variant, double T, double top,
                                            int maxModes = 200);

// The frequencies [rad/s] at which the response of the case is unbounded
// when its beam is undamped (bE = bM = 0): its natural frequencies from
// fmin to fmax, in increasing order (rigid-body and unstable modes left
// out). Empty for a damped beam, whose response is finite everywhere, for
// a beam whose eigenproblem cannot be formed (no mass, a stiffness that is
// not positive), and when the band holds more than MaxPoles of them (the
// search then tells a pole by the sign change of the response).
std::vector<double> undampedPoles(const ResponseCase& c, double fmin, double fmax);

inline constexpr int MaxPoles = 1000;

}  // namespace kvir
