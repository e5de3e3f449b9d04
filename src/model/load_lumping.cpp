#include "model/load_lumping.h"

#include <algorithm>
#include <utility>

namespace kvir {

namespace {

void addTo(TComplex& target, TComplex load)
{
    target = CAdd(target, load);
}

// A point force or moment on every node whose window holds its position
// (one node, as the intake places it): rounding of u / element may put u
// one node off, so the nodes on either side are tested as well.
void placePoint(const BeamLoad& load, const NodeWindows& windows, const std::vector<double>& x, NodeAttachment* rows)
{
    const TComplex A = phasor(load.amplitude, load.phaseDeg);
    const int left = windows.elementOf(load.position);
    const int last = std::min(left + 2, windows.lastNode());
    for (int i = std::max(left - 1, 0); i <= last; ++i) {
        if (!windows.holds(x[std::size_t(i)], load.position))
            continue;
        NodeAttachment& row = rows[i];
        addTo(load.kind == LoadKind::Moment ? row.M : row.F, A);
        row.loaded = true;
    }
}

// A distributed load onto the two nodes of each element it covers, by
// Simpson's rule on the covered part [a, b] of the element [xl, xr].
void lumpDistributed(const BeamLoad& load, const NodeWindows& windows, const std::vector<double>& x,
                     NodeAttachment* rows)
{
    // The load from its left end a0, where it is qa, to its right end b0.
    Extended a0 = load.from, b0 = load.to, qa = load.q1, qb = load.q2;
    if (b0 < a0) {
        std::swap(a0, b0);
        std::swap(qa, qb);
    }
    if (!(a0 < b0))
        return;
    const Extended slope = (qb - qa) / (b0 - a0);
    const auto q = [&](Extended s) { return qa + slope * (s - a0); };
    const TComplex turn = phasor(1.0, load.phaseDeg);

    const int n = windows.lastNode();
    const int first = std::max(windows.elementOf(double(a0)) - 1, 0);
    const int last = std::min(windows.elementOf(double(b0)) + 1, n - 1);
    for (int j = first; j <= last; ++j) {
        const Extended xl = x[std::size_t(j)], xr = x[std::size_t(j) + 1];
        const Extended a = std::max(xl, a0), b = std::min(xr, b0);
        if (!(a < b))
            continue;
        const Extended e = xr - xl;
        const Extended m = (a + b) / 2;
        // q·φ at s for the hat of the left node (1 at xl) and the right node.
        const auto left = [&](Extended s) { return q(s) * (xr - s) / e; };
        const auto right = [&](Extended s) { return q(s) * (s - xl) / e; };
        const Extended Fl = (b - a) / 6 * (left(a) + 4 * left(m) + left(b));
        const Extended Fr = (b - a) / 6 * (right(a) + 4 * right(m) + right(b));
        NodeAttachment& l = rows[j];
        NodeAttachment& r = rows[j + 1];
        addTo(l.F, CScale(turn, double(Fl)));
        addTo(r.F, CScale(turn, double(Fr)));
        l.loaded = true;
        r.loaded = true;
    }
}

}  // namespace

void addLoadSet(const std::vector<BeamLoad>& loads, const NodeWindows& windows, const std::vector<double>& x,
                NodeAttachment* rows)
{
    for (const BeamLoad& load : loads) {
        if (load.isPoint())
            placePoint(load, windows, x, rows);
        else
            lumpDistributed(load, windows, x, rows);
    }
}

}  // namespace kvir
