/*
 * Runs one of two solvers, chosen by the variant number with 0 for the first, and brings its
 * results, amplitudes and node positions into one structure.
 */
#include "cli/beam_solution.h"

#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

namespace kvir::cli {

BeamSolution solveBeam(const ModelOptions& options)
{
    const TBeamModel& model = options.model;
    const int n = model.kE;
    BeamSolution out;
    if (options.variant == 0) {
        VariantASolver solver;
        solver.SolveVariantA(model, options.T, options.qm, out.results);
        out.amplitude = solver.amplitudes();
    } else {
        VariantBSolver solver;
        solver.SolveVariantB(model, options.T, options.qm, out.results);
        // The bound is inclusive: n elements have n + 1 nodes, so 160 elements give 161
        // amplitudes.
        for (int i = 0; i <= n; ++i)
            out.amplitude.push_back(solver.amplitude(i));
    }
    for (int i = 0; i <= n; ++i)
        out.x.push_back(NodeAbscissa(model.L, n, i));
    return out;
}

}  // namespace kvir::cli
