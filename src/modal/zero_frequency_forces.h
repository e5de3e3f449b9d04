// The axial forces at which natural frequencies reach zero, and the
// buckling load.
//
// The static stiffness of the beam grows with T (the rigid pieces add
// T·length·V² to the energy, and the springs and compliances do not see
// T), so each eigenvalue λ_k(T) = f_k² rises with T, and the number of
// negative ones, unstableCount(T), falls. The force at which the k-th
// frequency reaches zero is the largest T at which k eigenvalues are
// negative; it is found by bisection on that count, to
// ForceTolerance relative.
#pragma once

#include "modal/modal_beam.h"
#include "model/beam_model.h"
#include "model/response_case.h"

#include <optional>
#include <vector>

namespace kvir {

// Relative accuracy of the forces.
inline constexpr double ForceTolerance = 1e-13;

// Largest axial force the search looks at, in tension and in compression [N].
inline constexpr double ForceSearchLimit = 1e12;

// The axial force [N] at which the k-th natural frequency (k >= 1, in
// increasing order) reaches zero: the largest T with at least k unstable
// modes. Negative (compression) for a beam that is stable without axial
// force; 0 when any compression makes it unstable (a free beam, or one on
// a single support, rotating as a rigid body); positive when a support of
// negative stiffness makes it unstable unless pulled. Empty when no T
// within ±ForceSearchLimit makes k modes unstable. The beam's axial force
// is changed by the search. Throws std::invalid_argument unless k >= 1,
// and FloatingPointError when the count overflows.
std::optional<double> zeroFrequencyForce(ModalBeam& beam, int k);

// The model as the static stiffness sees it: the node masses take no part
// at f = 0, so a beam without density (Po = 0), which the eigenproblem
// cannot be formed of, gets a unit density there.
TBeamModel staticModel(const TBeamModel& model);

// The forces for k = 1..count.
std::vector<std::optional<double>> zeroFrequencyForces(const TBeamModel& model, SolverVariant variant, int count);

// The buckling load [N]: the compressive T at which the static stiffness
// stops being positive definite, zeroFrequencyForce for k = 1.
std::optional<double> bucklingLoad(const TBeamModel& model, SolverVariant variant);

}  // namespace kvir
