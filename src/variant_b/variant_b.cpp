#include "variant_b/variant_b.h"

#include "model/floating_point.h"
#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"
#include "variant_b/node_dynamics.h"
#include "variant_b/sweep_driver.h"

namespace kvir {

void VariantBSolver::SolveVariantB(const TBeamModel& model, const std::string& eT, const NumberText& numbers, int qm,
                                   TResults& results)
{
    const double T = numbers.toDouble(eT);
    SolveVariantB(model, T, qm, results);
}

void VariantBSolver::SolveVariantB(const TBeamModel& model, double T, int qm, TResults& results)
{
    const FloatingPointWatch faults;
    const PivotWatch pivots;
    const int n = model.kE;
    assemble(model, T, qm);
    // A beam with parts: each kind's part at f (model/node_parts.h).
    ChainParts parts;
    if (m_nodes.general()) {
        parts.rows = m_nodes.rows();
        for (const NodeKind& kind : m_nodes.kinds())
            parts.parts.push_back(kind.part.empty() ? std::nullopt
                                                    : std::optional<NodeStiffness>(partStiffness(kind.part, model.f)));
    }
    SweepSolve(Nodes, SweepMat, NodeStore, n, model.f, faults, SweepPath::Automatic,
               m_nodes.general() ? &parts : nullptr);
    faults.check();
    const bool damped = model.f != 0 && (model.bE != 0 || model.bM != 0);
    const TComplex nodeStiffness = NodeDynamicStiffness(Nodes[0], model.f)[1];
    const RigidBodyHold hold = m_nodes.hold(T, n);
    m_unbounded = pivots.joinCancelled(damped)
                  || RigidBodyUnheld(nodeStiffness, hold.springNodes, hold.T, hold.loaded, hold.rotationSprings);

    // A direction a support holds is exactly still; the joins leave
    // rounding there.
    if (m_nodes.general())
        for (int i = 0; i <= n; ++i) {
            const NodePart& part = m_nodes.kindOf(i).part;
            if (holds(part.K))
                Nodes[std::size_t(i)].DisplRes[1] = ComplexZero;
            if (holds(part.KR))
                Nodes[std::size_t(i)].RotRes[2] = ComplexZero;
        }

    // Real parts, the response in phase with the load.
    const std::size_t count = std::size_t(n) + 1;
    results.ResW.resize(count);
    results.ResV.resize(count);
    results.ResN.resize(count);
    results.ResM.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TNode& node = Nodes[i];
        results.ResW[i] = node.DisplRes[1].Re;
        results.ResV[i] = node.RotRes[2].Re;
        results.ResN[i] = node.ForceRes[1].Re;
        results.ResM[i] = node.MomentRes[2].Re;
    }
}

NodeAmplitude VariantBSolver::amplitude(int node) const
{
    const TNode& x = Nodes[std::size_t(node)];
    return {x.DisplRes[1], x.RotRes[2], x.ForceRes[1], x.MomentRes[2]};
}

void VariantBSolver::ResetNode(int i, const TBeamModel& model)
{
    TNode& node = Nodes[std::size_t(i)];
    node = TNode{};
    node.DampE = model.bE;
    node.DampG = model.bE;
    for (int j = 0; j < 3; ++j) {
        node.DampT[j] = model.bM;
        node.DampR[j] = model.bM;
    }
}

void VariantBSolver::assemble(const TBeamModel& model, double T, int qm)
{
    const int n = model.kE;
    const double h = double(Extended(model.L) / n);  // element length [m]
    m_nodes.attach(model, SolverVariant::BPlus, qm);

    // The chain is emptied and grows by one zero record per node, which is
    // reset and filled while it is at hand.
    Nodes.clear();
    Nodes.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        Nodes.emplace_back();
        ResetNode(i, model);
        TNode& node = Nodes[std::size_t(i)];
        const NodeAttachment& carried = m_nodes[i];
        if (i > 0)
            node.SegLen = h;
        node.Area = model.So;
        node.EMod = model.Eo;
        node.ShearMod = model.Go;
        if (i > 0)
            node.X = double(Extended(Nodes[std::size_t(i) - 1].X) + h);
        node.J = {2 * model.Jo, model.Jo, model.Jo};  // polar, bending about z and y
        // Mass, rotary inertia m·Jo and damping bM by default, or as the
        // model's options lump them.
        const NodeLumping& lumping = carried.end ? m_nodes.end() : m_nodes.interior();
        node.Mass = lumping.mass;
        node.RotInertia = double(Extended(node.Mass) * lumping.rotaryFactor);
        node.DampT = {lumping.damping, lumping.damping, lumping.damping};
        node.DampR = {lumping.rotaryDamping, lumping.rotaryDamping, lumping.rotaryDamping};
        node.Tension = T;
        if (carried.loaded) {
            node.LoadF[1] = carried.F;  // transverse force along y
            node.LoadM[2] = carried.M;  // bending moment about z
            node.HasLoad = true;
        }
        // The chain's one spring per node, the same in both passes.
        if (carried.forwardSpring != NoSpring) {
            node.Spring[1][0] = m_nodes.spring(carried.forwardSpring);
            node.HasSpring = true;
        }
    }
}

}  // namespace kvir
