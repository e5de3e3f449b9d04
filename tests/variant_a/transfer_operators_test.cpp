#include "variant_a/transfer_operators.h"

#include "numerics/solver_idioms.h"

#include <gtest/gtest.h>

#include <complex>

namespace kvir {
namespace {

using Cx = std::complex<double>;

Cx cx(TComplex z)
{
    return {z.Re, z.Imag};
}

void expectNear(TComplex actual, Cx expected, double tolerance)
{
    EXPECT_NEAR(actual.Re, expected.real(), tolerance);
    EXPECT_NEAR(actual.Imag, expected.imag(), tolerance);
}

TMarchConstants constants(double h, TComplex Cs, TComplex Cb)
{
    TMarchConstants k;
    k.h = h;
    k.Cs = Cs;
    k.Cb = Cb;
    k.d = 0.25;
    k.Jo = 4.5e-8;
    return k;
}

TEST(InitEndA, EndNodeCompliance)
{
    TMarchConstants k;  // f = 0: no damping
    TFlex2 set;
    set.GW = CMake(5, 5);
    InitEndA(set, 0, 4.5e-8, 0, k);
    EXPECT_EQ(set.WN.Re, 1000.0);
    EXPECT_EQ(set.VM.Re, 1000.0);
    EXPECT_EQ(set.GW.Re, 0.0);
    EXPECT_EQ(set.GW.Imag, 0.0);

    InitEndA(set, 1e8, 4.5e-8, 0, k);
    EXPECT_EQ(set.WN.Re, 1e-8);
    EXPECT_TRUE(std::signbit(set.WN.Imag));
    EXPECT_EQ(set.VM.Re, 1000.0);

    // With mass and damping the compliances are the inverse dynamic
    // stiffnesses, each with the dashpot of its own direction.
    k.d = 0.5;
    k.dV = 0.25;
    InitEndA(set, 2e3, 1e-2, -300, k);
    expectNear(set.WN, 1.0 / Cx(1700, 0.5), 1e-18);
    expectNear(set.VM, 1.0 / Cx(-3, 0.25), 1e-15);
}

TEST(SubStepA, CantileverOfOneSubStep)
{
    // From WN = a, VM = b, one forward sub-step without axial force gives the
    // compliances of a cantilever of length h with its shear and bending
    // compliance at the middle.
    const double h = 0.00625;
    const TComplex a = CMake(2e-6, -1e-7), b = CMake(3e-4, 2e-5);
    const TComplex Cs = CMake(1e-9, -2e-11), Cb = CMake(7e-5, -5e-7);
    const TMarchConstants k = constants(h, Cs, Cb);
    TFlex2 set;
    set.WN = a;
    set.VM = b;
    SubStepA(set, +1, 0.0, k);
    const Cx wn = cx(a) + cx(Cs) + h * h * cx(b) + (h * h / 4) * cx(Cb);
    const Cx coupling = -h * cx(b) - (h / 2) * cx(Cb);
    expectNear(set.WN, wn, 1e-20);
    expectNear(set.WM, coupling, 1e-18);
    expectNear(set.VN, coupling, 1e-18);
    expectNear(set.VM, cx(b) + cx(Cb), 1e-18);
    EXPECT_EQ(set.GW.Re, 0.0);
    EXPECT_EQ(set.GV.Re, 0.0);
}

TEST(SubStepA, BackwardStepUndoesForwardStepWithoutFlexibility)
{
    // With rigid pieces only, a step right and a step of the same length
    // left under the same axial force are inverse maps of a set.
    const TMarchConstants k = constants(0.1, CMake(0, 0), CMake(0, 0));
    TFlex2 set;
    set.WN = CMake(1e-3, 2e-5);
    set.VN = CMake(-4e-3, 1e-4);
    set.WM = CMake(-4e-3, 1e-4);
    set.VM = CMake(2e-2, -3e-4);
    set.GW = CMake(1e-4, 0);
    set.GV = CMake(-2e-3, 0);
    TFlex2 moved = set;
    SubStepA(moved, +1, 1e3, k);
    SubStepA(moved, -1, 1e3, k);
    for (auto member : {&TFlex2::WN, &TFlex2::VN, &TFlex2::WM, &TFlex2::VM, &TFlex2::GW, &TFlex2::GV})
        expectNear(moved.*member, cx(set.*member), 1e-15);
}

TEST(AddSpringMassA, NothingToAttachLeavesTheSet)
{
    const TMarchConstants k = constants(0.1, CMake(0, 0), CMake(0, 0));
    TFlex2 set;
    set.WN = CMake(1, 2);
    set.VN = CMake(3, 4);
    set.WM = CMake(5, 6);
    set.VM = CMake(7, 8);
    set.GW = CMake(9, 10);
    set.GV = CMake(11, 12);
    TFlex2 same = set;
    AddSpringMassA(same, 0, 0, k);
    AddLoadA(same, ComplexZero, ComplexZero);
    for (auto member : {&TFlex2::WN, &TFlex2::VN, &TFlex2::WM, &TFlex2::VM, &TFlex2::GW, &TFlex2::GV}) {
        EXPECT_EQ((same.*member).Re, (set.*member).Re);
        EXPECT_EQ((same.*member).Imag, (set.*member).Imag);
    }
}

TEST(AddSpringMassA, SpringOnAnUncoupledSet)
{
    // A spring k on a set with WN = w and no coupling: WN becomes w/(1 + k·w),
    // load deflections shrink by the same factor, the rotation is untouched
    // when there is no node inertia.
    TMarchConstants k = constants(0.1, CMake(0, 0), CMake(0, 0));
    k.d = 0;
    TFlex2 set;
    set.WN = CMake(1e-6, 0);
    set.VM = CMake(1e-3, 0);
    set.GW = CMake(2e-4, 0);
    AddSpringMassA(set, 1e6, 0, k);
    EXPECT_DOUBLE_EQ(set.WN.Re, 1e-6 / 2);
    EXPECT_DOUBLE_EQ(set.GW.Re, 1e-4);
    EXPECT_EQ(set.VM.Re, 1e-3);
}

TEST(AddLoadA, ForceAndMomentLoads)
{
    TFlex2 set;
    set.WN = CMake(1, 0);
    set.VN = CMake(2, 0);
    set.WM = CMake(3, 0);
    set.VM = CMake(4, 0);
    TFlex2 force = set;
    AddLoadA(force, CMake(10, 0), ComplexZero);
    EXPECT_EQ(force.GW.Re, 10.0);
    EXPECT_EQ(force.GV.Re, 20.0);
    EXPECT_EQ(force.WN.Re, 1.0);
    TFlex2 moment = set;
    AddLoadA(moment, ComplexZero, CMake(10, 0));
    EXPECT_EQ(moment.GW.Re, 30.0);
    EXPECT_EQ(moment.GV.Re, 40.0);
    // Both together, the moment turned by 90°: GW = WN·F + WM·M.
    TFlex2 both = set;
    AddLoadA(both, CMake(10, 0), CMake(0, 10));
    EXPECT_EQ(both.GW.Re, 10.0);
    EXPECT_EQ(both.GW.Imag, 30.0);
    EXPECT_EQ(both.GV.Re, 20.0);
    EXPECT_EQ(both.GV.Imag, 40.0);
}

TEST(SolveNodeA, UncoupledJoint)
{
    // With a12 = a21 = 0 the joint gives M = b2/a22 and N = b1/a11.
    TFlex2 left, right;
    left.WN = CMake(1, 0);
    right.WN = CMake(3, 0);
    left.VM = CMake(0.5, 0);
    right.VM = CMake(1.5, 0);
    left.GW = CMake(1, 0);
    right.GW = CMake(9, 0);
    left.GV = CMake(0, 0);
    right.GV = CMake(4, 0);
    const NodeAmplitude x = SolveNodeA(left, right);
    EXPECT_EQ(x.N.Re, 2.0);
    EXPECT_EQ(x.M.Re, 2.0);
    EXPECT_EQ(x.W.Re, 3.0);  // 9 - 3·2, also 1 + 1·2 from the left
    EXPECT_EQ(x.V.Re, 1.0);  // 4 - 1.5·2
}

}  // namespace
}  // namespace kvir
