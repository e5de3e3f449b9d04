#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

// kvir-cli resonances: the peaks of |quantity| at one node over a range of
// frequencies, each refined to 1e-6 of its frequency, as CSV
// peak,f,abs,kind.
PreparedRun prepareResonances(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const ResonancesHelp;

}  // namespace kvir::cli
