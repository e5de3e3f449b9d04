#pragma once

#include "cli/command_line.h"

#include <iosfwd>

namespace kvir::cli {

// kvir-cli solve: one frequency, every node, as CSV or as the result table.
// Writes nothing to `out` unless the whole solve succeeds.
void runSolve(CommandLine& options, std::ostream& out, std::ostream& notes);

extern const char* const SolveHelp;

}  // namespace kvir::cli
