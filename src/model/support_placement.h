// Where each solver attaches the two supports: the spring stiffness that
// acts at every node, as the solver's own position tests place it.
//
// Variant A tests a window half an element wide around the node abscissae
// (2h)·i, h = L/(2n); node 0 tests only u1 and node n only u2. Variant B+
// tests a window one element wide around the abscissae accumulated by
// repeated addition of the element length. Where both positions fall on
// one node, c2 acts there. (Variant A's backward sweep lets c1 win at such
// an interior node, so with c1 != c2 its two sweeps see different beams;
// the natural frequencies follow the forward sweep, that is the response
// at that node and to its right.)
#pragma once

#include "model/beam_model.h"
#include "model/response_case.h"

#include <array>
#include <vector>

namespace kvir {

// Spring stiffness [N/m] at nodes 0..n, 0 where no support acts.
std::vector<double> supportStiffness(const TBeamModel& model, SolverVariant variant);

// The spring stiffness [N/m] at node 0 and at node n, as supportStiffness
// gives them, without the nodes between.
std::array<double, 2> endSupportStiffness(const TBeamModel& model, SolverVariant variant);

// The position u [m] where a node of the variant carries it: u itself when
// it lies inside the window of some node, otherwise the abscissa of the
// nearest node as the variant computes it (half-way between two nodes, the
// lower one; left of the beam, node 0; right of it, node n). A load or
// support placed there acts on the node the user most likely meant instead
// of on nothing.
double carriedPosition(const TBeamModel& model, SolverVariant variant, double u);

}  // namespace kvir
