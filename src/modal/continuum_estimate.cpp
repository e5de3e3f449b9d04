/*
 * Computes a modal value at n, 2n and 4n elements and extrapolates the three towards the
 * continuous beam. Both frequency and buckling estimates refine a copy of the model, solve each
 * mesh separately and pass the results to one extrapolation step. Values are paired across meshes
 * by mode number, not by shape. The search near a given frequency first picks a mode on the
 * n-element beam, then estimates that mode.
 */
#include "modal/continuum_estimate.h"

#include "modal/modal_beam.h"
#include "modal/natural_frequencies.h"
#include "modal/zero_frequency_forces.h"
#include "model/parameter_intake.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kvir {

ContinuumEstimate richardsonEstimate(double atN, double at2N, double at4N)
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    ContinuumEstimate e{atN, none, none, none};
    if (atN == at2N && at2N == at4N) {
        e.continuous = atN;
        e.error = 0;
        return e;
    }
    const double d1 = atN - at2N;
    const double d2 = at2N - at4N;
    // A zero d2 gives an infinite or NaN ratio and a NaN input gives NaN; the test below turns
    // each into a result without an estimate.
    const double ratio = d1 / d2;
    // Steady convergence: both steps in one direction, the second smaller.
    if (!(ratio > 1) || !std::isfinite(ratio))
        return e;
    e.order = std::log2(ratio);
    // The ratio stands for 2^p. Values 116, 108, 104 give steps 8 and 4, ratio 2, order 1,
    // continuous value 104 - 4/1 = 100 and error 16 + 4 = 20.
    e.continuous = at4N - d2 / (ratio - 1);
    e.error = std::abs(atN - e.continuous) + std::abs(at4N - e.continuous);
    return e;
}

TBeamModel refinedModel(const TBeamModel& model, int factor)
{
    if (model.kE > MaxElements / factor)
        throw std::invalid_argument("the estimate needs " + std::to_string(factor) + "n elements, at most "
                                    + std::to_string(MaxElements));
    TBeamModel refined = model;
    refined.kE = model.kE * factor;
    return refined;
}

std::vector<ContinuumEstimate> estimateNaturalFrequencies(const TBeamModel& model, SolverVariant variant, double T,
                                                          int count)
{
    // Built first so that too fine a mesh throws before any mode is solved.
    const TBeamModel fine = refinedModel(model, 4);
    const std::vector<NaturalMode> atN = naturalModes(model, variant, T, count);
    const std::vector<NaturalMode> at2N = naturalModes(refinedModel(model, 2), variant, T, count);
    const std::vector<NaturalMode> at4N = naturalModes(fine, variant, T, count);
    std::vector<ContinuumEstimate> out;
    for (std::size_t k = 0; k < atN.size(); ++k)
        out.push_back(richardsonEstimate(atN[k].f, at2N[k].f, at4N[k].f));
    return out;
}

std::optional<ModeNear> estimateModeNear(const TBeamModel& model, SolverVariant variant, double T, double f,
                                         int maxModes)
{
    if (model.kE > MaxElements / 4 || !(f > 0))
        return std::nullopt;
    ModalBeam beam(model, variant);
    beam.setAxialForce(T);
    // The modes just below and just above f.
    const int count = std::min(beam.countBelow(f * f) + 1, beam.modeCount());
    // With three eigenvalues below f², count is 4 and the loop compares modes 3 and 4. Unstable
    // and rigid modes use up maxModes too.
    if (count > maxModes)
        return std::nullopt;
    const std::vector<NaturalMode> modes = naturalModes(beam, count);
    int nearest = -1;
    for (int k = std::max(0, count - 2); k < count; ++k) {
        const NaturalMode& m = modes[std::size_t(k)];
        // An unstable or zero-frequency mode cannot be the peak, so one or both candidates may
        // drop out.
        if (m.unstable() || !(m.f > 0))
            continue;
        if (nearest < 0 || std::abs(m.f - f) < std::abs(modes[std::size_t(nearest)].f - f))
            nearest = k;
    }
    if (nearest < 0)
        return std::nullopt;
    const std::vector<ContinuumEstimate> estimates = estimateNaturalFrequencies(model, variant, T, nearest + 1);
    return ModeNear{nearest + 1, estimates.back()};
}

std::optional<ContinuumEstimate> estimateBucklingLoad(const TBeamModel& model, SolverVariant variant)
{
    const TBeamModel fine = refinedModel(model, 4);
    const std::optional<double> atN = bucklingLoad(model, variant);
    if (!atN)
        return std::nullopt;
    const std::optional<double> at2N = bucklingLoad(refinedModel(model, 2), variant);
    const std::optional<double> at4N = bucklingLoad(fine, variant);
    // The NaN defeats the equality shortcut, so the n-element load is returned without an
    // estimate.
    if (!at2N || !at4N)
        return richardsonEstimate(*atN, *atN, std::numeric_limits<double>::quiet_NaN());
    return richardsonEstimate(*atN, *at2N, *at4N);
}

}  // namespace kvir
