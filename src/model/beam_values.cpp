#include "model/beam_values.h"

#include "model/number_text.h"

#include <cmath>
#include <utility>

namespace kvir {

namespace {

// What a parameter may be beyond finite.
enum class Range { Any, Positive, NotNegative };

struct CheckedField {
    const char* name;
    double TBeamModel::*field;
    Range range;
};

const CheckedField checkedFields[] = {
    {"u1", &TBeamModel::u1, Range::Any},         {"u2", &TBeamModel::u2, Range::Any},
    {"u3", &TBeamModel::u3, Range::Any},         {"bE", &TBeamModel::bE, Range::Any},
    {"bM", &TBeamModel::bM, Range::Any},         {"f", &TBeamModel::f, Range::Any},
    {"length", &TBeamModel::L, Range::Positive}, {"c1", &TBeamModel::c1, Range::NotNegative},
    {"c2", &TBeamModel::c2, Range::NotNegative}, {"amp", &TBeamModel::LoadAmp, Range::Any},
    {"So", &TBeamModel::So, Range::Positive},    {"Jo", &TBeamModel::Jo, Range::Positive},
    {"Eo", &TBeamModel::Eo, Range::Positive},    {"Go", &TBeamModel::Go, Range::Positive},
    {"Po", &TBeamModel::Po, Range::NotNegative},
};

}  // namespace

InvalidBeamValue::InvalidBeamValue(std::string parameter, const std::string& message)
    : std::invalid_argument(message), m_parameter(std::move(parameter))
{
}

void checkBeamValues(const TBeamModel& model)
{
    for (const CheckedField& checked : checkedFields) {
        const double value = model.*checked.field;
        const std::string name = checked.name;
        if (!std::isfinite(value))
            throw InvalidBeamValue(name, name + " must be a finite number");
        if (checked.range == Range::Positive && !(value > 0))
            throw InvalidBeamValue(name, name + " must be greater than 0, not " + roundTrip(value));
        if (checked.range == Range::NotNegative && value < 0)
            throw InvalidBeamValue(name, name + " must not be negative, not " + roundTrip(value));
    }
    if (model.kE < 1 || model.kE > MaxElements)
        throw InvalidBeamValue("elements", "elements must lie between 1 and " + std::to_string(MaxElements) + ", not "
                                               + std::to_string(model.kE));
    // Positions, node abscissae and the element stiffness all divide by
    // the element length: one that has lost its digits (5e-324 m over 160
    // elements gives 0) is no beam.
    if (!std::isnormal(model.L / model.kE))
        throw InvalidBeamValue("length", "length must be at least " + std::to_string(model.kE)
                                             + " times the smallest normal number, 2.2250738585072014e-308, for "
                                             + std::to_string(model.kE) + " elements, not " + roundTrip(model.L));
    try {
        checkLoads(model.loads);
    } catch (const std::invalid_argument& e) {
        throw InvalidBeamValue("loads", e.what());
    }
}

}  // namespace kvir
