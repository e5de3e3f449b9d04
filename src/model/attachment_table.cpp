#include "model/attachment_table.h"

#include "model/load_lumping.h"
#include "numerics/K_VIR.h"

#include <algorithm>

namespace kvir {

namespace {

// The row of node i of n whose window holds the support positions u1, u2
// as the flags say: the one place that decides which spring each march
// attaches there.
NodeAttachment rowOf(SolverVariant variant, int i, int n, bool u1, bool u2)
{
    NodeAttachment row;
    row.end = i == 0 || i == n;
    if (variant == SolverVariant::BPlus) {
        // A node near both support positions takes c2 alone.
        row.forwardSpring = u2 ? SpringC2 : u1 ? SpringC1 : NoSpring;
        row.backwardSpring = row.forwardSpring;
    } else if (i == 0) {
        // Variant A: node 0 tests only u1, node n only u2; a beam of one
        // element is its two end nodes.
        row.forwardSpring = u1 ? SpringC1 : NoSpring;
        row.backwardSpring = row.forwardSpring;
    } else if (i == n) {
        row.forwardSpring = u2 ? SpringC2 : NoSpring;
        row.backwardSpring = row.forwardSpring;
    } else {
        // An interior node near both: the left part takes c2, the right
        // part c1.
        row.forwardSpring = u2 ? SpringC2 : u1 ? SpringC1 : NoSpring;
        row.backwardSpring = u1 ? SpringC1 : u2 ? SpringC2 : NoSpring;
    }
    return row;
}

NodeAttachment rowAt(const NodeWindows& windows, const TBeamModel& model, SolverVariant variant, int i, double x)
{
    return rowOf(variant, i, windows.lastNode(), windows.holds(x, model.u1), windows.holds(x, model.u2));
}

}  // namespace

NodeWindows::NodeWindows(const TBeamModel& model, SolverVariant variant)
    : m_variant(variant), m_n(model.kE), m_element(double(Extended(model.L) / model.kE)),
      m_half(double(Extended(model.L) / model.kE / 2))
{
}

double NodeWindows::abscissa(int i) const
{
    if (m_variant == SolverVariant::A)
        return double(Extended(2 * m_half) * i);
    double X = 0;
    for (int k = 1; k <= i; ++k)
        X = nextAbscissa(X, k);
    return X;
}

double NodeWindows::nextAbscissa(double previous, int i) const
{
    if (m_variant == SolverVariant::A)
        return double(Extended(2 * m_half) * i);
    return double(Extended(previous) + m_element);
}

int NodeWindows::elementOf(double u) const
{
    const Extended q = Extended(u) / m_element;
    if (!(q > 0))
        return 0;
    if (q >= m_n - 1)
        return std::max(m_n - 1, 0);
    return int(q);
}

void AttachmentTable::attach(const TBeamModel& model, SolverVariant variant, int qm)
{
    const Key key{variant, model.kE, model.L, model.u1, model.u2, model.u3, model.LoadAmp, qm != 0};
    if (!(key == m_key) || model.loads != m_loads) {
        const NodeWindows windows(model, variant);
        const int n = model.kE;
        m_nodes.resize(std::size_t(n) + 1);
        std::vector<double> x(std::size_t(n) + 1);
        for (int i = 0; i <= n; ++i) {
            if (i > 0)
                x[std::size_t(i)] = windows.nextAbscissa(x[std::size_t(i) - 1], i);
            m_nodes[std::size_t(i)] = rowAt(windows, model, variant, i, x[std::size_t(i)]);
        }
        addLoads(model, windows, x, qm);
        m_key = key;
        m_loads = model.loads;
    }
    m_springs = {0.0, model.c1, model.c2};
    m_interior = InteriorNode(model);
    m_end = EndNode(model);
}

void AttachmentTable::addLoads(const TBeamModel& model, const NodeWindows& windows, const std::vector<double>& x,
                               int qm)
{
    if (!model.loads.empty()) {
        addLoadSet(model.loads, windows, x, m_nodes.data());
        return;
    }
    // The single load of amplitude LoadAmp, phase 0, on every node whose
    // window holds u3.
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        NodeAttachment& row = m_nodes[i];
        row.loaded = windows.holds(x[i], model.u3);
        if (row.loaded)
            (qm == 0 ? row.F : row.M) = CMake(model.LoadAmp, 0.0);
    }
}

RigidBodyHold AttachmentTable::hold(double T, int kmax) const
{
    RigidBodyHold h;
    h.T = T;
    const int n = elements();
    for (int i = 0; i <= n; ++i) {
        const NodeAttachment& row = (*this)[i];
        const int kind = i <= kmax && i < n ? row.forwardSpring : row.backwardSpring;
        h.springNodes += spring(kind) != 0;
        const bool zero = row.F.Re == 0 && row.F.Imag == 0 && row.M.Re == 0 && row.M.Imag == 0;
        h.loaded = h.loaded || (row.loaded && !zero);
    }
    return h;
}

std::array<double, 2> endSpringStiffness(const TBeamModel& model, SolverVariant variant)
{
    const NodeWindows windows(model, variant);
    const int n = windows.lastNode();
    const double springs[NodeSpringKinds] = {0.0, model.c1, model.c2};
    const NodeAttachment first = rowAt(windows, model, variant, 0, windows.abscissa(0));
    const NodeAttachment last = rowAt(windows, model, variant, n, windows.abscissa(n));
    return {springs[first.forwardSpring], springs[last.backwardSpring]};
}

}  // namespace kvir
