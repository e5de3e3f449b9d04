/*
 * Runs a single solve at one frequency and gathers its outcome in a BeamSolution. solveBeam sets
 * the frequency in its own copy of the model, solves with the chosen variant and hands solver,
 * model and results to the matching solutionOf. That overload reads the amplitudes and the
 * unbounded flag out of the solver, so it must come after the solve.
 */
#include "response/beam_solution.h"

#include "response/rounding_limit.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

#include <utility>

namespace kvir {

namespace {

// The node abscissae (2h)·i of model [m].
std::vector<double> nodeAbscissae(const TBeamModel& model)
{
    std::vector<double> x;
    x.reserve(std::size_t(model.kE) + 1);
    // The end is inclusive: kE = 4 gives 5 abscissae, one for each of nodes 0 to 4.
    for (int i = 0; i <= model.kE; ++i)
        x.push_back(NodeAbscissa(model.L, model.kE, i));
    return x;
}

}  // namespace

BeamSolution solutionOf(const VariantASolver& solver, const TBeamModel& model, TResults results)
{
    BeamSolution out;
    out.results = std::move(results);
    out.amplitude = solver.amplitudes();
    out.x = nodeAbscissae(model);
    out.unbounded = solver.unbounded();
    // Judged at model.f, so the model passed in must carry the frequency that was solved.
    out.roundingLimited = singleSolveRoundingLimited(model, SolverVariant::A, model.f);
    return out;
}

BeamSolution solutionOf(const VariantBSolver& solver, const TBeamModel& model, TResults results)
{
    BeamSolution out;
    out.results = std::move(results);
    out.amplitude.reserve(std::size_t(model.kE) + 1);
    for (int i = 0; i <= model.kE; ++i)
        out.amplitude.push_back(solver.amplitude(i));
    out.x = nodeAbscissae(model);
    out.unbounded = solver.unbounded();
    out.roundingLimited = singleSolveRoundingLimited(model, SolverVariant::BPlus, model.f);
    return out;
}

BeamSolution solveBeam(const ResponseCase& c, double f)
{
    TBeamModel model = c.model;
    model.f = f;
    TResults results;
    if (c.variant == SolverVariant::A) {
        VariantASolver solver;
        solver.SolveVariantA(model, c.T, c.qm, results);
        return solutionOf(solver, model, std::move(results));
    }
    // Any variant other than A ends up here.
    VariantBSolver solver;
    solver.SolveVariantB(model, c.T, c.qm, results);
    return solutionOf(solver, model, std::move(results));
}

std::size_t solveBytesPerNode(SolverVariant variant)
{
    // The solver's workspace, five result arrays and the copies kept here.
    const std::size_t solver =
        variant == SolverVariant::A ? VariantASolver::bytesPerNode() : VariantBSolver::bytesPerNode();
    // With 8-byte doubles the result arrays take 40 bytes and the abscissa 8, on top of the
    // workspace and one NodeAmplitude.
    return solver + 5 * sizeof(double) + sizeof(NodeAmplitude) + sizeof(double);
}

}  // namespace kvir
