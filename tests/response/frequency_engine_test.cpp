// The frequency engine on every SIMD target this machine has: against the
// 34-digit solution of the same discrete beam down to f = 0, against the
// single solve with its extended intermediates, the targets against each
// other, marching only as far as the kept nodes need, and faults told
// apart frequency by frequency.
#include "response/frequency_engine.h"

#include "reference/amplitude_bits.h"
#include "reference/reference_beam.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "response/beam_solution.h"
#include "response/rounding_limit.h"
#include "variant_a/lane_march.h"
#include "variant_b/lane_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <string>
#include <vector>

namespace kvir {
namespace {

using testing::sameBits;

struct EngineCase {
    const char* name;
    SolverVariant variant;
    int qm = 0;
    double T = 0;                         // [N]
    double u1 = 0.5, u2 = 1.5, u3 = 1.0;  // [m]
    double c1 = 1e8, c2 = 1e8;            // [N/m]
    int n = 160;
    double Po = 7800;       // [kg/m³]
    BeamOptions options{};  // how the nodes lump mass, rotary inertia and damping
    double bM = 0.005;      // [N·s/m], per unit length [N·s/m²] with dampingPerLength
};

// The model options, each on its own and all three together.
constexpr BeamOptions HalvedEnds{true, false, false};
constexpr BeamOptions PhysicalRotary{false, true, false};
constexpr BeamOptions DampingPerLength{false, false, true};
constexpr BeamOptions AllOptions{true, true, true};

void PrintTo(const EngineCase& row, std::ostream* out)
{
    *out << row.name;
}

ResponseCase responseCase(const EngineCase& row)
{
    ResponseCase c;
    c.variant = row.variant;
    c.qm = row.qm;
    c.T = row.T;
    c.model.u1 = row.u1;
    c.model.u2 = row.u2;
    c.model.u3 = row.u3;
    c.model.c1 = row.c1;
    c.model.c2 = row.c2;
    c.model.kE = row.n;
    c.model.Po = row.Po;
    c.model.Options = row.options;
    c.model.bM = row.bM;
    return c;
}

// Amplitudes at every node from the single solve of the case's variant.
std::vector<NodeAmplitude> singleSolve(const ResponseCase& c, double f)
{
    return solveBeam(c, f).amplitude;
}

std::vector<int> allNodes(const ResponseCase& c)
{
    std::vector<int> nodes(std::size_t(c.model.kE) + 1);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = int(i);
    return nodes;
}

struct EngineRun {
    std::vector<NodeAmplitude> amplitudes;  // row per frequency
    std::vector<FrequencyStatus> status;
};

EngineRun run(FrequencyEngine& engine, const ResponseCase& c, const std::vector<double>& f,
              const std::vector<int>& nodes)
{
    EngineRun r;
    r.amplitudes.resize(f.size() * nodes.size());
    r.status.resize(f.size());
    engine.solve(c, f, nodes, r.amplitudes, r.status);
    return r;
}

// From static load through the first resonances to far above them; f = 0
// shares its block with the others, and so do the frequencies just above
// it, where the free ends' compliance swamps the beam's.
const std::vector<double> Frequencies{0.0, 1e-12, 1e-8,  1e-5,   1e-3,   0.5,    1.0,
                                      7.5, 76.96, 250.0, 1234.5, 5000.0, 20000.0};

std::string targetName(const ::testing::TestParamInfo<std::tuple<SimdTarget, EngineCase>>& info)
{
    std::string name = simdTargetName(std::get<0>(info.param));
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return std::get<1>(info.param).name + std::string("_") + name;
}

class EngineAccuracy : public ::testing::TestWithParam<std::tuple<SimdTarget, EngineCase>> {};

// Each quantity at every node within 1e-9 of its largest magnitude along
// the beam (1e-6 for f <= 1 rad/s, where the single solve's compliance
// march loses digits to the nearly free ends). Where rounding near f = 0
// spoils the single solve (response/rounding_limit.h), the comparison
// stops: the engine keeps its digits there (EngineNearZero). So it does at
// f = 0 itself, where the single solve gives a free end the compliance
// 1000 and the engine the limit f -> 0 (EngineNearZero, EngineStaticLimit).
TEST_P(EngineAccuracy, AgreesWithTheExtendedSingleSolve)
{
    const auto& [target, row] = GetParam();
    const ResponseCase c = responseCase(row);
    const std::vector<int> nodes = allNodes(c);
    FrequencyEngine engine(target);
    const EngineRun lanes = run(engine, c, Frequencies, nodes);

    ResponseCase single = c;
    single.arithmetic = ResponseArithmetic::Extended;
    const EndRounding rounding(single);
    for (std::size_t i = 0; i < Frequencies.size(); ++i) {
        const double f = Frequencies[i];
        ASSERT_EQ(lanes.status[i].faults, 0) << "f = " << f;
        if (rounding.limited(f) || f == 0)
            continue;
        const std::vector<NodeAmplitude> single = singleSolve(c, f);
        const double tolerance = f <= 1 ? 1e-6 : 1e-9;
        for (const ResponseQuantity q :
             {ResponseQuantity::W, ResponseQuantity::V, ResponseQuantity::N, ResponseQuantity::M}) {
            double largest = 0;
            for (const NodeAmplitude& a : single)
                largest = std::max(largest, CAbs(quantityOf(a, q)));
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                const TComplex x = quantityOf(lanes.amplitudes[i * nodes.size() + k], q);
                const TComplex y = quantityOf(single[k], q);
                const double error = CAbs(CMake(x.Re - y.Re, x.Imag - y.Imag));
                ASSERT_LE(error, tolerance * largest) << "f = " << f << ", node " << k << ", quantity " << unitOf(q);
            }
        }
    }
}

const EngineCase Cases[] = {
    {"ADefaults", SolverVariant::A},
    {"ATension", SolverVariant::A, 0, 5e4},
    {"ACompression", SolverVariant::A, 0, -2e4},
    {"AMomentLoad", SolverVariant::A, 1, 0.0, 0.5, 1.5, 0.8},
    {"ASpringsAtTheEnds", SolverVariant::A, 0, 0.0, 0.0, 2.0, 1.3},
    {"ABetweenNodes", SolverVariant::A, 1, -3000.0, 0.5135, 1.4937, 0.7031, 3e7, 2e9},
    {"ATwoSupportsOnOneNode", SolverVariant::A, 0, 0.0, 0.5, 0.501, 2.0, 3e7, 1e9},
    {"AMassless", SolverVariant::A, 0, 1000.0, 0.5, 1.5, 0.0, 1e8, 1e8, 160, 0.0},
    {"AOneElement", SolverVariant::A, 0, 100.0, 0.0, 2.0, 2.0, 1e6, 1e6, 1},
    {"ATwoThousandElements", SolverVariant::A, 1, -5000.0, 0.25, 1.9, 0.3, 1e8, 1e8, 2000},
    {"AHalvedEndsSpringsAtTheEnds", SolverVariant::A, 0, 0.0, 0.0, 2.0, 1.3, 1e8, 1e8, 160, 7800, HalvedEnds},
    {"APhysicalRotaryMomentLoad", SolverVariant::A, 1, 0.0, 0.5, 1.5, 0.0, 1e8, 1e8, 160, 7800, PhysicalRotary},
    // The default beam's damping, 161 nodes of 0.005 N·s/m, spread over its length.
    {"ADampingPerLengthAtAnEnd", SolverVariant::A, 0, 0.0, 0.5, 1.5, 2.0, 1e8, 1e8, 160, 7800, DampingPerLength, 0.4},
    {"AAllOptions", SolverVariant::A, 0, -3000.0, 0.5135, 1.4937, 0.0, 3e7, 2e9, 160, 7800, AllOptions},
    {"BDefaults", SolverVariant::BPlus},
    {"BTension", SolverVariant::BPlus, 0, 5e4},
    {"BCompression", SolverVariant::BPlus, 0, -2e4},
    {"BMomentLoad", SolverVariant::BPlus, 1, 0.0, 0.5, 1.5, 0.8},
    {"BSpringsAtTheEnds", SolverVariant::BPlus, 0, 0.0, 0.0, 2.0, 1.3},
    {"BBetweenNodes", SolverVariant::BPlus, 1, -3000.0, 0.5135, 1.4937, 0.7031, 3e7, 2e9},
    {"BTwoSupportsOnOneNode", SolverVariant::BPlus, 0, 0.0, 0.5, 0.501, 2.0, 3e7, 1e9},
    {"BMassless", SolverVariant::BPlus, 0, 1000.0, 0.5, 1.5, 0.0, 1e8, 1e8, 160, 0.0},
    {"BOneElement", SolverVariant::BPlus, 0, 100.0, 0.0, 2.0, 2.0, 1e6, 1e6, 1},
    {"BTwoThousandElements", SolverVariant::BPlus, 1, -5000.0, 0.25, 1.9, 0.3, 1e8, 1e8, 2000},
    {"BHalvedEndsSpringsAtTheEnds", SolverVariant::BPlus, 0, 0.0, 0.0, 2.0, 1.3, 1e8, 1e8, 160, 7800, HalvedEnds},
    {"BPhysicalRotaryMomentLoad", SolverVariant::BPlus, 1, 0.0, 0.5, 1.5, 0.0, 1e8, 1e8, 160, 7800, PhysicalRotary},
    {"BDampingPerLengthAtAnEnd", SolverVariant::BPlus, 0, 0.0, 0.5, 1.5, 2.0, 1e8, 1e8, 160, 7800, DampingPerLength,
     0.4},
    {"BAllOptions", SolverVariant::BPlus, 0, -3000.0, 0.5135, 1.4937, 0.0, 3e7, 2e9, 160, 7800, AllOptions},
    // Free ends with their own end masses (the stiffness march's end nodes).
    {"AHalvedEndsFreeEnds", SolverVariant::A, 1, -2000.0, 0.5, 1.5, 0.8, 1e8, 1e8, 160, 7800, HalvedEnds},
    {"BHalvedEndsFreeEnds", SolverVariant::BPlus, 1, -2000.0, 0.5, 1.5, 0.8, 1e8, 1e8, 160, 7800, HalvedEnds},
};

// Long enough that a march over the whole beam takes its block in two
// passes, where a march to a node near the left end takes it in one.
const EngineCase LongBeam{"ALongWithoutAxialForce", SolverVariant::A, 0, 0.0, 0.25, 1.9, 0.3, 1e8, 1e8, 2000};

INSTANTIATE_TEST_SUITE_P(EveryTarget, EngineAccuracy,
                         ::testing::Combine(::testing::ValuesIn(availableSimdTargets()), ::testing::ValuesIn(Cases)),
                         targetName);

// The beams whose discrete model the reference solves as the engine does:
// every position on a node, two supports on two nodes (a beam that one
// support holds turns with the compliance of its free ends, and Variant A
// drops the node damping of a massless beam), with the end masses and
// the rotary inertia of the model options.
std::vector<EngineCase> casesNamed(std::initializer_list<std::string> names)
{
    std::vector<EngineCase> out;
    for (const EngineCase& c : Cases)
        if (std::find(names.begin(), names.end(), c.name) != names.end())
            out.push_back(c);
    EXPECT_EQ(out.size(), names.size());
    return out;
}

const std::vector<EngineCase> ReferenceCases =
    casesNamed({"ADefaults", "ATension", "ACompression", "AMomentLoad", "ASpringsAtTheEnds", "AOneElement",
                "AHalvedEndsSpringsAtTheEnds", "APhysicalRotaryMomentLoad", "BDefaults", "BTension", "BCompression",
                "BMomentLoad", "BSpringsAtTheEnds", "BMassless", "BOneElement", "BHalvedEndsSpringsAtTheEnds",
                "BPhysicalRotaryMomentLoad", "AHalvedEndsFreeEnds", "BHalvedEndsFreeEnds"});

// From f = 0 through the frequencies at which the free ends' compliance
// swamps the beam's (all digits lost near 1e-12 rad/s, and the ends
// clamped by the division floor below 1e-30) to the first resonances.
const std::vector<double> NearZero{0.0, 1e-300, 1e-100, 1e-20, 1e-12, 1e-8, 1e-5, 1e-3, 0.1, 1.0, 7.5, 76.96, 250.0};

using Amplitudes = std::vector<NodeAmplitude>;

std::complex<long double> referencePart(const test::ReferenceNode& x, ResponseQuantity q)
{
    switch (q) {
    case ResponseQuantity::W:
        return x.W;
    case ResponseQuantity::V:
        return x.V;
    case ResponseQuantity::N:
        return x.N;
    default:
        return x.M;
    }
}

const ResponseQuantity Quantities[] = {ResponseQuantity::W, ResponseQuantity::V, ResponseQuantity::N,
                                       ResponseQuantity::M};

// Every quantity at every node within 1e-9 of its largest magnitude along
// the beam, at every frequency, against the 34-digit solution of the beam
// whose free ends have no stiffness at f = 0.
class EngineNearZero : public ::testing::TestWithParam<std::tuple<SimdTarget, EngineCase>> {};

TEST_P(EngineNearZero, MatchesTheReferenceBeam)
{
    const auto& [target, row] = GetParam();
    const ResponseCase c = responseCase(row);
    const std::vector<int> nodes = allNodes(c);
    FrequencyEngine engine(target);
    const EngineRun lanes = run(engine, c, NearZero, nodes);
    for (std::size_t i = 0; i < NearZero.size(); ++i) {
        ASSERT_EQ(lanes.status[i].faults, 0) << "f = " << NearZero[i];
        EXPECT_FALSE(lanes.status[i].unbounded) << "f = " << NearZero[i];
        TBeamModel model = c.model;
        model.f = NearZero[i];
        // At f = 0 the engine gives the limit f -> 0: free ends without a
        // stand-in stiffness.
        const std::vector<test::ReferenceNode> reference =
            test::ReferenceSolution(model, c.T, c.qm, test::FreeEnds::Zero);
        for (const ResponseQuantity q : Quantities) {
            long double largest = 0;
            for (const test::ReferenceNode& x : reference)
                largest = std::max(largest, std::abs(referencePart(x, q)));
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                const TComplex x = quantityOf(lanes.amplitudes[i * nodes.size() + k], q);
                const long double error =
                    std::abs(std::complex<long double>(x.Re, x.Imag) - referencePart(reference[k], q));
                ASSERT_LE(double(error), 1e-9 * double(largest))
                    << "f = " << NearZero[i] << ", node " << k << ", quantity " << unitOf(q);
            }
        }
    }
}

class EngineStaticLimit : public ::testing::TestWithParam<std::tuple<SimdTarget, EngineCase>> {};

// Below f = 1e-3 rad/s the response runs into the static one at f = 0,
// which is its limit: real parts within 1e-6 of it down to 1e-5 rad/s and
// within 1e-10 below (the free ends take no stand-in stiffness at f = 0),
// imaginary parts falling in proportion to f. (Not on one element, whose
// shear force, 5e-5 of the load, still moves by 1e-5 of itself up to
// 1e-3 rad/s.)
TEST_P(EngineStaticLimit, RunsIntoIt)
{
    const auto& [target, row] = GetParam();
    const ResponseCase c = responseCase(row);
    const std::vector<int> nodes = allNodes(c);
    const std::vector<double> f{0.0, 1e-3, 1e-5, 1e-8, 1e-12, 1e-20, 1e-100, 1e-300};
    FrequencyEngine engine(target);
    const EngineRun lanes = run(engine, c, f, nodes);
    const auto at = [&](std::size_t i, std::size_t k, ResponseQuantity q) {
        return quantityOf(lanes.amplitudes[i * nodes.size() + k], q);
    };
    for (const ResponseQuantity q : Quantities) {
        double largest = 0, damped = 0;  // largest |x| at f = 0, largest |Im x| at 1e-3
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            largest = std::max(largest, CAbs(at(0, k, q)));
            damped = std::max(damped, std::fabs(at(1, k, q).Imag));
        }
        for (std::size_t i = 1; i < f.size(); ++i)
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                const TComplex x = at(i, k, q);
                ASSERT_LE(std::fabs(x.Re - at(0, k, q).Re), (f[i] >= 1e-5 ? 1e-6 : 1e-10) * largest)
                    << "f = " << f[i] << ", node " << k << ", quantity " << unitOf(q);
                ASSERT_LE(std::fabs(x.Imag), 2 * damped * (f[i] / 1e-3) + 1e-13 * largest)
                    << "f = " << f[i] << ", node " << k << ", quantity " << unitOf(q);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceBeams, EngineNearZero,
                         ::testing::Combine(::testing::ValuesIn(availableSimdTargets()),
                                            ::testing::ValuesIn(ReferenceCases)),
                         targetName);

INSTANTIATE_TEST_SUITE_P(
    Beams, EngineStaticLimit,
    ::testing::Combine(::testing::ValuesIn(availableSimdTargets()),
                       ::testing::ValuesIn(casesNamed({"ADefaults", "ATension", "AMomentLoad", "ASpringsAtTheEnds",
                                                       "AHalvedEndsSpringsAtTheEnds", "BDefaults", "BCompression",
                                                       "BMomentLoad", "BMassless", "BPhysicalRotaryMomentLoad",
                                                       "AHalvedEndsFreeEnds", "BHalvedEndsFreeEnds"}))),
    targetName);

class EngineTargets : public ::testing::TestWithParam<EngineCase> {};

// The lanes do the same double operations on every target, none fused.
TEST_P(EngineTargets, GiveTheSameBits)
{
    const ResponseCase c = responseCase(GetParam());
    const std::vector<int> nodes = allNodes(c);
    const std::vector<SimdTarget> targets = availableSimdTargets();
    FrequencyEngine narrowest(targets.back());
    const EngineRun reference = run(narrowest, c, Frequencies, nodes);
    for (const SimdTarget target : targets) {
        FrequencyEngine engine(target);
        const EngineRun other = run(engine, c, Frequencies, nodes);
        for (std::size_t k = 0; k < reference.amplitudes.size(); ++k)
            ASSERT_TRUE(sameBits(other.amplitudes[k], reference.amplitudes[k]))
                << simdTargetName(target) << ", entry " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, EngineTargets,
                         ::testing::Values(Cases[0], Cases[5], Cases[13], Cases[14], Cases[19], Cases[27], LongBeam),
                         [](const auto& info) { return std::string(info.param.name); });

class EnginePartialMarch : public ::testing::TestWithParam<EngineCase> {};

// Marching only as far as the kept nodes need changes no bit of them, and
// neither does the block a frequency shares with others.
TEST_P(EnginePartialMarch, KeepsTheBitsOfTheFullSolve)
{
    const ResponseCase c = responseCase(GetParam());
    const int n = c.model.kE;
    const std::vector<int> all = allNodes(c);
    FrequencyEngine engine;
    const EngineRun full = run(engine, c, Frequencies, all);

    const std::vector<std::vector<int>> choices{{0}, {n}, {n / 2}, {n - 1}, {1}, {3, n - 10}, {n, 0, n / 3, n}};
    for (const std::vector<int>& nodes : choices) {
        for (std::size_t i = 0; i < Frequencies.size(); ++i) {
            const EngineRun alone = run(engine, c, {Frequencies[i]}, nodes);
            for (std::size_t j = 0; j < nodes.size(); ++j)
                ASSERT_TRUE(sameBits(alone.amplitudes[j], full.amplitudes[i * all.size() + std::size_t(nodes[j])]))
                    << "f = " << Frequencies[i] << ", node " << nodes[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, EnginePartialMarch,
                         ::testing::Values(Cases[1], Cases[4], Cases[6], Cases[9], Cases[10], Cases[15], Cases[18],
                                           Cases[20], Cases[24], LongBeam),
                         [](const auto& info) { return std::string(info.param.name); });

class EngineFaults : public ::testing::TestWithParam<SimdTarget> {};

// -m·f² squared overflows at 1e150 rad/s inside the lanes, -m·f² itself at
// 1e200 rad/s; each frequency is told apart from its block.
TEST_P(EngineFaults, AreToldFrequencyByFrequency)
{
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        ResponseCase c;
        c.variant = variant;
        std::vector<double> f;
        for (int i = 0; i < 19; ++i)
            f.push_back(13.0 * i);
        f[5] = 1e150;
        f[9] = 1e200;
        const std::vector<int> nodes{80, 3};
        FrequencyEngine engine(GetParam());
        const EngineRun r = run(engine, c, f, nodes);

        for (std::size_t i = 0; i < f.size(); ++i) {
            if (i == 5 || i == 9) {
                ASSERT_NE(r.status[i].faults, 0) << "f = " << f[i];
                EXPECT_STREQ(faultMessage(r.status[i].faults), OverflowMessage);
                continue;
            }
            ASSERT_EQ(r.status[i].faults, 0) << "f = " << f[i];
            const EngineRun alone = run(engine, c, {f[i]}, nodes);
            for (std::size_t j = 0; j < nodes.size(); ++j)
                EXPECT_TRUE(sameBits(r.amplitudes[i * nodes.size() + j], alone.amplitudes[j])) << "f = " << f[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, EngineFaults, ::testing::ValuesIn(availableSimdTargets()), [](const auto& info) {
    std::string name = simdTargetName(info.param);
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
});

// One engine taking beam after beam, as a thread of a study does, gives
// each the bits a fresh engine gives it.
TEST(FrequencyEngine, ReusedFollowsEveryChangeOfTheBeam)
{
    FrequencyEngine reused;
    for (const EngineCase& row : Cases) {
        const ResponseCase c = responseCase(row);
        const std::vector<int> nodes = allNodes(c);
        const EngineRun again = run(reused, c, Frequencies, nodes);
        FrequencyEngine fresh;
        const EngineRun first = run(fresh, c, Frequencies, nodes);
        for (std::size_t k = 0; k < first.amplitudes.size(); ++k)
            ASSERT_TRUE(sameBits(again.amplitudes[k], first.amplitudes[k])) << row.name << ", entry " << k;
    }
}

TEST(FrequencyEngine, RejectsNodesOffTheBeam)
{
    FrequencyEngine engine;
    const ResponseCase c;
    std::vector<NodeAmplitude> out(1);
    std::vector<FrequencyStatus> status(1);
    const std::vector<double> f{10.0};
    const std::vector<int> beyond{161};
    EXPECT_THROW(engine.solve(c, f, beyond, out, status), std::invalid_argument);
}

// A target the kernels were not compiled for is refused by name, before
// any kernel could run; every available one is taken.
TEST(LaneSolvers, TakeOnlyTargetsTheirKernelsWereCompiledFor)
{
    SimdTarget missing = 1;
    while (missing & HWY_TARGETS)
        missing <<= 1;
    EXPECT_THROW(LaneMarchA{missing}, std::invalid_argument);
    EXPECT_THROW(LaneSweepB{missing}, std::invalid_argument);
    for (SimdTarget target : availableSimdTargets()) {
        EXPECT_GE(LaneMarchA(target).lanes(), 1u) << simdTargetName(target);
        EXPECT_EQ(LaneSweepB(target).lanes(), LaneMarchA(target).lanes()) << simdTargetName(target);
    }
}

}  // namespace
}  // namespace kvir
