/*
 * Translates between a response's settings and what is computed or shown: a variant index to a
 * solver, a quantity to its amplitude and unit, a position in metres to a node. loadNode reduces
 * the load to one position and leaves rounding and clamping to nearestNode. checkNode, by
 * contrast, refuses a node outside the beam instead of moving it.
 */
#include "model/response_case.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kvir {

SolverVariant solverVariant(int variant)
{
    return variant == 0 ? SolverVariant::A : SolverVariant::BPlus;
}

TComplex quantityOf(const NodeAmplitude& amplitude, ResponseQuantity quantity)
{
    switch (quantity) {
    case ResponseQuantity::W:
        return amplitude.W;
    case ResponseQuantity::V:
        return amplitude.V;
    case ResponseQuantity::N:
        return amplitude.N;
    case ResponseQuantity::M:
        return amplitude.M;
    }
    // Reached only by a value outside the enumerators; without a default case, a compiler can warn
    // about an enumerator left out above.
    throw std::invalid_argument("unknown response quantity");
}

const char* unitOf(ResponseQuantity quantity)
{
    switch (quantity) {
    case ResponseQuantity::W:
        return "m";
    case ResponseQuantity::V:
        return "rad";
    case ResponseQuantity::N:
        return "N";
    case ResponseQuantity::M:
        return "N·m";
    }
    throw std::invalid_argument("unknown response quantity");
}

int nearestNode(const TBeamModel& model, double x)
{
    // A beam so short that its element length rounds to 0 gives no
    // number here (0/0): node 0, as for a position left of the beam.
    const double elementLength = model.L / model.kE;
    // With L = 4 and kE = 8 an element is 0.5 long, so x = 1.25 gives 2.5 and, halves rounding
    // away from zero, node 3.
    const double node = std::round(x / elementLength);
    if (!(node > 0))
        return 0;
    // Compared as a double before the cast, since converting an infinite or too large value to int
    // is undefined.
    return node < model.kE ? int(node) : model.kE;
}

int loadNode(const TBeamModel& model)
{
    if (model.loads.empty())
        return nearestNode(model, model.u3);
    const BeamLoad& first = model.loads.front();
    return nearestNode(model, first.isPoint() ? first.position : (first.from + first.to) / 2);
}

void checkNode(const TBeamModel& model, int node)
{
    if (node < 0 || node > model.kE)
        throw std::invalid_argument("node " + std::to_string(node) + " does not exist: the beam has nodes 0.."
                                    + std::to_string(model.kE));
}

}  // namespace kvir
