// Natural frequencies as comma-separated text, numbers in the shortest
// form that reads back to the same double. f is circular [rad/s]; a mode
// the axial force has made unstable has no frequency, and its f is empty.
#pragma once

#include "modal/axial_force_map.h"
#include "modal/continuum_estimate.h"
#include "modal/natural_frequencies.h"

#include <string>
#include <vector>

namespace kvir {

// "mode,f" and one line per mode, numbered from 1.
std::string naturalModesCsv(const std::vector<NaturalMode>& modes);

// "mode,f,f_continuous,error,order" and one line per mode, numbered from
// 1 (modal/continuum_estimate.h); the last three empty where there is no
// estimate, the order also for a rigid-body mode.
std::string naturalModeEstimatesCsv(const std::vector<ContinuumEstimate>& modes);

// The line "value,continuous,error,order" of one estimate, no newline.
std::string continuumEstimateFields(const ContinuumEstimate& e);

// "T,mode,f" and one line per mode at each axial force T [N] of the map.
std::string axialForceMapCsv(const AxialForceMap& map);

}  // namespace kvir
