// The test beam with supports of 1e12 N/m at both ends: simply supported
// to within 1e-7 of the closed forms the tests compare with.
#pragma once

#include "model/beam_model.h"

#include <cmath>
#include <numbers>

namespace kvir::test {

inline TBeamModel simplySupported(int n = 160)
{
    TBeamModel model;
    model.kE = n;
    model.u1 = 0;
    model.u2 = model.L;
    model.c1 = 1e12;
    model.c2 = 1e12;
    return model;
}

// The k-th natural frequency [rad/s] of the continuous simply supported
// beam to which the discrete beam converges: deflection sin(kπx/L) with
// W' = -V + N/(Go·So) (shear area So, no correction factor), V' = M/(Eo·Jo),
// M' = N + (T - ω²·r)·V and N' = -ω²·ρ·So·W, r the rotary inertia per unit
// length. Its characteristic equation, with α = kπ/L and x = ω²,
//     (ρ·So·x/(Go·So) - α²)·(r·x - α²·Eo·Jo - T) = ρ·So·x,
// is the Timoshenko beam's with shear and rotary inertia r = ρ·Jo
// (physical) or r = ρ·So·Jo (the default rotary term); the axial force
// acts on the section rotation V. The flexural root is the smaller one.
inline double timoshenkoFrequency(const TBeamModel& model, int k, double T, double r)
{
    const long double alpha = k * std::numbers::pi_v<long double> / model.L;
    const long double rhoA = (long double)model.Po * model.So;
    const long double a = rhoA / ((long double)model.Go * model.So);
    const long double c = alpha * alpha * model.Eo * model.Jo + T;
    const long double A = a * r;
    const long double B = -(a * c + alpha * alpha * r + rhoA);
    const long double C = alpha * alpha * c;
    const long double x = A == 0 ? -C / B : 2 * C / (-B + std::sqrt(B * B - 4 * A * C));
    return double(std::sqrt(x));
}

}  // namespace kvir::test
