// The continuous-beam estimate: Richardson's extrapolation with the
// observed order on sequences of known order, and on the simply supported
// beam against its closed forms, for the default model and the options.
#include "modal/continuum_estimate.h"

#include "model/parameter_intake.h"
#include "simply_supported.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kvir {
namespace {

using std::numbers::pi;
using test::simplySupported;
using test::timoshenkoFrequency;

struct SequenceCase {
    double p;  // leading order
    double C;  // coefficient of h^p
    double D;  // coefficient of h^(p+1)
};

// v(h) = 7 + C·h^p + D·h^(p+1) at h = 1/40, 1/80, 1/160.
TEST(RichardsonEstimate, FindsTheOrderAndTheLimitOfASequence)
{
    for (const SequenceCase s : {SequenceCase{1, 3, -5}, SequenceCase{2, -40, 90}, SequenceCase{1, -0.2, 0}}) {
        const auto v = [&](double h) { return 7 + s.C * std::pow(h, s.p) + s.D * std::pow(h, s.p + 1); };
        const ContinuumEstimate e = richardsonEstimate(v(1.0 / 40), v(1.0 / 80), v(1.0 / 160));
        ASSERT_TRUE(e.valid());
        EXPECT_NEAR(e.order, s.p, 0.1) << "p = " << s.p;
        EXPECT_NEAR(e.continuous, 7, 0.05 * std::abs(v(1.0 / 40) - 7)) << "p = " << s.p;
        EXPECT_GE(e.error, std::abs(v(1.0 / 40) - 7)) << "p = " << s.p;
        EXPECT_LE(e.error, 2 * std::abs(v(1.0 / 40) - 7)) << "p = " << s.p;
    }
}

TEST(RichardsonEstimate, GivesNoEstimateWithoutSteadyConvergence)
{
    // A rigid-body mode is 0 at every n: exact, error 0.
    const ContinuumEstimate rigid = richardsonEstimate(0, 0, 0);
    EXPECT_EQ(rigid.continuous, 0);
    EXPECT_EQ(rigid.error, 0);
    EXPECT_TRUE(std::isnan(rigid.order));
    // Steps that change sign, that grow, or that stop.
    for (const auto& [a, b, c] : {std::array{1.0, 2.0, 1.5}, std::array{1.0, 1.1, 1.3}, std::array{1.0, 2.0, 2.0}}) {
        const ContinuumEstimate e = richardsonEstimate(a, b, c);
        EXPECT_FALSE(e.valid()) << a << ", " << b << ", " << c;
        EXPECT_TRUE(std::isnan(e.error));
        EXPECT_EQ(e.value, a);
    }
}

TEST(RefinedModel, RefusesMoreThanMaxElements)
{
    TBeamModel model;
    model.kE = MaxElements / 4;
    EXPECT_EQ(refinedModel(model, 4).kE, 4 * (MaxElements / 4));
    model.kE = MaxElements / 4 + 1;
    EXPECT_THROW(refinedModel(model, 4), std::invalid_argument);
    EXPECT_THROW(estimateNaturalFrequencies(model, SolverVariant::A, 0, 1), std::invalid_argument);
}

double physicalRotaryInertia(const TBeamModel& m)
{
    return m.Po * m.Jo;
}

// With halved end masses and the physical rotary inertia the discrete beam
// converges at second order to the Timoshenko beam with rotary inertia,
// and the estimate from n = 160, 320, 640 meets its closed form to 1e-5
// for modes 1 to 6, at T = 0 and under tension and compression.
TEST(ContinuumEstimate, MeetsTheTimoshenkoBeamWithBothOptions)
{
    TBeamModel model = simplySupported();
    model.Options.halvedEndMasses = true;
    model.Options.physicalRotaryInertia = true;
    for (const double T : {0.0, 2e5, -1e4}) {
        for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
            const std::vector<ContinuumEstimate> modes = estimateNaturalFrequencies(model, variant, T, 6);
            for (int k = 1; k <= 6; ++k) {
                const ContinuumEstimate& e = modes[std::size_t(k) - 1];
                const double exact = timoshenkoFrequency(model, k, T, physicalRotaryInertia(model));
                ASSERT_TRUE(e.valid()) << "T = " << T << ", mode " << k;
                EXPECT_NEAR(e.continuous, exact, 1e-5 * exact) << "T = " << T << ", mode " << k;
                EXPECT_NEAR(e.order, 2, 0.01) << "T = " << T << ", mode " << k;
                EXPECT_GE(e.error, std::abs(e.value - exact)) << "T = " << T << ", mode " << k;
            }
        }
    }
}

// The default model converges at first order, to a beam with almost no
// rotary inertia (its extrapolation keeps the second-order remainder, some
// 3e-5 at mode 6); its stated error brackets the distance to the
// Timoshenko beam with rotary inertia all the same.
TEST(ContinuumEstimate, BracketsTheErrorOfTheDefaultModel)
{
    const TBeamModel model = simplySupported();
    const std::vector<ContinuumEstimate> modes = estimateNaturalFrequencies(model, SolverVariant::A, 0, 6);
    for (int k = 1; k <= 6; ++k) {
        const ContinuumEstimate& e = modes[std::size_t(k) - 1];
        const double limit = timoshenkoFrequency(model, k, 0, model.Po * model.So * model.Jo);
        const double physical = timoshenkoFrequency(model, k, 0, physicalRotaryInertia(model));
        ASSERT_TRUE(e.valid()) << "mode " << k;
        EXPECT_NEAR(e.order, 1, 0.05) << "mode " << k;
        EXPECT_NEAR(e.continuous, limit, 5e-5 * limit) << "mode " << k;
        EXPECT_GT(std::abs(e.value - physical), 2e-3 * physical) << "mode " << k;
        EXPECT_GE(e.error, std::abs(e.value - physical)) << "mode " << k;
        EXPECT_GE(e.error, std::abs(e.value - limit)) << "mode " << k;
    }
}

// The discrete beam's shear compliance takes the transverse force along y,
// which vanishes in the buckled pinned beam: its buckling load converges,
// at second order, to Euler's π²·E·J/L² itself, with no shear correction.
TEST(ContinuumEstimate, BucklingLoadConvergesToEulersLoad)
{
    const TBeamModel model = simplySupported();
    const double euler = pi * pi * model.Eo * model.Jo / (model.L * model.L);
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        const std::optional<ContinuumEstimate> e = estimateBucklingLoad(model, variant);
        ASSERT_TRUE(e && e->valid());
        EXPECT_NEAR(e->order, 2, 0.01);
        EXPECT_NEAR(-e->continuous, euler, 1e-9 * euler);
        EXPECT_GE(e->error, std::abs(-e->value - euler));
    }
}

// The mode a peak belongs to: the nearest stable one that is not rigid.
TEST(EstimateModeNear, FindsTheNearestModeOfAPeak)
{
    const TBeamModel model;  // modes 76.96, 126.22, 263.70 rad/s
    for (const auto& [f, mode] : {std::pair{60.0, 1}, std::pair{77.5, 1}, std::pair{110.0, 2}, std::pair{200.0, 3}}) {
        const std::optional<ModeNear> near = estimateModeNear(model, SolverVariant::A, 0, f);
        ASSERT_TRUE(near) << f;
        EXPECT_EQ(near->mode, mode) << f;
        EXPECT_EQ(near->estimate.value, estimateNaturalFrequencies(model, SolverVariant::A, 0, mode).back().value);
    }
    EXPECT_FALSE(estimateModeNear(model, SolverVariant::A, 0, 0));
    EXPECT_FALSE(estimateModeNear(model, SolverVariant::A, 0, 1e6, 20));  // beyond maxModes
    TBeamModel free = model;  // two rigid-body modes at 0, which no peak belongs to
    free.c1 = 0;
    free.c2 = 0;
    EXPECT_EQ(estimateModeNear(free, SolverVariant::A, 0, 1e-3)->mode, 3);
}

}  // namespace
}  // namespace kvir
