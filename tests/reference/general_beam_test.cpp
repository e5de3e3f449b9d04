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
// march from the compliance 1000.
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
        } else {
            VariantBSolver b;
            b.SolveVariantB(model, c.T, c.qm, r);
            std::vector<NodeAmplitude> amplitudes;
            for (int i = 0; i <= model.kE; ++i)
                amplitudes.push_back(b.amplitude(i));
            test::ExpectMatchesReference(reference, amplitudes, tolerance, tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GeneralBeams, PartsAgainstReference,
                         testing::Combine(testing::ValuesIn(PartsCases), testing::Values(0.0, 3.0, 120.0, 2500.0)),
                         [](const testing::TestParamInfo<std::tuple<PartsCase, double>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_f"
                                    + std::to_string(int(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace kvir
