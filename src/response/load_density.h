// A random load at u3 given by its one-sided power density (PSD): a
// table of points (f, S), S in N²/(rad/s) over the circular frequency f
// [rad/s] (CSV "f,S"), or in N²/Hz over Hz as vibration test standards
// write it (CSV "f_hz,S", converted: f = 2π·f_hz, S = S_hz/(2π), so that
// the mean square ∫S df stays the same). Between two points the density
// is interpolated on log-log axes (linearly where a value or the lower
// frequency is 0), formed in logarithms so that no ratio of two points
// overflows; outside the table it is 0.
#pragma once

#include <string>
#include <vector>

namespace kvir {

// Most points a table may have.
inline constexpr std::size_t MaxDensityPoints = 100000;

struct LoadDensity {
    std::vector<double> f;  // circular frequency [rad/s], strictly rising, >= 0
    std::vector<double> S;  // one-sided density [N²/(rad/s) or (N·m)²/(rad/s)], >= 0

    // The density at f [rad/s]; 0 outside the table.
    double at(double frequency) const;

    // The exact integral of the density from a to b [rad/s] (a <= b), the
    // mean square of the load in that band [N² or (N·m)²].
    double integral(double a, double b) const;
};

// Reads the text; blank lines and lines starting with '#' are skipped.
// Throws std::invalid_argument naming `source`, the line and what is
// wrong: a header other than "f,S" or "f_hz,S", fewer than two points,
// frequencies that do not rise, negative or non-finite values, a density
// that is 0 everywhere.
LoadDensity readLoadDensity(const std::string& text, const std::string& source);

}  // namespace kvir
