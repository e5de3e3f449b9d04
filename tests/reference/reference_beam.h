// An independent solution of the discrete beam of the march, for tests.
//
// The same model (massless sub-steps of rigid pieces and point
// compliances, lumped node springs, masses and dampings, end nodes with
// the compliance 1000 where they have no stiffness; the model options lump
// the nodes by their length shares) solved by a transfer
// matrix shooting method: the state (W, V, N, M) is carried from the left
// end as an affine function of the unknown W0 and V0, and the two
// conditions N = M = 0 beyond the right end fix them. Long double complex
// throughout.
#pragma once

#include "model/beam_model.h"
#include "model/results.h"

#include <complex>
#include <vector>

namespace kvir::test {

struct ReferenceNode {
    std::complex<long double> W, V, N, M;
};

// N and M at node k < n are those just right of the node; at node n just left of it.
std::vector<ReferenceNode> ReferenceSolution(const TBeamModel& model, double T, int qm);

// Expects the complex amplitudes of every node to agree with the reference:
// W and V within toleranceWV, N and M within 1e-9, each relative to the
// largest magnitude of that quantity along the beam.
void ExpectMatchesReference(const std::vector<ReferenceNode>& reference,
                            const std::vector<NodeAmplitude>& amplitudes, double toleranceWV);

}  // namespace kvir::test
