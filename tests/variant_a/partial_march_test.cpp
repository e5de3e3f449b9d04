/*
 * Checks that solving for a span of nodes gives bit for bit the amplitudes that a solve of the
 * whole beam gives there. For each beam and frequency one full solve is the reference, and a
 * second solver is then run once per choice of nodes. A separate test expects an overflow in the
 * partial solve to surface as an exception.
 */
#include "reference/amplitude_bits.h"
#include "model/errors.h"
#include "variant_a/variant_a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvir {
namespace {

using testing::sameBits;

// Beams whose supports and load sit where the march treats nodes apart:
// the end nodes, two supports on one node, a support on no node.
struct BeamRow {
    const char* name;
    double u1, u2, u3;
    int qm;
    double T;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BeamRow.
void PrintTo(const BeamRow& row, std::ostream* out)
{
    *out << row.name;
}

class PartialMarchEqualsFullSolve : public ::testing::TestWithParam<BeamRow> {};

TEST_P(PartialMarchEqualsFullSolve, AtAnyChoiceOfNodes)
{
    const BeamRow& row = GetParam();
    TBeamModel model;
    model.u1 = row.u1;
    model.u2 = row.u2;
    model.u3 = row.u3;
    model.c1 = 3e7;
    const std::vector<std::vector<int>> choices{{0}, {160}, {80}, {159}, {1}, {3, 150}, {160, 0, 77}};

    VariantASolver full;
    TResults results;
    // Kept across all frequencies and choices, so state left over from an earlier span would show
    // as a mismatch.
    VariantASolver partial;
    for (double f : {0.0, 77.0, 1234.5}) {
        model.f = f;
        full.SolveVariantA(model, row.T, row.qm, results);
        for (const std::vector<int>& nodes : choices) {
            // The list need not be sorted: {160, 0, 77} gives the span 0 to 160. Only the listed
            // nodes are compared.
            const auto [lowest, highest] = std::minmax_element(nodes.begin(), nodes.end());
            partial.SolveNodes(model, row.T, row.qm, *lowest, *highest);
            for (int node : nodes)
                EXPECT_TRUE(sameBits(partial.amplitudes()[std::size_t(node)], full.amplitudes()[std::size_t(node)]))
                    << "f = " << f << ", node " << node;
        }
    }
}

// With ends at 0 and 2 and nodes 0 to 160 the spacing is 0.0125, so 0.501 lies at 40.08, beside
// node 40, and 0.52 at 41.6, between nodes.
INSTANTIATE_TEST_SUITE_P(Beams, PartialMarchEqualsFullSolve,
                         ::testing::Values(BeamRow{"Defaults", 0.5, 1.5, 1.0, 0, 0.0},
                                           BeamRow{"SupportsAndLoadOnEndNodes", 0.0, 2.0, 2.0, 0, 3000.0},
                                           BeamRow{"LoadOnNodeZero", 0.0, 2.0, 0.0, 1, -3000.0},
                                           BeamRow{"TwoSupportsOnOneNode", 0.5, 0.501, 1.3, 0, 0.0},
                                           BeamRow{"SupportOnNoNode", 0.52, 1.5, 1.0, 1, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PartialMarch, ReportsAFloatingPointFault)
{
    TBeamModel model;
    model.f = 1e200;  // -m·f² overflows
    VariantASolver partial;
    EXPECT_THROW(partial.SolveNodes(model, 0.0, 0, 80, 80), FloatingPointError);
}

}  // namespace
}  // namespace kvir
