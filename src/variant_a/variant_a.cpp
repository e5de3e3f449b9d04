#include "variant_a/variant_a.h"

#include "model/attachment_table.h"
#include "model/floating_point.h"
#include "numerics/pivot_watch.h"
#include "variant_a/compliance_march.h"

namespace kvir {

void VariantASolver::SolveVariantA(const TBeamModel& model, const std::string& eT, const NumberText& numbers, int qm,
                                   TResults& results)
{
    sizeResults(model, results);
    const double T = numbers.toDouble(eT);
    march(model, T, qm, 0, model.kE);
    storeResults(model, results);
}

void VariantASolver::SolveVariantA(const TBeamModel& model, double T, int qm, TResults& results)
{
    sizeResults(model, results);
    march(model, T, qm, 0, model.kE);
    storeResults(model, results);
}

void VariantASolver::SolveNodes(const TBeamModel& model, double T, int qm, int kmin, int kmax)
{
    march(model, T, qm, kmin, kmax);
}

void VariantASolver::sizeResults(const TBeamModel& model, TResults& results)
{
    const std::size_t nodes = std::size_t(model.kE) + 1;
    results.ResX.resize(nodes);
    results.ResW.resize(nodes);
    results.ResV.resize(nodes);
    results.ResN.resize(nodes);
    results.ResM.resize(nodes);
}

// The real parts go to the result arrays only once the whole march has
// succeeded, so a failed solve leaves no partial results.
void VariantASolver::storeResults(const TBeamModel& model, TResults& results) const
{
    for (int i = 0; i <= model.kE; ++i) {
        const std::size_t k = std::size_t(i);
        results.ResX[k] = NodeAbscissa(model.L, model.kE, i);
        results.ResW[k] = m_amplitudes[k].W.Re;
        results.ResV[k] = m_amplitudes[k].V.Re;
        results.ResN[k] = m_amplitudes[k].N.Re;
        results.ResM[k] = m_amplitudes[k].M.Re;
    }
}

void VariantASolver::march(const TBeamModel& model, double T, int qm, int kmin, int kmax)
{
    const FloatingPointWatch faults;
    const PivotWatch pivots;
    const int n = model.kE;
    LeftFlex.resize(std::size_t(n) + 1);
    RightFlex.resize(std::size_t(n) + 1);
    m_amplitudes.resize(std::size_t(n) + 1);

    // What each node carries (model/attachment_table.h), then the set-up.
    m_nodes.attach(model, SolverVariant::A, qm);
    ComplianceMarch sweeps(model, m_nodes, T, kmin, kmax, LeftFlex, RightFlex, m_amplitudes, faults);

    // The two sweeps side by side when the set-up raised no fault; one
    // after the other when it did, or when the sweeps side by side did,
    // from the state the set-up left. A beam with parts takes its own
    // march, one sweep after the other.
    const bool setUpClean = faults.raised() == 0;
    if (m_nodes.general()) {
        sweeps.general();
    } else if (!setUpClean || !sweeps.sideBySide()) {
        if (setUpClean) {
            const FloatingPointWatch again;  // back to the clean state the set-up left
        }
        sweeps.oneAfterTheOther();
    }
    const bool damped = model.f != 0 && (model.bE != 0 || model.bM != 0);
    const RigidBodyHold hold = m_nodes.hold(T, kmax);
    m_unbounded =
        pivots.joinCancelled(damped)
        || RigidBodyUnheld(sweeps.nodeStiffness(), hold.springNodes, hold.T, hold.loaded, hold.rotationSprings);
}

}  // namespace kvir
