/*
 * Prepares and runs a sweep that records one quantity at one node over the planned frequencies.
 * The options and the plan are settled first. The closure then solves the frequencies, reports
 * unbounded or rounding-limited ones as warnings, and writes the CSV last, so a failed sweep
 * leaves the result stream untouched.
 */
#include "cli/sweep_command.h"

#include "cli/model_options.h"
#include "cli/sweep_options.h"
#include "response/frequency_sweep.h"
#include "response/rounding_limit.h"
#include "response/sweep_csv.h"
#include "response/unbounded_warning.h"

#include <memory>
#include <ostream>
#include <string>

namespace kvir::cli {

PreparedRun prepareSweep(CommandLine& options, std::ostream& notes, const SystemResources& system)
{
    const SweepOptions sweep = readSweepOptions(options, notes);
    options.finish();
    auto plan = std::make_shared<SweepPlan>(planSweep(sweep, system, "the sweep"));

    return {plan->nodeSolves, [sweep, plan](std::ostream& out, std::ostream& notes) {
                noteInstability(sweep.responseCase, notes);
                const SweepResult result =
                    sweepFrequencies(sweep.responseCase, plan->frequencies, {sweep.probe.node}, plan->threads);
                // The result carries its own frequencies, so the grid is emptied here. The closure
                // therefore serves a single call: a second one would find no frequencies.
                plan->frequencies = {};
                const std::string warning = unboundedSweepWarning(result.frequencies, result.unbounded);
                if (!warning.empty())
                    notes << "kvir-cli: warning: " << warning << "\n";
                const std::string rounding = roundingLimitedSweepWarning(sweep.responseCase, result.frequencies);
                if (!rounding.empty())
                    notes << "kvir-cli: warning: " << rounding << "\n";
                // The sweep kept one node, so its index in the result is 0 even when probe.node
                // is, say, 37.
                writeSweepCsv(out, result.frequencies, result.values(0, sweep.probe.quantity));
            }};
}

const char* const SweepHelp = "kvir-cli sweep --from F0 --to F1 --steps K [options]\n"
                              "  Complex amplitude of one quantity at one node for each frequency.\n"
                              "  CSV columns: f [rad/s], re, im, abs (unit of the quantity), phase_deg (phase\n"
                              "  against the load [degrees]).\n";

}  // namespace kvir::cli
