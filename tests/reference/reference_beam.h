// An independent solution of the discrete beam of the march, for tests.
//
// The same model (massless sub-steps of rigid pieces and point
// compliances, lumped node springs, masses and dampings, end nodes with
// the compliance 1000 where they have no stiffness as the single solve
// takes them, or with no stiffness at all as the frequency engine's limit
// f -> 0 has them; the model options lump
// the nodes by their length shares) solved as one banded
// linear system: the state (W, V, N, M) beside every node is an unknown,
// tied to its neighbours by the element's transfer matrix and the node's
// crossing, with N = M = 0 beyond both ends. Gaussian elimination with
// partial pivoting in 113-bit (about 34-digit) complex arithmetic, so that
// the solution keeps its digits where a march in double loses them; the
// result is rounded to long double.
#pragma once

#include "model/beam_model.h"
#include "model/results.h"

#include <complex>
#include <vector>

namespace kvir::test {

struct ReferenceNode {
    std::complex<long double> W, V, N, M;
};

// What an end node without any stiffness (f = 0 and no spring) gets: the
// single solve's compliance 1000, or its own zero stiffness.
enum class FreeEnds { Compliance1000, Zero };

// N and M at node k < n are those just right of the node; at node n just left of it.
std::vector<ReferenceNode> ReferenceSolution(const TBeamModel& model, double T, int qm,
                                             FreeEnds freeEnds = FreeEnds::Compliance1000);

// Expects the complex amplitudes of every node to agree with the reference:
// W and V within toleranceWV, N and M within 1e-9, each relative to the
// largest magnitude of that quantity along the beam.
void ExpectMatchesReference(const std::vector<ReferenceNode>& reference, const std::vector<NodeAmplitude>& amplitudes,
                            double toleranceWV);

}  // namespace kvir::test
