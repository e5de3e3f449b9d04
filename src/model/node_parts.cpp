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
