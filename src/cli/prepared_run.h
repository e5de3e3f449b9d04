// A kvir-cli command whose command line has been read and checked, and
// whose memory has been planned, but which has not yet computed anything.
#pragma once

#include "cli/command_line.h"
#include "response/system_resources.h"

#include <functional>
#include <iosfwd>

namespace kvir::cli {

struct PreparedRun {
    using Run = std::function<void(std::ostream& out, std::ostream& notes)>;
    // Node solves the run takes at most: solves times nodes per solve.
    double nodeSolves = 0;
    // Computes and writes the results to `out`, notes and warnings to
    // `notes`. Writes nothing to `out` unless every solve succeeded.
    Run run;
};

// Reads a command's options (corrections are reported on `notes`), checks
// them and plans the memory. Throws UsageError or MemoryShortage.
using PrepareCommand = PreparedRun (*)(CommandLine& options, std::ostream& notes, const SystemResources& system);

}  // namespace kvir::cli
