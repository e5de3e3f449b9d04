/*
 * Turns the options shared by the sweeping commands into a checked sweep, and that into a plan of
 * threads and frequencies. readSweepOptions must come first: it verifies the range and resolves
 * the probe against the model, and planSweep relies on those values. Errors of the number parser
 * and of the frequency grid are translated to UsageError on the way, so they end as a bad command
 * line.
 */
#include "cli/sweep_options.h"

#include "model/number_text.h"
#include "numerics/parallel_indices.h"
#include "response/frequency_grid.h"
#include "response/frequency_solver.h"

#include <climits>
#include <stdexcept>

namespace kvir::cli {

namespace {

// Bytes of one line of the sweep's CSV: five numbers of at most 24 characters.
constexpr std::uint64_t CsvLineBytes = 128;

const NumberText pointNumbers(".");

double number(const std::string& name, const std::string& text)
{
    try {
        return pointNumbers.toDouble(text);
    } catch (const std::exception&) {
        throw UsageError("--" + name + ": " + quoted(text) + " is not a number");
    }
}

double requiredNumber(CommandLine& options, const std::string& name)
{
    const auto text = options.take(name);
    if (!text)
        throw UsageError("--" + name + " is required");
    return number(name, *text);
}

ResponseQuantity readQuantity(CommandLine& options)
{
    const std::string text = options.take("quantity").value_or("W");
    if (text == "W")
        return ResponseQuantity::W;
    if (text == "V")
        return ResponseQuantity::V;
    if (text == "N")
        return ResponseQuantity::N;
    if (text == "M")
        return ResponseQuantity::M;
    throw UsageError("--quantity must be W, V, N or M");
}

// Serves both the early check with two frequencies and the full plan, so a refused range is
// reported the same way from either.
std::vector<double> grid(const SweepOptions& s, int steps)
{
    try {
        return frequencyGrid(s.from, s.to, steps, s.logarithmic);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
}

}  // namespace

SweepOptions readSweepOptions(CommandLine& options, std::ostream& notes)
{
    SweepOptions out;
    out.from = requiredNumber(options, "from");
    out.to = requiredNumber(options, "to");
    const auto steps = options.take("steps");
    if (!steps)
        throw UsageError("--steps is required");
    // The whole int range is let through, since the grid check below judges the count. A count of
    // 2 or more is tried as a grid of 2, so K = 1000000 costs two values there, while K = 1 is
    // passed on as it is.
    out.steps = int(wholeNumber("steps", *steps, INT_MIN, INT_MAX));
    out.logarithmic = options.takeFlag("log");
    const bool extended = options.takeFlag("extended");
    // The ends and the count are checked here, before any memory is planned.
    grid(out, out.steps < 2 ? out.steps : 2);

    // Both are taken now but resolved at the end, because the highest node number and the nearest
    // node depend on the model read further down.
    const auto node = options.take("node");
    const auto at = options.take("at");
    if (node && at)
        throw UsageError("--node and --at exclude each other");
    out.probe.quantity = readQuantity(options);
    if (const auto threads = options.take("threads"))
        out.threads = int(wholeNumber("threads", *threads, 1, INT_MAX));

    // The sweep sets the frequency itself.
    if (options.take("f"))
        throw UsageError("--f does not go with a sweep: give --from, --to and --steps");
    const ModelOptions model = readModelOptions(options, notes);
    out.responseCase.model = model.model;
    out.responseCase.variant = solverVariant(model.variant);
    out.responseCase.qm = model.qm;
    out.responseCase.T = model.T;
    if (extended)
        out.responseCase.arithmetic = ResponseArithmetic::Extended;

    // Refers to the model stored above, which must be filled by now. For kE = 100, --node accepts
    // 0 to 100.
    const TBeamModel& beam = out.responseCase.model;
    if (node)
        out.probe.node = int(wholeNumber("node", *node, 0, beam.kE));
    else if (at)
        out.probe.node = nearestNode(beam, number("at", *at));
    else
        out.probe.node = loadNode(beam);
    return out;
}

SweepPlan planSweep(const SweepOptions& sweep, const SystemResources& system, const std::string& what)
{
    // Expects the count that readSweepOptions has checked; a negative one would wrap to a huge
    // unsigned number. For 1000 frequencies the grid, its copy and the text alone take 1000 · (16
    // + 128) = 144000 bytes.
    const std::uint64_t count = std::uint64_t(sweep.steps);
    const std::uint64_t nodes = std::uint64_t(sweep.responseCase.model.kE) + 1;
    // The frequencies twice (the grid and the result's copy), one amplitude,
    // one status and a line of CSV text per frequency; a workspace per
    // thread.
    const std::uint64_t shared =
        count * (2 * sizeof(double) + sizeof(NodeAmplitude) + sizeof(FrequencyStatus) + CsvLineBytes);
    const std::uint64_t perWorker = nodes * FrequencySolver::bytesPerNode(sweep.responseCase);
    SweepPlan plan;
    // Settled before the full grid is allocated, so a memory refusal comes ahead of that
    // allocation.
    plan.threads = affordableWorkers(shared, perWorker, workerCount(count, sweep.threads), system, what);
    // This can still fail after the two-point check has passed: the ends may differ while the
    // steps between them are too small for distinct doubles.
    plan.frequencies = grid(sweep, sweep.steps);
    // Multiplied as doubles, so the product cannot wrap: 1000 frequencies at 1001 nodes give
    // 1001000.
    plan.nodeSolves = double(count) * double(nodes);
    return plan;
}

const char* const SweepOptionsHelp =
    "  --from F0 --to F1  frequency range, circular [rad/s], 0 <= F0 < F1 (required)\n"
    "  --steps K          number of frequencies, both ends included, K >= 2 (required)\n"
    "  --log              space the frequencies evenly in log f (needs F0 > 0)\n"
    "  --node I           node 0..n where the response is taken (default: the load node)\n"
    "  --at X             or the node nearest to the position X [m]\n"
    "  --quantity Q       W deflection [m], V rotation [rad], N transverse force [N],\n"
    "                     M bending moment [N m] (W)\n"
    "  --threads N        threads that share the frequencies (one per core, at most four\n"
    "                     per core and as many as fit into the available memory)\n"
    "  --extended         solve every frequency alone with the extended-precision\n"
    "                     arithmetic of `solve` (slower) instead of the frequency engine,\n"
    "                     which solves a block of frequencies at once in double\n";

}  // namespace kvir::cli
