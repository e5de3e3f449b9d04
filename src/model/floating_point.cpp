/*
 * Clears the calling thread's sticky floating-point flags when a watch is constructed and tests
 * them on request, so starting a second watch on the same thread also wipes what the first had
 * seen.
 */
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

int FloatingPointWatch::raised() const
{
    // Testing leaves the flags set, so a repeated check() throws again.
    return std::fetestexcept(WatchedFaults);
}

void FloatingPointWatch::check() const
{
    if (const char* message = faultMessage(raised()))
        throw FloatingPointError(message);
}

const char* faultMessage(int raised)
{
    if (raised & FE_DIVBYZERO)
        return DivisionByZeroMessage;
    if (raised & FE_OVERFLOW)
        return OverflowMessage;
    if (raised & FE_INVALID)
        return InvalidOperationMessage;
    return nullptr;
}

}  // namespace kvir
