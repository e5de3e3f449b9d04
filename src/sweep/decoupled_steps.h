// The sweep steps on a decoupled chain.
//
// Without lever arms at any support, no step couples the directions 0
// (axial), 3 (torsion), {1, 5} (bending in the x-y plane) and {2, 4}
// (bending in the x-z plane): the end state is diagonal, the element
// flexibilities are diagonal, the arms couple 1 with 5 and 2 with 4, and
// the node attachments are diagonal. Every entry of SweepMat that links
// two of these groups stays an exact zero, and the general steps only ever
// add products of such zeros to the other entries, which changes no finite
// value. The steps below perform the general steps' remaining operations
// on the coupled pairs and the load column, in the same order, and so give
// bit-identical results at a fraction of the work. The coupling entries of
// SweepMat are neither read nor written.
#pragma once

#include "sweep/node.h"

#include <vector>

namespace kvir {

// True when no support of the chain has a lever arm, so that the
// decoupled steps apply.
bool IsDecoupled(const std::vector<TNode>& Nodes);

// ArmTransfer on a decoupled SweepMat.
void ArmTransferDecoupled(TSweepMat& SweepMat, double P, double t);

// AttachNodeInertia on a decoupled SweepMat.
void AttachNodeInertiaDecoupled(TSweepMat& SweepMat, const TNode& node, double f);

// AttachNodeSupport on a decoupled SweepMat, for a node without lever arms.
void AttachNodeSupportDecoupled(TSweepMat& SweepMat, const TNode& node, double f);

// SolveNodeState with both sides decoupled.
void SolveNodeStateDecoupled(const TSweepMat& SweepMat, const TSweepMat& stored, TNode& node);

}  // namespace kvir
