#include "response/beam_solution.h"

#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

namespace kvir {

BeamSolution solveBeam(const ResponseCase& c, double f)
{
    TBeamModel model = c.model;
    model.f = f;
    const int n = model.kE;
    BeamSolution out;
    if (c.variant == SolverVariant::A) {
        VariantASolver solver;
        solver.SolveVariantA(model, c.T, c.qm, out.results);
        out.amplitude = solver.amplitudes();
    } else {
        VariantBSolver solver;
        solver.SolveVariantB(model, c.T, c.qm, out.results);
        for (int i = 0; i <= n; ++i)
            out.amplitude.push_back(solver.amplitude(i));
    }
    for (int i = 0; i <= n; ++i)
        out.x.push_back(NodeAbscissa(model.L, n, i));
    return out;
}

}  // namespace kvir
