// Carrying SweepMat across an element.
//
// Each half of an element of length h is modelled as a rigid arm h/4, a
// joint holding the whole flexibility of the length h/2 (axial, two shear,
// torsion and two bending flexibilities, each with stiffness damping), and
// a second rigid arm h/4. On each arm the axial force T acts as an extra
// rotational stiffness T·h/4 in the two bending rotations (directions 4 and
// 5): tension stiffens, compression softens. Moving along the beam by t,
// the displacement along y changes by -t times the rotation about z and the
// displacement along z by +t times the rotation about y.
#pragma once

#include "sweep/node.h"

#include <array>

namespace kvir {

// One rigid arm of signed length t [m] carrying the signed axial force P
// [N]: first attaches the rotational stiffness w = P·t in directions 4 and
// 5 at the current section (solving a 2×2 system, no inverse formed), then
// moves the section along the arm. With A_t zero except A_t[1][5] = -t and
// A_t[2][4] = +t, and E = diag(0, 0, 0, 0, 1, 1):
//   H -> (I + A_t)·(H⁻¹ + w·E)⁻¹·(I + A_tᵀ),   g -> (I + A_t)·(I + w·H·E)⁻¹·g.
void ArmTransfer(TSweepMat& SweepMat, double P, double t);

// The way an arm is crossed: ArmTransfer, or a variant with the same
// results on a restricted form of SweepMat.
using TArmStep = void (*)(TSweepMat& SweepMat, double P, double t);

// Stiffnesses k0..k5 of the element that ends at `node`, each with its
// stiffness damping (1 + i·f·DampE) or (1 + i·f·DampG) [N, N·m²]: axial
// Area·EMod, shear Area·ShearMod along y and z, torsion J[0]·EMod, bending
// J[2]·EMod about y and J[1]·EMod about z. f is the circular excitation
// frequency [rad/s].
std::array<TComplex, 6> SegStiff(const TNode& node, double f);

// Half of the element that ends at node s (its data read from `node`):
// arm, joint flexibility half/k_k in every direction k, arm. dir = +1
// crosses towards node s (forward pass), -1 towards node s-1 (backward
// pass), which reverses the arm and the sign of the axial force. f is the
// circular excitation frequency [rad/s].
void HalfSegmentTransfer(TSweepMat& SweepMat, const TNode& node, int dir, double f,
                         TArmStep arm = ArmTransfer);

}  // namespace kvir
