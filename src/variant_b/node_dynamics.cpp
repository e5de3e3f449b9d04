/*
 * Evaluates the inertia and damping terms of one node into six independent values, leaving the
 * node unchanged.
 */
#include "variant_b/node_dynamics.h"

namespace kvir {

std::array<TComplex, 6> NodeDynamicStiffness(const TNode& node, double f)
{
    // The square is formed in Extended and rounded to double once.
    const double w2 = double(Extended(f) * f);
    std::array<TComplex, 6> Z;
    for (int j = 0; j < 3; ++j) {
        // inertia -m·f² plus viscous damping i·f·b
        Z[j] = CAdd(CScale(CMake(-node.Mass, 0.0), w2), CScale(CMake(0.0, f), node.DampT[j]));
        Z[3 + j] = CAdd(CScale(CMake(-node.RotInertia, 0.0), w2), CScale(CMake(0.0, f), node.DampR[j]));
    }
    return Z;
}

}  // namespace kvir
