#include "modal/zero_frequency_forces.h"

#include "modal/beam_stability.h"
#include "modal/natural_frequencies.h"
#include "modal_reference.h"
#include "simply_supported.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kvir {
namespace {

using std::numbers::pi;

using test::simplySupported;

// On two end supports the discrete beam, a chain of 2n rigid pieces with
// the bending compliance between them, buckles in the k-th mode at
//     T_k = -k²·P1·(1 - k²·π²/(48·n²)) + O(n⁻⁴),  P1 = π²·E·J/L²,
// Euler's load (-8.0e-6 relative at n = 160 for k = 1). Shear does not
// lower it: the shear compliance of the march sees the transverse force
// N, which vanishes in buckling, so Engesser's P1/(1 + P1/(G·A)) (2.4e-5
// lower) is not the limit of this beam.
TEST(Buckling, SimplySupportedBeamBucklesAtEulersLoads)
{
    for (int n : {80, 160}) {
        const TBeamModel model = simplySupported(n);
        const double P1 = pi * pi * model.Eo * model.Jo / (model.L * model.L);
        const std::vector<std::optional<double>> T = zeroFrequencyForces(model, SolverVariant::A, 3);
        for (int k = 1; k <= 3; ++k) {
            ASSERT_TRUE(T[std::size_t(k) - 1]);
            const double discrete = -k * k * P1 * (1 - k * k * pi * pi / (48.0 * n * n));
            EXPECT_NEAR(*T[std::size_t(k) - 1] / discrete, 1, 4e-8) << "n = " << n << ", k = " << k;
        }
        const std::optional<double> load = bucklingLoad(model, SolverVariant::BPlus);
        ASSERT_TRUE(load);
        EXPECT_NEAR(*load / -P1, 1, pi * pi / (48.0 * n * n) * 1.01);
    }
}

// At the computed forces the independent 113-bit count changes: within
// 1e-12 below each one k modes are unstable, within 1e-12 above fewer.
TEST(Buckling, ForcesMatchTheIndependentCount)
{
    // Supports between nodes: within a quarter element of nodes 41 and
    // 106 for Variant A, within half an element of nodes 42 and 106 for
    // Variant B+.
    TBeamModel betweenA;
    betweenA.u1 = 0.51;
    betweenA.u2 = 1.327;
    TBeamModel betweenB;
    betweenB.u1 = 0.52;
    betweenB.u2 = 1.33;
    for (const auto& [model, variant] :
         {std::pair{TBeamModel{}, SolverVariant::A}, std::pair{betweenA, SolverVariant::A},
          std::pair{betweenB, SolverVariant::BPlus}}) {
        const std::vector<std::optional<double>> forces = zeroFrequencyForces(model, variant, 4);
        for (int k = 1; k <= 4; ++k) {
            ASSERT_TRUE(forces[std::size_t(k) - 1]);
            const double T = *forces[std::size_t(k) - 1];
            EXPECT_LT(T, 0);
            EXPECT_GE(test::referenceUnstableCount(model, variant, T * (1 + 1e-12)), k) << "mode " << k;
            EXPECT_LT(test::referenceUnstableCount(model, variant, T * (1 - 1e-12)), k) << "mode " << k;
        }
    }
}

// The frequencies reach zero at these forces: just above them the mode
// still vibrates slowly, just below it is unstable.
TEST(Buckling, ModesReachZeroAtTheirForces)
{
    const TBeamModel model;
    const std::vector<std::optional<double>> forces = zeroFrequencyForces(model, SolverVariant::A, 3);
    for (int k = 1; k <= 3; ++k) {
        const double T = *forces[std::size_t(k) - 1];
        const std::vector<NaturalMode> above = naturalModes(model, SolverVariant::A, T * (1 - 1e-6), k);
        const std::vector<NaturalMode> below = naturalModes(model, SolverVariant::A, T * (1 + 1e-6), k);
        EXPECT_GT(above.back().f, 0);
        EXPECT_LT(above.back().f, 1);
        EXPECT_TRUE(below.back().unstable());
    }
}

TEST(Buckling, LimitingCases)
{
    // A free beam rotates away under any compression; its first elastic
    // mode buckles at the load of the beam on two end supports.
    TBeamModel free;
    free.c1 = 0;
    free.c2 = 0;
    const std::vector<std::optional<double>> forces = zeroFrequencyForces(free, SolverVariant::A, 2);
    EXPECT_EQ(forces[0], 0.0);
    EXPECT_NEAR(*forces[1] / *bucklingLoad(simplySupported(160), SolverVariant::A), 1, 1e-6);

    // A support of negative stiffness makes the beam unstable unless pulled.
    TBeamModel soft;
    soft.c1 = -2e4;
    const std::optional<double> tension = bucklingLoad(soft, SolverVariant::A);
    ASSERT_TRUE(tension);
    EXPECT_GT(*tension, 0);
    EXPECT_EQ(test::referenceUnstableCount(soft, SolverVariant::A, *tension * (1 - 1e-9)), 1);
    EXPECT_EQ(test::referenceUnstableCount(soft, SolverVariant::A, *tension * (1 + 1e-9)), 0);

    // A beam stiff in bending and shear on stiff supports buckles beyond
    // the 1e12 N searched. With stiff bending alone it still buckles in
    // shear: every section tilts by V while the axis between the supports
    // stays straight, the shear energy G·A·V²·(1 m)/2 of the span against
    // T·V²·(2 m)/2 of the whole beam, at T = -G·A/2.
    TBeamModel stiff;
    stiff.Eo = 1e21;
    stiff.Go = 1e21;
    stiff.c1 = 1e20;
    stiff.c2 = 1e20;
    EXPECT_FALSE(bucklingLoad(stiff, SolverVariant::A));
    stiff.Go = 1.6e11;
    EXPECT_NEAR(*bucklingLoad(stiff, SolverVariant::A) / (-stiff.Go * stiff.So / 2), 1, 1e-6);

    // Past -(G·A/2 + 8·E·J/l²) every element buckles between its nodes,
    // which the count of the whole beam includes.
    ModalBeam beam(TBeamModel{}, SolverVariant::A);
    beam.setAxialForce(beam.elementBucklingForce() * 1.01);
    EXPECT_GE(beam.unstableCount(), 160);
    EXPECT_EQ(beam.unstableCount(), test::referenceUnstableCount(TBeamModel{}, SolverVariant::A, beam.axialForce()));
}

// Tension never buckles a beam on springs, however large: beyond 1e19 N
// its T/h swamps the supports' stiffness and only rounding would count
// an unstable mode. Compression beyond the buckling load, and tension
// short of what holds a support of negative stiffness, stay unstable.
TEST(Buckling, TensionLeavesABeamOnSpringsStable)
{
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus})
        for (const double T : {0.0, 1e6, 1e19, 1e20, 1e300})
            EXPECT_FALSE(beamInstability(TBeamModel{}, variant, T)) << T;
    EXPECT_TRUE(beamInstability(TBeamModel{}, SolverVariant::A, -30000));
    TBeamModel soft;
    soft.c1 = -2e4;
    EXPECT_TRUE(beamInstability(soft, SolverVariant::A, 1));
}

}  // namespace
}  // namespace kvir
