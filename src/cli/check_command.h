#pragma once

#include "cli/command_line.h"

#include <iosfwd>

namespace kvir::cli {

// kvir-cli check: both variants solve the beam; for W, V, N and M the
// largest difference relative to the largest magnitude along the beam, as
// CSV quantity,difference,node.
void runCheck(CommandLine& options, std::ostream& out, std::ostream& notes);

extern const char* const CheckHelp;

}  // namespace kvir::cli
