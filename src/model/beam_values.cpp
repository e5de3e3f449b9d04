/*
 * Checks the numbers of a beam model and throws InvalidBeamValue at the first one refused, so a
 * caller learns of one bad value at a time. Plain fields go through a table of member pointers and
 * ranges, then come the element count, the lists of parts, the element length and the load set.
 * The model is only read: nothing is corrected or clamped here. The order matters, since the
 * element length L/kE is formed only after both have passed their own checks.
 */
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

// Row order decides which of several bad fields is reported. The name serves both as the
// exception's parameter and as the start of its message. bE and bM are Any, so a negative damping
// passes here; ReadParameters is what sets it to 0.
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

// A value of part `index` (0-based) of a list: "support 2 K" names it.
void checkPartValue(const char* list, const char* part, std::size_t index, const char* name, double value,
                    bool infinityHolds)
{
    const std::string what = std::string(part) + " " + std::to_string(index + 1) + " " + name;
    // NaN has to be caught here, because the comparison with 0 below is false for it. With
    // infinityHolds only +inf passes; -inf is refused.
    if (std::isnan(value) || (std::isinf(value) && !(infinityHolds && value > 0)))
        throw InvalidBeamValue(list, what + (infinityHolds ? " must be a number or inf" : " must be a finite number"));
    // Zero passes, so a part that needs more than 0 must be tested again by the caller.
    if (value < 0)
        throw InvalidBeamValue(list, what + " must not be negative, not " + roundTrip(value));
}

void checkPosition(const char* list, const char* part, std::size_t index, double x)
{
    // Only finiteness is required: a position left of 0 or beyond L passes.
    if (!std::isfinite(x))
        throw InvalidBeamValue(list, std::string(part) + " " + std::to_string(index + 1)
                                         + " position must be a finite number");
}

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
        // Comes before the range tests, since +inf would satisfy both of them.
        if (!std::isfinite(value))
            throw InvalidBeamValue(name, name + " must be a finite number");
        if (checked.range == Range::Positive && !(value > 0))
            throw InvalidBeamValue(name, name + " must be greater than 0, not " + roundTrip(value));
        if (checked.range == Range::NotNegative && value < 0)
            throw InvalidBeamValue(name, name + " must not be negative, not " + roundTrip(value));
    }
    // The lower bound also keeps the division L/kE further down from dividing by 0.
    if (model.kE < 1 || model.kE > MaxElements)
        throw InvalidBeamValue("elements", "elements must lie between 1 and " + std::to_string(MaxElements) + ", not "
                                               + std::to_string(model.kE));
    const std::vector<Support>& supports = model.Parts.supports;
    for (std::size_t i = 0; i < supports.size(); ++i) {
        const Support& s = supports[i];
        checkPosition("supports", "support", i, s.x);
        // The stiffnesses K and KR may be +inf, which holds the direction exactly; the dashpots C
        // and CR must be finite.
        checkPartValue("supports", "support", i, "K", s.K, true);
        checkPartValue("supports", "support", i, "KR", s.KR, true);
        checkPartValue("supports", "support", i, "C", s.C, false);
        checkPartValue("supports", "support", i, "CR", s.CR, false);
    }
    const std::vector<PointMass>& masses = model.Parts.masses;
    for (std::size_t i = 0; i < masses.size(); ++i) {
        checkPosition("masses", "mass", i, masses[i].x);
        checkPartValue("masses", "mass", i, "M", masses[i].M, false);
        checkPartValue("masses", "mass", i, "J", masses[i].J, false);
    }
    // An absorber is a mass on a spring: both greater than 0, so that its
    // own frequency sqrt(K/M) exists.
    const std::vector<Absorber>& absorbers = model.Parts.absorbers;
    for (std::size_t i = 0; i < absorbers.size(); ++i) {
        const Absorber& a = absorbers[i];
        checkPosition("absorbers", "absorber", i, a.x);
        checkPartValue("absorbers", "absorber", i, "M", a.M, false);
        checkPartValue("absorbers", "absorber", i, "K", a.K, false);
        checkPartValue("absorbers", "absorber", i, "C", a.C, false);
        // Negative, NaN and infinite values were refused above, so this catches zero: K = 0 in the
        // first absorber gives "absorber 1 K must be greater than 0, not 0".
        for (const auto& [name, value] : {std::pair{"M", a.M}, std::pair{"K", a.K}})
            if (!(value > 0))
                throw InvalidBeamValue("absorbers", "absorber " + std::to_string(i + 1) + " " + name
                                                        + " must be greater than 0, not " + roundTrip(value));
    }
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
        // Keeps the message and adds the parameter "loads", so a bad load reaches the caller as
        // the same exception type as the other values.
        throw InvalidBeamValue("loads", e.what());
    }
}

}  // namespace kvir
