#include "modal_reference.h"

#include "model/attachment_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace kvir::test {

namespace {

using Quad = __float128;

Quad absolute(Quad x)
{
    return x < 0 ? -x : x;
}

// K(T) - λ·M over the nodes 0..n, DOFs (W_i, V_i).
class ReferenceBeam {
public:
    ReferenceBeam(const TBeamModel& model, SolverVariant variant, double T) : m_n(model.kE)
    {
        const AttachmentTable nodes(model, variant, 0);
        m_parts = nodes.general();
        for (int i = 0; i <= m_n; ++i) {
            if (m_parts) {
                m_part.push_back(nodes.kindOf(i).part);
                m_spring.push_back(0);
            } else {
                m_part.push_back({});
                m_spring.push_back(nodes.forwardStiffness(i));
            }
        }
        const Quad L = model.L;
        const Quad l = L / m_n;
        const Quad q = l / 4;
        const Quad EJ = Quad(model.Eo) * model.Jo;
        const Quad ks = Quad(model.Go) * model.So / (l / 2);
        const Quad kb = EJ / (l / 2);
        const Quad t = Quad(T) * q;
        const Quad A = ks * q * q;
        // The middle body: 2·ks for its deflection, 2·D for its rotation.
        const Quad D = A + kb + t;
        m_a = ks / 2 * (kb + t) / D;
        m_b = -ks * q * (2 * kb + t) / (2 * D);
        m_c = (A * (5 * kb + 3 * t) + kb * kb + 4 * kb * t + 2 * t * t) / (2 * D);
        m_d = (A * (3 * kb + t) - kb * kb) / (2 * D);
        m_mass = L * model.So * model.Po / (m_n + 1);
        m_rotaryInertia = m_mass * model.Jo;
        m_middleUnstable = D < 0;
        m_scale = EJ / (m_mass / l * L * L * L * L);
    }

    // Negative pivots of the block LDLᵀ factorisation in node order, with
    // the element blocks KLL = [a b; b c], KLR = [-a b; -b d],
    // KRR = [a -b; -b c].
    int countBelow(Quad lambda) const
    {
        if (m_parts)
            return countWithParts(lambda);
        int negative = 0;
        Quad s11 = 0, s12 = 0, s22 = 0;
        for (int i = 0; i <= m_n; ++i) {
            Quad d11 = Quad(m_spring[std::size_t(i)]) - lambda * m_mass, d12 = 0, d22 = -lambda * m_rotaryInertia;
            if (i < m_n) {
                d11 += m_a;
                d12 += m_b;
                d22 += m_c;
            }
            if (i > 0) {
                d11 += m_a;
                d12 -= m_b;
                d22 += m_c;
                const Quad det = s11 * s22 - s12 * s12;
                const Quad i11 = s22 / det, i12 = -s12 / det, i22 = s11 / det;
                const Quad k11 = -m_a, k12 = m_b, k21 = -m_b, k22 = m_d;
                const Quad x11 = i11 * k11 + i12 * k21, x12 = i11 * k12 + i12 * k22;
                const Quad x21 = i12 * k11 + i22 * k21, x22 = i12 * k12 + i22 * k22;
                d11 -= k11 * x11 + k21 * x21;
                d12 -= k11 * x12 + k21 * x22;
                d22 -= k12 * x12 + k22 * x22;
            }
            s11 = d11;
            s12 = d12;
            s22 = d22;
            const Quad det = s11 * s22 - s12 * s12;
            negative += det < 0 ? 1 : det > 0 ? (s11 < 0 ? 2 : 0) : (s11 + s22 < 0 ? 1 : 0);
        }
        return negative;
    }

    int unstableCount() const { return countBelow(0) + (m_middleUnstable ? m_n : 0); }
    Quad scale() const { return m_scale; }

private:
    // A beam with parts: the whole K(T) - λ·M assembled as a band matrix
    // over the degrees of freedom node by node, each node's absorbers
    // (mass M on a spring K to its deflection) before its W and V, each
    // node adding its springs K, KR and its mass and rotary inertia M, J,
    // and a direction held exactly (K or KR = inf) left out of the matrix
    // altogether; its scalar LDLᵀ in that order, negative pivots counted.
    int countWithParts(Quad lambda) const
    {
        std::vector<std::size_t> w(std::size_t(m_n) + 1);
        std::size_t N = 0, widest = 0;
        for (int i = 0; i <= m_n; ++i) {
            const std::size_t absorbers = m_part[std::size_t(i)].absorbers.size();
            widest = std::max(widest, absorbers);
            w[std::size_t(i)] = N + absorbers;
            N += absorbers + 2;
        }
        const std::size_t B = 4 + widest;
        std::vector<std::vector<Quad>> A(N, std::vector<Quad>(B, 0));  // A[k][j]: entry (k, k + j)
        std::vector<bool> held(N, false);
        for (int i = 0; i <= m_n; ++i) {
            const NodePart& part = m_part[std::size_t(i)];
            const std::size_t W = w[std::size_t(i)], V = W + 1;
            for (std::size_t a = 0; a < part.absorbers.size(); ++a) {
                const std::size_t u = W - part.absorbers.size() + a;
                A[u][0] += Quad(part.absorbers[a].K) - lambda * part.absorbers[a].M;
                A[u][W - u] -= part.absorbers[a].K;
                A[W][0] += part.absorbers[a].K;
            }
            held[W] = std::isinf(part.K);
            held[V] = std::isinf(part.KR);
            A[W][0] += (held[W] ? 0 : Quad(part.K)) - lambda * (m_mass + part.M);
            A[V][0] += (held[V] ? 0 : Quad(part.KR)) - lambda * (m_rotaryInertia + part.J);
            if (i == m_n)
                continue;
            const std::size_t W2 = w[std::size_t(i) + 1], V2 = W2 + 1;
            A[W][0] += m_a;
            A[W][1] += m_b;
            A[V][0] += m_c;
            A[W][W2 - W] += -m_a;
            A[W][V2 - W] += m_b;
            A[V][W2 - V] += -m_b;
            A[V][V2 - V] += m_d;
            A[W2][0] += m_a;
            A[W2][1] += -m_b;
            A[V2][0] += m_c;
        }
        int negative = 0;
        for (std::size_t k = 0; k < N; ++k) {
            if (held[k])
                continue;
            const Quad p = A[k][0];
            negative += p < 0;
            for (std::size_t j1 = 1; j1 < B && k + j1 < N; ++j1)
                for (std::size_t j2 = j1; j2 < B && k + j2 < N; ++j2)
                    if (!held[k + j1] && !held[k + j2])
                        A[k + j1][j2 - j1] -= A[k][j1] * A[k][j2] / p;
        }
        return negative;
    }

    int m_n;
    bool m_parts = false;
    std::vector<NodePart> m_part;
    std::vector<double> m_spring;
    Quad m_a, m_b, m_c, m_d, m_mass, m_rotaryInertia, m_scale;
    bool m_middleUnstable;
};

}  // namespace

std::vector<long double> referenceSquaredFrequencies(const TBeamModel& model, SolverVariant variant, double T,
                                                     int count)
{
    const ReferenceBeam beam(model, variant, T);
    const Quad floor = Quad(1e-30) * beam.scale();
    std::vector<long double> lambdas;
    for (int k = 1; k <= count; ++k) {
        Quad lo = -beam.scale(), hi = beam.scale();
        while (beam.countBelow(lo) >= k)
            lo *= 4;
        while (beam.countBelow(hi) < k)
            hi *= 4;
        for (int step = 0; step < 400 && hi - lo > Quad(1e-17) * absolute(lo + hi) / 2 + floor; ++step) {
            const Quad middle = lo + (hi - lo) / 2;
            (beam.countBelow(middle) < k ? lo : hi) = middle;
        }
        lambdas.push_back((long double)(lo + (hi - lo) / 2));
    }
    return lambdas;
}

int referenceUnstableCount(const TBeamModel& model, SolverVariant variant, double T)
{
    return ReferenceBeam(model, variant, T).unstableCount();
}

}  // namespace kvir::test
