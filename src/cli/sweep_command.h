#pragma once

#include "cli/command_line.h"

#include <iosfwd>

namespace kvir::cli {

// kvir-cli sweep: one quantity at one node over a range of frequencies, as
// CSV f,re,im,abs,phase_deg. Writes nothing to `out` unless every
// frequency was solved.
void runSweep(CommandLine& options, std::ostream& out, std::ostream& notes);

extern const char* const SweepHelp;

}  // namespace kvir::cli
