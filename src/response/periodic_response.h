// The steady response of the beam to a periodic load at u3: a transverse
// force or bending moment that repeats with the base circular frequency
// omega [rad/s] (period 2π/omega), given by its harmonics
//     Q(t) = Σ_k A_k·cos(k·omega·t + φ_k),   k = 0, 1, 2, ...
// The beam is linear, so the response is the sum of the single solves at
// the frequencies k·omega, each with the load amplitude A_k and turned by
// its phase φ_k:
//     W(x, t) = Re Σ_k e^(i·φ_k)·W_k(x)·e^(i·k·omega·t),
// the convention of the vibration shape window; k = 0 is the static part.
//
// A beam with a load set carries the whole set in every harmonic, scaled:
// each load of the set times A_k·e^(i·φ_k), its own phase kept, so that
// the harmonics' amplitudes are factors on the set (the set repeats its
// pattern over the span with the time history Q(t)).
#pragma once

#include "model/response_case.h"
#include "model/results.h"

#include <vector>

namespace kvir {

// One harmonic of the load: k·omega [rad/s], the amplitude A_k [N or N·m]
// and the phase φ_k [degrees] of the load.
struct LoadHarmonic {
    int k = 0;
    double amplitude = 0;
    double phaseDeg = 0;
};

// The four quantities at one node and one time: W [m], V [rad], N [N],
// M [N·m].
struct NodeValues {
    double W = 0, V = 0, N = 0, M = 0;
};

// The value of one quantity among the four.
double quantityOf(const NodeValues& values, ResponseQuantity quantity);

struct PeriodicResponse {
    double omega = 0;  // base circular frequency [rad/s]
    std::vector<LoadHarmonic> harmonics;
    std::vector<double> x;  // node abscissae [m], node 0..n
    // amplitudes[h][i]: the complex amplitudes of harmonic h at node i,
    // turned by the load's phase e^(i·φ_h).
    std::vector<std::vector<NodeAmplitude>> amplitudes;
    // unbounded[h] is true where harmonic h falls on an undamped natural
    // frequency, buckling or an unresisted rigid-body motion.
    std::vector<bool> unbounded;
    // roundingLimited[h] is true where harmonic h lies so close to f = 0
    // that rounding spoils its response (response/rounding_limit.h).
    std::vector<bool> roundingLimited;

    // The response at node i and the time t [s].
    NodeValues at(int node, double t) const;

    // The period 2π/omega [s] and the time j·period/times [s].
    double period() const;
    double time(int j, int times) const;
};

// Solves the case once per harmonic, at k·omega with the harmonic's
// amplitude as the load (or as the factor on the load set); c.model.LoadAmp
// is not read. Throws
// std::invalid_argument for omega that is not positive and finite, for no
// harmonics, a negative k, a k·omega that overflows or an amplitude or
// phase that is not finite; FloatingPointError as a single solve does,
// its message naming the harmonic, and where the sum of the harmonics'
// moduli at a node overflows (a value over the period might).
PeriodicResponse solvePeriodic(const ResponseCase& c, double omega, const std::vector<LoadHarmonic>& harmonics);

// The largest |value| of each quantity at every node over the period: the
// envelope a stress is checked against. The curve is sampled at `times`
// equally spaced times and refined around its peaks, so that the largest
// value between two samples is found too; of one harmonic it is the
// modulus of its amplitude (of k = 0, the static value). The samples are
// at least 8 per period of the highest harmonic, up to MaxEnvelopeSamples,
// which a peak cannot hide between.
inline constexpr int MaxEnvelopeSamples = 20000;
std::vector<NodeValues> periodicEnvelope(const PeriodicResponse& response, int times);

}  // namespace kvir
