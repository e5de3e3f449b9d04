// Variant A: planar compliance march over the nodes of the beam.
//
// A forward sweep from node 0 to node n keeps, for every node, the
// compliance set of the beam part to its left (LeftFlex); a backward sweep
// from node n keeps the set of the part to the right (RightFlex). The two
// sweeps are independent and run side by side. At every node the two sets
// must give the same W and V, which yields N and M there. Between nodes
// the beam is massless: each element is crossed as two sub-steps of
// h = L/(2n), each a rigid piece h/2, a point compliance, another rigid
// piece h/2. Every node carries the
// lumped mass m = L·So·Po/(n+1), the damping bM·f and its spring, if any
// (the model's options may lump mass and damping by length instead:
// model/node_lumping.h). The march itself, on its two schedules, is
// variant_a/compliance_march.h.
#pragma once

#include "model/attachment_table.h"
#include "model/beam_model.h"
#include "model/number_text.h"
#include "model/results.h"
#include "variant_a/transfer_operators.h"

#include <string>
#include <vector>

namespace kvir {

// One solver workspace. Solves on different objects may run concurrently;
// an object reused with the same n does not reallocate.
class VariantASolver {
public:
    // The run as the calculator does it: sizes the result arrays, then
    // converts the axial force text eT (ConversionError leaves the entries
    // as they were) and marches. qm is the kind of the single load, 0 for
    // a transverse force, otherwise a bending moment (not read when the
    // model has a load set). Throws FloatingPointError on an
    // overflow, division by zero or invalid operation.
    void SolveVariantA(const TBeamModel& model, const std::string& eT, const NumberText& numbers, int qm,
                       TResults& results);

    // The same with the axial force T [N] given as a number.
    void SolveVariantA(const TBeamModel& model, double T, int qm, TResults& results);

    // Only the complex amplitudes of the nodes kmin..kmax (0 <= kmin <= kmax
    // <= n), marching no further than they need: the forward sweep stops at
    // kmax and the backward sweep at kmin, half the work of a full solve for
    // a single node. The amplitudes equal those of the full solve bit for
    // bit; entries of amplitudes() outside kmin..kmax are not written.
    void SolveNodes(const TBeamModel& model, double T, int qm, int kmin, int kmax);

    // Complex amplitudes of the last solve, node 0..n.
    const std::vector<NodeAmplitude>& amplitudes() const { return m_amplitudes; }

    // Whether the amplitudes of the last solve are unbounded: set by rounding
    // and the division floor at an undamped resonance, at buckling or for an
    // unresisted rigid-body motion (numerics/pivot_watch.h says when).
    bool unbounded() const { return m_unbounded; }

    // Bytes the workspace holds per node of the beam (the result arrays not
    // included).
    static constexpr std::size_t bytesPerNode()
    {
        return 2 * sizeof(TFlex2) + sizeof(NodeAmplitude) + AttachmentBytesPerNode;
    }

private:
    static void sizeResults(const TBeamModel& model, TResults& results);
    void march(const TBeamModel& model, double T, int qm, int kmin, int kmax);
    void storeResults(const TBeamModel& model, TResults& results) const;

    std::vector<TFlex2> LeftFlex;   // set of the left part at every node
    std::vector<TFlex2> RightFlex;  // set of the right part at every node
    std::vector<NodeAmplitude> m_amplitudes;
    AttachmentTable m_nodes;  // what each node carries
    bool m_unbounded = false;
};

}  // namespace kvir
