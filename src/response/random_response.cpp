#include "response/random_response.h"

#include "response/resonance_search.h"

#include "response/frequency_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kvir {

namespace {

// The 15-point Kronrod rule on [-1, 1] and the 7-point Gauss rule in it:
// abscissae ±x[i], Kronrod weights wk[i]; the Gauss points are x[1], x[3],
// x[5] and x[7] = 0 with weights wg.
constexpr std::array<double, 8> x{0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
                                  0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
                                  0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
                                  0.207784955007898467600689403773245, 0.0};
constexpr std::array<double, 8> wk{0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
                                   0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
                                   0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
                                   0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> wg{0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                                   0.381830050505118944950369775488975, 0.417959183673469387755102040816327};
constexpr int PointsPerInterval = 15;

// A table of more points than this starts the integration on its band's
// ends and the natural frequencies only.
constexpr std::size_t DenseTable = 64;

// Per node, the four quantities' m0 and m2: eight sums.
constexpr std::size_t Channels = 8;

struct Interval {
    double a = 0, b = 0;
    std::vector<double> kronrod;  // Channels per node
    std::vector<double> gauss;    // the m0 channels only, 4 per node
    double error = 0;
};

// The 15 abscissae of [a, b], the Kronrod weight of each (times the half
// length) and the Gauss weight (0 where the point is not a Gauss point).
struct Rule {
    std::array<double, PointsPerInterval> f, kw, gw;
};

Rule ruleOf(double a, double b)
{
    Rule r{};
    const double mid = (a + b) / 2, half = (b - a) / 2;
    int p = 0;
    for (int i = 0; i < 8; ++i) {
        const double g = i % 2 == 1 ? wg[std::size_t(i / 2)] : 0;
        for (int side : {-1, +1}) {
            if (i == 7 && side == +1)
                break;
            r.f[std::size_t(p)] = mid + side * half * x[std::size_t(i)];
            r.kw[std::size_t(p)] = half * wk[std::size_t(i)];
            r.gw[std::size_t(p)] = half * g;
            ++p;
        }
    }
    return r;
}

double magnitudeSquared(TComplex z)
{
    return z.Re * z.Re + z.Imag * z.Imag;
}

// Intervals solved in one sweep: their amplitudes at every node are held
// only while their sums are formed.
constexpr std::size_t IntervalsPerSweep = 64;

// Fills the sums of the given intervals from one sweep over all their points.
bool evaluateBatch(const ResponseCase& c, const LoadDensity& load, const std::vector<Interval*>& intervals,
                   const RandomOptions& options, std::vector<double>& solved)
{
    std::vector<double> f;
    std::vector<Rule> rules;
    for (Interval* in : intervals) {
        rules.push_back(ruleOf(in->a, in->b));
        f.insert(f.end(), rules.back().f.begin(), rules.back().f.end());
    }
    const SweepResult sweep = sweepFrequencies(c, f, {}, options.threads, options.progress);
    solved.insert(solved.end(), f.begin(), f.end());
    const std::size_t nodes = sweep.nodes.size();
    bool unbounded = false;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        Interval& in = *intervals[i];
        in.kronrod.assign(nodes * Channels, 0);
        in.gauss.assign(nodes * 4, 0);
        for (int p = 0; p < PointsPerInterval; ++p) {
            const std::size_t row = i * PointsPerInterval + std::size_t(p);
            unbounded = unbounded || sweep.unbounded[row] != 0;
            const double fp = rules[i].f[std::size_t(p)];
            const double S = load.at(fp);
            const double kw = rules[i].kw[std::size_t(p)] * S, gw = rules[i].gw[std::size_t(p)] * S;
            for (std::size_t node = 0; node < nodes; ++node) {
                const NodeAmplitude& a = sweep.at(row, node);
                const std::array<double, 4> h2{magnitudeSquared(a.W), magnitudeSquared(a.V), magnitudeSquared(a.N),
                                               magnitudeSquared(a.M)};
                for (std::size_t q = 0; q < 4; ++q) {
                    in.kronrod[node * Channels + q] += kw * h2[q];
                    in.kronrod[node * Channels + 4 + q] += kw * fp * fp * h2[q];
                    in.gauss[node * 4 + q] += gw * h2[q];
                }
            }
        }
    }
    return unbounded;
}

bool evaluate(const ResponseCase& c, const LoadDensity& load, const std::vector<Interval*>& intervals,
              const RandomOptions& options, std::vector<double>& solved)
{
    bool unbounded = false;
    for (std::size_t begin = 0; begin < intervals.size(); begin += IntervalsPerSweep) {
        const std::size_t end = std::min(intervals.size(), begin + IntervalsPerSweep);
        const std::vector<Interval*> batch(intervals.begin() + std::ptrdiff_t(begin),
                                           intervals.begin() + std::ptrdiff_t(end));
        unbounded = evaluateBatch(c, load, batch, options, solved) || unbounded;
    }
    return unbounded;
}

}  // namespace

RandomResponse randomResponse(const ResponseCase& c, const LoadDensity& load, const std::vector<double>& split,
                              const RandomOptions& options)
{
    // The band: where the density is not 0.
    std::size_t first = 0, last = load.f.size() - 1;
    while (first < last && load.S[first] == 0 && load.S[first + 1] == 0)
        ++first;
    while (last > first && load.S[last] == 0 && load.S[last - 1] == 0)
        --last;
    if (!(load.f[last] > load.f[first]))
        throw std::invalid_argument("the load's density has no band of nonzero width");
    // The intervals start at the table's points, or, for a dense table whose
    // kinks the refinement finds by itself, at the band's ends alone.
    std::vector<double> breaks(load.f.begin() + std::ptrdiff_t(first), load.f.begin() + std::ptrdiff_t(last) + 1);
    if (breaks.size() > DenseTable)
        breaks = {breaks.front(), breaks.back()};
    for (double f : split)
        if (f > breaks.front() && f < breaks.back())
            breaks.push_back(f);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    ResponseCase unit = c;
    unit.model.LoadAmp = 1;
    RandomResponse out;
    std::vector<Interval> store;
    store.reserve(options.maxIntervals + 4 * breaks.size());
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i)
        for (int part = 0; part < 4; ++part) {
            const double a = breaks[i] + (breaks[i + 1] - breaks[i]) * part / 4;
            const double b = part == 3 ? breaks[i + 1] : breaks[i] + (breaks[i + 1] - breaks[i]) * (part + 1) / 4;
            store.push_back({a, b, {}, {}, 0});
        }
    std::vector<Interval*> fresh;
    for (Interval& in : store)
        fresh.push_back(&in);
    out.unbounded = evaluate(unit, load, fresh, options, out.frequencies);
    const std::size_t nodes = store.front().kronrod.size() / Channels;

    for (;;) {
        // The largest mean square of each quantity along the beam.
        std::vector<double> total(nodes * Channels, 0);
        for (const Interval& in : store)
            for (std::size_t k = 0; k < total.size(); ++k)
                total[k] += in.kronrod[k];
        std::array<double, 4> scale{};
        for (std::size_t node = 0; node < nodes; ++node)
            for (std::size_t q = 0; q < 4; ++q)
                scale[q] = std::max(scale[q], total[node * Channels + q]);
        std::array<double, 4> error{};
        for (Interval& in : store) {
            in.error = 0;
            for (std::size_t q = 0; q < 4; ++q) {
                if (scale[q] == 0)
                    continue;
                double worst = 0;
                for (std::size_t node = 0; node < nodes; ++node)
                    worst = std::max(worst, std::abs(in.kronrod[node * Channels + q] - in.gauss[node * 4 + q]));
                error[q] += worst / scale[q];
                in.error = std::max(in.error, worst / scale[q]);
            }
        }
        out.relativeError = *std::max_element(error.begin(), error.end());
        if (out.relativeError <= options.tolerance || store.size() >= options.maxIntervals || out.unbounded)
            break;
        // Halve the intervals that hold the larger half of the error.
        std::vector<Interval*> order;
        double sum = 0;
        for (Interval& in : store) {
            order.push_back(&in);
            sum += in.error;
        }
        std::sort(order.begin(), order.end(), [](const Interval* l, const Interval* r) { return l->error > r->error; });
        fresh.clear();
        double halved = 0;
        for (Interval* in : order) {
            if (halved >= sum / 2 || store.size() + 1 > options.maxIntervals)
                break;
            halved += in->error;
            const double mid = (in->a + in->b) / 2;
            store.push_back({mid, in->b, {}, {}, 0});
            in->b = mid;
            fresh.push_back(in);
            fresh.push_back(&store.back());
        }
        if (fresh.empty())
            break;
        out.unbounded = evaluate(unit, load, fresh, options, out.frequencies) || out.unbounded;
    }

    std::vector<double> total(nodes * Channels, 0);
    for (const Interval& in : store)
        for (std::size_t k = 0; k < total.size(); ++k)
            total[k] += in.kronrod[k];
    out.rms.resize(nodes);
    out.crossings.resize(nodes);
    const auto rate = [](double m0, double m2) { return m0 > 0 ? std::sqrt(m2 / m0) / (2 * std::numbers::pi) : 0.0; };
    for (std::size_t node = 0; node < nodes; ++node) {
        const double* m = &total[node * Channels];
        out.rms[node] = {std::sqrt(m[0]), std::sqrt(m[1]), std::sqrt(m[2]), std::sqrt(m[3])};
        out.crossings[node] = {rate(m[0], m[4]), rate(m[1], m[5]), rate(m[2], m[6]), rate(m[3], m[7])};
    }
    // Below ZeroAtNodeLevel of its largest along the beam a quantity's RMS
    // is the rounding of a zero (resonance_search.h): given as 0.
    constexpr double NodeValues::*Members[] = {&NodeValues::W, &NodeValues::V, &NodeValues::N, &NodeValues::M};
    std::array<double, 4> largest{};
    for (const NodeValues& rms : out.rms)
        for (std::size_t q = 0; q < 4; ++q)
            largest[q] = std::max(largest[q], rms.*Members[q]);
    out.zeroAtNode.assign(nodes, {});
    for (std::size_t node = 0; node < nodes; ++node)
        for (std::size_t q = 0; q < 4; ++q)
            if (largest[q] > 0 && out.rms[node].*Members[q] < ZeroAtNodeLevel * largest[q]) {
                out.rms[node].*Members[q] = 0;
                out.crossings[node].*Members[q] = 0;
                out.zeroAtNode[node][q] = true;
            }
    const int n = c.model.kE;
    for (int i = 0; i <= n; ++i)
        out.x.push_back(NodeAbscissa(c.model.L, n, i));
    std::sort(out.frequencies.begin(), out.frequencies.end());
    return out;
}

std::string zeroAtNodesNote(const RandomResponse& r, std::optional<int> node)
{
    // The quantities zero at the same nodes are named together.
    static const char* const names[] = {"W", "V", "N", "M"};
    std::vector<std::pair<std::string, std::string>> groups;  // quantities, nodes
    for (std::size_t q = 0; q < 4; ++q) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < r.zeroAtNode.size(); ++i)
            if (r.zeroAtNode[i][q] && (!node || std::size_t(*node) == i))
                at.push_back(i);
        if (at.empty())
            continue;
        std::string nodes = at.size() == 1 ? "node " : "nodes ";
        for (std::size_t k = 0; k < at.size(); ++k)
            nodes += (k == 0 ? "" : ", ") + std::to_string(at[k]);
        auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.second == nodes; });
        if (same != groups.end())
            same->first += std::string(", ") + names[q];
        else
            groups.push_back({names[q], nodes});
    }
    std::string note;
    for (const auto& [quantities, nodes] : groups)
        note += (note.empty() ? "" : "; ") + quantities + " at " + nodes;
    return note.empty() ? note : "zero by symmetry or a node of the response, given as 0: " + note;
}

std::vector<double> responseSpectrum(const ResponseCase& c, const LoadDensity& load, int node,
                                     ResponseQuantity quantity, const std::vector<double>& frequencies, int threads)
{
    ResponseCase unit = c;
    unit.model.LoadAmp = 1;
    const SweepResult sweep = sweepFrequencies(unit, frequencies, {node}, threads);
    std::vector<double> density(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        density[i] = magnitudeSquared(quantityOf(sweep.at(i, 0), quantity)) * load.at(frequencies[i]);
    return density;
}

}  // namespace kvir
