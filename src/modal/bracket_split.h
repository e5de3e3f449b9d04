// Bisection over a quantity that may span many decades (a squared
// frequency, an axial force): where to split a bracket.
#pragma once

#include <cmath>

namespace kvir {

// The point that halves [lo, hi]: geometrically while the bracket spans
// more than a factor of two on one side of 0, so that a bracket over many
// decades shrinks as fast as a narrow one; arithmetically otherwise.
inline double splitBracket(double lo, double hi)
{
    if (lo > 0 && hi > 2 * lo)
        return std::sqrt(lo) * std::sqrt(hi);
    if (hi < 0 && lo < 2 * hi)
        return -std::sqrt(-lo) * std::sqrt(-hi);
    return lo + (hi - lo) / 2;
}

}  // namespace kvir
