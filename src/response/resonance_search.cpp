#include "response/resonance_search.h"

#include "model/errors.h"
#include "response/frequency_solver.h"
#include "response/rounding_limit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace kvir {

namespace {

// 1/φ, the fraction of a bracket that a golden-section step keeps.
const double InverseGoldenRatio = (std::sqrt(5.0) - 1) / 2;

void checkIncreasing(const std::vector<double>& frequencies)
{
    for (std::size_t i = 1; i < frequencies.size(); ++i)
        if (!(frequencies[i - 1] < frequencies[i]))
            throw std::invalid_argument("the frequencies of a resonance search must increase strictly");
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The quantity at the probe for one frequency f [rad/s]; its magnitude,
// +infinity where the response is unbounded.
class ProbeMagnitude {
public:
    ProbeMagnitude(const ResponseCase& c, const ResponseProbe& probe, FrequencySolver& solver)
        : m_case(c), m_probe(probe), m_solver(solver)
    {
    }

    double operator()(double f)
    {
        bool unbounded = false;
        const TComplex q = value(f, unbounded);
        return unbounded ? Infinity : CAbs(q);
    }

    TComplex value(double f, bool& unbounded)
    {
        NodeAmplitude amplitude;
        try {
            unbounded = m_solver.solve(m_case, f, std::span(&m_probe.node, 1), std::span(&amplitude, 1));
        } catch (const FloatingPointError& e) {
            throw SweepError(f, e.what());
        }
        ++m_solves;
        return quantityOf(amplitude, m_probe.quantity);
    }

    int solves() const { return m_solves; }

private:
    const ResponseCase& m_case;
    const ResponseProbe& m_probe;
    FrequencySolver& m_solver;
    int m_solves = 0;
};

Resonance unboundedAt(double f)
{
    return {f, Infinity, f == 0 ? ResonanceKind::RigidBody : ResonanceKind::Unbounded};
}

// Without damping the response is real, and it changes sign across a pole
// (and across a zero, which a bracket around a peak does not hold alone):
// true when it does so between a and b [rad/s].
bool poleBetween(ProbeMagnitude& magnitude, double a, double b)
{
    bool unbounded = false;
    const double left = magnitude.value(a, unbounded).Re;
    const double right = magnitude.value(b, unbounded).Re;
    return left != 0 && right != 0 && std::signbit(left) != std::signbit(right);
}

// Golden-section search for the maximum of |quantity| in [a, b], whose
// interior is known to rise above both ends. Two inner points x1 < x2 split
// the bracket in the golden ratio; the side beyond the smaller of the two
// is dropped, and the kept inner point serves as an inner point of the
// smaller bracket, so every step costs one solve. The search ends when the
// bracket is narrow enough, when no two inner points fit between its ends
// any more (a few ulps), after MaxRefinementSolves solves, or at a
// frequency where the response is unbounded. A peak of an undamped beam
// whose bracket holds a pole is unbounded; no width is narrow enough for
// it, since close to the pole rounding decides the magnitudes.
Resonance goldenSectionPeak(ProbeMagnitude& magnitude, double a, double b, bool signTellsPole)
{
    const bool pole = signTellsPole && poleBetween(magnitude, a, b);
    const double tolerance = pole ? 0.0 : ResonanceTolerance;
    double x1 = b - InverseGoldenRatio * (b - a);
    double x2 = a + InverseGoldenRatio * (b - a);
    double m1 = magnitude(x1);
    double m2 = magnitude(x2);
    while (std::isfinite(m1) && std::isfinite(m2) && b - a > tolerance * 0.5 * (a + b)
           && magnitude.solves() < MaxRefinementSolves) {
        if (m1 < m2) {
            a = x1;
            x1 = x2;
            m1 = m2;
            x2 = a + InverseGoldenRatio * (b - a);
            m2 = magnitude(x2);
        } else {
            b = x2;
            x2 = x1;
            m2 = m1;
            x1 = b - InverseGoldenRatio * (b - a);
            m1 = magnitude(x1);
        }
        if (!(a < x1 && x1 < x2 && x2 < b))
            break;
    }
    if (!std::isfinite(m1))
        return unboundedAt(x1);
    if (!std::isfinite(m2))
        return unboundedAt(x2);
    const Resonance peak = m1 < m2 ? Resonance{x2, m2} : Resonance{x1, m1};
    return pole ? unboundedAt(peak.f) : peak;
}

// The sampled peaks that are the beam's, not rounding's: a finite peak at
// a frequency where the response is limited by rounding, or one that rises
// above its neighbours by no more than rounding moves a flat response, is
// left out. Unbounded samples stay.
std::vector<std::size_t> resolvedPeaks(const ResponseCase& c, const std::vector<double>& frequencies,
                                       const std::vector<double>& magnitudes)
{
    const EndRounding rounding(c);
    std::vector<std::size_t> peaks;
    for (std::size_t i : sampledPeaks(magnitudes)) {
        if (magnitudes[i] != Infinity) {
            const double rise = magnitudes[i] - std::max(magnitudes[i - 1], magnitudes[i + 1]);
            if (rounding.limited(frequencies[i]) || !(rise > PeakRiseLimit * magnitudes[i]))
                continue;
        }
        peaks.push_back(i);
    }
    return peaks;
}

}  // namespace

const char* resonanceKindName(ResonanceKind kind)
{
    switch (kind) {
    case ResonanceKind::Peak:
        return "peak";
    case ResonanceKind::Unbounded:
        return "unbounded";
    case ResonanceKind::RigidBody:
        return "rigid-body";
    }
    return "peak";
}

std::vector<std::size_t> sampledPeaks(std::span<const double> magnitudes)
{
    std::vector<std::size_t> peaks;
    for (std::size_t i = 0; i < magnitudes.size(); ++i) {
        if (magnitudes[i] == Infinity) {
            if (i == 0 || magnitudes[i - 1] != Infinity)
                peaks.push_back(i);
        } else if (i > 0 && i + 1 < magnitudes.size() && magnitudes[i - 1] < magnitudes[i]
                   && magnitudes[i] >= magnitudes[i + 1]) {
            peaks.push_back(i);
        }
    }
    return peaks;
}

std::vector<Resonance> refineResonances(const ResponseCase& c, const ResponseProbe& probe,
                                        const std::vector<double>& frequencies, const std::vector<double>& magnitudes,
                                        int threads, const ProgressCallback& progress, const std::vector<double>& poles)
{
    checkIncreasing(frequencies);
    checkNode(c.model, probe.node);
    if (magnitudes.size() != frequencies.size())
        throw std::invalid_argument("a resonance search needs one magnitude per frequency");

    // Without damping a peak is a pole or a finite extremum of a response
    // away from the load. The natural frequencies tell which where they are
    // known, otherwise the sign of the response at the bracket's ends.
    const bool undamped = c.model.bE == 0 && c.model.bM == 0;
    const bool knownPoles = undamped && !poles.empty();
    const std::vector<std::size_t> peaks = resolvedPeaks(c, frequencies, magnitudes);
    std::vector<Resonance> resonances(peaks.size());
    std::vector<FrequencySolver> solvers(std::size_t(workerCount(peaks.size(), threads)));
    auto refine = [&](int worker, std::size_t k) {
        ProbeMagnitude magnitude(c, probe, solvers[std::size_t(worker)]);
        const std::size_t i = peaks[k];
        const double a = frequencies[i == 0 ? 0 : i - 1];
        const double b = frequencies[std::min(i + 1, frequencies.size() - 1)];
        if (knownPoles) {
            const auto pole = std::lower_bound(poles.begin(), poles.end(), a);
            if (pole != poles.end() && *pole <= b) {
                resonances[k] = unboundedAt(*pole);
                return;
            }
        }
        resonances[k] = magnitudes[i] == Infinity ? unboundedAt(frequencies[i])
                                                  : goldenSectionPeak(magnitude, a, b, undamped && !knownPoles);
    };
    forEachIndexInParallel(peaks.size(), threads, refine, progress);
    return resonances;
}

std::vector<Resonance> findResonances(const ResponseCase& c, const ResponseProbe& probe,
                                      const std::vector<double>& frequencies, int threads,
                                      const ProgressCallback& progress, const std::vector<double>& poles)
{
    checkIncreasing(frequencies);
    const SweepResult sweep = sweepFrequencies(c, frequencies, {probe.node}, threads, progress);
    return refineResonances(c, probe, frequencies, sweep.magnitudes(0, probe.quantity), threads, {}, poles);
}

bool vanishesAtNode(const ResponseCase& c, const ResponseProbe& probe, const std::vector<double>& frequencies)
{
    checkIncreasing(frequencies);
    checkNode(c.model, probe.node);
    if (frequencies.empty())
        return false;
    const std::size_t count = std::min(frequencies.size(), ZeroCheckFrequencies);
    std::vector<double> spread;
    for (std::size_t k = 0; k < count; ++k)
        spread.push_back(frequencies[count == 1 ? 0 : k * (frequencies.size() - 1) / (count - 1)]);
    // The probe's node first, then nodes spread along the beam: their
    // largest magnitude is at most the beam's, so that a quantity is called
    // zero only where it is.
    std::vector<int> nodes{probe.node};
    const int n = c.model.kE;
    const int alongBeam = std::min(n + 1, ZeroCheckNodes);
    for (int k = 0; k < alongBeam; ++k)
        nodes.push_back(alongBeam == 1 ? 0 : int(std::int64_t(k) * n / (alongBeam - 1)));
    const SweepResult sweep = sweepFrequencies(c, spread, nodes, 1);
    bool told = false;
    for (std::size_t i = 0; i < spread.size(); ++i) {
        if (sweep.unbounded[i])
            continue;
        double largest = 0;
        for (std::size_t column = 0; column < nodes.size(); ++column)
            largest = std::max(largest, CAbs(quantityOf(sweep.at(i, column), probe.quantity)));
        if (!(largest > 0))
            continue;
        if (!(CAbs(quantityOf(sweep.at(i, 0), probe.quantity)) < ZeroAtNodeLevel * largest))
            return false;
        told = true;
    }
    return told;
}

std::string zeroAtNodeNote(const ResponseProbe& probe)
{
    static const char* const names[] = {"W", "V", "N", "M"};
    return std::string(names[int(probe.quantity)]) + " is zero at node " + std::to_string(probe.node)
           + " at every frequency (by symmetry or a node of the response): it has no peaks";
}

}  // namespace kvir
