#include "response/load_density.h"

#include "model/printable_text.h"
#include "response/csv_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kvir {

namespace {

// ln(x/y) for x, y > 0: from the ratio where it is a normal double, which
// keeps its digits for x near y, otherwise as ln x − ln y.
double logRatio(double x, double y)
{
    const double r = x / y;
    return std::isnormal(r) ? std::log(r) : std::log(x) - std::log(y);
}

// Segment i of the table, from point i to point i + 1: log-log where both
// densities and the lower frequency are positive, otherwise linear. The
// log-log line is formed in logarithms, S = S0·exp(p·ln(f/f0)) with the
// slope p = ln(S1/S0)/ln(f1/f0), whose ratios S1/S0 and f1/f0
// themselves may lie beyond the doubles (1e-307 to 100, 1e-310 to 1000).
// The line is drawn from its higher end, S = S1·exp(p·ln(f/f1)) where it
// rises, so that the exponential never exceeds 1, and where that factor
// would underflow as exp(ln S1 + p·ln(f/f1)).
class Segment {
public:
    Segment(const LoadDensity& s, std::size_t i) : f0(s.f[i]), f1(s.f[i + 1]), S0(s.S[i]), S1(s.S[i + 1])
    {
        logLog = f0 > 0 && S0 > 0 && S1 > 0;
        if (logLog)
            p = logRatio(S1, S0) / logRatio(f1, f0);
    }

    double at(double f) const
    {
        if (logLog) {
            const double Sh = p > 0 ? S1 : S0;
            const double e = p * logRatio(f, p > 0 ? f1 : f0);
            // Where the factor would underflow the value may not: the sum
            // of the logarithms.
            return e > -700 ? Sh * std::exp(e) : std::exp(std::log(Sh) + e);
        }
        return S0 + (S1 - S0) * ((f - f0) / (f1 - f0));
    }

    // ∫ S df from a to b inside the segment. On the log-log line
    // ∫ S df = a·S(a)·ln r·(r^q − 1)/(q·ln r), r = b/a, q = p + 1, with
    // x = q·ln r: (e^x − 1)/x from expm1 for x <= 0, and for x > 0 the
    // same integral from the upper end, b·S(b)·ln r·(1 − e^−x)/x, so that
    // no factor grows beyond the result.
    double integral(double a, double b) const
    {
        if (!(b > a))
            return 0;
        const double Sa = at(a), Sb = at(b);
        if (!logLog)
            return (b - a) * (Sa / 2 + Sb / 2);
        const double lnr = logRatio(b, a);
        const double x = (p + 1) * lnr;
        if (x == 0)
            return a * Sa * lnr;
        if (x < 0)
            return a * Sa * lnr * (std::expm1(x) / x);
        return b * Sb * lnr * (-std::expm1(-x) / x);
    }

private:
    double f0, f1, S0, S1;
    bool logLog = false;
    double p = 0;
};

}  // namespace

double LoadDensity::at(double frequency) const
{
    if (f.empty() || !(frequency >= f.front()) || !(frequency <= f.back()))
        return 0;
    const std::size_t j = std::size_t(std::upper_bound(f.begin(), f.end(), frequency) - f.begin());
    if (j == f.size())
        return S.back();
    return Segment(*this, j - 1).at(frequency);
}

double LoadDensity::integral(double a, double b) const
{
    if (f.empty())
        return 0;
    a = std::max(a, f.front());
    b = std::min(b, f.back());
    double sum = 0;
    for (std::size_t i = std::size_t(std::upper_bound(f.begin(), f.end(), a) - f.begin());
         i > 0 && i < f.size() && f[i - 1] < b; ++i)
        sum += Segment(*this, i - 1).integral(std::max(a, f[i - 1]), std::min(b, f[i]));
    return sum;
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
        throw std::invalid_argument(printable(source) + ": the density needs at least two points");
    if (std::all_of(s.S.begin(), s.S.end(), [](double v) { return v == 0; }))
        throw std::invalid_argument(printable(source) + ": the density is 0 everywhere");
    return s;
}

}  // namespace kvir
