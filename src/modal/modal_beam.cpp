#include "modal/modal_beam.h"

#include "model/attachment_table.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "numerics/interruption.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kvir {

namespace {

Matrix2 operator+(const Matrix2& x, const Matrix2& y)
{
    return {x.a11 + y.a11, x.a12 + y.a12, x.a21 + y.a21, x.a22 + y.a22};
}

Matrix2 operator-(const Matrix2& x, const Matrix2& y)
{
    return {x.a11 - y.a11, x.a12 - y.a12, x.a21 - y.a21, x.a22 - y.a22};
}

Matrix2 operator*(const Matrix2& x, const Matrix2& y)
{
    return {x.a11 * y.a11 + x.a12 * y.a21, x.a11 * y.a12 + x.a12 * y.a22, x.a21 * y.a11 + x.a22 * y.a21,
            x.a21 * y.a12 + x.a22 * y.a22};
}

Extended determinant(const Matrix2& x)
{
    return x.a11 * x.a22 - x.a12 * x.a21;
}

Extended trace(const Matrix2& x)
{
    return x.a11 + x.a22;
}

// x⁻¹ with the determinant d of x.
Matrix2 inverse(const Matrix2& x, Extended d)
{
    const Extended r = 1 / d;
    return {x.a22 * r, -x.a12 * r, -x.a21 * r, x.a11 * r};
}

// The mean of x and its transpose: the left part's dynamic stiffness is
// symmetric, and rounding is not allowed to make it drift from that.
Matrix2 symmetric(const Matrix2& x)
{
    const Extended offDiagonal = (x.a12 + x.a21) / 2;
    return {x.a11, offDiagonal, offDiagonal, x.a22};
}

// Negative eigenvalues of a symmetric 2×2 matrix with determinant d, its
// trace given by a function called only when the sign of d does not
// decide. A zero eigenvalue does not count: eigenvalues exactly at λ are
// not below it.
template <class Trace>
int negatives(Extended d, Trace trace)
{
    if (d < 0)
        return 1;
    if (d > 0)
        return trace() < 0 ? 2 : 0;
    return trace() < 0 ? 1 : 0;
}

// The determinant d of x, raised in magnitude to its rounding level
// ε·(|a11·a22| + |a12·a21|) with its sign kept (an exact zero counts as
// positive): below that it is rounding noise, and its inverse could
// overflow. λ then counts as lying just above an eigenvalue of the part
// of the beam passed so far, as in any Sturm count. Where both products
// vanish, x has a zero row or column, and ε times its largest entry
// squared stands in.
Extended invertible(const Matrix2& x, Extended d)
{
    Extended floor = std::numeric_limits<Extended>::epsilon() * (std::abs(x.a11 * x.a22) + std::abs(x.a12 * x.a21));
    if (!(floor >= std::numeric_limits<Extended>::min())) {
        const Extended largest = std::max({std::abs(x.a11), std::abs(x.a12), std::abs(x.a21), std::abs(x.a22)});
        floor = std::max(std::numeric_limits<Extended>::epsilon() * largest * largest,
                         std::numeric_limits<Extended>::min());
    }
    if (std::abs(d) >= floor)
        return d;
    return d < 0 ? -floor : floor;
}

// The inverse of the symmetric pivot x of a node on the directions it
// leaves free (model/node_parts.h: a held direction is no degree of
// freedom), 0 in a held one, adding the pivot's negative eigenvalues there
// to `below`. The free entry, below its rounding level ε times x's largest
// entry, is raised to it with its sign kept (an exact zero counts as
// positive), as invertible() does; `singular` then says so.
struct FreeInverse {
    Matrix2 inverse;
    bool singular = false;
};

FreeInverse freeInverse(const Matrix2& x, bool heldW, bool heldV, int& below)
{
    FreeInverse out;
    if (heldW && heldV)
        return out;
    const Extended p = heldW ? x.a22 : x.a11;
    const Extended largest = std::max({std::abs(x.a11), std::abs(x.a12), std::abs(x.a22)});
    const Extended floor =
        std::max(std::numeric_limits<Extended>::epsilon() * largest, std::numeric_limits<Extended>::min());
    Extended q = p;
    if (std::abs(p) < floor) {
        q = p < 0 ? -floor : floor;
        out.singular = true;
    }
    below += q < 0;
    (heldW ? out.inverse.a22 : out.inverse.a11) = 1 / q;
    return out;
}

// What a node's absorbers add at λ [rad²/s²]: each its pivot K - λ·M
// (counted in `below` where negative; one below its rounding level ε·K is
// raised to it with its sign kept, an exact zero counting as positive) and
// Z = -λ·M·K/(K - λ·M) on the node's deflection, returned as their sum.
// Their slopes: dZ/dλ = -M·K²/(K - λ·M)² into dZ, and d ln|K - λ·M|/dλ =
// -M/(K - λ·M) into slope.
Extended absorberStiffness(const std::vector<std::pair<Extended, Extended>>& absorbers, Extended lambda, int& below,
                           Extended& dZ, Extended& slope)
{
    Extended Z = 0;
    for (const auto& [M, K] : absorbers) {
        Extended p = K - lambda * M;
        const Extended floor = std::numeric_limits<Extended>::epsilon() * K;
        if (std::abs(p) < floor)
            p = p < 0 ? -floor : floor;
        below += p < 0;
        Z -= lambda * M * K / p;
        dZ -= M * K * K / (p * p);
        slope -= M / p;
    }
    return Z;
}

// The state (W, V, N, M) of a section, carried over a piece of beam by a
// 4×4 transfer matrix.
using Transfer = std::array<std::array<Extended, 4>, 4>;
enum { W, V, N, M };

Transfer identity()
{
    Transfer t{};
    for (int i = 0; i < 4; ++i)
        t[i][i] = 1;
    return t;
}

Transfer product(const Transfer& x, const Transfer& y)
{
    Transfer z{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                z[i][j] += x[i][k] * y[k][j];
    return z;
}

// A rigid piece of length s carrying the axial force T: V and N stay,
// W changes by -s·V, M by s·(N + T·V).
Transfer rigidPiece(Extended s, Extended T)
{
    Transfer t = identity();
    t[W][V] = -s;
    t[M][N] = s;
    t[M][V] = s * T;
    return t;
}

// A point compliance: W grows by Cs·N (shear), V by Cb·M (bending).
Transfer pointCompliance(Extended Cs, Extended Cb)
{
    Transfer t = identity();
    t[W][N] = Cs;
    t[V][M] = Cb;
    return t;
}

Matrix2 block(const Transfer& t, int row, int column)
{
    return {t[row][column], t[row][column + 1], t[row + 1][column], t[row + 1][column + 1]};
}

void requirePositive(double value, const char* name, const char* meaning)
{
    if (!(value > 0) || !std::isfinite(value))
        throw std::invalid_argument(std::string("natural frequencies need a positive ") + meaning + " " + name);
}

}  // namespace

ModalBeam::ModalBeam(const TBeamModel& model, SolverVariant variant)
{
    if (model.kE < 1)
        throw std::invalid_argument("natural frequencies need at least one element");
    requirePositive(model.L, "L", "beam length");
    requirePositive(model.So, "So", "cross-section area");
    requirePositive(model.Jo, "Jo", "second moment of area");
    requirePositive(model.Eo, "Eo", "Young's modulus");
    requirePositive(model.Go, "Go", "shear modulus");
    requirePositive(model.Po, "Po", "density");
    if (model.Parts.supports.empty() && (!std::isfinite(model.c1) || !std::isfinite(model.c2)))
        throw std::invalid_argument("natural frequencies need finite support stiffnesses c1 and c2");

    const FloatingPointWatch faults;
    m_n = model.kE;
    const Extended L = model.L;
    const Extended EJ = Extended(model.Eo) * model.Jo;
    const Extended GA = Extended(model.Go) * model.So;
    // The node masses and rotary terms as the solvers lump them
    // (model/node_lumping.h), here in extended precision.
    const BeamOptions& options = model.Options;
    const Extended rotaryFactor = options.physicalRotaryInertia ? Extended(model.Jo) / model.So : model.Jo;
    m_mass = options.halvedEndMasses ? L * model.So * model.Po / m_n : L * model.So * model.Po / (m_n + 1);
    m_rotaryInertia = m_mass * rotaryFactor;
    const Extended endMass = options.halvedEndMasses ? m_mass / 2 : m_mass;
    const Extended endRotaryInertia = endMass * rotaryFactor;
    // The springs as the forward march attaches them, or each node's part
    // (model/attachment_table.h); the loads, of whatever kind, take no part.
    const AttachmentTable nodes(model, variant, 0);
    for (int i = 0; i <= m_n; ++i) {
        const bool end = i == 0 || i == m_n;
        Node node;
        node.m = end ? endMass : m_mass;
        node.J = end ? endRotaryInertia : m_rotaryInertia;
        if (nodes.general()) {
            const NodePart& part = nodes.kindOf(i).part;
            node.heldW = holds(part.K);
            node.heldV = holds(part.KR);
            node.K = node.heldW ? 0 : part.K;
            node.KR = node.heldV ? 0 : part.KR;
            node.m += part.M;
            node.J += part.J;
            for (const Absorber& a : part.absorbers)
                node.absorbers.push_back({a.M, a.K});
            m_absorbers += int(part.absorbers.size());
            m_rotationSupports += part.KR != 0;
            m_heldDirections += int(node.heldW) + int(node.heldV);
        } else {
            node.K = nodes.forwardStiffness(i);
        }
        m_supports += node.K != 0 || node.heldW;
        m_negativeSupport = m_negativeSupport || node.K < 0;
        m_nodes.push_back(node);
    }
    m_l = L / m_n;
    m_Cs = m_l / 2 / GA;
    m_Cb = m_l / 2 / EJ;
    m_elementLimit = double(-(GA / 2 + 8 * EJ / (m_l * m_l)));
    const Extended massPerLength = m_mass * (options.halvedEndMasses ? m_n : m_n + 1) / L;
    m_lambdaScale = double(EJ / (massPerLength * L * L * L * L));
    m_forceScale = double(EJ / (L * L));
    faults.check();
    for (Extended x : {m_mass, m_rotaryInertia, m_l, m_Cs, m_Cb, Extended(m_lambdaScale), Extended(m_forceScale)})
        if (!(x > 0) || !std::isfinite(x))
            throw FloatingPointError(OverflowMessage);
    setAxialForce(0);
}

void ModalBeam::setAxialForce(double T)
{
    if (!std::isfinite(T))
        throw std::invalid_argument("the axial force must be finite");
    const FloatingPointWatch faults;
    m_T = T;
    // The element as the march crosses it: rigid l/4, compliance, rigid
    // l/2, compliance, rigid l/4.
    const Extended q = m_l / 4;
    const Transfer compliance = pointCompliance(m_Cs, m_Cb);
    const Transfer element = product(
        rigidPiece(q, T), product(compliance, product(rigidPiece(2 * q, T), product(compliance, rigidPiece(q, T)))));
    m_A = block(element, W, W);
    m_B = block(element, W, N);
    m_C = block(element, N, W);
    m_D = block(element, N, N);
    m_Binv = inverse(m_B, invertible(m_B, determinant(m_B)));
    m_BinvA = m_Binv * m_A;
    m_DBinv = m_D * m_Binv;
    m_E = m_C - m_D * m_BinvA;
    faults.check();
}

int ModalBeam::rigidBodyModeCount() const
{
    return (m_supports == 0 ? 1 : 0) + (turnsFreely() && m_T == 0 ? 1 : 0);
}

double ModalBeam::zeroBand() const
{
    return 1e4 * (m_n + 1) * std::numeric_limits<double>::epsilon();
}

int ModalBeam::countBelow(double lambda) const
{
    return count<false>(lambda).below;
}

ModalBeam::CountAndSlope ModalBeam::countAndSlope(double lambda) const
{
    return count<true>(lambda);
}

int ModalBeam::unstableCount() const
{
    const int elements = m_T < m_elementLimit ? m_n : 0;
    return countBelow(0) + elements;
}

// The left part's dynamic stiffness S maps the displacements u = (W, V)
// just right of a node to the section forces F = (N, M) there: F = S·u.
// The element carries (u, F) to its right end as u' = A·u + B·F and
// F' = C·u + D·F, so that with F = S·u:
//     u' = (A + B·S)·u,    S' = (C + D·S)·(A + B·S)⁻¹.
// The node at the right end adds its springs K, KR and its inertia:
//     S'' = S' + diag(K - λ·m, KR - λ·J).
// The block LDLᵀ pivot at node i is S_i + B⁻¹·A = B⁻¹·(A + B·S_i) (the
// next element held at its far node has the stiffness B⁻¹·A at node i),
// and at the last node S_n itself. Their negative eigenvalues add up to
// the number of eigenvalues below λ. A node that holds a direction takes
// the limit forms of the header: its pivot Π = S_i + B⁻¹·A on the free
// direction alone, and S' = D·B⁻¹ + E·Π⁺·B⁻¹.
//
// The slope follows dS/dλ = G through the same steps:
//     G' = (D - S'·B)·G·(A + B·S)⁻¹,   G'' = G' - diag(m, J),
// and d ln|det pivot_i|/dλ = tr((A + B·S_i)⁻¹·B·G_i); at a held node
// G' = -E·Π⁺·G·Π⁺·B⁻¹ and the pivot adds tr(Π⁺·G).
template <bool WithSlope>
ModalBeam::CountAndSlope ModalBeam::count(Extended lambda) const
{
    const auto inertia = [&](const Node& node) { return Matrix2{lambda * node.m, 0, 0, lambda * node.J}; };
    const auto massMatrix = [](const Node& node) { return Matrix2{node.m, 0, 0, node.J}; };
    const Extended detBinv = determinant(m_Binv);

    CountAndSlope out;
    Extended slope = 0;
    // A node's absorbers on its deflection, where it has any.
    const auto addAbsorbers = [&](const Node& node, Matrix2& S, Matrix2& G) {
        if (node.absorbers.empty())
            return;
        Extended dZ = 0;
        S.a11 += absorberStiffness(node.absorbers, lambda, out.below, dZ, slope);
        G.a11 += dZ;
    };
    Matrix2 S = Matrix2{m_nodes[0].K, 0, 0, m_nodes[0].KR} - inertia(m_nodes[0]);
    Matrix2 G = Matrix2{} - massMatrix(m_nodes[0]);
    addAbsorbers(m_nodes[0], S, G);
    for (int i = 0; i < m_n; ++i) {
        interruptionPoint();
        const Node& node = m_nodes[std::size_t(i)];
        Matrix2 next;
        if (node.held()) {
            const Matrix2 Pinv = freeInverse(S + m_BinvA, node.heldW, node.heldV, out.below).inverse;
            next = symmetric(m_DBinv + m_E * Pinv * m_Binv);
            if constexpr (WithSlope) {
                slope += trace(Pinv * G);
                G = symmetric(Matrix2{} - m_E * Pinv * G * Pinv * m_Binv);
            }
        } else {
            const Matrix2 X = m_A + m_B * S;
            const Extended d = invertible(X, determinant(X));
            out.below += negatives(d * detBinv, [&] { return trace(m_Binv * X); });
            const Matrix2 Xinv = inverse(X, d);
            next = symmetric((m_C + m_D * S) * Xinv);
            if constexpr (WithSlope) {
                slope += trace(Xinv * m_B * G);
                G = symmetric((m_D - next * m_B) * G * Xinv);
            }
        }
        const Node& right = m_nodes[std::size_t(i) + 1];
        if constexpr (WithSlope)
            G = G - massMatrix(right);
        S = next + Matrix2{right.K, 0, 0, right.KR} - inertia(right);
        addAbsorbers(right, S, G);
    }
    const Node& last = m_nodes[std::size_t(m_n)];
    if (last.held()) {
        const FreeInverse Sinv = freeInverse(S, last.heldW, last.heldV, out.below);
        if constexpr (WithSlope) {
            slope = Sinv.singular ? std::numeric_limits<Extended>::infinity() : slope + trace(Sinv.inverse * G);
            out.slope = double(slope);
        }
        return out;
    }
    const Extended d = determinant(S);
    out.below += negatives(d, [&] { return trace(S); });
    if constexpr (WithSlope) {
        // At an eigenvalue the last pivot is singular and the slope infinite.
        if (invertible(S, d) != d)
            slope = std::numeric_limits<Extended>::infinity();
        else
            slope += trace(inverse(S, d) * G);
        out.slope = double(slope);
    }
    return out;
}

}  // namespace kvir
