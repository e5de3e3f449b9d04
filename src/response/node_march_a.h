// Variant A's march restricted to the nodes a sweep keeps.
//
// The amplitudes at node k need the compliance set of the beam left of k
// (forward sweep from node 0 up to k) and the set of the beam right of k
// (backward sweep from node n down to k). For the nodes kmin..kmax the
// forward sweep therefore stops at kmax and the backward sweep at kmin: for
// one node that is half the work of a full solve. Every step is the full
// solve's own step in the same order, so the amplitudes equal those of
// VariantASolver bit for bit. Floating-point faults are detected in the
// part of the march that runs.
#pragma once

#include "march/transfer_operators.h"
#include "model/beam_model.h"
#include "model/results.h"

#include <span>
#include <vector>

namespace kvir {

class NodeMarchA {
public:
    // Solves the beam at model.f [rad/s] under the axial force T [N] with
    // load kind qm (0 transverse force, otherwise bending moment) and writes
    // the complex amplitudes of nodes (each 0..n, any order, repeats
    // allowed) into out, in the same order. Throws FloatingPointError on an
    // overflow, division by zero or invalid operation.
    void solve(const TBeamModel& model, double T, int qm, std::span<const int> nodes,
               std::span<NodeAmplitude> out);

private:
    std::vector<TFlex2> m_left;        // set of the left part at nodes 0..kmax
    std::vector<char> m_wanted;        // per node: are its amplitudes asked for
    std::vector<NodeAmplitude> m_solved;  // amplitudes of the wanted nodes
};

}  // namespace kvir
