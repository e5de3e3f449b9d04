/*
 * Turns the options of the buckling command into a deferred search for the critical axial force.
 * Preparing takes and checks the options and returns a cost together with a closure that holds its
 * own copies of the model and the flag. The closure later searches, writes the CSV to one stream
 * and its explanations to the other.
 */
#include "cli/buckling_command.h"

#include "cli/model_options.h"
#include "cli/option_numbers.h"
#include "modal/zero_frequency_forces.h"
#include "modal/continuum_estimate.h"
#include "modal/natural_frequency_csv.h"
#include "model/number_text.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

namespace kvir::cli {

namespace {

// Finds the buckling load and writes it as CSV T_cr, with `estimate` as
// T_cr,T_cr_continuous,error,order.
void writeBuckling(const ModelOptions& model, bool estimate, std::ostream& out, std::ostream& notes)
{
    const SolverVariant variant = solverVariant(model.variant);
    std::optional<double> load;
    std::optional<ContinuumEstimate> estimated;
    try {
        if (estimate) {
            estimated = estimateBucklingLoad(model.model, variant);
            // An estimate may be absent, which leaves the load empty and the CSV row as bare
            // commas, or present but not valid, which still gives a load and adds a note below.
            if (estimated)
                load = estimated->value;
        } else {
            load = bucklingLoad(model.model, variant);
        }
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }

    // The text is built whole before it reaches the output, so an exception while formatting
    // leaves no half-written CSV.
    std::ostringstream text;
    if (estimate)
        text << "T_cr,T_cr_continuous,error,order\n"
             << (estimated ? continuumEstimateFields(*estimated) : ",,,") << "\n";
    else
        text << "T_cr\n" << (load ? roundTrip(*load) : std::string()) << "\n";
    out << text.str();
    if (estimated && !estimated->valid())
        notes << "kvir-cli: " << NoEstimateNote << "\n";
    // A negative load is the ordinary result and gets no note; no load, zero and a positive load
    // are each explained.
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
    // Both refusals come before readModelOptions, which would accept T and f as ordinary model
    // options.
    refuseOption(options, "T", "buckling", "the axial force is what it finds");
    refuseOption(options, "f", "buckling", "buckling is static");
    const bool estimate = options.takeFlag("estimate");
    const ModelOptions model = readModelOptions(options, notes);
    // The cost counts node visits: 160 elements give 200 * 161 = 32200, and the estimate
    // multiplies that by 1 + 2 + 4 = 7 for its meshes of n, 2n and 4n. Adding 1.0 makes the
    // product floating point, so large element counts cannot overflow an int.
    options.finish();
    // Some hundred eigenvalue counts narrow the load, each a march.
    return {200 * (model.model.kE + 1.0) * (estimate ? 7 : 1),
            [model, estimate](std::ostream& out, std::ostream& notes) { writeBuckling(model, estimate, out, notes); }};
}

const char* const BucklingHelp =
    "kvir-cli buckling [--estimate] [options]\n"
    "  The buckling load: the compressive axial force T_cr [N] (negative) at which the static\n"
    "  stiffness of the beam, supports where the chosen variant attaches them, stops being\n"
    "  positive definite, to 1e-9 relative. CSV column T_cr, empty when no compression up to\n"
    "  1e12 N buckles the beam.\n"
    "  --estimate           also at 2n and 4n elements: CSV T_cr,T_cr_continuous,error,order\n"
    "                       with the continuous beam's load by Richardson extrapolation with\n"
    "                       the observed order and a bound on |T_cr - its continuous value|\n"
    "                       (empty where the three loads do not converge steadily)\n";

}  // namespace kvir::cli
