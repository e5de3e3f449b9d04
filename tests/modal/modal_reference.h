// An independent eigenvalue count of the discrete beam, for tests.
//
// The beam as rigid bodies joined by point compliances: every node is a
// body with the arms l/4 on either side, every element adds a massless
// middle body of length l/2 between its two point compliances. The
// element stiffness between its two nodes is condensed from the energy
//     ks/2·(ΔW1² + ΔW2²) + kb/2·(ΔV1² + ΔV2²) + T·(arm lengths)·V²/2
// of its compliances and rigid pieces (ks = 2·G·A/l, kb = 2·E·J/l), in
// closed form; the assembled K(T) - λ·M is factorised as a band matrix,
// its negative pivots counted, and each eigenvalue found by plain
// bisection on that count. 113-bit floating point throughout. A beam with
// parts (model/node_parts.h) is assembled whole with each node's springs,
// mass and rotary inertia and each absorber's own degree of freedom, its
// held directions left out, and counted by a scalar LDLᵀ of the band
// matrix.
#pragma once

#include "model/beam_model.h"
#include "model/response_case.h"

#include <vector>

namespace kvir::test {

// The first `count` eigenvalues λ = f² [rad²/s²] of the beam at the axial
// force T, each to 1e-17 relative (or 1e-30 of E·J/(μ·L⁴) absolute).
std::vector<long double> referenceSquaredFrequencies(const TBeamModel& model, SolverVariant variant, double T,
                                                     int count);

// The number of negative eigenvalues of the static stiffness K(T).
int referenceUnstableCount(const TBeamModel& model, SolverVariant variant, double T);

}  // namespace kvir::test
