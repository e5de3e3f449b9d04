// Beams with parts (supports anywhere, rigid and clamped, rotational
// springs, dashpots, point masses) in both single solves, against the
// 34-digit solution of the same discrete beam.
#include "model/parameter_intake.h"
#include "reference/parts_cases.h"
#include "reference/reference_beam.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvir {
namespace {

using test::PartsCase;
using test::PartsCases;

class PartsAgainstReference : public testing::TestWithParam<std::tuple<PartsCase, double>> {};

// Every node's W, V, N and M within 1e-9 of the largest magnitude of each
// along the beam, from static load through resonances; 1e-6 at f = 0,
// where an end whose rotation or deflection nothing holds starts the
// march from the compliance 1000. A held direction is exactly still.
TEST_P(PartsAgainstReference, BothSingleSolves)
{
    const auto& [c, f] = GetParam();
    const double tolerance = f == 0 ? 1e-6 : 1e-9;
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        TBeamModel model;
        model.Parts = c.parts;
        model.u3 = c.u3;
        model.Options = c.options;
        model.f = f;
        correctIntake(model, variant);
        const std::vector<test::ReferenceNode> reference = test::ReferenceSolution(model, c.T, c.qm);
        TResults r;
        if (variant == SolverVariant::A) {
            VariantASolver a;
            a.SolveVariantA(model, c.T, c.qm, r);
            test::ExpectMatchesReference(reference, a.amplitudes(), tolerance, tolerance);
            test::ExpectHeldStill(model, variant, a.amplitudes());
        } else {
            VariantBSolver b;
            b.SolveVariantB(model, c.T, c.qm, r);
            std::vector<NodeAmplitude> amplitudes;
            for (int i = 0; i <= model.kE; ++i)
                amplitudes.push_back(b.amplitude(i));
            test::ExpectMatchesReference(reference, amplitudes, tolerance, tolerance);
            test::ExpectHeldStill(model, variant, amplitudes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GeneralBeams, PartsAgainstReference,
                         testing::Combine(testing::ValuesIn(PartsCases), testing::Values(0.0, 3.0, 120.0, 2500.0)),
                         [](const testing::TestParamInfo<std::tuple<PartsCase, double>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_f"
                                    + std::to_string(int(std::get<1>(info.param)));
                         });

// What holds the beam as a rigid body at f = 0: one rigid support lets the
// loaded beam turn about it (the answer is unbounded), a rotational spring
// or a clamp there holds it, and so does a second support anywhere.
TEST(RigidBodyHold, CountsRotationalSupportsAndHeldDirections)
{
    constexpr double inf = test::inf;
    const struct {
        std::vector<Support> supports;
        bool unbounded;
    } rows[] = {
        {{{1.0, inf}}, true},
        {{{1.0, 5e7}}, true},
        {{{1.0, inf, 3e4}}, false},
        {{{1.0, inf, inf}}, false},
        {{{1.0, 5e7}, {1.8, 0, inf}}, false},
        {{{1.0, inf}, {1.8, 2e6}}, false},
    };
    for (const auto& row : rows)
        for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
            TBeamModel model;
            model.Parts.supports = row.supports;
            model.u3 = 1.5;
            model.f = 0;
            correctIntake(model, variant);
            TResults r;
            VariantASolver a;
            VariantBSolver b;
            bool unbounded = false;
            if (variant == SolverVariant::A) {
                a.SolveVariantA(model, 0, 0, r);
                unbounded = a.unbounded();
            } else {
                b.SolveVariantB(model, 0, 0, r);
                unbounded = b.unbounded();
            }
            EXPECT_EQ(unbounded, row.unbounded)
                << row.supports.size() << " supports, K " << row.supports[0].K << ", KR " << row.supports[0].KR;
        }
}

}  // namespace
}  // namespace kvir
