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

QString randomSummary(const RandomResponse& response, int node, ResponseQuantity quantity, QLocale locale);

// The axis title of the response density: "S_W [m²/(rad/s)]".
QString densityLabel(ResponseQuantity quantity);

}  // namespace kvir
