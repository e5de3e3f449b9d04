// Whether the beam still stands under its axial force: beyond the first
// buckling load (or, on a support of negative stiffness, short of the
// tension that holds it) the static stiffness has a negative eigenvalue,
// the equilibrium about which the beam would vibrate is unstable, and a
// steady response computed about it describes nothing real.
#pragma once

#include "model/beam_model.h"
#include "model/response_case.h"

#include <optional>
#include <string>

namespace kvir {

struct Instability {
    double T = 0;                 // the axial force of the case [N]
    std::optional<double> limit;  // the force at which the beam loses its stability [N]
};

// A force within this fraction of the limit is at the limit: the solvers
// find their response unbounded within about 1e-7 of it (their singular
// force and the count's differ by rounding of that order), and say so.
inline constexpr double AtTheLimit = 1e-6;

// The instability of the beam of `model` with the supports where `variant`
// attaches them under the axial force T [N], or nothing while it is
// stable or at the limit (AtTheLimit), and nothing for a beam whose
// eigenproblem cannot be formed (ModalBeam throws: no mass, a stiffness
// that is not positive, scales beyond double).
std::optional<Instability> beamInstability(const TBeamModel& model, SolverVariant variant, double T);

// "the beam has buckled: the axial force T = -30000 N is beyond its
// buckling load T_cr = -23316.75 N; the response computed about its
// unstable equilibrium describes no real motion". kvir-cli prints it after
// "kvir-cli: warning: ", the Python package issues it as a warning.
std::string unstableBeamWarning(const Instability& instability);

// The same in a few words for a plot: "buckled: T beyond T_cr =
// -23316.75 N", or "unstable under T = ... N".
std::string unstableBeamNote(const Instability& instability);

}  // namespace kvir
