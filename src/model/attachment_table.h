// What each node of the discrete beam carries, decided once per beam: the
// support spring each march attaches there, the mass and dashpots lumped
// there, and the loads acting on it. Every path that crosses a node reads it from this
// table (both single solves, both lane solvers, the stiffness march near
// f = 0, the rigid-body hold, and the modal beam its springs), so that all
// of them see the same beam.
//
// A position acts on the node whose window holds it, as the chosen solver
// forms the windows (NodeWindows): Variant A a window h wide around the
// abscissa (2h)·i, h = L/(2n), that is within a quarter element of the
// node; Variant B+ a window one element wide around the abscissa it
// accumulates by repeated addition of the element length L/n. A position
// that no window holds acts nowhere (the intake moves it to the nearest
// node first: model/support_placement.h).
//
// Where both supports fall on one node, Variant B+ attaches c2 alone.
// Variant A's two marches differ there: the left part (the forward march)
// takes c2, the right part (the backward march) c1, so that with c1 != c2
// they see different beams; and Variant A's end nodes test one position
// each, node 0 only u1 and node n only u2. A row therefore names the
// spring of each march; at the end nodes, where only one march attaches
// anything, both name the same.
//
// A beam with parts (model/beam_parts.h) has general rows instead: no
// node carries a NodeSpring, and each row names its node's kind
// (NodeKind: the beam's own lumping there and the supports and point
// masses placed on it, added up). Each part goes to the first node whose
// window holds its position, on both marches alike. A beam whose parts
// are only a support list of two translational springs of finite
// stiffness on two different nodes is the default beam with c1 and c2
// there (the left one c1), and gets the default rows.
//
// The loads a node carries are summed into one complex force F and one
// complex moment M per row, on default and general rows alike: the single
// load (LoadAmp at u3, a force or a moment as the load kind says, phase
// 0), or the load set of the beam with its point loads placed and its
// distributed loads lumped (model/load_lumping.h). Each solver adds them
// where its march crosses the node: the force part only where F is not
// zero and the moment part only where M is not, so that a real load goes
// through the single load's arithmetic.
//
// A new kind of attachment (a further part or load) becomes a column of
// NodeAttachment or of NodePart, with its values kept by the table and
// filled by attach(); each solver attaches it where its march crosses the
// node.
#pragma once

#include "model/beam_model.h"
#include "model/node_lumping.h"
#include "model/node_parts.h"
#include "model/response_case.h"
#include "numerics/K_VIR.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kvir {

// The springs a node may carry, as indices into AttachmentTable::spring.
enum NodeSpring : std::uint8_t {
    NoSpring = 0,
    SpringC1 = 1,  // the support c1 placed at u1
    SpringC2 = 2,  // the support c2 placed at u2
};
inline constexpr int NodeSpringKinds = 3;

// What one node carries.
struct NodeAttachment {
    std::uint8_t forwardSpring = NoSpring;   // the spring the left part attaches as the forward march crosses the node
    std::uint8_t backwardSpring = NoSpring;  // the spring the right part attaches as the backward march crosses it
    bool loaded = false;                     // a load acts here (whatever its amplitude)
    bool end = false;                        // node 0 or n, whose mass and dashpots are EndNode's
    std::uint32_t kind = 0;                  // general rows: the node's kind, an index into AttachmentTable::kinds()
    TComplex F;                              // the transverse force of the loads acting here [N]
    TComplex M;                              // the bending moment of the loads acting here [N·m]
};

// The bytes per node a table takes: its row, and the node abscissa
// attach() forms while it places the loads.
inline constexpr std::size_t AttachmentBytesPerNode = sizeof(NodeAttachment) + sizeof(double);

// The kinds every general table starts with: an interior node and an end
// node without parts.
inline constexpr std::uint32_t InteriorKind = 0;
inline constexpr std::uint32_t EndKind = 1;

// What holds the beam as a rigid body, counted once per beam: the nodes
// with a spring of nonzero translational stiffness, those with a nonzero
// rotational one, whether a nonzero load acts on any node, and the axial
// force T [N] (numerics/pivot_watch.h, RigidBodyUnheld).
struct RigidBodyHold {
    int springNodes = 0;
    int rotationSprings = 0;
    bool loaded = false;
    double T = 0;

    // Whether the supports alone hold the beam as a rigid body: no
    // translation or rotation of it leaves every spring unstretched.
    bool heldBySupports() const { return springNodes >= 2 || (springNodes >= 1 && rotationSprings >= 1); }
};

// The node abscissae and the window of the position test as a solver
// forms them.
class NodeWindows {
public:
    NodeWindows(const TBeamModel& model, SolverVariant variant);

    int lastNode() const { return m_n; }
    double element() const { return m_element; }

    // The width [m] of the window around a node's abscissa.
    double window() const { return m_variant == SolverVariant::A ? m_half : m_element; }

    // The abscissa [m] of node i: Variant A multiplies, Variant B+
    // accumulates the element length.
    double abscissa(int i) const;

    // The abscissa of node i from that of node i - 1 (i >= 1), as
    // abscissa(i) gives it, in one step.
    double nextAbscissa(double previous, int i) const;

    // Whether the window of the node at abscissa x [m] holds position u [m].
    bool holds(double x, double u) const { return IsNearNode(window(), x, u); }

    // The node left of or at u [m] (0 left of the beam, n - 1 at or beyond
    // the end), from the element length; the abscissae decide the rest.
    int elementOf(double u) const;

private:
    SolverVariant m_variant;
    int m_n;
    double m_element;
    double m_half;
};

class AttachmentTable {
public:
    AttachmentTable() = default;
    AttachmentTable(const TBeamModel& model, SolverVariant variant, int qm) { attach(model, variant, qm); }

    // Takes the beam of model as variant places it on its nodes, with qm
    // the kind of the single load (0 transverse force, otherwise bending
    // moment; not read when the beam has a load set). The rows are worked
    // out anew only when the variant, n, L, a position, a part, the single
    // load or the load set differs from the last call; the springs and the
    // lumping are taken every time.
    void attach(const TBeamModel& model, SolverVariant variant, int qm);

    // Whether the rows are general ones: the beam has parts beyond the
    // default beam's (see above).
    bool general() const { return m_general; }

    // The kinds of node of general rows: InteriorKind, EndKind, then one
    // for every node that carries a part. Empty for default rows.
    const std::vector<NodeKind>& kinds() const { return m_kinds; }
    const NodeKind& kindOf(int i) const { return m_kinds[(*this)[i].kind]; }

    // Number of elements n; the table has rows 0..n.
    int elements() const { return int(m_nodes.size()) - 1; }
    const NodeAttachment& operator[](int i) const { return m_nodes[std::size_t(i)]; }
    const NodeAttachment* rows() const { return m_nodes.data(); }

    // The stiffness [N/m] of a NodeSpring: 0, c1 or c2.
    double spring(int kind) const { return m_springs[std::size_t(kind)]; }
    const std::array<double, NodeSpringKinds>& springs() const { return m_springs; }

    // The spring stiffness [N/m] at node i as the forward march attaches
    // it. The natural frequencies follow it: they are the response's at
    // that node and to its right.
    double forwardStiffness(int i) const { return spring((*this)[i].forwardSpring); }

    // What an interior node and an end node carry (model/node_lumping.h).
    const NodeLumping& interior() const { return m_interior; }
    const NodeLumping& end() const { return m_end; }

    // What holds the beam against the axial force T [N] when the nodes up
    // to kmax are solved: each node's spring as the march that crosses it
    // attaches it, the left part up to kmax (but node n), the right part
    // beyond.
    RigidBodyHold hold(double T, int kmax) const;

private:
    struct Key {
        SolverVariant variant;
        int n;
        double L, u1, u2, u3, LoadAmp;
        bool moment;  // the single load is a bending moment
        BeamParts parts;
        bool operator==(const Key&) const = default;
    };

    // Default rows: the springs c1 and c2 of two, placed at u1 and u2.
    void attachDefault(const TBeamModel& model, SolverVariant variant, const NodeWindows& windows,
                       const std::vector<double>& x, double u1, double u2);
    void attachGeneral(const TBeamModel& model, const NodeWindows& windows, const std::vector<double>& x);

    // The single load at the nodes whose window holds u3, or the load set.
    void addLoads(const TBeamModel& model, const NodeWindows& windows, const std::vector<double>& x, int qm);

    std::vector<NodeAttachment> m_nodes;                        // nodes 0..n
    Key m_key{SolverVariant::A, -1, 0, 0, 0, 0, 0, false, {}};  // the beam of m_nodes, n = -1 before the first
    std::vector<BeamLoad> m_loads;                              // and its load set
    std::array<double, NodeSpringKinds> m_springs{};
    NodeLumping m_interior;
    NodeLumping m_end;
    bool m_general = false;
    std::vector<NodeKind> m_kinds;  // general rows: the kinds of node
};

// What the nodes 0 and n carry as the marches that start there attach it
// (the rows of AttachmentTable): the spring of default rows as K, or the
// part of general ones.
std::array<NodePart, 2> endNodeParts(const TBeamModel& model, SolverVariant variant);

}  // namespace kvir
