// Sweeps under the limits of the system: a capped number of threads, fewer
// threads when the system refuses more, an allocation failure that
// reaches the caller as what it is, not as a failed solve, and the memory
// a container's cgroups leave; the random response's plan within it.
#include "response/frequency_sweep.h"
#include "response/random_response.h"
#include "response/system_resources.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <thread>

namespace kvir {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;  // cannot run under an address-space limit
#else
constexpr bool AddressSanitizer = false;
#endif

// Address space [bytes] this process maps now.
rlim_t mappedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    rlim_t kilobytes = 0;
    while (status >> key)
        if (key == "VmSize:" && status >> kilobytes)
            break;
    return kilobytes * 1024;
}

void limitAddressSpace(rlim_t bytes)
{
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::exit(2);
}

TEST(SweepLimits, ThreadsAreCappedAtFourPerCore)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(workerCount(1'000'000, 100'000), MaxThreadsPerCore * cores);
    EXPECT_EQ(workerCount(3, 100'000), std::min(3, MaxThreadsPerCore * cores));
    EXPECT_EQ(workerCount(10, 0), std::min(10, cores));
}

// With room for only a few thread stacks, the sweep runs on the threads it
// gets and gives the output it gives on one.
TEST(SweepLimits, FewerThreadsWhenTheSystemRefusesMore)
{
    if (AddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer maps its shadow memory beyond any address-space limit";
    const ResponseCase c;
    std::vector<double> f;
    for (int i = 0; i < 64; ++i)
        f.push_back(10.0 * i);
    const SweepResult one = sweepFrequencies(c, f, {80}, 1);
    EXPECT_EXIT(
        {
            limitAddressSpace(mappedBytes() + (24u << 20));
            const SweepResult many = sweepFrequencies(c, f, {80}, 16);
            for (std::size_t k = 0; k < one.amplitudes.size(); ++k)
                if (many.amplitudes[k].W.Re != one.amplitudes[k].W.Re)
                    std::exit(1);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// Keeping the last node, both the single solve and the frequency engine
// need gigabytes for a chain of ten million nodes.
TEST(SweepLimits, AnAllocationFailureIsNoSweepError)
{
    if (AddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer maps its shadow memory beyond any address-space limit";
    for (const ResponseArithmetic arithmetic : {ResponseArithmetic::Extended, ResponseArithmetic::Lanes}) {
        for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
            ResponseCase c;
            c.variant = variant;
            c.arithmetic = arithmetic;
            c.model.kE = 10'000'000;
            EXPECT_EXIT(
                {
                    limitAddressSpace(mappedBytes() + (512u << 20));
                    try {
                        sweepFrequencies(c, {1.0}, {c.model.kE}, 1);
                    } catch (const std::bad_alloc&) {
                        std::exit(0);
                    } catch (const SweepError&) {
                        std::exit(1);
                    }
                    std::exit(3);
                },
                testing::ExitedWithCode(0), "")
                << (arithmetic == ResponseArithmetic::Lanes ? "engine" : "single solve") << ", variant "
                << int(variant);
        }
    }
}

TEST(SystemMemory, TheCgroupsOfTheProcessLimitIt)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("kvir_cgroup_" + std::to_string(::getpid()));
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text << "\n";
    };
    // v2: the job's own group, tighter above it; v1: the memory
    // controller's group.
    write("user/job/memory.max", "1000000");
    write("user/job/memory.current", "300000");
    write("user/memory.max", "max");
    write("user/memory.current", "5000000");
    write("memory/batch/memory.limit_in_bytes", "800000");
    write("memory/batch/memory.usage_in_bytes", "900000");
    write("loose/memory.max", "max");
    write("loose/memory.current", "42");
    const struct {
        const char* membership;
        std::uint64_t left;
    } cases[] = {
        {"0::/user/job\n", 700000},
        {"0::/loose\n", UINT64_MAX},
        {"4:memory:/batch\n3:cpu:/x\n", 0},              // beyond its limit: nothing left
        {"7:cpuacct,memory:/batch\n0::/user/job\n", 0},  // both kinds: the least
        {"0::/nowhere\n", UINT64_MAX},
        {"", UINT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cgroupMemoryLeft(c.membership, root.string()), c.left) << c.membership;
    write("user/memory.max", "400000");
    EXPECT_EQ(cgroupMemoryLeft("0::/user/job\n", root.string()), 0u);  // the parent holds 5 MB of its 0.4 MB
    fs::remove_all(root);
}

TEST(RandomPlan, TakesTheIntervalsThatFitAndRefusesOnlyWhatCannotRun)
{
    ResponseCase c;
    c.model.kE = 100000;
    SystemResources system;
    system.cores = 2;
    system.threadStack = 8u << 20;
    // Room for everything: the largest run on both cores.
    system.memory = std::uint64_t(64) << 30;
    RandomOptions planned = plannedRandomOptions(c, system);
    EXPECT_EQ(planned.maxIntervals, 2000u);
    EXPECT_EQ(planned.intervalsPerSweep, 64u);
    EXPECT_EQ(planned.threads, 2);
    // 2 GB for 100 001 nodes: fewer intervals, fewer per sweep, but a run.
    system.memory = std::uint64_t(2) << 30;
    planned = plannedRandomOptions(c, system);
    EXPECT_LT(planned.maxIntervals, 2000u);
    EXPECT_GE(planned.maxIntervals, 256u);
    EXPECT_GE(planned.threads, 1);
    system.memory = 100u << 20;
    EXPECT_THROW(plannedRandomOptions(c, system), MemoryShortage);
}

}  // namespace
}  // namespace kvir
