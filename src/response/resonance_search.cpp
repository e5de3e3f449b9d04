#include "response/resonance_search.h"

#include "model/errors.h"
#include "response/frequency_solver.h"

#include <cmath>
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
Resonance goldenSectionPeak(ProbeMagnitude& magnitude, double a, double b, bool undamped)
{
    const bool pole = undamped && poleBetween(magnitude, a, b);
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
                                        const std::vector<double>& frequencies,
                                        const std::vector<double>& magnitudes, int threads,
                                        const ProgressCallback& progress)
{
    checkIncreasing(frequencies);
    checkNode(c.model, probe.node);
    if (magnitudes.size() != frequencies.size())
        throw std::invalid_argument("a resonance search needs one magnitude per frequency");

    // Without damping a peak is a pole or a finite extremum of a response
    // away from the load; the sign of the response at its ends tells which.
    const bool undamped = c.model.bE == 0 && c.model.bM == 0;
    const std::vector<std::size_t> peaks = sampledPeaks(magnitudes);
    std::vector<Resonance> resonances(peaks.size());
    std::vector<FrequencySolver> solvers(std::size_t(workerCount(peaks.size(), threads)));
    auto refine = [&](int worker, std::size_t k) {
        ProbeMagnitude magnitude(c, probe, solvers[std::size_t(worker)]);
        const std::size_t i = peaks[k];
        resonances[k] = magnitudes[i] == Infinity
                            ? unboundedAt(frequencies[i])
                            : goldenSectionPeak(magnitude, frequencies[i - 1], frequencies[i + 1], undamped);
    };
    forEachIndexInParallel(peaks.size(), threads, refine, progress);
    return resonances;
}

std::vector<Resonance> findResonances(const ResponseCase& c, const ResponseProbe& probe,
                                      const std::vector<double>& frequencies, int threads,
                                      const ProgressCallback& progress)
{
    checkIncreasing(frequencies);
    const SweepResult sweep = sweepFrequencies(c, frequencies, {probe.node}, threads, progress);
    return refineResonances(c, probe, frequencies, sweep.magnitudes(0, probe.quantity), threads);
}

}  // namespace kvir
