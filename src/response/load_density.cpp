#include "response/load_density.h"

#include "response/csv_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kvir {

double LoadDensity::at(double frequency) const
{
    if (f.empty() || !(frequency >= f.front()) || !(frequency <= f.back()))
        return 0;
    const std::size_t j = std::size_t(std::upper_bound(f.begin(), f.end(), frequency) - f.begin());
    if (j == f.size())
        return S.back();
    const std::size_t i = j - 1;
    const double f0 = f[i], f1 = f[j], S0 = S[i], S1 = S[j];
    if (f0 > 0 && S0 > 0 && S1 > 0)
        return S0 * std::exp(std::log(S1 / S0) * std::log(frequency / f0) / std::log(f1 / f0));
    return S0 + (S1 - S0) * (frequency - f0) / (f1 - f0);
}

LoadDensity readLoadDensity(const std::string& text, const std::string& source)
{
    const CsvTable table = readCsvTable(text, source, {"f,S", "f_hz,S"}, MaxDensityPoints);
    const bool hertz = table.header == 1;
    LoadDensity s;
    for (const CsvRow& row : table.rows) {
        double f = csvNumber(row, 0, source), S = csvNumber(row, 1, source);
        // N²/Hz over Hz to N²/(rad/s) over rad/s: the same mean square.
        if (hertz) {
            f *= 2 * std::numbers::pi;
            S /= 2 * std::numbers::pi;
        }
        if (!(f >= 0) || !std::isfinite(f) || !(S >= 0) || !std::isfinite(S))
            throw std::invalid_argument(csvWhere(row, source)
                                        + "frequency and density must be finite and not negative");
        if (!s.f.empty() && !(f > s.f.back()))
            throw std::invalid_argument(csvWhere(row, source) + "the frequencies must rise");
        s.f.push_back(f);
        s.S.push_back(S);
    }
    if (s.f.size() < 2)
        throw std::invalid_argument(source + ": the density needs at least two points");
    if (std::all_of(s.S.begin(), s.S.end(), [](double v) { return v == 0; }))
        throw std::invalid_argument(source + ": the density is 0 everywhere");
    return s;
}

}  // namespace kvir
