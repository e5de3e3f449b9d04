#include "cli/sweep_command.h"

#include "cli/sweep_options.h"
#include "response/frequency_sweep.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>

namespace kvir::cli {

void runSweep(CommandLine& options, std::ostream& out, std::ostream& notes)
{
    const SweepOptions sweep = readSweepOptions(options, notes);
    options.finish();

    const SweepResult result =
        sweepFrequencies(sweep.responseCase, sweep.frequencies, {sweep.probe.node}, sweep.threads);
    std::ostringstream text;
    text << "f,re,im,abs,phase_deg\n";
    for (std::size_t i = 0; i < result.frequencies.size(); ++i) {
        const TComplex z = quantityOf(result.at(i, 0), sweep.probe.quantity);
        const double phase = std::atan2(z.Imag, z.Re) * (180 / std::numbers::pi);
        text << roundTrip(result.frequencies[i]) << ',' << roundTrip(z.Re) << ',' << roundTrip(z.Imag) << ','
             << roundTrip(CAbs(z)) << ',' << roundTrip(phase) << "\n";
    }
    out << text.str();
}

const char* const SweepHelp =
    "kvir-cli sweep --from F0 --to F1 --steps K [options]\n"
    "  Complex amplitude of one quantity at one node for each frequency.\n"
    "  CSV columns: f [rad/s], re, im, abs (unit of the quantity), phase_deg (phase\n"
    "  against the load [degrees]).\n";

}  // namespace kvir::cli
