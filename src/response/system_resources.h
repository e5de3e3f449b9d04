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

// MemAvailable of /proc/meminfo or what the memory cgroups of the process
// still grant, whichever is less; the address-space limit (RLIMIT_AS) less
// what the process maps already, the stack size of a thread and the number
// of cores. What cannot be read counts as unlimited.
SystemResources probeSystem();

// The memory [bytes] the cgroups of a process still grant: the least of
// limit − usage over its memory cgroup and every one above it, of cgroup
// v2 (memory.max, memory.current) or v1 (memory.limit_in_bytes,
// memory.usage_in_bytes). membership is the text of /proc/<pid>/cgroup,
// root the folder the cgroup file systems are mounted on. UINT64_MAX where
// no limit is set or none can be read.
std::uint64_t cgroupMemoryLeft(const std::string& membership, const std::string& root = "/sys/fs/cgroup");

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
