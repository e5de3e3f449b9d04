// The beam parameters the beam window edits, with their symbols, units and
// meanings, and the conversion of their texts into a beam: every value is
// read and checked before any of them is taken, so a text that is no number
// or a value no beam can have changes nothing.
#pragma once

#include "model/beam_model.h"
#include "model/number_text.h"

#include <array>
#include <string>

namespace kvir {

// The parameters only the beam window holds; u1, u2, u3, bE and bM belong
// to the parameter window and are mirrored there.
enum class BeamField { L, n, So, Jo, Eo, Go, Po, c1, c2, LoadAmp };

inline constexpr int BeamFieldCount = 10;

// Largest number of elements the windows take.
inline constexpr int MaxWindowElements = 10000;

struct BeamFieldInfo {
    BeamField field;
    const char* symbol;   // "L", "n", "So", ...
    const char* unit;     // "m", "", "m²", ...
    const char* meaning;  // "length", "number of elements", ...
};

const std::array<BeamFieldInfo, BeamFieldCount>& beamFields();

// The field's value in model, as a number.
double beamFieldValue(const TBeamModel& model, BeamField field);

// The texts of the fields, in the order of beamFields.
using BeamFieldTexts = std::array<std::string, BeamFieldCount>;

// model with the values of the texts. Throws std::invalid_argument naming
// the field for a text that is no number ("So: 'abc' is not a number"), for
// n not a whole number in 1..MaxWindowElements, and InvalidBeamValue for a
// value no beam can have (checkBeamValues).
TBeamModel withBeamFields(const TBeamModel& model, const BeamFieldTexts& texts, const NumberText& numbers);

}  // namespace kvir
