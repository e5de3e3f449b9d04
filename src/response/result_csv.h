// The results of one solve as comma-separated text for a spreadsheet or a
// script: every node with its abscissa and the real and imaginary parts of
// W, V, N and M, each number with 17 significant digits so that it reads
// back to the same double.
#pragma once

#include "response/beam_run.h"

#include <string>

namespace kvir {

// Three kinds of line, each ending in "\n":
//   # kvir results; Variant A; f = 100 rad/s; T = 0 N; Q = 999 N at u3 = 1 m; L = 2 m; ...
//   node,x [m],W re [m],W im [m],V re [rad],V im [rad],N re [N],N im [N],M re [N*m],M im [N*m]
//   0,0,-3.3e-03,...
// The first line carries the beam's parameters (in their shortest exact
// form) separated by semicolons and no comma, so that a spreadsheet keeps it in its first cell and a script
// skips it as a comment. Numbers use a decimal point.
std::string resultCsv(const BeamRun& run);

// A double with 17 significant digits ("%.17g").
std::string seventeenDigits(double value);

}  // namespace kvir
