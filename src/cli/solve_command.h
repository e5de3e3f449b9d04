#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

// kvir-cli solve: one frequency, every node, as CSV or as the result table.
PreparedRun prepareSolve(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const SolveHelp;

}  // namespace kvir::cli
