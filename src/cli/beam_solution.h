// One solve of the beam by either variant, as the command-line tool needs
// it: the result arrays, the complex amplitudes and the node abscissae.
#pragma once

#include "cli/model_options.h"
#include "model/results.h"

#include <vector>

namespace kvir::cli {

struct BeamSolution {
    TResults results;                     // real parts, node 0..n
    std::vector<NodeAmplitude> amplitude; // complex amplitudes, node 0..n
    std::vector<double> x;                // node abscissae [m]
};

// Throws FloatingPointError when the solve meets an overflow, a division
// by zero or an invalid operation.
BeamSolution solveBeam(const ModelOptions& options);

}  // namespace kvir::cli
