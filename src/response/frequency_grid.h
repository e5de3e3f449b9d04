// The frequencies of a sweep: evenly spaced on a linear or a logarithmic
// scale between two circular frequencies [rad/s].
#pragma once

#include <vector>

namespace kvir {

// count frequencies from f0 to f1 [rad/s], both ends included exactly,
// evenly spaced in f or, when logarithmic, in log f. Throws
// std::invalid_argument unless 0 <= f0 < f1 (0 < f0 when logarithmic),
// both finite, and count >= 2, and when two neighbouring frequencies of the
// grid round to the same double.
std::vector<double> frequencyGrid(double f0, double f1, int count, bool logarithmic);

}  // namespace kvir
