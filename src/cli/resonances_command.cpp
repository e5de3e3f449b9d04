#include "cli/resonances_command.h"

#include "cli/sweep_options.h"
#include "response/resonance_search.h"
#include "response/sweep_csv.h"

#include <ostream>
#include <sstream>

namespace kvir::cli {

void runResonances(CommandLine& options, std::ostream& out, std::ostream& notes)
{
    const SweepOptions sweep = readSweepOptions(options, notes);
    options.finish();

    const std::vector<Resonance> peaks =
        findResonances(sweep.responseCase, sweep.probe, sweep.frequencies, sweep.threads);
    std::ostringstream text;
    text << "peak,f,abs\n";
    for (std::size_t k = 0; k < peaks.size(); ++k)
        text << k + 1 << ',' << roundTrip(peaks[k].f) << ',' << roundTrip(peaks[k].magnitude) << "\n";
    out << text.str();
}

const char* const ResonancesHelp =
    "kvir-cli resonances --from F0 --to F1 --steps K [options]\n"
    "  Peaks of |quantity| at one node: every sample above its left and not below its\n"
    "  right neighbour, refined to 1e-6 of its frequency. A peak is found only when the\n"
    "  steps resolve it. CSV columns: peak (1, 2, ...), f [rad/s], abs (unit of the\n"
    "  quantity).\n";

}  // namespace kvir::cli
