#include "model/attachment_table.h"

#include "numerics/K_VIR.h"

#include <algorithm>

namespace kvir {

namespace {

// The row of node i of n whose window holds the positions u1, u2, u3 as
// the flags say: the one place that decides which spring each march
// attaches there.
NodeAttachment rowOf(SolverVariant variant, int i, int n, bool u1, bool u2, bool u3)
{
    NodeAttachment row;
    row.loaded = u3;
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
    return rowOf(variant, i, windows.lastNode(), windows.holds(x, model.u1), windows.holds(x, model.u2),
                 windows.holds(x, model.u3));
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

void AttachmentTable::attach(const TBeamModel& model, SolverVariant variant)
{
    const Key key{variant, model.kE, model.L, model.u1, model.u2, model.u3};
    if (!(key == m_key)) {
        const NodeWindows windows(model, variant);
        const int n = model.kE;
        m_nodes.resize(std::size_t(n) + 1);
        double x = 0;
        for (int i = 0; i <= n; ++i) {
            if (i > 0)
                x = windows.nextAbscissa(x, i);
            m_nodes[std::size_t(i)] = rowAt(windows, model, variant, i, x);
        }
        m_key = key;
    }
    m_springs = {0.0, model.c1, model.c2};
    m_interior = InteriorNode(model);
    m_end = EndNode(model);
    m_LoadAmp = model.LoadAmp;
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
        h.loaded = h.loaded || (row.loaded && m_LoadAmp != 0);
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
