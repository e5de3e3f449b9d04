#include "model/support_placement.h"

#include "model/attachment_table.h"
#include "numerics/K_VIR.h"

#include <algorithm>
#include <cmath>

namespace kvir {

double carriedPosition(const TBeamModel& model, SolverVariant variant, double u)
{
    const NodeWindows nodes(model, variant);
    const int left = nodes.elementOf(u);
    // Off the beam the nearest node is its end (distances from far away
    // would all round alike).
    if (!(u > 0) || u >= model.L) {
        const int end = u > 0 ? nodes.lastNode() : 0;
        return nodes.holds(nodes.abscissa(end), u) ? u : nodes.abscissa(end);
    }
    // Rounding of u / element may put u one node off: look one node further
    // on either side.
    const int first = std::max(left - 1, 0);
    const int last = std::min(left + 2, nodes.lastNode());
    int nearest = first;
    double nearestDistance = 0;
    for (int i = first; i <= last; ++i) {
        const double x = nodes.abscissa(i);
        if (nodes.holds(x, u))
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

}  // namespace kvir
