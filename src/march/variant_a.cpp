#include "march/variant_a.h"

#include "model/floating_point.h"

namespace kvir {

void VariantASolver::SolveVariantA(const TBeamModel& model, const std::string& eT,
                                   const NumberText& numbers, int qm, TResults& results)
{
    sizeResults(model, results);
    const double T = numbers.toDouble(eT);
    march(model, T, qm, results);
}

void VariantASolver::SolveVariantA(const TBeamModel& model, double T, int qm, TResults& results)
{
    sizeResults(model, results);
    march(model, T, qm, results);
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

void VariantASolver::store(int k, const NodeAmplitude& x, TResults& results)
{
    const std::size_t i = std::size_t(k);
    m_amplitudes[i] = x;
    results.ResM[i] = x.M.Re;
    results.ResN[i] = x.N.Re;
    results.ResW[i] = x.W.Re;
    results.ResV[i] = x.V.Re;
}

void VariantASolver::march(const TBeamModel& model, double T, int qm, TResults& results)
{
    const FloatingPointWatch faults;
    const int n = model.kE;
    const double f = model.f;
    LeftFlex.assign(std::size_t(n) + 1, TFlex2{});
    m_amplitudes.assign(std::size_t(n) + 1, NodeAmplitude{});

    // Derived quantities of the run.
    TMarchConstants k;
    k.h = (model.L / n) / 2;
    k.Cs = CRealDiv(CScale(CMake(1.0, model.bE * f), model.So * model.Go), k.h);
    k.Cb = CRealDiv(CScale(CMake(1.0, model.bE * f), model.Jo * model.Eo), k.h);
    k.d = model.bM * f;
    k.Jo = model.Jo;
    k.QM = qm;
    const double m = double(Extended(model.L) * model.So * model.Po / (n + 1));  // lumped node mass [kg]
    const double mu = double(Extended(-m) * f * f);                              // node inertia -m·f²
    const double w = k.h;  // node window: a position acts on a node within h/2 of it
    auto carries = [&](int i, double u) { return IsNearNode(w, results.ResX[std::size_t(i)], u); };

    // Forward sweep: the left part grows node by node.
    for (int i = 0; i <= n; ++i) {
        results.ResX[std::size_t(i)] = double(Extended(2 * k.h) * i);
        TFlex2& left = LeftFlex[std::size_t(i)];
        double c = 0;
        if (i == 0) {
            if (carries(0, model.u1))
                c = model.c1;
            InitEndA(left, c, model.Jo, mu, k);
            if (carries(0, model.u3))
                AddLoadA(left, model.LoadAmp, k);
        } else {
            left = LeftFlex[std::size_t(i) - 1];
            SubStepA(left, +1, T, k);
            SubStepA(left, +1, T, k);
            // Node n's spring, mass and load enter through the backward sweep.
            if (i < n) {
                if (carries(i, model.u1))
                    c = model.c1;
                if (carries(i, model.u2))
                    c = model.c2;
                AddSpringMassA(left, c, mu, k);
                if (carries(i, model.u3))
                    AddLoadA(left, model.LoadAmp, k);
            }
        }
        faults.check();
    }

    // Backward sweep: the right part grows from node n, and every node is
    // solved as the sweep reaches it with the right part not yet holding
    // that node's spring, mass and load (node n: the other way round).
    for (int i = n; i >= 1; --i) {
        double c = 0;
        if (i == n) {
            if (carries(n, model.u2))
                c = model.c2;
            InitEndA(RightFlex, c, model.Jo, mu, k);
            if (carries(n, model.u3))
                AddLoadA(RightFlex, model.LoadAmp, k);
            const NodeAmplitude x = SolveNodeA(LeftFlex[std::size_t(n)], RightFlex);
            faults.check();
            store(n, x, results);
        } else {
            if (carries(i, model.u3))
                AddLoadA(RightFlex, model.LoadAmp, k);
            if (carries(i, model.u2))
                c = model.c2;
            if (carries(i, model.u1))
                c = model.c1;
            AddSpringMassA(RightFlex, c, mu, k);
        }
        SubStepA(RightFlex, -1, -T, k);
        SubStepA(RightFlex, -1, -T, k);
        const NodeAmplitude x = SolveNodeA(LeftFlex[std::size_t(i) - 1], RightFlex);
        faults.check();
        store(i - 1, x, results);
    }
}

}  // namespace kvir
