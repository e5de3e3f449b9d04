// Fuzz target for the tables a user writes for a load that is not one
// harmonic (response/load_harmonics.h, load_signal.h, load_density.h).
//
// The first byte picks the table, the rest is its text. Whatever the text,
// the reader returns a table that keeps its promises or throws
// std::invalid_argument: harmonics with k >= 0 and finite numbers, whose
// periodic response on a beam of two elements, and its envelope, are
// finite or refused with FloatingPointError; a signal of at least two
// samples rising by a constant step, whose harmonics (for the period of
// its own samples) have finite amplitudes and a share of the mean square
// between 0 and 1; a density with rising, finite, non-negative points
// that reads 0 outside them and finite and non-negative inside, with a
// finite integral, whose random response on that beam is finite or
// refused with a floating-point error.
#include "model/errors.h"
#include "response/frequency_sweep.h"
#include "response/load_density.h"
#include "response/load_harmonics.h"
#include "response/load_signal.h"
#include "response/periodic_response.h"
#include "response/random_response.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

void check(bool promise)
{
    if (!promise)
        std::abort();
}

// The default beam cut into two elements: a response costs little.
kvir::ResponseCase smallBeam()
{
    kvir::ResponseCase c;
    c.model.kE = 2;
    c.model.u1 = 0;
    c.model.u2 = 2;
    c.model.u3 = 1;
    return c;
}

bool finite(const kvir::NodeValues& v)
{
    return std::isfinite(v.W) && std::isfinite(v.V) && std::isfinite(v.N) && std::isfinite(v.M);
}

void harmonics(const std::string& text)
{
    const std::vector<kvir::LoadHarmonic> table = kvir::readLoadHarmonics(text, "fuzz");
    for (const kvir::LoadHarmonic& h : table)
        check(h.k >= 0 && h.k <= kvir::MaxHarmonicOrder && std::isfinite(h.amplitude) && std::isfinite(h.phaseDeg));
    if (table.size() > 64)
        return;
    try {
        const kvir::PeriodicResponse r = kvir::solvePeriodic(smallBeam(), 40, table);
        for (const kvir::NodeValues& v : kvir::periodicEnvelope(r, 16))
            check(finite(v) && v.W >= 0 && v.M >= 0);
        check(finite(r.at(1, 0.01)));
    } catch (const kvir::FloatingPointError&) {
    }
}

void signal(const std::string& text)
{
    const kvir::LoadSignal s = kvir::readLoadSignal(text, "fuzz");
    check(s.t.size() >= 2 && s.t.size() == s.Q.size());
    const double step = (s.t.back() - s.t.front()) / double(s.t.size() - 1);
    const double omega = 2 * std::numbers::pi / (step * double(s.t.size()));
    if (!std::isfinite(omega) || !(omega > 0))
        return;
    const kvir::SignalHarmonics h = kvir::signalHarmonics(s, omega, 50, "fuzz");
    check(!h.harmonics.empty() && h.powerShare >= 0 && h.powerShare <= 1);
    for (const kvir::LoadHarmonic& one : h.harmonics)
        check(std::isfinite(one.amplitude) && std::isfinite(one.phaseDeg));
}

void spectrum(const std::string& text)
{
    const kvir::LoadDensity s = kvir::readLoadDensity(text, "fuzz");
    check(s.f.size() >= 2 && s.f.size() == s.S.size());
    for (std::size_t i = 0; i < s.f.size(); ++i)
        check(s.f[i] >= 0 && std::isfinite(s.f[i]) && s.S[i] >= 0 && std::isfinite(s.S[i])
              && (i == 0 || s.f[i] > s.f[i - 1]));
    check(s.at(s.f.front() / 2 - 1) == 0 && s.at(s.f.back() * 2 + 1) == 0);
    // Inside: finite and not negative at every point and between them,
    // whatever the ratios of two points.
    for (std::size_t i = 0; i + 1 < s.f.size(); ++i)
        for (const double f : {s.f[i], s.f[i] + (s.f[i + 1] - s.f[i]) / 3, s.f[i + 1]}) {
            const double S = s.at(f);
            check(std::isfinite(S) && S >= 0);
        }
    const double all = s.integral(s.f.front(), s.f.back());
    check(all >= 0);  // not NaN; infinite only where the mean square is
    if (s.f.size() > 200 || !(s.f.back() < 1e6))
        return;
    try {
        kvir::RandomOptions options;
        options.maxIntervals = 200;
        options.threads = 1;
        const kvir::RandomResponse r = kvir::randomResponse(smallBeam(), s, {}, options);
        check(std::isfinite(r.relativeError) && r.relativeError >= 0);
        for (std::size_t i = 0; i < r.rms.size(); ++i)
            check(finite(r.rms[i]) && finite(r.crossings[i]) && std::isfinite(3 * r.rms[i].N));
    } catch (const kvir::FloatingPointError&) {
    } catch (const kvir::SweepError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 3) {
        case 0:
            harmonics(text);
            break;
        case 1:
            signal(text);
            break;
        default:
            spectrum(text);
        }
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
