// The beam window's fields as numbers: each text read in the locale, n as
// a whole number in the windows' range, and the beam checked as a whole.
#include "ui/beam/beam_fields.h"

#include "ui/common/locale_numbers.h"

#include "model/beam_values.h"
#include "model/errors.h"

#include <cmath>
#include <stdexcept>

namespace kvir {

namespace {

// Maps a field to the member that holds it, so that reading and writing share one table. The
// element count gives a null pointer because kE is a whole number and not a double; callers must
// handle n before they dereference the result.
double TBeamModel::*memberOf(BeamField field)
{
    switch (field) {
    case BeamField::L:
        return &TBeamModel::L;
    case BeamField::So:
        return &TBeamModel::So;
    case BeamField::Jo:
        return &TBeamModel::Jo;
    case BeamField::Eo:
        return &TBeamModel::Eo;
    case BeamField::Go:
        return &TBeamModel::Go;
    case BeamField::Po:
        return &TBeamModel::Po;
    case BeamField::c1:
        return &TBeamModel::c1;
    case BeamField::c2:
        return &TBeamModel::c2;
    case BeamField::LoadAmp:
        return &TBeamModel::LoadAmp;
    case BeamField::n:
        break;
    }
    return nullptr;
}

}  // namespace

const std::array<BeamFieldInfo, BeamFieldCount>& beamFields()
{
    // The rows must stay in the order of the enum: texts are matched to rows by position, and the
    // beam window finds a field's edit by the enum's number.
    static const std::array<BeamFieldInfo, BeamFieldCount> fields = {{
        {BeamField::L, "L", "m", "length"},
        {BeamField::n, "n", "", "number of elements, 1 to 10000"},
        {BeamField::So, "So", "m²", "cross-section area"},
        {BeamField::Jo, "Jo", "m⁴", "second moment of area"},
        {BeamField::Eo, "Eo", "N/m²", "Young's modulus"},
        {BeamField::Go, "Go", "N/m²", "shear modulus"},
        {BeamField::Po, "Po", "kg/m³", "density"},
        {BeamField::c1, "c1", "N/m", "stiffness of the support at u1"},
        {BeamField::c2, "c2", "N/m", "stiffness of the support at u2"},
        {BeamField::LoadAmp, "Q, M", "N, N·m", "load amplitude (force Q or moment M)"},
    }};
    return fields;
}

double beamFieldValue(const TBeamModel& model, BeamField field)
{
    if (field == BeamField::n)
        return model.kE;
    return model.*memberOf(field);
}

TBeamModel withBeamFields(const TBeamModel& model, const BeamFieldTexts& texts, const NumberText& numbers)
{
    // The work is done on a copy, so an exception at a later field leaves the caller's model as it
    // was.
    TBeamModel beam = model;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const BeamFieldInfo& info = beamFields()[i];
        double value = 0;
        try {
            value = numbers.toDouble(texts[i]);
        } catch (const ConversionError&) {
            throw std::invalid_argument(std::string(info.symbol) + ": '" + texts[i] + "' "
                                        + whyNoValue(texts[i], numbers));
        }
        if (info.field == BeamField::n) {
            // The negated range test also refuses NaN, and the range is settled before the cast
            // below, so the value fits the integer. 2.5 passes the range but fails the floor
            // comparison.
            if (!(value >= 1 && value <= MaxWindowElements) || value != std::floor(value))
                throw std::invalid_argument("n must be a whole number from 1 to " + std::to_string(MaxWindowElements)
                                            + ", not '" + texts[i] + "'");
            beam.kE = static_cast<std::int32_t>(value);
        } else {
            beam.*memberOf(info.field) = value;
        }
    }
    try {
        // Runs only after every field is in place, so values that depend on each other are judged
        // together and not against a half-filled beam.
        checkBeamValues(beam);
    } catch (const InvalidBeamValue& e) {
        // The check names a parameter as kvir-cli spells it; the message
        // adds the field's symbol where that differs.
        for (const BeamFieldInfo& info : beamFields())
            if (e.parameter() != info.symbol
                && ((e.parameter() == "length" && info.field == BeamField::L)
                    || (e.parameter() == "amp" && info.field == BeamField::LoadAmp)))
                throw InvalidBeamValue(e.parameter(), std::string(info.symbol) + ": " + e.what());
        // Errors whose parameter needs no added symbol go on unchanged, with their own type and
        // message.
        throw;
    }
    return beam;
}

}  // namespace kvir
