#include "response/natural_frequencies.h"

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace kvir {

namespace {

// The eigenvalue count of the beam at every λ asked so far, so that each
// mode starts from the tightest bracket the earlier ones left.
class CountedBeam {
public:
    explicit CountedBeam(const ModalBeam& beam) : m_beam(beam) {}

    int below(double lambda)
    {
        const auto known = m_counts.find(lambda);
        if (known != m_counts.end())
            return known->second;
        return remember(lambda, m_beam.countBelow(lambda));
    }

    ModalBeam::CountAndSlope belowWithSlope(double lambda)
    {
        const ModalBeam::CountAndSlope x = m_beam.countAndSlope(lambda);
        remember(lambda, x.below);
        return x;
    }

    // The largest λ counted so far with fewer than k eigenvalues below
    // it, and the smallest with at least k, if any.
    bool bracket(int k, double& lo, double& hi) const
    {
        bool haveLo = false, haveHi = false;
        for (const auto& [lambda, count] : m_counts) {
            if (count < k) {
                lo = lambda;
                haveLo = true;
            } else if (!haveHi) {
                hi = lambda;
                haveHi = true;
            }
        }
        return haveLo && haveHi;
    }

private:
    int remember(double lambda, int count)
    {
        m_counts[lambda] = count;
        return count;
    }

    const ModalBeam& m_beam;
    std::map<double, int> m_counts;
};

// The point that halves a bracket: geometrically while it spans more than
// a factor of two on one side of 0, so that a bracket over many decades
// shrinks as fast as a narrow one.
double split(double lo, double hi)
{
    if (lo > 0 && hi > 2 * lo)
        return std::sqrt(lo * hi);
    if (hi < 0 && lo < 2 * hi)
        return -std::sqrt(lo * hi);
    return lo + (hi - lo) / 2;
}

bool resolved(double lo, double hi)
{
    const double size = std::max(std::abs(lo), std::abs(hi));
    return hi - lo <= SquaredFrequencyTolerance * size;
}

// Widens the bracket of the k-th eigenvalue, which lies above 0 when
// `positive`, until it holds the eigenvalue.
void bracketEigenvalue(CountedBeam& counted, double scale, int k, bool positive, double& lo, double& hi)
{
    if (counted.bracket(k, lo, hi))
        return;
    if (positive) {
        hi = scale;
        while (counted.below(hi) < k) {
            hi *= 4;
            if (!std::isfinite(hi))
                throw std::runtime_error("the eigenvalue count of the beam failed");
        }
    } else {
        lo = -scale;
        while (counted.below(lo) >= k) {
            lo *= 4;
            if (!std::isfinite(lo))
                throw std::runtime_error("the eigenvalue count of the beam failed");
        }
    }
    counted.bracket(k, lo, hi);
}

// The k-th eigenvalue in a bracket (counts below lo < k <= counts below
// hi): halve it until it holds no other, then Newton steps on
// det(K - λ·M) from its middle, each step kept inside the bracket and
// every point narrowing it.
double refineEigenvalue(CountedBeam& counted, int k, double lo, double hi)
{
    while (counted.below(hi) - counted.below(lo) > 1 && !resolved(lo, hi)) {
        const double middle = split(lo, hi);
        (counted.below(middle) < k ? lo : hi) = middle;
    }
    double x = split(lo, hi);
    for (int step = 0; step < 100 && !resolved(lo, hi); ++step) {
        const ModalBeam::CountAndSlope at = counted.belowWithSlope(x);
        (at.below < k ? lo : hi) = x;
        double next = x - 1 / at.slope;
        if (!(next > lo && next < hi))
            next = split(lo, hi);
        const bool converged = std::abs(next - x) <= SquaredFrequencyTolerance * std::abs(x) / 4;
        x = next;
        if (converged)
            break;
    }
    return x;
}

NaturalMode mode(double lambda)
{
    NaturalMode m;
    m.squaredFrequency = double(lambda);
    m.f = lambda < 0 ? std::numeric_limits<double>::quiet_NaN() : double(std::sqrt(lambda));
    return m;
}

}  // namespace

void checkModeCount(const ModalBeam& beam, int count)
{
    if (count < 1 || count > beam.modeCount())
        throw std::invalid_argument("a beam of " + std::to_string(beam.elementCount()) + " elements has 1 to "
                                    + std::to_string(beam.modeCount()) + " natural frequencies, not "
                                    + std::to_string(count));
}

std::vector<NaturalMode> naturalModes(const ModalBeam& beam, int count)
{
    checkModeCount(beam, count);
    CountedBeam counted(beam);
    const double scale = beam.squaredFrequencyScale();
    const double band = beam.zeroBand() * scale;
    const int unstable = counted.below(-band);
    const int rigid = counted.below(band) - unstable;

    std::vector<NaturalMode> modes;
    for (int k = 1; k <= count; ++k) {
        if (k > unstable && k <= unstable + rigid) {
            modes.push_back(mode(0));
            continue;
        }
        double lo = 0, hi = 0;
        bracketEigenvalue(counted, scale, k, k > unstable, lo, hi);
        modes.push_back(mode(refineEigenvalue(counted, k, lo, hi)));
    }
    return modes;
}

std::vector<NaturalMode> naturalModes(const TBeamModel& model, SolverVariant variant, double T, int count)
{
    ModalBeam beam(model, variant);
    beam.setAxialForce(T);
    return naturalModes(beam, count);
}

}  // namespace kvir
