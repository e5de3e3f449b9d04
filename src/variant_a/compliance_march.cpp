#include "variant_a/compliance_march.h"

#include "numerics/interruption.h"
#include "numerics/solver_idioms.h"

#include <algorithm>
#include <array>

namespace kvir {

ComplianceMarch::ComplianceMarch(const TBeamModel& model, const AttachmentTable& nodes, double T, int kmin, int kmax,
                                 std::vector<TFlex2>& LeftFlex, std::vector<TFlex2>& RightFlex,
                                 std::vector<NodeAmplitude>& amplitudes, const FloatingPointWatch& faults)
    : m_nodes(nodes), LeftFlex(LeftFlex), RightFlex(RightFlex), m_amplitudes(amplitudes), m_faults(faults),
      m_n(model.kE), m_kmin(kmin), m_kmax(kmax), m_T(T)
{
    // Derived quantities of the run.
    const double f = model.f;
    TMarchConstants& k = m_k;
    k.h = SubStepLength(model.L, m_n);
    k.Cs = CRealDiv(DampedStiffness(double(Extended(model.So) * model.Go), f, model.bE), k.h);
    k.Cb = CRealDiv(DampedStiffness(double(Extended(model.Jo) * model.Eo), f, model.bE), k.h);
    const NodeLumping& node = nodes.interior();
    const NodeLumping& endNode = nodes.end();
    k.d = double(Extended(node.damping) * f);
    k.dV = double(Extended(node.rotaryDamping) * f);
    k.Jo = node.rotaryFactor;
    m_mu = double(Extended(-node.mass) * f * f);  // node inertia -m·f²
    // The end nodes, which the options may lump differently.
    m_kEnd = k;
    m_kEnd.d = double(Extended(endNode.damping) * f);
    m_kEnd.dV = double(Extended(endNode.rotaryDamping) * f);
    m_muEnd = double(Extended(-endNode.mass) * f * f);
    for (const NodeKind& kind : nodes.kinds())
        m_kinds.push_back(kvir::nodeStiffness(kind, f));
}

void ComplianceMarch::addLoad(int i, TFlex2& set) const
{
    const NodeAttachment& row = m_nodes[i];
    if (row.loaded)
        AddLoadA(set, row.F, row.M);
}

// The forward sweep: the left part grows node by node, node n's spring,
// mass and load enter through the backward sweep.
void ComplianceMarch::startLeft()
{
    InitEndA(LeftFlex[0], m_nodes.spring(m_nodes[0].forwardSpring), m_k.Jo, m_muEnd, m_kEnd);
    addLoad(0, LeftFlex[0]);
}

double ComplianceMarch::leftSpring(int i) const
{
    return m_nodes.spring(m_nodes[i].forwardSpring);
}

void ComplianceMarch::endLeft(int i)
{
    AddSpringMassA(LeftFlex[std::size_t(i)], leftSpring(i), m_mu, m_k);
    addLoad(i, LeftFlex[std::size_t(i)]);
}

// The backward sweep: the right part grows from node n.
void ComplianceMarch::startRight()
{
    InitEndA(RightFlex[std::size_t(m_n)], m_nodes.spring(m_nodes[m_n].backwardSpring), m_k.Jo, m_muEnd, m_kEnd);
    addLoad(m_n, RightFlex[std::size_t(m_n)]);
}

double ComplianceMarch::rightSpring(int i) const
{
    return m_nodes.spring(m_nodes[i].backwardSpring);
}

void ComplianceMarch::leaveRight(int i)
{
    TFlex2& right = RightFlex[std::size_t(i) - 1];
    right = RightFlex[std::size_t(i)];
    if (i == m_n)
        return;
    addLoad(i, right);
    AddSpringMassA(right, rightSpring(i), m_mu, m_k);
}

void ComplianceMarch::join(int i)
{
    const NodeAmplitude x = SolveNodeA(LeftFlex[std::size_t(i)], RightFlex[std::size_t(i)]);
    m_faults.check();
    m_amplitudes[std::size_t(i)] = x;
}

void ComplianceMarch::oneAfterTheOther()
{
    const int n = m_n;
    const double T = m_T;
    for (int i = 0; i <= m_kmax; ++i) {
        interruptionPoint();
        if (i == 0) {
            startLeft();
        } else {
            LeftFlex[std::size_t(i)] = LeftFlex[std::size_t(i) - 1];
            SubStepA(LeftFlex[std::size_t(i)], +1, T, m_k);
            SubStepA(LeftFlex[std::size_t(i)], +1, T, m_k);
            if (i < n)
                endLeft(i);
        }
        m_faults.check();
    }
    startRight();
    if (m_kmax == n)
        join(n);
    for (int i = n; i > m_kmin; --i) {
        interruptionPoint();
        leaveRight(i);
        SubStepA(RightFlex[std::size_t(i) - 1], -1, -T, m_k);
        SubStepA(RightFlex[std::size_t(i) - 1], -1, -T, m_k);
        if (i - 1 <= m_kmax)
            join(i - 1);
    }
}

// The crossings of step t in SubStepsA, then the nodes reached in
// AddSpringsMassesA, the nodes joined afterwards from kmax down to kmin as
// the backward sweep would.
bool ComplianceMarch::sideBySide()
{
    const int n = m_n, kmin = m_kmin, kmax = m_kmax;
    const double T = m_T;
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
            SubStepsA(left, right, T, m_k);
            SubStepsA(left, right, T, m_k);
        } else if (forward) {
            SubStepA(left, +1, T, m_k);
            SubStepA(left, +1, T, m_k);
        } else {
            SubStepA(right, -1, -T, m_k);
            SubStepA(right, -1, -T, m_k);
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
            AddSpringsMassesA(left, leftSpring(t), next, cRight, m_mu, m_k);
            addLoad(t, left);
        } else if (leftNode) {
            endLeft(t);
        } else if (rightNode) {
            leaveRight(n - t);
        }
    }
    if (m_faults.raised() != 0)
        return false;
    // Two nodes at a time; should a fault occur, the two again one after
    // the other, so that the same node stops the solve.
    int i = kmax;
    for (; i > kmin; i -= 2) {
        const std::array<NodeAmplitude, 2> x = SolveNodesA(LeftFlex[std::size_t(i)], RightFlex[std::size_t(i)],
                                                           LeftFlex[std::size_t(i) - 1], RightFlex[std::size_t(i) - 1]);
        if (m_faults.raised() != 0) {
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
}

void ComplianceMarch::startGeneral(int i, TFlex2& set) const
{
    const NodeStiffness& K = m_kinds[m_nodes[i].kind];
    InitEndPartA(set, K.W, K.V, K.heldW, K.heldV);
    addLoad(i, set);
}

void ComplianceMarch::crossGeneral(int i, TFlex2& set) const
{
    const NodeStiffness& K = m_kinds[m_nodes[i].kind];
    AttachNodePartA(set, K.W, K.V, K.heldW, K.heldV);
}

// As oneAfterTheOther, but both parts take node i's stiffness before its
// load: a load on a direction the node holds then adds exact zeros, and a
// held direction is exactly still where the join leaves rounding.
void ComplianceMarch::general()
{
    const int n = m_n;
    const double T = m_T;
    const auto join = [&](int i) {
        this->join(i);
        const NodePart& part = m_nodes.kindOf(i).part;
        if (holds(part.K))
            m_amplitudes[std::size_t(i)].W = CMake(0.0, 0.0);
        if (holds(part.KR))
            m_amplitudes[std::size_t(i)].V = CMake(0.0, 0.0);
    };
    for (int i = 0; i <= m_kmax; ++i) {
        interruptionPoint();
        TFlex2& left = LeftFlex[std::size_t(i)];
        if (i == 0) {
            startGeneral(0, left);
        } else {
            left = LeftFlex[std::size_t(i) - 1];
            SubStepA(left, +1, T, m_k);
            SubStepA(left, +1, T, m_k);
            if (i < n) {
                crossGeneral(i, left);
                addLoad(i, left);
            }
        }
        m_faults.check();
    }
    startGeneral(n, RightFlex[std::size_t(n)]);
    if (m_kmax == n)
        join(n);
    for (int i = n; i > m_kmin; --i) {
        interruptionPoint();
        TFlex2& right = RightFlex[std::size_t(i) - 1];
        right = RightFlex[std::size_t(i)];
        if (i < n) {
            crossGeneral(i, right);
            addLoad(i, right);
        }
        SubStepA(right, -1, -T, m_k);
        SubStepA(right, -1, -T, m_k);
        m_faults.check();
        if (i - 1 <= m_kmax)
            join(i - 1);
    }
}

}  // namespace kvir
