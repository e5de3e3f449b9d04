// A solver that takes a block of frequencies at once, one per SIMD lane.
//
// Each lane solves the beam at its own frequency in double; lanes never
// mix, so a frequency's amplitudes do not depend on the others in its
// block. Floating-point status flags are shared by the lanes: the caller
// tells which frequency raised a fault by solving it alone.
#pragma once

#include "model/beam_model.h"
#include "model/results.h"

#include <cstddef>
#include <cstdint>

namespace kvir {

// Amplitudes of one kept node as a lane solver writes them: eight rows of
// lanes() doubles, W.Re, W.Imag, V.Re, V.Imag, N.Re, N.Imag, M.Re, M.Imag.
inline constexpr std::size_t LaneRowsPerNode = 8;

// The amplitudes of one lane from the rows of one kept node.
inline NodeAmplitude laneAmplitude(const double* rows, std::size_t lanes, std::size_t lane)
{
    const auto at = [&](std::size_t row) { return rows[row * lanes + lane]; };
    return {{at(0), at(1)}, {at(2), at(3)}, {at(4), at(5)}, {at(6), at(7)}};
}

class LaneSolver {
public:
    virtual ~LaneSolver() = default;

    // Frequencies per block.
    virtual std::size_t lanes() const = 0;

    // Takes the beam for the blocks that follow: axial force T [N], load
    // kind qm (0 transverse force, otherwise bending moment), and the
    // nodes kmin..kmax (0 <= kmin <= kmax <= n) that solves may keep. The
    // march goes no further than they need. model.f is not read.
    virtual void setBeam(const TBeamModel& model, double T, int qm, int kmin, int kmax) = 0;

    // Solves the beam at the lanes() circular frequencies f [rad/s] and
    // writes the amplitudes of every node k in kmin..kmax whose
    // slotOfNode[k] >= 0 to out + slotOfNode[k]·LaneRowsPerNode·lanes(),
    // and to unbounded[lane] 1 where the response at f[lane] is unbounded
    // (numerics/pivot_watch.h, over the nodes the block joins), else 0.
    virtual void solveBlock(const double* f, const int* slotOfNode, double* out, std::uint8_t* unbounded) = 0;
};

}  // namespace kvir
