// A frequency response as comma-separated text, one line per frequency:
// f [rad/s], the real and imaginary parts and the magnitude of the
// quantity, and its phase against the load [degrees]. Numbers are written
// in the shortest form that reads back to the same double.
#pragma once

#include "model/results.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace kvir {

// Writes "f,re,im,abs,phase_deg" and one line per frequency to out, in
// blocks of text; values[i] belongs to frequencies[i].
void writeSweepCsv(std::ostream& out, const std::vector<double>& frequencies, const std::vector<TComplex>& values);

// The same text as one string.
std::string sweepCsv(const std::vector<double>& frequencies, const std::vector<TComplex>& values);

}  // namespace kvir
