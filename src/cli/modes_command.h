#pragma once

#include "cli/command_line.h"

#include <iosfwd>

namespace kvir::cli {

// kvir-cli modes: the first K natural frequencies of the undamped beam as
// CSV mode,f, or over a range of axial forces as T,mode,f.
void runModes(CommandLine& options, std::ostream& out, std::ostream& notes);

extern const char* const ModesHelp;

}  // namespace kvir::cli
