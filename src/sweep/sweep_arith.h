// Idioms of the sweep's complex arithmetic.
#pragma once

#include "sweep/K_VIR.h"

namespace kvir {

inline constexpr TComplex SweepZero{0.0, 0.0};
inline constexpr TComplex SweepOne{1.0, 0.0};

// a - b, written as the sweep writes every difference: the negated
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
