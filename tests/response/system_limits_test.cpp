// Sweeps under the limits of the system: a capped number of threads, fewer
// threads when the system refuses more, and an allocation failure that
// reaches the caller as what it is, not as a failed solve.
#include "response/frequency_sweep.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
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

}  // namespace
}  // namespace kvir
