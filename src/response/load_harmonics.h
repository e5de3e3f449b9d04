// The harmonics of a periodic load as a user writes them down: CSV text
// with the header "k,amplitude,phase_deg" and one line per harmonic, k a
// whole number >= 0 (k = 0 the static part), the amplitude [N or N·m] and
// the phase of the load [degrees]. Numbers use a decimal point.
#pragma once

#include "response/periodic_response.h"

#include <string>
#include <vector>

namespace kvir {

// Most harmonics a load may have, and the highest k.
inline constexpr std::size_t MaxLoadHarmonics = 10000;
inline constexpr int MaxHarmonicOrder = 1000000;

// Reads the text; blank lines and lines starting with '#' are skipped.
// Throws std::invalid_argument naming `source`, the line and what is
// wrong.
std::vector<LoadHarmonic> readLoadHarmonics(const std::string& text, const std::string& source);

}  // namespace kvir
