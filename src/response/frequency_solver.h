// One solver workspace that answers "what are the amplitudes at these
// nodes at this frequency" for either variant, in the case's arithmetic:
// the frequency engine or the single solve. A search keeps one per thread;
// an object reused with the same beam does not reallocate.
#pragma once

#include "model/response_case.h"
#include "model/results.h"
#include "response/frequency_engine.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

#include <span>

namespace kvir {

class FrequencySolver {
public:
    // Solves the case at the circular frequency f [rad/s] and writes the
    // complex amplitudes of the given nodes, in their order, into out
    // (out.size() == nodes.size()). Returns whether the response is
    // unbounded there (the solver's unbounded()). Throws what the solver
    // throws (FloatingPointError on an overflow, division by zero or invalid
    // operation).
    bool solve(const ResponseCase& c, double f, std::span<const int> nodes, std::span<NodeAmplitude> out);

    // Bytes a workspace holds per node of the beam once it has solved the
    // case (its variant in its arithmetic).
    static std::size_t bytesPerNode(const ResponseCase& c);

private:
    TBeamModel m_model;  // the case's model with f set
    VariantASolver m_variantA;
    VariantBSolver m_variantB;
    TResults m_results;  // the real parts Variant B+ writes besides its node chain
    FrequencyEngine m_engine;
};

}  // namespace kvir
