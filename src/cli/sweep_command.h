#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

// kvir-cli sweep: one quantity at one node over a range of frequencies, as
// CSV f,re,im,abs,phase_deg.
PreparedRun prepareSweep(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const SweepHelp;

}  // namespace kvir::cli
