/*
 * Keeps each thread's scopes as a linked stack whose innermost one is asked.
 */
#include "numerics/interruption.h"

#include <utility>

namespace kvir {

namespace detail {
thread_local InterruptionScope* interruptionScope = nullptr;
thread_local unsigned interruptionCountdown = InterruptionInterval;
}  // namespace detail

InterruptionScope::InterruptionScope(std::function<bool()> goOn)
    : m_goOn(std::move(goOn)), m_outer(detail::interruptionScope)
{
    detail::interruptionScope = this;
}

InterruptionScope::~InterruptionScope()
{
    // Scopes must end in reverse order on their own thread, or this pointer could dangle.
    detail::interruptionScope = m_outer;
}

void InterruptionScope::ask() const
{
    if (!m_goOn())
        throw Cancelled();
}

}  // namespace kvir
