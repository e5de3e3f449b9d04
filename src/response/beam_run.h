// One completed solve of the beam: the case it was computed for, the
// frequency and the complex amplitudes of every node. What the windows
// animate and what leaves the program as a table.
#pragma once

#include "model/response_case.h"

#include <vector>

namespace kvir {

struct BeamRun {
    ResponseCase beam;                      // model (after the intake), solver, load kind, T
    double f = 0;                           // circular frequency [rad/s]
    std::vector<NodeAmplitude> amplitudes;  // node 0..n; empty before the first run
    // The amplitudes are set by rounding and the division floor, not by the
    // beam: undamped resonance, buckling or a rigid-body motion that
    // nothing resists (the solver's unbounded()).
    bool unbounded = false;

    bool empty() const { return amplitudes.empty(); }
    int lastNode() const { return int(amplitudes.size()) - 1; }
};

// The complex amplitudes of one quantity along the beam, node 0..n.
std::vector<TComplex> quantityAlongBeam(const BeamRun& run, ResponseQuantity quantity);

}  // namespace kvir
