// The natural frequencies are the poles of both solvers' undamped
// response, and the two solvers agree with each other.
#include "modal/natural_frequencies.h"
#include "response/solver_agreement.h"

#include "response/beam_solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvir {
namespace {

// Deflection W [m] at every node, by the case's solver at f [rad/s].
std::vector<double> deflections(const ResponseCase& c, SolverVariant variant, double f)
{
    ResponseCase solved = c;
    solved.variant = variant;
    return solveBeam(solved, f).results.ResW;
}

struct PoleCase {
    const char* name;
    double T;   // [N]
    double u1;  // [m]
    int qm;
    BeamOptions options{};
};

void PrintTo(const PoleCase& c, std::ostream* out)
{
    *out << c.name;
}

class Poles : public testing::TestWithParam<PoleCase> {};

// Undamped, with the load off-centre so that it drives every mode: at
// f_k·(1 ∓ 1e-6) the deflection at the node that moves most changes sign,
// and there it is more than 1000 times what it is 1 % away from f_k.
TEST_P(Poles, EveryNaturalFrequencyIsAPoleOfBothSolvers)
{
    const PoleCase& p = GetParam();
    ResponseCase c;
    c.model.bE = 0;
    c.model.bM = 0;
    c.model.u1 = p.u1;
    c.model.u3 = 0.3;
    c.qm = p.qm;
    c.T = p.T;
    c.model.Options = p.options;
    for (SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        const std::vector<NaturalMode> modes = naturalModes(c.model, variant, c.T, 6);
        for (std::size_t k = 0; k < modes.size(); ++k) {
            const double f = modes[k].f;
            ASSERT_GT(f, 0);
            const std::vector<double> above = deflections(c, variant, f * (1 + 1e-6));
            const std::vector<double> below = deflections(c, variant, f * (1 - 1e-6));
            std::size_t node = 0;
            for (std::size_t i = 0; i < above.size(); ++i)
                if (std::abs(above[i]) > std::abs(above[node]))
                    node = i;
            const double nearby = std::max(std::abs(deflections(c, variant, f * 1.01)[node]),
                                           std::abs(deflections(c, variant, f * 0.99)[node]));
            const char* solver = variant == SolverVariant::A ? "Variant A" : "Variant B+";
            EXPECT_LT(above[node] * below[node], 0) << solver << ", mode " << k + 1 << " at node " << node;
            EXPECT_GT(std::min(std::abs(above[node]), std::abs(below[node])), 1000 * nearby)
                << solver << ", mode " << k + 1 << " at node " << node;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, Poles,
                         testing::Values(PoleCase{"default", 0, 0.5, 0}, PoleCase{"tension", 1e5, 0.5, 0},
                                         PoleCase{"compression", -2e4, 0.5, 0}, PoleCase{"moment load", 0, 0.5, 1},
                                         // Variant A attaches u1 nowhere, Variant B+ at node 42.
                                         PoleCase{"support between nodes", 5e3, 0.52, 0},
                                         // The options change the masses and rotary inertias of
                                         // the count and of both solvers alike.
                                         PoleCase{"halved end masses", 0, 0.0, 0, {true, false, false}},
                                         PoleCase{"all options", -2e4, 0.5, 1, {true, true, true}}));

TEST(SolverAgreement, BothSolversAgreeOnTheDefaultBeam)
{
    ResponseCase c;
    c.T = -500;
    for (double f : {0.0, 100.0, 2500.0}) {
        const SolverAgreement agreement = compareSolvers(c, f);
        for (const QuantityAgreement& q : agreement.quantities) {
            EXPECT_LT(q.difference, 1e-12) << "f = " << f << ", quantity " << int(q.quantity);
            EXPECT_GT(q.largest, 0);
        }
        EXPECT_LT(agreement.worst(), 1e-12);
    }
}

TEST(SolverAgreement, BothSolversAgreeWithEveryModelOption)
{
    ResponseCase c;
    c.T = 3000;
    c.model.u1 = 0;  // a support on an end node, which the options lump differently
    for (const BeamOptions options : {BeamOptions{true, false, false}, BeamOptions{false, true, false},
                                      BeamOptions{false, false, true}, BeamOptions{true, true, true}}) {
        c.model.Options = options;
        for (double f : {0.0, 100.0, 2500.0})
            EXPECT_LT(compareSolvers(c, f).worst(), 1e-12) << "f = " << f;
    }
}

TEST(SolverAgreement, ComparesTheSameBeamWhereverItsPositionsLie)
{
    // u1 = 0.52 lies 0.005 m from node 42: Variant B+ attaches c1 there,
    // Variant A's window would miss it, and the comparison puts it on
    // node 42 for both, so they agree to rounding.
    ResponseCase c;
    c.model.u1 = 0.52;
    const SolverAgreement agreement = compareSolvers(c, 100);
    EXPECT_LT(agreement.worst(), 1e-12);
    // An unloaded beam does not move in either solver.
    c.model.LoadAmp = 0;
    const SolverAgreement still = compareSolvers(c, 100);
    for (const QuantityAgreement& q : still.quantities) {
        EXPECT_EQ(q.difference, 0);
        EXPECT_EQ(q.largest, 0);
    }
}

}  // namespace
}  // namespace kvir
