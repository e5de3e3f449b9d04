// The two-pass compliance sweep over the node chain.
//
// The forward pass carries SweepMat from node 0 to node n, crossing every
// element in two halves and attaching every interior node's mass, support
// and load, and stores a copy at every node in NodeStore. The backward pass
// carries a fresh SweepMat from node n back to node 0 in the same way and
// joins it with the stored copy at every node, which gives the section
// forces and displacements there. Each end node's mass and damping enter
// only through the end state of its pass.
#pragma once

#include "model/attachment_table.h"
#include "model/floating_point.h"
#include "model/node_parts.h"
#include "variant_b/node.h"

#include <optional>
#include <vector>

namespace kvir {

// What the nodes of a beam with parts carry beyond their records: the
// kind of every node (the general rows of model/attachment_table.h) and
// the part of each kind at the sweep's frequency, none for a kind that
// has none.
struct ChainParts {
    const NodeAttachment* rows = nullptr;
    std::vector<std::optional<NodeStiffness>> parts;
};

// Which form of the steps the sweep uses: Automatic takes the decoupled
// steps whenever the chain allows them (their results are bit-identical),
// General always the general ones.
enum class SweepPath { Automatic, General };

// Solves the assembled chain Nodes (n + 1 records, n >= 1) at the circular
// excitation frequency f [rad/s] and writes ForceRes, MomentRes, DisplRes
// and RotRes of every node, node n first, then n-1 down to 0. NodeStore is
// sized to n + 1 matrices and cleared first. faults is checked after every
// node of both passes (FloatingPointError). The part of a node of a beam
// with parts (AttachNodePart) attaches just before its load in both
// passes, so that a load on a direction the part holds adds exact zeros.
void SweepSolve(std::vector<TNode>& Nodes, TSweepMat& SweepMat, std::vector<TSweepMat>& NodeStore, int n, double f,
                const FloatingPointWatch& faults, SweepPath path = SweepPath::Automatic,
                const ChainParts* parts = nullptr);

}  // namespace kvir
