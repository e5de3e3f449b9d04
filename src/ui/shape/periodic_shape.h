// The vibration shape under a periodic load: the beam's response summed
// over the harmonics of the load, W(x, t) = Re Σ_k e^(i·φ_k)·W_k(x)·e^(i·k·ω·t),
// shown over one period of the base frequency ω, so that the phase angle
// ωt of the animation runs from 0 to 360° as with one harmonic. The
// envelope is the largest |value| over the period at every node.
#pragma once

#include "response/periodic_response.h"

#include <QString>

#include <functional>
#include <vector>

namespace kvir {

// The periodic response of one run with its envelope of all four
// quantities, computed together off the user interface thread.
struct PeriodicShape {
    PeriodicResponse response;
    std::vector<NodeValues> envelope;  // node 0..n
};

// Solves the case per harmonic at k·omega and takes the envelope over
// enough times of the period to follow the highest harmonic. stop is
// asked between the harmonics; when it says yes the work ends early and
// the result is not to be used. Throws as solvePeriodic does.
PeriodicShape solvePeriodicShape(const ResponseCase& c, double omega, const std::vector<LoadHarmonic>& harmonics,
                                 const std::function<bool()>& stop);

// The times of one period at which the envelope is taken: at least 360,
// and 8 per period of the highest harmonic.
int envelopeTimes(const std::vector<LoadHarmonic>& harmonics);

// The quantity along the beam at the phase angle ωt [degrees].
std::vector<double> periodicLine(const PeriodicResponse& response, ResponseQuantity quantity, double degrees);

// The quantity at one node at `times` equally spaced angles of one period.
std::vector<double> periodicHistory(const PeriodicResponse& response, ResponseQuantity quantity, int node, int times);

// "k = 1, 2, 3": the orders of the harmonics, the first few and how many
// there are in all when they are many.
QString harmonicOrders(const std::vector<LoadHarmonic>& harmonics);

// One sentence per harmonic whose response is unbounded or limited by
// rounding near f = 0, naming it; empty when none is.
QString periodicWarnings(const PeriodicResponse& response);

}  // namespace kvir
