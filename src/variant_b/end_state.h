// The state with which each pass of the sweep starts at a beam end.
#pragma once

#include "variant_b/node.h"

namespace kvir {

// Sets SweepMat to the end node alone, before its support and load are
// attached: the compliance diag(1/Z_0, ..., 1/Z_5) of its mass and damping
// (NodeDynamicStiffness) and no load displacements. A direction whose
// dynamic stiffness vanishes (|Z_k| < 1e-64, as at f = 0) gets the
// compliance 1000 [m/N or rad/(N·m)], so that the end moves almost freely.
// f is the circular excitation frequency [rad/s].
void InitEndState(TSweepMat& SweepMat, const TNode& node, double f);

}  // namespace kvir
