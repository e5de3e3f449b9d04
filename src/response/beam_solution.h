// One solve of the beam by either variant at one frequency, as the
// command-line tool and the Python package give it out: the result arrays,
// the complex amplitudes and the node abscissae.
#pragma once

#include "model/response_case.h"
#include "model/results.h"

#include <vector>

namespace kvir {

class VariantASolver;
class VariantBSolver;

struct BeamSolution {
    TResults results;                      // real parts, node 0..n
    std::vector<NodeAmplitude> amplitude;  // complex amplitudes, node 0..n
    std::vector<double> x;                 // node abscissae [m]
    // The amplitudes are set by rounding and the division floor, not by the
    // beam: undamped resonance, buckling or a rigid-body motion that
    // nothing resists (the solver's unbounded()).
    bool unbounded = false;
    // So close to f = 0 that the free ends' compliance swamps the beam's:
    // the amplitudes may be wrong beyond RoundingLimit (response/rounding_limit.h).
    bool roundingLimited = false;
};

// The solution a solver holds after its solve of model, which wrote
// results.
BeamSolution solutionOf(const VariantASolver& solver, const TBeamModel& model, TResults results);
BeamSolution solutionOf(const VariantBSolver& solver, const TBeamModel& model, TResults results);

// Solves the case at the circular frequency f [rad/s] with the single
// solve of the calculator's windows. Throws FloatingPointError when the
// solve meets an overflow, a division by zero or an invalid operation.
BeamSolution solveBeam(const ResponseCase& c, double f);

// Bytes solveBeam holds per node of the beam with the given variant.
std::size_t solveBytesPerNode(SolverVariant variant);

}  // namespace kvir
