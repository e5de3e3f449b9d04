// The frequency engine on beams with parts, on every SIMD target this
// machine has: against the 34-digit solution of the same discrete beam
// from f = 0 (the stiffness march, held directions in their limit form)
// through resonances, and a default beam given as a list of two supports
// bit for bit the default beam, in the engine and in both single solves.
#include "response/frequency_engine.h"

#include "model/parameter_intake.h"
#include "reference/amplitude_bits.h"
#include "reference/parts_cases.h"
#include "reference/reference_beam.h"
#include "response/beam_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <string>
#include <vector>

namespace kvir {
namespace {

using test::PartsCase;

ResponseCase responseCase(const PartsCase& row, SolverVariant variant)
{
    ResponseCase c;
    c.variant = variant;
    c.qm = row.qm;
    c.T = row.T;
    c.model.Parts = row.parts;
    c.model.u3 = row.u3;
    c.model.Options = row.options;
    correctIntake(c.model, variant);
    return c;
}

std::vector<int> allNodes(const ResponseCase& c)
{
    std::vector<int> nodes(std::size_t(c.model.kE) + 1);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = int(i);
    return nodes;
}

std::complex<long double> referencePart(const test::ReferenceNode& x, ResponseQuantity q)
{
    switch (q) {
    case ResponseQuantity::W:
        return x.W;
    case ResponseQuantity::V:
        return x.V;
    case ResponseQuantity::N:
        return x.N;
    default:
        return x.M;
    }
}

// From f = 0 through the frequencies at which an end's own stiffness lies
// far below the beam's (the stiffness march), to resonances and beyond.
const std::vector<double> Frequencies{0.0, 1e-300, 1e-20, 1e-12, 1e-5,   1e-3,   0.1,
                                      1.0, 7.5,    120.0, 800.0, 2500.0, 20000.0};

using EngineParam = std::tuple<SimdTarget, PartsCase, SolverVariant>;

std::string caseName(const ::testing::TestParamInfo<EngineParam>& info)
{
    std::string name = simdTargetName(std::get<0>(info.param));
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return std::string(std::get<1>(info.param).name) + (std::get<2>(info.param) == SolverVariant::A ? "_A_" : "_B_")
           + name;
}

class PartsEngine : public ::testing::TestWithParam<EngineParam> {};

// Every quantity at every node within 1e-9 of its largest magnitude along
// the beam, at every frequency; at f = 0 the limit f -> 0, where an end
// that nothing holds keeps its zero stiffness. A held direction is
// exactly still.
TEST_P(PartsEngine, MatchesTheReferenceBeam)
{
    const auto& [target, row, variant] = GetParam();
    const ResponseCase c = responseCase(row, variant);
    const std::vector<int> nodes = allNodes(c);
    FrequencyEngine engine(target);
    std::vector<NodeAmplitude> amplitudes(Frequencies.size() * nodes.size());
    std::vector<FrequencyStatus> status(Frequencies.size());
    engine.solve(c, Frequencies, nodes, amplitudes, status);
    for (std::size_t i = 0; i < Frequencies.size(); ++i) {
        ASSERT_EQ(status[i].faults, 0) << "f = " << Frequencies[i];
        test::ExpectHeldStill(c.model, variant,
                              std::vector<NodeAmplitude>(amplitudes.begin() + std::ptrdiff_t(i * nodes.size()),
                                                         amplitudes.begin() + std::ptrdiff_t((i + 1) * nodes.size())));
        EXPECT_FALSE(status[i].unbounded) << "f = " << Frequencies[i];
        TBeamModel model = c.model;
        model.f = Frequencies[i];
        const std::vector<test::ReferenceNode> reference =
            test::ReferenceSolution(model, c.T, c.qm, test::FreeEnds::Zero);
        for (const ResponseQuantity q :
             {ResponseQuantity::W, ResponseQuantity::V, ResponseQuantity::N, ResponseQuantity::M}) {
            long double largest = 0;
            for (const test::ReferenceNode& x : reference)
                largest = std::max(largest, std::abs(referencePart(x, q)));
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                const TComplex x = quantityOf(amplitudes[i * nodes.size() + k], q);
                const long double error =
                    std::abs(std::complex<long double>(x.Re, x.Imag) - referencePart(reference[k], q));
                ASSERT_LE(double(error), 1e-9 * double(largest))
                    << "f = " << Frequencies[i] << ", node " << k << ", quantity " << unitOf(q);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, PartsEngine,
                         ::testing::Combine(::testing::ValuesIn(availableSimdTargets()),
                                            ::testing::ValuesIn(test::PartsCases),
                                            ::testing::Values(SolverVariant::A, SolverVariant::BPlus)),
                         caseName);

// The default beam's two supports given as a list are the default beam:
// the same bits from the engine and from both single solves, with the
// supports listed in either order and at positions the intake moves.
TEST(TwoListedSupports, AreTheDefaultBeamBitForBit)
{
    const double f[] = {0.0, 1e-9, 3.0, 76.96, 1234.5, 20000.0};
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus})
        for (const std::vector<Support>& supports :
             {std::vector<Support>{{0.5, 1e8}, {1.5, 1e8}}, std::vector<Support>{{1.5, 1e8}, {0.5, 1e8}},
              std::vector<Support>{{0.5031, 3e7}, {1.4937, 2e9}}}) {
            ResponseCase plain;
            plain.variant = variant;
            plain.T = -3000;
            const bool swapped = supports[0].x > supports[1].x;
            plain.model.u1 = supports[swapped ? 1 : 0].x;
            plain.model.c1 = supports[swapped ? 1 : 0].K;
            plain.model.u2 = supports[swapped ? 0 : 1].x;
            plain.model.c2 = supports[swapped ? 0 : 1].K;
            ResponseCase listed = plain;
            listed.model.Parts.supports = supports;
            correctIntake(plain.model, variant);
            correctIntake(listed.model, variant);
            const std::vector<int> nodes = allNodes(plain);
            std::vector<NodeAmplitude> a(std::size(f) * nodes.size()), b(a.size());
            std::vector<FrequencyStatus> sa(std::size(f)), sb(std::size(f));
            FrequencyEngine engine;
            engine.solve(plain, f, nodes, a, sa);
            engine.solve(listed, f, nodes, b, sb);
            for (std::size_t k = 0; k < a.size(); ++k)
                ASSERT_TRUE(testing::sameBits(a[k], b[k])) << "engine, entry " << k;
            for (const double fi : f) {
                const BeamSolution x = solveBeam(plain, fi);
                const BeamSolution y = solveBeam(listed, fi);
                for (std::size_t k = 0; k < x.amplitude.size(); ++k)
                    ASSERT_TRUE(testing::sameBits(x.amplitude[k], y.amplitude[k])) << "f = " << fi << ", node " << k;
            }
        }
}

}  // namespace
}  // namespace kvir
