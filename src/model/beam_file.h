// Beam files (.kvir): a beam, its load, axial force, frequency and solver
// as one JSON document that a person can read and edit. kvir-cli, the
// Python package and the windows read and write the same files.
//
//   {
//     "format": "kvir-beam",
//     "version": 1,
//     "beam": {
//       "length_m": 2.0,
//       "elements": 160,
//       "section": {"area_m2": 0.006, "second_moment_of_area_m4": 4.5e-08},
//       "material": {"youngs_modulus_Pa": 210000000000.0, "shear_modulus_Pa": 160000000000.0,
//                    "density_kg_per_m3": 7800.0},
//       "damping": {"stiffness_factor_s": 7.5e-06, "node_coefficient_N_s_per_m": 0.005},
//       "supports": {"first": {"position_m": 0.5, "stiffness_N_per_m": 100000000.0},
//                    "second": {"position_m": 1.5, "stiffness_N_per_m": 100000000.0}},
//       "model_options": {"end_masses": "equal", "rotary_inertia": "mass-Jo", "damping": "per-node"}
//     },
//     "load": {"kind": "force", "position_m": 1.0, "amplitude_N": 999.0},
//     "axial_force_N": 0.0,
//     "frequency_rad_per_s": 0.0,
//     "solver": "A"
//   }
//
// A bending moment has "kind": "moment" and "amplitude_N_m". A beam with a
// load set (model/load_set.h) is written as version 2, with the list
// "loads" in place of "load", each entry one load:
//
//     "loads": [
//       {"kind": "force", "position_m": 0.5, "amplitude_N": 100.0, "phase_deg": 0.0},
//       {"kind": "moment", "position_m": 1.2, "amplitude_N_m": 20.0, "phase_deg": 90.0},
//       {"kind": "distributed", "from_m": 0.0, "to_m": 2.0, "q1_N_per_m": 50.0,
//        "q2_N_per_m": 50.0, "phase_deg": 0.0}
//     ],
//
// (loads[0] is the first in messages). Version 2 reads "load" or "loads".
// The solver is
// "A" (planar compliance march) or "B+" (six-direction compliance sweep).
// The model options (BeamOptions) are "halved" end masses, "physical"
// rotary inertia and "per-length" damping, whose bM is then
// "per_length_coefficient_N_s_per_m2".
//
// Version 2 may hold a beam's parts (model/beam_parts.h): "supports" as a
// list in place of first and second, and the lists "masses" and
// "absorbers":
//
//       "supports": [{"position_m": 0.0, "stiffness_N_per_m": "inf",
//                     "rotational_stiffness_N_m_per_rad": "inf", "dashpot_N_s_per_m": 0.0,
//                     "rotational_dashpot_N_m_s_per_rad": 0.0}, ...],
//       "masses": [{"position_m": 2.0, "mass_kg": 5.0, "rotary_inertia_kg_m2": 0.01}, ...],
//       "absorbers": [{"position_m": 1.0, "mass_kg": 2.0, "stiffness_N_per_m": 1.2e4,
//                      "dashpot_N_s_per_m": 15.0}, ...],
//
// a stiffness "inf" holding its direction exactly. A beam without parts
// and without a load set is written as version 1, as before them.
// Numbers are written as the shortest text that reads back to the same
// double. Reading is strict: every key must be there, of its type and in
// its range, and no other key may be.
#pragma once

#include "model/response_case.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace kvir {

// A beam file that cannot be read or written. The message names the file,
// the key and what is wrong ("tube.kvir: beam.section.area_m2 must be
// greater than 0, not -1").
class BeamFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The newest version of the format this kvir reads, and the one it writes
// for a beam with a load set or parts; a plain beam is written as version
// 1, as before them.
inline constexpr int BeamFileVersion = 2;
inline constexpr int PlainBeamVersion = 1;

// Largest beam file read [bytes]; a beam needs about 700.
inline constexpr std::size_t MaxBeamFileSize = 1 << 20;

// The document of beam (model.f is its frequency; arithmetic is not kept).
std::string beamFileText(const ResponseCase& beam);

// The beam of a document; fileName only names it in messages. Throws
// BeamFileError. The positions and dampings are as in the file: the intake
// of whoever runs the beam corrects them as it corrects typed values.
ResponseCase parseBeamFile(std::string_view text, const std::string& fileName);

// Reads and parses the file at path; throws BeamFileError.
ResponseCase readBeamFile(const std::string& path);

// Writes beam to path whole or not at all (writeWholeFile); throws
// BeamFileError naming the file and the system's reason.
void writeBeamFile(const std::string& path, const ResponseCase& beam);

}  // namespace kvir
