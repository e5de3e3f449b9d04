#include "model/attachment_table.h"
#include "model/beam_file.h"
#include "model/parameter_intake.h"
#include "model/support_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>

namespace kvir {
namespace {

// Positions on the default beam (160 elements on 2 m: nodes every
// 0.0125 m; Variant A carries a position within 0.003125 m of a node,
// Variant B+ within 0.00625 m).
TEST(CarriedPosition, PositionsNoNodeCarriesGoToTheNearestNode)
{
    const TBeamModel model;
    struct Case {
        SolverVariant variant;
        double u, want;
    };
    const Case cases[] = {
        {SolverVariant::A, 1.006, 1.0},     // 0.006 from node 80, 0.0065 from node 81
        {SolverVariant::A, 1.007, 1.0125},  // nearer node 81
        {SolverVariant::A, 0.52, 0.525},    // nodes 41, 42 are 0.0075 and 0.005 away
        {SolverVariant::A, 0.50625, 0.5},   // half-way: the lower node
        {SolverVariant::A, 1.00625, 1.0},   // half-way, its double a little above
        {SolverVariant::A, -1, 0},          // left of the beam
        {SolverVariant::A, 5, 2},           // right of the beam
        {SolverVariant::A, 1e300, 2},      {SolverVariant::BPlus, -0.5, 0}, {SolverVariant::BPlus, 2.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_NEAR(carriedPosition(model, c.variant, c.u), c.want, 1e-14);
        // The new position acts: a support there stiffens its node (the
        // only support, as u2 unless it is on node 0, which tests u1 only).
        TBeamModel moved = model;
        moved.u1 = c.want == 0 ? carriedPosition(model, c.variant, c.u) : -1e300;
        moved.u2 = c.want == 0 ? 1e300 : carriedPosition(model, c.variant, c.u);
        const AttachmentTable nodes(moved, c.variant, 0);
        EXPECT_EQ(nodes.forwardStiffness(int(std::lround(c.want / 0.0125))), 1e8);
        const std::array<NodePart, 2> ends = endNodeParts(moved, c.variant);
        EXPECT_EQ(ends[0].K, nodes.forwardStiffness(0));
        EXPECT_EQ(ends[1].K, nodes.forwardStiffness(model.kE));
    }
}

TEST(CarriedPosition, PositionsANodeCarriesStayBitForBit)
{
    const TBeamModel model;
    for (double u : {1.003, 1.0, 0.0, -0.003, 2.003, 0.1 + 0.2, 0.51})
        EXPECT_EQ(carriedPosition(model, SolverVariant::A, u), u) << u;
    for (double u : {1.006, 1.0062, -0.006, 2.006, 0.52})
        EXPECT_EQ(carriedPosition(model, SolverVariant::BPlus, u), u) << u;
}

// The intake texts, as a window holds them.
class Edits : public ParameterEdits {
public:
    std::string text(ParameterEdit edit) const override { return m_texts.at(edit); }
    void setText(ParameterEdit edit, const std::string& text) override { m_texts[edit] = text; }

private:
    std::map<ParameterEdit, std::string> m_texts{
        {ParameterEdit::eU1, "-1"}, {ParameterEdit::eU2, "1,5"}, {ParameterEdit::eU3, "1,00625"}};
};

TEST(PlaceOnNodes, WritesThePlacedPositionsBackAsTheWindowsShowThem)
{
    TBeamModel model;
    model.u1 = -1;
    model.u2 = 1.5;
    model.u3 = 1.00625;
    Edits edits;
    placeOnNodes(model, SolverVariant::A, edits, NumberText(","));
    EXPECT_EQ(model.u1, 0.0);
    EXPECT_EQ(model.u2, 1.5);
    EXPECT_EQ(model.u3, 1.0);
    EXPECT_EQ(edits.text(ParameterEdit::eU1), "0");
    EXPECT_EQ(edits.text(ParameterEdit::eU2), "1,5");  // carried: not rewritten
    EXPECT_EQ(edits.text(ParameterEdit::eU3), "1");
    // What the edit shows reads back to the same position.
    model.u1 = 0.52;
    placeOnNodes(model, SolverVariant::A, edits, NumberText(","));
    EXPECT_EQ(edits.text(ParameterEdit::eU1), "0,525");
    EXPECT_EQ(NumberText(",").toDouble(edits.text(ParameterEdit::eU1)), model.u1);
}

TEST(CorrectIntake, NamesThePlacedPositionForTheChosenSolverOnly)
{
    TBeamModel a;
    a.u3 = 1.006;
    const std::vector<IntakeCorrection> corrected = correctIntake(a, SolverVariant::A);
    ASSERT_EQ(corrected.size(), 1u);
    EXPECT_EQ(corrected[0].name, "u3");
    EXPECT_EQ(corrected[0].given, 1.006);
    EXPECT_EQ(corrected[0].corrected, 1.0);

    TBeamModel b;
    b.u3 = 1.006;
    EXPECT_TRUE(correctIntake(b, SolverVariant::BPlus).empty());
    EXPECT_EQ(b.u3, 1.006);
}

TEST(CorrectIntake, AgainGivesTheSameBeam)
{
    // Beams shorter than the default supports (u1 0.5, u2 1.5): the intake
    // swaps and clamps them, and both must end on distinct nodes at once.
    for (const double length : {0.3, 0.5, 0.9, 1.5, 1.0 / 3}) {
        for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
            TBeamModel model;
            model.L = length;
            correctIntake(model, variant);
            EXPECT_NE(model.u1, model.u2) << length;
            const TBeamModel once = model;
            EXPECT_TRUE(correctIntake(model, variant).empty()) << length;
            EXPECT_EQ(model.u1, once.u1) << length;
            EXPECT_EQ(model.u2, once.u2) << length;
        }
    }
}

// A random beam whose positions lie where the intake's rules meet: on
// nodes, just beyond either end, on each other, between nodes.
TBeamModel randomBeam(std::mt19937_64& random)
{
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    const auto pick = [&](int count) { return int(std::uniform_int_distribution<int>(0, count - 1)(random)); };
    TBeamModel m;
    m.L = std::pow(10.0, uniform(-3, 3));
    const int counts[] = {1, 2, 3, 7, 160, 1 + pick(1000)};
    m.kE = counts[pick(6)];
    const double h = m.L / m.kE;
    const auto position = [&]() {
        switch (pick(7)) {
        case 0:
            return uniform(-0.2, 1.2) * m.L;
        case 1:
            return pick(m.kE + 1) * h;
        case 2:
            return m.L + uniform(0, 0.6) * h;  // beyond the end, inside or outside its window
        case 3:
            return -uniform(0, 0.6) * h;
        case 4:
            return m.L;
        case 5:
            return 0.0;
        default:
            return (pick(m.kE) + 0.5) * h;  // half-way
        }
    };
    m.u1 = position();
    m.u2 = pick(4) == 0 ? m.u1 : position();
    m.u3 = position();
    m.bE = uniform(-1e-5, 1e-5);
    m.bM = uniform(-0.01, 0.01);
    m.f = uniform(0, 1000);
    return m;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CorrectIntake, ItsOwnResultIsAFixedPointDirectlyAndThroughAFile)
{
    std::mt19937_64 random(31);
    for (int trial = 0; trial < 20000; ++trial) {
        const TBeamModel given = randomBeam(random);
        for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
            TBeamModel once = given;
            correctIntake(once, variant);
            ResponseCase saved;
            saved.model = once;
            saved.variant = variant;
            TBeamModel twice = once;
            TBeamModel read = parseBeamFile(beamFileText(saved), "b.kvir").model;
            for (TBeamModel* again : {&twice, &read}) {
                const std::vector<IntakeCorrection> corrections = correctIntake(*again, variant);
                const auto context = [&] {
                    return "L " + roundTrip(given.L) + " n " + std::to_string(given.kE) + " u1 " + roundTrip(given.u1)
                           + " u2 " + roundTrip(given.u2) + " u3 " + roundTrip(given.u3) + " variant "
                           + (variant == SolverVariant::A ? "A" : "B+");
                };
                ASSERT_TRUE(corrections.empty()) << context() << ": " << corrections[0].name << " corrected again";
                for (double TBeamModel::*field : {&TBeamModel::u1, &TBeamModel::u2, &TBeamModel::u3, &TBeamModel::bE,
                                                  &TBeamModel::bM, &TBeamModel::f})
                    ASSERT_TRUE(sameBits(again->*field, once.*field)) << context();
            }
            EXPECT_NE(once.u1, once.u2);
            EXPECT_LE(once.u1, once.u2);
            EXPECT_LE(once.u2, once.L);
            EXPECT_LE(once.u3, once.L);
        }
    }
}

TEST(CorrectIntake, RefusesAPositionWhoseNodeLiesBeyondTheLargestNumber)
{
    TBeamModel m;
    m.L = 1.7976931348623157e308;
    m.kE = 3;
    m.u1 = 0;
    m.u2 = 1e308;
    m.u3 = m.L;
    try {
        correctIntake(m, SolverVariant::A);
        ADD_FAILURE() << "u3 corrected to " << m.u3;
    } catch (const InvalidBeamValue& e) {
        EXPECT_EQ(e.parameter(), "u3");
        EXPECT_EQ(std::string(e.what()), "u3 cannot be placed on a node: the beam's last node lies beyond the "
                                         "largest number");
    }
}

}  // namespace
}  // namespace kvir
