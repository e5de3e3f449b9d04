// The planar beam of both solvers for a block of frequencies near f = 0,
// one frequency per SIMD lane, in double, carried as dynamic stiffness.
//
// The compliance march starts at a free end from the compliance of the end
// node alone, 1/(c - m·f² + i·bM·f), which grows like 1/f² as f -> 0, and
// a part of the beam that one support holds or none keeps a compliance of
// that size, since it may still turn or shift as a rigid body. Where the
// supports take over, the march cancels it against the beam's stiffness:
// the deflections keep only the digits that the ratio of the two leaves
// (all of them are lost near f = 1e-12 rad/s, and below |K| = 1e-32 the
// division floor makes the free ends clamped). The dynamic stiffness of
// the same parts is small where their compliance is huge, and it stays
// accurate relative to its own size: this march carries for each part the
// section forces F = (N, M) as F = S·u + P of the section's deflection and
// rotation u = (W, V), S symmetric, from both ends towards the kept
// nodes, and solves (S_left + S_right)·u = -(P_left + P_right) there. A
// quantity whose part has turned stiff loses nothing either: the forces
// are read from the side whose terms are the smaller.
//
// The model is the compliance march's: sub-steps of a rigid piece, a point
// compliance (shear Cs, bending Cb) and a rigid piece carrying the axial
// force; at every node its spring, inertia and damping. An end node whose
// stiffness is exactly zero (f = 0, no spring) keeps it, so that f = 0 is
// the limit of f -> 0 (the compliance march gives it the compliance 1000).
// In the right part's march, N and M are taken with the opposite sign and
// the rigid pieces have the negative length, so that both parts use the
// same steps.
//
// On a beam with parts a node's support may hold its deflection or
// rotation exactly. The part's stiffness is then infinite in that
// direction: it carries its finite stiffness S0 and the held direction
// until the next point compliance, which takes the limit K -> inf of its
// update (PointComplianceHeld below), and a join at a held node takes W = 0
// or V = 0 and the reaction from the other part. The lane solvers take this route in the lanes where an end's
// own stiffness lies so far below the beam's that the compliance march
// would lose digits (LaneStiffnessMarch::setLane); elsewhere they keep the
// compliance march, whose result it matches there to about 1e-11.
#pragma once

#include "lanes/lane_kernel.h"
#include "lanes/lane_solver.h"
#include "lanes/simd_targets.h"
#include "model/attachment_table.h"
#include "numerics/K_VIR.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvir {

// Rows of one part's stiffness in the buffer of the left parts: the parts
// of S11, S12, S22, P1, P2, each lanes() doubles.
inline constexpr std::size_t LaneStiffnessRows = 10;

// The springs as a march attaches them, indexed by NodeSpring: none, c1,
// c2.
inline constexpr int LaneSpringKinds = NodeSpringKinds;

struct LaneStiffnessJob {
    // The beam.
    int n = 0;                              // number of elements
    int kmin = 0;                           // lowest node to solve
    int kmax = 0;                           // highest node to solve
    const NodeAttachment* nodes = nullptr;  // what nodes 0..n carry, their loads too (model/attachment_table.h)
    double sForward = 0, sTForward = 0;     // rigid piece of a sub-step [m] and its s·T [N·m], left part
    double sBackward = 0, sTBackward = 0;   // the same for the right part

    // One complex value per lane: lanes() real parts, then lanes()
    // imaginary parts, each row aligned for loads.
    const double* KW = nullptr;     // node stiffness for deflection with each NodeSpring [N/m], 3 values
    const double* KV = nullptr;     // node stiffness for rotation [N·m]
    const double* endKW = nullptr;  // the same for the end nodes, 3 values
    const double* endKV = nullptr;
    const double* Cs = nullptr;     // shear compliance of a sub-step [m/N]
    const double* Cb = nullptr;     // bending compliance of a sub-step [rad/(N·m)]
    const double* route = nullptr;  // 1 in the lanes whose results this march writes, else 0 (real row)

    // A beam with parts (general rows): kind k's whole dynamic stiffness
    // on the deflection in the rows 2k (real parts) and 2k + 1 (imaginary
    // parts) of kindW, on the rotation in those of kindV, and whether the
    // kind holds either direction; KW..endKV are then not read.
    bool general = false;
    const double* kindW = nullptr;
    const double* kindV = nullptr;
    const std::uint8_t* heldW = nullptr;
    const std::uint8_t* heldV = nullptr;

    // Buffers.
    double* smallestRatio = nullptr;  // per lane, the smallest |D| / E of a join minor (pivot_watch.h)
    double* left = nullptr;           // the left parts of nodes 0..kmax, LaneStiffnessRows rows of lanes each
    const int* slotOfNode = nullptr;  // output slot of nodes 0..n, -1 when not kept
    double* out = nullptr;            // LaneRowsPerNode rows of lanes per slot
};

// The frequency-dependent quantities of one lane.
struct StiffnessLane {
    TComplex KW[LaneSpringKinds];     // an interior node's stiffness for deflection with each NodeSpring [N/m]
    TComplex KV;                      // an interior node's stiffness for rotation [N·m]
    TComplex endKW[LaneSpringKinds];  // the same for an end node
    TComplex endKV;
    TComplex Cs, Cb;  // the compliances of a sub-step
};

// Whether the stiffness march takes a beam at all: its supports hold it
// as a rigid body (hold.heldBySupports(): the springs of two nodes or
// more, or of one with a rotational spring somewhere), and no finite
// stiffness of the beam (its supports, a sub-step's shear G·So/h and
// bending E·Jo/h³, the axial force over a sub-step |T|/h, h = L/(2n))
// exceeds 1e100, so that the products of two stiffnesses and of a
// stiffness with a lever stay far from overflow. A support that holds its
// direction exactly is no stiffness here.
bool stiffnessMarchTakes(const TBeamModel& model, const AttachmentTable& nodes, const RigidBodyHold& hold);

class LaneStiffnessMarch {
public:
    // Throws std::invalid_argument unless target is one of
    // availableSimdTargets().
    explicit LaneStiffnessMarch(SimdTarget target);

    std::size_t lanes() const { return m_kernel.lanes; }

    // The beam of the blocks that follow: what its nodes carry, their
    // loads too (read from `nodes` while the blocks run, so kept unchanged
    // till the next takeBeam), what holds it as a rigid body and the nodes
    // kmin..kmax that solves keep.
    void takeBeam(const TBeamModel& model, const AttachmentTable& nodes, const RigidBodyHold& hold, int kmin, int kmax);

    // The rigid piece s [m] of a sub-step and its s·T [N·m], for the left
    // part and for the right part.
    void setSubSteps(double sForward, double sTForward, double sBackward, double sTBackward);

    // Takes lane's quantities and decides its route: this one where an
    // end's own stiffness lies so far below the beam's that the compliance
    // march would lose more than about 1e-11 of the response, on a beam
    // the march takes (stiffnessMarchTakes). A beam that one spring holds
    // or none turns or shifts with a compliance of the size of its free
    // ends', which the compliance march carries as it is and a stiffness
    // would lose; where two springs hold it, the whole is stiff where its
    // parts are not.
    void setLane(std::size_t lane, const StiffnessLane& values);

    // A beam with parts: lane's quantities, the whole dynamic stiffness of
    // each kind of node (kinds, as many as the table of takeBeam has) and
    // a sub-step's compliances; decides its route as setLane does, a
    // direction an end holds never below the limits.
    void setGeneralLane(std::size_t lane, const NodeStiffness* kinds, TComplex Cs, TComplex Cb);

    // Whether any or all lanes of the block take this route.
    bool anyLane() const;
    bool allLanes() const;

    // Solves the lanes of the route as solveLaneBlock does (the other
    // lanes' out and unbounded stay as they are), with `left` as the
    // buffer of the left parts: room for kmax + 1 nodes of
    // LaneStiffnessRows rows of lanes.
    void solveBlock(const TBeamModel& model, const RigidBodyHold& hold, const double* nodeStiffnessRe,
                    const double* nodeStiffnessIm, const double* f, const int* slotOfNode, double* out,
                    std::uint8_t* unbounded, double* left);

private:
    LaneKernel<LaneStiffnessJob> m_kernel;
    // What setLane reads of the beam: whether the march takes it, the
    // springs of its two end nodes as their parts start (a NodeSpring
    // each) and their stiffnesses [N/m], and the bending stiffness E·Jo
    // [N·m²] and length L [m] that measure how far below the beam an end's
    // own stiffness lies.
    // Whether an end's own stiffness, on the deflection KW and on the
    // rotation KV, lies so far below the beam's that the compliance march
    // would lose digits; a held direction never does, and the rotation
    // counts where a translational support holds the end.
    bool endBelowBeam(const TComplex& KW, const TComplex& KV, bool heldW, bool heldV, bool translational) const;

    bool m_taken = false;
    std::uint8_t m_endSprings[2] = {NoSpring, NoSpring};
    // A beam with parts: the kinds of its two end nodes, each kind's held
    // directions and whether it has a translational support, and room for
    // the kinds' stiffness rows.
    std::uint32_t m_endKinds[2] = {0, 0};
    std::vector<std::uint8_t> m_heldW, m_heldV, m_translational;
    LaneRowsRoom m_kindRows;
    std::array<double, LaneSpringKinds> m_springs{};
    double m_EJ = 0, m_L = 0;
    LaneRows m_laneValues;
    std::vector<std::uint8_t> m_unbounded;
    LaneStiffnessJob m_job;
};

}  // namespace kvir
