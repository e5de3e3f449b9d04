// Variant B+ against an independent solution of the same discrete beam in
// the x-y plane: the transfer-matrix system of tests/reference, in
// long double with pivoting. That solution attaches a position to a node
// within a quarter element; the sweep does so within half an element, so
// every position is first moved onto the node the sweep gives it.
#include "reference/reference_beam.h"

#include "model/results.h"
#include "variant_b/variant_b.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kvir {
namespace {

struct ReferenceCase {
    const char* name;
    double f;  // [rad/s]
    double T;  // [N]
    int qm;
    double u1, u2, u3;  // [m]
    double tolerance;   // of W and V, relative to their largest magnitude
};

// The abscissa of the node whose window of one element contains u, or a
// position far off the beam when there is none.
double ontoNode(const std::vector<TNode>& nodes, const TBeamModel& m, double u)
{
    const double h = m.L / m.kE;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (IsNearNode(h, nodes[i].X, u))
            return NodeAbscissa(m.L, m.kE, int(i));
    return -10.0;
}

void PrintTo(const ReferenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class AgainstReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(AgainstReference, MatchesTheBandedSolution)
{
    const ReferenceCase c = GetParam();
    TBeamModel m;
    m.f = c.f;
    m.u1 = c.u1;
    m.u2 = c.u2;
    m.u3 = c.u3;
    VariantBSolver solver;
    TResults r;
    solver.SolveVariantB(m, c.T, c.qm, r);

    TBeamModel onNodes = m;
    onNodes.u1 = ontoNode(solver.nodes(), m, m.u1);
    onNodes.u2 = ontoNode(solver.nodes(), m, m.u2);
    onNodes.u3 = ontoNode(solver.nodes(), m, m.u3);
    const auto ref = test::ReferenceSolution(onNodes, c.T, c.qm);
    std::vector<NodeAmplitude> amplitudes;
    for (int i = 0; i <= m.kE; ++i)
        amplitudes.push_back(solver.amplitude(i));
    test::ExpectMatchesReference(ref, amplitudes, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(VariantB, AgainstReference,
                         ::testing::Values(
                             // f = 0: the free ends have the compliance 1000 against beam
                             // compliances near 1e-8, which costs W and V digits.
                             ReferenceCase{"static", 0, 0, 0, 0.5, 1.5, 1.0, 1e-6},
                             ReferenceCase{"f100", 100, 0, 0, 0.5, 1.5, 1.0, 1e-9},
                             ReferenceCase{"f3000", 3000, 0, 0, 0.5, 1.5, 1.0, 1e-9},
                             ReferenceCase{"f30000", 30000, 0, 1, 0.5, 1.5, 1.0, 1e-9},
                             ReferenceCase{"tension", 100, 1e5, 0, 0.5, 1.5, 1.0, 1e-9},
                             ReferenceCase{"compression", 100, -1e4, 0, 0.5, 1.5, 1.0, 1e-9},
                             ReferenceCase{"compressionPastResonance", 5000, -2e4, 1, 0.3, 1.7, 0.8, 1e-9},
                             ReferenceCase{"moment", 500, 0, 1, 0.5, 1.5, 1.0, 1e-9},
                             ReferenceCase{"momentTension", 500, 2e4, 1, 0.3, 1.1, 0.7, 1e-9},
                             ReferenceCase{"loadAtLeftEnd", 200, 0, 0, 0.5, 1.5, 0.0, 1e-9},
                             ReferenceCase{"loadAtRightEnd", 200, 0, 0, 0.5, 1.5, 2.0, 1e-9},
                             ReferenceCase{"springAtLeftEnd", 200, 0, 0, 0.0, 1.5, 1.0, 1e-9},
                             ReferenceCase{"springAtRightEnd", 200, 0, 0, 0.5, 2.0, 1.0, 1e-9},
                             ReferenceCase{"positionsBetweenNodes", 800, 3e3, 0, 0.52, 1.4937, 1.0061, 1e-9},
                             // half-way between nodes 80 and 81 as written; the accumulated
                             // abscissae put it inside the window of node 81
                             ReferenceCase{"loadHalfWayBetweenNodes", 200, 0, 0, 0.5, 1.5, 1.00625, 1e-9}),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kvir
