/*
 * Solves one beam with both variants and reports how far their amplitudes differ. Preparing reads
 * the options and puts the memory of both solvers to the system's resources; the returned closure
 * then writes any warnings to the notes and the CSV to the output.
 */
#include "cli/check_command.h"

#include "cli/model_options.h"
#include "model/number_text.h"
#include "response/beam_solution.h"
#include "response/rounding_limit.h"
#include "response/solver_agreement.h"

#include <ostream>
#include <sstream>

namespace kvir::cli {

namespace {

// Compares the variants at the model's f and writes CSV quantity,difference,node.
void writeCheck(const ModelOptions& model, std::ostream& out, std::ostream& notes)
{
    // The chosen variant is not copied, as both solvers run whatever it says.
    ResponseCase c;
    c.model = model.model;
    c.qm = model.qm;
    c.T = model.T;
    noteInstability(c, notes);
    // Both solvers start from the same free ends; where either loses the
    // response to rounding, their difference says nothing of the solvers.
    const double f = model.model.f;
    // One variant at its rounding limit is enough for the warning; the comparison still runs and
    // its CSV is still written.
    if (singleSolveRoundingLimited(c.model, SolverVariant::A, f)
        || singleSolveRoundingLimited(c.model, SolverVariant::BPlus, f))
        notes << "kvir-cli: warning: " << roundingLimitedWarning(model.model.f) << "\n";
    const SolverAgreement agreement = compareSolvers(c, model.model.f);
    static const char* const names[] = {"W", "V", "N", "M"};
    std::ostringstream text;
    text << "quantity,difference,node\n";
    // The quantity's enum value is the index into names, so the table must keep the order of that
    // enum.
    for (const QuantityAgreement& q : agreement.quantities)
        text << names[int(q.quantity)] << ',' << roundTrip(q.difference) << ',' << q.node << "\n";
    out << text.str();
}

}  // namespace

PreparedRun prepareCheck(CommandLine& options, std::ostream& notes, const SystemResources& system)
{
    const ModelOptions model = readModelOptions(options, notes);
    // Widening kE before adding 1 keeps the node count and the byte product in 64 bits. The cost
    // is one march per variant: 160 elements give 2 * 161 = 322.
    options.finish();
    // Both variants' workspaces at once.
    const std::uint64_t nodes = std::uint64_t(model.model.kE) + 1;
    affordableWorkers(nodes * (solveBytesPerNode(SolverVariant::A) + solveBytesPerNode(SolverVariant::BPlus)), 0, 1,
                      system, "the check");
    return {2 * double(nodes), [model](std::ostream& out, std::ostream& notes) { writeCheck(model, out, notes); }};
}

const char* const CheckHelp =
    "kvir-cli check [options]\n"
    "  Both variants solve the beam at --f; for W, V, N and M the largest difference of the\n"
    "  complex amplitudes over the nodes, relative to the largest magnitude of that quantity\n"
    "  along the beam (--variant plays no part). CSV columns: quantity, difference, node (where\n"
    "  the difference is largest).\n";

}  // namespace kvir::cli
