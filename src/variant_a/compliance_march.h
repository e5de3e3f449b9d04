// One march of Variant A over the beam, in extended intermediates: the
// forward sweep of the left part's compliance set (LeftFlex), the backward
// sweep of the right part's (RightFlex), and the joins of the two at the
// kept nodes kmin..kmax.
//
// The two sweeps are independent, and the march runs them on one of two
// schedules with the same operations on each set in the same order, so
// that both give the same bits:
//   - one after the other, each node checked for faults as it is done;
//   - side by side, a step of the left set and a step of the right set
//     together, which lets the processor overlap their chains of rounded
//     operations; faults are read once the sweeps are done.
// VariantASolver takes the side-by-side schedule and falls back on the
// other one when a fault occurs, so that the same node stops the solve
// with the same message. A beam with parts (the general rows of
// model/attachment_table.h) is marched one sweep after the other, each
// node crossed with its own kind's dynamic stiffness.
#pragma once

#include "model/attachment_table.h"
#include "model/beam_model.h"
#include "model/floating_point.h"
#include "model/results.h"
#include "variant_a/transfer_operators.h"

#include <vector>

namespace kvir {

class ComplianceMarch {
public:
    // The march of model's beam (f [rad/s] from model.f) under the axial
    // force T [N], with what each node carries (its loads too) from nodes,
    // keeping the nodes kmin..kmax (0 <= kmin <= kmax <= n). LeftFlex, RightFlex and
    // amplitudes hold n + 1 entries each; faults is the solve's watch.
    // Forms the constants every operator reads: the set-up.
    ComplianceMarch(const TBeamModel& model, const AttachmentTable& nodes, double T, int kmin, int kmax,
                    std::vector<TFlex2>& LeftFlex, std::vector<TFlex2>& RightFlex,
                    std::vector<NodeAmplitude>& amplitudes, const FloatingPointWatch& faults);

    // The two sweeps one after the other; throws FloatingPointError at the
    // first node whose sweep or join raises a fault.
    void oneAfterTheOther();

    // The two sweeps side by side, then the joins two nodes at a time.
    // Returns false, with the joins not done, when the sweeps raised a
    // fault. A join that raises one is done again node by node, so that
    // the same node throws the same FloatingPointError.
    bool sideBySide();

    // The two sweeps of a beam with parts one after the other; throws
    // FloatingPointError at the first node whose sweep or join raises a
    // fault.
    void general();

    // An interior node's own dynamic stiffness μ + i·d [N/m] at f.
    TComplex nodeStiffness() const { return CMake(m_mu, m_k.d); }

private:
    // The load acts on the set of a node that carries it.
    void addLoad(int i, TFlex2& set) const;
    // The left part's end node 0, its spring, mass and load.
    void startLeft();
    // The spring [N/m] of node i < n as the left part takes it.
    double leftSpring(int i) const;
    // The node i < n the left part has reached: its spring, mass and load.
    void endLeft(int i);
    // The right part's end node n, its spring, mass and load.
    void startRight();
    // The spring [N/m] of node i < n as the right part takes it.
    double rightSpring(int i) const;
    // Copies the right set of node i to node i - 1 and, for i < n, adds
    // node i's load, spring and mass: the set kept at node i does not yet
    // hold them (node n: the other way round).
    void leaveRight(int i);
    // Node i solved where both sets meet.
    void join(int i);
    // The set of end node i (0 or n) of a beam with parts, with its load.
    void startGeneral(int i, TFlex2& set) const;
    // Node i of a beam with parts crossed by a set.
    void crossGeneral(int i, TFlex2& set) const;

    const AttachmentTable& m_nodes;
    std::vector<TFlex2>& LeftFlex;
    std::vector<TFlex2>& RightFlex;
    std::vector<NodeAmplitude>& m_amplitudes;
    const FloatingPointWatch& m_faults;
    int m_n;
    int m_kmin, m_kmax;
    double m_T;                          // axial force [N]
    TMarchConstants m_k;                 // the constants of an interior node's operators
    TMarchConstants m_kEnd;              // the same for an end node, which the options may lump differently
    double m_mu;                         // an interior node's inertia -m·f²
    double m_muEnd;                      // an end node's
    std::vector<NodeStiffness> m_kinds;  // a beam with parts: each kind of node's dynamic stiffness at f
};

}  // namespace kvir
