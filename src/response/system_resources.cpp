/*
 * Works out how much memory, address space and how many cores the process may use, and fits a
 * number of workers to the memory. probeSystem combines /proc, the cgroup files and the resource
 * limits into one SystemResources, which affordableWorkers compares with the need of a run.
 * UINT64_MAX means no limit, so limits combine with std::min, and needs saturate instead of
 * wrapping round to small numbers that would seem to fit.
 */
#include "response/system_resources.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

namespace kvir {

namespace {

// The value in kB of the line "<key>: <value> kB" of a /proc file, in bytes.
std::uint64_t procValue(const char* file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Asking for the key with its colon at position 0 keeps a longer key with the same
        // beginning from matching.
        if (line.rfind(key + ":", 0) != 0)
            continue;
        std::istringstream fields(line.substr(key.size() + 1));
        std::uint64_t kilobytes = 0;
        if (fields >> kilobytes)
            return kilobytes * 1024;
    }
    return UINT64_MAX;
}

// Saturating arithmetic: UINT64_MAX stands for "no limit".
std::uint64_t add(std::uint64_t a, std::uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

std::uint64_t multiply(std::uint64_t a, std::uint64_t b)
{
    // b is tested first so that the division never divides by 0.
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

// The first number of a cgroup file ("max" and what is no number give
// UINT64_MAX).
std::uint64_t cgroupNumber(const std::string& path)
{
    std::ifstream in(path);
    std::uint64_t value = 0;
    return in >> value ? value : UINT64_MAX;
}

// limit − usage of the memory cgroup at folder and every folder above it
// up to top, the least of them.
std::uint64_t leftInHierarchy(std::string folder, const std::string& top, const char* limitFile, const char* usageFile)
{
    std::uint64_t left = UINT64_MAX;
    for (;;) {
        const std::uint64_t limit = cgroupNumber(folder + "/" + limitFile);
        const std::uint64_t usage = cgroupNumber(folder + "/" + usageFile);
        // A level without a limit or a readable usage does not count. Usage above the limit leaves
        // 0, where the unsigned difference would wrap.
        if (limit != UINT64_MAX && usage != UINT64_MAX)
            left = std::min(left, limit > usage ? limit - usage : 0);
        // top itself is read before the loop ends: from "/sys/fs/cgroup/a/b" with top
        // "/sys/fs/cgroup" the passes read a/b, a and top. The length test relies on folder
        // starting with top.
        if (folder.size() <= top.size())
            return left;
        folder.erase(folder.rfind('/'));
    }
}

}  // namespace

std::uint64_t cgroupMemoryLeft(const std::string& membership, const std::string& root)
{
    // Lines "id:controllers:path": "0::/path" of cgroup v2, "4:memory:/path"
    // of the v1 memory controller.
    std::istringstream lines(membership);
    std::uint64_t left = UINT64_MAX;
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        // The path "/" becomes empty, so the walk starts at the root folder itself and reads it
        // once.
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        if (controllers.empty()) {
            left = std::min(left, leftInHierarchy(root + path, root, "memory.max", "memory.current"));
            continue;
        }
        // A v1 line may name several controllers, such as "cpu,memory"; one without memory adds
        // nothing.
        std::istringstream names(controllers);
        for (std::string name; std::getline(names, name, ',');)
            if (name == "memory")
                left = std::min(left, leftInHierarchy(root + "/memory" + path, root + "/memory",
                                                      "memory.limit_in_bytes", "memory.usage_in_bytes"));
    }
    return left;
}

SystemResources probeSystem()
{
    SystemResources system;
    std::ostringstream membership;
    membership << std::ifstream("/proc/self/cgroup").rdbuf();
    system.memory = std::min(procValue("/proc/meminfo", "MemAvailable"), cgroupMemoryLeft(membership.str()));
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const std::uint64_t mapped = procValue("/proc/self/status", "VmSize");
        const std::uint64_t allowed = limit.rlim_cur;
        system.addressSpace = mapped == UINT64_MAX || mapped > allowed ? 0 : allowed - mapped;
    }
    // A thread's stack is as large as the main thread's limit, 8 MiB when unlimited.
    system.threadStack = 8u << 20;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        system.threadStack = limit.rlim_cur;
    // hardware_concurrency may return 0 when the number is unknown.
    system.cores = std::max(1u, std::thread::hardware_concurrency());
    return system;
}

int affordableWorkers(std::uint64_t shared, std::uint64_t perWorker, int wanted, const SystemResources& system,
                      const std::string& what)
{
    const auto memoryNeed = [&](int workers) { return add(shared, multiply(perWorker, std::uint64_t(workers))); };
    // The first thread is the calling one, whose stack is mapped already.
    const auto addressNeed = [&](int workers) {
        return add(memoryNeed(workers), multiply(system.threadStack, std::uint64_t(workers - 1)));
    };
    // Counting down returns the largest number that fits. With 1 GB shared, 2 GB per worker and 6
    // GB of memory, 4 workers need 9 GB and 3 need 7 GB, so 2 are returned at 5 GB if the address
    // space allows it.
    for (int workers = wanted; workers >= 1; --workers)
        if (memoryNeed(workers) <= system.memory && addressNeed(workers) <= system.addressSpace)
            return workers;
    // A single worker adds no stack, so both needs are equal here; when the memory suffices, it
    // was the address space that failed.
    if (memoryNeed(1) > system.memory)
        throw MemoryShortage("not enough memory: " + what + " needs " + byteText(memoryNeed(1)) + ", "
                             + byteText(system.memory) + " available");
    throw MemoryShortage("not enough memory: " + what + " needs " + byteText(memoryNeed(1))
                         + " of address space, the limit leaves " + byteText(system.addressSpace));
}

std::string byteText(std::uint64_t bytes)
{
    const char* const units[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
    double value = double(bytes);
    int unit = 0;
    // The steps are 1000, not 1024: 1410000000 bytes are divided three times and give "1.41 GB".
    // The bound on unit keeps the index inside units.
    while (value >= 1000 && unit < 6) {
        value /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.3g %s", value, units[unit]);
    return text;
}

}  // namespace kvir
