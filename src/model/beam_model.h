// The model parameter block shared by both solvers.
//
// A straight beam of length L on the axis x from 0 to L, cut into n = kE
// equal elements with nodes i = 0..n at x_i = i·L/n. Supports of stiffness
// c1 and c2 act at u1 and u2, a harmonic load of amplitude LoadAmp at u3,
// or, when the beam has a load set, the loads of the set (model/load_set.h).
// Every element stiffness carries the factor (1 + i·bE·f) and every node the
// damping i·bM·f. f is used directly as the circular frequency: inertia
// -m·f², no factor 2π anywhere. Parts beyond these (supports anywhere,
// point masses: model/beam_parts.h) are in Parts; without them the beam is
// the default one.
#pragma once

#include "model/beam_options.h"
#include "model/beam_parts.h"
#include "model/load_set.h"
#include "model/number_text.h"
#include "model/parameter_edits.h"

#include <cstdint>
#include <vector>

namespace kvir {

struct TBeamModel {
    double So = 0.006;         // cross-section area [m²]
    double Jo = 4.5e-8;        // second moment of area [m⁴]
    double Eo = 2.1e11;        // Young's modulus [N/m²]
    double Go = 1.6e11;        // shear modulus [N/m²]
    double Po = 7800;          // density [kg/m³]
    std::int32_t kE = 160;     // number of elements n
    double u1 = 0.5;           // position of support c1 [m]
    double u2 = 1.5;           // position of support c2 [m]
    double u3 = 1.0;           // position of the load [m]
    double L = 2.0;            // beam length [m]
    double c1 = 1e8;           // stiffness of the first support [N/m]
    double c2 = 1e8;           // stiffness of the second support [N/m]
    double LoadAmp = 999;      // load amplitude [N] (force) or [N·m] (moment)
    double f = 0;              // excitation frequency, circular [rad/s]
    double bE = 7.5e-6;        // stiffness damping factor [s]
    double bM = 0.005;         // node damping coefficient [N·s/m], also for rotation;
                               // per unit length [N·s/m²] with Options.dampingPerLength
    std::int32_t Variant = 0;  // solver: 0 Variant A, 1 Variant B+
    std::uint8_t Ready = 1;    // 1 when no run is under way and the last one completed
    BeamOptions
        Options;  // how nodes lump mass, rotary inertia and damping; equal masses, mass·Jo, per-node damping by default
    BeamParts Parts;              // supports, point masses, absorbers beyond the default beam; none by default
    std::vector<BeamLoad> loads;  // the load set; empty: the single load LoadAmp at u3

    // Whether the beam has parts beyond the default beam's.
    bool hasParts() const { return !Parts.empty(); }

    // The intake of every run: converts the texts of eU1, eU2, eU3, e_bE,
    // e_bM into u1, u2, u3, bE, bM, applies the corrections (no negative
    // damping, distinct supports, u2 and u3 not beyond the beam length,
    // u1 <= u2), writes each corrected value back into its edit, and last
    // converts the text of Ew into f. A text that is not a number throws
    // ConversionError; the fields converted before it keep their new values.
    void ReadParameters(ParameterEdits& edits, const NumberText& numbers);
};

// True when position u [m] lies strictly inside the window of width w [m]
// centred on the node abscissa x [m].
bool IsNearNode(double w, double x, double u);

}  // namespace kvir
