// Variant A transfer operators: the compliance set of one side of a
// section and the five steps that keep it valid while the march crosses
// the beam.
//
// N and M are always the section forces as seen from the left part.
//   left part  (forward sweep, dir = +1):  W = WN·N + WM·M + GW,  V = VN·N + VM·M + GV
//   right part (backward sweep, dir = -1): W = GW - WN·N - WM·M,  V = GV - VN·N - VM·M
// The update formulas are the same for both sides; the backward sweep
// passes a negative half length and -T, which in the right-part convention
// describes the same beam.
#pragma once

#include "model/results.h"
#include "numerics/K_VIR.h"

#include <array>

namespace kvir {

// Compliance set of one side of a section.
struct TFlex2 {
    TComplex WN;  // deflection per unit transverse force [m/N]
    TComplex VN;  // rotation per unit transverse force [rad/N]
    TComplex WM;  // deflection per unit bending moment [m/(N·m)]
    TComplex VM;  // rotation per unit bending moment [rad/(N·m)]
    TComplex GW;  // deflection produced by the loads of that side [m]
    TComplex GV;  // rotation produced by the loads of that side [rad]
};

// Quantities of one run that every operator reads.
struct TMarchConstants {
    double h = 0;   // sub-step length L/(2n) [m]
    TComplex Cs;    // shear compliance of a sub-step h/(So·Go·(1 + i·bE·f)) [m/N]
    TComplex Cb;    // bending compliance of a sub-step h/(Jo·Eo·(1 + i·bE·f)) [rad/(N·m)]
    double d = 0;   // node damping on the deflection times f, imaginary part of K
    double dV = 0;  // node damping on the rotation times f, imaginary part of K2 (bM·f by default)
    double Jo = 0;  // rotary inertia per unit node mass [m²] (Jo by default), turns μ into μ·Jo
};

// The end node with nothing beyond it: W = N/K_W and V = M/K_V with
// K_W = c + μ + i·d and K_V = μ·J + i·dV (μ = -m·f²). An end node without
// any stiffness gets the compliance 1000 instead of an infinite one.
void InitEndA(TFlex2& set, double c, double J, double mu, const TMarchConstants& k);

// One sub-step of length h: rigid piece h/2, point compliance (Cs for
// shear, Cb for bending), rigid piece h/2. dir > 0 moves right, otherwise
// left; Tp is the axial force [N] as the sweep sees it.
void SubStepA(TFlex2& set, int dir, double Tp, const TMarchConstants& k);

// One sub-step of the left set moving right (axial force T) and one of the
// right set moving left, the same as SubStepA on each, run side by side.
void SubStepsA(TFlex2& left, TFlex2& right, double T, const TMarchConstants& k);

// The node's spring c [N/m], inertia μ = -m·f² and damping d: eliminates
// N' = N + K·W with K = μ + c + i·d, then M' = M + K2·V with K2 = μ·Jo + i·dV.
void AddSpringMassA(TFlex2& set, double c, double mu, const TMarchConstants& k);

// AddSpringMassA on the left set with spring cLeft and on the right set with
// spring cRight, run side by side.
void AddSpringsMassesA(TFlex2& left, double cLeft, TFlex2& right, double cRight, double mu, const TMarchConstants& k);

// A node of a beam with parts: its dynamic stiffness K_W [N/m] on the
// deflection and K_V [N·m/rad] on the rotation (the node's own mass and
// dashpots with its part: model/node_parts.h), heldW and heldV when its
// support holds that direction exactly (variant_a/node_crossing-inl.h).
void AttachNodePartA(TFlex2& set, TComplex KW, TComplex KV, bool heldW, bool heldV);

// The end node of a beam with parts with nothing beyond it: W = N/K_W,
// V = M/K_V, 1000 for a stiffness exactly 0, no compliance in a held
// direction.
void InitEndPartA(TFlex2& set, TComplex KW, TComplex KV, bool heldW, bool heldV);

// The loads of a node, the complex force F [N] and moment M [N·m]:
// eliminates N' = N - F and M' = M - M_load across the loaded node, that
// is GW += WN·F + WM·M, GV += VN·F + VM·M, the force part only when F is
// not zero, the moment part only when M is not.
void AddLoadA(TFlex2& set, TComplex F, TComplex M);

// Joins the left set Lk and the right set R at a node: the transverse force
// N and bending moment M that give both sides the same W and V (Cramer's
// rule, no pivoting), then W and V from the right set.
NodeAmplitude SolveNodeA(const TFlex2& Lk, const TFlex2& R);

// SolveNodeA at two nodes, run side by side; the minors of the first are
// noted first.
std::array<NodeAmplitude, 2> SolveNodesA(const TFlex2& Lk1, const TFlex2& R1, const TFlex2& Lk2, const TFlex2& R2);

}  // namespace kvir
