#include "model/attachment_table.h"

#include "model/load_lumping.h"
#include "numerics/K_VIR.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

namespace {

// The default beam's two supports: c1 at u1 and c2 at u2.
struct TwoSupports {
    double u1, c1, u2, c2;
};

// The node whose window holds u, -1 when none does.
int nodeHolding(const NodeWindows& windows, double u)
{
    const int left = windows.elementOf(u);
    for (int i = std::max(left - 1, 0); i <= std::min(left + 2, windows.lastNode()); ++i)
        if (windows.holds(windows.abscissa(i), u))
            return i;
    return -1;
}

// The two supports of the beam when it is the default beam: no parts, or
// only a support list of two translational springs of finite stiffness
// that the variant places on two different nodes (the left one c1).
std::optional<TwoSupports> defaultSupports(const TBeamModel& model, const NodeWindows& windows)
{
    const BeamParts& parts = model.Parts;
    if (parts.empty())
        return TwoSupports{model.u1, model.c1, model.u2, model.c2};
    if (!parts.masses.empty() || parts.supports.size() != 2)
        return std::nullopt;
    const auto plain = [](const Support& s) { return std::isfinite(s.K) && s.KR == 0 && s.C == 0 && s.CR == 0; };
    const Support& a = parts.supports[0];
    const Support& b = parts.supports[1];
    if (!plain(a) || !plain(b))
        return std::nullopt;
    const int nodeA = nodeHolding(windows, a.x);
    const int nodeB = nodeHolding(windows, b.x);
    if (nodeA < 0 || nodeB < 0 || nodeA == nodeB)
        return std::nullopt;
    const Support& left = nodeA < nodeB ? a : b;
    const Support& right = nodeA < nodeB ? b : a;
    return TwoSupports{left.x, left.K, right.x, right.K};
}

}  // namespace

void AttachmentTable::attach(const TBeamModel& model, SolverVariant variant, int qm)
{
    const Key key{variant, model.kE, model.L, model.u1, model.u2, model.u3, model.LoadAmp, qm != 0, model.Parts};
    m_interior = InteriorNode(model);
    m_end = EndNode(model);
    if (!(key == m_key) || model.loads != m_loads) {
        const NodeWindows windows(model, variant);
        const int n = model.kE;
        std::vector<double> x(std::size_t(n) + 1);
        for (int i = 1; i <= n; ++i)
            x[std::size_t(i)] = windows.nextAbscissa(x[std::size_t(i) - 1], i);
        const std::optional<TwoSupports> two = defaultSupports(model, windows);
        m_general = !two;
        if (m_general) {
            attachGeneral(model, windows, x);
        } else {
            attachDefault(model, variant, windows, x, two->u1, two->u2);
            m_springs = {0.0, two->c1, two->c2};
        }
        addLoads(model, windows, x, qm);
        m_key = key;
        m_loads = model.loads;
    }
    if (!m_general) {
        if (model.Parts.empty())
            m_springs = {0.0, model.c1, model.c2};
        return;
    }
    // The beam's own lumping of each kind follows the model every time.
    for (NodeKind& kind : m_kinds)
        kind.lumping = kind.end ? m_end : m_interior;
}

void AttachmentTable::attachDefault(const TBeamModel& model, SolverVariant variant, const NodeWindows& windows,
                                    const std::vector<double>& x, double u1, double u2)
{
    TBeamModel beam = model;
    beam.u1 = u1;
    beam.u2 = u2;
    m_nodes.resize(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        m_nodes[i] = rowAt(windows, beam, variant, int(i), x[i]);
    m_kinds.clear();
}

// Each part goes to the first node whose window holds its position: the
// parts in the order of their positions meet the windows in one pass
// along the nodes.
void AttachmentTable::attachGeneral(const TBeamModel& model, const NodeWindows& windows, const std::vector<double>& x)
{
    const int n = model.kE;
    m_springs = {0.0, 0.0, 0.0};
    m_nodes.assign(std::size_t(n) + 1, NodeAttachment{});
    m_kinds.assign(2, NodeKind{});
    m_kinds[EndKind].end = true;

    // A part and its position.
    struct Placed {
        double x;
        const Support* support;
        const PointMass* mass;
        const Absorber* absorber;
    };
    std::vector<Support> twoSprings;
    const std::vector<Support>* supports = &model.Parts.supports;
    if (supports->empty()) {
        twoSprings = {{model.u1, model.c1, 0, 0, 0}, {model.u2, model.c2, 0, 0, 0}};
        supports = &twoSprings;
    }
    std::vector<Placed> placed;
    for (const Support& s : *supports)
        placed.push_back({s.x, &s, nullptr, nullptr});
    for (const PointMass& m : model.Parts.masses)
        placed.push_back({m.x, nullptr, &m, nullptr});
    for (const Absorber& a : model.Parts.absorbers)
        placed.push_back({a.x, nullptr, nullptr, &a});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });

    std::size_t next = 0;
    for (int i = 0; i <= n; ++i) {
        const double xi = x[std::size_t(i)];
        NodeAttachment& row = m_nodes[std::size_t(i)];
        row.end = i == 0 || i == n;
        row.kind = row.end ? EndKind : InteriorKind;
        // A part left of this window that no window before held acts
        // nowhere, as a position of the default beam that no node carries.
        while (next < placed.size() && placed[next].x < xi && !windows.holds(xi, placed[next].x))
            ++next;
        NodePart part;
        for (; next < placed.size() && windows.holds(xi, placed[next].x); ++next) {
            if (placed[next].support)
                part.add(*placed[next].support);
            else if (placed[next].mass)
                part.add(*placed[next].mass);
            else
                part.add(*placed[next].absorber);
        }
        if (!part.empty()) {
            row.kind = std::uint32_t(m_kinds.size());
            m_kinds.push_back({{}, part, row.end});
        }
    }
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
        if (m_general) {
            const NodePart& part = m_kinds[row.kind].part;
            h.springNodes += part.K != 0;
            h.rotationSprings += part.KR != 0;
        } else {
            const int kind = i <= kmax && i < n ? row.forwardSpring : row.backwardSpring;
            h.springNodes += spring(kind) != 0;
        }
        const bool zero = row.F.Re == 0 && row.F.Imag == 0 && row.M.Re == 0 && row.M.Imag == 0;
        h.loaded = h.loaded || (row.loaded && !zero);
    }
    return h;
}

std::array<NodePart, 2> endNodeParts(const TBeamModel& model, SolverVariant variant)
{
    std::array<NodePart, 2> ends;
    if (!model.hasParts()) {
        // The default beam's end rows alone, without the nodes between.
        const NodeWindows windows(model, variant);
        const int n = windows.lastNode();
        const double springs[NodeSpringKinds] = {0.0, model.c1, model.c2};
        const NodeAttachment first = rowAt(windows, model, variant, 0, windows.abscissa(0));
        const NodeAttachment last = rowAt(windows, model, variant, n, windows.abscissa(n));
        ends[0].K = springs[first.forwardSpring];
        ends[1].K = springs[last.backwardSpring];
        return ends;
    }
    const AttachmentTable table(model, variant, 0);
    const int n = table.elements();
    if (table.general())
        return {table.kindOf(0).part, table.kindOf(n).part};
    ends[0].K = table.spring(table[0].forwardSpring);
    ends[1].K = table.spring(table[n].backwardSpring);
    return ends;
}

}  // namespace kvir
