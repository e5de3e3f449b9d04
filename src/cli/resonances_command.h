#pragma once

#include "cli/command_line.h"

#include <iosfwd>

namespace kvir::cli {

// kvir-cli resonances: the peaks of |quantity| at one node over a range of
// frequencies, each refined to 1e-6 of its frequency, as CSV peak,f,abs.
void runResonances(CommandLine& options, std::ostream& out, std::ostream& notes);

extern const char* const ResonancesHelp;

}  // namespace kvir::cli
