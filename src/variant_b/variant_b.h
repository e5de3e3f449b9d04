// Variant B+: six-direction compliance sweep over a chain of node records.
//
// The beam of the model becomes nodes 0..n at X_i = X_(i-1) + h, h = L/n,
// joined by elements with axial, shear, torsion and bending flexibility,
// each stiffness damped by (1 + i·f·bE), and with the second-order effect
// of the axial force T. Every node carries the lumped mass
// m = L·So·Po/(n+1), the rotary inertia m·Jo and the viscous damping
// i·f·bM in all six directions (or what the model's options lump there:
// model/node_lumping.h). A support or a point load acts on the node
// whose window of width h contains its position; a distributed load is
// lumped on the nodes (model/load_lumping.h). f is used directly as the
// circular frequency [rad/s]: inertia -m·f², no factor 2π.
#pragma once

#include "model/attachment_table.h"
#include "model/beam_model.h"
#include "model/number_text.h"
#include "model/results.h"
#include "variant_b/node.h"

#include <string>
#include <vector>

namespace kvir {

// One solver workspace. Solves on different objects may run concurrently;
// an object reused with the same n does not reallocate.
class VariantBSolver {
public:
    // The run as the calculator does it: converts the axial force text eT
    // first (a text that is not a number throws ConversionError and leaves
    // the nodes and every result array as they were), then assembles the
    // chain, sweeps it and stores the real parts of W, V, N, M of every node
    // in ResW, ResV, ResN, ResM (sized to n+1; ResX is not touched). qm is
    // the kind of the single load, 0 for a transverse force along y
    // ("Q(t)"), otherwise a bending moment about z ("M(t)"); a load set
    // acts with its forces along y and its moments about z. Throws
    // FloatingPointError on an
    // overflow, division by zero or invalid operation.
    void SolveVariantB(const TBeamModel& model, const std::string& eT, const NumberText& numbers, int qm,
                       TResults& results);

    // The same with the axial force T [N] given as a number.
    void SolveVariantB(const TBeamModel& model, double T, int qm, TResults& results);

    // Complex amplitudes of the last solve at a node 0..n: W = DisplRes[1]
    // [m], V = RotRes[2] [rad], N = ForceRes[1] [N], M = MomentRes[2] [N·m].
    NodeAmplitude amplitude(int node) const;

    // The node chain of the last solve, model and results.
    const std::vector<TNode>& nodes() const { return Nodes; }

    // Whether the amplitudes of the last solve are unbounded: set by rounding
    // and the division floor at an undamped resonance, at buckling or for an
    // unresisted rigid-body motion (numerics/pivot_watch.h says when).
    bool unbounded() const { return m_unbounded; }

    // Bytes the workspace holds per node of the beam (the result arrays not
    // included).
    static constexpr std::size_t bytesPerNode() { return sizeof(TNode) + sizeof(TSweepMat) + AttachmentBytesPerNode; }

private:
    void ResetNode(int i, const TBeamModel& model);

    // Fills the chain.
    void assemble(const TBeamModel& model, double T, int qm);

    std::vector<TNode> Nodes;          // node chain 0..n
    TSweepMat SweepMat{};              // matrix carried along the beam
    std::vector<TSweepMat> NodeStore;  // forward-pass copy of SweepMat at every node
    AttachmentTable m_nodes;           // what each node carries
    bool m_unbounded = false;
};

}  // namespace kvir
