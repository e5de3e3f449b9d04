/*
 * Writes a single warning line that names the frequency of an unbounded response, with the number
 * formatted by roundTrip.
 */
#include "cli/unbounded_warning.h"

#include "response/sweep_csv.h"

#include <ostream>

namespace kvir::cli {

void warnUnbounded(std::ostream& notes, double f)
{
    notes << "kvir-cli: warning: the response is unbounded at f = " << roundTrip(f)
          << " rad/s: undamped resonance, buckling or rigid-body motion; the values shown are limited by"
             " rounding and the division floor\n";
}

}  // namespace kvir::cli
