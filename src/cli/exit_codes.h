// The exit codes of kvir-cli.
#pragma once

namespace kvir::cli {

enum ExitCode : int {
    Success = 0,
    SystemFailure = 1,       // out of memory, output not writable, no threads
    BadCommandLine = 2,      // unknown command or option, bad number, value out of range
    FloatingPointFault = 3,  // overflow, division by zero or invalid operation in a solve
};

}  // namespace kvir::cli
