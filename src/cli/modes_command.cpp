/*
 * Turns the command line into natural frequencies of the beam in CSV, in one of three shapes: a
 * plain list at one axial force, a map over a grid of forces, or a list with estimates for the
 * continuous beam. prepareModes reads and checks the options and returns a cost together with a
 * closure; no eigenvalue work happens until that closure is called. The closure goes through
 * writeEstimates or mapAxialForce, and a std::invalid_argument from the computation becomes a
 * UsageError. Results go to out only once they are all computed, and remarks go to notes.
 */
#include "cli/modes_command.h"

#include "cli/model_options.h"
#include "cli/option_numbers.h"
#include "modal/axial_force_map.h"
#include "modal/continuum_estimate.h"
#include "modal/natural_frequency_csv.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace kvir::cli {

namespace {

// The modes at n, 2n and 4n elements and their continuous estimates, as
// CSV mode,f,f_continuous,error,order.
void writeEstimates(const ModelOptions& model, SolverVariant variant, int count, std::ostream& out, std::ostream& notes)
{
    std::vector<ContinuumEstimate> estimates;
    try {
        estimates = estimateNaturalFrequencies(model.model, variant, model.T, count);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    out << naturalModeEstimatesCsv(estimates);
    if (std::any_of(estimates.begin(), estimates.end(), [](const ContinuumEstimate& e) { return !e.valid(); }))
        notes << "kvir-cli: " << NoEstimateNote << "\n";
}

}  // namespace

PreparedRun prepareModes(CommandLine& options, std::ostream& notes, const SystemResources&)
{
    // The element count has not been read yet, so the upper limit here is 2(n + 1) for n =
    // MaxElements; a count too large for the actual beam is not caught at this point.
    const int count = wholeNumberOption(options, "count", 1, 2 * MaxElements + 2).value_or(6);
    const auto from = numberOption(options, "T-from");
    const auto to = numberOption(options, "T-to");
    const auto steps = wholeNumberOption(options, "T-steps", 2, 100'000);
    // Any one of the three selects the map, so a lone --T-steps is reported as incomplete instead
    // of being ignored.
    const bool map = from || to || steps;
    if (map && !(from && to && steps))
        throw UsageError("--T-from, --T-to and --T-steps go together");
    if (map)
        refuseOption(options, "T", "--T-from", "the map sets the axial force");
    // 0 stands for no --threads given; the option itself cannot produce it, because its lowest
    // value is 1.
    const int threads = wholeNumberOption(options, "threads", 1, 1024).value_or(0);
    const bool estimate = options.takeFlag("estimate");
    if (estimate && map)
        throw UsageError("--estimate goes with a single axial force, not with a map");
    refuseOption(options, "f", "modes", "the natural frequencies are what it finds");
    const ModelOptions model = readModelOptions(options, notes);
    options.finish();

    const SolverVariant variant = solverVariant(model.variant);
    std::vector<double> forces;
    try {
        // Without a map the grid is the single force model.T, so a plain list runs through
        // mapAxialForce below as well.
        forces = map ? forceGrid(*from, *to, *steps) : std::vector<double>{model.T};
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    // Each mode is bracketed by some hundred eigenvalue counts, each a march.
    const double nodeSolves = double(forces.size()) * count * 200 * (model.model.kE + 1.0) * (estimate ? 7 : 1);
    // With 100 elements, 6 modes and one force the cost is 1 * 6 * 200 * 101 = 121200 node solves;
    // an estimate counts 7 times that, 848400, because n, 2n and 4n elements add up to 1 + 2 + 4 =
    // 7 times n.
    if (estimate)
        return {nodeSolves,
                [=](std::ostream& out, std::ostream& notes) { writeEstimates(model, variant, count, out, notes); }};
    // Everything is captured by value because the closure outlives this function's locals.
    return {nodeSolves, [=](std::ostream& out, std::ostream& notes) {
                AxialForceMap result;
                try {
                    result = mapAxialForce(model.model, variant, forces, count, threads);
                } catch (const std::invalid_argument& e) {
                    throw UsageError(e.what());
                }
                const bool unstable =
                    std::any_of(result.f.begin(), result.f.end(), [](const NaturalMode& m) { return m.unstable(); });
                out << (map ? axialForceMapCsv(result) : naturalModesCsv(result.f));
                if (unstable)
                    notes << "kvir-cli: the axial force makes some modes unstable (f² < 0): their f is left "
                             "empty\n";
            }};
}

const char* const ModesHelp =
    "kvir-cli modes [--count K] [--T-from T0 --T-to T1 --T-steps S] [--threads N] [--estimate] [options]\n"
    "  Natural frequencies of the undamped beam (bE, bM and the load play no part) with the\n"
    "  supports where the chosen variant attaches them, each to 1e-9 relative, none missed;\n"
    "  rigid-body modes of a free beam have f = 0. CSV columns: mode (1, 2, ...), f [rad/s]\n"
    "  (circular, no factor 2 pi; empty for a mode the axial force has made unstable).\n"
    "  --count K            the first K modes, 1 to 2(n+1) (6)\n"
    "  --T-from T0 --T-to T1 --T-steps S\n"
    "                       a map over S axial forces [N] from T0 to T1, 2 <= S <= 100000:\n"
    "                       CSV T,mode,f\n"
    "  --threads N          threads that share the map (one per core)\n"
    "  --estimate           also at 2n and 4n elements: CSV mode,f,f_continuous,error,order with\n"
    "                       the continuous beam's f estimated by Richardson extrapolation with\n"
    "                       the observed order, and a bound on |f - f_continuous beam| (empty\n"
    "                       where the three values do not converge steadily); takes 7 times as\n"
    "                       long and needs 4n <= 10000000\n";

}  // namespace kvir::cli
