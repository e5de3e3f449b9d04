// Natural frequencies as comma-separated text, numbers in the shortest
// form that reads back to the same double. f is circular [rad/s]; a mode
// the axial force has made unstable has no frequency, and its f is empty.
#pragma once

#include "modal/axial_force_map.h"
#include "modal/natural_frequencies.h"

#include <string>
#include <vector>

namespace kvir {

// "mode,f" and one line per mode, numbered from 1.
std::string naturalModesCsv(const std::vector<NaturalMode>& modes);

// "T,mode,f" and one line per mode at each axial force T [N] of the map.
std::string axialForceMapCsv(const AxialForceMap& map);

}  // namespace kvir
