// How well the two solvers agree on a beam, as the windows' info lines
// say it: both solve the beam at one frequency, and the largest difference
// of W, V, N and M over the nodes, relative to the largest magnitude of
// that quantity along the beam, is given to one significant digit.
#pragma once

#include "model/response_case.h"

#include <QString>

namespace kvir {

// "Variant A and B+ agree to 3e-14" for the beam at the circular frequency
// f [rad/s] ("... agree to 0" when neither moves it), or "Variant A and B+
// not compared: " and the message of the fault that stopped a solve. Safe
// to call on any thread; it takes two single solves of the beam.
QString solverAgreementText(const ResponseCase& beam, double f);

}  // namespace kvir
