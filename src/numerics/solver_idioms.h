// Idioms that both solvers build from the seven complex operations.
#pragma once

#include "numerics/K_VIR.h"

namespace kvir {

inline constexpr TComplex ComplexZero{0.0, 0.0};
inline constexpr TComplex ComplexOne{1.0, 0.0};

// a - b, each part one subtraction in extended precision rounded to
// double. This is bit for bit CAdd(a, CScale(b, -1.0)), the negated
// subtrahend added to a (negation is exact, and a - b is a + (-b) in IEEE
// arithmetic, signs of zeros included), in one step instead of three.
inline TComplex Minus(TComplex a, TComplex b)
{
    return {double(Extended(a.Re) - b.Re), double(Extended(a.Imag) - b.Imag)};
}

// The damped stiffness s·(1 + i·f·damping): the complex factor first, then
// the real stiffness s. f is the circular excitation frequency [rad/s].
inline TComplex DampedStiffness(double s, double f, double damping)
{
    return CScale(CMake(1.0, double(Extended(f) * damping)), s);
}

}  // namespace kvir
