// The part's dynamic stiffness is formed in extended precision and each
// part rounded once, as every solver forms its quantities.
#include "model/node_parts.h"

namespace kvir {

void NodePart::add(const Support& s)
{
    K += s.K;
    KR += s.KR;
    C += s.C;
    CR += s.CR;
}

void NodePart::add(const PointMass& m)
{
    M += m.M;
    J += m.J;
}

void NodePart::add(const Absorber& a)
{
    absorbers.push_back(a);
}

namespace {

// The absorber's dynamic stiffness on its node at f [rad/s]: with
// S = K + i·f·C its spring and dashpot and μ = M·f² its inertia,
//   Z = -μ·S/(S - μ),
// the mass moving with the node far below sqrt(K/M), held still far above.
TComplex absorberStiffness(const Absorber& a, double f)
{
    const double mu = double(Extended(a.M) * f * f);
    const TComplex S = CMake(a.K, double(Extended(a.C) * f));
    const TComplex D = CMake(double(Extended(a.K) - mu), S.Imag);
    return CMul(CMake(-mu, 0.0), CDiv(S, D));
}

}  // namespace

NodeStiffness partStiffness(const NodePart& part, double f)
{
    const Extended f2 = Extended(f) * f;
    NodeStiffness s;
    s.heldW = holds(part.K);
    s.heldV = holds(part.KR);
    const Extended K = s.heldW ? 0 : part.K;
    const Extended KR = s.heldV ? 0 : part.KR;
    s.W = CMake(double(K - part.M * f2), double(Extended(part.C) * f));
    s.V = CMake(double(KR - part.J * f2), double(Extended(part.CR) * f));
    for (const Absorber& a : part.absorbers)
        s.W = CAdd(s.W, absorberStiffness(a, f));
    return s;
}

NodeStiffness nodeStiffness(const NodeKind& kind, double f)
{
    const NodeLumping& node = kind.lumping;
    const double mu = double(Extended(-node.mass) * f * f);
    const double d = double(Extended(node.damping) * f);
    const double muJ = double(Extended(mu) * node.rotaryFactor);
    const double dV = double(Extended(node.rotaryDamping) * f);
    NodeStiffness s = partStiffness(kind.part, f);
    s.W = CAdd(CMake(mu, d), s.W);
    s.V = CAdd(CMake(muJ, dV), s.V);
    return s;
}

}  // namespace kvir
