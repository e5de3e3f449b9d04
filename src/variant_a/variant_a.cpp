#include "variant_a/variant_a.h"

#include "model/attachment_table.h"
#include "model/floating_point.h"
#include "numerics/interruption.h"
#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"

#include <algorithm>

namespace kvir {

void VariantASolver::SolveVariantA(const TBeamModel& model, const std::string& eT, const NumberText& numbers, int qm,
                                   TResults& results)
{
    sizeResults(model, results);
    const double T = numbers.toDouble(eT);
    march(model, T, qm, 0, model.kE);
    storeResults(model, results);
}

void VariantASolver::SolveVariantA(const TBeamModel& model, double T, int qm, TResults& results)
{
    sizeResults(model, results);
    march(model, T, qm, 0, model.kE);
    storeResults(model, results);
}

void VariantASolver::SolveNodes(const TBeamModel& model, double T, int qm, int kmin, int kmax)
{
    march(model, T, qm, kmin, kmax);
}

void VariantASolver::sizeResults(const TBeamModel& model, TResults& results)
{
    const std::size_t nodes = std::size_t(model.kE) + 1;
    results.ResX.resize(nodes);
    results.ResW.resize(nodes);
    results.ResV.resize(nodes);
    results.ResN.resize(nodes);
    results.ResM.resize(nodes);
}

// The real parts go to the result arrays only once the whole march has
// succeeded, so a failed solve leaves no partial results.
void VariantASolver::storeResults(const TBeamModel& model, TResults& results) const
{
    for (int i = 0; i <= model.kE; ++i) {
        const std::size_t k = std::size_t(i);
        results.ResX[k] = NodeAbscissa(model.L, model.kE, i);
        results.ResW[k] = m_amplitudes[k].W.Re;
        results.ResV[k] = m_amplitudes[k].V.Re;
        results.ResN[k] = m_amplitudes[k].N.Re;
        results.ResM[k] = m_amplitudes[k].M.Re;
    }
}

void VariantASolver::march(const TBeamModel& model, double T, int qm, int kmin, int kmax)
{
    const FloatingPointWatch faults;
    const PivotWatch pivots;
    const int n = model.kE;
    const double f = model.f;
    LeftFlex.resize(std::size_t(n) + 1);
    RightFlex.resize(std::size_t(n) + 1);
    m_amplitudes.resize(std::size_t(n) + 1);

    // Derived quantities of the run.
    TMarchConstants k;
    k.h = SubStepLength(model.L, n);
    k.Cs = CRealDiv(DampedStiffness(double(Extended(model.So) * model.Go), f, model.bE), k.h);
    k.Cb = CRealDiv(DampedStiffness(double(Extended(model.Jo) * model.Eo), f, model.bE), k.h);
    // What each node carries (model/attachment_table.h).
    m_nodes.attach(model, SolverVariant::A);
    const AttachmentTable& nodes = m_nodes;
    const NodeLumping& node = nodes.interior();
    const NodeLumping& endNode = nodes.end();
    k.d = double(Extended(node.damping) * f);
    k.dV = double(Extended(node.rotaryDamping) * f);
    k.Jo = node.rotaryFactor;
    k.QM = qm;
    const double mu = double(Extended(-node.mass) * f * f);  // node inertia -m·f²
    // The end nodes, which the options may lump differently.
    TMarchConstants kEnd = k;
    kEnd.d = double(Extended(endNode.damping) * f);
    kEnd.dV = double(Extended(endNode.rotaryDamping) * f);
    const double muEnd = double(Extended(-endNode.mass) * f * f);
    auto addLoad = [&](int i, TFlex2& set) {
        if (nodes[i].loaded && nodes.LoadAmp() != 0)
            AddLoadA(set, nodes.LoadAmp(), k);
    };

    // The forward sweep: the left part grows node by node, node n's spring,
    // mass and load enter through the backward sweep.
    auto startLeft = [&] {
        InitEndA(LeftFlex[0], nodes.spring(nodes[0].forwardSpring), k.Jo, muEnd, kEnd);
        addLoad(0, LeftFlex[0]);
    };
    auto leftSpring = [&](int i) {  // the spring of node i < n as the left part takes it
        return nodes.spring(nodes[i].forwardSpring);
    };
    auto endLeft = [&](int i) {  // the node i < n the left part has reached
        AddSpringMassA(LeftFlex[std::size_t(i)], leftSpring(i), mu, k);
        addLoad(i, LeftFlex[std::size_t(i)]);
    };
    // The backward sweep: the right part grows from node n; the set kept at
    // node i does not yet hold that node's spring, mass and load (node n:
    // the other way round).
    auto startRight = [&] {
        InitEndA(RightFlex[std::size_t(n)], nodes.spring(nodes[n].backwardSpring), k.Jo, muEnd, kEnd);
        addLoad(n, RightFlex[std::size_t(n)]);
    };
    auto rightSpring = [&](int i) {  // the spring of node i < n as the right part takes it
        return nodes.spring(nodes[i].backwardSpring);
    };
    auto leaveRight = [&](int i) {  // copies the set of node i to node i - 1 and adds node i < n
        TFlex2& right = RightFlex[std::size_t(i) - 1];
        right = RightFlex[std::size_t(i)];
        if (i == n)
            return;
        addLoad(i, right);
        AddSpringMassA(right, rightSpring(i), mu, k);
    };
    // Node i solved where both sets meet.
    auto join = [&](int i) {
        const NodeAmplitude x = SolveNodeA(LeftFlex[std::size_t(i)], RightFlex[std::size_t(i)]);
        faults.check();
        m_amplitudes[std::size_t(i)] = x;
    };

    // The two sweeps one after the other, each node checked for faults as
    // it is done.
    auto sweepOneAfterTheOther = [&] {
        for (int i = 0; i <= kmax; ++i) {
            interruptionPoint();
            if (i == 0) {
                startLeft();
            } else {
                LeftFlex[std::size_t(i)] = LeftFlex[std::size_t(i) - 1];
                SubStepA(LeftFlex[std::size_t(i)], +1, T, k);
                SubStepA(LeftFlex[std::size_t(i)], +1, T, k);
                if (i < n)
                    endLeft(i);
            }
            faults.check();
        }
        startRight();
        if (kmax == n)
            join(n);
        for (int i = n; i > kmin; --i) {
            interruptionPoint();
            leaveRight(i);
            SubStepA(RightFlex[std::size_t(i) - 1], -1, -T, k);
            SubStepA(RightFlex[std::size_t(i) - 1], -1, -T, k);
            if (i - 1 <= kmax)
                join(i - 1);
        }
    };

    // The same operations with the two sweeps side by side: the crossings
    // of step t in SubStepsA, then the nodes reached in AddSpringsMassesA,
    // the nodes joined afterwards from kmax down to kmin as the backward
    // sweep would. The processor overlaps the two independent sets, which
    // one after the other leave it waiting on each rounding. Faults are read
    // once the sweeps are done: should any have occurred, the sweeps run
    // again one after the other, from the state the set-up left, so that the
    // same node stops the solve with the same message. Used only when the
    // set-up raised no fault.
    auto sweepSideBySide = [&] {
        startLeft();
        startRight();
        if (kmin < n)
            leaveRight(n);
        const int steps = std::max(kmax, n - kmin);
        for (int t = 1; t <= steps; ++t) {
            interruptionPoint();
            const bool forward = t <= kmax;
            const bool backward = t <= n - kmin;
            TFlex2& left = LeftFlex[std::size_t(t)];
            TFlex2& right = RightFlex[std::size_t(n - t)];
            if (forward)
                left = LeftFlex[std::size_t(t) - 1];
            if (forward && backward) {
                SubStepsA(left, right, T, k);
                SubStepsA(left, right, T, k);
            } else if (forward) {
                SubStepA(left, +1, T, k);
                SubStepA(left, +1, T, k);
            } else {
                SubStepA(right, -1, -T, k);
                SubStepA(right, -1, -T, k);
            }
            // Node t of the left part, node n - t > kmin of the right part.
            const bool leftNode = forward && t < n;
            const bool rightNode = n - t > kmin;
            if (leftNode && rightNode) {
                const int i = n - t;
                TFlex2& next = RightFlex[std::size_t(i) - 1];
                next = right;
                addLoad(i, next);
                const double cRight = rightSpring(i);
                AddSpringsMassesA(left, leftSpring(t), next, cRight, mu, k);
                addLoad(t, left);
            } else if (leftNode) {
                endLeft(t);
            } else if (rightNode) {
                leaveRight(n - t);
            }
        }
        if (faults.raised() != 0)
            return false;
        // Two nodes at a time; should a fault occur, the two again one
        // after the other, so that the same node stops the solve.
        int i = kmax;
        for (; i > kmin; i -= 2) {
            const std::array<NodeAmplitude, 2> x =
                SolveNodesA(LeftFlex[std::size_t(i)], RightFlex[std::size_t(i)], LeftFlex[std::size_t(i) - 1],
                            RightFlex[std::size_t(i) - 1]);
            if (faults.raised() != 0) {
                const FloatingPointWatch again;  // back to the clean state the last node left
                join(i);
                join(i - 1);
            } else {
                m_amplitudes[std::size_t(i)] = x[0];
                m_amplitudes[std::size_t(i) - 1] = x[1];
            }
        }
        if (i == kmin)
            join(kmin);
        return true;
    };

    const bool setUpClean = faults.raised() == 0;
    if (!setUpClean || !sweepSideBySide()) {
        if (setUpClean) {
            const FloatingPointWatch again;  // back to the clean state the set-up left
        }
        sweepOneAfterTheOther();
    }
    const bool damped = f != 0 && (model.bE != 0 || model.bM != 0);
    const RigidBodyHold hold = nodes.hold(T, kmax);
    m_unbounded =
        pivots.joinCancelled(damped) || RigidBodyUnheld(CMake(mu, k.d), hold.springNodes, hold.T, hold.loaded);
}

}  // namespace kvir
