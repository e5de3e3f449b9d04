// kvir-cli random: the RMS, 3σ and zero-crossing rate of the response to a
// stationary random load given by its power spectral density.
#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

PreparedRun prepareRandom(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const RandomHelp;

}  // namespace kvir::cli
