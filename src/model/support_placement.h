// Where a position that no node carries goes: to the nearest node, as the
// chosen solver forms its node windows (model/attachment_table.h). The
// intake places the supports and the load there, so that they act on the
// node the user most likely meant instead of on nothing.
#pragma once

#include "model/beam_model.h"
#include "model/response_case.h"

namespace kvir {

// The position u [m] where a node of the variant carries it: u itself when
// it lies inside the window of some node, otherwise the abscissa of the
// nearest node as the variant computes it (half-way between two nodes, the
// lower one; left of the beam, node 0; right of it, node n).
double carriedPosition(const TBeamModel& model, SolverVariant variant, double u);

}  // namespace kvir
