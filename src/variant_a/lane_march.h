// Variant A for a block of frequencies at once, one frequency per SIMD
// lane, in double.
//
// Each lane runs the march of SolveVariantA on the same discrete beam with
// the operators in the same order: the forward sweep of the left part's
// compliance set, the backward sweep of the right part's, and the joint
// solution at every kept node. The quantities that depend on the
// frequency (Cs, Cb, d, μ) are formed as the single solve forms them;
// only the march itself runs in double instead of extended precision, and
// it leaves out the products with the load displacements of a side that
// carries no load yet, which are exact zeros. Near f = 0, where the free
// ends' compliance would swamp the beam's, a lane carries the same beam's
// dynamic stiffness instead (lanes/lane_stiffness_march.h).
#pragma once

#include "lanes/lane_kernel.h"
#include "lanes/lane_solver.h"
#include "lanes/lane_stiffness_march.h"
#include "lanes/simd_targets.h"
#include "model/attachment_table.h"
#include "variant_a/lane_march_job.h"

#include <cstdint>
#include <vector>

namespace kvir {

// The kernel for long beams, whose block goes through in two passes of
// one vector (lane_march_narrow.cpp); the same lanes per block as the
// kernel of LaneMarchA for short ones. Throws as laneKernelFor does.
LaneKernel<LaneMarchJob> narrowLaneMarchKernel(SimdTarget target);

class LaneMarchA : public LaneSolver {
public:
    // Throws std::invalid_argument unless target is one of
    // availableSimdTargets().
    explicit LaneMarchA(SimdTarget target);

    std::size_t lanes() const override { return m_kernel.lanes; }
    void setBeam(const TBeamModel& model, double T, int qm, int kmin, int kmax) override;
    void solveBlock(const double* f, const int* slotOfNode, double* out, std::uint8_t* unbounded) override;

private:
    void formLaneQuantities(const double* f);
    // A beam with parts: Cs, Cb, the node stiffness μ + i·d and every
    // kind's dynamic stiffness in each lane, here and in the stiffness
    // march.
    void formKindQuantities(const double* f);

    LaneKernel<LaneMarchJob> m_kernel;        // a block in one pass
    LaneKernel<LaneMarchJob> m_narrowKernel;  // a block in two passes, for long beams

    TBeamModel m_model;
    double m_h = 0;           // sub-step length L/(2n) [m]
    AttachmentTable m_nodes;  // what each node carries
    LaneRowsRoom m_left;      // LeftFlex in lanes
    LaneRows m_laneValues;    // the per-lane quantities of a block
    LaneMarchJob m_job;
    RigidBodyHold m_hold;            // what holds the beam as a rigid body
    LaneStiffnessMarch m_stiffness;  // the lanes near f = 0
    // A beam with parts: the rows of each kind's W and V, what each kind
    // holds, and one lane's kinds as they are formed.
    LaneRowsRoom m_kindRows;
    std::vector<std::uint8_t> m_heldW, m_heldV;
    std::vector<NodeStiffness> m_laneKinds;
};

}  // namespace kvir
