// Beams with parts that the solvers' tests share: three spans on rigid
// supports, clamped ends, springs and dashpots of both kinds, masses,
// absorbers, two supports on one node, a load on a rigid support, in
// tension and compression. Every position lies on a node of the default 160 elements.
#pragma once

#include "model/attachment_table.h"
#include "model/beam_model.h"
#include "model/results.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace kvir::test {

struct PartsCase {
    const char* name;
    BeamParts parts;
    double T = 0;  // [N]
    int qm = 0;
    double u3 = 1.0;  // [m]
    BeamOptions options{};
};

inline void PrintTo(const PartsCase& c, std::ostream* out)
{
    *out << c.name;
}

inline constexpr double inf = std::numeric_limits<double>::infinity();

inline const PartsCase PartsCases[] = {
    {"ThreeRigidSpans", {{{0, inf}, {0.6, inf}, {1.4, inf}, {2, inf}}, {}}},
    {"Cantilever", {{{0, inf, inf}}, {}}, 0, 0, 2.0},
    {"ClampedClampedMoment", {{{0, inf, inf}, {2, inf, inf}}, {}}, 0, 1, 0.7},
    {"ClampedPinnedTension", {{{0, inf, inf}, {2, inf}}, {}}, 3e5},
    {"ClampedPinnedCompression", {{{0, inf, inf}, {2, inf}}, {}}, -2e5},
    {"RotationalSpringsAndDashpots", {{{0.2, 5e6, 2e4, 300, 4}, {1.8, 3e6, 0, 0, 7}, {1.1, 0, 6e4, 0, 0}}, {}}},
    {"MassesOnSprings", {{{0.5, 1e8}, {1.5, 1e8}}, {{0.3, 4.0, 0.02}, {1.0, 12.5, 0}, {2.0, 0.5, 0.3}}}},
    {"TwoSupportsOnOneNode", {{{0.5, 1e8}, {0.5, inf, 0, 50}, {1.5, 1e8}}, {{0.5, 3.0}}}},
    {"LoadOnRigidSupport", {{{0.3, inf}, {1.0, inf}, {1.7, inf, 1e5}}, {}}, 0, 0, 1.0},
    {"HeldRotationOnly", {{{0.5, 2e7, inf}, {1.5, 0, inf}}, {}}, 0, 1, 1.25},
    {"AllOptions", {{{0, inf, 0, 0, 3}, {1.3, 4e7, 1e4, 20, 0}}, {{2.0, 7, 0.1}}}, 0, 0, 1.0, {true, true, true}},
    {"AbsorbersOnRigidSpans",
     {{{0, inf}, {0.6, inf}, {1.4, inf}, {2, inf}}, {}, {{1.0, 2.0, 1.2e4, 15}, {1.8, 0.5, 3e5}}}},
    {"AbsorberAtAFreeEnd", {{{0.5, 1e8}, {1.5, 1e8}}, {{1.0, 1.0}}, {{2.0, 3.0, 5e4, 40}, {2.0, 1.0, 2e6, 0}}}, -2e3},
};

// A direction that a support holds is exactly still: W or V is +0 or -0
// at its node, with no rounding left.
inline void ExpectHeldStill(const TBeamModel& model, SolverVariant variant, const std::vector<NodeAmplitude>& x)
{
    const AttachmentTable nodes(model, variant, 0);
    if (!nodes.general())
        return;
    for (int i = 0; i <= model.kE; ++i) {
        const NodePart& part = nodes.kindOf(i).part;
        if (holds(part.K))
            EXPECT_TRUE(x[std::size_t(i)].W.Re == 0 && x[std::size_t(i)].W.Imag == 0) << "W at node " << i;
        if (holds(part.KR))
            EXPECT_TRUE(x[std::size_t(i)].V.Re == 0 && x[std::size_t(i)].V.Imag == 0) << "V at node " << i;
    }
}

}  // namespace kvir::test
