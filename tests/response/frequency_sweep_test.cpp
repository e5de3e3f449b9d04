/*
 * Holds sweepFrequencies to simpler computations of the same amplitudes: one solveBeam call per
 * frequency in extended arithmetic, one FrequencyEngine call for the lanes, and its own one-thread
 * result for other thread counts. These comparisons are bit for bit, because sharing the
 * frequencies among threads may not change an amplitude. Results lie in rows, one per frequency,
 * with a column for each requested node. The other tests hold the behaviour around the numbers:
 * node order, progress calls, cancelling, the frequency named in an error, rejected nodes and an
 * empty list.
 */
#include "response/frequency_sweep.h"

#include "reference/amplitude_bits.h"
#include "case_names.h"
#include "model/errors.h"
#include "response/beam_solution.h"
#include "response/frequency_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvir {
namespace {

using testing::sameBits;

// Frequencies from static load through the first resonances to far above
// them, unevenly spaced so that blocks of work differ between threads.
std::vector<double> mixedFrequencies(std::size_t count)
{
    // The list starts 0, 1.62, 3.98, 3.33: every third index lacks the linear term, so the values
    // are not sorted, and results must stay tied to the index of their frequency.
    std::vector<double> f(count);
    for (std::size_t i = 0; i < count; ++i)
        f[i] = 0.37 * double(i * i) + (i % 3 == 0 ? 0.0 : 1.25 * double(i));
    return f;
}

struct CaseRow {
    const char* name;
    SolverVariant variant;
    int qm;
    double T;
    double u3;
};

// Amplitudes at every node from one solve by the case's own solver.
std::vector<NodeAmplitude> singleSolve(const ResponseCase& c, double f)
{
    return solveBeam(c, f).amplitude;
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const CaseRow& row, std::ostream* out)
{
    *out << row.name;
}

ResponseCase responseCase(const CaseRow& row, ResponseArithmetic arithmetic)
{
    ResponseCase c;
    c.variant = row.variant;
    c.qm = row.qm;
    c.T = row.T;
    c.model.u3 = row.u3;
    c.arithmetic = arithmetic;
    return c;
}

class SweepEqualsSingleSolves : public ::testing::TestWithParam<CaseRow> {};

TEST_P(SweepEqualsSingleSolves, AtEveryNodeBitForBitInExtendedArithmetic)
{
    const ResponseCase c = responseCase(GetParam(), ResponseArithmetic::Extended);
    const std::vector<double> frequencies = mixedFrequencies(40);

    // An empty node list asks for every node, so column j below is node j and lines up with the
    // single solve's amplitudes.
    const SweepResult sweep = sweepFrequencies(c, frequencies, {}, 2);

    ASSERT_EQ(sweep.nodes.size(), std::size_t(c.model.kE) + 1);
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const std::vector<NodeAmplitude> single = singleSolve(c, frequencies[i]);
        for (std::size_t j = 0; j < sweep.nodes.size(); ++j)
            ASSERT_TRUE(sameBits(sweep.at(i, j), single[j])) << "f = " << frequencies[i] << ", node " << j;
    }
}

// By default the sweep runs on the frequency engine of the widest SIMD
// target, whose accuracy frequency_engine_test.cpp holds.
TEST_P(SweepEqualsSingleSolves, OnTheFrequencyEngineByDefault)
{
    const ResponseCase c = responseCase(GetParam(), ResponseArithmetic::Lanes);
    const std::vector<double> frequencies = mixedFrequencies(40);
    // Out of order on purpose of the comparison: sweep and engine get the same list, so their flat
    // arrays match entry by entry only if the sweep keeps the columns as requested.
    const std::vector<int> nodes{0, 80, 17, 160};

    const SweepResult sweep = sweepFrequencies(c, frequencies, nodes, 2);

    std::vector<NodeAmplitude> lanes(frequencies.size() * nodes.size());
    std::vector<FrequencyStatus> status(frequencies.size());
    FrequencyEngine().solve(c, frequencies, nodes, lanes, status);
    for (std::size_t k = 0; k < lanes.size(); ++k)
        ASSERT_TRUE(sameBits(sweep.amplitudes[k], lanes[k])) << "entry " << k;
}

INSTANTIATE_TEST_SUITE_P(LoadKindsAndAxialForces, SweepEqualsSingleSolves,
                         ::testing::Values(CaseRow{"AForceAtMiddle", SolverVariant::A, 0, 0.0, 1.0},
                                           CaseRow{"AMomentUnderCompression", SolverVariant::A, 1, -20000.0, 1.0},
                                           CaseRow{"AForceAtEndUnderTension", SolverVariant::A, 0, 50000.0, 2.0},
                                           CaseRow{"BForceAtMiddle", SolverVariant::BPlus, 0, 0.0, 1.0},
                                           CaseRow{"BMomentUnderCompression", SolverVariant::BPlus, 1, -20000.0, 1.0},
                                           CaseRow{"BForceAtEndUnderTension", SolverVariant::BPlus, 0, 50000.0, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

class ThreadCount : public ::testing::TestWithParam<std::tuple<SolverVariant, ResponseArithmetic>> {};

TEST_P(ThreadCount, DoesNotChangeTheOutput)
{
    ResponseCase c;
    c.variant = std::get<0>(GetParam());
    c.arithmetic = std::get<1>(GetParam());
    c.model.u1 = 0.3;
    // 203 divides by neither 2 nor 3, so those thread counts cannot split the frequencies into
    // equal shares.
    const std::vector<double> frequencies = mixedFrequencies(203);
    const std::vector<int> nodes{80, 0, 160, 41};

    const SweepResult reference = sweepFrequencies(c, frequencies, nodes, 1);

    for (int threads : {2, 3, 7, 0}) {
        const SweepResult other = sweepFrequencies(c, frequencies, nodes, threads);
        ASSERT_EQ(other.amplitudes.size(), reference.amplitudes.size());
        for (std::size_t k = 0; k < reference.amplitudes.size(); ++k)
            ASSERT_TRUE(sameBits(other.amplitudes[k], reference.amplitudes[k])) << threads << " threads, entry " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, ThreadCount,
                         ::testing::Combine(::testing::Values(SolverVariant::A, SolverVariant::BPlus),
                                            ::testing::Values(ResponseArithmetic::Lanes, ResponseArithmetic::Extended)),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each combination, so variant
                             // and arithmetic both go into it.
                             return variantName(std::get<0>(info.param)) + arithmeticName(std::get<1>(info.param));
                         });

TEST(FrequencySweep, ChosenNodesAreKeptInTheirOrder)
{
    const ResponseCase c;
    const std::vector<double> frequencies{0.0, 300.0, 2500.0};
    const SweepResult all = sweepFrequencies(c, frequencies, {});
    // Node 120 is asked for twice and must fill two columns: three frequencies times three
    // requested nodes give the 9 amplitudes checked below, with nothing sorted or merged.
    const SweepResult chosen = sweepFrequencies(c, frequencies, {120, 3, 120});

    ASSERT_EQ(chosen.amplitudes.size(), 9u);
    // The full sweep holds the nodes in ascending order from 0, so a node's number serves as its
    // column there.
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        for (std::size_t j = 0; j < chosen.nodes.size(); ++j)
            EXPECT_TRUE(sameBits(chosen.at(i, j), all.at(i, std::size_t(chosen.nodes[j]))));
}

TEST(FrequencySweep, ReportsProgressUpToTheTotal)
{
    const ResponseCase c;
    std::vector<std::size_t> reports;
    // The callback appends to reports without a lock, so this test relies on the sweep never
    // running two progress calls at the same time, even with two threads.
    auto progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 100u);
        reports.push_back(done);
        return true;
    };
    sweepFrequencies(c, mixedFrequencies(100), {80}, 2, progress);

    ASSERT_FALSE(reports.empty());
    // Sorted allows equal neighbours, so the count may stand still between calls but not fall
    // back; the last call must report the full 100.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 100u);
}

// How far the other threads get before they notice depends on the
// scheduler; one thread stops right after its first range.
TEST(FrequencySweep, StopsWhenTheCallbackSaysSo)
{
    const ResponseCase c;
    for (int threads : {1, 2}) {
        std::size_t calls = 0;
        std::size_t lastDone = 0;
        auto cancelAtOnce = [&](std::size_t done, std::size_t) {
            ++calls;
            lastDone = done;
            return false;
        };
        EXPECT_THROW(sweepFrequencies(c, mixedFrequencies(2000), {80}, threads, cancelAtOnce), Cancelled);
        // Once the callback has returned false it must not be called again, with two threads as
        // well as with one.
        EXPECT_EQ(calls, 1u);
        if (threads == 1) {
            // One thread must stop with fewer than 100 of the 2000 frequencies done, which bounds
            // the size of its first range.
            EXPECT_LT(lastDone, 100u);
        }
    }
}

class FailingFrequency : public ::testing::TestWithParam<ResponseArithmetic> {};

TEST_P(FailingFrequency, IsNamedWhateverTheThreadCount)
{
    // -m·f² overflows at such frequencies; the lowest one is reported.
    ResponseCase c;
    c.arithmetic = GetParam();
    std::vector<double> frequencies = mixedFrequencies(60);
    // Index 37 comes before 51 and also holds the smaller value. With several threads the failure
    // at 51 may turn up first, yet the error must still name 1e200.
    frequencies[37] = 1e200;
    frequencies[51] = 1e300;

    for (int threads : {1, 2, 5}) {
        try {
            sweepFrequencies(c, frequencies, {80}, threads);
            // FAIL() returns from the test rather than throwing, so the handler below does not
            // catch it.
            FAIL() << "no error with " << threads << " threads";
        } catch (const SweepError& e) {
            // The exception carries the frequency and the solver's message separately, and what()
            // joins the two with the unit.
            EXPECT_EQ(e.frequency(), 1e200);
            EXPECT_EQ(e.solverMessage(), OverflowMessage);
            EXPECT_EQ(std::string(e.what()), std::string("f = 1e+200 rad/s: ") + OverflowMessage);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothArithmetics, FailingFrequency,
                         ::testing::Values(ResponseArithmetic::Lanes, ResponseArithmetic::Extended),
                         [](const auto& info) { return arithmeticName(info.param); });

TEST(FrequencySweep, RejectsNodesOffTheBeam)
{
    const ResponseCase c;
    // The tests above take node 160 on this default beam, so 161 is the first number past its end
    // and -1 the first before its start.
    EXPECT_THROW(sweepFrequencies(c, {10.0}, {161}), std::invalid_argument);
    EXPECT_THROW(sweepFrequencies(c, {10.0}, {-1}), std::invalid_argument);
}

TEST(FrequencySweep, NoFrequenciesGiveAnEmptyResult)
{
    // With no frequencies there are no rows, so the result is empty although a node was requested,
    // and nothing is thrown.
    const SweepResult r = sweepFrequencies(ResponseCase{}, {}, {80});
    EXPECT_TRUE(r.amplitudes.empty());
}

}  // namespace
}  // namespace kvir
