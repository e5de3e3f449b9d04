// What the Variant B+ lane kernel reads and writes for one block of
// frequencies: the beam, the same in every lane, the quantities that
// depend on the frequency, one per lane, and the buffers.
#pragma once

#include "model/attachment_table.h"

#include <cstddef>
#include <cstdint>

namespace kvir {

// Rows of the bending state in the x-y plane in the NodeStore buffer: the
// parts of H11, H15, H51, H55, g1, g5, each lanes() doubles.
inline constexpr std::size_t LanePlaneRows = 12;

// Rows of one kind of node of a beam with parts: end compliance in y and
// about z, own dynamic stiffness in y and about z, part stiffness W and V.
inline constexpr std::size_t LaneKindRows = 12;

// A complex value per lane: lanes() real parts, then lanes() imaginary parts.
struct LaneComplexRows {
    const double* Re = nullptr;
    const double* Imag = nullptr;
};

struct LaneSweepJob {
    // The chain.
    int n = 0;                              // number of elements
    int kmin = 0;                           // lowest node to solve
    int kmax = 0;                           // highest node to solve
    const NodeAttachment* nodes = nullptr;  // what nodes 0..n carry, their loads too (model/attachment_table.h)
    double wForward = 0;                    // rotational stiffness P·t of an arm, forward [N·m/rad]
    double tForward = 0;                    // signed arm length, forward [m]
    double wBackward = 0;                   // the same backward
    double tBackward = 0;

    // One complex value per lane.
    const double* f = nullptr;           // the frequencies [rad/s], lanes() doubles
    LaneComplexRows endY, endZ;          // end compliance in y [m/N] and about z [rad/(N·m)]
    LaneComplexRows inertiaY, inertiaZ;  // node dynamic stiffness Z_1 [N/m], Z_5 [N·m/rad]
    LaneComplexRows flexY, flexZ;        // joint flexibility of half an element, directions 1 and 5
    LaneComplexRows support1, support2;  // damped support stiffnesses c1, c2 [N/m] (SpringC1, SpringC2)

    // A beam with parts (the general rows of model/attachment_table.h):
    // for each kind k of node, LaneKindRows rows of lanes from
    // kindRows + k·LaneKindRows·lanes(): its end compliance in y and about z
    // (end kinds), its own dynamic stiffness Z_1 and Z_5 (interior kinds)
    // and its part's stiffness W and V, each a complex value in two rows;
    // whether the kind has a part and what the part holds. The nodes'
    // springs and the rows endY..support2 are then not read.
    bool general = false;
    const double* kindRows = nullptr;
    const std::uint8_t* hasPart = nullptr;
    const std::uint8_t* heldW = nullptr;
    const std::uint8_t* heldV = nullptr;

    // Buffers.
    double* smallestRatio = nullptr;  // per lane, the smallest |D| / E of a join minor (pivot_watch.h)
    double* store = nullptr;          // NodeStore of nodes 0..kmax, LanePlaneRows rows of lanes each
    const int* slotOfNode = nullptr;  // output slot of nodes 0..n, -1 when not kept
    double* out = nullptr;            // LaneRowsPerNode rows of lanes per slot
};

}  // namespace kvir
