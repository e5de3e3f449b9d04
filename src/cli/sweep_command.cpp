#include "cli/sweep_command.h"

#include "cli/sweep_options.h"
#include "response/frequency_sweep.h"
#include "response/sweep_csv.h"

#include <ostream>

namespace kvir::cli {

void runSweep(CommandLine& options, std::ostream& out, std::ostream& notes)
{
    const SweepOptions sweep = readSweepOptions(options, notes);
    options.finish();

    const SweepResult result =
        sweepFrequencies(sweep.responseCase, sweep.frequencies, {sweep.probe.node}, sweep.threads);
    out << sweepCsv(result.frequencies, result.values(0, sweep.probe.quantity));
}

const char* const SweepHelp =
    "kvir-cli sweep --from F0 --to F1 --steps K [options]\n"
    "  Complex amplitude of one quantity at one node for each frequency.\n"
    "  CSV columns: f [rad/s], re, im, abs (unit of the quantity), phase_deg (phase\n"
    "  against the load [degrees]).\n";

}  // namespace kvir::cli
