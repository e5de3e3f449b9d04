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

#include "variant_b/node.h"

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

// Half of an element as the sweep crosses it; both halves share it.
struct THalfElement {
    std::array<TComplex, 6> Flex{};  // joint flexibility half/k_k [m/N, rad/(N·m)]
    double P = 0;                    // signed axial force dir·Tension [N]
    double t = 0;                    // signed arm (dir·half)/2 [m], half = SegLen/2
};

// The half of the element that ends at `node` (node s), crossed with
// dir = +1 towards node s (forward pass) or -1 towards node s-1 (backward
// pass), which reverses the arm and the sign of the axial force. The
// element stiffnesses k0..k5 carry their stiffness damping: axial
// Area·EMod·(1 + i·f·DampE), shear Area·ShearMod·(1 + i·f·DampG) along y
// and z, torsion J[0]·EMod, bending J[2]·EMod about y and J[1]·EMod about
// z, each times (1 + i·f·DampE). f is the circular excitation frequency
// [rad/s].
THalfElement HalfElement(const TNode& node, int dir, double f);

// Crosses half an element: arm, joint flexibility H[k][k] += half/k_k in
// every direction k, arm. The load column is not touched (no load between
// nodes).
void HalfSegmentTransfer(TSweepMat& SweepMat, const THalfElement& element, TArmStep arm = ArmTransfer);

// Keeps the half element last formed: a uniform beam forms it once per
// pass instead of twice per element.
class HalfElementCache {
public:
    // HalfElement(node, dir, f), formed anew only when the element data of
    // node, dir or f differ in any bit from those of the previous call.
    const THalfElement& get(const TNode& node, int dir, double f);

private:
    std::array<double, 12> m_key{};
    bool m_valid = false;
    THalfElement m_element;
};

}  // namespace kvir
