// The parts of a beam beyond the default one: supports anywhere along it,
// each a translational and a rotational spring with a dashpot beside
// each, point masses with their rotary inertia, and tuned-mass dampers
// (absorbers: a mass on a spring and dashpot, attached to the deflection). A beam without parts
// is the default beam of TBeamModel on its two supports, c1 at u1 and c2
// at u2, and every solver computes it as it always has.
//
// Positions are placed on nodes by the intake as u1, u2 and u3 are
// (model/parameter_intake.h); the parts at one node add up there
// (model/attachment_table.h).
#pragma once

#include <cmath>
#include <vector>

namespace kvir {

// A support at x [m]. A stiffness of +infinity holds its direction
// exactly: K = inf is a rigid support, K = KR = inf a clamp.
struct Support {
    double x = 0;   // position [m]
    double K = 0;   // translational stiffness [N/m], on the deflection W
    double KR = 0;  // rotational stiffness [N·m/rad], on the rotation V
    double C = 0;   // translational dashpot [N·s/m]
    double CR = 0;  // rotational dashpot [N·m·s/rad]

    bool operator==(const Support&) const = default;
};

// A point mass at x [m].
struct PointMass {
    double x = 0;  // position [m]
    double M = 0;  // mass [kg], on the deflection
    double J = 0;  // rotary inertia [kg·m²], on the rotation

    bool operator==(const PointMass&) const = default;
};

// A tuned-mass damper at x [m]: the mass M [kg] on a spring K [N/m] and a
// dashpot C [N·s/m] in parallel to the beam's deflection. It has its own
// natural frequency sqrt(K/M) [rad/s] and attaches to its node as the
// dynamic stiffness Z(f) = -f²·M·(K + i·f·C)/(K + i·f·C - f²·M).
struct Absorber {
    double x = 0;  // position [m]
    double M = 0;  // mass [kg], > 0
    double K = 0;  // spring [N/m], > 0
    double C = 0;  // dashpot [N·s/m]

    bool operator==(const Absorber&) const = default;
};

struct BeamParts {
    // The beam's supports when not empty; c1, c2, u1 and u2 are then not
    // read. Empty: the two supports c1 at u1 and c2 at u2.
    std::vector<Support> supports;
    std::vector<PointMass> masses;
    std::vector<Absorber> absorbers;

    bool empty() const { return supports.empty() && masses.empty() && absorbers.empty(); }
    bool operator==(const BeamParts&) const = default;
};

// Whether a stiffness [N/m or N·m/rad] holds its direction exactly.
inline bool holds(double stiffness)
{
    return std::isinf(stiffness);
}

}  // namespace kvir
