#include "modal/natural_frequencies.h"

#include "modal/bracket_split.h"
#include "model/errors.h"
#include "model/floating_point.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace kvir {

namespace {

// Bound on the halvings and steps of one search; at least one halving
// every other step takes any bracket below the tolerance well within it.
constexpr int MaxSteps = 400;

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

// Narrow enough, or no double left between the ends.
bool resolved(double lo, double hi)
{
    const double size = std::max(std::abs(lo), std::abs(hi));
    const double middle = splitBracket(lo, hi);
    return hi - lo <= SquaredFrequencyTolerance * size || !(middle > lo && middle < hi);
}

// Widens the bracket of the k-th eigenvalue until it holds the eigenvalue:
// upwards from the scale when fewer than k eigenvalues are negative,
// otherwise downwards. A bracket reaching 0 is then narrowed towards 0 by
// factors of 4, so that halving it can run geometrically.
void bracketEigenvalue(CountedBeam& counted, double scale, int k, double& lo, double& hi)
{
    const bool positive = counted.below(0) < k;
    if (!counted.bracket(k, lo, hi)) {
        if (positive) {
            for (hi = scale; counted.below(hi) < k; hi *= 4)
                if (!std::isfinite(hi))
                    throw FloatingPointError(OverflowMessage);
        } else {
            for (lo = -scale; counted.below(lo) >= k; lo *= 4)
                if (!std::isfinite(lo))
                    throw FloatingPointError(OverflowMessage);
        }
        counted.bracket(k, lo, hi);
    }
    if (positive) {
        for (double x = hi / 4; lo <= 0 && x > 0; x = hi / 4)
            (counted.below(x) < k ? lo : hi) = x;
    } else {
        for (double x = lo / 4; hi >= 0 && x < 0; x = lo / 4)
            (counted.below(x) < k ? lo : hi) = x;
    }
}

// The k-th eigenvalue in a bracket (counts below lo < k <= counts below
// hi): halve it until it holds no other, then Newton steps on
// det(K - λ·M) from its middle. Every point narrows the bracket; a Newton
// step that would leave it, or that is not at most half the step before
// (the other eigenvalues can crowd the slope and make Newton crawl), is
// replaced by halving the bracket, so that it shrinks at least
// geometrically.
double refineEigenvalue(CountedBeam& counted, int k, double lo, double hi)
{
    for (int step = 0; step < MaxSteps && counted.below(hi) - counted.below(lo) > 1 && !resolved(lo, hi); ++step) {
        const double middle = splitBracket(lo, hi);
        (counted.below(middle) < k ? lo : hi) = middle;
    }
    double x = splitBracket(lo, hi);
    double lastStep = hi - lo;
    for (int step = 0; step < MaxSteps && !resolved(lo, hi); ++step) {
        const ModalBeam::CountAndSlope at = counted.belowWithSlope(x);
        (at.below < k ? lo : hi) = x;
        // Newton's step -1/slope; once it is below the tolerance, x is the
        // eigenvalue to within it.
        const double newton = at.slope != 0 && std::isfinite(at.slope) ? -1 / at.slope : hi - lo;
        if (std::abs(newton) <= SquaredFrequencyTolerance * std::abs(x) / 4)
            break;
        double next = x + newton;
        if (!(next > lo && next < hi) || std::abs(newton) > std::abs(lastStep) / 2)
            next = splitBracket(lo, hi);
        lastStep = next - x;
        x = next;
    }
    return x;
}

NaturalMode mode(double lambda)
{
    NaturalMode m;
    m.squaredFrequency = lambda;
    m.f = lambda < 0 ? std::numeric_limits<double>::quiet_NaN() : std::sqrt(lambda);
    return m;
}

// The eigenvalues 1..count, with the beam's rigid-body modes exactly 0.
// Those are exact zeros of the count without a support; the rotation about
// a single support comes out within the rounding band instead. Of the
// eigenvalues in the band, the rigid-body ones are those closest to 0
// (when the band holds no others, they are all of it and need no search).
std::vector<double> eigenvalues(const ModalBeam& beam, int count)
{
    CountedBeam counted(beam);
    const double scale = beam.squaredFrequencyScale();
    const int rigid = beam.rigidBodyModeCount();
    const double band = beam.zeroBand() * scale;
    const int belowBand = rigid > 0 ? counted.below(-band) : 0;
    const int inBand = rigid > 0 ? counted.below(band) - belowBand : 0;

    auto solve = [&](int k) {
        double lo = 0, hi = 0;
        bracketEigenvalue(counted, scale, k, lo, hi);
        return refineEigenvalue(counted, k, lo, hi);
    };
    std::vector<double> lambda;
    for (int k = 1; k <= count; ++k)
        lambda.push_back(k > belowBand && k <= belowBand + inBand && inBand <= rigid ? 0.0 : solve(k));
    if (inBand > rigid) {
        std::vector<std::pair<double, int>> nearZero;  // |λ|, k
        for (int k = belowBand + 1; k <= belowBand + inBand; ++k)
            nearZero.push_back({std::abs(k <= count ? lambda[std::size_t(k) - 1] : solve(k)), k});
        std::sort(nearZero.begin(), nearZero.end());
        for (int j = 0; j < rigid; ++j)
            if (nearZero[std::size_t(j)].second <= count)
                lambda[std::size_t(nearZero[std::size_t(j)].second) - 1] = 0;
    }
    return lambda;
}

}  // namespace

void checkModeCount(const ModalBeam& beam, int count)
{
    if (beam.modeCount() == 0)
        throw std::invalid_argument("a beam of " + std::to_string(beam.elementCount())
                                    + " elements whose supports hold every node in both directions has no natural "
                                      "frequencies");
    if (count < 1 || count > beam.modeCount())
        throw std::invalid_argument("a beam of " + std::to_string(beam.elementCount()) + " elements has 1 to "
                                    + std::to_string(beam.modeCount()) + " natural frequencies, not "
                                    + std::to_string(count));
}

std::vector<NaturalMode> naturalModes(const ModalBeam& beam, int count)
{
    checkModeCount(beam, count);
    const FloatingPointWatch faults;
    const std::vector<double> lambda = eigenvalues(beam, count);
    faults.check();
    std::vector<NaturalMode> modes;
    for (double x : lambda)
        modes.push_back(mode(x));
    return modes;
}

std::vector<NaturalMode> naturalModes(const TBeamModel& model, SolverVariant variant, double T, int count)
{
    ModalBeam beam(model, variant);
    beam.setAxialForce(T);
    return naturalModes(beam, count);
}

std::vector<double> undampedPoles(const ResponseCase& c, double fmin, double fmax)
{
    if (c.model.bE != 0 || c.model.bM != 0 || !(fmax > 0))
        return {};
    try {
        ModalBeam beam(c.model, c.variant);
        beam.setAxialForce(c.T);
        // A pole refined to just above fmax still counts as in the band.
        const int count = beam.countBelow(fmax * fmax * (1 + 4 * SquaredFrequencyTolerance));
        if (count < 1 || count > MaxPoles)
            return {};
        std::vector<double> poles;
        for (const NaturalMode& mode : naturalModes(beam, count))
            if (mode.f > 0 && std::isfinite(mode.f) && mode.f >= fmin * (1 - 2 * SquaredFrequencyTolerance))
                poles.push_back(mode.f);
        return poles;
    } catch (const std::invalid_argument&) {
        return {};  // no eigenproblem: no mass, or a stiffness that is not positive
    } catch (const FloatingPointError&) {
        return {};
    }
}

std::vector<double> naturalFrequenciesBelow(const TBeamModel& model, SolverVariant variant, double T, double top,
                                            int maxModes)
{
    std::vector<double> below;
    try {
        ModalBeam beam(model, variant);
        beam.setAxialForce(T);
        // The beam has two modes per node, less its held directions.
        maxModes = std::min(maxModes, beam.modeCount());
        for (int count = std::min(8, maxModes);; count = std::min(2 * count, maxModes)) {
            const std::vector<NaturalMode> modes = naturalModes(beam, count);
            below.clear();
            for (const NaturalMode& mode : modes)
                if (!mode.unstable() && mode.f > 0 && mode.f < top)
                    below.push_back(mode.f);
            if (modes.empty() || modes.back().f >= top || count >= maxModes || int(modes.size()) < count)
                return below;
        }
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace kvir
