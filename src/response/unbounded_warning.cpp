/*
 * Words the warnings for frequencies at which the response is unbounded. Both functions end in the
 * same Reason, and the sweep's falls back on the single one when just one frequency is flagged.
 */
#include "response/unbounded_warning.h"

#include "model/number_text.h"

#include <algorithm>

namespace kvir {

namespace {

const char* const Reason =
    ": undamped resonance, buckling or rigid-body motion; the values shown are limited by rounding and the"
    " division floor";

}  // namespace

std::string unboundedWarning(double f)
{
    return "the response is unbounded at f = " + roundTrip(f) + " rad/s" + Reason;
}

std::string unboundedSweepWarning(const std::vector<double>& frequencies, const std::vector<std::uint8_t>& unbounded)
{
    const auto first = std::find_if(unbounded.begin(), unbounded.end(), [](std::uint8_t u) { return u != 0; });
    if (first == unbounded.end())
        return {};
    // The flag's index picks the frequency, so both vectors must run in parallel. Flags 0, 1, 0, 1
    // name the second frequency and report "1 more of the 4 frequencies".
    const double f = frequencies[std::size_t(first - unbounded.begin())];
    const auto count = std::size_t(std::count_if(first, unbounded.end(), [](std::uint8_t u) { return u != 0; }));
    if (count == 1)
        return unboundedWarning(f);
    return "the response is unbounded at f = " + roundTrip(f) + " rad/s and at " + std::to_string(count - 1)
           + " more of the " + std::to_string(frequencies.size()) + " frequencies" + Reason;
}

}  // namespace kvir
