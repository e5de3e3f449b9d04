// The whole of kvir-cli apart from the process around it: finds the command
// the arguments name, prepares and runs it, and turns every failure into
// one line on the error stream and an exit code.
#pragma once

#include "cli/prepared_run.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace kvir::cli {

// Runs kvir-cli with the arguments that follow the program name and
// returns the exit code (exit_codes.h). `out` receives results only from a
// run that succeeded, and the help text; everything else goes to `err`.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const SystemResources& system);

// The prepare step of the command the arguments name, without running it.
// Throws what runCli turns into exit codes.
PreparedRun prepareCli(const std::vector<std::string>& arguments, std::ostream& err, const SystemResources& system);

// Prints the line for the exception being handled and returns its exit
// code. Call only inside a catch handler.
int reportFailure(std::ostream& err);

}  // namespace kvir::cli
