#include "model/floating_point.h"

#include "model/errors.h"

#include <cfenv>

namespace kvir {

namespace {
constexpr int WatchedFaults = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;
}

FloatingPointWatch::FloatingPointWatch()
{
    std::feclearexcept(WatchedFaults);
}

void FloatingPointWatch::check() const
{
    const int raised = std::fetestexcept(WatchedFaults);
    if (raised == 0)
        return;
    // When several flags are up, name the one that starts such a chain:
    // a division by zero or an overflow yields infinities, and only later
    // operations on them are invalid.
    if (raised & FE_DIVBYZERO)
        throw FloatingPointError(DivisionByZeroMessage);
    if (raised & FE_OVERFLOW)
        throw FloatingPointError(OverflowMessage);
    throw FloatingPointError(InvalidOperationMessage);
}

}  // namespace kvir
