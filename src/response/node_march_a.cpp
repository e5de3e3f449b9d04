#include "response/node_march_a.h"

#include "model/floating_point.h"

#include <algorithm>

namespace kvir {

void NodeMarchA::solve(const TBeamModel& model, double T, int qm, std::span<const int> nodes,
                       std::span<NodeAmplitude> out)
{
    if (nodes.empty())
        return;
    const FloatingPointWatch faults;
    const int n = model.kE;
    const double f = model.f;
    const auto [lowest, highest] = std::minmax_element(nodes.begin(), nodes.end());
    const int kmin = *lowest;
    const int kmax = *highest;
    m_left.assign(std::size_t(kmax) + 1, TFlex2{});
    m_wanted.assign(std::size_t(n) + 1, 0);
    m_solved.resize(std::size_t(n) + 1);
    for (int node : nodes)
        m_wanted[std::size_t(node)] = 1;

    // The quantities of the run, formed exactly as the full solve forms them.
    TMarchConstants k;
    k.h = (model.L / n) / 2;
    k.Cs = CRealDiv(CScale(CMake(1.0, model.bE * f), model.So * model.Go), k.h);
    k.Cb = CRealDiv(CScale(CMake(1.0, model.bE * f), model.Jo * model.Eo), k.h);
    k.d = model.bM * f;
    k.Jo = model.Jo;
    k.QM = qm;
    const double m = double(Extended(model.L) * model.So * model.Po / (n + 1));  // lumped node mass [kg]
    const double mu = double(Extended(-m) * f * f);                              // node inertia -m·f²
    auto carries = [&](int i, double u) { return IsNearNode(k.h, double(Extended(2 * k.h) * i), u); };

    // Forward sweep up to the rightmost wanted node: the left part grows.
    for (int i = 0; i <= kmax; ++i) {
        TFlex2& left = m_left[std::size_t(i)];
        double c = 0;
        if (i == 0) {
            if (carries(0, model.u1))
                c = model.c1;
            InitEndA(left, c, model.Jo, mu, k);
            if (carries(0, model.u3))
                AddLoadA(left, model.LoadAmp, k);
        } else {
            left = m_left[std::size_t(i) - 1];
            SubStepA(left, +1, T, k);
            SubStepA(left, +1, T, k);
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

    // Backward sweep down to the leftmost wanted node: the right part
    // starts at node n with that node's own spring, mass and load, and a
    // wanted node is joined as the sweep reaches it.
    TFlex2 right;
    InitEndA(right, carries(n, model.u2) ? model.c2 : 0, model.Jo, mu, k);
    if (carries(n, model.u3))
        AddLoadA(right, model.LoadAmp, k);
    if (m_wanted[std::size_t(n)]) {
        m_solved[std::size_t(n)] = SolveNodeA(m_left[std::size_t(n)], right);
        faults.check();
    }
    for (int i = n; i > kmin; --i) {
        if (i < n) {
            if (carries(i, model.u3))
                AddLoadA(right, model.LoadAmp, k);
            double c = 0;
            if (carries(i, model.u2))
                c = model.c2;
            if (carries(i, model.u1))
                c = model.c1;
            AddSpringMassA(right, c, mu, k);
        }
        SubStepA(right, -1, -T, k);
        SubStepA(right, -1, -T, k);
        if (m_wanted[std::size_t(i) - 1]) {
            m_solved[std::size_t(i) - 1] = SolveNodeA(m_left[std::size_t(i) - 1], right);
            faults.check();
        }
    }

    for (std::size_t j = 0; j < nodes.size(); ++j)
        out[j] = m_solved[std::size_t(nodes[j])];
}

}  // namespace kvir
