#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

// kvir-cli beam: the beam file (.kvir) of the model options, on standard
// output, to keep or to hand on.
PreparedRun prepareBeam(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const BeamHelp;

}  // namespace kvir::cli
