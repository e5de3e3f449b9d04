// Fuzz target for the tables a user writes for a load that is not one
// harmonic (response/load_harmonics.h, load_signal.h, load_density.h).
//
// The first byte picks the table, the rest is its text. Whatever the text,
// the reader returns a table that keeps its promises or throws
// std::invalid_argument: harmonics with k >= 0 and finite numbers; a
// signal of at least two samples rising by a constant step, whose
// harmonics (for the period of its own samples) have finite amplitudes and
// a share of the mean square between 0 and 1; a density with rising,
// finite, non-negative points that reads 0 outside them.
#include "response/load_harmonics.h"
#include "response/load_signal.h"
#include "response/load_density.h"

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

void harmonics(const std::string& text)
{
    for (const kvir::LoadHarmonic& h : kvir::readLoadHarmonics(text, "fuzz"))
        check(h.k >= 0 && h.k <= kvir::MaxHarmonicOrder && std::isfinite(h.amplitude) && std::isfinite(h.phaseDeg));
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
    const double mid = (s.f.front() + s.f.back()) / 2;
    check(s.at(mid) >= 0);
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
