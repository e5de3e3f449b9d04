#include "cli/beam_solution.h"

#include "march/variant_a.h"

namespace kvir::cli {

BeamSolution solveBeam(const ModelOptions& options)
{
    const TBeamModel& model = options.model;
    BeamSolution out;
    VariantASolver solver;
    solver.SolveVariantA(model, options.T, options.qm, out.results);
    out.amplitude = solver.amplitudes();
    for (int i = 0; i <= model.kE; ++i)
        out.x.push_back(NodeAbscissa(model.L, model.kE, i));
    return out;
}

}  // namespace kvir::cli
