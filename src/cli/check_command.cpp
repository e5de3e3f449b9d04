#include "cli/check_command.h"

#include "cli/model_options.h"
#include "response/solver_agreement.h"
#include "response/sweep_csv.h"

#include <ostream>
#include <sstream>

namespace kvir::cli {

void runCheck(CommandLine& options, std::ostream& out, std::ostream& notes)
{
    const ModelOptions model = readModelOptions(options, notes);
    options.finish();

    ResponseCase c;
    c.model = model.model;
    c.qm = model.qm;
    c.T = model.T;
    const SolverAgreement agreement = compareSolvers(c, model.model.f);
    static const char* const names[] = {"W", "V", "N", "M"};
    std::ostringstream text;
    text << "quantity,difference,node\n";
    for (const QuantityAgreement& q : agreement.quantities)
        text << names[int(q.quantity)] << ',' << roundTrip(q.difference) << ',' << q.node << "\n";
    out << text.str();
}

const char* const CheckHelp =
    "kvir-cli check [options]\n"
    "  Both variants solve the beam at --f; for W, V, N and M the largest difference of the\n"
    "  complex amplitudes over the nodes, relative to the largest magnitude of that quantity\n"
    "  along the beam (--variant plays no part). CSV columns: quantity, difference, node (where\n"
    "  the difference is largest).\n";

}  // namespace kvir::cli
