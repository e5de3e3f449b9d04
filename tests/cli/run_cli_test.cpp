// kvir-cli's failures: exit codes, memory planned before it is touched, and
// output that could not be written.
#include "cli/exit_codes.h"
#include "cli/output_file.h"
#include "cli/run_cli.h"
#include "cli/sweep_options.h"
#include "model/errors.h"
#include "response/beam_solution.h"
#include "response/frequency_solver.h"
#include "response/frequency_sweep.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <new>
#include <ostream>
#include <sstream>
#include <system_error>

namespace kvir::cli {
namespace {

TEST(ExitCodes, EveryFailureIsOneLineAndItsCode)
{
    struct Case {
        std::exception_ptr failure;
        int code;
        const char* line;
    };
    // exception_ptr lets unrelated types share one table, down to a thrown int, which carries no
    // message and must end as an unknown failure. SweepError keeps the code of a floating-point
    // fault and puts its frequency in front of the text.
    const Case cases[] = {
        {std::make_exception_ptr(UsageError("--f: 'x' is not a number")), BadCommandLine,
         "kvir-cli: --f: 'x' is not a number\n"},
        {std::make_exception_ptr(FloatingPointError(OverflowMessage)), FloatingPointFault,
         "kvir-cli: floating-point overflow\n"},
        {std::make_exception_ptr(SweepError(1500, OverflowMessage)), FloatingPointFault,
         "kvir-cli: f = 1500 rad/s: floating-point overflow\n"},
        {std::make_exception_ptr(MemoryShortage("not enough memory: the solve needs 14 GB, 4 GB available")),
         SystemFailure, "kvir-cli: not enough memory: the solve needs 14 GB, 4 GB available\n"},
        {std::make_exception_ptr(std::bad_alloc()), SystemFailure,
         "kvir-cli: not enough memory: the system refused an allocation\n"},
        {std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again))),
         SystemFailure, "kvir-cli: the system refused: Resource temporarily unavailable\n"},
        {std::make_exception_ptr(42), SystemFailure, "kvir-cli: unknown failure\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        int code = -1;
        try {
            std::rethrow_exception(c.failure);
        } catch (...) {
            // reportFailure receives only the stream and takes the failure from the exception
            // being handled, so the call has to stay inside the handler.
            code = reportFailure(err);
        }
        EXPECT_EQ(code, c.code) << c.line;
        EXPECT_EQ(err.str(), c.line);
    }
}

// A machine of fixed size, so that the plans do not depend on the host: only the memory varies,
// with 8 MiB of stack per thread and two cores.
SystemResources withMemory(std::uint64_t bytes)
{
    SystemResources system;
    system.memory = bytes;
    system.threadStack = 8u << 20;
    system.cores = 2;
    return system;
}

TEST(MemoryPlan, ASolveThatDoesNotFitIsRefusedBeforeItStarts)
{
    std::ostringstream out, err;
    // The need counts nodes, one more than the elements, and 100'000'000 bytes print as 100 MB, in
    // decimal units.
    const int code = runCli({"solve", "--variant", "B", "--elements", "1000000"}, out, err, withMemory(100'000'000));
    EXPECT_EQ(code, SystemFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "kvir-cli: not enough memory: the solve needs "
                             + byteText(1'000'001 * solveBytesPerNode(SolverVariant::BPlus)) + ", 100 MB available\n");
}

TEST(MemoryPlan, ASweepTakesTheThreadsThatFit)
{
    std::ostringstream notes;
    CommandLine options({"--from", "0", "--to", "10", "--steps", "3", "--elements", "100000", "--variant", "B",
                         "--threads", "4", "--extended"});
    const SweepOptions sweep = readSweepOptions(options, notes);
    // Three frequencies, each kept twice, with an amplitude, a status and a
    // line of CSV.
    const std::uint64_t shared = 3 * (2 * sizeof(double) + sizeof(NodeAmplitude) + sizeof(FrequencyStatus) + 128);
    const std::uint64_t workspace = 100'001 * FrequencySolver::bytesPerNode(sweep.responseCase);
    // Three frequencies occupy at most three threads, though four are asked for and four
    // workspaces fit. Three also exceeds the two cores of withMemory, so the requested count is
    // not cut to the cores.
    EXPECT_EQ(planSweep(sweep, withMemory(shared + 4 * workspace), "the sweep").threads, 3);
    EXPECT_EQ(planSweep(sweep, withMemory(shared + 2 * workspace), "the sweep").threads, 2);
    EXPECT_EQ(planSweep(sweep, withMemory(shared + workspace), "the sweep").threads, 1);
    try {
        // One workspace's worth of memory lacks the shared part. The message names the need of a
        // single thread, the smallest plan.
        planSweep(sweep, withMemory(workspace), "the sweep");
        ADD_FAILURE() << "planned a sweep that does not fit";
    } catch (const MemoryShortage& e) {
        EXPECT_EQ(std::string(e.what()), "not enough memory: the sweep needs " + byteText(shared + workspace) + ", "
                                             + byteText(workspace) + " available");
    }
    // A second thread needs its stack besides its workspace in the address space.
    SystemResources limited = withMemory(UINT64_MAX);
    // Memory is no limit here. The bytes that allowed two threads as memory allow one as address
    // space, because two workspaces fill them exactly and leave nothing for the second stack.
    limited.addressSpace = shared + 2 * workspace;
    EXPECT_EQ(planSweep(sweep, limited, "the sweep").threads, 1);
}

TEST(OutputFile, AFullDeviceIsReported)
{
    // On Linux this device opens normally but fails every write with ENOSPC. Inserting into a
    // stream may only fill a buffer, so the result of close() is what has to reveal the loss.
    const int descriptor = open("/dev/full", O_WRONLY);
    ASSERT_GE(descriptor, 0);
    OutputFile file(descriptor);
    std::ostream out(&file);
    out << "node,x,W,V,N,M\n";
    EXPECT_FALSE(file.close());
    EXPECT_EQ(file.error(), "No space left on device");
}

}  // namespace
}  // namespace kvir::cli
