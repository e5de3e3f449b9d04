// Bit-for-bit comparison of complex amplitudes (NaN and the sign of zero
// included), for tests that demand identical output.
#pragma once

#include "model/results.h"

#include <bit>
#include <cstdint>

namespace kvir::testing {

inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool sameBits(TComplex a, TComplex b)
{
    return sameBits(a.Re, b.Re) && sameBits(a.Imag, b.Imag);
}

inline bool sameBits(const NodeAmplitude& a, const NodeAmplitude& b)
{
    return sameBits(a.W, b.W) && sameBits(a.V, b.V) && sameBits(a.N, b.N) && sameBits(a.M, b.M);
}

}  // namespace kvir::testing
