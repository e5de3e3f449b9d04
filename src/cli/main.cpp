// kvir-cli: the beam calculator's command-line front end over the same
// numerics core as the windows. Exit codes: 0 success, 2 bad command line,
// 3 floating-point fault during the solve.
#include "cli/buckling_command.h"
#include "cli/check_command.h"
#include "cli/model_options.h"
#include "cli/modes_command.h"
#include "cli/resonances_command.h"
#include "cli/solve_command.h"
#include "cli/sweep_command.h"
#include "cli/sweep_options.h"
#include "model/errors.h"
#include "response/frequency_sweep.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

void printHelp()
{
    std::cout << "kvir-cli: steady-state forced vibration of a damped beam on two elastic supports\n\n"
              << kvir::cli::SolveHelp << "\n"
              << kvir::cli::SweepHelp << "\n"
              << kvir::cli::ResonancesHelp << "\n"
              << kvir::cli::ModesHelp << "\n"
              << kvir::cli::BucklingHelp << "\n"
              << kvir::cli::CheckHelp << "\nSweep options of sweep and resonances:\n"
              << kvir::cli::SweepOptionsHelp << "\nModel options (unit, default):\n"
              << kvir::cli::ModelOptionsHelp
              << "\nNumbers use a decimal point. Exit codes: 0 success, 2 bad command line,\n"
                 "3 floating-point fault during the solve.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        printHelp();
        return arguments.empty() ? 2 : 0;
    }
    kvir::cli::CommandLine options({arguments.begin() + 1, arguments.end()});
    if (options.takeFlag("help")) {
        printHelp();
        return 0;
    }
    try {
        if (arguments[0] == "solve") {
            kvir::cli::runSolve(options, std::cout, std::cerr);
        } else if (arguments[0] == "sweep") {
            kvir::cli::runSweep(options, std::cout, std::cerr);
        } else if (arguments[0] == "resonances") {
            kvir::cli::runResonances(options, std::cout, std::cerr);
        } else if (arguments[0] == "modes") {
            kvir::cli::runModes(options, std::cout, std::cerr);
        } else if (arguments[0] == "buckling") {
            kvir::cli::runBuckling(options, std::cout, std::cerr);
        } else if (arguments[0] == "check") {
            kvir::cli::runCheck(options, std::cout, std::cerr);
        } else {
            throw kvir::cli::UsageError("unknown command '" + arguments[0] + "' (see --help)");
        }
    } catch (const kvir::cli::UsageError& e) {
        std::cerr << "kvir-cli: " << e.what() << "\n";
        return 2;
    } catch (const kvir::FloatingPointError& e) {
        std::cerr << "kvir-cli: " << e.what() << "\n";
        return 3;
    } catch (const kvir::SweepError& e) {
        std::cerr << "kvir-cli: " << e.what() << "\n";
        return 3;
    }
    return 0;
}
