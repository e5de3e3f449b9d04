#include "cli/buckling_command.h"

#include "cli/model_options.h"
#include "cli/option_numbers.h"
#include "modal/zero_frequency_forces.h"
#include "model/number_text.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

namespace kvir::cli {

namespace {

// Finds the buckling load and writes it as CSV T_cr.
void writeBuckling(const ModelOptions& model, std::ostream& out, std::ostream& notes)
{
    std::optional<double> load;
    try {
        load = bucklingLoad(model.model, model.variant == 0 ? SolverVariant::A : SolverVariant::BPlus);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }

    std::ostringstream text;
    text << "T_cr\n" << (load ? roundTrip(*load) : std::string()) << "\n";
    out << text.str();
    if (!load)
        notes << "kvir-cli: the beam does not buckle under compressions up to " << roundTrip(ForceSearchLimit)
              << " N\n";
    else if (*load == 0)
        notes << "kvir-cli: the beam can rotate as a rigid body (at most one support): any compression makes "
                 "it unstable\n";
    else if (*load > 0)
        notes << "kvir-cli: the beam is unstable without axial force; it needs a tension above T_cr\n";
}

}  // namespace

PreparedRun prepareBuckling(CommandLine& options, std::ostream& notes, const SystemResources&)
{
    refuseOption(options, "T", "buckling", "the axial force is what it finds");
    refuseOption(options, "f", "buckling", "buckling is static");
    const ModelOptions model = readModelOptions(options, notes);
    options.finish();
    // Some hundred eigenvalue counts narrow the load, each a march.
    return {200 * (model.model.kE + 1.0),
            [model](std::ostream& out, std::ostream& notes) { writeBuckling(model, out, notes); }};
}

const char* const BucklingHelp =
    "kvir-cli buckling [options]\n"
    "  The buckling load: the compressive axial force T_cr [N] (negative) at which the static\n"
    "  stiffness of the beam, supports where the chosen variant attaches them, stops being\n"
    "  positive definite, to 1e-9 relative. CSV column T_cr, empty when no compression up to\n"
    "  1e12 N buckles the beam.\n";

}  // namespace kvir::cli
