// The sentence that tells a user an answer is unbounded (undamped
// resonance, buckling, unresisted rigid-body motion): the values are set
// by rounding and the division floor, not by the beam. kvir-cli prints it
// after "kvir-cli: warning: ", the Python package issues it as a warning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvir {

// For one solve whose response is unbounded at f [rad/s].
std::string unboundedWarning(double f);

// For a sweep over frequencies [rad/s] with unbounded[i] set where the
// response at frequencies[i] is unbounded: names the first such frequency
// and, when there are more, how many of all. Empty when there is none.
std::string unboundedSweepWarning(const std::vector<double>& frequencies, const std::vector<std::uint8_t>& unbounded);

}  // namespace kvir
