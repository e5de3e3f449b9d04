// What a node of the discrete beam carries: its lumped mass, rotary
// inertia and dashpots, as the model's options (model/beam_options.h)
// lump them. Every solver reads its nodes from here, so that all of them
// and the natural frequencies see the same beam.
#pragma once

#include "model/beam_model.h"

namespace kvir {

struct NodeLumping {
    double mass = 0;           // translational mass m_i [kg]
    double rotaryFactor = 0;   // rotary inertia per unit mass [m²]: Jo by default, Jo/So physically
    double damping = 0;        // dashpot on the deflection [N·s/m]
    double rotaryDamping = 0;  // dashpot on the rotation [N·m·s]
};

// An interior node (0 < i < n) and an end node (i = 0 or n). With the
// default options both are the same node: m = L·So·Po/(n+1) formed in
// extended precision, rotaryFactor = Jo, both dashpots bM.
NodeLumping InteriorNode(const TBeamModel& model);
NodeLumping EndNode(const TBeamModel& model);

}  // namespace kvir
