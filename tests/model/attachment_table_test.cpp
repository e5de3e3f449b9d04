// What each node carries: the positions against each solver's node
// windows, decided here independently in exact arithmetic, the spring
// each march takes where both supports fall on one node, the rigid-body
// hold, and a table that follows every change of the beam.
#include "model/attachment_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace kvir {
namespace {

using Quad = __float128;

bool sameBits(TComplex a, TComplex b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Quad absolute(Quad x)
{
    return x < 0 ? -x : x;
}

// The beams and positions of the cases, in elements e = L/n from node 0.
struct Beam {
    int n;
    double L;  // [m]
};
const Beam Beams[] = {{1, 2.0}, {2, 2.0}, {7, 2.0}, {160, 2.0}, {7, 1.0 / 3}};

enum class From { Left, Right };

struct Position {
    const char* name;
    From from;        // the end it is measured from
    double elements;  // u = elements·L/n from that end (positive to the right)
    bool atEdge;      // on the edge of a Variant B+ window, where rounding decides
};
const Position Positions[] = {
    {"on node 0", From::Left, 0.0, false},
    {"on node 1", From::Left, 1.0, false},
    {"on the last node", From::Right, 0.0, false},
    {"a tenth off node 1", From::Left, 1.1, false},
    {"a third off node 0", From::Left, 1.0 / 3, false},
    {"half-way", From::Left, 0.5, true},
    {"half-way before the end", From::Right, -0.5, true},
    {"0.3 left of the beam", From::Left, -0.3, false},
    {"0.3 right of the beam", From::Right, 0.3, false},
    {"far left", From::Left, -1e6, false},
};

// u [m] of a position on a beam.
double positionOf(const Beam& beam, const Position& p)
{
    const double e = beam.L / beam.n;
    return (p.from == From::Left ? 0.0 : beam.L) + p.elements * e;
}

// The nodes whose window holds u, in exact arithmetic: Variant A within a
// quarter element of node i·L/n, Variant B+ within half an element.
std::set<int> holdingNodes(const Beam& beam, SolverVariant variant, double u)
{
    const Quad e = Quad(beam.L) / beam.n;
    const Quad reach = variant == SolverVariant::A ? e / 4 : e / 2;
    std::set<int> nodes;
    for (int i = 0; i <= beam.n; ++i)
        if (absolute(Quad(u) - i * e) < reach)
            nodes.insert(i);
    return nodes;
}

std::set<int> loadedNodes(const AttachmentTable& table)
{
    std::set<int> nodes;
    for (int i = 0; i <= table.elements(); ++i)
        if (table[i].loaded)
            nodes.insert(i);
    return nodes;
}

// Nodes 0..n as a text, for the messages.
std::string text(const std::set<int>& nodes)
{
    std::string s;
    for (int i : nodes)
        s += std::to_string(i) + " ";
    return s;
}

TEST(AttachmentTable, PlacesEachPositionWhereTheSolversWindowHoldsIt)
{
    for (const Beam& beam : Beams) {
        for (const Position& p : Positions) {
            for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
                TBeamModel model;
                model.kE = beam.n;
                model.L = beam.L;
                model.u3 = positionOf(beam, p);
                const AttachmentTable table(model, variant, 0);
                ASSERT_EQ(table.elements(), beam.n);
                // A point load of a load set at u3 acts where the single
                // load does.
                TBeamModel withSet = model;
                withSet.loads = {{LoadKind::Moment, model.u3, 7.0}};
                EXPECT_EQ(loadedNodes(AttachmentTable(withSet, variant, 0)), loadedNodes(table));
                const std::set<int> loaded = loadedNodes(table);
                const std::set<int> exact = holdingNodes(beam, variant, model.u3);
                SCOPED_TRACE(std::string(p.name) + ", n = " + std::to_string(beam.n) + ", L = " + std::to_string(beam.L)
                             + (variant == SolverVariant::A ? ", A" : ", B+") + ": loaded nodes " + text(loaded));
                if (p.atEdge && variant == SolverVariant::BPlus) {
                    // On the edge between two windows, rounding of the
                    // abscissae decides: one of the two nodes beside it,
                    // both, or neither, never another node.
                    const int below = int(std::floor(model.u3 / (beam.L / beam.n)));
                    for (int i : loaded) {
                        EXPECT_TRUE(i == below || i == below + 1);
                    }
                } else {
                    EXPECT_EQ(loaded, exact);
                }
                // Variant A's windows leave gaps: half-way lies in none.
                if (p.atEdge && variant == SolverVariant::A) {
                    EXPECT_TRUE(loaded.empty());
                }
                for (int i = 0; i <= beam.n; ++i)
                    EXPECT_EQ(table[i].end, i == 0 || i == beam.n);
            }
        }
    }
}

// Each support alone: the springs of both marches on the node that holds
// it, except where Variant A's end nodes test the other support only.
TEST(AttachmentTable, PutsEachSupportOnTheNodeThatHoldsIt)
{
    for (const Beam& beam : Beams) {
        for (const Position& p : Positions) {
            if (p.atEdge)
                continue;
            for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
                for (const int support : {int(SpringC1), int(SpringC2)}) {
                    TBeamModel model;
                    model.kE = beam.n;
                    model.L = beam.L;
                    model.c1 = 3e7;
                    model.c2 = 5e8;
                    double& u = support == SpringC1 ? model.u1 : model.u2;
                    double& other = support == SpringC1 ? model.u2 : model.u1;
                    u = positionOf(beam, p);
                    other = -1e300;  // on no node
                    const AttachmentTable table(model, variant, 0);
                    std::set<int> carrying = holdingNodes(beam, variant, u);
                    if (variant == SolverVariant::A)
                        carrying.erase(support == SpringC1 ? beam.n : 0);
                    SCOPED_TRACE(std::string(p.name) + ", n = " + std::to_string(beam.n)
                                 + (variant == SolverVariant::A ? ", A" : ", B+") + ", c" + std::to_string(support));
                    for (int i = 0; i <= beam.n; ++i) {
                        const int want = carrying.count(i) ? support : NoSpring;
                        EXPECT_EQ(table[i].forwardSpring, want) << "node " << i;
                        EXPECT_EQ(table[i].backwardSpring, want) << "node " << i;
                        EXPECT_EQ(table.forwardStiffness(i), want == NoSpring ? 0 : table.spring(support));
                    }
                    const std::array<NodePart, 2> ends = endNodeParts(model, variant);
                    EXPECT_EQ(ends[0].K, table.spring(table[0].forwardSpring));
                    EXPECT_EQ(ends[1].K, table.spring(table[beam.n].backwardSpring));
                }
            }
        }
    }
}

// Both supports on node k of seven elements.
AttachmentTable bothOn(int k, SolverVariant variant, double c1 = 3e7, double c2 = 5e8)
{
    TBeamModel model;
    model.kE = 7;
    model.L = 7;
    model.u1 = k;
    model.u2 = k + 0.1;
    model.c1 = c1;
    model.c2 = c2;
    return AttachmentTable(model, variant, 0);
}

TEST(AttachmentTable, BothSupportsOnOneNode)
{
    // Variant B+: c2 alone, in both marches, at every node.
    for (int k : {0, 3, 7}) {
        const AttachmentTable b = bothOn(k, SolverVariant::BPlus);
        EXPECT_EQ(b[k].forwardSpring, SpringC2) << k;
        EXPECT_EQ(b[k].backwardSpring, SpringC2) << k;
    }
    // Variant A inside the beam: the left part takes c2, the right part c1.
    const AttachmentTable a = bothOn(3, SolverVariant::A);
    EXPECT_EQ(a[3].forwardSpring, SpringC2);
    EXPECT_EQ(a[3].backwardSpring, SpringC1);
    EXPECT_EQ(a.forwardStiffness(3), 5e8);
    // Node 0 tests only u1, node n only u2.
    const AttachmentTable first = bothOn(0, SolverVariant::A);
    EXPECT_EQ(first[0].forwardSpring, SpringC1);
    EXPECT_EQ(first[0].backwardSpring, SpringC1);
    const AttachmentTable last = bothOn(7, SolverVariant::A);
    EXPECT_EQ(last[7].forwardSpring, SpringC2);
    EXPECT_EQ(last[7].backwardSpring, SpringC2);
}

// A spring of zero stiffness holds nothing: with c2 = 0 on the node that
// also carries c1, Variant A's left part holds nothing there and its right
// part holds c1, so the count depends on which march crosses the node.
TEST(AttachmentTable, HoldCountsEachNodeAsTheMarchThatCrossesItAttachesIt)
{
    const AttachmentTable a = bothOn(3, SolverVariant::A, 3e7, 0.0);
    EXPECT_EQ(a.hold(0, 7).springNodes, 0);  // every node crossed by the left part
    EXPECT_EQ(a.hold(0, 3).springNodes, 0);
    EXPECT_EQ(a.hold(0, 2).springNodes, 1);  // node 3 crossed by the right part
    EXPECT_EQ(a.hold(0, 0).springNodes, 1);
    EXPECT_EQ(bothOn(3, SolverVariant::BPlus, 3e7, 0.0).hold(0, 2).springNodes, 0);

    TBeamModel model;  // the default beam: two supports, the load at u3
    const RigidBodyHold held = AttachmentTable(model, SolverVariant::A, 0).hold(-250, 160);
    EXPECT_EQ(held.springNodes, 2);
    EXPECT_TRUE(held.loaded);
    EXPECT_EQ(held.T, -250);
    model.LoadAmp = 0;
    EXPECT_FALSE(AttachmentTable(model, SolverVariant::A, 0).hold(0, 160).loaded);
    // A load set holds a load when any of its loads is not zero, whatever
    // its kind and phase; loads of amplitude 0 count as none.
    model.loads = {{LoadKind::Force, 0.5, 0.0}, {LoadKind::Distributed, 0, 0, 0.2, 0.4, 0.0, 0.0}};
    EXPECT_FALSE(AttachmentTable(model, SolverVariant::A, 0).hold(0, 160).loaded);
    model.loads.push_back({LoadKind::Moment, 1.9, 1e-300, 0, 0, 0, 0, 90});
    EXPECT_TRUE(AttachmentTable(model, SolverVariant::BPlus, 0).hold(0, 160).loaded);
}

// One table taking beam after beam, as a lane solver's does, gives each
// the rows and values a fresh table gives it.
TEST(AttachmentTable, FollowsEveryChangeOfTheBeam)
{
    const auto sameAs = [](const AttachmentTable& x, const TBeamModel& model, SolverVariant variant, int qm) {
        const AttachmentTable fresh(model, variant, qm);
        ASSERT_EQ(x.elements(), fresh.elements());
        for (int i = 0; i <= x.elements(); ++i) {
            EXPECT_EQ(x[i].forwardSpring, fresh[i].forwardSpring) << i;
            EXPECT_EQ(x[i].backwardSpring, fresh[i].backwardSpring) << i;
            EXPECT_EQ(x[i].loaded, fresh[i].loaded) << i;
            EXPECT_EQ(x[i].end, fresh[i].end) << i;
            EXPECT_TRUE(sameBits(x[i].F, fresh[i].F)) << i;
            EXPECT_TRUE(sameBits(x[i].M, fresh[i].M)) << i;
        }
        EXPECT_EQ(x.springs(), fresh.springs());
        EXPECT_EQ(x.interior().mass, fresh.interior().mass);
        EXPECT_EQ(x.end().mass, fresh.end().mass);
    };
    TBeamModel model;
    AttachmentTable table;
    std::vector<std::pair<const char*, void (*)(TBeamModel&)>> changes = {
        {"c1", [](TBeamModel& m) { m.c1 = 0; }},
        {"LoadAmp", [](TBeamModel& m) { m.LoadAmp = -3; }},
        {"u3", [](TBeamModel& m) { m.u3 = 0.3; }},
        {"u1", [](TBeamModel& m) { m.u1 = 1.5; }},
        {"n", [](TBeamModel& m) { m.kE = 7; }},
        {"L", [](TBeamModel& m) { m.L = 0.7; }},
        {"masses", [](TBeamModel& m) { m.Options.halvedEndMasses = true; }},
        {"a load set",
         [](TBeamModel& m) {
             m.loads = {{LoadKind::Force, 0.2, 5.0}};
         }},
        {"its phase", [](TBeamModel& m) { m.loads[0].phaseDeg = 30; }},
        {"a distributed load",
         [](TBeamModel& m) {
             m.loads.push_back({LoadKind::Distributed, 0, 0, 0, 0.7, 1, 2});
         }},
        {"no load set", [](TBeamModel& m) { m.loads.clear(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change(model);
        for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus, SolverVariant::A}) {
            for (const int qm : {0, 1, 1}) {
                table.attach(model, variant, qm);
                sameAs(table, model, variant, qm);
            }
        }
    }
}

}  // namespace
}  // namespace kvir
