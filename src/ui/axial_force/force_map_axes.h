// The arithmetic of the axial-force plot: the default range of forces,
// the range of the frequency axis, and a clicked force rounded to what a
// pixel resolves. Free of Qt, so that tests can check it directly.
#pragma once

#include "modal/axial_force_map.h"
#include "ui/common/plot_axis.h"

#include <optional>
#include <string>
#include <vector>

namespace kvir {

// Axial forces [N] the plot spans by default: from 1.2 times the buckling
// load in compression to the same magnitude in tension. Without a
// buckling load in compression (none within reach, a beam that any
// compression makes unstable, or one that needs tension), 1.2 times the
// Euler load π²·E·J/L² of a beam of that length on end supports sets the
// magnitude.
ValueRange defaultForceRange(const std::optional<double>& bucklingLoad, double eulerLoad);

// The frequency axis [rad/s] for the modes of the map. Linear: from 0 to
// 5 % above the highest. Logarithmic: from the decade at or below the
// lowest positive frequency, but at most four decades down, to the decade
// at or above the highest. {0, 1} (linear) or {1, 10} when no mode has a
// positive finite frequency.
ValueRange frequencyRange(const AxialForceMap& map, bool logarithmic);

// Tick label of a force [N]: up to six significant digits, so that the
// ticks of a range of tens of kN read "-20000", "10000".
std::string forceTickLabel(double T);

// Vertical pixels of labels wanted at `wanted` (any order), moved apart
// so that no two are closer than `spacing`, each as little as possible
// and in the same order.
std::vector<double> spreadLabels(const std::vector<double>& wanted, double spacing);

// value rounded to the coarsest 1, 2 or 5 times a power of ten that is
// not larger than resolution, so that a force picked with the mouse reads
// like a typed one ("-12350" instead of "-12347.8392").
double roundToResolution(double value, double resolution);

}  // namespace kvir
