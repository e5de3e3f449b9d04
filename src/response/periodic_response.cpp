#include "response/periodic_response.h"

#include "model/errors.h"
#include "model/number_text.h"
#include "response/beam_solution.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kvir {

namespace {

void checkHarmonics(double omega, const std::vector<LoadHarmonic>& harmonics)
{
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
        ResponseCase harmonic = c;
        harmonic.model.LoadAmp = h.amplitude;
        BeamSolution s;
        try {
            s = solveBeam(harmonic, h.k * omega);
        } catch (const FloatingPointError& e) {
            throw FloatingPointError("harmonic k = " + std::to_string(h.k) + " (f = " + roundTrip(h.k * omega)
                                     + " rad/s): " + e.what());
        }
        for (NodeAmplitude& a : s.amplitude)
            a = {turned(a.W, h.phaseDeg), turned(a.V, h.phaseDeg), turned(a.N, h.phaseDeg), turned(a.M, h.phaseDeg)};
        if (response.x.empty())
            response.x = std::move(s.x);
        response.amplitudes.push_back(std::move(s.amplitude));
        response.unbounded.push_back(s.unbounded);
        response.roundingLimited.push_back(s.roundingLimited);
    }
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
    return sumAtNode(*this, std::size_t(node), rotations(*this, t));
}

std::vector<NodeValues> periodicEnvelope(const PeriodicResponse& response, int times)
{
    if (times < 1)
        throw std::invalid_argument("the number of times must be at least 1");
    std::vector<NodeValues> peak(response.x.size());
    for (int j = 0; j < times; ++j) {
        const std::vector<TComplex> e = rotations(response, response.time(j, times));
        for (std::size_t i = 0; i < peak.size(); ++i) {
            const NodeValues v = sumAtNode(response, i, e);
            peak[i].W = std::max(peak[i].W, std::abs(v.W));
            peak[i].V = std::max(peak[i].V, std::abs(v.V));
            peak[i].N = std::max(peak[i].N, std::abs(v.N));
            peak[i].M = std::max(peak[i].M, std::abs(v.M));
        }
    }
    return peak;
}

}  // namespace kvir
