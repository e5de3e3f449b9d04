#include "model/support_placement.h"

#include "numerics/K_VIR.h"

#include <algorithm>
#include <cmath>

namespace kvir {

namespace {

std::vector<double> variantASupports(const TBeamModel& model)
{
    const int n = model.kE;
    const double h = double(Extended(model.L) / n / 2);
    auto carries = [&](int i, double u) { return IsNearNode(h, double(Extended(2 * h) * i), u); };
    std::vector<double> c(std::size_t(n) + 1, 0.0);
    if (carries(0, model.u1))
        c[0] = model.c1;
    for (int i = 1; i < n; ++i) {
        if (carries(i, model.u1))
            c[std::size_t(i)] = model.c1;
        if (carries(i, model.u2))
            c[std::size_t(i)] = model.c2;
    }
    if (carries(n, model.u2))
        c[std::size_t(n)] = model.c2;
    return c;
}

std::vector<double> variantBSupports(const TBeamModel& model)
{
    const int n = model.kE;
    const double h = double(Extended(model.L) / n);
    std::vector<double> c(std::size_t(n) + 1, 0.0);
    double X = 0;
    for (int i = 0; i <= n; ++i) {
        if (i > 0)
            X = double(Extended(X) + h);
        if (IsNearNode(h, X, model.u1))
            c[std::size_t(i)] = model.c1;
        if (IsNearNode(h, X, model.u2))
            c[std::size_t(i)] = model.c2;
    }
    return c;
}

// The node abscissae and the window of the position test as a variant
// forms them.
class NodeWindows {
public:
    NodeWindows(const TBeamModel& model, SolverVariant variant)
        : m_variant(variant), m_n(model.kE), m_element(double(Extended(model.L) / model.kE)),
          m_half(double(Extended(model.L) / model.kE / 2))
    {
    }

    int lastNode() const { return m_n; }
    double element() const { return m_element; }
    double window() const { return m_variant == SolverVariant::A ? m_half : m_element; }

    // Variant A multiplies, Variant B+ accumulates the element length.
    double abscissa(int i) const
    {
        if (m_variant == SolverVariant::A)
            return double(Extended(2 * m_half) * i);
        double X = 0;
        for (int k = 1; k <= i; ++k)
            X = double(Extended(X) + m_element);
        return X;
    }

    // The node left of or at u (0 left of the beam, n - 1 at or beyond the
    // end), from the element length; the abscissae decide the rest.
    int elementOf(double u) const
    {
        const Extended q = Extended(u) / m_element;
        if (!(q > 0))
            return 0;
        if (q >= m_n - 1)
            return std::max(m_n - 1, 0);
        return int(q);
    }

private:
    SolverVariant m_variant;
    int m_n;
    double m_element;
    double m_half;
};

}  // namespace

std::array<double, 2> endSupportStiffness(const TBeamModel& model, SolverVariant variant)
{
    const NodeWindows nodes(model, variant);
    const double w = nodes.window();
    const double first = nodes.abscissa(0);
    const double last = nodes.abscissa(nodes.lastNode());
    std::array<double, 2> c{0, 0};
    if (variant == SolverVariant::A) {
        // Node 0 tests only u1, node n only u2; a beam of one element is
        // its two end nodes.
        c[0] = IsNearNode(w, first, model.u1) ? model.c1 : 0;
        c[1] = IsNearNode(w, last, model.u2) ? model.c2 : 0;
        return c;
    }
    for (int end = 0; end < 2; ++end) {
        const double x = end == 0 ? first : last;
        if (IsNearNode(w, x, model.u1))
            c[std::size_t(end)] = model.c1;
        if (IsNearNode(w, x, model.u2))
            c[std::size_t(end)] = model.c2;
    }
    return c;
}

double carriedPosition(const TBeamModel& model, SolverVariant variant, double u)
{
    const NodeWindows nodes(model, variant);
    const int left = nodes.elementOf(u);
    // Off the beam the nearest node is its end (distances from far away
    // would all round alike).
    if (!(u > 0) || u >= model.L) {
        const int end = u > 0 ? nodes.lastNode() : 0;
        return IsNearNode(nodes.window(), nodes.abscissa(end), u) ? u : nodes.abscissa(end);
    }
    // Rounding of u / element may put u one node off: look one node further
    // on either side.
    const int first = std::max(left - 1, 0);
    const int last = std::min(left + 2, nodes.lastNode());
    int nearest = first;
    double nearestDistance = 0;
    for (int i = first; i <= last; ++i) {
        const double x = nodes.abscissa(i);
        if (IsNearNode(nodes.window(), x, u))
            return u;
        // Distances within a billionth of an element count as equal, so
        // that a position typed half-way between two nodes goes to the
        // lower one whichever way its decimal text rounds.
        const double distance = std::abs(double(Extended(u) - x));
        if (i == first || distance < nearestDistance - 1e-9 * nodes.element()) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nodes.abscissa(nearest);
}

std::vector<double> supportStiffness(const TBeamModel& model, SolverVariant variant)
{
    return variant == SolverVariant::A ? variantASupports(model) : variantBSupports(model);
}

}  // namespace kvir
