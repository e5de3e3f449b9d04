/*
 * Picks one quantity out of a run's complex amplitudes, node by node; an empty run gives an empty
 * vector.
 */
#include "response/beam_run.h"

namespace kvir {

std::vector<TComplex> quantityAlongBeam(const BeamRun& run, ResponseQuantity quantity)
{
    std::vector<TComplex> values;
    values.reserve(run.solution.amplitude.size());
    for (const NodeAmplitude& amplitude : run.solution.amplitude)
        values.push_back(quantityOf(amplitude, quantity));
    return values;
}

}  // namespace kvir
