// Natural frequencies and buckling of beams with parts (supports anywhere,
// rigid and clamped, rotational springs, point masses): against the
// 113-bit count of the whole assembled matrix with its held directions
// left out, and against the closed forms of clamped, pinned and
// continuous Euler–Bernoulli beams.
#include "modal/continuum_estimate.h"
#include "modal/modal_beam.h"
#include "modal/natural_frequencies.h"
#include "modal/zero_frequency_forces.h"
#include "modal_reference.h"
#include "model/parameter_intake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace kvir {
namespace {

using std::numbers::pi;
constexpr double inf = std::numeric_limits<double>::infinity();

struct PartsCase {
    const char* name;
    BeamParts parts;
    double T = 0;
    int n = 160;
    int held = 0;   // directions held exactly
    int rigid = 0;  // rigid-body modes
};

void PrintTo(const PartsCase& c, std::ostream* out)
{
    *out << c.name;
}

TBeamModel beamOf(const PartsCase& c, SolverVariant variant)
{
    TBeamModel model;
    model.kE = c.n;
    model.Parts = c.parts;
    correctIntake(model, variant);
    return model;
}

const PartsCase ReferenceCases[] = {
    {"ThreeRigidSpans", {{{0, inf}, {0.6, inf}, {1.4, inf}, {2, inf}}, {}}, 0, 160, 4},
    {"Cantilever", {{{0, inf, inf}}, {}}, 0, 160, 2},
    {"ClampedClampedInTension", {{{0, inf, inf}, {2, inf, inf}}, {}}, 3e5, 160, 4},
    {"ClampedPinnedInCompression", {{{0, inf, inf}, {2, inf}}, {}}, -2e4, 160, 3},
    {"SpringsMassesRotaryInertia",
     {{{0.2, 5e6, 2e4}, {1.8, 3e6}, {1.1, 0, 6e4}}, {{0.3, 4.0, 0.02}, {1.0, 12.5, 0}, {2.0, 0.5, 0.3}}}},
    {"TwoSupportsOnOneNode", {{{0.5, 1e8}, {0.5, inf, 0, 50}, {1.5, 1e8}}, {{0.5, 3.0}}}, 0, 160, 1},
    {"HeldRotationsOnly", {{{0.5, 2e7, inf}, {1.5, 0, inf}}, {}}, 0, 160, 2},
    // Only a rotational spring: the beam still translates freely.
    {"RotationalSpringAlone", {{{1.0, 0, 6e4}}, {{0.0, 2.0}}}, 0, 160, 0, 1},
    // One rigid support: the beam turns about it.
    {"OnePin", {{{1.0, inf}}, {}}, 0, 160, 1, 1},
    // Every mode of a short beam: none missed beyond the held ones.
    {"EveryModeOfFourElements", {{{0, inf, inf}, {1.0, inf}}, {{2.0, 1.5, 0.01}}}, -500, 4, 3},
    // Absorbers, two on one node, their own poles among the beam's modes.
    {"Absorbers",
     {{{0, inf}, {2, inf}}, {{1.5, 2.0}}, {{1.0, 2.0, 1.2e4, 15}, {1.0, 0.5, 3e5}, {0.3, 1, 8e5}}},
     0,
     160,
     2},
    {"EveryModeWithAnAbsorber", {{{0, inf, inf}}, {}, {{2.0, 0.3, 4e6}}}, 0, 4, 2},
};

class PartsModes : public testing::TestWithParam<PartsCase> {};

// Each eigenvalue agrees with the independent count to 1e-12, a held
// direction removes one from the beam's count, and the rigid-body modes
// are exactly 0.
TEST_P(PartsModes, MatchTheAssembledCount)
{
    const PartsCase& c = GetParam();
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        const TBeamModel model = beamOf(c, variant);
        ModalBeam beam(model, variant);
        beam.setAxialForce(c.T);
        ASSERT_EQ(beam.modeCount(), 2 * (c.n + 1) - c.held + int(c.parts.absorbers.size()));
        EXPECT_EQ(beam.rigidBodyModeCount(), c.rigid);
        const int count = std::min(10, beam.modeCount());
        const std::vector<NaturalMode> modes = naturalModes(beam, count);
        const std::vector<long double> expected = test::referenceSquaredFrequencies(model, variant, c.T, count);
        for (int k = 0; k < count; ++k) {
            const double lambda = modes[std::size_t(k)].squaredFrequency;
            if (k < c.rigid) {
                EXPECT_EQ(lambda, 0.0) << "rigid-body mode " << k + 1;
                continue;
            }
            EXPECT_NEAR(lambda / double(expected[std::size_t(k)]), 1, 1e-12) << "mode " << k + 1;
        }
        EXPECT_THROW(naturalModes(beam, beam.modeCount() + 1), std::invalid_argument);
    }
}

INSTANTIATE_TEST_SUITE_P(GeneralBeams, PartsModes, testing::ValuesIn(ReferenceCases),
                         [](const testing::TestParamInfo<PartsCase>& info) { return info.param.name; });

// The slender beam's closed forms: a stiff shear modulus leaves bending
// alone, halved end masses and n = 1200 (every third and half of the
// beam on a node) put the lumped beam within 1e-5 of the continuous one
// for its first modes.
TBeamModel slenderBeam(const BeamParts& parts)
{
    TBeamModel model;
    model.kE = 1200;
    model.Go = 1e16;
    model.Options.halvedEndMasses = true;
    model.Parts = parts;
    correctIntake(model, SolverVariant::A);
    return model;
}

// ω = (β·l)²·sqrt(E·J/(ρ·A))/l² for a span l [m].
double bendingFrequency(const TBeamModel& m, double betaL, double span)
{
    return betaL * betaL * std::sqrt(m.Eo * m.Jo / (m.Po * m.So)) / (span * span);
}

struct ClosedForm {
    const char* name;
    BeamParts parts;
    double span;                // [m]
    std::vector<double> betaL;  // the first modes' β·l of one span
    double bucklingFactor;      // P = factor·E·J/L², 0 where not compared
};

const double L = 2.0;
const ClosedForm ClosedFormCases[] = {
    {"ClampedFree", {{{0, inf, inf}}, {}}, L, {1.875104069, 4.694091133, 7.854757438}, pi* pi / 4},
    {"ClampedClamped", {{{0, inf, inf}, {L, inf, inf}}, {}}, L, {4.730040745, 7.853204624, 10.99560784}, 4 * pi* pi},
    {"ClampedPinned", {{{0, inf, inf}, {L, inf}}, {}}, L, {3.926602312, 7.068582745, 10.21017612}, 20.19072856},
    // Two equal spans: a simply supported span's modes and a clamped-pinned
    // span's, alternating.
    {"TwoEqualSpans", {{{0, inf}, {L / 2, inf}, {L, inf}}, {}}, L / 2, {pi, 3.926602312, 2 * pi, 7.068582745}, 0},
    // Three equal spans: the first family of three.
    {"ThreeEqualSpans",
     {{{0, inf}, {L / 3, inf}, {2 * L / 3, inf}, {L, inf}}, {}},
     L / 3,
     {pi, 3.55640851, 4.29752968},
     0},
};

class ClosedForms : public testing::TestWithParam<ClosedForm> {};

TEST_P(ClosedForms, ModesAndBucklingLoad)
{
    const ClosedForm& c = GetParam();
    const TBeamModel model = slenderBeam(c.parts);
    const std::vector<NaturalMode> modes = naturalModes(model, SolverVariant::A, 0, int(c.betaL.size()));
    for (std::size_t k = 0; k < c.betaL.size(); ++k)
        EXPECT_NEAR(modes[k].f / bendingFrequency(model, c.betaL[k], c.span), 1, 1e-5) << "mode " << k + 1;
    if (c.bucklingFactor != 0) {
        const std::optional<double> P = bucklingLoad(model, SolverVariant::A);
        ASSERT_TRUE(P);
        EXPECT_NEAR(-*P / (c.bucklingFactor * model.Eo * model.Jo / (L * L)), 1, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(EulerBernoulli, ClosedForms, testing::ValuesIn(ClosedFormCases),
                         [](const testing::TestParamInfo<ClosedForm>& info) { return info.param.name; });

// An absorber of 1 % of the modal mass, tuned to the first mode of the
// simply supported beam and placed at its middle, splits that mode in two
// about it: the two-degree-of-freedom system of the mode and the absorber,
//     ω²/ω₁² = 1 + μ/2 ± sqrt(μ + μ²/4),   μ = M/(ρ·A·L/2),
// which the beam's other modes move by about μ·(ω₁/ω₃)² (1e-4); the
// beam's second mode, which does not move the middle, comes third and
// keeps its frequency.
TEST(AbsorberTunedToModeOne, SplitsItInTwo)
{
    TBeamModel model = slenderBeam({{{0, inf}, {L, inf}}, {}});
    const std::vector<NaturalMode> plain = naturalModes(model, SolverVariant::A, 0, 2);
    const double w1 = plain[0].f;
    const double mu = 0.01;
    const double M = mu * model.Po * model.So * L / 2;
    model.Parts.absorbers = {{L / 2, M, M * w1 * w1}};
    const std::vector<NaturalMode> split = naturalModes(model, SolverVariant::A, 0, 3);
    const double root = std::sqrt(mu + mu * mu / 4);
    EXPECT_NEAR(split[0].f / (w1 * std::sqrt(1 + mu / 2 - root)), 1, 3e-4);
    EXPECT_NEAR(split[1].f / (w1 * std::sqrt(1 + mu / 2 + root)), 1, 3e-4);
    EXPECT_NEAR(split[2].f / plain[1].f, 1, 1e-12);
}

// The continuous cantilever's first modes and buckling load lie within
// the estimate's bound from n = 160, 320 and 640 elements, the bound
// itself below 1e-4 of the value.
TEST(ContinuumEstimate, BracketsTheClampedFreeBeam)
{
    TBeamModel model = slenderBeam({{{0, inf, inf}}, {}});
    model.kE = 160;
    const double betaL[] = {1.875104069, 4.694091133, 7.854757438};
    const std::vector<ContinuumEstimate> f = estimateNaturalFrequencies(model, SolverVariant::A, 0, 3);
    for (std::size_t k = 0; k < 3; ++k) {
        const double exact = bendingFrequency(model, betaL[k], L);
        ASSERT_TRUE(f[k].valid()) << "mode " << k + 1;
        EXPECT_LE(std::abs(f[k].value - exact), f[k].error) << "mode " << k + 1;
        EXPECT_LT(f[k].error, 1e-4 * exact) << "mode " << k + 1;
    }
    const std::optional<ContinuumEstimate> P = estimateBucklingLoad(model, SolverVariant::A);
    ASSERT_TRUE(P && P->valid());
    const double exact = pi * pi / 4 * model.Eo * model.Jo / (L * L);
    EXPECT_LE(std::abs(-P->value - exact), P->error);
}

}  // namespace
}  // namespace kvir
