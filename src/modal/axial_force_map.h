// The natural frequencies against the axial force: the first K modes at
// every T of a grid, the T computed on several threads.
#pragma once

#include "modal/natural_frequencies.h"
#include "model/beam_model.h"
#include "model/response_case.h"
#include "numerics/parallel_indices.h"

#include <vector>

namespace kvir {

struct AxialForceMap {
    std::vector<double> forces;  // axial forces T [N], as requested
    int modes = 0;               // K
    // Row i holds the K modes at forces[i]: f[i·K + k] belongs to mode k+1.
    std::vector<NaturalMode> f;

    const NaturalMode& at(std::size_t force, int mode) const
    {
        return f[force * std::size_t(modes) + std::size_t(mode)];
    }
};

// count axial forces [N] evenly spaced from T0 to T1, both included
// exactly. Throws std::invalid_argument unless T0 < T1, both finite, and
// count >= 2.
std::vector<double> forceGrid(double T0, double T1, int count);

// The first `modes` natural frequencies of the model (supports where
// `variant` attaches them) at each axial force [N]. threads <= 0 uses one
// thread per core; progress (may be empty) counts forces and may cancel
// (Cancelled). Throws std::invalid_argument as naturalModes does, and for
// a force that is not finite.
AxialForceMap mapAxialForce(const TBeamModel& model, SolverVariant variant, const std::vector<double>& forces,
                            int modes, int threads = 0, const ProgressCallback& progress = {});

}  // namespace kvir
