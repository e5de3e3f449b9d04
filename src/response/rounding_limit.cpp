#include "response/rounding_limit.h"

#include "lanes/lane_stiffness_march.h"
#include "model/attachment_table.h"
#include "model/node_lumping.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace kvir {

namespace {

// The compliance an end starts from: 1/|K|, or the solvers' fixed 1000
// where K is exactly 0; weighted by how much of K is inertia, which the
// march loses ten times faster than damping.
double weightedCompliance(std::complex<long double> K)
{
    const long double magnitude = std::abs(K);
    if (!(magnitude > 0))
        return 1000.0;
    return double((1 + 9 * std::abs(K.real()) / magnitude) / magnitude);
}

}  // namespace

EndRounding::EndRounding(const ResponseCase& c)
{
    const TBeamModel& model = c.model;
    const NodeLumping end = EndNode(model);
    m_mass = model.Options.halvedEndMasses ? end.mass : (long double)model.L * model.So * model.Po / (model.kE + 1);
    m_Jo = end.rotaryFactor;
    m_bM = end.damping;
    m_bMV = end.rotaryDamping;
    m_ends = endNodeParts(model, c.variant);
    const long double L = model.L;
    m_deflectionStiffness = DeflectionStiffnessFactor * model.Eo * model.Jo / (L * L * L);
    m_rotationStiffness = RotationStiffnessFactor * model.Eo * model.Jo / L;
    if (c.arithmetic == ResponseArithmetic::Lanes) {
        const AttachmentTable nodes(model, c.variant, c.qm);
        m_engineKeepsDigits = stiffnessMarchTakes(model, nodes, nodes.hold(c.T, model.kE));
    }
}

double EndRounding::error(double f) const
{
    double ratio = 0;
    for (const NodePart& end : m_ends) {
        // The end's own mass and dashpots with those of its part.
        // An absorber moves with its node far below its own frequency.
        long double absorbers = 0;
        for (const Absorber& a : end.absorbers)
            absorbers += a.M;
        const long double mu = -(m_mass + end.M + absorbers) * f * f;
        const long double d = (m_bM + end.C) * f;
        const long double dV = (m_bMV + end.CR) * f;
        // A direction the end's support holds starts from no compliance.
        if (!holds(end.K))
            ratio = std::max(ratio, weightedCompliance({end.K + mu, d}) * double(m_deflectionStiffness));
        // An end held by a support keeps only its rotation free. A free
        // end's rotation costs nothing beyond its deflection while both
        // carry the same dashpot bM; a dashpot per unit length gives the
        // rotation Jo/So times less, and then it counts too, as does a
        // rotational part.
        const bool rotationalPart = end.KR != 0 || end.CR != 0 || end.J != 0;
        if (!holds(end.KR) && (end.K != 0 || m_bMV != m_bM || rotationalPart))
            ratio = std::max(ratio, weightedCompliance({mu * m_Jo - end.J * f * f + end.KR, dV})
                                        * double(m_rotationStiffness));
    }
    return ratio * std::numeric_limits<double>::epsilon() / 2;
}

bool roundingLimited(const ResponseCase& c, double f)
{
    return EndRounding(c).limited(f);
}

bool singleSolveRoundingLimited(const TBeamModel& model, SolverVariant variant, double f)
{
    ResponseCase c;
    c.model = model;
    c.variant = variant;
    c.arithmetic = ResponseArithmetic::Extended;
    return roundingLimited(c, f);
}

namespace {

const char* const Reason =
    ": so close to f = 0 the free ends' compliance swamps the beam's, and the values may be wrong by more than"
    " 1e-7 of their largest magnitude";

}  // namespace

std::string roundingLimitedWarning(double f)
{
    return "the response at f = " + roundTrip(f) + " rad/s is limited by rounding" + Reason;
}

std::string roundingLimitedSweepWarning(const ResponseCase& c, const std::vector<double>& frequencies)
{
    const EndRounding rounding(c);
    std::size_t count = 0;
    double highest = 0;
    for (double f : frequencies)
        if (rounding.limited(f)) {
            ++count;
            highest = std::max(highest, f);
        }
    if (count == 0)
        return {};
    if (count == 1)
        return roundingLimitedWarning(highest);
    return "the response at " + std::to_string(count) + " of the " + std::to_string(frequencies.size())
           + " frequencies, up to f = " + roundTrip(highest) + " rad/s, is limited by rounding" + Reason;
}

}  // namespace kvir
