#pragma once

#include "cli/command_line.h"

#include <iosfwd>

namespace kvir::cli {

// kvir-cli buckling: the axial force at which the beam buckles, as CSV T_cr.
void runBuckling(CommandLine& options, std::ostream& out, std::ostream& notes);

extern const char* const BucklingHelp;

}  // namespace kvir::cli
