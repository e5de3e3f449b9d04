// Detection of floating-point faults through the status flags.
//
// The solvers must stop on an overflow, a division by zero or an invalid
// operation. Instead of hardware traps, the sticky status flags of the
// calling thread are cleared when a watch starts and tested at fixed points
// of the computation (after each node, before results are stored). The
// flags are per thread, so concurrent solves do not disturb each other.
// Underflow, denormals and inexact results are ignored.
#pragma once

namespace kvir {

class FloatingPointWatch {
public:
    // Clears the overflow, division-by-zero and invalid flags of this thread.
    FloatingPointWatch();

    // The faults (FE_OVERFLOW, FE_DIVBYZERO, FE_INVALID) raised on this
    // thread since the watch started; 0 when none.
    int raised() const;

    // Throws FloatingPointError with the calculator's message when one of
    // the three faults has occurred since the watch started.
    void check() const;
};

// The calculator's message for a set of raised faults, nullptr for none.
// Of several, it names the one that starts such a chain: a division by
// zero or an overflow yields infinities, and only later operations on them
// are invalid.
const char* faultMessage(int raised);

}  // namespace kvir
