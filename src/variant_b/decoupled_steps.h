// The sweep steps on a decoupled chain.
//
// Without lever arms at any support, no step couples the directions 0
// (axial), 3 (torsion), {1, 5} (bending in the x-y plane) and {2, 4}
// (bending in the x-z plane): the end state is diagonal, the element
// flexibilities are diagonal, the arms couple 1 with 5 and 2 with 4, and
// the node attachments are diagonal. Every entry of SweepMat that links
// two of these groups stays an exact zero, and the general steps only add
// products with such zeros to the other entries, which changes no finite
// value. The steps below perform the general steps' remaining operations
// on the groups and the load column, in the same order. They also leave
// out the products with two more exact zeros: the load entries of a group
// that carries no load yet, and the axial-force stiffness w = P·t of an
// arm without axial force. The coupling entries of SweepMat are neither
// read nor written.
//
// Every nonzero result is that of the general steps to the last bit. The
// one thing the skipped zero products can change is the sign of a result
// that is exactly zero (a force, moment or displacement in a direction
// without load, every result of an unloaded beam, an imaginary part of an
// undamped one), since x + (-0) and x + (+0) differ only there. No other
// value depends on the sign of a zero, as every division is floored.
#pragma once

#include "model/node_parts.h"
#include "variant_b/node.h"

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

// AttachNodePart on a decoupled SweepMat: only the x-y plane (directions
// 1 and 5) sees the part.
void AttachNodePartDecoupled(TSweepMat& SweepMat, const NodeStiffness& part);

// SolveNodeState with both sides decoupled.
void SolveNodeStateDecoupled(const TSweepMat& SweepMat, const TSweepMat& stored, TNode& node);

}  // namespace kvir
