#include "cli/modes_command.h"

#include "cli/model_options.h"
#include "cli/option_numbers.h"
#include "response/axial_force_map.h"
#include "response/sweep_csv.h"

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace kvir::cli {

namespace {

// f [rad/s]; nothing for an unstable mode, which has no frequency.
std::string frequencyText(const NaturalMode& mode)
{
    return mode.unstable() ? std::string() : roundTrip(mode.f);
}

// CSV mode,f, or T,mode,f for a map over the axial force.
void writeModes(const AxialForceMap& result, int count, bool map, std::ostream& out, std::ostream& notes)
{
    std::ostringstream text;
    text << (map ? "T,mode,f\n" : "mode,f\n");
    bool unstable = false;
    for (std::size_t i = 0; i < result.forces.size(); ++i)
        for (int k = 0; k < count; ++k) {
            const NaturalMode& mode = result.at(i, k);
            unstable = unstable || mode.unstable();
            if (map)
                text << roundTrip(result.forces[i]) << ',';
            text << k + 1 << ',' << frequencyText(mode) << "\n";
        }
    out << text.str();
    if (unstable)
        notes << "kvir-cli: the axial force makes some modes unstable (f² < 0): their f is left empty\n";
}

}  // namespace

PreparedRun prepareModes(CommandLine& options, std::ostream& notes, const SystemResources&)
{
    const int count = wholeNumberOption(options, "count", 1, 2 * MaxElements + 2).value_or(6);
    const auto from = numberOption(options, "T-from");
    const auto to = numberOption(options, "T-to");
    const auto steps = wholeNumberOption(options, "T-steps", 2, 100'000);
    const bool map = from || to || steps;
    if (map && !(from && to && steps))
        throw UsageError("--T-from, --T-to and --T-steps go together");
    if (map)
        refuseOption(options, "T", "--T-from", "the map sets the axial force");
    const int threads = wholeNumberOption(options, "threads", 1, 1024).value_or(0);
    refuseOption(options, "f", "modes", "the natural frequencies are what it finds");
    const ModelOptions model = readModelOptions(options, notes);
    options.finish();

    const SolverVariant variant = model.variant == 0 ? SolverVariant::A : SolverVariant::BPlus;
    std::vector<double> forces;
    try {
        forces = map ? forceGrid(*from, *to, *steps) : std::vector<double>{model.T};
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    // Each mode is bracketed by some hundred eigenvalue counts, each a march.
    const double nodeSolves = double(forces.size()) * count * 200 * (model.model.kE + 1.0);
    return {nodeSolves, [=](std::ostream& out, std::ostream& notes) {
                AxialForceMap result;
                try {
                    result = mapAxialForce(model.model, variant, forces, count, threads);
                } catch (const std::invalid_argument& e) {
                    throw UsageError(e.what());
                }
                writeModes(result, count, map, out, notes);
            }};
}

const char* const ModesHelp =
    "kvir-cli modes [--count K] [--T-from T0 --T-to T1 --T-steps S] [--threads N] [options]\n"
    "  Natural frequencies of the undamped beam (bE, bM and the load play no part) with the\n"
    "  supports where the chosen variant attaches them, each to 1e-9 relative, none missed;\n"
    "  rigid-body modes of a free beam have f = 0. CSV columns: mode (1, 2, ...), f [rad/s]\n"
    "  (circular, no factor 2 pi; empty for a mode the axial force has made unstable).\n"
    "  --count K            the first K modes, 1 to 2(n+1) (6)\n"
    "  --T-from T0 --T-to T1 --T-steps S\n"
    "                       a map over S axial forces [N] from T0 to T1, 2 <= S <= 100000:\n"
    "                       CSV T,mode,f\n"
    "  --threads N          threads that share the map (one per core)\n";

}  // namespace kvir::cli
