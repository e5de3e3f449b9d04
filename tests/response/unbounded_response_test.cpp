// Unbounded responses in sweeps and resonance searches: marked per
// frequency as the single solve marks them, reported as unbounded peaks or,
// at f = 0, as a rigid-body motion, and every refinement ends.
#include "response/resonance_search.h"

#include "case_names.h"
#include "response/beam_solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kvir {
namespace {

constexpr double FirstResonance = 76.96303323921946;  // undamped default beam [rad/s]

ResponseCase undamped(SolverVariant variant)
{
    ResponseCase c;
    c.variant = variant;
    c.model.bE = 0;
    c.model.bM = 0;
    return c;
}

class UnboundedResponse : public testing::TestWithParam<SolverVariant> {};

TEST_P(UnboundedResponse, SweepMarksTheFrequenciesTheSingleSolveMarks)
{
    const ResponseCase c = undamped(GetParam());
    const std::vector<double> f{0, FirstResonance - 1, FirstResonance, FirstResonance + 1, 2000};
    const SweepResult sweep = sweepFrequencies(c, f, {80, 30}, 2);
    const std::vector<double> magnitudes = sweep.magnitudes(0, ResponseQuantity::W);
    for (std::size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(bool(sweep.unbounded[i]), i == 2) << "f = " << f[i];
        EXPECT_EQ(bool(sweep.unbounded[i]), solveBeam(c, f[i]).unbounded) << "f = " << f[i];
        EXPECT_EQ(std::isinf(magnitudes[i]), i == 2) << "f = " << f[i];
    }
}

TEST_P(UnboundedResponse, SampledResonanceIsUnbounded)
{
    const std::vector<Resonance> peaks =
        findResonances(undamped(GetParam()), {80, ResponseQuantity::W}, {60, FirstResonance, 90});
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_EQ(peaks[0].kind, ResonanceKind::Unbounded);
    EXPECT_EQ(peaks[0].f, FirstResonance);
    EXPECT_EQ(peaks[0].magnitude, INFINITY);
}

TEST_P(UnboundedResponse, FreeBeamAtZeroIsARigidBodyMotion)
{
    ResponseCase c;
    c.variant = GetParam();
    c.model.c1 = 0;
    c.model.c2 = 0;
    const std::vector<Resonance> peaks = findResonances(c, {80, ResponseQuantity::W}, {0, 0.0005, 0.001});
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_EQ(peaks[0].kind, ResonanceKind::RigidBody);
    EXPECT_EQ(peaks[0].f, 0);
    EXPECT_EQ(peaks[0].magnitude, INFINITY);
}

// A bracket a few ulps wide, deep in the subnormal range, where 1e-6 of the
// frequency is zero: the search must end all the same.
TEST_P(UnboundedResponse, RefinementOfASubnormalBracketEnds)
{
    ResponseCase c;
    c.variant = GetParam();
    c.model.bM = 1e300;
    const std::vector<double> f{0, 2.5e-321, 5e-321, 7.5e-321, 1e-320};
    for (const Resonance& peak : findResonances(c, {80, ResponseQuantity::W}, f)) {
        EXPECT_GE(peak.f, 0);
        EXPECT_LE(peak.f, 1e-320);
    }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, UnboundedResponse, testing::Values(SolverVariant::A, SolverVariant::BPlus),
                         [](const auto& info) { return variantName(info.param); });

// The frequency engine tells unbounded responses as the single solve does,
// on the node it keeps.
struct EngineRow {
    const char* name;
    double f;   // [rad/s]
    double T;   // [N]
    double bE;  // [s]
    double bM;  // [N·s/m]
    double c1;  // [N/m]
    double c2;  // [N/m]
    bool unbounded;
    // The axial force [N] the engine takes instead of T, where the single
    // solve's stand-in at f = 0 (the compliance 1000 of a free end) moves
    // the point it meets from the beam's own; NaN where both take T.
    double engineT = std::numeric_limits<double>::quiet_NaN();
};

void PrintTo(const EngineRow& row, std::ostream* out)
{
    *out << row.name;
}

class EngineUnbounded : public testing::TestWithParam<EngineRow> {};

TEST_P(EngineUnbounded, AsTheSingleSolve)
{
    const EngineRow& r = GetParam();
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        ResponseCase c;
        c.variant = variant;
        c.model.bE = r.bE;
        c.model.bM = r.bM;
        c.model.c1 = r.c1;
        c.model.c2 = r.c2;
        for (const ResponseArithmetic arithmetic : {ResponseArithmetic::Lanes, ResponseArithmetic::Extended}) {
            c.arithmetic = arithmetic;
            c.T = arithmetic == ResponseArithmetic::Lanes && !std::isnan(r.engineT) ? r.engineT : r.T;
            const SweepResult sweep = sweepFrequencies(c, {r.f}, {80}, 1);
            EXPECT_EQ(bool(sweep.unbounded[0]), r.unbounded)
                << (variant == SolverVariant::A ? "A" : "B+")
                << (arithmetic == ResponseArithmetic::Lanes ? ", engine" : "");
        }
    }
}

constexpr double D_bE = 7.5e-6, D_bM = 0.005, C = 1e8;

INSTANTIATE_TEST_SUITE_P(Cases, EngineUnbounded,
                         testing::Values(EngineRow{"DefaultsStatic", 0, 0, D_bE, D_bM, C, C, false},
                                         EngineRow{"Defaults100", 100, 0, D_bE, D_bM, C, C, false},
                                         EngineRow{"Defaults2500", 2500, 0, D_bE, D_bM, C, C, false},
                                         EngineRow{"SlightlyDampedResonance", FirstResonance, 0, 0, 1e-6, C, C, false},
                                         EngineRow{"UndampedResonance", FirstResonance, 0, 0, 0, C, C, true},
                                         // The single solve's free ends at f = 0 turn
                                         // the beam's buckling load -23316.75311873343 N
                                         // (the eigenvalue count's) into -23316.75552401211 N.
                                         EngineRow{"Buckling", 0, -23316.75552401211, 0, 0, C, C, true,
                                                   -23316.75311873343},
                                         EngineRow{"FreeBeam", 0, 0, D_bE, D_bM, 0, 0, true},
                                         EngineRow{"OneSupportStatic", 0, 0, D_bE, D_bM, 0, C, true},
                                         EngineRow{"OneSupportUnderTension", 0, 100, D_bE, D_bM, 0, C, false}),
                         [](const testing::TestParamInfo<EngineRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvir
