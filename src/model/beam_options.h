// Model options beyond the default discrete beam.
//
// All three are off by default, and then every solver computes the
// default model bit for bit: n+1 equal lumped masses L·So·Po/(n+1), the
// rotary term m·Jo at every node, and the node damping bM [N·s/m] on
// deflection and on rotation alike. Each option replaces one of these by
// what the continuous beam lumps at a node, so that with all three the
// discrete beam converges to the Timoshenko beam with rotary inertia and
// its damping does not change with the number of elements n.
#pragma once

namespace kvir {

struct BeamOptions {
    // Every node gets the mass of its own length share: L·So·Po/n at an
    // interior node, half of it at the two end nodes (second-order
    // convergence of the natural frequencies, first order without).
    bool halvedEndMasses = false;

    // The rotary inertia of a node is m_i·Jo/So [kg·m²], the physical one
    // of the mass it carries (ρ·Jo·l_i with halved end masses), instead of
    // the default m_i·Jo.
    bool physicalRotaryInertia = false;

    // bM is read as bM' [N·s/m²], a damping per unit length: node i gets
    // bM'·l_i [N·s/m] on its deflection and bM'·l_i·Jo/So [N·m·s] on its
    // rotation, with l_i its length share (L/n inside, L/(2n) at the
    // ends), so that the beam's damping does not depend on n. Otherwise
    // every node gets bM on both.
    bool dampingPerLength = false;

    bool isDefault() const { return !halvedEndMasses && !physicalRotaryInertia && !dampingPerLength; }
};

}  // namespace kvir
