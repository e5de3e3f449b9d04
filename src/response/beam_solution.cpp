#include "response/beam_solution.h"

#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

namespace kvir {

BeamSolution solveBeam(const ResponseCase& c, double f)
{
    TBeamModel model = c.model;
    model.f = f;
    const int n = model.kE;
    const std::size_t nodes = std::size_t(n) + 1;
    BeamSolution out;
    out.amplitude.reserve(nodes);
    out.x.reserve(nodes);
    if (c.variant == SolverVariant::A) {
        VariantASolver solver;
        solver.SolveVariantA(model, c.T, c.qm, out.results);
        out.amplitude = solver.amplitudes();
        out.unbounded = solver.unbounded();
    } else {
        VariantBSolver solver;
        solver.SolveVariantB(model, c.T, c.qm, out.results);
        for (int i = 0; i <= n; ++i)
            out.amplitude.push_back(solver.amplitude(i));
        out.unbounded = solver.unbounded();
    }
    for (int i = 0; i <= n; ++i)
        out.x.push_back(NodeAbscissa(model.L, n, i));
    return out;
}

std::size_t solveBytesPerNode(SolverVariant variant)
{
    // The solver's workspace, five result arrays and the copies kept here.
    const std::size_t solver =
        variant == SolverVariant::A ? VariantASolver::bytesPerNode() : VariantBSolver::bytesPerNode();
    return solver + 5 * sizeof(double) + sizeof(NodeAmplitude) + sizeof(double);
}

}  // namespace kvir
