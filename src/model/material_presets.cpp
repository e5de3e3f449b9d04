// The material table: typical room-temperature values; softwood along the
// grain, concrete uncracked.
#include "model/material_presets.h"

#include "model/beam_model.h"

namespace kvir {

const std::vector<MaterialPreset>& materialPresets()
{
    static const TBeamModel defaults;
    static const std::vector<MaterialPreset> presets = {
        {"structural steel", defaults.Eo, defaults.Go, defaults.Po},
        {"stainless steel", 1.93e11, 7.7e10, 8000},
        {"aluminium alloy", 7.0e10, 2.6e10, 2700},
        {"titanium alloy", 1.14e11, 4.4e10, 4430},
        {"concrete", 3.0e10, 1.25e10, 2400},
        {"softwood", 1.1e10, 6.9e8, 500},
    };
    return presets;
}

}  // namespace kvir
