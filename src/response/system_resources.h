// What the machine grants a run of kvir-cli or of the Python package, and
// the check that a run fits into it before it allocates.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kvir {

struct SystemResources {
    std::uint64_t memory = UINT64_MAX;        // bytes the run may fill (MemAvailable)
    std::uint64_t addressSpace = UINT64_MAX;  // bytes of address space the limit still leaves
    std::uint64_t threadStack = 0;            // address space a thread's stack takes [bytes]
    unsigned cores = 1;
};

// MemAvailable of /proc/meminfo, the address-space limit (RLIMIT_AS) less
// what the process maps already, the stack size of a thread and the number
// of cores. What cannot be read counts as unlimited.
SystemResources probeSystem();

// The run does not fit into the memory the system grants. The message
// starts with "not enough memory: ".
class MemoryShortage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number of workers, at most `wanted` (>= 1), for which `shared` bytes
// plus `perWorker` bytes and a thread stack per worker fit. Throws
// MemoryShortage, naming `what` ("the solve", "the sweep"), the need of a
// single worker and the limit, when not even one does.
int affordableWorkers(std::uint64_t shared, std::uint64_t perWorker, int wanted, const SystemResources& system,
                      const std::string& what);

// Bytes as a short text: "512 kB", "1.41 GB".
std::string byteText(std::uint64_t bytes);

}  // namespace kvir
