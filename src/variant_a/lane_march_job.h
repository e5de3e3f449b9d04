// What the Variant A lane kernel reads and writes for one block of
// frequencies: the beam, the same in every lane, the quantities that
// depend on the frequency, one per lane, and the buffers.
#pragma once

#include "model/attachment_table.h"

#include <cstddef>
#include <cstdint>

namespace kvir {

// Rows of one compliance set in the LeftFlex buffer: the parts of WN, VN,
// WM, VM, GW, GV, each lanes() doubles.
inline constexpr std::size_t LaneFlexRows = 12;

struct LaneMarchJob {
    // The beam.
    int n = 0;                                    // number of elements
    int kmin = 0;                                 // lowest node to solve
    int kmax = 0;                                 // highest node to solve
    const NodeAttachment* nodes = nullptr;        // what nodes 0..n carry, their loads too (model/attachment_table.h)
    double springs[NodeSpringKinds] = {0, 0, 0};  // stiffness of each NodeSpring [N/m]
    double T = 0;                                 // axial force [N]
    double sForward = 0;                          // rigid piece h/2 of a sub-step in the forward sweep [m]
    double sTForward = 0;                         // s·T there [N·m]
    double sBackward = 0;                         // -(h/2) in the backward sweep [m]
    double sTBackward = 0;                        // s·(-T) there [N·m]

    // One value per lane, each array lanes() doubles, aligned for loads.
    const double* d = nullptr;     // node damping bM·f
    const double* mu = nullptr;    // node inertia -m·f²
    const double* muJo = nullptr;  // μ·Jo, real part of the rotational node stiffness
    const double* K0 = nullptr;    // 0 + μ, real part of K at a node without spring (NoSpring)
    const double* K1 = nullptr;    // c1 + μ (SpringC1)
    const double* K2 = nullptr;    // c2 + μ (SpringC2)
    const double* CsRe = nullptr;  // shear compliance of a sub-step [m/N]
    const double* CsIm = nullptr;
    const double* CbRe = nullptr;  // bending compliance of a sub-step [rad/(N·m)]
    const double* CbIm = nullptr;
    const double* dV = nullptr;  // rotational node damping times f (bM·f by default)
    // The same quantities of the two end nodes, which the model's options
    // may lump differently from the interior ones.
    struct EndNodeRows {
        const double* d = nullptr;
        const double* dV = nullptr;
        const double* muJo = nullptr;
        const double* K0 = nullptr;
        const double* K1 = nullptr;
        const double* K2 = nullptr;
    } end;

    // A beam with parts (the general rows of model/attachment_table.h):
    // each kind's dynamic stiffness, kind k's W in the rows 2k (real parts)
    // and 2k + 1 (imaginary parts) of kindW, its V in the same rows of
    // kindV, and whether it holds the deflection or the rotation. The
    // nodes' springs and the rows d..end above are then not read.
    bool general = false;
    const double* kindW = nullptr;
    const double* kindV = nullptr;
    const std::uint8_t* heldW = nullptr;
    const std::uint8_t* heldV = nullptr;

    // Buffers.
    double* smallestRatio = nullptr;  // per lane, the smallest |D| / E of a join minor (pivot_watch.h)
    double* left = nullptr;           // LeftFlex of nodes 0..kmax, 12 rows of lanes each
    const int* slotOfNode = nullptr;  // output slot of nodes 0..n, -1 when not kept
    double* out = nullptr;            // LaneRowsPerNode rows of lanes per slot
};

}  // namespace kvir
