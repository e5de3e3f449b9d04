// What the nodes carry: the default lumping, and the options' lumping by
// length share, whose sums over the beam are the continuous beam's.
#include "model/node_lumping.h"
#include "numerics/K_VIR.h"

#include <gtest/gtest.h>

namespace kvir {
namespace {

TEST(NodeLumping, DefaultNodesAreAllAlike)
{
    TBeamModel model;
    for (const NodeLumping& x : {InteriorNode(model), EndNode(model)}) {
        EXPECT_EQ(x.mass, double(Extended(model.L) * model.So * model.Po / (model.kE + 1)));
        EXPECT_EQ(x.rotaryFactor, model.Jo);
        EXPECT_EQ(x.damping, model.bM);
        EXPECT_EQ(x.rotaryDamping, model.bM);
    }
}

// Over the n-1 interior and two end nodes: mass ρ·So·L, rotary inertia
// ρ·Jo·L, dashpots bM'·L and bM'·L·Jo/So.
TEST(NodeLumping, OptionsLumpTheContinuousBeamByLength)
{
    TBeamModel model;
    model.kE = 7;
    model.bM = 0.3;
    model.Options = {true, true, true};
    const NodeLumping inside = InteriorNode(model);
    const NodeLumping end = EndNode(model);
    const auto total = [&](double a, double b) { return (model.kE - 1) * a + 2 * b; };
    const double tolerance = 1e-14;
    EXPECT_NEAR(total(inside.mass, end.mass) / (model.Po * model.So * model.L), 1, tolerance);
    EXPECT_EQ(end.mass, inside.mass / 2);
    EXPECT_NEAR(total(inside.mass * inside.rotaryFactor, end.mass * end.rotaryFactor) / (model.Po * model.Jo * model.L),
                1, tolerance);
    EXPECT_NEAR(total(inside.damping, end.damping) / (model.bM * model.L), 1, tolerance);
    EXPECT_NEAR(total(inside.rotaryDamping, end.rotaryDamping) / (model.bM * model.L * model.Jo / model.So), 1,
                tolerance);
}

// Each option changes only what it names.
TEST(NodeLumping, EachOptionAlone)
{
    const TBeamModel plain;
    TBeamModel model;
    model.Options.halvedEndMasses = true;
    EXPECT_EQ(EndNode(model).rotaryFactor, plain.Jo);
    EXPECT_EQ(EndNode(model).damping, plain.bM);
    EXPECT_DOUBLE_EQ(InteriorNode(model).mass, plain.L * plain.So * plain.Po / plain.kE);
    model.Options = {false, true, false};
    EXPECT_EQ(InteriorNode(model).mass, InteriorNode(plain).mass);
    EXPECT_DOUBLE_EQ(InteriorNode(model).rotaryFactor, plain.Jo / plain.So);
    EXPECT_EQ(InteriorNode(model).rotaryDamping, plain.bM);
    model.Options = {false, false, true};
    EXPECT_EQ(EndNode(model).mass, EndNode(plain).mass);
    EXPECT_DOUBLE_EQ(EndNode(model).damping, plain.bM * plain.L / plain.kE / 2);
}

}  // namespace
}  // namespace kvir
