// The options that kvir-cli sweep and kvir-cli resonances share besides
// the model options: the frequency range, where the response is taken,
// and the number of threads.
#pragma once

#include "cli/command_line.h"
#include "cli/model_options.h"
#include "response/response_case.h"

#include <string>
#include <vector>

namespace kvir::cli {

struct SweepOptions {
    ResponseCase responseCase;
    std::vector<double> frequencies;  // circular [rad/s], increasing
    ResponseProbe probe;              // default: deflection W at the load node
    int threads = 0;                  // 0: one per core
};

// Reads --from, --to, --steps, --log, --extended, --node or --at,
// --quantity, --threads, then the model options. Throws UsageError.
SweepOptions readSweepOptions(CommandLine& options, std::ostream& notes);

extern const char* const SweepOptionsHelp;

}  // namespace kvir::cli
