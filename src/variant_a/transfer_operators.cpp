// Each operator is a fixed sequence of complex operations on the six
// members of a compliance set, in the order the method prescribes; a
// quotient by a complex z is CDiv, 1/z is CRealDiv(z, 1.0), both floored.
#include "variant_a/transfer_operators.h"

#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"

namespace kvir {

namespace {

// Rigid piece of signed length s carrying the axial force Tp: V and N do
// not change, W changes by -s·V, M by s·N + s·Tp·V. Eliminating it from the
// set gives the updates below, each using the members already updated.
void RigidHalfStep(TFlex2& x, double s, double Tp)
{
    const TComplex WM0 = x.WM;
    const double sT = double(Extended(s) * Tp);  // s·T'
    const TComplex q = CAdd(ComplexOne, CScale(x.VM, sT));
    x.VN = CDiv(Minus(x.VN, CScale(x.VM, s)), q);
    x.WN = CAdd(x.WN, Minus(CMul(WM0, CScale(CAdd(ComplexOne, CScale(x.VN, Tp)), -s)), CScale(x.VN, s)));
    x.VM = CDiv(x.VM, q);
    x.WM = Minus(CMul(WM0, Minus(ComplexOne, CScale(x.VM, sT))), CScale(x.VM, s));
    x.GV = CDiv(x.GV, q);
    x.GW = CAdd(x.GW, Minus(CMul(WM0, CScale(x.GV, -sT)), CScale(x.GV, s)));
}

}  // namespace

void InitEndA(TFlex2& set, double c, double J, double mu, const TMarchConstants& k)
{
    const TComplex K_W = CMake(double(Extended(c) + mu), k.d);
    const TComplex K_V = CMake(double(Extended(mu) * J), k.dV);
    set.WN = CAbs(K_W) > 0 ? CRealDiv(K_W, 1.0) : CMake(1000, 0);
    set.VM = CAbs(K_V) > 0 ? CRealDiv(K_V, 1.0) : CMake(1000, 0);
    set.WM = ComplexZero;
    set.VN = ComplexZero;
    set.GV = ComplexZero;
    set.GW = ComplexZero;
}

void SubStepA(TFlex2& set, int dir, double Tp, const TMarchConstants& k)
{
    TFlex2 x = set;
    const double s = dir > 0 ? k.h / 2 : -(k.h / 2);
    RigidHalfStep(x, s, Tp);
    // Shear and bending compliance of the sub-step, lumped at its middle.
    x.WN = CAdd(x.WN, k.Cs);
    x.VM = CAdd(x.VM, k.Cb);
    RigidHalfStep(x, s, Tp);
    set = x;
}

void AddSpringMassA(TFlex2& set, double c, double mu, const TMarchConstants& k)
{
    if (mu == 0 && c == 0)
        return;
    // Deflection: N' = N + K·W.
    const TComplex K = CMake(double(Extended(mu) + c), k.d);
    const TComplex r = CRealDiv(CAdd(ComplexOne, CMul(K, set.WN)), 1.0);
    set.GW = CMul(set.GW, r);
    set.GV = Minus(set.GV, CMul(K, CMul(set.VN, set.GW)));
    set.WM = CMul(set.WM, r);
    set.VM = Minus(set.VM, CMul(K, CMul(set.VN, set.WM)));
    set.WN = CMul(set.WN, r);
    set.VN = Minus(set.VN, CMul(K, CMul(set.VN, set.WN)));
    if (mu == 0)
        return;
    // Rotation: M' = M + K2·V, the node mass times Jo as rotary inertia.
    const TComplex K2 = CMake(double(Extended(mu) * k.Jo), k.dV);
    const TComplex r2 = CRealDiv(CAdd(ComplexOne, CMul(K2, set.VM)), 1.0);
    set.GV = CMul(set.GV, r2);
    set.GW = Minus(set.GW, CMul(K2, CMul(set.WM, set.GV)));
    set.VN = CMul(set.VN, r2);
    set.WN = Minus(set.WN, CMul(K2, CMul(set.WM, set.VN)));
    set.VM = CMul(set.VM, r2);
    set.WM = Minus(set.WM, CMul(K2, CMul(set.WM, set.VM)));
}

void AddLoadA(TFlex2& set, double A, const TMarchConstants& k)
{
    if (A == 0)
        return;
    const TComplex F = CMake(A, 0);
    if (k.QM == 0) {
        set.GW = CAdd(set.GW, CMul(set.WN, F));
        set.GV = CAdd(set.GV, CMul(set.VN, F));
    } else {
        set.GW = CAdd(set.GW, CMul(set.WM, F));
        set.GV = CAdd(set.GV, CMul(set.VM, F));
    }
}

NodeAmplitude SolveNodeA(const TFlex2& Lk, const TFlex2& R)
{
    const TComplex a11 = CAdd(Lk.WN, R.WN);
    const TComplex a12 = CAdd(Lk.WM, R.WM);
    const TComplex b1 = Minus(R.GW, Lk.GW);
    const TComplex a21 = CAdd(Lk.VN, R.VN);
    const TComplex a22 = CAdd(Lk.VM, R.VM);
    const TComplex b2 = Minus(R.GV, Lk.GV);
    NodeAmplitude x;
    const TComplex numeratorM = Minus(CMul(b2, a11), CMul(b1, a21));
    const TComplex det = Minus(CMul(a22, a11), CMul(a21, a12));
    // The same minors formed from the magnitudes of the terms.
    const auto terms = [](TComplex l, TComplex r) { return PivotMagnitude(l) + PivotMagnitude(r); };
    const Extended e11 = terms(Lk.WN, R.WN);
    NoteJoinMinor(PivotMagnitude(det), e11 * terms(Lk.VM, R.VM) + terms(Lk.WM, R.WM) * terms(Lk.VN, R.VN), det,
                  numeratorM);
    x.M = CDiv(numeratorM, det);
    const TComplex numeratorN = Minus(b1, CMul(a12, x.M));
    NoteJoinMinor(PivotMagnitude(a11), e11, a11, numeratorN);
    x.N = CDiv(numeratorN, a11);
    // The right set's members again, read afresh (K_VIR.h).
    ReadAllMemoryAfresh();
    x.W = Minus(R.GW, CAdd(CMul(R.WN, x.N), CMul(R.WM, x.M)));
    x.V = Minus(R.GV, CAdd(CMul(R.VN, x.N), CMul(R.VM, x.M)));
    return x;
}

}  // namespace kvir
