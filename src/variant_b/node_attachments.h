// Attaching what sits at a node to the part of the beam already swept: the
// lumped mass with its damping, the elastic support and the load.
//
// With H the compliance block and g the load column of SweepMat (u = H·F
// + g), attaching a dynamic stiffness K (the attachment resists a node
// displacement u with the force K·u) gives
//   H -> (I + H·K)⁻¹·H = (H⁻¹ + K)⁻¹,   g -> (I + H·K)⁻¹·g,
// and a node load P adds the displacements it causes: g -> g + H·P. The
// order of attachments and load at one node changes only the rounding.
// f is the circular excitation frequency [rad/s] throughout.
#pragma once

#include "model/node_parts.h"
#include "variant_b/node.h"

namespace kvir {

// Attaches the 6×6 dynamic stiffness K: forms N = I + H·K and solves
// N·X = SweepMat by elimination without pivoting (a vanishing pivot gives
// the floored quotient of CDiv).
void AttachStiffness(TSweepMat& SweepMat, const TMatrix6& K);

// Attaches the node's mass, rotary inertia and viscous damping, the
// diagonal stiffness Z of NodeDynamicStiffness. Nothing happens at f = 0.
void AttachNodeInertia(TSweepMat& SweepMat, const TNode& node, double f);

// Attaches the node's elastic support: translational springs along x, y, z
// (stiffness Spring[j][0], damping factor SpringDamp[j]) acting on the
// displacements of their attachment points
//   q0 = u0 - b·θ1 + a·θ2,   q1 = u1 + c·θ0,   q2 = u2 - d·θ0
// (lever arms a, b, c, d from Spring), and rotational springs about x, y, z
// (RotSpring[j], damping factor RotSpringDamp[j]) acting on θ0, θ1, θ2.
void AttachNodeSupport(TSweepMat& SweepMat, const TNode& node, double f);

// Holds direction k (0..5) of the swept part exactly, the limit of a
// spring K -> inf there: with t_r = H[r][k]/H[k][k], every row r != k of
// SweepMat, load column included, loses t_r times row k, and row and
// column k become zero.
void HoldDirection(TSweepMat& SweepMat, int k);

// Attaches the part of a node of a beam with parts (model/node_parts.h):
// holds the translation along y (direction 1) and the rotation about z
// (direction 5) where the part holds them, then attaches its dynamic
// stiffness there, diag(W, V) in directions 1 and 5.
void AttachNodePart(TSweepMat& SweepMat, const NodeStiffness& part);

// Adds the displacements caused by the node's load (forces LoadF, moments
// LoadM) to the load column; nothing when the node has no load.
void ApplyNodeLoad(TSweepMat& SweepMat, const TNode& node);

}  // namespace kvir
