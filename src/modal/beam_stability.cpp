#include "modal/beam_stability.h"

#include "modal/modal_beam.h"
#include "modal/zero_frequency_forces.h"
#include "model/errors.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kvir {

namespace {

// Forces printed to seven significant digits, enough to tell T from T_cr.
std::string forceText(double T)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", T);
    return text;
}

}  // namespace

std::optional<Instability> beamInstability(const TBeamModel& model, SolverVariant variant, double T)
{
    // Tension adds a positive semi-definite geometric stiffness: on
    // supports that are springs, not negative ones, the beam under T >= 0
    // is as stable as without it. The eigenvalue count would say otherwise
    // only by rounding, where T/h swamps the supports' stiffness
    // (T >= 1e19 N on the default beam).
    if (T >= 0 && model.c1 >= 0 && model.c2 >= 0)
        return std::nullopt;
    // A beam the eigenproblem cannot take (a stiffness that is not
    // positive, scales beyond double) is solved all the same; its
    // stability is left unjudged. Stability is a static question: a beam
    // without mass is judged as any other.
    try {
        ModalBeam beam(staticModel(model), variant);
        beam.setAxialForce(T);
        if (beam.unstableCount() == 0)
            return std::nullopt;
        const std::optional<double> limit = bucklingLoad(model, variant);
        if (limit && std::abs(T - *limit) <= AtTheLimit * std::max(std::abs(*limit), beam.forceScale()))
            return std::nullopt;
        return Instability{T, limit};
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    } catch (const FloatingPointError&) {
        return std::nullopt;
    }
}

std::string unstableBeamWarning(const Instability& instability)
{
    const std::string T = "the axial force T = " + forceText(instability.T) + " N";
    const char* const consequence = "; the response computed about its unstable equilibrium describes no real motion";
    if (!instability.limit)
        return "the beam is unstable under " + T + consequence;
    if (*instability.limit < 0)
        return "the beam has buckled: " + T + " is beyond its buckling load T_cr = " + forceText(*instability.limit)
               + " N" + consequence;
    return "the beam is unstable under " + T + ": it is stable only above T = " + forceText(*instability.limit) + " N"
           + consequence;
}

std::string unstableBeamNote(const Instability& instability)
{
    if (instability.limit && *instability.limit < 0)
        return "buckled: T beyond T_cr = " + forceText(*instability.limit) + " N";
    return "unstable under T = " + forceText(instability.T) + " N";
}

}  // namespace kvir
