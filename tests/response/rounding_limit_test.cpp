// Near f = 0: the estimate of what rounding leaves of the response, held
// against the error of both single solves measured on an independent
// long-double solution of the same discrete beam.
#include "response/rounding_limit.h"

#include "reference/reference_beam.h"
#include "response/beam_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>

namespace kvir {
namespace {

// The largest error of W and V over the nodes, relative to the largest
// magnitude of each along the beam.
double measuredError(const std::vector<test::ReferenceNode>& reference, const std::vector<NodeAmplitude>& amplitudes)
{
    double worst = 0;
    for (int q = 0; q < 2; ++q) {
        auto part = [q](const test::ReferenceNode& x) { return q == 0 ? x.W : x.V; };
        long double largest = 0;
        for (const test::ReferenceNode& x : reference)
            largest = std::max(largest, std::abs(part(x)));
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const TComplex z = q == 0 ? amplitudes[i].W : amplitudes[i].V;
            const std::complex<long double> error = std::complex<long double>(z.Re, z.Imag) - part(reference[i]);
            worst = std::max(worst, double(std::abs(error) / largest));
        }
    }
    return worst;
}

// Where the response is not flagged it keeps 1e-6 of its largest
// magnitude and at most 2.5 times the estimate; where it is flagged, the
// error is at least a fifth of the estimate, so the warning does not cry
// wolf either. (At f = 0, where the
// fixed compliance 1000 starts the march, both solvers are 3e-7 off.)
TEST(RoundingLimit, EstimatesTheErrorOfBothSolvesNearZero)
{
    for (SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        for (double bM : {0.005, 0.0}) {
            ResponseCase c;
            c.variant = variant;
            c.model.bM = bM;
            c.arithmetic = ResponseArithmetic::Extended;
            const EndRounding rounding(c);
            for (double f : {0.0, 1e-300, 1e-100, 1e-20, 1e-12, 1e-8, 1e-5, 1e-4, 1e-3, 1e-2, 1.0, 100.0, 2500.0}) {
                SCOPED_TRACE(testing::Message() << "variant " << int(variant) << ", bM " << bM << ", f " << f);
                TBeamModel model = c.model;
                model.f = f;
                const double error =
                    measuredError(test::ReferenceSolution(model, c.T, c.qm), solveBeam(c, f).amplitude);
                const double estimate = rounding.error(f);
                if (!rounding.limited(f)) {
                    EXPECT_LE(error, 1e-6);
                    if (f > 0)
                        EXPECT_LE(error, 2.5 * estimate + 1e-10);
                } else if (estimate < 1e-2) {
                    EXPECT_GE(error, estimate / 5);
                    EXPECT_LE(error, 2.5 * estimate);
                }
            }
        }
    }
}

TEST(RoundingLimit, TheDefaultBeamIsFreeOfItAtItsOwnFrequencies)
{
    for (SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        ResponseCase c;
        c.variant = variant;
        c.arithmetic = ResponseArithmetic::Extended;
        for (double f : {0.0, 1e-3, 100.0, 2500.0})
            EXPECT_FALSE(roundingLimited(c, f)) << f;
        for (double f : {1e-300, 1e-20, 1e-5})
            EXPECT_TRUE(roundingLimited(c, f)) << f;
        EXPECT_TRUE(solveBeam(c, 1e-20).roundingLimited);
        EXPECT_FALSE(solveBeam(c, 100).roundingLimited);
    }
}

// The engine keeps its digits on a beam that two supports hold; on one
// that a single support holds, or whose supports are too stiff for its
// stiffness march (beyond 1e100 N/m), it marches as the single solve does.
TEST(RoundingLimit, SparesTheEngineOnABeamHeldAtTwoNodes)
{
    for (SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        ResponseCase c;
        c.variant = variant;
        for (double f : {0.0, 1e-300, 1e-20, 1e-8, 1e-5, 1e-3})
            EXPECT_FALSE(roundingLimited(c, f)) << f;
        ResponseCase rigid = c;
        rigid.model.c1 = 1e120;
        EXPECT_TRUE(roundingLimited(rigid, 1e-8));
        c.model.c2 = 0;
        c.T = 1000;
        EXPECT_TRUE(roundingLimited(c, 1e-8));
    }
}

TEST(RoundingLimit, SweepWarningNamesTheHighestFrequencyAndTheCount)
{
    ResponseCase c;
    EXPECT_EQ(roundingLimitedSweepWarning(c, {1e-8, 1e-6, 1, 100}), "");
    c.arithmetic = ResponseArithmetic::Extended;
    EXPECT_EQ(roundingLimitedSweepWarning(c, {0, 100, 2500}), "");
    EXPECT_EQ(roundingLimitedSweepWarning(c, {1e-8, 100}), roundingLimitedWarning(1e-8));
    EXPECT_EQ(roundingLimitedSweepWarning(c, {1e-8, 1e-6, 1, 100}).substr(0, 80),
              "the response at 2 of the 4 frequencies, up to f = 1e-06 rad/s, is limited by rou");
}

}  // namespace
}  // namespace kvir
