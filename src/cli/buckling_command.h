#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

// kvir-cli buckling: the axial force at which the beam buckles, as CSV T_cr.
PreparedRun prepareBuckling(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const BucklingHelp;

}  // namespace kvir::cli
