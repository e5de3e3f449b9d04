// Near f = 0 the solvers lose the response to rounding.
//
// Both solvers start their march at an end from the compliance of the end
// node alone: for deflection 1/(c - m·f² + i·bM·f), c the end's support if
// it has one, for rotation 1/(-m·Jo·f² + i·bM·f) (the end node as the
// model's options lump it). As f falls towards 0
// these grow without bound (at exactly f = 0 the fixed compliance 1000
// takes their place), and where the supports take over, the march cancels
// them against the beam's own stiffness: the response keeps only the digits
// that the ratio of the two leaves. The estimate is the unit roundoff
// times the end compliance times a stiffness of the beam, fitted to the
// errors measured against an independent long-double solution and between
// the two solvers: 8·E·Jo/L³ for the deflection of a free end, and, at an
// end whose deflection a support holds, 1.25·E·Jo/L for its rotation (a
// free end's rotation costs nothing beyond its deflection); inertia costs
// ten times what damping does. On the default beam the measured error is a
// fifth to 2.5 times the estimate (1.4e-7 at f = 1e-3 rad/s, 1e-5 at
// 1e-5, all digits at 1e-12). Where the squared node stiffness falls below
// the complex division's floor (|K| < 1e-32), the floor turns the huge
// compliance into a tiny one and the ends act as clamped: the estimate is
// then far beyond 1 and says so too. It is an estimate fitted on a few
// beams, not a bound.
//
// The frequency engine (ResponseArithmetic::Lanes) carries the parts'
// dynamic stiffness instead where their compliance would swamp the beam's
// (lanes/lane_stiffness_march.h) and keeps its digits at every f on a beam
// it takes (stiffnessMarchTakes: its supports hold it as a rigid body,
// and none of its finite stiffnesses exceeds 1e100): its results are then never
// limited by rounding. A beam that one spring holds or none turns or
// shifts with the compliance of its free ends, and the engine marches it
// as the single solve does.
#pragma once

#include "model/node_parts.h"
#include "model/response_case.h"

#include <array>

#include <string>
#include <vector>

namespace kvir {

// Above this estimated relative error the response is limited by rounding
// (its actual error then exceeds about 1e-7).
inline constexpr double RoundingLimit = 5e-7;

// The beam's stiffness seen from its ends, in units of E·Jo/L³ for
// deflection and of E·Jo/L for rotation.
inline constexpr double DeflectionStiffnessFactor = 8;
inline constexpr double RotationStiffnessFactor = 1.25;

// The estimate for one beam at any frequency, in the case's arithmetic.
class EndRounding {
public:
    explicit EndRounding(const ResponseCase& c);

    // The estimated relative error of either single solve's response at
    // the circular frequency f [rad/s], relative to the largest magnitude
    // of each quantity along the beam.
    double error(double f) const;

    // True when the case's response at f is limited by rounding: error(f)
    // exceeds RoundingLimit, unless the frequency engine keeps the digits.
    bool limited(double f) const { return !m_engineKeepsDigits && error(f) > RoundingLimit; }

private:
    long double m_mass;                 // end node mass [kg]
    long double m_Jo;                   // rotary inertia per unit mass [m²] (Jo by default)
    long double m_bM;                   // end node damping of the deflection
    long double m_bMV;                  // end node damping of the rotation
    std::array<NodePart, 2> m_ends;     // the parts of the two end nodes, the support stiffness as K [N/m]
    long double m_deflectionStiffness;  // [N/m]
    long double m_rotationStiffness;    // [N·m]
    bool m_engineKeepsDigits = false;   // the engine's stiffness march takes the beam
};

// EndRounding(c).limited(f).
bool roundingLimited(const ResponseCase& c, double f);

// Whether a single solve of the variant's at f is limited by rounding.
bool singleSolveRoundingLimited(const TBeamModel& model, SolverVariant variant, double f);

// "the response at f = 1e-20 rad/s is limited by rounding: ...", as
// kvir-cli prints it after "kvir-cli: warning: " and the Python package
// issues it as a warning.
std::string roundingLimitedWarning(double f);

// For a sweep: names the highest frequency [rad/s] at which the response
// is limited by rounding and how many of all are. Empty when none is.
std::string roundingLimitedSweepWarning(const ResponseCase& c, const std::vector<double>& frequencies);

}  // namespace kvir
