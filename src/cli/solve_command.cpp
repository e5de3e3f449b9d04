/*
 * Prepares and runs the solve at a single frequency. prepareSolve settles the output format and
 * the model and checks the memory. The closure it returns solves the beam, sends warnings to the
 * notes stream, then writes the nodes as CSV through writeCsv or as lines of the result table. The
 * result stream receives nothing until the solve has returned.
 */
#include "cli/solve_command.h"

#include "cli/model_options.h"
#include "model/result_table.h"
#include "response/beam_solution.h"
#include "response/result_csv.h"
#include "response/rounding_limit.h"
#include "response/unbounded_warning.h"

#include <ostream>

namespace kvir::cli {

namespace {

// Stops at the first row that cannot be written.
void writeCsv(const BeamSolution& s, bool imaginary, std::ostream& out)
{
    out << "node,x,W,V,N,M" << (imaginary ? ",Wi,Vi,Ni,Mi" : "") << "\n";
    for (std::size_t i = 0; i < s.x.size() && out; ++i) {
        out << i << ',' << seventeenDigits(s.x[i]) << ',' << seventeenDigits(s.results.ResW[i]) << ','
            << seventeenDigits(s.results.ResV[i]) << ',' << seventeenDigits(s.results.ResN[i]) << ','
            << seventeenDigits(s.results.ResM[i]);
        // These columns must keep the order Wi, Vi, Ni, Mi of the header. Real parts come from
        // results and imaginary parts from amplitude, both indexed by node.
        if (imaginary) {
            const NodeAmplitude& a = s.amplitude[i];
            out << ',' << seventeenDigits(a.W.Imag) << ',' << seventeenDigits(a.V.Imag) << ','
                << seventeenDigits(a.N.Imag) << ',' << seventeenDigits(a.M.Imag);
        }
        out << "\n";
    }
}

// Bytes a line of the result table holds while the table is written.
constexpr std::uint64_t TableLineBytes = 128;

}  // namespace

PreparedRun prepareSolve(CommandLine& options, std::ostream& notes, const SystemResources& system)
{
    const auto format = options.take("format").value_or("csv");
    if (format != "csv" && format != "table")
        throw UsageError("--format must be csv or table");
    const bool imaginary = options.takeFlag("imag");
    if (imaginary && format == "table")
        throw UsageError("--imag goes with --format csv");
    const ModelOptions model = readModelOptions(options, notes);
    options.finish();

    const SolverVariant variant = solverVariant(model.variant);
    // Nodes run from 0 to kE, and the sum is formed in 64 bits. With kE = 1000 there are 1001
    // nodes, and the table format adds 1001 · 128 = 128128 bytes to the need.
    const std::uint64_t nodes = std::uint64_t(model.model.kE) + 1;
    const std::uint64_t perNode = solveBytesPerNode(variant) + (format == "table" ? TableLineBytes : 0);
    // The whole need goes in as shared bytes with nothing per worker, and the returned count is
    // unused; the call serves to stop a run that does not fit into memory before it starts.
    affordableWorkers(nodes * perNode, 0, 1, system, "the solve");

    return {double(nodes), [=](std::ostream& out, std::ostream& notes) {
                const ResponseCase beam{model.model, variant, model.qm, model.T};
                noteInstability(beam, notes);
                const BeamSolution solution = solveBeam(beam, model.model.f);
                // A flagged solution is still written in full; the warnings only accompany it on
                // the notes stream.
                if (solution.unbounded)
                    notes << "kvir-cli: warning: " << unboundedWarning(model.model.f) << "\n";
                if (solution.roundingLimited)
                    notes << "kvir-cli: warning: " << roundingLimitedWarning(model.model.f) << "\n";
                if (format == "csv") {
                    writeCsv(solution, imaginary, out);
                } else {
                    for (const std::string& line :
                         ResultTableLines(solution.results, model.model.kE, model.model.L, NumberText(".")))
                        out << line << "\n";
                }
            }};
}

const char* const SolveHelp =
    "kvir-cli solve [options]\n"
    "  Steady-state response of the beam at one frequency, every node.\n"
    "  CSV columns: node, x [m], W deflection [m], V rotation [rad], N transverse force [N],\n"
    "  M bending moment [N m] (real parts, in phase with the load).\n"
    "  --format csv|table  CSV with 17 significant digits, or the result table (csv)\n"
    "  --imag              add the imaginary parts Wi, Vi, Ni, Mi (csv only)\n";

}  // namespace kvir::cli
