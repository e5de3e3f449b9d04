#include "variant_b/segment_transfer.h"

#include "numerics/solver_idioms.h"

#include <array>
#include <cstring>

namespace kvir {

void ArmTransfer(TSweepMat& SweepMat, double P, double t)
{
    const TSweepMat& S = SweepMat;
    const double w = double(Extended(P) * t);  // rotational stiffness of the axial force on the arm [N·m/rad]

    // (I + w·H·E) restricted to the rotations 4 and 5: [b c; d a].
    const TComplex b = CAdd(ComplexOne, CScale(S[4][4], w));
    const TComplex c = CScale(S[4][5], w);
    const TComplex d = CScale(S[5][4], w);
    const TComplex a = CAdd(ComplexOne, CScale(S[5][5], w));
    const TComplex a_dcb = Minus(a, CDiv(CMul(d, c), b));
    const TComplex tc = CMake(t, 0.0);  // the arm as a complex number

    // Column step: attach w·E, then move the section along the arm.
    TSweepMat L;
    for (int j = 0; j < 7; ++j) {
        TComplex x4 = S[4][j];
        TComplex x5 = S[5][j];
        if (j == 1) {
            x4 = Minus(x4, CScale(S[4][5], t));
            x5 = Minus(x5, CScale(S[5][5], t));
        } else if (j == 2) {
            x4 = CAdd(x4, CScale(S[4][4], t));
            x5 = CAdd(x5, CScale(S[5][4], t));
        }
        // b·y4 + c·y5 = x4, d·y4 + a·y5 = x5
        const TComplex y5 = CDiv(Minus(x5, CDiv(CMul(d, x4), b)), a_dcb);
        const TComplex y4 = CDiv(Minus(x4, CMul(c, y5)), b);
        TComplex e4 = CScale(y4, -w);
        TComplex e5 = CScale(y5, -w);
        if (j == 1)
            e5 = Minus(e5, tc);
        else if (j == 2)
            e4 = CAdd(e4, tc);
        for (int r = 0; r < 6; ++r)
            L[r][j] = CAdd(S[r][j], CAdd(CMul(S[r][4], e4), CMul(S[r][5], e5)));
    }

    // Row step: u1 changes by -t·θ2, u2 by +t·θ1.
    for (int j = 0; j < 7; ++j) {
        L[1][j] = Minus(L[1][j], CScale(L[5][j], t));
        L[2][j] = CAdd(L[2][j], CScale(L[4][j], t));
    }
    SweepMat = L;
}

namespace {

// SegStiff k0..k5 of the element that ends at node.
std::array<TComplex, 6> SegStiff(const TNode& node, double f)
{
    return {
        DampedStiffness(double(Extended(node.Area) * node.EMod), f, node.DampE),      // axial
        DampedStiffness(double(Extended(node.Area) * node.ShearMod), f, node.DampG),  // shear along y
        DampedStiffness(double(Extended(node.Area) * node.ShearMod), f, node.DampG),  // shear along z
        DampedStiffness(double(Extended(node.J[0]) * node.EMod), f, node.DampE),      // torsion
        DampedStiffness(double(Extended(node.J[2]) * node.EMod), f, node.DampE),      // bending about y
        DampedStiffness(double(Extended(node.J[1]) * node.EMod), f, node.DampE),      // bending about z
    };
}

}  // namespace

THalfElement HalfElement(const TNode& node, int dir, double f)
{
    const std::array<TComplex, 6> k = SegStiff(node, f);
    const double half = node.SegLen / 2;
    THalfElement e;
    for (int kk = 0; kk < 6; ++kk)
        e.Flex[kk] = CRealDiv(k[kk], half);  // half / k_k
    e.t = (dir * half) / 2;
    e.P = dir * node.Tension;
    return e;
}

void HalfSegmentTransfer(TSweepMat& SweepMat, const THalfElement& element, TArmStep arm)
{
    arm(SweepMat, element.P, element.t);
    for (int k = 0; k < 6; ++k)
        SweepMat[k][k] = CAdd(SweepMat[k][k], element.Flex[k]);
    arm(SweepMat, element.P, element.t);
}

const THalfElement& HalfElementCache::get(const TNode& node, int dir, double f)
{
    const std::array<double, 12> key = {node.SegLen, node.Area,  node.EMod,  node.ShearMod, node.J[0],   node.J[1],
                                        node.J[2],   node.DampE, node.DampG, node.Tension,  double(dir), f};
    if (!m_valid || std::memcmp(key.data(), m_key.data(), sizeof key) != 0) {
        m_element = HalfElement(node, dir, f);
        m_key = key;
        m_valid = true;
    }
    return m_element;
}

}  // namespace kvir
