// Joining the two sides of the beam at a node.
//
// The forward pass stored at node k the compliance H_f and load
// displacements g_f of the part with the lower indices; the backward pass
// brings H_b and g_b of the part with the higher indices. With F the
// section forces acting on the lower part and u the node's displacements,
//   u = H_f·F + g_f   and   u = g_b - H_b·F,
// so F = (H_b + H_f)⁻¹·(g_b - g_f) and u = g_b - H_b·F.
#pragma once

#include "variant_b/node.h"

namespace kvir {

// Solves node k from SweepMat (the backward side) and stored, the forward
// side NodeStore[k]; the 6×6 system is eliminated without pivoting. Writes
// ForceRes, MomentRes (F) and DisplRes, RotRes (u) of node k; changes
// nothing else.
void SolveNodeState(const TSweepMat& SweepMat, const TSweepMat& stored, TNode& node);

}  // namespace kvir
