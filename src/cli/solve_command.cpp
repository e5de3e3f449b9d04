#include "cli/solve_command.h"

#include "cli/model_options.h"
#include "response/beam_solution.h"
#include "model/result_table.h"

#include <cstdio>
#include <ostream>
#include <sstream>

namespace kvir::cli {

namespace {

// Round-trip text of a double: 17 significant digits.
std::string exact(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

void writeCsv(const BeamSolution& s, bool imaginary, std::ostream& out)
{
    out << "node,x,W,V,N,M" << (imaginary ? ",Wi,Vi,Ni,Mi" : "") << "\n";
    for (std::size_t i = 0; i < s.x.size(); ++i) {
        out << i << ',' << exact(s.x[i]) << ',' << exact(s.results.ResW[i]) << ','
            << exact(s.results.ResV[i]) << ',' << exact(s.results.ResN[i]) << ','
            << exact(s.results.ResM[i]);
        if (imaginary) {
            const NodeAmplitude& a = s.amplitude[i];
            out << ',' << exact(a.W.Imag) << ',' << exact(a.V.Imag) << ',' << exact(a.N.Imag) << ','
                << exact(a.M.Imag);
        }
        out << "\n";
    }
}

}  // namespace

void runSolve(CommandLine& options, std::ostream& out, std::ostream& notes)
{
    const auto format = options.take("format").value_or("csv");
    if (format != "csv" && format != "table")
        throw UsageError("--format must be csv or table");
    const bool imaginary = options.takeFlag("imag");
    if (imaginary && format == "table")
        throw UsageError("--imag goes with --format csv");
    const ModelOptions model = readModelOptions(options, notes);
    options.finish();

    const BeamSolution solution = solveBeam(
        {model.model, model.variant == 0 ? SolverVariant::A : SolverVariant::BPlus, model.qm, model.T},
        model.model.f);
    std::ostringstream text;
    if (format == "csv") {
        writeCsv(solution, imaginary, text);
    } else {
        for (const std::string& line :
             ResultTableLines(solution.results, model.model.kE, model.model.L, NumberText(".")))
            text << line << "\n";
    }
    out << text.str();
}

const char* const SolveHelp =
    "kvir-cli solve [options]\n"
    "  Steady-state response of the beam at one frequency, every node.\n"
    "  CSV columns: node, x [m], W deflection [m], V rotation [rad], N transverse force [N],\n"
    "  M bending moment [N m] (real parts, in phase with the load).\n"
    "  --format csv|table  CSV with 17 significant digits, or the result table (csv)\n"
    "  --imag              add the imaginary parts Wi, Vi, Ni, Mi (csv only)\n";

}  // namespace kvir::cli
