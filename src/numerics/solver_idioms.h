// Idioms that both solvers build from the seven complex operations.
#pragma once

#include "numerics/K_VIR.h"

namespace kvir {

inline constexpr TComplex ComplexZero{0.0, 0.0};
inline constexpr TComplex ComplexOne{1.0, 0.0};

// a - b, written as both solvers write every difference: the negated
// subtrahend added to a.
inline TComplex Minus(TComplex a, TComplex b)
{
    return CAdd(a, CScale(b, -1.0));
}

// The damped stiffness s·(1 + i·f·damping): the complex factor first, then
// the real stiffness s. f is the circular excitation frequency [rad/s].
inline TComplex DampedStiffness(double s, double f, double damping)
{
    return CScale(CMake(1.0, double(Extended(f) * damping)), s);
}

}  // namespace kvir
