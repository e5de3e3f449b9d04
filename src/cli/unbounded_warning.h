#pragma once

#include <iosfwd>

namespace kvir::cli {

// The warning line for a response that is unbounded at f [rad/s].
void warnUnbounded(std::ostream& notes, double f);

}  // namespace kvir::cli
