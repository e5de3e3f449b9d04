// Variant B+ for a block of frequencies at once, one frequency per SIMD
// lane, in double.
//
// The chain that SolveVariantB assembles from the calculator's model has
// supports without lever arms, a load along y or about z, and no step of
// the sweep that couples the bending in the x-y plane (transverse
// direction 1 with the rotation 5) with the other directions (the
// decoupled steps of the sweep). Since every result the calculator keeps
// (W, V, N, M) belongs to that plane and the other directions carry no
// load, each lane carries the plane alone: the 2×2 compliance H11, H15,
// H51, H55 and the load displacements g1, g5, through the same steps in
// the same order as the decoupled sweep. The quantities that depend on
// the frequency (end state, node dynamic stiffness, joint flexibility,
// support stiffness) are formed by the single solve's own functions; only
// the sweep itself runs in double instead of extended precision, and it
// leaves out the products with the load column of a part that carries no
// load yet, which are exact zeros. Near f = 0, where the free ends'
// compliance would swamp the beam's, a lane carries the plane's dynamic
// stiffness instead (lanes/lane_stiffness_march.h).
#pragma once

#include "lanes/lane_kernel.h"
#include "lanes/lane_solver.h"
#include "lanes/lane_stiffness_march.h"
#include "lanes/simd_targets.h"
#include "model/attachment_table.h"
#include "variant_b/lane_sweep_job.h"
#include "variant_b/node.h"

#include <cstdint>
#include <vector>

namespace kvir {

class LaneSweepB : public LaneSolver {
public:
    // Throws std::invalid_argument unless target is one of
    // availableSimdTargets().
    explicit LaneSweepB(SimdTarget target);

    std::size_t lanes() const override { return m_kernel.lanes; }
    void setBeam(const TBeamModel& model, double T, int qm, int kmin, int kmax) override;
    void solveBlock(const double* f, const int* slotOfNode, double* out, std::uint8_t* unbounded) override;

private:
    TNode chainRecord(const NodeLumping& lumping) const;
    void setArms(const TNode& node, double f);
    void setLaneValue(std::size_t re, std::size_t lane, TComplex z);
    void formLaneQuantities(const double* f);
    void formKindQuantities(const double* f);

    LaneKernel<LaneSweepJob> m_kernel;

    TBeamModel m_model;
    AttachmentTable m_nodes;  // what each node of the chain carries
    LaneRowsRoom m_store;     // NodeStore of the plane in lanes
    LaneRows m_laneValues;    // the per-lane quantities of a block
    LaneSweepJob m_job;
    RigidBodyHold m_hold;            // what holds the chain as a rigid body
    LaneStiffnessMarch m_stiffness;  // the lanes near f = 0
    // A beam with parts: the rows of its kinds (LaneKindRows each), what
    // each kind has and holds, a record of each kind's lumping, and one
    // lane's kinds for the stiffness march.
    LaneRowsRoom m_kindRows;
    std::vector<std::uint8_t> m_hasPart, m_heldW, m_heldV;
    std::vector<TNode> m_kindRecords;
    std::vector<NodeStiffness> m_laneKinds;
};

}  // namespace kvir
