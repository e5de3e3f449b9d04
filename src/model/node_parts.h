// What a node of a beam with parts carries beyond the beam's own lumped
// mass and dashpots (model/beam_parts.h): the supports and point masses
// placed on it, added up, and the dynamic stiffness they give it. Every
// solver forms a node's part from here, so that all of them and the
// natural frequencies see the same beam.
#pragma once

#include "model/beam_parts.h"
#include "model/node_lumping.h"
#include "numerics/K_VIR.h"

#include <vector>

namespace kvir {

// The parts on one node, added up. A stiffness of +infinity holds its
// direction (holds(), model/beam_parts.h).
struct NodePart {
    double K = 0;                     // translational stiffness [N/m]
    double KR = 0;                    // rotational stiffness [N·m/rad]
    double C = 0;                     // translational dashpot [N·s/m]
    double CR = 0;                    // rotational dashpot [N·m·s/rad]
    double M = 0;                     // point mass [kg]
    double J = 0;                     // rotary inertia [kg·m²]
    std::vector<Absorber> absorbers;  // each with its own frequency, so kept apart

    bool empty() const { return K == 0 && KR == 0 && C == 0 && CR == 0 && M == 0 && J == 0 && absorbers.empty(); }
    void add(const Support& s);
    void add(const PointMass& m);
    void add(const Absorber& a);
    bool operator==(const NodePart&) const = default;
};

// The dynamic stiffness of a node's part at the circular frequency f
// [rad/s] (no factor 2π): on the deflection W = K - M·f² + i·C·f [N/m],
// on the rotation V = KR - J·f² + i·CR·f [N·m/rad], each absorber adding
// its Z(f) (model/beam_parts.h) to W. A stiffness that holds
// its direction is left out of W or V and named by heldW or heldV: the
// direction is then fixed, and whatever else acts on it does nothing.
struct NodeStiffness {
    TComplex W;
    TComplex V;
    bool heldW = false;
    bool heldV = false;
};

NodeStiffness partStiffness(const NodePart& part, double f);

// One kind of node of a beam with parts: the beam's own mass, rotary
// factor and dashpots lumped at it (model/node_lumping.h) and its part.
struct NodeKind {
    NodeLumping lumping;
    NodePart part;
    bool end = false;  // node 0 or n
};

// The whole dynamic stiffness of a node of the kind at f [rad/s]: its own
// inertia μ = -m·f² and dashpot on the deflection, W = μ + i·d·f, and
// μ·r + i·dV·f on the rotation (r the rotary factor), each formed as the
// default node's, with its part's added.
NodeStiffness nodeStiffness(const NodeKind& kind, double f);

}  // namespace kvir
