// The options that kvir-cli sweep and kvir-cli resonances share besides
// the model options: the frequency range, where the response is taken,
// and the number of threads, and the plan of a run over them.
#pragma once

#include "cli/command_line.h"
#include "cli/model_options.h"
#include "response/system_resources.h"
#include "model/response_case.h"

#include <iosfwd>
#include <vector>

namespace kvir::cli {

struct SweepOptions {
    ResponseCase responseCase;
    double from = 0;           // first frequency [rad/s]
    double to = 0;             // last frequency [rad/s]
    int steps = 0;             // number of frequencies, both ends included
    bool logarithmic = false;  // evenly spaced in log f
    ResponseProbe probe;       // default: deflection W at the load node
    int threads = 0;           // 0: one per core
};

// Reads --from, --to, --steps, --log, --extended, --node or --at,
// --quantity, --threads, then the model options, and checks the range on
// its ends. Throws UsageError.
SweepOptions readSweepOptions(CommandLine& options, std::ostream& notes);

// A sweep over the options' frequencies, planned.
struct SweepPlan {
    std::vector<double> frequencies;  // circular [rad/s], increasing
    int threads = 1;                  // workers that fit into memory
    double nodeSolves = 0;            // frequencies times nodes
};

// Plans the threads of a sweep that keeps one node, within the memory the
// system grants, then forms the frequencies. Throws MemoryShortage, and
// UsageError when the range is too narrow for distinct frequencies.
SweepPlan planSweep(const SweepOptions& sweep, const SystemResources& system, const std::string& what);

extern const char* const SweepOptionsHelp;

}  // namespace kvir::cli
