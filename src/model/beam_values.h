// The physical checks of a beam's parameters: a beam with no section, no
// stiffness or a negative density has no meaning, and a solve of it would
// print numbers that are not a beam's. Every front end checks the values it
// is given here before it changes anything.
#pragma once

#include "model/beam_model.h"

#include <stdexcept>
#include <string>

namespace kvir {

// A parameter value that no beam can have. parameter() is the parameter's
// name as kvir-cli and Python spell it ("length", "So", "c1", ...).
class InvalidBeamValue : public std::invalid_argument {
public:
    InvalidBeamValue(std::string parameter, const std::string& message);
    const std::string& parameter() const { return m_parameter; }

private:
    std::string m_parameter;
};

// Largest number of elements a beam may have.
inline constexpr int MaxElements = 10'000'000;

// Throws InvalidBeamValue unless every parameter is finite, kE lies in
// 1..MaxElements, L, So, Jo, Eo and Go are greater than 0, the element
// length L/kE is a normal number, Po, c1 and c2 are not negative and the
// load set passes checkLoads (parameter "loads"). The parts
// (model/beam_parts.h) have finite positions and values that are not
// negative, a support's stiffnesses K and KR +inf if they hold exactly;
// their parameter() is the list ("supports", "masses"). The message names
// the parameter and the rule ("So must be greater than 0, not -1",
// "support 2 K must not be negative, not -1"). The intake fields
// (positions, dampings, f) are only checked for being finite: the intake
// corrects them.
void checkBeamValues(const TBeamModel& model);

}  // namespace kvir
