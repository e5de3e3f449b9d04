// The result table: the results of the last run node by node as lines of
// fixed-width text, shown by the table window and printed by the
// command-line tool.
#pragma once

#include "model/number_text.h"
#include "model/results.h"

#include <string>
#include <vector>

namespace kvir {

// Header, an empty line, then one line per node 0..lastNode with the
// columns n, x, N, M, v, w (w is the deflection with its sign reversed).
// A node is listed only while every array it needs has an entry for it;
// where ResX has none (Variant B+ alone never writes it), x is the node
// abscissa on a beam of length beamLength [m] with lastNode elements.
std::vector<std::string> ResultTableLines(const TResults& results, int lastNode, double beamLength,
                                          const NumberText& numbers);

}  // namespace kvir
