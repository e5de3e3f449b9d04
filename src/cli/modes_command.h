#pragma once

#include "cli/prepared_run.h"

namespace kvir::cli {

// kvir-cli modes: the first K natural frequencies of the undamped beam as
// CSV mode,f, or over a range of axial forces as T,mode,f.
PreparedRun prepareModes(CommandLine& options, std::ostream& notes, const SystemResources& system);

extern const char* const ModesHelp;

}  // namespace kvir::cli
