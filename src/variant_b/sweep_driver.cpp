#include "variant_b/sweep_driver.h"

#include "variant_b/decoupled_steps.h"
#include "variant_b/end_state.h"
#include "variant_b/node_attachments.h"
#include "variant_b/node_solution.h"
#include "variant_b/segment_transfer.h"

#include "numerics/interruption.h"

namespace kvir {

namespace {

// The steps that have a decoupled form.
struct TSweepSteps {
    TArmStep ArmTransfer;
    void (*AttachNodeInertia)(TSweepMat&, const TNode&, double);
    void (*AttachNodeSupport)(TSweepMat&, const TNode&, double);
    void (*SolveNodeState)(const TSweepMat&, const TSweepMat&, TNode&);
    void (*AttachNodePart)(TSweepMat&, const NodeStiffness&);
};

constexpr TSweepSteps GeneralSteps{ArmTransfer, AttachNodeInertia, AttachNodeSupport, SolveNodeState, AttachNodePart};
constexpr TSweepSteps DecoupledSteps{ArmTransferDecoupled, AttachNodeInertiaDecoupled, AttachNodeSupportDecoupled,
                                     SolveNodeStateDecoupled, AttachNodePartDecoupled};

}  // namespace

void SweepSolve(std::vector<TNode>& Nodes, TSweepMat& SweepMat, std::vector<TSweepMat>& NodeStore, int n, double f,
                const FloatingPointWatch& faults, SweepPath path, const ChainParts* parts)
{
    const TSweepSteps& step = path == SweepPath::Automatic && IsDecoupled(Nodes) ? DecoupledSteps : GeneralSteps;
    const auto node = [&](int i) -> TNode& { return Nodes[std::size_t(i)]; };
    const auto store = [&](int i) -> TSweepMat& { return NodeStore[std::size_t(i)]; };
    const auto attachPart = [&](int i) {
        if (parts)
            if (const std::optional<NodeStiffness>& part = parts->parts[parts->rows[i].kind])
                step.AttachNodePart(SweepMat, *part);
    };
    HalfElementCache elements;
    NodeStore.assign(std::size_t(n) + 1, TSweepMat{});

    // Left end: node 0 alone, then its support and load.
    InitEndState(SweepMat, node(0), f);
    if (node(0).HasSpring)
        step.AttachNodeSupport(SweepMat, node(0), f);
    attachPart(0);
    ApplyNodeLoad(SweepMat, node(0));
    store(0) = SweepMat;
    faults.check();

    // Forward pass: element s, then interior node s.
    for (int s = 1; s <= n; ++s) {
        interruptionPoint();
        const THalfElement& forward = elements.get(node(s), +1, f);
        HalfSegmentTransfer(SweepMat, forward, step.ArmTransfer);
        HalfSegmentTransfer(SweepMat, forward, step.ArmTransfer);
        if (s < n) {
            step.AttachNodeInertia(SweepMat, node(s), f);
            if (node(s).HasSpring)
                step.AttachNodeSupport(SweepMat, node(s), f);
            attachPart(s);
            ApplyNodeLoad(SweepMat, node(s));
        }
        store(s) = SweepMat;  // for s = n without node n's own mass, support and load
        faults.check();
    }

    // Right end: node n alone, its support and load; solved against the
    // whole beam to its left.
    InitEndState(SweepMat, node(n), f);
    if (node(n).HasSpring)
        step.AttachNodeSupport(SweepMat, node(n), f);
    attachPart(n);
    ApplyNodeLoad(SweepMat, node(n));
    faults.check();  // a node's results are written only from a sound state
    step.SolveNodeState(SweepMat, store(n), node(n));
    faults.check();

    // Backward pass: interior node s in reverse order, element s, then
    // node s-1 against everything up to and including it.
    for (int s = n; s >= 1; --s) {
        interruptionPoint();
        if (s < n) {
            attachPart(s);
            ApplyNodeLoad(SweepMat, node(s));
            if (node(s).HasSpring)
                step.AttachNodeSupport(SweepMat, node(s), f);
            step.AttachNodeInertia(SweepMat, node(s), f);
        }
        const THalfElement& backward = elements.get(node(s), -1, f);
        HalfSegmentTransfer(SweepMat, backward, step.ArmTransfer);
        HalfSegmentTransfer(SweepMat, backward, step.ArmTransfer);
        faults.check();
        step.SolveNodeState(SweepMat, store(s - 1), node(s - 1));
        faults.check();
    }
}

}  // namespace kvir
