// The discrete beam knows its supports and its load only through the
// nodes that carry them (model/attachment_table.h): moved anywhere within
// the window of the node that holds it, a position changes no bit of the
// single solves, the frequency engine on every SIMD target, the unbounded
// flags or the natural frequencies.
#include "lanes/simd_targets.h"
#include "modal/natural_frequencies.h"
#include "model/attachment_table.h"
#include "reference/amplitude_bits.h"
#include "response/beam_solution.h"
#include "response/frequency_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvir {
namespace {

using testing::sameBits;

struct PlacementCase {
    const char* name;
    int n;
    double u1, u2, u3;  // [m] on a beam of 2 m
    double c1 = 3e7, c2 = 5e8;
};

// Beams of 1, 2, 7 and 160 elements; positions on nodes, between them,
// both supports on one node, at the ends and beyond them.
const PlacementCase Cases[] = {
    {"OneElementEnds", 1, 0.0, 2.0, 2.0},
    {"OneElementBeyond", 1, -0.2, 2.3, -0.1},
    {"TwoElementsBothOnTheMiddle", 2, 1.0, 1.1, 0.05},
    {"TwoElementsBothOnTheMiddleSoftSecond", 2, 0.9, 1.2, 1.9, 3e7, 0.0},
    {"SevenElementsBetweenNodes", 7, 0.40, 1.77, 1.05},
    {"SevenElementsBothOnTheEnd", 7, 1.95, 2.1, 0.0},
    {"SevenElementsBothOnNodeZero", 7, -0.1, 0.05, 1.0},
    {"ManyElementsBetweenNodes", 160, 0.5135, 1.4937, 0.7031},
    {"ManyElementsBothOnOneNode", 160, 0.5, 0.501, 2.0},
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

TBeamModel modelOf(const PlacementCase& c)
{
    TBeamModel model;
    model.kE = c.n;
    model.u1 = c.u1;
    model.u2 = c.u2;
    model.u3 = c.u3;
    model.c1 = c.c1;
    model.c2 = c.c2;
    return model;
}

// The position moved onto the abscissa of the node whose window holds it,
// or far off the beam where no window does.
double snapped(const NodeWindows& windows, double u)
{
    for (int i = 0; i <= windows.lastNode(); ++i)
        if (windows.holds(windows.abscissa(i), u))
            return windows.abscissa(i);
    return -1e300;
}

TBeamModel snappedModel(TBeamModel model, SolverVariant variant)
{
    const NodeWindows windows(model, variant);
    model.u1 = snapped(windows, model.u1);
    model.u2 = snapped(windows, model.u2);
    model.u3 = snapped(windows, model.u3);
    return model;
}

void expectSameAmplitudes(const std::vector<NodeAmplitude>& x, const std::vector<NodeAmplitude>& y)
{
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t k = 0; k < x.size(); ++k)
        EXPECT_TRUE(sameBits(x[k], y[k])) << "node " << k;
}

class NodePositions : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(NodePositions, ActOnlyThroughTheNodeThatCarriesThem)
{
    const std::vector<double> f{0.0, 1e-5, 0.5, 76.96, 1234.5};
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        SCOPED_TRACE(variant == SolverVariant::A ? "Variant A" : "Variant B+");
        ResponseCase given;
        given.model = modelOf(GetParam());
        given.variant = variant;
        given.T = -300;
        ResponseCase moved = given;
        moved.model = snappedModel(given.model, variant);

        for (const double fi : f) {
            SCOPED_TRACE("f = " + std::to_string(fi));
            const BeamSolution x = solveBeam(given, fi);
            const BeamSolution y = solveBeam(moved, fi);
            expectSameAmplitudes(x.amplitude, y.amplitude);
            EXPECT_EQ(x.unbounded, y.unbounded);
        }

        std::vector<int> nodes;
        for (int i = 0; i <= given.model.kE; ++i)
            nodes.push_back(i);
        for (const SimdTarget target : availableSimdTargets()) {
            SCOPED_TRACE(simdTargetName(target));
            FrequencyEngine engine(target);
            std::vector<NodeAmplitude> x(f.size() * nodes.size()), y(x.size());
            std::vector<FrequencyStatus> xs(f.size()), ys(f.size());
            engine.solve(given, f, nodes, x, xs);
            engine.solve(moved, f, nodes, y, ys);
            expectSameAmplitudes(x, y);
            for (std::size_t i = 0; i < f.size(); ++i)
                EXPECT_EQ(xs[i].unbounded, ys[i].unbounded);
        }

        const int count = std::min(6, 2 * (given.model.kE + 1));
        const std::vector<NaturalMode> modes = naturalModes(given.model, variant, given.T, count);
        const std::vector<NaturalMode> movedModes = naturalModes(moved.model, variant, moved.T, count);
        ASSERT_EQ(modes.size(), movedModes.size());
        for (std::size_t k = 0; k < modes.size(); ++k)
            EXPECT_EQ(modes[k].squaredFrequency, movedModes[k].squaredFrequency) << "mode " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, NodePositions, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvir
