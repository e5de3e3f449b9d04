// The two solvers checking each other: Variant A and Variant B+ solve the
// same beam, and the largest difference of each node quantity, relative
// to the largest magnitude of that quantity along the beam, says how far
// they agree (a few 1e-14 where both place the supports and the loads on
// the same nodes).
#pragma once

#include "model/beam_model.h"
#include "model/response_case.h"

#include <array>

namespace kvir {

struct QuantityAgreement {
    ResponseQuantity quantity = ResponseQuantity::W;
    // max over the nodes of |Q_A - Q_B| / max over the nodes and both
    // solvers of |Q|, for the complex amplitudes Q; 0 when Q vanishes
    // everywhere in both.
    double difference = 0;
    int node = 0;        // where the difference is largest
    double largest = 0;  // max |Q| (unit of the quantity)
};

struct SolverAgreement {
    std::array<QuantityAgreement, 4> quantities;  // W, V, N, M

    // The largest of the four differences: "Variant A and B+ agree to ...".
    double worst() const;
};

// Solves the case with both solvers at the circular frequency f [rad/s]
// (c.variant is not read). Throws FloatingPointError when either solve
// meets an overflow, a division by zero or an invalid operation.
SolverAgreement compareSolvers(const ResponseCase& c, double f);

}  // namespace kvir
