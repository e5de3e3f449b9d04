// The response to a stationary random load at u3 given by its one-sided
// power spectral density S(f): at every node and for each quantity q the
// mean square m0 = ∫ |H_q(f)|²·S(f) df and m2 = ∫ f²·|H_q(f)|²·S(f) df,
// where H_q is the complex amplitude per unit load, f circular [rad/s].
// From them the RMS (1σ) √m0, the 3σ value, and Rice's expected rate of
// zero up-crossings ν₀ = √(m2/m0)/(2π) [1/s].
//
// A beam with a load set carries the set as one fully correlated load:
// H_q is the response to the whole set as given, and S(f) the density of
// a dimensionless factor on it [1/(rad/s)], so that every load of the set
// rises and falls together.
//
// The integrals run over the band of the density with adaptive
// Gauss–Kronrod rules (7 and 15 points on every interval), started on the
// points of the density's table (of a table of more than 64 points, its
// ends) and the natural frequencies inside the band, each split in four.
// An interval's error is the difference of the two rules plus what the
// Kronrod rule misses of the density itself, |K(S) − ∫S| against the
// exact integral of the table, times the largest |H|² at its points: a
// narrow line between the points, which both rules miss alike, counts.
// The intervals with the largest errors are halved until the summed
// errors, relative to the largest mean square of each quantity along the
// beam, lie below the tolerance. That sum is the error estimate the user
// is shown. The density is divided by its largest value while the sums
// are formed, so that they overflow only where the RMS itself would.
//
// A quantity whose RMS at a node lies below ZeroAtNodeLevel of its largest
// along the beam is zero there (by symmetry or a node of the response),
// the rule the sweeps follow: what the integral gives there is rounding,
// and it is given as 0 and marked.
#pragma once

#include "model/response_case.h"
#include "numerics/parallel_indices.h"
#include "response/load_density.h"
#include "response/periodic_response.h"
#include "response/system_resources.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kvir {

struct RandomResponse {
    std::vector<double> x;              // node abscissae [m]
    std::vector<NodeValues> rms;        // √m0 of W [m], V [rad], N [N], M [N·m] at every node
    std::vector<NodeValues> crossings;  // ν₀ [1/s] of each quantity at every node; 0 where m0 = 0
    // The summed difference of the two rules relative to the largest mean
    // square of each quantity, the worst of the four quantities: an upper
    // estimate of the relative error of the mean squares (half of it for
    // the RMS).
    double relativeError = 0;
    std::vector<double> frequencies;  // every frequency solved [rad/s], rising
    bool unbounded = false;           // an undamped natural frequency lies in the band
    // Per node, W, V, N, M: zero there by symmetry or a node of the
    // response; its RMS and rate are then 0.
    std::vector<std::array<bool, 4>> zeroAtNode;

    bool zeroAt(int node, ResponseQuantity quantity) const
    {
        return zeroAtNode[std::size_t(node)][std::size_t(quantity)];
    }
};

struct RandomOptions {
    double tolerance = 1e-4;  // the relative error the refinement aims at
    std::size_t maxIntervals = 2000;
    std::size_t intervalsPerSweep = 64;  // solved together, their amplitudes at every node held at once
    int threads = 0;                     // 0: one per core
    // Asked between blocks of frequencies; returning false stops the
    // integration with Cancelled.
    ProgressCallback progress;
};

// The load amplitude of the case is not read: H is per unit load. The
// split frequencies [rad/s] (the natural frequencies) start intervals
// where the response peaks. Throws std::invalid_argument for an empty
// band; SweepError when a solve meets a floating-point fault;
// FloatingPointError when a result (or its 3σ) is not finite; Cancelled
// when options.progress asked to stop.
RandomResponse randomResponse(const ResponseCase& c, const LoadDensity& load, const std::vector<double>& split,
                              const RandomOptions& options = {});

// The options of a run on the case's beam that fit into the memory the
// system grants: the most intervals and intervals per sweep of the sizes
// tried (2000 and 64 down to 256 and 1), with as many of `threads` (0: one
// per core) as fit beside them. Throws MemoryShortage when not even the
// smallest fits.
RandomOptions plannedRandomOptions(const ResponseCase& c, const SystemResources& system, int threads = 0);

// "zero by symmetry or a node of the response, given as 0: V at node 80;
// N, M at nodes 0, 160" for the nodes of r, or for the one node given;
// empty where no quantity is. kvir-cli prints it as a note, the Python
// package issues it as a ZeroAtNodeWarning.
std::string zeroAtNodesNote(const RandomResponse& r, std::optional<int> node = std::nullopt);

// The response density |H_q|²·S at one node at the given frequencies.
// Throws FloatingPointError where it overflows.
std::vector<double> responseSpectrum(const ResponseCase& c, const LoadDensity& load, int node,
                                     ResponseQuantity quantity, const std::vector<double>& frequencies,
                                     int threads = 0);

}  // namespace kvir
