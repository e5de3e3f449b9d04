#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

// kvir-cli check: both variants solve the beam; for W, V, N and M the
// largest difference relative to the largest magnitude along the beam, as
// CSV quantity,difference,node.
PreparedRun prepareCheck(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const CheckHelp;

}  // namespace kvir::cli
