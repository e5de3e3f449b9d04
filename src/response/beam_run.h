// One completed solve of the beam: the case it was computed for, the
// frequency and the solution at every node. What the windows
// animate and what leaves the program as a table.
#pragma once

#include "model/response_case.h"
#include "response/beam_solution.h"

#include <string>
#include <vector>

namespace kvir {

struct BeamRun {
    ResponseCase beam;      // model (after the intake), solver, load kind, T
    double f = 0;           // circular frequency [rad/s]
    BeamSolution solution;  // node 0..n; empty before the first run
    // When the axial force has made the beam unstable (beyond buckling),
    // the warning that says so; empty while the beam is stable.
    std::string unstable;

    bool empty() const { return solution.amplitude.empty(); }
    int lastNode() const { return int(solution.amplitude.size()) - 1; }
};

// The complex amplitudes of one quantity along the beam, node 0..n.
std::vector<TComplex> quantityAlongBeam(const BeamRun& run, ResponseQuantity quantity);

}  // namespace kvir
