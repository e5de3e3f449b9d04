// Typical elastic constants and densities of common beam materials, to
// fill Eo, Go and Po in one step. Structural steel is the calculator's
// default beam.
#pragma once

#include <vector>

namespace kvir {

struct MaterialPreset {
    const char* name;  // "structural steel", ...
    double Eo;         // Young's modulus [N/m²]
    double Go;         // shear modulus [N/m²]
    double Po;         // density [kg/m³]
};

// Every preset, structural steel (the default beam's values) first.
const std::vector<MaterialPreset>& materialPresets();

}  // namespace kvir
