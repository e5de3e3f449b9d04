#include "response/zero_frequency_forces.h"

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
        return m_beam.unstableCount();
    }

private:
    ModalBeam& m_beam;
};

// Halves [lo, hi], geometrically while it spans more than a factor of two
// on one side of 0.
double split(double lo, double hi)
{
    if (lo > 0 && hi > 2 * lo)
        return std::sqrt(lo) * std::sqrt(hi);
    if (hi < 0 && lo < 2 * hi)
        return -std::sqrt(-lo) * std::sqrt(-hi);
    return lo + (hi - lo) / 2;
}

// The boundary between lo (at least k unstable) and hi (fewer).
double bisect(CountAtForce& unstable, int k, double lo, double hi)
{
    while (hi - lo > ForceTolerance * std::max(std::abs(lo), std::abs(hi))) {
        const double middle = split(lo, hi);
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
    CountAtForce unstable(beam);
    const double scale = beam.forceScale();
    // Forces within the band around 0 cannot be told from 0: a rigid
    // rotation about a single support, neutral at T = 0, is stable just
    // above the band and unstable just below it.
    const double small = beam.zeroBand() * scale;

    if (unstable(small) >= k) {
        // Unstable without axial force: how much tension makes it stable?
        double lo = small;
        double hi = std::max(small, std::min(scale, ForceSearchLimit));
        while (unstable(hi) >= k) {
            if (hi >= ForceSearchLimit)
                return std::nullopt;
            lo = hi;
            hi = std::min(4 * hi, ForceSearchLimit);
        }
        return bisect(unstable, k, lo, hi);
    }
    if (unstable(-small) >= k)
        return 0.0;
    double hi = -small;
    double lo = -std::min(scale, ForceSearchLimit);
    while (unstable(lo) < k) {
        if (lo <= -ForceSearchLimit)
            return std::nullopt;
        hi = lo;
        lo = std::max(4 * lo, -ForceSearchLimit);
    }
    return bisect(unstable, k, lo, hi);
}

std::vector<std::optional<double>> zeroFrequencyForces(const TBeamModel& model, SolverVariant variant, int count)
{
    ModalBeam beam(model, variant);
    std::vector<std::optional<double>> forces;
    for (int k = 1; k <= count; ++k)
        forces.push_back(zeroFrequencyForce(beam, k));
    return forces;
}

std::optional<double> bucklingLoad(const TBeamModel& model, SolverVariant variant)
{
    ModalBeam beam(model, variant);
    return zeroFrequencyForce(beam, 1);
}

}  // namespace kvir
