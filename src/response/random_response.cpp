#include "response/random_response.h"

#include "model/errors.h"
#include "response/frequency_solver.h"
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
// ends and the natural frequencies only: the refinement finds its kinks
// and lines by the density's own error (Interval::densityError).
constexpr std::size_t DenseTable = 64;

// Per node, the four quantities' m0 and m2: eight sums.
constexpr std::size_t Channels = 8;

// The runs the memory plan tries, the largest first: intervals at most
// and intervals solved in one sweep.
struct IntervalBudget {
    std::size_t intervals;
    std::size_t perSweep;
};
constexpr IntervalBudget Budgets[] = {{2000, 64}, {1000, 32}, {500, 8}, {256, 1}};

struct Interval {
    double a = 0, b = 0;
    std::vector<double> kronrod;         // Channels per node
    std::array<double, 4> difference{};  // largest |Kronrod − Gauss| of m0 along the beam, per quantity
    std::array<double, 4> peak{};        // largest |H_q|² at its points along the beam
    // |Kronrod rule of S − ∫S| on [a, b]: what its points miss of the
    // density itself (a line between them), which the difference of the
    // two rules, both blind to it, cannot show.
    double densityError = 0;
    double error = 0;  // its share of the relative error, the worst quantity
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

// Fills the sums of the given intervals from one sweep over all their
// points. The Gauss sums serve only the difference of the two rules.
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
    std::vector<double> gauss;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        Interval& in = *intervals[i];
        in.kronrod.assign(nodes * Channels, 0);
        in.peak = {};
        gauss.assign(nodes * 4, 0);
        double densityRule = 0;
        for (int p = 0; p < PointsPerInterval; ++p) {
            const std::size_t row = i * PointsPerInterval + std::size_t(p);
            unbounded = unbounded || sweep.unbounded[row] != 0;
            const double fp = rules[i].f[std::size_t(p)];
            const double S = load.at(fp);
            densityRule += rules[i].kw[std::size_t(p)] * S;
            const double kw = rules[i].kw[std::size_t(p)] * S, gw = rules[i].gw[std::size_t(p)] * S;
            for (std::size_t node = 0; node < nodes; ++node) {
                const NodeAmplitude& a = sweep.at(row, node);
                const std::array<double, 4> h2{magnitudeSquared(a.W), magnitudeSquared(a.V), magnitudeSquared(a.N),
                                               magnitudeSquared(a.M)};
                for (std::size_t q = 0; q < 4; ++q) {
                    in.kronrod[node * Channels + q] += kw * h2[q];
                    in.kronrod[node * Channels + 4 + q] += kw * fp * fp * h2[q];
                    gauss[node * 4 + q] += gw * h2[q];
                    in.peak[q] = std::max(in.peak[q], h2[q]);
                }
            }
        }
        in.difference = {};
        for (std::size_t node = 0; node < nodes; ++node)
            for (std::size_t q = 0; q < 4; ++q)
                in.difference[q] =
                    std::max(in.difference[q], std::abs(in.kronrod[node * Channels + q] - gauss[node * 4 + q]));
        in.densityError = std::abs(densityRule - load.integral(in.a, in.b));
    }
    return unbounded;
}

bool evaluate(const ResponseCase& c, const LoadDensity& load, const std::vector<Interval*>& intervals,
              const RandomOptions& options, std::vector<double>& solved)
{
    bool unbounded = false;
    const std::size_t perSweep = std::max<std::size_t>(options.intervalsPerSweep, 1);
    for (std::size_t begin = 0; begin < intervals.size(); begin += perSweep) {
        const std::size_t end = std::min(intervals.size(), begin + perSweep);
        const std::vector<Interval*> batch(intervals.begin() + std::ptrdiff_t(begin),
                                           intervals.begin() + std::ptrdiff_t(end));
        unbounded = evaluateBatch(c, load, batch, options, solved) || unbounded;
    }
    return unbounded;
}

// The density divided by its largest value: the mean squares are summed
// for a density of at most 1 and scaled at the end, so that no sum
// overflows where the RMS does not (S = 1e308 over a wide band).
LoadDensity scaledToOne(const LoadDensity& load, double largest)
{
    LoadDensity unit = load;
    for (double& S : unit.S)
        S /= largest;
    return unit;
}

// Every number the response gives out, and 3σ, is finite; else the sums
// overflowed (a response beyond 1e154 per unit load).
void checkFinite(const RandomResponse& r)
{
    const auto finite = [](const NodeValues& v) {
        return std::isfinite(3 * v.W) && std::isfinite(3 * v.V) && std::isfinite(3 * v.N) && std::isfinite(3 * v.M);
    };
    if (!std::isfinite(r.relativeError) || !std::all_of(r.rms.begin(), r.rms.end(), finite)
        || !std::all_of(r.crossings.begin(), r.crossings.end(), finite))
        throw FloatingPointError(OverflowMessage);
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

    const double largest = *std::max_element(load.S.begin(), load.S.end());
    const LoadDensity density = scaledToOne(load, largest);
    ResponseCase unit = c;
    unit.model.LoadAmp = 1;
    RandomResponse out;
    std::vector<Interval> store;
    store.reserve(options.maxIntervals + 4 * breaks.size());
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i)
        for (int part = 0; part < 4; ++part) {
            const double a = breaks[i] + (breaks[i + 1] - breaks[i]) * part / 4;
            const double b = part == 3 ? breaks[i + 1] : breaks[i] + (breaks[i + 1] - breaks[i]) * (part + 1) / 4;
            store.push_back({a, b});
        }
    std::vector<Interval*> fresh;
    for (Interval& in : store)
        fresh.push_back(&in);
    out.unbounded = evaluate(unit, density, fresh, options, out.frequencies);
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
                const double share = (in.difference[q] + in.densityError * in.peak[q]) / scale[q];
                error[q] += share;
                in.error = std::max(in.error, share);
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
            store.push_back({mid, in->b});
            in->b = mid;
            fresh.push_back(in);
            fresh.push_back(&store.back());
        }
        if (fresh.empty())
            break;
        out.unbounded = evaluate(unit, density, fresh, options, out.frequencies) || out.unbounded;
    }

    std::vector<double> total(nodes * Channels, 0);
    for (const Interval& in : store)
        for (std::size_t k = 0; k < total.size(); ++k)
            total[k] += in.kronrod[k];
    out.rms.resize(nodes);
    out.crossings.resize(nodes);
    const auto rate = [](double m0, double m2) { return m0 > 0 ? std::sqrt(m2 / m0) / (2 * std::numbers::pi) : 0.0; };
    // m0 of the load S is m0 of the scaled load times the largest S.
    const double root = std::sqrt(largest);
    for (std::size_t node = 0; node < nodes; ++node) {
        const double* m = &total[node * Channels];
        out.rms[node] = {std::sqrt(m[0]) * root, std::sqrt(m[1]) * root, std::sqrt(m[2]) * root,
                         std::sqrt(m[3]) * root};
        out.crossings[node] = {rate(m[0], m[4]), rate(m[1], m[5]), rate(m[2], m[6]), rate(m[3], m[7])};
    }
    // Below ZeroAtNodeLevel of its largest along the beam a quantity's RMS
    // is the rounding of a zero (resonance_search.h): given as 0.
    constexpr double NodeValues::*Members[] = {&NodeValues::W, &NodeValues::V, &NodeValues::N, &NodeValues::M};
    std::array<double, 4> largestRms{};
    for (const NodeValues& rms : out.rms)
        for (std::size_t q = 0; q < 4; ++q)
            largestRms[q] = std::max(largestRms[q], rms.*Members[q]);
    out.zeroAtNode.assign(nodes, {});
    for (std::size_t node = 0; node < nodes; ++node)
        for (std::size_t q = 0; q < 4; ++q)
            if (largestRms[q] > 0 && out.rms[node].*Members[q] < ZeroAtNodeLevel * largestRms[q]) {
                out.rms[node].*Members[q] = 0;
                out.crossings[node].*Members[q] = 0;
                out.zeroAtNode[node][q] = true;
            }
    const int n = c.model.kE;
    for (int i = 0; i <= n; ++i)
        out.x.push_back(NodeAbscissa(c.model.L, n, i));
    std::sort(out.frequencies.begin(), out.frequencies.end());
    checkFinite(out);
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

RandomOptions plannedRandomOptions(const ResponseCase& c, const SystemResources& system, int threads)
{
    // The sums of every interval and of the totals, the amplitudes at
    // every node of one sweep, and a solver's workspace per thread.
    const std::uint64_t nodes = std::uint64_t(c.model.kE) + 1;
    const std::uint64_t perWorker = nodes * FrequencySolver::bytesPerNode(c);
    const int wanted = threads > 0 ? threads : int(std::max(1u, system.cores));
    for (const IntervalBudget& budget : Budgets) {
        const std::uint64_t shared = nodes
                                     * ((budget.intervals + 1) * Channels * sizeof(double)
                                        + budget.perSweep * PointsPerInterval * sizeof(NodeAmplitude));
        RandomOptions options;
        options.maxIntervals = budget.intervals;
        options.intervalsPerSweep = budget.perSweep;
        try {
            options.threads = affordableWorkers(shared, perWorker, wanted, system, "the random response");
            return options;
        } catch (const MemoryShortage&) {
            if (&budget == &std::end(Budgets)[-1])
                throw;
        }
    }
    return {};
}

std::vector<double> responseSpectrum(const ResponseCase& c, const LoadDensity& load, int node,
                                     ResponseQuantity quantity, const std::vector<double>& frequencies, int threads)
{
    ResponseCase unit = c;
    unit.model.LoadAmp = 1;
    const SweepResult sweep = sweepFrequencies(unit, frequencies, {node}, threads);
    std::vector<double> density(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        density[i] = magnitudeSquared(quantityOf(sweep.at(i, 0), quantity)) * load.at(frequencies[i]);
        if (!std::isfinite(density[i]))
            throw FloatingPointError(OverflowMessage);
    }
    return density;
}

}  // namespace kvir
