// The node record of the Variant B+ sweep and the matrices it carries.
//
// The beam is a chain of nodes 0..n joined by elements; node i holds the
// element that ends at it (between nodes i-1 and i), its lumped mass and
// damping, its elastic support, its load and, after the sweep, the complex
// amplitudes of the section forces and displacements at the node.
//
// Six generalized directions k = 0..5 run through the whole sweep:
//   0 axial displacement along x      / axial force
//   1 transverse displacement along y / transverse force along y
//   2 transverse displacement along z / transverse force along z
//   3 rotation about x (torsion)      / torque
//   4 rotation about y                / bending moment about y
//   5 rotation about z                / bending moment about z
// Triples are indexed by axis j = 0 (x), 1 (y), 2 (z): a translational
// triple belongs to directions 0..2, a rotational one to directions 3..5.
#pragma once

#include "numerics/K_VIR.h"

#include <array>

namespace kvir {

struct TNode {
    double SegLen = 0;                // length of the element from node i-1 to node i [m], 0 at node 0
    double X = 0;                     // abscissa of the node [m], 0 at node 0
    double Mass = 0;                  // lumped mass [kg]
    double RotInertia = 0;            // rotary inertia term of all three rotations [kg·m⁴]
    std::array<double, 3> DampT{};    // viscous coefficient of the translation along axis j [N·s/m]
    std::array<double, 3> DampR{};    // viscous coefficient of the rotation about axis j [N·m·s/rad]
    double DampE = 0;                 // stiffness damping of the axial, torsion and bending stiffness [s]
    double DampG = 0;                 // stiffness damping of the two shear stiffnesses [s]
    std::array<double, 3> J{};        // second moments of area [m⁴]: [0] polar, [1] and [2] bending
    double Area = 0;                  // cross-section area [m²]
    double EMod = 0;                  // Young's modulus [N/m²]
    double ShearMod = 0;              // shear modulus [N/m²]
    bool HasLoad = false;             // the node carries a harmonic load
    std::array<TComplex, 3> LoadF{};  // load force along axis j [N]
    std::array<TComplex, 3> LoadM{};  // load moment about axis j [N·m]
    bool HasSpring = false;           // the node has an elastic support
    // Support table, row j for the translational spring along axis j:
    // [j][0] its stiffness [N/m]; lever arms of the attachment points [m]:
    // a = [0][2] and b = [0][3] (spring along x), c = [1][3] (along y),
    // d = [2][2] (along z). No other cell is read.
    std::array<std::array<double, 4>, 3> Spring{};
    std::array<double, 3> SpringDamp{};     // damping factor of the spring along axis j [s]
    std::array<double, 3> RotSpring{};      // rotational spring about axis j [N·m/rad]
    double Tension = 0;                     // axial force in the element [N], tension positive
    std::array<double, 3> RotSpringDamp{};  // damping factor of the rotational spring about axis j [s]
    // Results of the sweep. The section forces act on the part of the beam
    // with the lower node indices: for k < n in the element k+1 just beside
    // node k, for k = n in the element n at node n.
    std::array<TComplex, 3> ForceRes{};   // section force along axis j [N]
    std::array<TComplex, 3> MomentRes{};  // section moment about axis j [N·m]
    std::array<TComplex, 3> DisplRes{};   // displacement along axis j [m]
    std::array<TComplex, 3> RotRes{};     // rotation about axis j [rad]
};

// The matrix carried along the beam: row k belongs to direction k; columns
// 0..5 hold the compliance H of the part already swept at the current
// section, column 6 the displacements g its loads cause there, so that the
// section's displacements are u = H·F + g for the section forces F.
using TSweepMat = std::array<std::array<TComplex, 7>, 6>;

// A 6×6 complex matrix in direction order: a dynamic stiffness K, or the
// system I + H·K that attaching K leads to.
using TMatrix6 = std::array<std::array<TComplex, 6>, 6>;

// Column of the load displacements in a TSweepMat.
inline constexpr int LoadColumn = 6;

}  // namespace kvir
