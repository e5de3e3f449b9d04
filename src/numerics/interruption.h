// Stopping a long solve on request. A solve marches node by node along the
// beam, and a beam of millions of nodes takes seconds: while an
// InterruptionScope lives on a thread, every 4096th interruptionPoint() on
// that thread asks the scope whether to go on, and throws Cancelled when it
// says no. Without a scope a point costs one test; it never touches the
// arithmetic.
#pragma once

#include "numerics/parallel_indices.h"

#include <functional>

namespace kvir {

class InterruptionScope {
public:
    explicit InterruptionScope(std::function<bool()> goOn);
    ~InterruptionScope();
    InterruptionScope(const InterruptionScope&) = delete;
    InterruptionScope& operator=(const InterruptionScope&) = delete;

    // Asks goOn; throws Cancelled when it returns false.
    void ask() const;

private:
    std::function<bool()> m_goOn;
    InterruptionScope* m_outer;
};

namespace detail {
extern thread_local InterruptionScope* interruptionScope;
extern thread_local unsigned interruptionCountdown;
inline constexpr unsigned InterruptionInterval = 4096;
}  // namespace detail

inline void interruptionPoint()
{
    if (detail::interruptionScope != nullptr && --detail::interruptionCountdown == 0) {
        detail::interruptionCountdown = detail::InterruptionInterval;
        detail::interruptionScope->ask();
    }
}

}  // namespace kvir
