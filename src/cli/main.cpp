// kvir-cli: the beam calculator's command-line front end over the same
// numerics core as the windows. Exit codes: cli/exit_codes.h.
#include "cli/exit_codes.h"
#include "cli/output_file.h"
#include "cli/run_cli.h"

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A file size limit (ulimit -f) makes a write fail with EFBIG, which is
    // reported, instead of ending the process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    kvir::cli::OutputFile standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    int code = kvir::cli::SystemFailure;
    try {
        code = kvir::cli::runCli({argv + 1, argv + argc}, out, std::cerr, kvir::probeSystem());
    } catch (...) {
        code = kvir::cli::reportFailure(std::cerr);
    }
    if (!standardOutput.close()) {
        std::cerr << "kvir-cli: write error: " << standardOutput.error() << "\n";
        return kvir::cli::SystemFailure;
    }
    return code;
}
