#include "modal/zero_frequency_forces.h"

#include "modal/bracket_split.h"
#include "model/floating_point.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kvir {

namespace {

class CountAtForce {
public:
    explicit CountAtForce(ModalBeam& beam) : m_beam(beam) {}
    int operator()(double T)
    {
        m_beam.setAxialForce(T);
        const FloatingPointWatch faults;
        const int count = m_beam.unstableCount();
        faults.check();
        return count;
    }

private:
    ModalBeam& m_beam;
};

// The boundary between lo < hi: at least k modes unstable at lo, fewer at
// hi (more tension, more stable).
double bisect(CountAtForce& unstable, int k, double lo, double hi)
{
    while (hi - lo > ForceTolerance * std::max(std::abs(lo), std::abs(hi))) {
        const double middle = splitBracket(lo, hi);
        if (middle <= lo || middle >= hi)
            break;
        (unstable(middle) >= k ? lo : hi) = middle;
    }
    return lo + (hi - lo) / 2;
}

}  // namespace

std::optional<double> zeroFrequencyForce(ModalBeam& beam, int k)
{
    if (k < 1)
        throw std::invalid_argument("modes are numbered from 1");
    // On at most one support of positive stiffness and no rotational one
    // the beam rotates freely at T = 0, about the support or its middle:
    // any compression makes the rotation unstable and any tension stable.
    // The count cannot resolve that at T = 0 itself, where the rotation is
    // neutral.
    if (k == 1 && beam.turnsFreely() && !beam.negativeSupport())
        return 0.0;
    CountAtForce unstable(beam);
    const double scale = std::min(beam.forceScale(), ForceSearchLimit);

    if (unstable(0) >= k) {
        // Unstable without axial force: how much tension makes it stable?
        double lo = 0, hi = scale;
        while (unstable(hi) >= k) {
            if (hi >= ForceSearchLimit)
                return std::nullopt;
            lo = hi;
            hi = std::min(4 * hi, ForceSearchLimit);
        }
        return bisect(unstable, k, lo, hi);
    }
    double hi = 0, lo = -scale;
    while (unstable(lo) < k) {
        if (lo <= -ForceSearchLimit)
            return std::nullopt;
        hi = lo;
        lo = std::max(4 * lo, -ForceSearchLimit);
    }
    return bisect(unstable, k, lo, hi);
}

TBeamModel staticModel(const TBeamModel& model)
{
    TBeamModel out = model;
    if (out.Po == 0)
        out.Po = 1;
    return out;
}

std::vector<std::optional<double>> zeroFrequencyForces(const TBeamModel& model, SolverVariant variant, int count)
{
    ModalBeam beam(staticModel(model), variant);
    std::vector<std::optional<double>> forces;
    for (int k = 1; k <= count; ++k)
        forces.push_back(zeroFrequencyForce(beam, k));
    return forces;
}

std::optional<double> bucklingLoad(const TBeamModel& model, SolverVariant variant)
{
    ModalBeam beam(staticModel(model), variant);
    return zeroFrequencyForce(beam, 1);
}

}  // namespace kvir
