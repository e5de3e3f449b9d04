/*
 * Runs a sweep in parallel and collects one row of amplitudes per frequency. sweepFrequencies
 * sizes all result arrays before work starts, then hands either ranges of frequencies to engines
 * or single frequencies to solvers. Workers share the result but write disjoint rows, so they need
 * no lock. A floating-point fault ends up as a SweepError on both paths.
 */
#include "response/frequency_sweep.h"

#include "model/errors.h"
#include "model/floating_point.h"
#include "response/frequency_engine.h"
#include "response/frequency_solver.h"

#include <charconv>
#include <limits>
#include <numeric>
#include <span>

namespace kvir {

namespace {

// The frequency in the shortest form that reads back to the same double.
std::string frequencyMessage(double f, const std::string& message)
{
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, f);
    return "f = " + std::string(digits, written.ptr) + " rad/s: " + message;
}

// The sweep on the frequency engine: each thread takes a range of a few
// blocks at a time and names the lowest failing frequency of its range.
void sweepOnEngine(const ResponseCase& c, SweepResult& result, int threads, const ProgressCallback& progress)
{
    const std::vector<double>& frequencies = result.frequencies;
    const std::size_t width = result.nodes.size();
    std::vector<FrequencyEngine> engines;
    // The first engine is made before the others because its lane count sets the range size. With
    // 4 lanes a range is 8 frequencies, so 100 frequencies make (100 + 7) / 8 = 13 ranges, and
    // workerCount is asked about 13 pieces of work, not 100. All engines exist before the threads
    // start, so the vector doesn't grow while workers index it.
    engines.emplace_back();
    const std::size_t range = 2 * engines.front().lanes();
    while (engines.size() < std::size_t(workerCount((frequencies.size() + range - 1) / range, threads)))
        engines.emplace_back(engines.front().target());
    std::vector<FrequencyStatus> status(frequencies.size());
    auto solveRange = [&](int worker, std::size_t begin, std::size_t end) {
        const std::span<const double> f = std::span(frequencies).subspan(begin, end - begin);
        // The engine numbers its output from the start of the span it gets, so the row block is
        // shifted by begin rows to land in the right place.
        const std::span<NodeAmplitude> rows(result.amplitudes.data() + begin * width, f.size() * width);
        const std::span<FrequencyStatus> noticed = std::span(status).subspan(begin, f.size());
        engines[std::size_t(worker)].solve(c, f, result.nodes, rows, noticed);
        for (std::size_t i = 0; i < f.size(); ++i) {
            // The scan follows index order and stops at the first fault, so later faults of the
            // same range aren't reported.
            if (noticed[i].faults != 0)
                throw SweepError(f[i], faultMessage(noticed[i].faults));
            // The flags are bytes and not vector<bool>, whose packed bits would make neighbouring
            // writes from two threads a data race.
            result.unbounded[begin + i] = noticed[i].unbounded;
        }
    };
    forEachRangeInParallel(frequencies.size(), range, threads, solveRange, progress);
}

}  // namespace

SweepError::SweepError(double f, const std::string& message)
    : std::runtime_error(frequencyMessage(f, message)), m_frequency(f), m_solverMessage(message)
{
}

// The stored row of an unbounded frequency is finite-looking residue, so the flag is consulted
// before the amplitude and infinity takes its place.
std::vector<double> SweepResult::magnitudes(std::size_t column, ResponseQuantity quantity) const
{
    std::vector<double> m(frequencies.size());
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i] = unbounded[i] ? std::numeric_limits<double>::infinity() : CAbs(quantityOf(at(i, column), quantity));
    return m;
}

// Unlike magnitudes, this returns the stored numbers even where the response is unbounded; a
// caller has to look at unbounded itself.
std::vector<TComplex> SweepResult::values(std::size_t column, ResponseQuantity quantity) const
{
    std::vector<TComplex> z(frequencies.size());
    for (std::size_t i = 0; i < z.size(); ++i)
        z[i] = quantityOf(at(i, column), quantity);
    return z;
}

SweepResult sweepFrequencies(const ResponseCase& c, const std::vector<double>& frequencies, std::vector<int> nodes,
                             int threads, const ProgressCallback& progress)
{
    if (nodes.empty()) {
        nodes.resize(std::size_t(c.model.kE) + 1);
        std::iota(nodes.begin(), nodes.end(), 0);
    }
    // Nodes are checked before anything is allocated or solved, because they come straight from
    // the caller and later serve as indices.
    for (int node : nodes)
        checkNode(c.model, node);

    SweepResult result;
    result.frequencies = frequencies;
    result.nodes = std::move(nodes);
    result.amplitudes.resize(frequencies.size() * result.nodes.size());
    result.unbounded.resize(frequencies.size());

    if (c.arithmetic == ResponseArithmetic::Lanes) {
        sweepOnEngine(c, result, threads, progress);
        return result;
    }

    const std::size_t width = result.nodes.size();
    // One solver per worker, indexed by the worker number, so no workspace is used by two threads
    // at once.
    std::vector<FrequencySolver> solvers(std::size_t(workerCount(frequencies.size(), threads)));
    auto solveRow = [&](int worker, std::size_t i) {
        const std::span<NodeAmplitude> row(result.amplitudes.data() + i * width, width);
        try {
            result.unbounded[i] = solvers[std::size_t(worker)].solve(c, frequencies[i], result.nodes, row);
        } catch (const FloatingPointError& e) {
            // The solver's exception doesn't carry the frequency, so it is added here while the
            // index is still known.
            throw SweepError(frequencies[i], e.what());
        }
    };
    forEachIndexInParallel(frequencies.size(), threads, solveRow, progress);
    return result;
}

}  // namespace kvir
