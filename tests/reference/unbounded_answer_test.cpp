// The unbounded-answer diagnostic of both solvers: raised exactly where
// the beam has no finite steady response at f (an undamped resonance,
// buckling, a rigid-body motion nothing resists), and there because the
// values have lost their leading digits.
#include "reference/reference_beam.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kvir {
namespace {

// The first resonance of the undamped default beam and its buckling load
// at f = 0, each to the last digit.
constexpr double FirstResonance = 76.96303323921946;  // [rad/s]
constexpr double BucklingLoad = -23316.75552401211;   // [N]

struct Row {
    const char* name;
    double f;    // [rad/s]
    double T;    // [N]
    double bE;   // [s]
    double bM;   // [N·s/m]
    double c1;   // [N/m]
    double c2;   // [N/m]
    double amp;  // [N]
    bool unbounded;
};

TBeamModel modelOf(const Row& r)
{
    TBeamModel m;
    m.f = r.f;
    m.bE = r.bE;
    m.bM = r.bM;
    m.c1 = r.c1;
    m.c2 = r.c2;
    m.LoadAmp = r.amp;
    return m;
}

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

class UnboundedAnswer : public testing::TestWithParam<Row> {};

TEST_P(UnboundedAnswer, BothVariantsAndThePartialMarchAgree)
{
    const Row& r = GetParam();
    const TBeamModel m = modelOf(r);
    TResults results;
    VariantASolver a;
    a.SolveVariantA(m, r.T, 0, results);
    EXPECT_EQ(a.unbounded(), r.unbounded) << "Variant A";
    VariantBSolver b;
    b.SolveVariantB(m, r.T, 0, results);
    EXPECT_EQ(b.unbounded(), r.unbounded) << "Variant B+";
    VariantASolver loadNodeOnly;
    loadNodeOnly.SolveNodes(m, r.T, 0, 80, 80);
    EXPECT_EQ(loadNodeOnly.unbounded(), r.unbounded) << "Variant A, load node alone";
}

constexpr double D_bE = 7.5e-6, D_bM = 0.005, C = 1e8, A = 999;

INSTANTIATE_TEST_SUITE_P(
    Cases, UnboundedAnswer,
    testing::Values(Row{"DefaultsStatic", 0, 0, D_bE, D_bM, C, C, A, false},
                    Row{"Defaults100", 100, 0, D_bE, D_bM, C, C, A, false},
                    Row{"Defaults2500", 2500, 0, D_bE, D_bM, C, C, A, false},
                    Row{"SlightNodeDampingAtResonance", FirstResonance, 0, 0, 1e-6, C, C, A, false},
                    Row{"SlightDampingAtResonance", FirstResonance, 0, D_bE, 1e-6, C, C, A, false},
                    Row{"UndampedNearResonance", FirstResonance*(1 + 1e-8), 0, 0, 0, C, C, A, false},
                    Row{"UndampedResonance", FirstResonance, 0, 0, 0, C, C, A, true},
                    Row{"Buckling", 0, BucklingLoad, 0, 0, C, C, A, true},
                    Row{"NearBuckling", 0, BucklingLoad*(1 + 1e-8), 0, 0, C, C, A, false},
                    Row{"FreeBeamStatic", 0, 0, D_bE, D_bM, 0, 0, A, true},
                    Row{"FreeBeamAtTheDivisionFloor", 2.2e-31, 0, D_bE, D_bM, 0, 0, A, true},
                    Row{"FreeBeamDampedSlowly", 1e-20, 0, D_bE, D_bM, 0, 0, A, false},
                    Row{"OneSupportStatic", 0, 0, D_bE, D_bM, 0, C, A, true},
                    Row{"OneSupportUnderTension", 0, 100, D_bE, D_bM, 0, C, A, false},
                    Row{"FreeBeamUnloaded", 0, 0, D_bE, D_bM, 0, 0, 0, false},
                    Row{"UndampedResonanceUnloaded", FirstResonance, 0, 0, 0, C, C, 0, false}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Largest deviation of W from the independent solution, relative to its
// largest magnitude along the beam.
double deflectionError(const TBeamModel& m, double T, const std::vector<NodeAmplitude>& amplitudes)
{
    const std::vector<test::ReferenceNode> reference = test::ReferenceSolution(m, T, 0);
    long double largest = 0, error = 0;
    for (std::size_t k = 0; k < reference.size(); ++k) {
        largest = std::max(largest, std::abs(reference[k].W));
        error = std::max(
            error, std::abs(reference[k].W - std::complex<long double>(amplitudes[k].W.Re, amplitudes[k].W.Imag)));
    }
    return double(error / largest);
}

// Next to a singular pivot the values keep their digits and no warning is
// raised; on it they are lost and the warning is.
TEST(UnboundedAnswer, MarksTheValuesThatLostTheirDigits)
{
    struct Probe {
        double f;
        double T;
        bool unbounded;
    };
    for (const Probe& p : {Probe{FirstResonance * (1 + 1e-9), 0, false}, Probe{FirstResonance, 0, true},
                           Probe{0, BucklingLoad * (1 + 1e-9), false}, Probe{0, BucklingLoad, true}}) {
        TBeamModel m;
        m.f = p.f;
        m.bE = 0;
        m.bM = 0;
        VariantASolver solver;
        TResults results;
        solver.SolveVariantA(m, p.T, 0, results);
        ASSERT_EQ(solver.unbounded(), p.unbounded) << "f = " << p.f << ", T = " << p.T;
        if (p.unbounded)
            EXPECT_GT(deflectionError(m, p.T, solver.amplitudes()), 0.1) << "f = " << p.f << ", T = " << p.T;
        else
            EXPECT_LT(deflectionError(m, p.T, solver.amplitudes()), 1e-3) << "f = " << p.f << ", T = " << p.T;
    }
}

}  // namespace
}  // namespace kvir
