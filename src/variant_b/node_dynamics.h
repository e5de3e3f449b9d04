// Dynamic stiffness of a node's own mass and damping.
#pragma once

#include "variant_b/node.h"

#include <array>

namespace kvir {

// Z_k = -Mass·f² + i·f·DampT[k] for the translations k = 0, 1, 2 and
// Z_k = -RotInertia·f² + i·f·DampR[k-3] for the rotations k = 3, 4, 5 [N/m,
// N·m/rad]. f is the circular excitation frequency [rad/s]. One mass serves
// all translations and one rotary inertia all rotations; only the damping
// is per axis.
std::array<TComplex, 6> NodeDynamicStiffness(const TNode& node, double f);

}  // namespace kvir
