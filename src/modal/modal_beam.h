// The undamped discrete beam of both solvers, as an eigenvalue problem.
//
// The model is the one the march crosses: every element of length l = L/n
// is a rigid piece l/4, a point compliance (shear l/(2·G·A), bending
// l/(2·E·J)), a rigid piece l/2, a second point compliance and a rigid
// piece l/4; the rigid pieces carry the axial force T with its
// second-order moment (M grows by T·V per unit length). Every node carries
// the lumped mass m = L·A·ρ/(n+1) for its deflection, the rotary inertia
// m·Jo for its rotation and its support spring (the model's options may
// lump mass and rotary inertia by length instead: model/node_lumping.h). Without damping, its
// dynamic stiffness K(T) - λ·M (λ = f², f circular [rad/s]) is a real
// symmetric block-tridiagonal matrix over the nodes, and its natural
// frequencies are the f at which it is singular: the frequencies at which
// the solvers' undamped response grows without bound.
//
// Counting: by Sylvester's law of inertia the number of eigenvalues below
// λ equals the number of negative pivots of a block LDLᵀ factorisation of
// K(T) - λ·M in node order. Its 2×2 pivot at node i is the dynamic
// stiffness at node i of the beam left of it together with the next
// element held at its far node. The count carries the left part's dynamic
// stiffness S (section forces N, M against W, V just right of the node)
// from node to node through the element's transfer matrix, as the march
// carries its compliance sets, instead of forming the Schur complements of
// the assembled matrix: S stays accurate relative to its own size, which
// is small for the low modes, so rigid-body modes come out exactly at 0
// and low modes keep their digits at any n. The count runs in extended
// precision: its error is about (n+1)·ε of E·J/(μ·L⁴) absolute, so that
// even a mode far below the beam's own scale (a near-rigid motion on a
// soft support) keeps 1e-9, as a 113-bit count of the assembled matrix
// confirms.
//
// A beam with parts (model/node_parts.h) adds at each node its support's
// stiffnesses K and KR and its point mass M and rotary inertia J. A
// support that holds a direction exactly (K or KR = inf) removes that
// degree of freedom from the problem: the beam has one eigenvalue fewer
// for it (modeCount), and the count works on the free directions alone.
// At a held node the pivot is the free diagonal entry of S_i + B⁻¹·A (the
// limit K -> inf of the 2×2 pivot has one eigenvalue growing without
// bound, which is never negative, and the other tending to that entry),
// or nothing when both directions are held; the stiffness carried over
// the next element is the limit of its update,
//     S' = D·B⁻¹ + E·Π⁺·B⁻¹,   E = C - D·B⁻¹·A,
// with Π⁺ the inverse of the pivot on its free direction (0 where the
// node holds both).
//
// An absorber (mass M on a spring K to its node's deflection) is one more
// degree of freedom, eliminated before its node: its pivot K - λ·M counts
// where negative (its own pole f² = K/M), and what it leaves on the node
// is Z(λ) = -λ·M·K/(K - λ·M), the undamped absorber's dynamic stiffness.
// The natural frequencies then include the absorbers'.
#pragma once

#include "model/beam_model.h"
#include "model/response_case.h"

#include <utility>
#include <vector>

namespace kvir {

// A real 2×2 matrix in extended precision, row by row.
struct Matrix2 {
    Extended a11 = 0, a12 = 0, a21 = 0, a22 = 0;
};

class ModalBeam {
public:
    // The beam of the model with the supports where `variant` attaches
    // them, at the axial force T = 0. The damping, the load and f of the
    // model are not used. Throws std::invalid_argument unless L, So, Jo,
    // Eo, Go and Po are positive and finite, c1 and c2 finite (unless the
    // beam's supports are a list, whose stiffnesses may be inf) and n >= 1,
    // and FloatingPointError when the beam's masses, compliances and
    // scales leave the range of double.
    ModalBeam(const TBeamModel& model, SolverVariant variant);

    // Puts the axial force T [N] (tension positive) on every element.
    // Throws std::invalid_argument for a T that is not finite and
    // FloatingPointError when the element's transfer overflows.
    void setAxialForce(double T);
    double axialForce() const { return m_T; }

    int elementCount() const { return m_n; }

    // Number of eigenvalues λ = f² [rad²/s²] of the beam: two per node,
    // less one for each direction a support holds exactly, and one for
    // each absorber.
    int modeCount() const { return 2 * (m_n + 1) - m_heldDirections + m_absorbers; }

    // Number of eigenvalues that are exactly 0 at the current T: the rigid
    // motions that no support and no axial force resists. Without a
    // support the beam translates freely, and without axial force it also
    // rotates about its one support or freely, unless a rotational spring
    // holds it: 0, 1 or 2.
    int rigidBodyModeCount() const;

    // Nodes with a translational support of non-zero stiffness, and
    // whether one of them is negative.
    int supportCount() const { return m_supports; }

    // Whether the supports leave the beam free to turn as a rigid body:
    // at most one node has a translational support and none a rotational
    // one.
    bool turnsFreely() const { return m_supports <= 1 && m_rotationSupports == 0; }
    bool negativeSupport() const { return m_negativeSupport; }

    // Number of eigenvalues strictly below λ [rad²/s²].
    int countBelow(double lambda) const;

    // The same count and d/dλ ln|det(K(T) - λ·M)| [s²/rad²], which is the
    // sum of 1/(λ - λ_j) over all eigenvalues λ_j: Newton's step towards
    // an eigenvalue is -1/slope.
    struct CountAndSlope {
        int below = 0;
        double slope = 0;
    };
    CountAndSlope countAndSlope(double lambda) const;

    // Number of negative eigenvalues of the static stiffness of the whole
    // beam at the current T: the modes with f² < 0 plus, beyond
    // elementBucklingForce(), one per element for the element itself
    // buckling between its nodes. 0 while the beam is stable.
    int unstableCount() const;

    // The compressive force [N] (negative) at which every element buckles
    // between its two nodes: -(G·A/2 + 8·E·J/l²). The eigenvalue problem
    // is not defined there.
    double elementBucklingForce() const { return m_elementLimit; }

    // Scales of the beam: E·J/(μ·L⁴) [rad²/s²] with the mass per length μ,
    // about 1/97 of the first f² of the beam on two end supports, and
    // E·J/L² [N], about 1/10 of its buckling load.
    double squaredFrequencyScale() const { return m_lambdaScale; }
    double forceScale() const { return m_forceScale; }

    // Eigenvalues within this fraction of squaredFrequencyScale() of 0
    // cannot be told from 0: the rounding of the count moves a zero
    // eigenvalue by less than 100·(n+1)·ε of the scale (a rigid rotation
    // about a single support), and the band, 1e4·(n+1)·ε with the ε of
    // double, lies well outside that.
    double zeroBand() const;

private:
    template <bool WithSlope>
    CountAndSlope count(Extended lambda) const;

    // What a node adds to the beam's stiffness K(T) and mass M: its
    // support springs and its whole mass and rotary term, and the
    // directions its support holds exactly.
    struct Node {
        Extended K = 0;   // translational spring [N/m]
        Extended KR = 0;  // rotational spring [N·m/rad]
        Extended m = 0;   // mass [kg]
        Extended J = 0;   // rotary term [kg·m²]
        bool heldW = false;
        bool heldV = false;
        std::vector<std::pair<Extended, Extended>> absorbers;  // each absorber's mass [kg] and spring [N/m]
        bool held() const { return heldW || heldV; }
    };

    int m_n = 0;
    Extended m_mass = 0;           // node mass m [kg]
    Extended m_rotaryInertia = 0;  // m·Jo, the solvers' rotary term [kg·m⁴]
    std::vector<Node> m_nodes;     // nodes 0..n
    int m_supports = 0;            // nodes with a non-zero translational spring
    int m_rotationSupports = 0;    // nodes with a non-zero rotational spring
    int m_heldDirections = 0;      // directions held exactly, over all nodes
    int m_absorbers = 0;           // absorbers, one degree of freedom each
    bool m_negativeSupport = false;
    Extended m_l = 0;           // element length [m]
    Extended m_Cs = 0;          // shear compliance of a point compliance [m/N]
    Extended m_Cb = 0;          // bending compliance of a point compliance [rad/(N·m)]
    double m_T = 0;             // axial force [N]
    double m_elementLimit = 0;  // element buckling force [N]
    double m_lambdaScale = 0;
    double m_forceScale = 0;
    // The element's transfer (W, V, N, M) from its left to its right end,
    // in 2×2 blocks: displacements from displacements (A) and from forces
    // (B), forces from displacements (C) and from forces (D); B⁻¹.
    // For a held node: B⁻¹·A, D·B⁻¹ and E = C - D·B⁻¹·A.
    Matrix2 m_A, m_B, m_C, m_D, m_Binv;
    Matrix2 m_BinvA, m_DBinv, m_E;
};

}  // namespace kvir
