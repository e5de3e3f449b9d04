// A simply supported beam (supports of 1e12 N/m at both ends, a force at
// mid-span, nearly static) against the closed forms of its mid-span
// deflection relative to the ends, with and without axial force:
//   T = 0:  P·L³/(48·E·J) + P·L/(4·G·A)
//   T > 0:  P/(2T)·(L/2 - tanh(κL/2)/κ) + P·L/(4·G·A),    κ = √(T/(E·J))
//   T < 0:  P/(2|T|)·(tan(κL/2)/κ - L/2) + P·L/(4·G·A),   κ = √(|T|/(E·J))
// The chain lumps the flexibility of every half element at its middle, a
// midpoint rule that gives the bending deflection 1 - δ²/L² times the exact
// one (δ = L/320 the half element), 1e-5 low: five significant digits.
#include "variant_b/variant_b.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvir {
namespace {

double closedFormDeflection(const TBeamModel& m, double T)
{
    const double P = m.LoadAmp, L = m.L;
    const double EJ = m.Eo * m.Jo;
    const double shear = P * L / (4 * m.Go * m.So);
    if (T == 0)
        return P * L * L * L / (48 * EJ) + shear;
    const double kappa = std::sqrt(std::abs(T) / EJ);
    if (T > 0)
        return P / (2 * T) * (L / 2 - std::tanh(kappa * L / 2) / kappa) + shear;
    return P / (2 * -T) * (std::tan(kappa * L / 2) / kappa - L / 2) + shear;
}

class SimplySupported : public ::testing::TestWithParam<double> {};

TEST_P(SimplySupported, MidSpanDeflectionMatchesTheClosedForm)
{
    const double T = GetParam();
    TBeamModel m;
    m.u1 = 0.0;
    m.u2 = 2.0;
    m.u3 = 1.0;
    m.c1 = 1e12;
    m.c2 = 1e12;
    m.f = 1e-3;
    TResults r;
    VariantBSolver solver;
    solver.SolveVariantB(m, T, 0, r);

    const int n = m.kE;
    const double relative = r.ResW[std::size_t(n / 2)] - (r.ResW[0] + r.ResW[std::size_t(n)]) / 2;
    const double expected = closedFormDeflection(m, T);
    EXPECT_NEAR(relative / expected, 1.0, 1.5e-5) << "T = " << T << ", deflection " << relative;
}

// Without axial force, in tension (stiffer) and in compression at about
// 43 % of the buckling load (softer).
INSTANTIATE_TEST_SUITE_P(AxialForce, SimplySupported, ::testing::Values(0.0, 1e4, -1e4, 5e3));

}  // namespace
}  // namespace kvir
