// One solve of the beam by either variant at one frequency, as the
// command-line tool and the Python package give it out: the result arrays,
// the complex amplitudes and the node abscissae.
#pragma once

#include "model/response_case.h"
#include "model/results.h"

#include <vector>

namespace kvir {

struct BeamSolution {
    TResults results;                     // real parts, node 0..n
    std::vector<NodeAmplitude> amplitude; // complex amplitudes, node 0..n
    std::vector<double> x;                // node abscissae [m]
    bool unbounded = false;               // set by rounding, not by the beam (the solver's unbounded())
};

// Solves the case at the circular frequency f [rad/s] with the single
// solve of the calculator's windows. Throws FloatingPointError when the
// solve meets an overflow, a division by zero or an invalid operation.
BeamSolution solveBeam(const ResponseCase& c, double f);

// Bytes solveBeam holds per node of the beam with the given variant.
std::size_t solveBytesPerNode(SolverVariant variant);

}  // namespace kvir
