// Each operator is a fixed sequence of complex operations on the six
// members of a compliance set, in the order the method prescribes; a
// quotient by a complex z is CDiv, 1/z is CRealDiv(z, 1.0), both floored.
// The crossings, the nodes with inertia and the joins take them in their
// x87 forms (numerics/x87_complex.h), lane by lane, so that two sets side
// by side cost no more registers than one.
#include "variant_a/transfer_operators.h"

#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"
#include "numerics/x87_complex.h"

#include <array>

namespace kvir {

namespace {

// One set crossing rigid pieces of signed length s under the axial force
// Tp, with the intermediate values of a step.
struct RigidLane {
    TFlex2* x;
    double s, minusS, Tp, sT, minusST;
    double d;  // divisor of the quotients by q
    TComplex q, t1, t2, t3, WM;

    RigidLane(TFlex2& set, double length, double axialForce)
        : x(&set), s(length), minusS(-length), Tp(axialForce), sT(double(Extended(length) * axialForce)), minusST(-sT)
    {
    }
};

// Rigid piece of signed length s carrying the axial force Tp: V and N do
// not change, W changes by -s·V, M by s·N + s·Tp·V. Eliminating it from the
// set gives the updates below, each using the members already updated
// (WM0 is WM before the piece):
//   q  = 1 + VM·(s·Tp)
//   VN = (VN - VM·s) / q
//   WN = WN + (WM0·((1 + VN·Tp)·(-s)) - VN·s)
//   VM = VM / q
//   WM = WM0·(1 - VM·(s·Tp)) - VM·s
//   GV = GV / q
//   GW = GW + (WM0·(GV·(-(s·Tp))) - GV·s)
// Every lane takes each operation in turn, so that the processor overlaps
// the independent sets of several lanes.
template <std::size_t Lanes>
void RigidHalfSteps(std::array<RigidLane, Lanes>& lanes)
{
    using namespace x87;
    const auto each = [&lanes](auto operation) {
        for (RigidLane& l : lanes)
            operation(l, *l.x);
    };
    each([](RigidLane& l, TFlex2& x) { Scale(l.t1, x.VM, l.sT); });
    each([](RigidLane& l, TFlex2&) { Add(l.q, ComplexOne, l.t1); });
    each([](RigidLane& l, TFlex2&) { l.d = Divisor(l.q); });
    each([](RigidLane& l, TFlex2& x) { Scale(l.t1, x.VM, l.s); });
    each([](RigidLane& l, TFlex2& x) { Subtract(l.t2, x.VN, l.t1); });
    each([](RigidLane& l, TFlex2& x) { Divide(x.VN, l.t2, l.q, l.d); });
    each([](RigidLane& l, TFlex2& x) { Scale(l.t1, x.VN, l.Tp); });
    each([](RigidLane& l, TFlex2&) { Add(l.t2, ComplexOne, l.t1); });
    each([](RigidLane& l, TFlex2&) { Scale(l.t1, l.t2, l.minusS); });
    each([](RigidLane& l, TFlex2& x) { Multiply(l.t2, x.WM, l.t1); });
    each([](RigidLane& l, TFlex2& x) { Scale(l.t1, x.VN, l.s); });
    each([](RigidLane& l, TFlex2&) { Subtract(l.t3, l.t2, l.t1); });
    each([](RigidLane& l, TFlex2& x) { Add(x.WN, x.WN, l.t3); });
    each([](RigidLane& l, TFlex2& x) { Divide(x.VM, x.VM, l.q, l.d); });
    each([](RigidLane& l, TFlex2& x) { Scale(l.t1, x.VM, l.sT); });
    each([](RigidLane& l, TFlex2&) { Subtract(l.t2, ComplexOne, l.t1); });
    each([](RigidLane& l, TFlex2& x) { Multiply(l.t3, x.WM, l.t2); });
    each([](RigidLane& l, TFlex2& x) { Scale(l.t1, x.VM, l.s); });
    each([](RigidLane& l, TFlex2&) { Subtract(l.WM, l.t3, l.t1); });  // x.WM is still WM0 below
    each([](RigidLane& l, TFlex2& x) { Divide(x.GV, x.GV, l.q, l.d); });
    each([](RigidLane& l, TFlex2& x) { Scale(l.t1, x.GV, l.minusST); });
    each([](RigidLane& l, TFlex2& x) { Multiply(l.t2, x.WM, l.t1); });
    each([](RigidLane& l, TFlex2& x) { Scale(l.t1, x.GV, l.s); });
    each([](RigidLane& l, TFlex2&) { Subtract(l.t3, l.t2, l.t1); });
    each([](RigidLane& l, TFlex2& x) { Add(x.GW, x.GW, l.t3); });
    each([](RigidLane& l, TFlex2& x) { x.WM = l.WM; });
}

// A whole sub-step for every lane: rigid piece h/2, the point compliances
// Cs (shear) and Cb (bending) lumped at its middle, rigid piece h/2.
template <std::size_t Lanes>
void SubSteps(std::array<RigidLane, Lanes>& lanes, const TMarchConstants& k)
{
    RigidHalfSteps(lanes);
    for (RigidLane& l : lanes) {
        x87::Add(l.x->WN, l.x->WN, k.Cs);
        x87::Add(l.x->VM, l.x->VM, k.Cb);
    }
    RigidHalfSteps(lanes);
}

// One set taking a node's spring c, inertia μ and damping, with the
// intermediate values.
struct SpringLane {
    TFlex2* x;
    TComplex K, r, t1, t2;
    double d;
};

// AddSpringMassA with μ != 0 for every lane, operation by operation:
//   K = μ + c + i·d,      r = 1/(1 + K·WN)
//   GW = GW·r,  GV = GV - K·(VN·GW)
//   WM = WM·r,  VM = VM - K·(VN·WM)
//   WN = WN·r,  VN = VN - K·(VN·WN)
//   K2 = μ·Jo + i·dV,     r = 1/(1 + K2·VM)
//   GV = GV·r,  GW = GW - K2·(WM·GV)
//   VN = VN·r,  WN = WN - K2·(WM·VN)
//   VM = VM·r,  WM = WM - K2·(WM·VM)
template <std::size_t Lanes>
void SpringsAndMasses(std::array<SpringLane, Lanes>& lanes, double mu, const TMarchConstants& k)
{
    using namespace x87;
    const auto each = [&lanes](auto operation) {
        for (SpringLane& l : lanes)
            operation(l, *l.x);
    };
    const double one = 1.0;
    each([&](SpringLane& l, TFlex2& x) { Multiply(l.t1, l.K, x.WN); });
    each([&](SpringLane& l, TFlex2&) { Add(l.t2, ComplexOne, l.t1); });
    each([&](SpringLane& l, TFlex2&) { l.d = Divisor(l.t2); });
    each([&](SpringLane& l, TFlex2&) { RealDivide(l.r, l.t2, one, l.d); });
    each([](SpringLane& l, TFlex2& x) { Multiply(x.GW, x.GW, l.r); });
    each([](SpringLane& l, TFlex2& x) { Multiply(l.t1, x.VN, x.GW); });
    each([](SpringLane& l, TFlex2&) { Multiply(l.t2, l.K, l.t1); });
    each([](SpringLane& l, TFlex2& x) { Subtract(x.GV, x.GV, l.t2); });
    each([](SpringLane& l, TFlex2& x) { Multiply(x.WM, x.WM, l.r); });
    each([](SpringLane& l, TFlex2& x) { Multiply(l.t1, x.VN, x.WM); });
    each([](SpringLane& l, TFlex2&) { Multiply(l.t2, l.K, l.t1); });
    each([](SpringLane& l, TFlex2& x) { Subtract(x.VM, x.VM, l.t2); });
    each([](SpringLane& l, TFlex2& x) { Multiply(x.WN, x.WN, l.r); });
    each([](SpringLane& l, TFlex2& x) { Multiply(l.t1, x.VN, x.WN); });
    each([](SpringLane& l, TFlex2&) { Multiply(l.t2, l.K, l.t1); });
    each([](SpringLane& l, TFlex2& x) { Subtract(x.VN, x.VN, l.t2); });
    const TComplex K2 = CMake(double(Extended(mu) * k.Jo), k.dV);
    each([&](SpringLane& l, TFlex2& x) { Multiply(l.t1, K2, x.VM); });
    each([&](SpringLane& l, TFlex2&) { Add(l.t2, ComplexOne, l.t1); });
    each([&](SpringLane& l, TFlex2&) { l.d = Divisor(l.t2); });
    each([&](SpringLane& l, TFlex2&) { RealDivide(l.r, l.t2, one, l.d); });
    each([](SpringLane& l, TFlex2& x) { Multiply(x.GV, x.GV, l.r); });
    each([](SpringLane& l, TFlex2& x) { Multiply(l.t1, x.WM, x.GV); });
    each([&](SpringLane& l, TFlex2&) { Multiply(l.t2, K2, l.t1); });
    each([](SpringLane& l, TFlex2& x) { Subtract(x.GW, x.GW, l.t2); });
    each([](SpringLane& l, TFlex2& x) { Multiply(x.VN, x.VN, l.r); });
    each([](SpringLane& l, TFlex2& x) { Multiply(l.t1, x.WM, x.VN); });
    each([&](SpringLane& l, TFlex2&) { Multiply(l.t2, K2, l.t1); });
    each([](SpringLane& l, TFlex2& x) { Subtract(x.WN, x.WN, l.t2); });
    each([](SpringLane& l, TFlex2& x) { Multiply(x.VM, x.VM, l.r); });
    each([](SpringLane& l, TFlex2& x) { Multiply(l.t1, x.WM, x.VM); });
    each([&](SpringLane& l, TFlex2&) { Multiply(l.t2, K2, l.t1); });
    each([](SpringLane& l, TFlex2& x) { Subtract(x.WM, x.WM, l.t2); });
}

double halfStep(int dir, const TMarchConstants& k)
{
    return dir > 0 ? k.h / 2 : -(k.h / 2);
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
    std::array<RigidLane, 1> lanes{RigidLane(set, halfStep(dir, k), Tp)};
    SubSteps(lanes, k);
}

void SubStepsA(TFlex2& left, TFlex2& right, double T, const TMarchConstants& k)
{
    std::array<RigidLane, 2> lanes{RigidLane(left, halfStep(+1, k), T), RigidLane(right, halfStep(-1, k), -T)};
    SubSteps(lanes, k);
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

void AddSpringsMassesA(TFlex2& left, double cLeft, TFlex2& right, double cRight, double mu, const TMarchConstants& k)
{
    if (mu == 0) {
        AddSpringMassA(left, cLeft, mu, k);
        AddSpringMassA(right, cRight, mu, k);
        return;
    }
    std::array<SpringLane, 2> lanes{SpringLane{&left, CMake(double(Extended(mu) + cLeft), k.d), {}, {}, {}, 0},
                                    SpringLane{&right, CMake(double(Extended(mu) + cRight), k.d), {}, {}, {}, 0}};
    SpringsAndMasses(lanes, mu, k);
}

namespace {

// 1/K, or the compliance 1000 of an end without any stiffness.
TComplex EndCompliance(TComplex K)
{
    return CAbs(K) > 0 ? CRealDiv(K, 1.0) : CMake(1000, 0);
}

#include "variant_a/node_crossing-inl.h"

}  // namespace

void AttachNodePartA(TFlex2& set, TComplex KW, TComplex KV, bool heldW, bool heldV)
{
    CrossNodeA(set, KW, KV, heldW, heldV, true);
}

void InitEndPartA(TFlex2& set, TComplex KW, TComplex KV, bool heldW, bool heldV)
{
    set = EndNodeSetA<TFlex2>(KW, KV, heldW, heldV);
}

void AddLoadA(TFlex2& set, TComplex F, TComplex M)
{
    if (F.Re != 0 || F.Imag != 0) {
        set.GW = CAdd(set.GW, CMul(set.WN, F));
        set.GV = CAdd(set.GV, CMul(set.VN, F));
    }
    if (M.Re != 0 || M.Imag != 0) {
        set.GW = CAdd(set.GW, CMul(set.WM, M));
        set.GV = CAdd(set.GV, CMul(set.VM, M));
    }
}

namespace {

// A node where a left set Lk and a right set R meet, with the
// intermediate values of the join.
struct JoinLane {
    const TFlex2* Lk;
    const TFlex2* R;
    NodeAmplitude x;
    TComplex a11, a12, b1, a21, a22, b2, numeratorM, det, numeratorN, t1, t2;
    double dM, dN;  // divisors of the quotients by det and a11
};

// SolveNodeA for every lane, operation by operation; the minors are noted
// lane after lane once all are solved (noting changes no value).
template <std::size_t Lanes>
void Joins(std::array<JoinLane, Lanes>& lanes)
{
    using namespace x87;
    const auto each = [&lanes](auto operation) {
        for (JoinLane& l : lanes)
            operation(l, *l.Lk, *l.R);
    };
    each([](JoinLane& l, const TFlex2& Lk, const TFlex2& R) { Add(l.a11, Lk.WN, R.WN); });
    each([](JoinLane& l, const TFlex2& Lk, const TFlex2& R) { Add(l.a12, Lk.WM, R.WM); });
    each([](JoinLane& l, const TFlex2& Lk, const TFlex2& R) { Subtract(l.b1, R.GW, Lk.GW); });
    each([](JoinLane& l, const TFlex2& Lk, const TFlex2& R) { Add(l.a21, Lk.VN, R.VN); });
    each([](JoinLane& l, const TFlex2& Lk, const TFlex2& R) { Add(l.a22, Lk.VM, R.VM); });
    each([](JoinLane& l, const TFlex2& Lk, const TFlex2& R) { Subtract(l.b2, R.GV, Lk.GV); });
    // M = (b2·a11 - b1·a21) / (a22·a11 - a21·a12)
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Multiply(l.t1, l.b2, l.a11); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Multiply(l.t2, l.b1, l.a21); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Subtract(l.numeratorM, l.t1, l.t2); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Multiply(l.t1, l.a22, l.a11); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Multiply(l.t2, l.a21, l.a12); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Subtract(l.det, l.t1, l.t2); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { l.dM = Divisor(l.det); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Divide(l.x.M, l.numeratorM, l.det, l.dM); });
    // N = (b1 - a12·M) / a11
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Multiply(l.t1, l.a12, l.x.M); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Subtract(l.numeratorN, l.b1, l.t1); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { l.dN = Divisor(l.a11); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Divide(l.x.N, l.numeratorN, l.a11, l.dN); });
    // W = GW - (WN·N + WM·M), V = GV - (VN·N + VM·M) of the right set
    each([](JoinLane& l, const TFlex2&, const TFlex2& R) { Multiply(l.t1, R.WN, l.x.N); });
    each([](JoinLane& l, const TFlex2&, const TFlex2& R) { Multiply(l.t2, R.WM, l.x.M); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Add(l.t1, l.t1, l.t2); });
    each([](JoinLane& l, const TFlex2&, const TFlex2& R) { Subtract(l.x.W, R.GW, l.t1); });
    each([](JoinLane& l, const TFlex2&, const TFlex2& R) { Multiply(l.t1, R.VN, l.x.N); });
    each([](JoinLane& l, const TFlex2&, const TFlex2& R) { Multiply(l.t2, R.VM, l.x.M); });
    each([](JoinLane& l, const TFlex2&, const TFlex2&) { Add(l.t1, l.t1, l.t2); });
    each([](JoinLane& l, const TFlex2&, const TFlex2& R) { Subtract(l.x.V, R.GV, l.t1); });
    // The same minors formed from the magnitudes of the terms.
    const auto terms = [](TComplex l, TComplex r) { return PivotMagnitude(l) + PivotMagnitude(r); };
    each([&terms](JoinLane& l, const TFlex2& Lk, const TFlex2& R) {
        const Extended e11 = terms(Lk.WN, R.WN);
        NoteJoinMinor(PivotMagnitude(l.det), e11 * terms(Lk.VM, R.VM) + terms(Lk.WM, R.WM) * terms(Lk.VN, R.VN), l.det,
                      l.numeratorM);
        NoteJoinMinor(PivotMagnitude(l.a11), e11, l.a11, l.numeratorN);
    });
}

}  // namespace

NodeAmplitude SolveNodeA(const TFlex2& Lk, const TFlex2& R)
{
    std::array<JoinLane, 1> lanes{JoinLane{&Lk, &R, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0}};
    Joins(lanes);
    return lanes[0].x;
}

std::array<NodeAmplitude, 2> SolveNodesA(const TFlex2& Lk1, const TFlex2& R1, const TFlex2& Lk2, const TFlex2& R2)
{
    std::array<JoinLane, 2> lanes{JoinLane{&Lk1, &R1, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0},
                                  JoinLane{&Lk2, &R2, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0}};
    Joins(lanes);
    return {lanes[0].x, lanes[1].x};
}

}  // namespace kvir
