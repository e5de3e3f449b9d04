// The decoupled steps against the general ones: on a chain without lever
// arms both must give the same bits in every field of every node.
#include "node_bits.h"

#include "model/floating_point.h"
#include "variant_b/decoupled_steps.h"
#include "variant_b/sweep_driver.h"
#include "variant_b/variant_b.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace kvir {
namespace {

struct ChainCase {
    const char* name;
    double f;  // [rad/s]
    double T;  // [N]
    int qm;
    double u3;  // load position [m]
    double bE;  // [s]
    double bM;
    bool everything;  // loads and springs in all six directions, varied node data
};

// Springs, dampings and loads in all directions, and node data that vary
// along the chain, so that all four groups of directions carry a response.
void addEverything(std::vector<TNode>& nodes)
{
    const int n = int(nodes.size()) - 1;
    for (int i = 0; i <= n; ++i) {
        TNode& node = nodes[std::size_t(i)];
        node.Mass *= 1.0 + 0.01 * (i % 7);
        node.RotInertia *= 1.0 + 0.02 * (i % 5);
        node.DampT = {0.003, node.DampT[1], 0.007};
        node.DampR = {0.004, node.DampR[1], 0.006};
        node.Area *= 1.0 + 0.001 * (i % 3);
        node.J[0] *= 1.0 + 0.002 * (i % 4);
        node.J[2] *= 0.9;
        node.Tension *= 1.0 - 0.001 * i;
    }
    for (const int i : {0, n / 3, n}) {
        TNode& node = nodes[std::size_t(i)];
        node.HasSpring = true;
        node.Spring[0][0] = 3e8;
        node.Spring[1][0] = 2e7;
        node.Spring[2][0] = 5e7;
        node.SpringDamp = {1e-5, 2e-5, 0.0};
        node.RotSpring = {1e4, 2e5, 3e5};
        node.RotSpringDamp = {0.0, 1e-4, 2e-4};
    }
    TNode& loaded = nodes[std::size_t(2 * n / 3)];
    loaded.HasLoad = true;
    loaded.LoadF = {CMake(100, 5), CMake(-200, 0), CMake(300, -7)};
    loaded.LoadM = {CMake(40, 1), CMake(-50, 2), CMake(60, 0)};
}

void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.name;
}

class DecoupledSteps : public ::testing::TestWithParam<ChainCase> {};

TEST_P(DecoupledSteps, GiveTheBitsOfTheGeneralSteps)
{
    const ChainCase c = GetParam();
    TBeamModel m;
    m.f = c.f;
    m.u3 = c.u3;
    m.bE = c.bE;
    m.bM = c.bM;
    TResults r;
    VariantBSolver solver;
    solver.SolveVariantB(m, c.T, c.qm, r);
    std::vector<TNode> nodes = solver.nodes();
    if (c.everything)
        addEverything(nodes);
    ASSERT_TRUE(IsDecoupled(nodes));

    std::vector<TNode> general = nodes;
    std::vector<TNode> decoupled = nodes;
    TSweepMat SweepMat{};
    std::vector<TSweepMat> NodeStore;
    const FloatingPointWatch faults;
    SweepSolve(general, SweepMat, NodeStore, m.kE, m.f, faults, SweepPath::General);
    SweepSolve(decoupled, SweepMat, NodeStore, m.kE, m.f, faults, SweepPath::Automatic);

    // Every field keeps its bits, except that an exact zero may come out as
    // -0 on one path and +0 on the other: the general steps add signed zero
    // products to it that the decoupled ones skip. That happens in
    // directions without load, and also in the four amplitudes of an
    // unloaded beam. No nonzero value can depend on the sign of a zero
    // (every division is floored).
    const std::vector<std::uint64_t> expected = test::bitsOf(general);
    const std::vector<std::uint64_t> actual = test::bitsOf(decoupled);
    ASSERT_EQ(actual.size(), expected.size());
    std::size_t differing = 0;
    for (std::size_t k = 0; k < expected.size(); ++k)
        if (actual[k] != expected[k]
            && !(std::bit_cast<double>(actual[k]) == 0 && std::bit_cast<double>(expected[k]) == 0))
            ++differing;
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(Chains, DecoupledSteps,
                         ::testing::Values(ChainCase{"static", 0.0, 0.0, 0, 1.0, 7.5e-6, 0.005, false},
                                           ChainCase{"quasiStatic", 1.0, 0.0, 0, 1.0, 7.5e-6, 0.005, false},
                                           ChainCase{"tension", 100.0, 2e4, 0, 1.0, 7.5e-6, 0.005, false},
                                           ChainCase{"compression", 100.0, -2e4, 1, 1.0, 7.5e-6, 0.005, false},
                                           ChainCase{"beyondBuckling", 30.0, -8e4, 0, 1.003, 7.5e-6, 0.005, false},
                                           ChainCase{"resonance", 2400.0, 0.0, 1, 0.7, 7.5e-6, 0.005, false},
                                           ChainCase{"high", 1e5, 1e3, 0, 1.9, 7.5e-6, 0.005, false},
                                           ChainCase{"undamped", 50.0, 500.0, 0, 1.0, 0.0, 0.0, false},
                                           ChainCase{"unloaded", 70.0, 0.0, 0, -0.5, 7.5e-6, 0.005, false},
                                           ChainCase{"staticEverything", 0.0, 1e3, 0, 1.0, 7.5e-6, 0.005, true},
                                           ChainCase{"everything", 300.0, -1e3, 0, 1.0, 7.5e-6, 0.005, true},
                                           ChainCase{"undampedEverything", 300.0, 1e3, 1, 1.0, 0.0, 0.0, true}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(DecoupledSteps, DoNotApplyToASupportWithALeverArm)
{
    std::vector<TNode> nodes(3);
    EXPECT_TRUE(IsDecoupled(nodes));
    for (const auto& [j, c] : {std::pair{0, 2}, {0, 3}, {1, 3}, {2, 2}}) {
        nodes[1].Spring[j][c] = 0.1;
        EXPECT_FALSE(IsDecoupled(nodes)) << j << " " << c;
        nodes[1].Spring[j][c] = 0;
    }
}

}  // namespace
}  // namespace kvir
