#include "variant_b/end_state.h"

#include "numerics/solver_idioms.h"
#include "variant_b/node_dynamics.h"

namespace kvir {

namespace {
// Smallest modulus of a dynamic stiffness that is inverted.
constexpr double StiffnessFloor = 1e-64;
// Compliance of a direction without any dynamic stiffness.
constexpr double FreeEndCompliance = 1000.0;
}  // namespace

void InitEndState(TSweepMat& SweepMat, const TNode& node, double f)
{
    const std::array<TComplex, 6> K = NodeDynamicStiffness(node, f);
    for (int k = 0; k < 6; ++k) {
        SweepMat[k].fill(ComplexZero);
        if (CAbs(K[k]) < StiffnessFloor)
            SweepMat[k][k] = CMake(FreeEndCompliance, 0.0);
        else
            SweepMat[k][k] = CRealDiv(K[k], 1.0);
    }
}

}  // namespace kvir
