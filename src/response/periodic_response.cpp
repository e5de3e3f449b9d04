/*
 * Solves a periodic load harmonic by harmonic and evaluates the superposed response in time.
 * solvePeriodic checks the load, runs one beam solve per harmonic, turns the amplitudes by the
 * load's phase and stores them under the harmonic's index, which the vectors of PeriodicResponse
 * share. Values at a time are then the real part of the sum of amplitudes times rotations.
 * periodicEnvelope samples that sum over one period for every node and refines the sampled peaks
 * on a curve of the phase alone.
 */
#include "response/periodic_response.h"

#include "model/errors.h"
#include "model/number_text.h"
#include "response/beam_solution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kvir {

namespace {

void checkHarmonics(double omega, const std::vector<LoadHarmonic>& harmonics)
{
    // Written as a negation so that a NaN is refused as well.
    if (!(omega > 0) || !std::isfinite(omega))
        throw std::invalid_argument("the base frequency omega must be a positive finite number of rad/s");
    if (harmonics.empty())
        throw std::invalid_argument("the periodic load has no harmonics");
    for (const LoadHarmonic& h : harmonics) {
        const std::string which = "harmonic k = " + std::to_string(h.k);
        if (h.k < 0)
            throw std::invalid_argument(which + ": k must not be negative");
        if (!std::isfinite(h.k * omega))
            throw std::invalid_argument(which + ": k·omega is beyond the largest number");
        if (!std::isfinite(h.amplitude) || !std::isfinite(h.phaseDeg))
            throw std::invalid_argument(which + ": amplitude and phase must be finite");
    }
}

// Every value over the period is at most Σ_h |a_h| at its node: where that
// sum overflows, a value might, and none is given out.
void checkSumsFinite(const PeriodicResponse& r)
{
    // Here NodeValues holds sums of moduli, not values at a time.
    for (std::size_t i = 0; i < r.x.size(); ++i) {
        NodeValues sum;
        for (const std::vector<NodeAmplitude>& a : r.amplitudes) {
            sum.W += CAbs(a[i].W);
            sum.V += CAbs(a[i].V);
            sum.N += CAbs(a[i].N);
            sum.M += CAbs(a[i].M);
        }
        // The sums are not negative, so adding two of them cannot cancel an infinity, and one test
        // covers both.
        if (!std::isfinite(sum.W + sum.V) || !std::isfinite(sum.N + sum.M))
            throw FloatingPointError(std::string("the sum of the harmonics at node ") + std::to_string(i) + ": "
                                     + OverflowMessage);
    }
}

// z·e^(i·φ) for φ [degrees].
TComplex turned(TComplex z, double phaseDeg)
{
    const double phi = phaseDeg * (std::numbers::pi / 180);
    const double c = std::cos(phi), s = std::sin(phi);
    return {z.Re * c - z.Imag * s, z.Re * s + z.Imag * c};
}

// e^(i·k·omega·t) of every harmonic at one time t.
std::vector<TComplex> rotations(const PeriodicResponse& r, double t)
{
    std::vector<TComplex> e;
    e.reserve(r.harmonics.size());
    for (const LoadHarmonic& h : r.harmonics) {
        const double theta = h.k * r.omega * t;
        e.push_back({std::cos(theta), std::sin(theta)});
    }
    return e;
}

// Re Σ_h a_h·e_h at one node.
NodeValues sumAtNode(const PeriodicResponse& r, std::size_t node, const std::vector<TComplex>& e)
{
    // Only the real part of the product is formed, as the imaginary part has no meaning for the
    // response.
    const auto re = [](TComplex z, TComplex rot) { return z.Re * rot.Re - z.Imag * rot.Imag; };
    NodeValues v;
    for (std::size_t h = 0; h < e.size(); ++h) {
        const NodeAmplitude& a = r.amplitudes[h][node];
        v.W += re(a.W, e[h]);
        v.V += re(a.V, e[h]);
        v.N += re(a.N, e[h]);
        v.M += re(a.M, e[h]);
    }
    return v;
}

}  // namespace

double quantityOf(const NodeValues& values, ResponseQuantity quantity)
{
    switch (quantity) {
    case ResponseQuantity::W:
        return values.W;
    case ResponseQuantity::V:
        return values.V;
    case ResponseQuantity::N:
        return values.N;
    case ResponseQuantity::M:
        break;
    }
    return values.M;
}

PeriodicResponse solvePeriodic(const ResponseCase& c, double omega, const std::vector<LoadHarmonic>& harmonics)
{
    checkHarmonics(omega, harmonics);
    PeriodicResponse response;
    response.omega = omega;
    response.harmonics = harmonics;
    for (const LoadHarmonic& h : harmonics) {
        // A fresh copy for each harmonic, with the load set scaled from c's own loads, so that the
        // factors of successive harmonics do not multiply up.
        ResponseCase harmonic = c;
        harmonic.model.LoadAmp = h.amplitude;
        harmonic.model.loads = scaledLoads(c.model.loads, h.amplitude);
        BeamSolution s;
        try {
            s = solveBeam(harmonic, h.k * omega);
        } catch (const FloatingPointError& e) {
            // The same exception type is thrown again, so callers handle it as they do a single
            // solve's, with the failing harmonic named in front.
            throw FloatingPointError("harmonic k = " + std::to_string(h.k) + " (f = " + roundTrip(h.k * omega)
                                     + " rad/s): " + e.what());
        }
        // The solve knows nothing of phaseDeg. Turning its results here is enough because the beam
        // is linear, and whoever reads the amplitudes must not apply the phase again.
        for (NodeAmplitude& a : s.amplitude)
            a = {turned(a.W, h.phaseDeg), turned(a.V, h.phaseDeg), turned(a.N, h.phaseDeg), turned(a.M, h.phaseDeg)};
        // The harmonics differ in load and frequency only, so the abscissae of the first solve
        // serve for all.
        if (response.x.empty())
            response.x = std::move(s.x);
        response.amplitudes.push_back(std::move(s.amplitude));
        response.unbounded.push_back(s.unbounded);
        response.roundingLimited.push_back(s.roundingLimited);
    }
    checkSumsFinite(response);
    return response;
}

double PeriodicResponse::period() const
{
    return 2 * std::numbers::pi / omega;
}

double PeriodicResponse::time(int j, int times) const
{
    return period() * j / times;
}

NodeValues PeriodicResponse::at(int node, double t) const
{
    // The node is not range-checked and must be 0..n. Each call forms the rotations anew, which is
    // why the envelope calls sumAtNode directly with one set per time.
    return sumAtNode(*this, std::size_t(node), rotations(*this, t));
}

namespace {

// One quantity at one node over the period as a function of the phase
// φ = omega·t [rad]: g(φ) = Re Σ_h a_h·e^(i·k_h·φ).
class PhaseCurve {
public:
    // Copies one quantity's amplitudes out of the response, so that the many evaluations of a
    // refinement need not pick them from the full node records.
    PhaseCurve(const PeriodicResponse& r, std::size_t node, ResponseQuantity q)
    {
        for (std::size_t h = 0; h < r.harmonics.size(); ++h) {
            m_k.push_back(r.harmonics[h].k);
            m_a.push_back(quantityOf(r.amplitudes[h][node], q));
        }
    }

    double operator()(double phi) const
    {
        double g = 0;
        for (std::size_t h = 0; h < m_k.size(); ++h) {
            const double theta = m_k[h] * phi;
            g += m_a[h].Re * std::cos(theta) - m_a[h].Imag * std::sin(theta);
        }
        return g;
    }

private:
    std::vector<int> m_k;
    std::vector<TComplex> m_a;
};

// The largest |g| on [a, b] around a sampled peak, by golden section: 60
// steps narrow the bracket to 3e-13 of its width, where |g| differs from
// its peak by rounding only.
double refinedPeak(const PhaseCurve& g, double a, double b)
{
    // With r = 0.618, r² = 1 - r, so one inner point of the old bracket is an inner point of the
    // new one. On [0, 1] the points are 0.382 and 0.618; after b = 0.618 the new d is 0.618·0.618
    // = 0.382, the old c. Each step therefore needs one new evaluation.
    const double r = (std::sqrt(5.0) - 1) / 2;
    double c = b - r * (b - a), d = a + r * (b - a);
    double gc = std::abs(g(c)), gd = std::abs(g(d));
    for (int step = 0; step < 60; ++step) {
        if (gc >= gd) {
            b = d;
            d = c;
            gd = gc;
            c = b - r * (b - a);
            gc = std::abs(g(c));
        } else {
            a = c;
            c = d;
            gc = gd;
            d = a + r * (b - a);
            gd = std::abs(g(d));
        }
    }
    return std::max(gc, gd);
}

}  // namespace

std::vector<NodeValues> periodicEnvelope(const PeriodicResponse& response, int times)
{
    if (times < 1)
        throw std::invalid_argument("the number of times must be at least 1");
    int highest = 0;
    for (const LoadHarmonic& h : response.harmonics)
        highest = std::max(highest, h.k);
    // Raises a coarse request but never lowers it: with highest = 5, times = 10 becomes 40, while
    // 100 stays 100.
    times = std::max(times, std::min(8 * highest, MaxEnvelopeSamples));
    const ResponseQuantity quantities[] = {ResponseQuantity::W, ResponseQuantity::V, ResponseQuantity::N,
                                           ResponseQuantity::M};
    double NodeValues::*const fields[] = {&NodeValues::W, &NodeValues::V, &NodeValues::N, &NodeValues::M};
    std::vector<NodeValues> peak(response.x.size());
    // One harmonic: its modulus, or the static value itself.
    if (response.harmonics.size() == 1) {
        for (std::size_t i = 0; i < peak.size(); ++i)
            for (int q = 0; q < 4; ++q) {
                const TComplex a = quantityOf(response.amplitudes[0][i], quantities[q]);
                // A static term does not rotate, so its imaginary part never shows: 3 + 4i gives 3
                // for k = 0 but 5 for k > 0. With hypot the squares cannot overflow on the way.
                peak[i].*fields[q] = highest == 0 ? std::abs(a.Re) : std::hypot(a.Re, a.Imag);
            }
        return peak;
    }

    // The curve sampled at `times` phases; a peak between two samples
    // exceeds the nearer one by at most the factor 1/cos(π·K/times) of the
    // highest order K. Every sample that is the largest of its neighbours
    // and within that factor of the largest sample is refined between its
    // neighbours.
    const double step = 2 * std::numbers::pi / times;
    // For highest = 5 and times = 40 this is cos(22.5°) = 0.924, so local peaks below 92.4 % of
    // the largest sample are passed over. With too few samples for the highest order the bound
    // does not hold, and 0 lets every local peak be refined.
    const double reach = highest < times / 2 ? std::cos(std::numbers::pi * highest / times) : 0;
    // Stored node by node, all times of a node together, although the loop below fills it time by
    // time; the peak search then reads one contiguous row.
    std::vector<std::array<double, 4>> samples(std::size_t(times) * peak.size());
    for (int j = 0; j < times; ++j) {
        // The rotations depend on the time only, so one set serves all nodes.
        const std::vector<TComplex> e = rotations(response, response.time(j, times));
        for (std::size_t i = 0; i < peak.size(); ++i) {
            const NodeValues v = sumAtNode(response, i, e);
            samples[i * std::size_t(times) + std::size_t(j)] = {std::abs(v.W), std::abs(v.V), std::abs(v.N),
                                                                std::abs(v.M)};
        }
    }
    for (std::size_t i = 0; i < peak.size(); ++i) {
        const std::array<double, 4>* row = &samples[i * std::size_t(times)];
        for (int q = 0; q < 4; ++q) {
            // The samples wrap around the period, so a peak at j = 0 has the last sample as its
            // left neighbour. Adding times keeps the index from going negative at j = -1.
            const auto at = [&](int j) { return row[std::size_t((j + times) % times)][std::size_t(q)]; };
            double largest = 0;
            for (int j = 0; j < times; ++j)
                largest = std::max(largest, at(j));
            const PhaseCurve g(response, i, quantities[q]);
            // Starting from the largest sample, a refinement can only raise the result, even if
            // its bracket holds more than one peak. A bracket may reach below 0 or past 2π, which
            // is harmless because the orders k are integers and the curve repeats.
            double best = largest;
            for (int j = 0; j < times; ++j)
                if (at(j) >= reach * largest && at(j) >= at(j - 1) && at(j) >= at(j + 1))
                    best = std::max(best, refinedPeak(g, (j - 1) * step, (j + 1) * step));
            peak[i].*fields[q] = best;
        }
    }
    return peak;
}

}  // namespace kvir
