// How far a value of the discrete beam lies from the continuous beam's.
//
// The discrete beam converges to the continuous one as the element length
// h = L/n shrinks: a value v(h) = v₀ + C·h^p + ..., p = 1 with the
// equal node masses and p = 2 with halved end masses
// (model/beam_options.h). From the values at n, 2n and 4n elements the
// observed order is p = log₂((v_n - v_2n)/(v_2n - v_4n)), and Richardson's
// extrapolation v₀ ≈ v_4n - (v_2n - v_4n)/(2^p - 1) estimates the
// continuous beam's value. The stated error of the n-element value is
// |v_n - v₀| plus |v_4n - v₀|, the latter standing for the uncertainty of
// v₀ itself, so that v_n ± error brackets the continuous value while the
// three values converge steadily. Where they do not (the differences
// change sign or do not shrink, as for a support that moves to another
// node on refinement), no estimate is given.
#pragma once

#include "model/beam_model.h"
#include "model/response_case.h"

#include <optional>
#include <vector>

namespace kvir {

struct ContinuumEstimate {
    double value = 0;       // the value at n elements
    double continuous = 0;  // the estimated continuous value, NaN when there is none
    double error = 0;       // bound on |value - continuous beam's value|, NaN when there is none
    double order = 0;       // observed order p, NaN when the three values are equal or diverge

    bool valid() const { return continuous == continuous; }
};

// Said where some value has no estimate.
inline constexpr const char* NoEstimateNote =
    "some values do not converge steadily at n, 2n and 4n elements and have no continuous estimate (more "
    "elements may help)";

// The estimate from the values at n, 2n and 4n elements. Three equal
// values (a rigid-body mode at 0) are their own continuous value with
// error 0.
ContinuumEstimate richardsonEstimate(double atN, double at2N, double at4N);

// The model with its element count multiplied by `factor`. Throws
// std::invalid_argument when that exceeds MaxElements.
TBeamModel refinedModel(const TBeamModel& model, int factor);

// The first `count` natural frequencies f [rad/s] of the model at axial
// force T [N], each with its estimate; an unstable mode (NaN at some n)
// has none. Throws as naturalModes does and std::invalid_argument when 4n
// exceeds MaxElements.
std::vector<ContinuumEstimate> estimateNaturalFrequencies(const TBeamModel& model, SolverVariant variant, double T,
                                                          int count);

// The natural mode nearest to the frequency f [rad/s] (a peak of the
// response) at axial force T [N]: its number k (from 1) and the estimate
// of its frequency. nullopt when no stable, non-rigid mode is near, when
// more than maxModes lie below f, or when 4n exceeds MaxElements. Throws
// as naturalModes does.
struct ModeNear {
    int mode = 0;
    ContinuumEstimate estimate;
};
std::optional<ModeNear> estimateModeNear(const TBeamModel& model, SolverVariant variant, double T, double f,
                                         int maxModes = 200);

// The buckling load [N] with its estimate; nullopt when the beam does not
// buckle at n elements. Throws as bucklingLoad does and as above.
std::optional<ContinuumEstimate> estimateBucklingLoad(const TBeamModel& model, SolverVariant variant);

}  // namespace kvir
