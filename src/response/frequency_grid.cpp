/*
 * Builds the list of circular frequencies for a sweep. The range is checked first, then each point
 * is computed from its index rather than from its predecessor, so rounding doesn't accumulate. The
 * ends are pinned, and a last pass refuses a grid whose points don't strictly rise.
 */
#include "response/frequency_grid.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kvir {

namespace {

// Shortest text that reads back to the same double.
std::string text(double value)
{
    // The shortest form of a double takes at most 24 characters, so the conversion can't run out
    // of room.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

}  // namespace

std::vector<double> frequencyGrid(double f0, double f1, int count, bool logarithmic)
{
    if (!std::isfinite(f0) || !std::isfinite(f1))
        throw std::invalid_argument("the frequency range must be finite");
    if (f0 < 0)
        throw std::invalid_argument("frequencies start at 0 rad/s, not at " + text(f0));
    // Written as a negated comparison, so equal ends are refused too.
    if (!(f0 < f1))
        throw std::invalid_argument("the frequency range must rise: " + text(f0) + " to " + text(f1) + " rad/s");
    if (count < 2)
        throw std::invalid_argument("a sweep needs at least 2 frequencies, not " + std::to_string(count));
    if (logarithmic && !(f0 > 0))
        throw std::invalid_argument("a logarithmic sweep must start above 0 rad/s");

    std::vector<double> f(static_cast<std::size_t>(count));
    // Exponents in decades, so that a grid over whole decades hits the
    // powers of ten exactly.
    const double last = count - 1;
    const double decade0 = logarithmic ? std::log10(f0) : 0;
    const double decades = logarithmic ? std::log10(f1) - decade0 : 0;
    // From 1 to 1000 with count 4, decades is 3 and t runs 0, 1/3, 2/3, 1, which gives 1, 10, 100,
    // 1000.
    for (int i = 0; i < count; ++i) {
        const double t = i / last;
        f[std::size_t(i)] = logarithmic ? std::pow(10.0, decade0 + decades * t) : f0 + (f1 - f0) * t;
    }
    // Rounding in pow or in the linear formula can miss the requested ends, so they are
    // overwritten; the check below must come after this.
    f.front() = f0;
    f.back() = f1;
    for (std::size_t i = 1; i < f.size(); ++i)
        if (!(f[i - 1] < f[i]))
            throw std::invalid_argument("the frequency range " + text(f0) + " to " + text(f1)
                                        + " rad/s is too narrow for " + std::to_string(count)
                                        + " distinct frequencies");
    return f;
}

}  // namespace kvir
