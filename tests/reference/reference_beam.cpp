#include "reference/reference_beam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace kvir::test {

namespace {

// 113-bit significands (about 34 decimal digits) throughout.
using Real = __float128;
using Cx = std::complex<Real>;
using Matrix4 = std::array<std::array<Cx, 4>, 4>;
enum { W, V, N, M };

Matrix4 identity()
{
    Matrix4 a{};
    for (int i = 0; i < 4; ++i)
        a[i][i] = 1;
    return a;
}

Matrix4 product(const Matrix4& a, const Matrix4& b)
{
    Matrix4 c{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}

// |Re z| + |Im z|, the magnitude that chooses the pivot.
Real magnitude(Cx z)
{
    const Real re = z.real() < 0 ? -z.real() : z.real();
    const Real im = z.imag() < 0 ? -z.imag() : z.imag();
    return re + im;
}

// Banded linear system A·x = b solved by Gaussian elimination with partial
// pivoting; only the band that the assembly filled is visited.
class BandSystem {
public:
    explicit BandSystem(std::size_t size) : m_a(size, std::vector<Cx>(size)), m_b(size) {}
    void add(std::size_t row, std::size_t col, Cx value)
    {
        m_a[row][col] += value;
        m_lower = std::max(m_lower, row > col ? row - col : 0);
        m_upper = std::max(m_upper, col > row ? col - row : 0);
    }
    void rhs(std::size_t row, Cx value) { m_b[row] += value; }

    std::vector<Cx> solve()
    {
        const std::size_t size = m_b.size();
        const std::size_t reach = m_lower + m_upper;  // upper band after row exchanges
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t lastRow = std::min(size - 1, k + m_lower);
            const std::size_t lastCol = std::min(size - 1, k + reach);
            std::size_t pivot = k;
            for (std::size_t r = k + 1; r <= lastRow; ++r)
                if (magnitude(m_a[r][k]) > magnitude(m_a[pivot][k]))
                    pivot = r;
            std::swap(m_a[k], m_a[pivot]);
            std::swap(m_b[k], m_b[pivot]);
            for (std::size_t r = k + 1; r <= lastRow; ++r) {
                const Cx factor = m_a[r][k] / m_a[k][k];
                for (std::size_t c = k; c <= lastCol; ++c)
                    m_a[r][c] -= factor * m_a[k][c];
                m_b[r] -= factor * m_b[k];
            }
        }
        std::vector<Cx> x(size);
        for (std::size_t k = size; k-- > 0;) {
            Cx sum = m_b[k];
            for (std::size_t c = k + 1; c <= std::min(size - 1, k + reach); ++c)
                sum -= m_a[k][c] * x[c];
            x[k] = sum / m_a[k][k];
        }
        return x;
    }

private:
    std::vector<std::vector<Cx>> m_a;
    std::vector<Cx> m_b;
    std::size_t m_lower = 0, m_upper = 0;
};

}  // namespace

std::vector<ReferenceNode> ReferenceSolution(const TBeamModel& model, double T, int qm, FreeEnds freeEnds)
{
    const int n = model.kE;
    const Real f = model.f;
    const Real h = Real(model.L) / n / 2;
    const Cx damping(1, Real(model.bE) * f);
    const Cx Cs = h / (Real(model.So) * model.Go * damping);
    const Cx Cb = h / (Real(model.Jo) * model.Eo * damping);
    // Node masses, rotary inertias and dashpots: the same at every node as
    // by default; with the options lumped by each node's length share l_i
    // (L/n inside, L/(2n) at the ends).
    const BeamOptions& options = model.Options;
    auto share = [&](int i) { return Real(model.L) / n / (i == 0 || i == n ? 2 : 1); };
    auto mass = [&](int i) {
        return options.halvedEndMasses ? share(i) * model.So * model.Po : Real(model.L) * model.So * model.Po / (n + 1);
    };
    auto rotaryInertia = [&](int i) {
        return options.physicalRotaryInertia ? mass(i) * model.Jo / model.So : mass(i) * model.Jo;
    };
    auto dashpotW = [&](int i) { return options.dampingPerLength ? model.bM * share(i) : Real(model.bM); };
    auto dashpotV = [&](int i) {
        return options.dampingPerLength ? model.bM * share(i) * model.Jo / model.So : Real(model.bM);
    };
    auto x = [&](int i) { return double((long double)(model.L / n) * i); };
    auto near = [&](int i, double u) { return IsNearNode(model.L / n / 2, x(i), u); };
    auto spring = [&](int i) {
        if (i == 0)
            return near(0, model.u1) ? model.c1 : 0.0;
        if (i == n)
            return near(n, model.u2) ? model.c2 : 0.0;
        return near(i, model.u2) ? model.c2 : near(i, model.u1) ? model.c1 : 0.0;
    };
    // Node stiffness for deflection and rotation; an end node without any
    // stiffness has the compliance 1000 unless it keeps its zero.
    auto stiffness = [&](int i) {
        Cx KW = Cx(spring(i) - mass(i) * f * f, dashpotW(i) * f);
        Cx KV = Cx(-rotaryInertia(i) * f * f, dashpotV(i) * f);
        if ((i == 0 || i == n) && freeEnds == FreeEnds::Compliance1000) {
            if (KW == Cx(0))
                KW = Real(1) / 1000;
            if (KV == Cx(0))
                KV = Real(1) / 1000;
        }
        return std::array<Cx, 2>{KW, KV};
    };
    // Load dropping N or M across node i.
    auto load = [&](int i) {
        const Cx A = near(i, model.u3) ? Cx(model.LoadAmp) : Cx(0);
        return std::array<Cx, 2>{qm == 0 ? A : 0, qm == 0 ? 0 : A};
    };

    // State transfer over one element: two sub-steps of rigid piece h/2
    // (W -= s·V, M += s·(N + T·V)), point compliance (W += Cs·N, V += Cb·M),
    // rigid piece h/2.
    Matrix4 rigid = identity();
    rigid[W][V] = -h / 2;
    rigid[M][N] = h / 2;
    rigid[M][V] = h / 2 * Real(T);
    Matrix4 flex = identity();
    flex[W][N] = Cs;
    flex[V][M] = Cb;
    const Matrix4 subStep = product(rigid, product(flex, rigid));
    const Matrix4 element = product(subStep, subStep);

    // Unknowns: the state just right of nodes 0..n-1, then the state just
    // left of node n; four each.
    const std::size_t size = 4 * (std::size_t(n) + 1);
    BandSystem system(size);
    std::size_t row = 0;
    auto at = [](int node, int q) { return 4 * std::size_t(node) + std::size_t(q); };
    // Left end: N = K_W·W - A and M = K_V·V - A just right of node 0.
    {
        const auto K = stiffness(0);
        const auto A = load(0);
        system.add(row, at(0, N), 1);
        system.add(row, at(0, W), -K[0]);
        system.rhs(row++, -A[0]);
        system.add(row, at(0, M), 1);
        system.add(row, at(0, V), -K[1]);
        system.rhs(row++, -A[1]);
    }
    // Interior nodes: state right of node i = node crossing of the state
    // carried over element i; node n: the carried state itself.
    for (int i = 1; i <= n; ++i) {
        const bool end = i == n;
        const auto K = end ? std::array<Cx, 2>{0, 0} : stiffness(i);
        const auto A = end ? std::array<Cx, 2>{0, 0} : load(i);
        for (int q = 0; q < 4; ++q) {
            system.add(row, at(i, q), 1);
            for (int p = 0; p < 4; ++p) {
                Cx coefficient = element[q][p];
                if (q == N)
                    coefficient += K[0] * element[W][p];
                if (q == M)
                    coefficient += K[1] * element[V][p];
                if (coefficient != Cx(0))
                    system.add(row, at(i - 1, p), -coefficient);
            }
            if (q == N)
                system.rhs(row, -A[0]);
            if (q == M)
                system.rhs(row, -A[1]);
            ++row;
        }
    }
    // Right end: nothing beyond node n, N + K_W·W - A = 0, M + K_V·V - A = 0.
    {
        const auto K = stiffness(n);
        const auto A = load(n);
        system.add(row, at(n, N), 1);
        system.add(row, at(n, W), K[0]);
        system.rhs(row++, A[0]);
        system.add(row, at(n, M), 1);
        system.add(row, at(n, V), K[1]);
        system.rhs(row++, A[1]);
    }

    const std::vector<Cx> solution = system.solve();
    std::vector<ReferenceNode> out;
    const auto narrowed = [](Cx z) { return std::complex<long double>((long double)z.real(), (long double)z.imag()); };
    for (int i = 0; i <= n; ++i)
        out.push_back({narrowed(solution[at(i, W)]), narrowed(solution[at(i, V)]), narrowed(solution[at(i, N)]),
                       narrowed(solution[at(i, M)])});
    return out;
}

void ExpectMatchesReference(const std::vector<ReferenceNode>& reference, const std::vector<NodeAmplitude>& amplitudes,
                            double toleranceWV)
{
    ASSERT_EQ(amplitudes.size(), reference.size());
    const auto check = [&](auto referencePart, auto part, const char* what, double tolerance) {
        long double largest = 0;
        for (const ReferenceNode& x : reference)
            largest = std::max(largest, std::abs(referencePart(x)));
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const TComplex z = part(amplitudes[i]);
            const Cx expected = referencePart(reference[i]);
            EXPECT_NEAR(z.Re, double(expected.real()), tolerance * double(largest)) << what << " at node " << i;
            EXPECT_NEAR(z.Imag, double(expected.imag()), tolerance * double(largest)) << what << " at node " << i;
        }
    };
    check([](const ReferenceNode& x) { return x.W; }, [](const NodeAmplitude& x) { return x.W; }, "W", toleranceWV);
    check([](const ReferenceNode& x) { return x.V; }, [](const NodeAmplitude& x) { return x.V; }, "V", toleranceWV);
    check([](const ReferenceNode& x) { return x.N; }, [](const NodeAmplitude& x) { return x.N; }, "N", 1e-9);
    check([](const ReferenceNode& x) { return x.M; }, [](const NodeAmplitude& x) { return x.M; }, "M", 1e-9);
}

}  // namespace kvir::test
