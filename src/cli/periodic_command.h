// kvir-cli periodic: the steady response to a periodic load given by its
// harmonics, over one period at one node or as the envelope along the beam.
#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

PreparedRun preparePeriodic(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const PeriodicHelp;

}  // namespace kvir::cli
