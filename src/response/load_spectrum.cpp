/*
 * Parses a load density table from text and evaluates it between its points. readLoadSpectrum goes
 * line by line, converts Hz input to rad/s and checks each point before storing it, so a returned
 * table has two vectors of equal length with strictly rising frequencies. LoadSpectrum::at relies
 * on that order for its binary search and for the gap between neighbouring frequencies that it
 * divides by.
 */
#include "response/load_spectrum.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace kvir {

namespace {

std::string trimmed(const std::string& text)
{
    // The '\r' is stripped for texts with CRLF line ends, of which getline removes only the '\n'.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

double LoadSpectrum::at(double frequency) const
{
    // The negated comparisons also return 0 for a NaN. Past this test upper_bound cannot return
    // begin(), so j - 1 below is a valid index.
    if (f.empty() || !(frequency >= f.front()) || !(frequency <= f.back()))
        return 0;
    const std::size_t j = std::size_t(std::upper_bound(f.begin(), f.end(), frequency) - f.begin());
    // Reached only at frequency == f.back(), where no point lies above.
    if (j == f.size())
        return S.back();
    const std::size_t i = j - 1;
    const double f0 = f[i], f1 = f[j], S0 = S[i], S1 = S[j];
    // A straight line in log-log scale, which needs positive ends: between (1, 8) and (4, 2) the
    // value at 2 is 8·exp(ln(1/4)·ln 2/ln 4) = 4, where the linear form below would give 6.
    if (f0 > 0 && S0 > 0 && S1 > 0)
        return S0 * std::exp(std::log(S1 / S0) * std::log(frequency / f0) / std::log(f1 / f0));
    return S0 + (S1 - S0) * (frequency - f0) / (f1 - f0);
}

LoadSpectrum readLoadSpectrum(const std::string& text, const std::string& source)
{
    const NumberText numbers(".");
    LoadSpectrum s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int header = 0;  // 1 rad/s, 2 Hz
    while (std::getline(lines, line)) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = source + ", line " + std::to_string(number) + ": ";
        if (header == 0) {
            if (line == "f,S")
                header = 1;
            else if (line == "f_hz,S")
                header = 2;
            else
                throw std::invalid_argument(where + "the header must be f,S (rad/s, N^2/(rad/s)) or f_hz,S (Hz, N^2/Hz)");
            continue;
        }
        const auto comma = line.find(',');
        if (comma == std::string::npos || line.find(',', comma + 1) != std::string::npos)
            throw std::invalid_argument(where + "expected two numbers");
        if (s.f.size() == MaxSpectrumPoints)
            throw std::invalid_argument(where + "more than " + std::to_string(MaxSpectrumPoints) + " points");
        double f = 0, S = 0;
        try {
            f = numbers.toDouble(line.substr(0, comma));
            S = numbers.toDouble(line.substr(comma + 1));
        } catch (const ConversionError& e) {
            throw std::invalid_argument(where + "'" + e.text() + "' is not a number");
        }
        // Dividing S by the factor that multiplies f keeps the area under the density, the mean
        // square, unchanged.
        if (header == 2) {
            f *= 2 * std::numbers::pi;
            S /= 2 * std::numbers::pi;
        }
        // Tested after the conversion, so that a frequency overflowing in it is caught too.
        if (!(f >= 0) || !std::isfinite(f) || !(S >= 0) || !std::isfinite(S))
            throw std::invalid_argument(where + "frequency and density must be finite and not negative");
        if (!s.f.empty() && !(f > s.f.back()))
            throw std::invalid_argument(where + "the frequencies must rise");
        s.f.push_back(f);
        s.S.push_back(S);
    }
    if (header == 0)
        throw std::invalid_argument(source + ": no header f,S or f_hz,S");
    if (s.f.size() < 2)
        throw std::invalid_argument(source + ": the density needs at least two points");
    if (std::all_of(s.S.begin(), s.S.end(), [](double v) { return v == 0; }))
        throw std::invalid_argument(source + ": the density is 0 everywhere");
    return s;
}

}  // namespace kvir
