// kvir-cli: the beam calculator's command-line front end over the same
// numerics core as the windows. Exit codes: 0 success, 2 bad command line,
// 3 floating-point fault during the solve.
#include "cli/model_options.h"
#include "cli/solve_command.h"
#include "model/errors.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

void printHelp()
{
    std::cout << "kvir-cli: steady-state forced vibration of a damped beam on two elastic supports\n\n"
              << kvir::cli::SolveHelp << "\nModel options (unit, default):\n"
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
        } else {
            throw kvir::cli::UsageError("unknown command '" + arguments[0] + "' (see --help)");
        }
    } catch (const kvir::cli::UsageError& e) {
        std::cerr << "kvir-cli: " << e.what() << "\n";
        return 2;
    } catch (const kvir::FloatingPointError& e) {
        std::cerr << "kvir-cli: " << e.what() << "\n";
        return 3;
    }
    return 0;
}
