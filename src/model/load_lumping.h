// How the loads of a load set (model/load_set.h) act on the nodes of the
// discrete beam: each node carries the complex force F_i and moment M_i of
// every load that acts on it, summed in the order of the set.
//
// A point force or moment acts on the node whose window holds its
// position, as the single load at u3 does (model/attachment_table.h).
//
// A distributed load q(x), linear between its ends, is lumped with the
// linear shape functions of the elements: node i takes
//     F_i = ∫ q(x)·φ_i(x) dx
// over the part of the load that lies on the beam, φ_i the hat function
// that is 1 at node i and falls linearly to 0 at its neighbours. On each
// element the product q·φ is quadratic in x, and Simpson's rule on the
// covered part of the element, (b - a)/6·(g(a) + 4·g((a + b)/2) + g(b)),
// integrates it exactly. The lumped forces keep the load's resultant and
// its first moment; a uniform load q over the whole beam puts q·L/n on an
// interior node and q·L/(2n) on an end node, the share of the node masses
// with halved end masses. A load of zero length carries nothing, and
// neither does the part of a load beyond the beam's ends.
#pragma once

#include "model/attachment_table.h"
#include "model/load_set.h"

#include <vector>

namespace kvir {

// Adds every load of `loads` to the rows 0..n of the nodes that carry it
// (their F, M and loaded), with x the node abscissae [m] as the windows
// form them.
void addLoadSet(const std::vector<BeamLoad>& loads, const NodeWindows& windows, const std::vector<double>& x,
                NodeAttachment* rows);

}  // namespace kvir
