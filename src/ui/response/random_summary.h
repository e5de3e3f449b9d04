// What the frequency response window says of the response to a random
// load at one node: the RMS (1σ), the 3σ value and Rice's rate of zero
// up-crossings of the quantity, and how the integral over the band was
// taken with its estimated error.
#pragma once

#include "model/response_case.h"
#include "response/random_response.h"

#include <QLocale>
#include <QString>

namespace kvir {

// The integral is said to be taken over the band of load, where its
// density is not 0, at the frequencies the integration took. A quantity
// zero at the node by symmetry or a node of the response says so.
QString randomSummary(const RandomResponse& response, const LoadDensity& load, int node, ResponseQuantity quantity,
                      QLocale locale);

// The axis title of the response density: "S_W [m²/(rad/s)]".
QString densityLabel(ResponseQuantity quantity);

}  // namespace kvir
