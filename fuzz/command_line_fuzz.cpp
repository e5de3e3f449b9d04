// Fuzz target for kvir-cli's command line.
//
// The input is the argument list, the arguments separated by zero bytes.
// Every command is prepared as the tool prepares it (options read and
// checked, memory planned against 256 MB) and, when its work is small,
// run; an argument list with --output, which would write files, is left
// out. Whatever the arguments, the tool must neither crash nor hang, must
// end with one of its exit codes, and must leave standard output empty
// whenever it fails.
#include "cli/exit_codes.h"
#include "cli/run_cli.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Node solves a fuzzed run may take: about a tenth of a second.
constexpr double MaxNodeSolves = 50'000;

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += char(data[i]);
    }
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kvir::cli;
    if (size > 512)
        return 0;
    const std::vector<std::string> arguments = argumentsOf(data, size);
    // --output writes a file of the name given: not in a fuzzer's folder.
    for (const std::string& argument : arguments)
        if (argument.rfind("--output", 0) == 0)
            return 0;
    kvir::SystemResources system;
    system.memory = 256u << 20;
    system.threadStack = 8u << 20;
    system.cores = 2;

    // Arguments that ask for much work are only prepared.
    try {
        std::ostringstream notes;
        if (prepareCli(arguments, notes, system).nodeSolves > MaxNodeSolves)
            return 0;
    } catch (...) {
        // runCli meets the same failure and reports it.
    }
    std::ostringstream out, err;
    const int code = runCli(arguments, out, err, system);
    if (code != Success && code != SystemFailure && code != BadCommandLine && code != FloatingPointFault)
        std::abort();
    if (code != Success && !out.str().empty()) {
        std::fprintf(stderr, "exit %d with output:\n%s", code, out.str().c_str());
        std::abort();
    }
    if (code != Success && err.str().empty())
        std::abort();
    return 0;
}
