#include "modal/natural_frequencies.h"

#include "modal/axial_force_map.h"
#include "modal_reference.h"
#include "model/attachment_table.h"
#include "response/frequency_grid.h"
#include "response/resonance_search.h"
#include "simply_supported.h"
#include "variant_b/variant_b.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace kvir {
namespace {

using std::numbers::pi;

TBeamModel freeBeam()
{
    TBeamModel model;
    model.c1 = 0;
    model.c2 = 0;
    return model;
}

using test::simplySupported;

// The spring stiffness [N/m] at nodes 0..n as the natural frequencies take
// it.
std::vector<double> forwardStiffness(const TBeamModel& model, SolverVariant variant)
{
    const AttachmentTable nodes(model, variant, 0);
    std::vector<double> c;
    for (int i = 0; i <= model.kE; ++i)
        c.push_back(nodes.forwardStiffness(i));
    return c;
}

struct ReferenceCase {
    const char* name;
    TBeamModel model;
    SolverVariant variant;
    double T;  // [N]
};

void PrintTo(const ReferenceCase& c, std::ostream* out)
{
    *out << c.name;
}

TBeamModel with(TBeamModel model, void (*change)(TBeamModel&))
{
    change(model);
    return model;
}

class AgainstReference : public testing::TestWithParam<ReferenceCase> {};

// Every eigenvalue, counted from the lowest, agrees with the independent
// 113-bit count to 1e-12 (the calculator promises 1e-9 in f): none is
// missed, none is found twice, and rigid-body modes are exactly 0.
TEST_P(AgainstReference, FirstModesMatchTheIndependentCount)
{
    const ReferenceCase& c = GetParam();
    const int count = std::min(8, 2 * (c.model.kE + 1));
    const std::vector<NaturalMode> modes = naturalModes(c.model, c.variant, c.T, count);
    const std::vector<long double> expected = test::referenceSquaredFrequencies(c.model, c.variant, c.T, count);
    ASSERT_EQ(modes.size(), std::size_t(count));
    const ModalBeam beam(c.model, c.variant);
    for (int k = 0; k < count; ++k) {
        const double lambda = modes[std::size_t(k)].squaredFrequency;
        const long double reference = expected[std::size_t(k)];
        if (std::abs(reference) < 1e-15L * beam.squaredFrequencyScale()) {
            EXPECT_EQ(lambda, 0.0) << "rigid-body mode " << k + 1;
            EXPECT_EQ(modes[std::size_t(k)].f, 0.0);
            continue;
        }
        EXPECT_NEAR(lambda / double(reference), 1, 1e-12) << "mode " << k + 1 << ": " << lambda;
        if (lambda < 0)
            EXPECT_TRUE(std::isnan(modes[std::size_t(k)].f) && modes[std::size_t(k)].unstable());
        else
            EXPECT_EQ(modes[std::size_t(k)].f, std::sqrt(lambda));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Beams, AgainstReference,
    testing::Values(ReferenceCase{"default beam", TBeamModel{}, SolverVariant::A, 0},
                    ReferenceCase{"tension", TBeamModel{}, SolverVariant::A, 1e6},
                    ReferenceCase{"compression", TBeamModel{}, SolverVariant::A, -2e4},
                    ReferenceCase{"beyond buckling", TBeamModel{}, SolverVariant::A, -6e4},
                    ReferenceCase{"free beam", freeBeam(), SolverVariant::A, 0},
                    ReferenceCase{"free beam in tension", freeBeam(), SolverVariant::BPlus, 100},
                    ReferenceCase{"free beam in compression", freeBeam(), SolverVariant::BPlus, -100},
                    // A stiff support at mid-span splits the beam into two halves of
                    // nearly the same frequencies: close pairs.
                    ReferenceCase{"close pairs",
                                  with(TBeamModel{},
                                       [](TBeamModel& m) {
                                           m.u1 = 1.0;
                                           m.u2 = 1.5;
                                           m.c1 = 1e12;
                                       }),
                                  SolverVariant::A, 0},
                    // Supports between nodes, placed differently by the two variants.
                    ReferenceCase{"supports between nodes A",
                                  with(TBeamModel{},
                                       [](TBeamModel& m) {
                                           m.u1 = 0.52;
                                           m.u2 = 1.4;
                                       }),
                                  SolverVariant::A, 0},
                    ReferenceCase{"supports between nodes B+",
                                  with(TBeamModel{},
                                       [](TBeamModel& m) {
                                           m.u1 = 0.52;
                                           m.u2 = 1.4;
                                       }),
                                  SolverVariant::BPlus, 0},
                    ReferenceCase{"one element",
                                  with(TBeamModel{},
                                       [](TBeamModel& m) {
                                           m.kE = 1;
                                           m.u1 = 0;
                                           m.u2 = 2;
                                       }),
                                  SolverVariant::A, -500},
                    // Every mode of two long elements in tension: the rotation modes
                    // put pivots of very different sizes on the diagonal.
                    ReferenceCase{"two elements, every mode",
                                  with(TBeamModel{},
                                       [](TBeamModel& m) {
                                           m.kE = 2;
                                           m.L = 11;
                                           m.So = 4.5e-3;
                                           m.Jo = 5.5e-9;
                                           m.Eo = 4.7e10;
                                           m.Go = 1.9e10;
                                           m.Po = 1277;
                                           m.c1 = 0;
                                           m.c2 = 0;
                                       }),
                                  SolverVariant::A, 247},
                    // A long slender beam far beyond buckling, on a stiff end support
                    // and a negative one: its most unstable mode lies below hundreds
                    // of others, whose pull on the slope of det(K - λ·M) makes plain
                    // Newton steps crawl.
                    ReferenceCase{"crowded slope",
                                  with(TBeamModel{},
                                       [](TBeamModel& m) {
                                           m.kE = 276;
                                           m.L = 18.16;
                                           m.So = 1.58e-3;
                                           m.Jo = 6.69e-8;
                                           m.Eo = 6.92e9;
                                           m.Go = 2.86e9;
                                           m.Po = 6075;
                                           m.c1 = -2.89e5;
                                           m.c2 = 6.08e11;
                                           m.u1 = 16.63;
                                           m.u2 = 18.0;
                                       }),
                                  SolverVariant::BPlus, -3.33e5},
                    ReferenceCase{"2000 elements", with(TBeamModel{}, [](TBeamModel& m) { m.kE = 2000; }),
                                  SolverVariant::BPlus, 3e4}));

// The shear-flexible beam on two end supports, continuous, with the mass
// per length μ = m/l of the lumped masses: the mode sin(kπx/L) has
//     f_k² = κ²·(P_k + T) / (μ·(1 + (P_k + T)/(G·A))),  κ = kπ/L, P_k = κ²·E·J,
// which for G·A → ∞ is Euler's f_k(0)²·(1 + T/P_k). The discrete beam
// meets it within (kπ/n)²/40 (at n = 160: 4e-6 for k = 1 to 9e-5 for
// k = 4), and meets Euler's form within that plus |T|/(G·A), the shear
// deformation the axial force changes.
TEST(NaturalFrequencies, SimplySupportedBeamWithAxialForce)
{
    for (int n : {80, 160}) {
        const TBeamModel model = simplySupported(n);
        const double EJ = model.Eo * model.Jo;
        const double GA = model.Go * model.So;
        const double mu = model.L * model.So * model.Po / (n + 1) / (model.L / n);
        const double P1 = pi * pi * EJ / (model.L * model.L);
        const std::vector<NaturalMode> unloaded = naturalModes(model, SolverVariant::A, 0, 4);
        for (double T : {-0.5 * P1, 0.0, P1, 10 * P1}) {
            const std::vector<NaturalMode> modes = naturalModes(model, SolverVariant::BPlus, T, 4);
            for (int k = 1; k <= 4; ++k) {
                const double kappa = k * pi / model.L;
                const double Pk = kappa * kappa * EJ;
                const double f2 = kappa * kappa * (Pk + T) / (mu * (1 + (Pk + T) / GA));
                const double discretisation = std::pow(k * pi / n, 2) / 40;
                const NaturalMode& mode = modes[std::size_t(k) - 1];
                EXPECT_NEAR(mode.f / std::sqrt(f2), 1, discretisation) << "n = " << n << ", T = " << T << ", k = " << k;
                const double euler = unloaded[std::size_t(k) - 1].squaredFrequency * (1 + T / Pk);
                EXPECT_NEAR(mode.squaredFrequency / euler, 1, 2 * discretisation + std::abs(T) / GA)
                    << "n = " << n << ", T = " << T << ", k = " << k;
            }
        }
    }
}

// A free beam has two rigid-body modes at exactly 0, then the elastic
// ones: Euler's free-free beam (βL = 4.7300, 7.8532) within 1.5 %, the
// error of lumping a whole node mass at each free end, O(1/n). In tension
// the rigid rotation becomes a pendulum of f² = T·L/I, I the rotary mass
// of the nodes about the middle; in compression it diverges.
TEST(NaturalFrequencies, FreeBeamHasTwoRigidBodyModes)
{
    const TBeamModel model = freeBeam();
    const int n = model.kE;
    const double m = model.L * model.So * model.Po / (n + 1);
    const double root = std::sqrt(model.Eo * model.Jo / (m / (model.L / n)));
    const std::vector<NaturalMode> modes = naturalModes(model, SolverVariant::A, 0, 4);
    EXPECT_EQ(modes[0].f, 0.0);
    EXPECT_EQ(modes[1].f, 0.0);
    EXPECT_NEAR(modes[2].f / (std::pow(4.730040744862704 / model.L, 2) * root), 1, 0.015);
    EXPECT_NEAR(modes[3].f / (std::pow(7.853204624095838 / model.L, 2) * root), 1, 0.015);

    double I = (n + 1) * m * model.Jo;
    for (int i = 0; i <= n; ++i)
        I += m * std::pow(i * model.L / n - model.L / 2, 2);
    const std::vector<NaturalMode> pulled = naturalModes(model, SolverVariant::A, 1, 3);
    EXPECT_EQ(pulled[0].f, 0.0);
    EXPECT_NEAR(pulled[1].squaredFrequency / (model.L / I), 1, 1e-5);
    const std::vector<NaturalMode> pushed = naturalModes(model, SolverVariant::A, -1, 3);
    EXPECT_TRUE(pushed[0].unstable());
    EXPECT_EQ(pushed[1].f, 0.0);
    EXPECT_GT(pushed[2].f, 70);
}

// The default beam is symmetric and loaded at mid-span, so its
// antisymmetric modes have a node at the load point: the response there
// has no peak at them and a resonance search on it misses them, but the
// count finds them between their symmetric neighbours.
TEST(NaturalFrequencies, ModeWithANodeAtTheLoadPointIsFound)
{
    ResponseCase c;
    c.model.bE = 0;
    c.model.bM = 1e-4;
    const std::vector<Resonance> peaks =
        findResonances(c, {loadNode(c.model), ResponseQuantity::W}, frequencyGrid(20, 1200, 3000, true));
    const std::vector<NaturalMode> modes = naturalModes(c.model, SolverVariant::A, 0, 5);
    ASSERT_EQ(peaks.size(), 3u);  // modes 1, 3 and 5
    for (int k : {0, 2, 4})
        EXPECT_NEAR(peaks[std::size_t(k / 2)].f / modes[std::size_t(k)].f, 1, 1e-5);
    for (int k : {1, 3}) {
        EXPECT_GT(modes[std::size_t(k)].f, modes[std::size_t(k) - 1].f * 1.2);
        for (const Resonance& peak : peaks)
            EXPECT_GT(std::abs(peak.f / modes[std::size_t(k)].f - 1), 0.1) << "mode " << k + 1;
    }
}

// Each solver attaches the supports through its own position test; the
// Variant B+ placement is the one its node chain holds after a solve.
TEST(NaturalFrequencies, SupportsActWhereVariantBPlusAttachesThem)
{
    for (double u1 : {0.0, 0.3, 0.5, 0.506, 0.5125 + 0.00625, 0.52}) {
        TBeamModel model;
        model.u1 = u1;
        model.u2 = 1.4937;
        model.c1 = 3e7;
        VariantBSolver solver;
        TResults results;
        solver.SolveVariantB(model, 0.0, 0, results);
        const AttachmentTable nodes(model, SolverVariant::BPlus, 0);
        for (int i = 0; i <= model.kE; ++i)
            EXPECT_EQ(nodes.forwardStiffness(i), solver.nodes()[std::size_t(i)].Spring[1][0])
                << "u1 = " << u1 << ", node " << i;
    }
}

// Variant A: a position acts within a quarter element of a node, node 0
// tests only u1 and node n only u2.
TEST(NaturalFrequencies, SupportsActWhereVariantAAttachesThem)
{
    TBeamModel model;
    model.u1 = 0.52;   // 0.005 m from node 42: acts nowhere
    model.u2 = 0.001;  // near node 0, which tests only u1
    std::vector<double> c = forwardStiffness(model, SolverVariant::A);
    EXPECT_EQ(std::count(c.begin(), c.end(), 0.0), model.kE + 1);
    model.u1 = 0.51;  // 0.0025 m from node 41
    model.u2 = 2.0;
    c = forwardStiffness(model, SolverVariant::A);
    EXPECT_EQ(c[41], model.c1);
    EXPECT_EQ(c[160], model.c2);
    EXPECT_EQ(std::count(c.begin(), c.end(), 0.0), model.kE - 1);
}

TEST(NaturalFrequencies, MapRowsAreTheModesAtEachForce)
{
    const TBeamModel model;
    const std::vector<double> forces{-3e4, -1e4, 0, 2.5e3, 1e5};
    for (int threads : {1, 2, 3}) {
        const AxialForceMap map = mapAxialForce(model, SolverVariant::A, forces, 6, threads);
        for (std::size_t i = 0; i < forces.size(); ++i) {
            const std::vector<NaturalMode> modes = naturalModes(model, SolverVariant::A, forces[i], 6);
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(map.at(i, k).squaredFrequency, modes[std::size_t(k)].squaredFrequency);  // bit for bit
        }
    }
}

TEST(NaturalFrequencies, BadInputIsRefused)
{
    const TBeamModel model;
    EXPECT_THROW(naturalModes(model, SolverVariant::A, 0, 0), std::invalid_argument);
    EXPECT_THROW(naturalModes(model, SolverVariant::A, 0, 2 * 161 + 1), std::invalid_argument);
    EXPECT_NO_THROW(naturalModes(with(model, [](TBeamModel& m) { m.kE = 3; }), SolverVariant::A, 0, 8));
    EXPECT_THROW(naturalModes(model, SolverVariant::A, NAN, 1), std::invalid_argument);
    EXPECT_THROW(naturalModes(with(model, [](TBeamModel& m) { m.Po = 0; }), SolverVariant::A, 0, 1),
                 std::invalid_argument);
    EXPECT_THROW(naturalModes(with(model, [](TBeamModel& m) { m.Jo = -1; }), SolverVariant::A, 0, 1),
                 std::invalid_argument);
    EXPECT_THROW(naturalModes(with(model, [](TBeamModel& m) { m.c2 = INFINITY; }), SolverVariant::A, 0, 1),
                 std::invalid_argument);
    EXPECT_THROW(mapAxialForce(model, SolverVariant::A, {0, INFINITY}, 2), std::invalid_argument);
}

}  // namespace
}  // namespace kvir
